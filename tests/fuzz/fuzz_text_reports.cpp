// Arbitrary bytes as the three datasets of a family file, after one byte that chooses what
// each input runs, so that an input takes milliseconds and the target explores within its
// share: one of the ancestor, descendant and relative reports in one format, printed from a
// relative work file built from the datasets for person 1; a generation summary in one form, a
// duplicate-line report or the relationship table; the list of every person in one form and
// order; one family group sheet setup in one form; the index listing, an indexed, decade or
// family file summary; or the register over one kind of work file. The runs must end without a
// crash, a hang or a sanitizer report.
//
// With JQV_FUZZ_SEED set to a path, the target writes there the datasets of a small family file,
// with a freed record in each free chain, behind the choice of the first run, and beside it one
// seed for each other run and the looped-chain families, and stops: the seeds of its corpus.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FamilyFileFuzzing.h"
#include "FuzzSupport.h"
#include "ReportFuzzing.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexState.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reports/GroupSheetProgram.h"
#include "reports/ListProgram.h"
#include "reports/RegisterProgram.h"
#include "reports/RelationshipReportData.h"
#include "reports/RelationshipReportProgram.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;

testing::TestFamilyFile Fixture() {
    testing::TestFamilyFile layout;
    for (int n = 1; n <= 8; ++n) {
        layout.Persons.push_back({.Surname = "FUZZ",
                                  .GivenNames = "P" + std::to_string(n),
                                  .Sex = n % 2 == 0 ? 'M' : 'F',
                                  .BirthYear = static_cast<std::int16_t>(1800 + 10 * n),
                                  .Notes = n == 1 ? "A {braced} note\\with a break" : ""});
    }
    layout.Persons[0].Events = {{.Code = "NOSUCH", .Year = 1850, .Notes = "Comment"}};
    // What the group sheets print of their own: addresses and a record with its address.
    layout.Persons[0].Addresses = {{.Line1 = "1 Main St", .City = "Town", .FromYear = 1860},
                                   {.Line1 = "2 High St", .City = "Town"}};
    layout.Persons[0].LifeRecords = {
        {.Kind = 8, .Date1Year = 1870, .Text1 = "Miller", .Addresses = {{.Line1 = "The Mill"}}}};
    layout.Families = {
        {.FirstSpouse = 2, .SecondSpouse = 3, .Children = {1, 4}},
        {.FirstSpouse = 5, .SecondSpouse = 1, .MarriageYear = 1840, .Children = {6, 7}},
        {.FirstSpouse = 8, .SecondSpouse = 1}};
    // What the summaries count apart: ages at death, a family's address with notes (its note
    // lines owned by an address that a family owns) and a person's address with notes.
    layout.Persons[1].DeathYear = 1870;
    layout.Persons[4].DeathYear = 1901;
    layout.Families[1].Addresses = {{.Line1 = "Old Mill", .City = "Town", .Notes = "Sold."}};
    layout.Persons[0].Addresses[1].Notes = "Rented.";
    return layout;
}

// A record in each free chain, as the family file summary follows them: the last address and
// the last misc record freed.
void FreeLastRecords() {
    OpenFamilyFile(FamilyFileMode::Write);
    if (state().FamilyFileOpen != 0) {
        FreeAddressRecord(Store().AddressHeader.HighestRecord);
        FreeMiscRecord(Store().MiscHeader.HighestRecord);
    }
    CloseFamilyFile();
}

// Every question answered with the key that chooses this run's format, the time-line years
// accepted as offered.
class Answers : public SilentUserInterface {
public:
    explicit Answers(char key) : key_(key) {}
    MessageAnswer AskQuestion(const ShownMessage&) override {
        return MessageAnswer{key_, std::string(1, key_)};
    }

private:
    char key_;
};

// The list's form and order as this run chooses them; every other question answered yes.
class ListAnswers : public SilentUserInterface {
public:
    ListAnswers(char form, char order) : form_(form), order_(order) {}
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        char key = 'Y';
        if (message.code == "LISTM007") key = form_;
        if (message.code == "LISTM008") key = order_;
        return MessageAnswer{key, std::string(1, key)};
    }
    GetDataAnswer GetTLYears(std::int16_t& byr, std::int16_t& eyr) override {
        byr = 1800;
        eyr = 2000;
        return GetDataAnswer{13, -1};
    }

private:
    char form_;
    char order_;
};

// The family group sheets: the form is let run wider than the page, and every other question
// answered with the run's key ('1' page mode in id order, 'Y' continuous mode, '3' the index
// order, which the fuzzed file lacks).
class SheetAnswers : public SilentUserInterface {
public:
    explicit SheetAnswers(char key) : key_(key) {}
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        const char key = message.code == "XXXXM009" ? 'Y' : key_;
        return MessageAnswer{key, std::string(1, key)};
    }

