// Arbitrary bytes as the ancestor work file of a small pedigree (a cousin marriage, a line of
// eight generations), its stamp made the family file's so that the open reads on: filled
// charts in both layouts and the map are printed from it with every question answered yes or
// "all". All must end without a crash, a hang or a sanitizer report.
//
// With JQV_FUZZ_SEED set to a path, the target writes the work file it builds for the pedigree
// there and stops: the seed of its corpus.

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "ReportFuzzing.h"
#include "charts/AncestorChartProgram.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/RelationshipWorkBuilder.h"
#include "reportkit/ReportDefinitionFile.h"
#include "store/FamilyFileBuilder.h"

namespace {

using namespace jqv;

constexpr const char* kWorkFile = "ANCESTOR.WRK";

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

// Filled charts ("2"), the layout, yes to the width question, all charts and strips.
class Answers : public SilentUserInterface {
public:
    explicit Answers(char layout) : layout_(layout) {}
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        if (message.code.empty()) return {'2', "2"};
        if (message.code == "ACHTM003") return {layout_, std::string(1, layout_)};
        if (message.code == "ACHTM006" || message.code == "XXXXM007") return {'A', "A"};
        return {'Y', "Y"};
    }

private:
    char layout_;
};

void Prepare() {
    fuzz::LoadReportStartup();
    testing::BuildFamilyFile(Fixture());
    SharedState& s = state();
    s.Setups.WorkFilePath.clear();
    s.Setups.FileNameTable[5] = Fit(kWorkFile, 12);
    RelWorkHeader& header = s.RelationshipWork.WorkHeader;
    header.AncestorMaxGL = 20;
    header.DescendantMaxGL = 0;
    header.Options = 0x40;
    RWRKBuild(1, 1);
    fuzz::WriteSeedBytesWhenAsked(fuzz::ReadWholeFile(kWorkFile));
    CloseAllChannels();
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit("REPORT.TXT", 14);
    fuzz::Saved() = s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string file(reinterpret_cast<const char*>(data), size);
    for (const char* run : {"ACHT1", "ACHT2", "AMAP"}) {
        CloseAllChannels();
        SharedState& s = state();
        s = fuzz::Saved();
        InstallUserInterface(std::make_unique<Answers>(run[4] == '2' ? '2' : '1'));
        // The fixture's stamp, so that the open reads on.
        fuzz::PatchWorkFileStamp(file, s.Store.NameHeader.Created);
        fuzz::WriteScratchFile(kWorkFile, file);
        const std::string setup = std::string(run).substr(0, 4);
        s.Programs.ReportSetupCode = setup;
        LoadReportDefinitions(setup);
        RunAncestorChartProgram("PRINT");
        CloseAllChannels();
        InstallUserInterface(nullptr);
    }
    return 0;
}
