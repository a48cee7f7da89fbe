// Arbitrary bytes as the node work file of the horizontal box chart, on a small fixture family
// file whose stamp is written into the file's header so that the opens read on (the chart reads
// the family file's header again before it checks the node file's stamp). The first byte chooses
// the answers (compact or full, root at the top or bottom, mirrored or not, strips or one pass of
// wide lines, all or even strips) and the line-number marks (none, both edges, or inside); then
// the chart of the file's kind, every strip, and the summary are printed to a report file. All must
// end without a crash, a hang or a sanitizer report.
//
// With JQV_FUZZ_SEED set to a path, the target writes the node file it builds for the fixture
// (the descendants of the first couple, between) there and stops: the seed of its corpus.

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "ReportFuzzing.h"
#include "charts/HorizontalBoxChartProgram.h"
#include "charts/NodeWorkBuilder.h"
#include "charts/NodeWorkFile.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportState.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;

constexpr const char* kNodeFile = "NODE.WRK";
// Where the family file's stamp stands in the node file's header.
constexpr std::size_t kNodeFileStampOffset = 13;

// Three generations under a couple; two cousins marry, a family has no second spouse.
testing::TestFamilyFile Fixture() {
    testing::TestFamilyFile layout;
    layout.Name = "FUZZ";
    for (int n = 1; n <= 10; ++n) {
        layout.Persons.push_back({.Surname = "FUZZ",
                                  .GivenNames = "P" + std::to_string(n),
                                  .Sex = n % 2 == 0 ? 'F' : 'M',
                                  .BirthYear = static_cast<std::int16_t>(1800 + 10 * n),
                                  .BirthPlace = n % 3 == 0 ? "Somewhere Far Away" : ""});
    }
    layout.Families = {
        {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1830, .Children = {3, 4}},
        {.FirstSpouse = 3, .SecondSpouse = 0, .Children = {5, 6}},
        {.FirstSpouse = 7, .SecondSpouse = 4, .Children = {8}},
        {.FirstSpouse = 5, .SecondSpouse = 8, .Children = {9, 10}}};
    return layout;
}

// Answers by message code, from the choice byte.
class Answers : public SilentUserInterface {
public:
    explicit Answers(std::uint8_t choice) : choice_(choice) {}
    MessageAnswer AskQuestion(const ShownMessage& m) override {
        const auto key = [](char c) { return MessageAnswer{c, std::string(1, c)}; };
        if (m.code == "HBOXM020") return key((choice_ & 1) != 0 ? '2' : '1');
        if (m.code == "HBOXM022") return key((choice_ & 2) != 0 ? '2' : '1');
        if (m.code == "HBOXM023" || m.code == "HBOXM024")
            return key((choice_ & 4) != 0 ? '2' : '1');
        if (m.code == "XXXXM070") return key((choice_ & 8) != 0 ? '2' : '1');
        if (m.code == "HBOXM026") return key((choice_ & 16) != 0 ? 'E' : 'A');
        return key('Y');
    }

private:
    std::uint8_t choice_;
};

void Prepare() {
    fuzz::LoadReportStartup();
    testing::BuildFamilyFile(Fixture());
    SharedState& s = state();
    s.Setups.WorkFilePath.clear();
    s.Setups.FileNameTable[8] = Fit(kNodeFile, 12);
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit("REPORT.TXT", 14);
    NodeBuildChoices choices{
        .ChartType = NodeChartType::Descendant, .BaseId = 1, .Alignment = kAlignBetween};
    choices.Changed = kIdChanged;
    InstallUserInterface(std::make_unique<fuzz::AnswersYes>());
    BuildNodeWorkFile(choices);
    InstallUserInterface(nullptr);
    fuzz::WriteSeedBytesWhenAsked('\x01' + fuzz::ReadWholeFile(kNodeFile));
    CloseAllChannels();
    fuzz::Saved() = TakeStateSnapshot();
}

}  // namespace

void jqv::fuzz::PrepareTarget() {
    Prepare();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    CloseAllChannels();
    SharedState& s = state();
    RestoreStateSnapshot(fuzz::Saved());
    InstallUserInterface(std::make_unique<Answers>(data[0]));
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzz::PatchWorkFileStamp(file, Store().NameHeader.Created, kNodeFileStampOffset);
    fuzz::WriteScratchFile(kNodeFile, file);
    const std::int16_t type = file.size() > 3 && (file[3] & kAncestorNodeFile) != 0     ? 1
                              : file.size() > 3 && (file[3] & kFamilyPathNodeFile) != 0 ? 3
                                                                                        : 2;
    s.Programs.NodeFileType = type;
    const char* chart = type == 1 ? "AHBX" : (type == 3 ? "FPTH" : "DHBX");
    if ((data[0] & 32) != 0) {
        // Line numbers on both edges, or inside only.
        LoadReportDefinitions(chart);
        BuildReportOptionSwitches();
        ReportState& r = Reports();
        if (r.CurrentReportIndex >= 0 &&
            static_cast<std::size_t>(r.CurrentReportIndex) < r.ReportOptionSets.size())
            r.ReportOptionSets[static_cast<std::size_t>(r.CurrentReportIndex)].LineReferences =
                (data[0] & 64) != 0 ? 1 | 8 : 1 | 2 | 4;
    }
    for (const char* setup : {chart, "HSUM"}) {
        s.Programs.ReportSetupCode = setup;
        RunHorizontalBoxChartProgram(ProgramPhase::Print);
        CloseAllChannels();
    }
    InstallUserInterface(nullptr);
    return 0;
}