private:
    char key_;
};

// The program's definitions loaded once, as at start-up, and kept for every input.
void Prepare() {
    fuzz::LoadReportStartup();
    CloseAllChannels();
    fuzz::Saved() = TakeStateSnapshot();
}

// A run over the input's family file from the definitions loaded at start-up, its questions
// answered by answers.
SharedState& StartRun(const fuzz::DatasetBytes& datasets, std::unique_ptr<UserInterface> answers) {
    SharedState& s = state();
    RestoreStateSnapshot(fuzz::Saved());
    InstallUserInterface(std::move(answers));
    fuzz::UseScratchFamilyFile("FUZZ", datasets);
    return s;
}

// Selects every person the family file's header counts.
void SelectEveryPerson(SharedState& s) {
    OpenFamilyFile(FamilyFileMode::Read);
    const std::int32_t persons =
        std::max<std::int32_t>(DecodeRecordNumber(Store().NameHeader.PersonCount), 0);
    CloseFamilyFile();
    s.Selection.SelectionFlags.assign(static_cast<std::size_t>(persons) + 1, 1);
    s.Selection.SelectedCount = persons;
    s.Selection.SelectedPrimaryCount = persons;
}

// Prints the setup with its program into REPORT.TXT and ends the run.
void PrintToFile(SharedState& s, const char* setup, void (*program)(ProgramPhase)) {
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit("REPORT.TXT", 14);
    s.Programs.ReportSetupCode = setup;
    LoadReportDefinitions(setup);
    program(ProgramPhase::Print);
    CloseAllChannels();
    InstallUserInterface(nullptr);
}

// Builds the work file of the kind (1 ancestors, 2 descendants, 3 relatives) for person 1.
void BuildWorkFile(SharedState& s, std::int16_t kind) {
    for (std::size_t k = 1; k <= 3; ++k)
        s.Setups.FileNameTable[4 + k] = Fit("FUZZ.RW" + std::to_string(k), 12);
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    header.AncestorMaxGL = 6;
    header.DescendantMaxGL = 6;
    header.Options = 0x40;  // not-natural children too
    RWRKBuild(kind, 1);
}

// One run of a setup of the relationship report program over the input's family file, every
// question answered with key.
void PrintSetupOnce(const fuzz::DatasetBytes& datasets, const char* setup, char key) {
    SharedState& s = StartRun(datasets, std::make_unique<Answers>(key));
    BuildWorkFile(s, RelationshipDirection(setup));
    PrintToFile(s, setup, RunRelationshipReportProgram);
}

// The register over a kind of work file; the relatives' sections as the answer chooses (1
// ancestors, 2 descendants, 3 both).
void PrintRegister(const fuzz::DatasetBytes& datasets, std::int16_t kind, char key) {
    SharedState& s = StartRun(datasets, std::make_unique<Answers>(key));
    BuildWorkFile(s, kind);
    s.MainWindow.RelationshipKind = kind;
    PrintToFile(s, "REGR", RunRegisterReportProgram);
}

// The list of every person in a form, in index order '1' (after an index generation) or in ID
// order '2'.
void RunListReport(const fuzz::DatasetBytes& datasets, char form, char order) {
    SharedState& s = StartRun(datasets, std::make_unique<ListAnswers>(form, order));
    s.Setups.FileNameTable[4] = Fit("FUZZ.NDX", 12);
    if (order == '1') {
        // Surname, given names and birth date, then the ID.
        Index().IndexKeyFields = {0, 256 + 10, 512 + 15, 768 + 4, 4, 4, 12, 12, 1, 1024 + 2};
        GenerateIndexFile();
        CloseAllChannels();
    }
    SelectEveryPerson(s);
    PrintToFile(s, "LIST", RunListProgram);
}

// A group sheet setup with every person selected.
void PrintGroupSheets(const fuzz::DatasetBytes& datasets, const char* setup, char key) {
    SharedState& s = StartRun(datasets, std::make_unique<SheetAnswers>(key));
    s.Selection.SelectionFlags.assign(40, 1);
    s.Selection.SelectionFlags[0] = 0;
    s.Selection.SelectedCount = 39;
    PrintToFile(s, setup, RunGroupReportProgram);
}

// Every question of the summaries answered yes (the detail form of the decade summary), the
// decades as offered.
class SummaryAnswers : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage&) override { return MessageAnswer{'Y', "Y"}; }
    GetDataAnswer GetDECADES(std::string&, std::string&) override { return GetDataAnswer{13, -1}; }
};

