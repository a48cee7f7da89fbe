// Every program that a menu item or a window button starts runs through the runner: in one
// scratch folder a small GEDCOM file is imported, indexed, exported, listed, validated, merged,
// summarised as a Tiny Tafel and reported and charted on with every shipped setup, each run
// ending with exit 0 and its output.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ProgramRuns.h"
#include "RunnerFolder.h"
#include "jqvrun/HeadlessRun.h"
#include "reportkit/UnlistedOptions.h"

namespace jqv {
namespace {

using testing::CommandResult;
using testing::ForEverySetupRun;
using testing::ImportCousinMarriage;
using testing::ProgramRun;
using testing::RunnerFolder;
using testing::ShippedSetupCodes;
using testing::WriteReferenceFile;

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Runs every shipped setup, each run with the options given besides its own: each ends with exit
// 0 and writes its file, with the text its run names.
void ExpectEveryProgramDoesItsWork(const std::vector<std::string>& options) {
    ForEverySetupRun([&options](const RunnerFolder& folder, const ProgramRun& run) {
        SCOPED_TRACE(run.Program + " " + run.Setup);
        if (run.Setup == "TOCR") WriteReferenceFile(folder);
        const CommandResult result = folder.Run(ArgumentsOf(run, options));
        EXPECT_EQ(result.Exit, 0) << result.Out << result.Err;
        EXPECT_EQ(result.Err, "");
        if (!run.Line.empty()) {
            EXPECT_TRUE(Holds(result.Out, run.Line)) << result.Out;
        }
        const std::string file = run.File.empty() ? run.FileArgument : run.File;
        if (!file.empty()) {
            const std::string written = folder.Read(file);
            EXPECT_FALSE(written.empty());
            EXPECT_TRUE(Holds(written, run.FileText)) << written;
        }
    });
}

TEST(JqvrunPrograms, EveryProgramRunsThroughTheRunnerAndDoesItsWork) {
    ExpectEveryProgramDoesItsWork({});
}

// An Esc answered in another window (a Cancel, the children window's Return) stays in
// AnswerKey; no program takes it for an answer to a question it has not asked.
TEST(JqvrunPrograms, EveryProgramStartedAfterAnEscElsewhereDoesItsWork) {
    ExpectEveryProgramDoesItsWork({"--after-esc"});
}

// The options a setup leaves out on purpose though its run reads them: the Tiny Tafel file is a
// plain file of a fixed layout, which page numbers, strips and line numbers would break; the
// duplicate search takes the index file's husband's-surname choice unless SURH is given.
std::vector<std::string> LeftOutOnPurpose(const std::string& setup) {
    if (setup == "TTFL") return {"BGNP", "FOFS", "APST", "LREF", "REFL"};
    if (setup == "MDAT") return {"SURH"};
    return {};
}

// Every option a run reads is one its setup lists, so that the program dialog offers it: each
// shipped setup runs in-process as the runner runs it.
TEST(JqvrunPrograms, EveryOptionARunReadsIsListedByItsSetup) {
    std::set<std::string> ran;
    ForEverySetupRun([&ran](const RunnerFolder& folder, const ProgramRun& run) {
        SCOPED_TRACE(run.Program + " " + run.Setup);
        const run::RunRequest request = RequestOf(folder, run);
        const run::RunOutcome outcome = run::RunHeadless(request);
        EXPECT_EQ(outcome.Exit, run::kFinished) << outcome.Reason;
        EXPECT_EQ(UnlistedOptionsToOffer(), LeftOutOnPurpose(run.Setup));
        ran.insert(run.Setup);
    });
    EXPECT_EQ(ran, ShippedSetupCodes());
}

TEST(JqvrunPrograms, TheDuplicateLineReportsListThePersonsOfTwoLines) {
    const RunnerFolder folder;
    ASSERT_NO_FATAL_FAILURE(ImportCousinMarriage(folder));
    const struct {
        const char* Work;
        const char* Setup;
        const char* Line;  // a line of the report
    } runs[] = {
        {"1:9", "ADUP", "Gus HALL"},  // Ben's great-grandfather, at lineages 10 and 14
        {"2:1", "DDUP", "Ben REED"},  // Gus's great-grandson, at (1,1,1) and (2,1,1)
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Setup);
        const std::string file = std::string(run.Setup) + ".TXT";
        const CommandResult result = folder.Run(
            {"--work", run.Work, "--answers", "Y", "--rest", "ENTER", "RELR", run.Setup, file});
        EXPECT_EQ(result.Exit, 0) << result.Out << result.Err;
        EXPECT_EQ(result.Err, "");
        const std::string written = folder.Read(file);
        EXPECT_TRUE(Holds(written, run.Line)) << written;
        EXPECT_TRUE(Holds(written, "2 Persons in 4 Records") ||
                    Holds(written, "1 Persons in 2 Records"))
            << written;
    }
}

// A work file cut short or with a byte changed: the duplicate-line reports and the table meet a
// read error, which names the work file, and the run ends with exit 1.
TEST(JqvrunPrograms, AWorkFileReadErrorEndsTheDuplicateReportsAndTheTableWithExitOne) {
    const RunnerFolder folder;
    ASSERT_NO_FATAL_FAILURE(ImportCousinMarriage(folder));
    const struct {
        const char* Work;
        const char* Setup;
        const char* WorkFile;
    } runs[] = {
        {"1:9", "ADUP", "ANCESTOR.WRK"},
        {"2:1", "DDUP", "DESCEND.WRK"},
        {"3:9", "RELS", "RELATIVE.WRK"},
    };
    // The generation-0 level record's link to the next generation (bytes 82-85) pointed far
    // past the end of the file, or the second half of the file cut off.
    const struct {
        const char* What;
        std::string (*Damage)(std::string);
    } damages[] = {
        {"a byte changed",
         [](std::string bytes) {
             bytes.at(85) ^= 0x40;
             return bytes;
         }},
        {"cut short", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
    };
    for (const auto& run : runs) {
        const std::string file = std::string(run.Setup) + ".TXT";
        const CommandResult built = folder.Run(
            {"--work", run.Work, "--answers", "Y", "--rest", "ENTER", "RELR", run.Setup, file});
        ASSERT_EQ(built.Exit, 0) << run.Setup << built.Out << built.Err;
        const std::string sound = folder.Read(run.WorkFile);
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(run.Setup) + ", " + damage.What);
            folder.Write(run.WorkFile, damage.Damage(sound));
            const CommandResult result =
                folder.Run({"--answers", "Y", "--rest", "ENTER", "RELR", run.Setup, file});
            EXPECT_EQ(result.Exit, 1) << result.Out << result.Err;
            EXPECT_TRUE(Holds(result.Out, "XXXXM031")) << result.Out;
            // The message's file is the work file in the run's folder, as the desktop writes it.
            EXPECT_TRUE(Holds(result.Out, "/" + std::string(run.WorkFile) + "...")) << result.Out;
        }
    }
}

}  // namespace
}  // namespace jqv
