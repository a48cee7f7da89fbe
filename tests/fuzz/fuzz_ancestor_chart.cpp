// Arbitrary bytes as the ancestor work file of a small pedigree (a cousin marriage, a line of
// eight generations), its stamp made the family file's so that the open reads on: filled
// charts in both layouts and the map are printed from it with every question answered yes or
// "all". An input that starts with "ACHTNODE" and a line end is instead the text of the init
// data file's node position section, printed with the pedigree's own work file as blank and
// filled charts in both layouts and the map. All must end without a crash, a hang or a
// sanitizer report.
//
// With JQV_FUZZ_SEED set to a path, the target writes the work file it builds for the pedigree
// there, and the shipped node positions as an input of the second kind beside it (the path with
// ".nodes" added), and stops: the seeds of its corpus.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "ReportFuzzing.h"
#include "charts/AncestorChartProgram.h"
#include "charts/AncestorChartState.h"
#include "core/InitDataFile.h"
#include "core/InitDataFileLayout.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;

constexpr const char* kWorkFile = "ANCESTOR.WRK";
constexpr const char* kInitFile = "JQVWINIT.DAT";
constexpr std::string_view kNodeSectionMark = "ACHTNODE\n";

// The work file the pedigree builds and the init data file as loaded, put back after a run.
std::string& FixtureWorkFile() {
    static std::string bytes;
    return bytes;
}
std::string& ShippedInitFile() {
    static std::string bytes;
    return bytes;
}

// 1's parents 2 + 3 are cousins through 6 + 7; 8 to 13 continue 4's line upwards.
testing::TestFamilyFile Fixture() {
    testing::TestFamilyFile layout;
    layout.Name = "FUZZ";
    for (int n = 1; n <= 13; ++n)
        layout.Persons.push_back({.Surname = "FUZZ",
                                  .GivenNames = "P" + std::to_string(n),
                                  .Sex = n % 2 == 0 ? 'M' : 'F',
                                  .BirthYear = static_cast<std::int16_t>(2000 - 20 * n),
                                  .DeathYear = static_cast<std::int16_t>(2060 - 20 * n)});
    layout.Families = {{.FirstSpouse = 2, .SecondSpouse = 3, .MarriageYear = 1970, .Children = {1}},
                       {.FirstSpouse = 4, .SecondSpouse = 5, .Children = {2}},
                       {.FirstSpouse = 6, .SecondSpouse = 7, .Children = {4, 5, 3}},
                       {.FirstSpouse = 8, .SecondSpouse = 0, .Children = {6}},
                       {.FirstSpouse = 10, .SecondSpouse = 9, .Children = {8}},
                       {.FirstSpouse = 12, .SecondSpouse = 11, .Children = {10}},
                       {.FirstSpouse = 1, .SecondSpouse = 0, .MarriageYear = 1999}};
    return layout;
}

// Blank ("1") or filled ("2") charts, the layout, yes to the width question, one blank chart,
// all charts and strips.
class Answers : public SilentUserInterface {
public:
    Answers(char choice, char layout) : choice_(choice), layout_(layout) {}
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        if (message.code.empty()) return {choice_, std::string(1, choice_)};
        if (message.code == "ACHTM003") return {layout_, std::string(1, layout_)};
        if (message.code == "ACHTM004") return {'1', "1"};
        if (message.code == "ACHTM006" || message.code == "XXXXM007") return {'A', "A"};
        return {'Y', "Y"};
    }

private:
    char choice_;
    char layout_;
};

// A run: setup, blank or filled, layout.
struct Run {
    const char* Setup;
    char Choice, Layout;
};
constexpr Run kWorkFileRuns[] = {{"ACHT", '2', '1'}, {"ACHT", '2', '2'}, {"AMAP", '2', '1'}};
constexpr Run kNodeTableRuns[] = {{"ACHT", '1', '1'},
                                  {"ACHT", '1', '2'},
                                  {"ACHT", '2', '1'},
                                  {"ACHT", '2', '2'},
                                  {"AMAP", '2', '1'}};

void PrintRun(const Run& run, const std::string& workFile) {
    CloseAllChannels();
    SharedState& s = state();
    RestoreStateSnapshot(fuzz::Saved());
    InstallUserInterface(std::make_unique<Answers>(run.Choice, run.Layout));
    std::string file = workFile;
    // The fixture's stamp, so that the open reads on.
    fuzz::PatchWorkFileStamp(file, Store().NameHeader.Created);
    fuzz::WriteScratchFile(kWorkFile, file);
    s.Programs.ReportSetupCode = run.Setup;
    LoadReportDefinitions(run.Setup);
    RunAncestorChartProgram(ProgramPhase::Print);
    CloseAllChannels();
    InstallUserInterface(nullptr);
}

// The shipped node positions after the mark, one "column,row" pair a line.
void WriteNodeSeedWhenAsked() {
    const char* path = std::getenv("JQV_FUZZ_SEED");
    if (path == nullptr || !ReadAncestorChartNodes()) return;
    std::string text(kNodeSectionMark);
    for (int format = 1; format <= 2; ++format)
        for (int node = 1; node <= kChartNodeCount; ++node) {
            const ChartNodePosition& p = AncestorChart().Nodes[format][node];
            text += std::to_string(p.Column) + "," + std::to_string(p.Row) + "\n";
        }
    std::ofstream(std::string(path) + ".nodes", std::ios::binary) << text;
}

void Prepare() {
    fuzz::LoadReportStartup();
    testing::BuildFamilyFile(Fixture());
    SharedState& s = state();
    s.Setups.WorkFilePath.clear();
    s.Setups.FileNameTable[5] = Fit(kWorkFile, 12);
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    header.AncestorMaxGL = 20;
    header.DescendantMaxGL = 0;
    header.Options = 0x40;
    RWRKBuild(1, 1);
    FixtureWorkFile() = fuzz::ReadWholeFile(kWorkFile);
    ShippedInitFile() = fuzz::ReadWholeFile(kInitFile);
    WriteNodeSeedWhenAsked();
    fuzz::WriteSeedBytesWhenAsked(FixtureWorkFile());
    CloseAllChannels();
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit("REPORT.TXT", 14);
    fuzz::Saved() = TakeStateSnapshot();
}

}  // namespace

void jqv::fuzz::PrepareTarget() {
    Prepare();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!input.starts_with(kNodeSectionMark)) {
        for (const Run& run : kWorkFileRuns)
            PrintRun(run, input);
        return 0;
    }
    try {
        fuzz::WriteScratchFile(
            kInitFile, BuildInitDataFile({{"ACHTNODE", {input.substr(kNodeSectionMark.size())}}}));
    } catch (const RunTimeError&) {
        return 0;
    }
    // The runs read the directory of this file; the shipped one is put back after them.
    const InitDirectory shipped = fuzz::Saved().Shared.InitData;
    CloseAllChannels();
    RestoreStateSnapshot(fuzz::Saved());
    OpenInitSection("INIT");
    fuzz::Saved().Shared.InitData = state().InitData;
    for (const Run& run : kNodeTableRuns)
        PrintRun(run, FixtureWorkFile());
    fuzz::WriteScratchFile(kInitFile, ShippedInitFile());
    fuzz::Saved().Shared.InitData = shipped;
    return 0;
}
