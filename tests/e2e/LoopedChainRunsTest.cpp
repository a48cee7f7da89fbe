// Family files with one looping link each, for every kind of chain (a spouse's families, a
// father's and a mother's children, events, notes, addresses, misc records, the free chain),
// the link leading back to its own record or to the chain's first one. Every program that walks
// that chain runs through the runner on the damaged file: the run ends, its report is no larger
// than the same report of the sound file, the damage message shows once, and the runner exits
// 1 because the run met a damaged link.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RunnerFolder.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "store/LoopedChains.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using testing::ChainKind;
using testing::CommandResult;
using testing::LoopTarget;
using testing::RunnerFolder;

// A program run of the runner: its options, program and setup; the report goes to OUT.TXT.
struct ProgramRun {
    const char* Name;
    std::vector<std::string> Arguments;
};

// The ancestors of Carl select him, John and Mary; the builder of that work file walks no chain
// but the parents' links.
const ProgramRun kList{
    "LIST", {"--work", "1:4", "--answers", "1,2", "--rest", "ENTER", "LIST", "LIST", "OUT.TXT"}};
const ProgramRun kSheets{
    "FXGR", {"--work", "1:4", "--answers", "Y,1,2", "--rest", "ENTER", "GRPR", "FXGR", "OUT.TXT"}};
const ProgramRun kRegister{"REGR", {"--work", "1:4", "--rest", "ENTER", "REGR", "REGR", "OUT.TXT"}};
const ProgramRun kAncestors{
    "ARPT", {"--work", "1:4", "--answers", "1", "--rest", "ENTER", "RELR", "ARPT", "OUT.TXT"}};
const ProgramRun kDecades{
    "YSUM", {"--work", "1:4", "--answers", "1", "--rest", "Y", "LIST", "YSUM", "OUT.TXT"}};
const ProgramRun kFileSummary{"FSUM", {"--rest", "ENTER", "LIST", "FSUM", "OUT.TXT"}};
const ProgramRun kVerticalBoxes{"DVBX",
                                {"--answers", "1", "--rest", "ENTER", "VBOX", "DVBX", "OUT.TXT"}};
const ProgramRun kHorizontalBoxes{"DHBX",
                                  {"--node", "2:1", "--rest", "ENTER", "HBOX", "DHBX", "OUT.TXT"}};

// Options that make the reports print every marriage, the events, the notes, the children's
// count and the occupations, and the vertical box chart every family.
const struct {
    const char* Setup;
    std::vector<std::pair<const char*, std::int16_t>> Options;
} kOptions[] = {
    {"LIST", {{"MARY", 4}, {"EVNT", 1}, {"COMM", 1}, {"#CH", 1}}},
    {"ARPT", {{"MARY", 4}, {"EVNT", 1}}},
    {"DVBX", {{"MARY", 4}}},
    {"FXGR", {{"PRWK", 1}}},
    {"REGR", {{"PRWK", 1}}},
};

struct ChainCase {
    ChainKind Kind;
    std::vector<ProgramRun> Programs;
};

void SetOption(std::vector<std::string>& options, const char* code, std::int16_t value) {
    const std::string key = Fit(code, 4);
    for (std::string& option : options) {
        if (option.compare(0, 4, key) == 0) {
            option = MakeRdfOption(code, value);
            return;
        }
    }
    options.push_back(MakeRdfOption(code, value));
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class ChainsFamilyRuns : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        ASSERT_TRUE(testing::BuildChainsFamily("TEST"));
    }

    // A fresh run-time folder holding the test folder's family file and the option changes.
    void Prepare(const RunnerFolder& folder) const {
        for (const char* extension : {"NAM", "ADR", "OTH"})
            folder.Write(std::string("FAMILY/FAMILY.") + extension, Dataset(extension));
        ReportDefinitionContents rdf = ParseReportDefinitionFile(folder.Read("JQVRPTS.RDF"));
        for (const auto& setup : kOptions) {
            for (RdfReport& report : rdf.Reports) {
                if (report.Entry.Code != Fit(setup.Setup, 4)) continue;
                for (const auto& [code, value] : setup.Options)
                    SetOption(report.Options, code, value);
            }
        }
        folder.Write("JQVRPTS.RDF", BuildReportDefinitionFile(rdf));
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

class LoopedChainRuns : public ChainsFamilyRuns, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(LoopedChainRuns, EveryProgramThatWalksTheChainStopsAtTheLoopAndSaysSoOnce) {
    const ChainCase& c = GetParam();
    const std::string sound[] = {Dataset("NAM"), Dataset("ADR"), Dataset("OTH")};
    std::vector<Outcome> clean;
    for (const ProgramRun& run : c.Programs) {
        SCOPED_TRACE(std::string(run.Name) + " on the sound file");
        clean.push_back(RunOnFile(run));
        EXPECT_EQ(clean.back().Result.Exit, 0) << clean.back().Result.Out;
        EXPECT_FALSE(clean.back().Report.empty());
    }
    for (const LoopTarget target : {LoopTarget::Itself, LoopTarget::First}) {
        WriteFile("TEST.NAM", sound[0]);
        WriteFile("TEST.ADR", sound[1]);
        WriteFile("TEST.OTH", sound[2]);
        ASSERT_TRUE(testing::LoopChain(Folder(), "TEST", c.Kind, target));
        for (std::size_t i = 0; i < c.Programs.size(); ++i) {
            const ProgramRun& run = c.Programs[i];
            SCOPED_TRACE(std::string(run.Name) + (target == LoopTarget::Itself
                                                      ? ", looping to itself"
                                                      : ", looping to the chain's first record"));
            const Outcome damaged = RunOnFile(run);
            EXPECT_EQ(damaged.Result.Exit, 1) << damaged.Result.Out << damaged.Result.Err;
            EXPECT_EQ(Count(damaged.Result.Out, "XXXXM057"), 1u) << damaged.Result.Out;
            EXPECT_FALSE(damaged.Report.empty());
            EXPECT_LE(damaged.Report.size(), clean[i].Report.size()) << damaged.Report;
        }
    }
}

TEST_F(ChainsFamilyRuns, ANameDatasetCutShortShowsItsReadErrorOnceAndTheRunFails) {
    // The last two persons' records are gone; the header still counts six.
    const std::string names = Dataset("NAM");
    WriteFile("TEST.NAM", names.substr(0, names.size() - 150));
    for (const ProgramRun& run : {kList, kSheets}) {
        SCOPED_TRACE(run.Name);
        const Outcome outcome = RunOnFile(run);
        EXPECT_EQ(outcome.Result.Exit, 1) << outcome.Result.Out << outcome.Result.Err;
        EXPECT_EQ(Count(outcome.Result.Out, "XXXXM055"), 1u) << outcome.Result.Out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachChain, LoopedChainRuns,
    ::testing::Values(
        ChainCase{ChainKind::Family, {kList, kSheets, kRegister, kDecades, kVerticalBoxes}},
        ChainCase{ChainKind::Child, {kList, kSheets, kRegister, kVerticalBoxes, kHorizontalBoxes}},
        ChainCase{ChainKind::Sibling, {kSheets}},
        ChainCase{ChainKind::Event, {kList, kSheets, kRegister, kAncestors}},
        ChainCase{ChainKind::Note, {kList, kSheets, kRegister}},
        ChainCase{ChainKind::Address, {kSheets, kRegister}},
        ChainCase{ChainKind::Misc, {kSheets, kRegister}},
        ChainCase{ChainKind::Free, {kFileSummary}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) {
        return testing::ChainKindName(info.param.Kind);
    });

}  // namespace
}  // namespace jqv
