// Arbitrary bytes as the three datasets of a family file, and the descendant and ancestor
// vertical box charts of person 1 drawn from them with spouses and every family, up to level 99,
// as full and as compact charts, to a report file. The runs must end without a crash, a hang or
// a sanitizer report.
//
// With JQV_FUZZ_SEED set to a path, the target writes there the datasets of a small sound family
// file and stops: the seed of its corpus.

#include <cstdint>
#include <memory>
#include <string>

#include "FamilyFileFuzzing.h"
#include "FuzzSupport.h"
#include "ReportFuzzing.h"
#include "charts/VerticalBoxChartProgram.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"

namespace {

using namespace jqv;

// Cousins who marry, a child linked "*" to its parents, a second family without a spouse.
testing::TestFamilyFile Fixture() {
    testing::TestFamilyFile layout;
    for (int n = 1; n <= 10; ++n) {
        layout.Persons.push_back({.Surname = "FUZZ",
                                  .GivenNames = "P" + std::to_string(n),
                                  .Sex = n % 2 == 0 ? 'F' : 'M',
                                  .BirthYear = static_cast<std::int16_t>(1800 + 10 * n),
                                  .DeathYear = static_cast<std::int16_t>(1870 + 10 * n),
                                  .BirthPlace = n % 3 == 0 ? "Place" : ""});
    }
    layout.Persons[6].QualifierBits = 0x05;
    layout.Families = {
        {.FirstSpouse = 1, .SecondSpouse = 2, .MarriagePlace = "Here", .Children = {3, 4}},
        {.FirstSpouse = 3, .SecondSpouse = 6, .Children = {5}},
        {.FirstSpouse = 9, .SecondSpouse = 4, .Children = {8}},
        {.FirstSpouse = 5, .SecondSpouse = 8, .Children = {10}, .EndYear = 1900},
        {.FirstSpouse = 3, .SecondSpouse = 0, .Children = {7}}};
    return layout;
}

// Every question answered with the run's key; the base person is person 1.
class Answers : public SilentUserInterface {
public:
    explicit Answers(char key) : key_(key) {}
    MessageAnswer AskQuestion(const ShownMessage&) override {
        return MessageAnswer{key_, std::string(1, key_)};
    }
    GetDataAnswer GetBRID(std::int16_t& x, const std::string&) override {
        x = 1;
        return {13, -1};
    }

private:
    char key_;
};

void SetOptions(std::string_view setup) {
    LoadReportDefinitions(setup);
    for (std::string& entry : Reports().OptionStrings.Texts) {
        if (entry.size() < 4) continue;
        const std::string code = OptionEntryCode(entry);
        if (code == "MXDL" || code == "MXAL") SetOptionEntryValue(entry, 99);
        if (code == "MARY") SetOptionEntryValue(entry, 4);
        if (code == "DATE") SetOptionEntryValue(entry, 4);
        if (code == "PRID" || code == "SPLT") SetOptionEntryValue(entry, 1);
    }
}

// The program's definitions loaded once, as at start-up, with the charts' options, and kept for
// every input.
void Prepare() {
    fuzz::LoadReportStartup();
    SetOptions("DVBX");
    SetOptions("AVBX");
    CloseAllChannels();
    fuzz::Saved() = TakeStateSnapshot();
}

}  // namespace

void jqv::fuzz::PrepareTarget() {
    fuzz::WriteLoopedChainSeedsWhenAsked();
    fuzz::WriteSeedWhenAsked(Fixture());
    Prepare();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::DatasetBytes datasets = fuzz::SplitDatasets(data, size);
    const struct {
        const char* Setup;
        std::int16_t Kind;
    } charts[] = {{"DVBX", 2}, {"AVBX", 1}};
    for (const auto& chart : charts) {
        // '2' a full chart in one wide text, '1' a compact one on the page.
        for (const char key : {'2', '1'}) {
            SharedState& s = state();
            RestoreStateSnapshot(fuzz::Saved());
            InstallUserInterface(std::make_unique<Answers>(key));
            fuzz::UseScratchFamilyFile("FUZZ", datasets);
            s.ReportOutput.OutputDestination = kFileDestination;
            s.ReportOutput.OutputFileName = Fit("REPORT.TXT", 14);
            s.Programs.ReportSetupCode = chart.Setup;
            s.MainWindow.RelationshipKind = chart.Kind;
            RunVerticalBoxChartProgram(ProgramPhase::Print);
            CloseAllChannels();
            InstallUserInterface(nullptr);
        }
    }
    return 0;
}
