// Family files with one looping link each, for every kind of chain (a spouse's families, a
// father's and a mother's children, events, notes, addresses, misc records, the free chain),
// the link leading back to its own record or to the chain's first one. Every program that walks
// that chain runs through the runner on the damaged file: the run ends, its report is no larger
// than the same report of the sound file, the damage message shows once, and the runner exits
// 1 because the run met a damaged link.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunnerFolder.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::RunnerFolder;

enum class Chain { Family, Child, Sibling, Event, Note, Address, Misc, Free };
enum class Loop { ToItself, ToFirst };

constexpr std::size_t kPersonSize = 100;
constexpr std::size_t kMiscSize = 50;
constexpr std::size_t kAddressSize = 108;  // short addresses
constexpr std::size_t kMiscNext = 6;       // every misc record's next link
constexpr std::size_t kMiscFreeHead = 15;  // in the misc header

// John (1) married Mary (2) in 1925 and Ann (3) in 1950; Carl (4) and Dora (5) are John and
// Mary's. John has notes of several lines, two events, two addresses and two occupations.
// Eve (6) had three events, freed again: the misc dataset's free chain.
testing::TestFamilyFile Layout() {
    const std::string notes = "John kept the mill by the river for forty years and wrote down "
                              "every flood that reached the lower road.";
    return {.Persons = {{.Surname = "MILLER",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1900,
                         .Notes = notes,
                         .Events = {{.Code = "BIRTH", .Year = 1900, .Place = "Leeds"},
                                    {.Code = "BURIAL", .Year = 1970, .Place = "York"}},
                         .Addresses = {{.Line1 = "1 Mill Lane", .City = "York", .FromYear = 1950},
                                       {.Line1 = "2 Low Road", .City = "Leeds", .FromYear = 1925}},
                         .LifeRecords = {{.Kind = 8, .Date1Year = 1920, .Text1 = "Miller"},
                                         {.Kind = 8, .Date1Year = 1915, .Text1 = "Carter"}}},
                        {.Surname = "GRAY", .GivenNames = "Mary", .Sex = 'F', .BirthYear = 1902},
                        {.Surname = "HOLT", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1910},
                        {.Surname = "MILLER", .GivenNames = "Carl", .Sex = 'M', .BirthYear = 1926},
                        {.Surname = "MILLER", .GivenNames = "Dora", .Sex = 'F', .BirthYear = 1928},
                        {.Surname = "WEST",
                         .GivenNames = "Eve",
                         .Sex = 'F',
                         .Events = {{.Code = "BIRTH", .Year = 1930},
                                    {.Code = "BIRTH", .Year = 1931},
                                    {.Code = "BIRTH", .Year = 1932}}}},
            .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925,
                          .Children = {4, 5}},
                         {.FirstSpouse = 1, .SecondSpouse = 3, .MarriageYear = 1950}}};
}

// A program run of the runner: its options and program, and the report it writes.
struct ProgramRun {
    const char* Name;
    std::vector<std::string> Arguments;
};

// The ancestors of Carl select him, John and Mary; the builder of that work file walks no chain
// but the parents' links.
const ProgramRun kList{"LIST", {"--work", "1:4", "--answers", "Y,1,2", "--rest", "ENTER", "LIST",
                                "LIST", "OUT.TXT"}};
const ProgramRun kSheets{"FXGR", {"--work", "1:4", "--answers", "Y,1,2", "--rest", "ENTER",
                                  "GRPR", "FXGR", "OUT.TXT"}};
const ProgramRun kRegister{"REGR",
                           {"--work", "1:4", "--rest", "ENTER", "REGR", "REGR", "OUT.TXT"}};
const ProgramRun kAncestors{"ARPT", {"--work", "1:4", "--answers", "1", "--rest", "ENTER",
                                     "RELR", "ARPT", "OUT.TXT"}};
const ProgramRun kDecades{"YSUM", {"--work", "1:4", "--answers", "Y,ENTER,1", "--rest", "Y",
                                   "LIST", "YSUM", "OUT.TXT"}};