// The index listing, an indexed or decade summary of every person (on an index by surname and
// given names), or the family file summary, which reads every record and both free chains.
void RunListSummary(const fuzz::DatasetBytes& datasets, const char* setup) {
    SharedState& s = StartRun(datasets, std::make_unique<SummaryAnswers>());
    s.Setups.FileNameTable[4] = Fit("FUZZ.NDX", 12);
    Index().IndexKeyFields = {0, 256 + 10, 512 + 15, 4, 4, 4, 12, 12, 1, 768 + 2};
    GenerateIndexFile();
    CloseAllChannels();
    SelectEveryPerson(s);
    PrintToFile(s, setup, RunListProgram);
}

using Run = std::function<void(const fuzz::DatasetBytes&)>;

// Every run an input can choose: each report, form and work-file kind once.
const std::vector<Run>& Runs() {
    static const std::vector<Run> runs = [] {
        std::vector<Run> all;
        for (const char* setup : {"ARPT", "DRPT", "RRPT"})
            for (const char format : {'1', '2', '3'})
                all.push_back([=](const auto& d) { PrintSetupOnce(d, setup, format); });
        // The generation summaries in both forms (1 detail rows, 2 the table only), the
        // duplicate-line reports and the relationship table.
        const struct {
            const char* Setup;
            char Key;
        } summaries[] = {{"ASUM", '1'}, {"ASUM", '2'}, {"DSUM", '1'}, {"DSUM", '2'}, {"RSUM", '1'},
                         {"RSUM", '2'}, {"ADUP", 'Y'}, {"DDUP", 'Y'}, {"RELS", '2'}};
        for (const auto& run : summaries)
            all.push_back([=](const auto& d) { PrintSetupOnce(d, run.Setup, run.Key); });
        for (const char order : {'1', '2'})
            for (const char form : {'1', '2', '3'})
                all.push_back([=](const auto& d) { RunListReport(d, form, order); });
        // '1' page mode in id order, 'Y' continuous mode, '3' the index order, which the
        // fuzzed file lacks.
        for (const char* setup : {"FXGR", "FFGR", "BLGR"})
            for (const char key : {'1', 'Y', '3'})
                all.push_back([=](const auto& d) { PrintGroupSheets(d, setup, key); });
        for (const char* setup : {"INDX", "ISUM", "YSUM", "FSUM"})
            all.push_back([=](const auto& d) { RunListSummary(d, setup); });
        for (std::int16_t kind = 1; kind <= 3; ++kind)
            for (const char key : {'1', '2', '3'})
                if (kind == 3 || key == '3')
                    all.push_back([=](const auto& d) { PrintRegister(d, kind, key); });
        return all;
    }();
    return runs;
}

// An input: the choice of its run, then the datasets.
void WriteChoiceSeed(const std::string& path, std::size_t choice, const std::string& datasets) {
    std::ofstream(path, std::ios::binary) << static_cast<char>(choice) << datasets;
}

// The seeds: the fixture's datasets behind the choice of each run (the first at the path, the
// others beside it), and the looped-chain families, each behind the choice of the next run.
void WriteSeedsWhenAsked() {
    const char* path = std::getenv("JQV_FUZZ_SEED");
    if (path == nullptr) return;
    const std::string seed(path);
    fuzz::WriteLoopedChainSeedsWhenAsked();
    std::size_t choice = 0;
    for (const testing::ChainKind kind : testing::kEveryChainKind) {
        for (const char* target : {"-itself", "-first"}) {
            const std::string name = seed + ".loop-" + testing::ChainKindName(kind) + target;
            if (!std::filesystem::exists(name)) continue;
            choice = (choice + 1) % Runs().size();
            WriteChoiceSeed(name, choice, fuzz::ReadWholeFile(name));
        }
    }
    testing::TestFamilyFile layout = Fixture();
    layout.Name = "SEED";
    testing::BuildFamilyFile(layout);
    FreeLastRecords();
    const std::string datasets =
        fuzz::JoinDatasets(fuzz::ReadWholeFile("SEED.NAM"), fuzz::ReadWholeFile("SEED.ADR"),
                           fuzz::ReadWholeFile("SEED.OTH"));
    WriteChoiceSeed(seed, 0, datasets);
    for (std::size_t n = 1; n < Runs().size(); ++n)
        WriteChoiceSeed(seed + ".unit-" + std::to_string(n), n, datasets);
    std::exit(0);
}

}  // namespace

void jqv::fuzz::PrepareTarget() {
    WriteSeedsWhenAsked();
    Prepare();
    Runs();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Run& run = Runs()[data[0] % Runs().size()];
    run(fuzz::SplitDatasets(data + 1, size - 1));
    return 0;
}