const ProgramRun kFileSummary{"FSUM", {"--rest", "ENTER", "LIST", "FSUM", "OUT.TXT"}};
const ProgramRun kVerticalBoxes{"DVBX", {"--answers", "1", "--rest", "ENTER", "VBOX", "DVBX",
                                         "OUT.TXT"}};
const ProgramRun kHorizontalBoxes{"DHBX", {"--node", "2:1", "--answers", "Y,2,1", "--rest",
                                           "ENTER", "HBOX", "DHBX", "OUT.TXT"}};

struct ChainCase {
    Chain Kind;
    const char* Name;
    std::vector<ProgramRun> Programs;
};

// Options that make the reports print every marriage, the events, the notes and the children's
// count, and the box charts every family.
const struct {
    const char* Setup;
    std::vector<std::pair<const char*, std::int16_t>> Options;
} kOptions[] = {
    {"LIST", {{"MARY", 4}, {"EVNT", 1}, {"COMM", 1}, {"#CH", 1}}},
    {"ARPT", {{"MARY", 4}, {"EVNT", 1}}},
    {"DVBX", {{"MARY", 4}}},
    {"DHBX", {{"MARY", 4}}},
};

class LoopedChainRuns : public testing::StoreTestEnvironment,
                        public ::testing::WithParamInterface<ChainCase> {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build(Layout());
        FreeEvesEvents();
    }

    // Eve's events leave her chain and go onto the free chain.
    void FreeEvesEvents() {
        const std::size_t eve = 6 * kPersonSize + 31;
        std::vector<RecordNumber> events = Records(Int16At("NAM", eve), "OTH", kMiscSize);
        PatchInt16("NAM", eve, 0);
        Open("WRITEQ");
        for (const RecordNumber r : events)
            FreeMiscRecord(r);
        CloseFamilyFile();
    }

    // The records of a chain from head, each record's next link at nextOffset.
    std::vector<RecordNumber> Records(RecordNumber head, const char* dataset, std::size_t size,
                                      std::size_t nextOffset = kMiscNext) const {
        std::vector<RecordNumber> records;
        for (RecordNumber r = head; r > 0 && records.size() < 50;
             r = Int16At(dataset, r * size + nextOffset))
            records.push_back(r);
        return records;
    }

    // Where the chain of the kind keeps its links: the dataset, the record size, the offset of
    // the next link in a record, and the chain's head.
    struct Where {
        const char* Dataset;
        std::size_t Size;
        std::size_t Next;
        RecordNumber Head;
    };
    Where ChainOf(Chain kind) const {
        const auto person = [this](int id, std::size_t field) {
            return Int16At("NAM", id * kPersonSize + field);
        };
        switch (kind) {
            case Chain::Family:
                // John is the first spouse of both families.
                return {"OTH", kMiscSize, 6, person(1, 15)};
            case Chain::Child:
                return {"NAM", kPersonSize, 9, person(1, 7)};
            case Chain::Sibling:
                return {"NAM", kPersonSize, 11, person(2, 7)};
            case Chain::Event:
                return {"OTH", kMiscSize, kMiscNext, person(1, 31)};
            case Chain::Note:
                return {"OTH", kMiscSize, kMiscNext, person(1, 21)};
            case Chain::Address:
                return {"ADR", kAddressSize, 6, person(1, 19)};
            case Chain::Misc:
                return {"OTH", kMiscSize, kMiscNext, person(1, 25)};
            case Chain::Free:
                return {"OTH", kMiscSize, kMiscNext, Int16At("OTH", kMiscFreeHead)};
        }
        return {};
    }

    // The last record of the chain links back to itself or to the chain's first record.
    void MakeLoop(Chain kind, Loop loop) const {
        const Where w = ChainOf(kind);
        const std::vector<RecordNumber> records = Records(w.Head, w.Dataset, w.Size, w.Next);
        ASSERT_GE(records.size(), 2u) << "the chain is too short to loop back";
        const RecordNumber last = records.back();
        PatchInt16(w.Dataset, last * w.Size + w.Next,
                   loop == Loop::ToItself ? last : records.front());
    }

    // A fresh run-time folder holding the test folder's family file and the option changes.
    void Prepare(const RunnerFolder& folder) const {
        for (const char* extension : {"NAM", "ADR", "OTH"})
            folder.Write(std::string("FAMILY/FAMILY.") + extension, Dataset(extension));
        ReportDefinitionContents rdf = ParseReportDefinitionFile(folder.Read("JQVRPTS.RDF"));
        for (const auto& setup : kOptions) {
            for (RdfReport& report : rdf.Reports) {
                if (report.Entry.Code != setup.Setup) continue;
                for (const auto& [code, value] : setup.Options)
                    SetOption(report.Options, code, value);
            }
        }
        folder.Write("JQVRPTS.RDF", BuildReportDefinitionFile(rdf));
    }
    static void SetOption(std::vector<std::string>& options, const char* code,
                          std::int16_t value) {
        const std::string key = Fit(code, 4);
        for (std::string& option : options) {
            if (option.compare(0, 4, key) == 0) {
                option = MakeRdfOption(code, value);
                return;
            }
        }
        options.push_back(MakeRdfOption(code, value));
    }

    // The program run in a fresh folder on the test folder's family file as it stands now.
    struct Outcome {
        CommandResult Result;
        std::string Report;
    };
    Outcome RunOnFile(const ProgramRun& run) const {
        const RunnerFolder folder;
        Prepare(folder);
        Outcome outcome{folder.Run(run.Arguments), {}};
        outcome.Report = folder.Read("OUT.TXT");
        return outcome;
    }
};

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_P(LoopedChainRuns, EveryProgramThatWalksTheChainStopsAtTheLoopAndSaysSoOnce) {
    const ChainCase& c = GetParam();
    const std::string sound[] = {Dataset("NAM"), Dataset("ADR"), Dataset("OTH")};
    std::vector<Outcome> clean;
    for (const ProgramRun& run : c.Programs) {
        clean.push_back(RunOnFile(run));
        SCOPED_TRACE(std::string(run.Name) + " on the sound file");
        EXPECT_EQ(clean.back().Result.Exit, 0) << clean.back().Result.Out;
        EXPECT_FALSE(clean.back().Report.empty());
    }
    for (const Loop loop : {Loop::ToItself, Loop::ToFirst}) {
        WriteFile("TEST.NAM", sound[0]);
        WriteFile("TEST.ADR", sound[1]);
        WriteFile("TEST.OTH", sound[2]);
        MakeLoop(c.Kind, loop);
        for (std::size_t i = 0; i < c.Programs.size(); ++i) {
            const ProgramRun& run = c.Programs[i];
            SCOPED_TRACE(std::string(run.Name) +
                         (loop == Loop::ToItself ? ", looping to itself" : ", looping to the first"));
            const Outcome damaged = RunOnFile(run);
            EXPECT_EQ(damaged.Result.Exit, 1) << damaged.Result.Out << damaged.Result.Err;
            EXPECT_EQ(Count(damaged.Result.Out, "XXXXM057"), 1u) << damaged.Result.Out;
            EXPECT_FALSE(damaged.Report.empty());
            EXPECT_LE(damaged.Report.size(), clean[i].Report.size()) << damaged.Report;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachChain, LoopedChainRuns,
    ::testing::Values(
        ChainCase{Chain::Family,
                  "Family",
                  {kList, kSheets, kRegister, kAncestors, kDecades, kVerticalBoxes,
                   kHorizontalBoxes}},
        ChainCase{Chain::Child, "Child", {kList, kSheets, kRegister, kVerticalBoxes,
                                          kHorizontalBoxes}},
        ChainCase{Chain::Sibling, "Sibling", {kSheets, kRegister}},
        ChainCase{Chain::Event, "Event", {kList, kSheets, kRegister, kAncestors}},
        ChainCase{Chain::Note, "Note", {kList, kSheets, kRegister}},
        ChainCase{Chain::Address, "Address", {kSheets, kRegister}},
        ChainCase{Chain::Misc, "MiscRecord", {kSheets, kRegister}},
        ChainCase{Chain::Free, "Free", {kFileSummary}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace jqv
