// The headless runner end to end: the command run in a scratch copy of the run-time folder
// imports a small GEDCOM file into a new family file, exports it again and validates it; a run
// that skipped records, found its file empty or wrote nothing ends with exit 1; usage errors,
// unanswered questions and programs not built stop it with exit 2 and one line.

#include <gtest/gtest.h>

#include <filesystem>

#include "RunnerFolder.h"
#include "charts/NodeWorkRecords.h"
#include "jqvrun/HeadlessRun.h"
#include "platform/Clock.h"
#include "support/GedcomStamp.h"
#include "support/Golden.h"

namespace jqv {
namespace {

using testing::CommandResult;
using testing::LinesOf;
using testing::RunnerFolder;
using testing::WithoutDateAndFile;

// Initialize (the address format 1), tag column 1, import, Enter at the end.
const std::vector<std::string> kImport{"--init", "--answers", "1,1,Y,ENTER",
                                       "GDCM",   "GDIM",      "SMALL.GED"};
// Id order, tag column 1, no mixed case, the header as offered, Enter at the end.
const std::vector<std::string> kExport{"--answers", "1,1,N,ENTER,ENTER", "GDCM", "GDEX", "OUT.GED"};
const char* const kGolden = "jqvrun/SMALL-EXPORT.GED";

// A GEDCOM file with one person whose record holds the given lines.
std::string OnePerson(const std::string& charset, const std::string& lines) {
    return "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5\r\n1 CHAR " + charset +
           "\r\n0 @I1@ INDI\r\n" + lines + "0 TRLR\r\n";
}

bool HasLine(const std::string& text, const std::string& line, bool start = false) {
    for (const std::string& l : LinesOf(text)) {
        if (start ? l.rfind(line, 0) == 0 : l == line) return true;
    }
    return false;
}

TEST(JqvrunCommand, ImportsAndExportsTheSmallFileAsTheGoldenFileHoldsIt) {
    const RunnerFolder folder;
    const CommandResult imported = folder.Run(kImport);
    ASSERT_EQ(imported.Exit, 0) << imported.Out << imported.Err;
    EXPECT_TRUE(HasLine(imported.Out, "GDCMM036 GEDCOM Import Finished...Press Enter"))
        << imported.Out;
    EXPECT_TRUE(HasLine(imported.Out, "INDI: 3")) << imported.Out;
    EXPECT_TRUE(HasLine(imported.Out, "FAMI: 1")) << imported.Out;
    EXPECT_EQ(imported.Err, "");

    const CommandResult exported = folder.Run(kExport);
    ASSERT_EQ(exported.Exit, 0) << exported.Out << exported.Err;
    EXPECT_TRUE(HasLine(exported.Out, "Name Records: 3")) << exported.Out;
    // The header carries today's date; the golden file's date stands in for it.
    std::string bytes = folder.Read("OUT.GED");
    const std::size_t date = bytes.find("\r\n1 DATE ");
    ASSERT_NE(date, std::string::npos);
    const std::size_t end = bytes.find("\r\n", date + 2);
    bytes.replace(date, end - date, "\r\n1 DATE 5 Mar 2024");
    testing::ExpectGolden(kGolden, bytes);
}

// An export of this program imports as a whole: nothing listed or skipped, exit 0; and its
// export is the same file again.
TEST(JqvrunCommand, AnExportImportsWithExitZeroAndExportsTheSameAgain) {
    const RunnerFolder folder;
    ASSERT_EQ(folder.Run(kImport).Exit, 0);
    ASSERT_EQ(folder.Run(kExport).Exit, 0);
    const CommandResult again =
        folder.Run({"--init", "--answers", "1,1,Y", "--rest", "ENTER", "GDCM", "GDIM", "OUT.GED"});
    EXPECT_EQ(again.Exit, 0) << again.Out << again.Err;
    EXPECT_EQ(again.Err, "");
    const CommandResult second =
        folder.Run({"--answers", "1,1,N,ENTER,ENTER", "GDCM", "GDEX", "OUT2.GED"});
    ASSERT_EQ(second.Exit, 0) << second.Out << second.Err;
    EXPECT_EQ(WithoutDateAndFile(folder.Read("OUT2.GED")),
              WithoutDateAndFile(folder.Read("OUT.GED")));
}

TEST(JqvrunCommand, TheValidationOfTheImportedFileFindsNoErrors) {
    const RunnerFolder folder;
    ASSERT_EQ(folder.Run(kImport).Exit, 0);
    const CommandResult checked = folder.Run({"--answers", "N,ENTER", "VLDT", "PVLD"});
    EXPECT_EQ(checked.Exit, 0) << checked.Err;
    EXPECT_TRUE(HasLine(checked.Out, "No Errors Found...")) << checked.Out;
    EXPECT_TRUE(HasLine(checked.Out, "TOTAL Errors: ")) << checked.Out;
    EXPECT_TRUE(HasLine(checked.Out, "# IDs: 3")) << checked.Out;
}

// The dialog's second setup runs on Print: the listing goes through the report framework to the
// setup's report file.
TEST(JqvrunCommand, TheListingPrintsTheFileToTheReportFile) {
    const RunnerFolder folder;
    const CommandResult listed = folder.Run({"--answers", "Y,ENTER", "GDCM", "GDLS", "SMALL.GED"});
    EXPECT_EQ(listed.Exit, 0) << listed.Out << listed.Err;
    EXPECT_TRUE(HasLine(listed.Out, "GDCMM040 Indent the Lines by Their Level? (Y/N)"));
    const std::string report = folder.Read("REPORT.TXT");
    EXPECT_TRUE(HasLine(report, "       0 HEAD")) << report;
    EXPECT_TRUE(HasLine(report, "           2 VERS 5.5")) << report;
    EXPECT_TRUE(HasLine(report, "       0 TRLR")) << report;
}

// With --screen the listing goes to the Screen destination: the screen's report file in the
// report folder, and the setup's report file is not written.
TEST(JqvrunCommand, TheScreenOptionPrintsTheListingToTheScreensReportFile) {
    const RunnerFolder folder;
    const CommandResult listed =
        folder.Run({"--screen", "--answers", "Y,ENTER", "GDCM", "GDLS", "SMALL.GED"});
    EXPECT_EQ(listed.Exit, 0) << listed.Out << listed.Err;
    const std::string report = folder.Read("$PRTSCRN.RPT");
    EXPECT_TRUE(HasLine(report, "       0 HEAD")) << report;
    EXPECT_TRUE(HasLine(report, "       0 TRLR")) << report;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "REPORT.TXT"));
}

TEST(JqvrunCommand, AnEscAnswerEndsTheRunWithExitOne) {
    const RunnerFolder folder;
    ASSERT_EQ(folder.Run(kImport).Exit, 0);
    const CommandResult cancelled = folder.Run({"--answers", "ESC", "GDCM", "GDEX", "OUT.GED"});
    EXPECT_EQ(cancelled.Exit, 1);
    EXPECT_EQ(LinesOf(cancelled.Out).front().substr(0, 9), "GDCMM004 ");
    EXPECT_EQ(cancelled.Err, "jqvrun: GDCM GDEX did not finish\n");
}

TEST(JqvrunCommand, ErrorsAndRefusalsEndTheRunWithExitOne) {
    const RunnerFolder folder;
    const CommandResult missing =
        folder.Run({"--answers", "1,1,Y,ENTER", "GDCM", "GDIM", "NONE.GED"});
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_TRUE(HasLine(missing.Out, "XXXXM030 File not found (Error 53", true)) << missing.Out;
    const CommandResult empty = folder.Run({"--init", "--answers", "1,N", "VLDT", "PVLD"});
    EXPECT_EQ(empty.Exit, 1);
    EXPECT_TRUE(
        HasLine(empty.Out, "VLDTM015 The Family File Holds No Persons...Nothing to Validate"))
        << empty.Out;
    EXPECT_EQ(empty.Err, "jqvrun: VLDT PVLD did not finish\n");
}

// A record the import cannot take counts with the lines it skipped, and the last message says
// how many records were left out.
TEST(JqvrunCommand, AnImportThatLeavesARecordOutEndsWithExitOne) {
    const RunnerFolder folder;
    folder.Write("BROKEN.GED",
                 "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5\r\n0 @I1 INDI\r\n1 NAME Ann /Lee/\r\n0 TRLR\r\n");
    const CommandResult run = folder.Run(
        {"--init", "--answers", "1,1,Y", "--rest", "ENTER", "GDCM", "GDIM", "BROKEN.GED"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_TRUE(HasLine(run.Out, "GDCMM081 GEDCOM Import Finished...1 Records", true)) << run.Out;
    EXPECT_EQ(run.Err, "jqvrun: GDCM GDIM finished, but skipped 3 records or lines\n");
    EXPECT_NE(folder.Read("REPORT.TXT").find("its cross-reference has no closing @"),
              std::string::npos);
}

// How many questions an import asks depends on the file: a character with no place in the code
// page adds GDCMM070. --rest answers whatever comes past the list.
TEST(JqvrunCommand, TheRestKeyAnswersTheQuestionsPastTheList) {
    const RunnerFolder folder;
    folder.Write("UNMAPPED.GED", OnePerson("UTF-8", "1 NAME \xc5\x81ukasz /Nowak/\r\n"));
    const CommandResult listed =
        folder.Run({"--init", "--answers", "1,1,Y,ENTER", "GDCM", "GDIM", "UNMAPPED.GED"});
    EXPECT_EQ(listed.Exit, 2);
    EXPECT_EQ(listed.Err,
              "jqvrun: no answer left for GDCMM036 GEDCOM Import Finished...Press Enter\n");
    const CommandResult rest = folder.Run(
        {"--init", "--answers", "1,1,Y", "--rest", "ENTER", "GDCM", "GDIM", "UNMAPPED.GED"});
    // The letter without a base letter is listed: the run is no success.
    EXPECT_EQ(rest.Exit, 1) << rest.Out << rest.Err;
    EXPECT_EQ(rest.Err, "jqvrun: GDCM GDIM finished, but skipped 1 record or line\n");
    EXPECT_TRUE(HasLine(rest.Out, "GDCMM070 1 Characters", true)) << rest.Out;
    EXPECT_TRUE(HasLine(rest.Out, "INDI: 1")) << rest.Out;
}

// The command loads Qt's letters only when a text needs them: a letter written as its base and
// a mark is read as the code page's letter, one the code page lacks as its base letter (and
// counted), and a text of letters the code page has reads as it stands.
TEST(JqvrunCommand, ReadsLettersWithMarksAsUnicodeComposesThem) {
    const RunnerFolder folder;
    folder.Write("MARKS.GED", OnePerson("UTF-8",
                                        "1 NAME Jose\xcc\x81 /Nun\xcc\x83"
                                        "ez\xc5\x84/\r\n"
                                        "1 NOTE Zo\xc3\xab\r\n"));
    const CommandResult imported = folder.Run(
        {"--init", "--answers", "1,1,Y", "--rest", "ENTER", "GDCM", "GDIM", "MARKS.GED"});
    EXPECT_TRUE(HasLine(imported.Out, "GDCMM070 1 Characters", true)) << imported.Out;
    EXPECT_TRUE(HasLine(imported.Out, "INDI: 1")) << imported.Out;
    const CommandResult exported = folder.Run(kExport);
    ASSERT_EQ(exported.Exit, 0) << exported.Out << exported.Err;
    const std::string bytes = folder.Read("OUT.GED");
    EXPECT_NE(bytes.find("1 NAME Jos\xc3\xa9 /Nu\xc3\xb1"
                         "ezn/\r\n"),
              std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("1 NOTE Zo\xc3\xab\r\n"), std::string::npos) << bytes;
}

// A question that takes the rest key and asks again would never end.
TEST(JqvrunCommand, ARestKeyThatAQuestionRefusesStopsTheRun) {
    const RunnerFolder folder;
    ASSERT_EQ(folder.Run(kImport).Exit, 0);
    const CommandResult refused = folder.Run({"--rest", "Q", "INDX", "INDX"});
    EXPECT_EQ(refused.Exit, 2);
    EXPECT_EQ(refused.Err.substr(0, 53), "jqvrun: --rest Q does not end the question Index Text");
    EXPECT_LT(LinesOf(refused.Out).size(), 1010u);
}

TEST(JqvrunCommand, AnImportThatSkippedALineEndsWithExitOne) {
    const RunnerFolder folder;
    folder.Write("SKIPPED.GED", OnePerson("ANSEL", "1 NAME Ann /Lee/\r\n1 _ODD value\r\n"));
    const CommandResult skipped = folder.Run(
        {"--init", "--answers", "1,1,Y", "--rest", "ENTER", "GDCM", "GDIM", "SKIPPED.GED"});
    EXPECT_EQ(skipped.Exit, 1);
    EXPECT_TRUE(HasLine(skipped.Out, "INDI: 1")) << skipped.Out;
    EXPECT_EQ(skipped.Err, "jqvrun: GDCM GDIM finished, but skipped 1 record or line\n");
    // The import's log names the line.
    EXPECT_NE(folder.Read("REPORT.TXT").find("1 _ODD value"), std::string::npos);
}

// The program shows MLMGM007 and its path/file dialog again; the run has no other file.
TEST(JqvrunCommand, AnEmptyFileToListEndsWithExitOne) {
    const RunnerFolder folder;
    ASSERT_EQ(folder.Run(kImport).Exit, 0);
    folder.Write("EMPTY.CSV", "");
    for (const char* answer : {"ESC", "ENTER"}) {
        SCOPED_TRACE(answer);
        const CommandResult empty = folder.Run({"--answers", answer, "MLMG", "MMLS", "EMPTY.CSV"});
        EXPECT_EQ(empty.Exit, 1);
        EXPECT_EQ(LinesOf(empty.Out).size(), 1u) << empty.Out;
        EXPECT_TRUE(HasLine(empty.Out, "MLMGM007 ", true)) << empty.Out;
        EXPECT_EQ(empty.Err,
                  "jqvrun: MLMG MMLS did not finish: it asked for another MAILMERG file than "
                  "EMPTY.CSV\n");
    }
}

// The Tiny Tafel of a family file without persons has no surname group to write.
TEST(JqvrunCommand, ARunThatWroteNothingEndsWithExitOne) {
    const RunnerFolder folder;
    const CommandResult none =
        folder.Run({"--init", "--answers", "1", "--rest", "ENTER", "TTFL", "TTFL"});
    EXPECT_EQ(none.Exit, 1);
    EXPECT_TRUE(HasLine(none.Out, "TTFLM009 ", true)) << none.Out;
    EXPECT_EQ(none.Err, "jqvrun: TTFL TTFL printed nothing and changed nothing\n");
}

// A couple with fourteen children: their descendant chart is wider than a page.
std::string WideFamily() {
    std::string ged =
        "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5\r\n1 CHAR ANSEL\r\n"
        "0 @I1@ INDI\r\n1 NAME Adam /WIDE/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
        "0 @I2@ INDI\r\n1 NAME Eve /WIDE/\r\n1 SEX F\r\n1 FAMS @F1@\r\n";
    std::string family = "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n";
    for (int child = 3; child <= 16; ++child) {
        const std::string id = "@I" + std::to_string(child) + "@";
        ged += "0 " + id + " INDI\r\n1 NAME Child" + std::to_string(child) +
               " /WIDE/\r\n1 FAMC @F1@\r\n";
        family += "1 CHIL " + id + "\r\n";
    }
    return ged + family + "0 TRLR\r\n";
}

// The node work file that the run builds for a chart is no output of the chart: a chart whose
// every strip was declined printed nothing.
TEST(JqvrunCommand, ABoxChartWithEveryStripDeclinedEndsWithExitOne) {
    const RunnerFolder folder;
    folder.Write("WIDE.GED", WideFamily());
    ASSERT_EQ(folder.Run({"--init", "--answers", "1,1,Y,ENTER", "GDCM", "GDIM", "WIDE.GED"}).Exit,
              0);
    const CommandResult declined = folder.Run(
        {"--node", "2:1", "--answers", "2,1,1,1", "--rest", "N", "HBOX", "DHBX", "DHBX.TXT"});
    EXPECT_EQ(declined.Exit, 1) << declined.Out << declined.Err;
    EXPECT_TRUE(HasLine(declined.Out, "HBOXM026 ", true)) << declined.Out;
    EXPECT_EQ(declined.Err, "jqvrun: HBOX DHBX printed nothing and changed nothing\n");
}

TEST(JqvrunCommand, StopsWithExitTwoAndOneLineOfReason) {
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"GDCM"}, "jqvrun: PROGRAM and SETUP-CODE are needed, then at most a FILE"},
        {{"--colour", "GDCM", "GDIM"}, "jqvrun: unknown option --colour"},
        {{"--answers", "YES", "GDCM", "GDIM"}, "jqvrun: not a key: \"YES\""},
        {{"--rest", "YES", "GDCM", "GDIM"}, "jqvrun: --rest takes one key: \"YES\""},
        {{"TTFL", "TAFL"}, "jqvrun: TTFL offers no setup TAFL"},
        {{"INDX", "LIST"}, "jqvrun: INDX offers no setup LIST"},
        {{"--work", "4:1", "GDCM", "GDEX"}, "jqvrun: --work takes KIND:ID"},
        {{"--setup", "NOSUCH", "VLDT", "PVLD"}, "jqvrun: there is no family file setup NOSUCH"},
        {{"--init", "GDCM", "GDIM", "SMALL.GED"},
         "jqvrun: no answer left for XXXXM053 Address Format for "},
        {{"--init", "--answers", "1,1,Y", "GDCM", "GDIM"},
         "jqvrun: the run asks for a file (GEDCOM) and none is given"},
        {{"ZZZZ", "ZZZZ"}, "jqvrun: program ZZZZ is not built"},
    };
    const RunnerFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CommandResult result = folder.Run(c.args);
        EXPECT_EQ(result.Exit, 2);
        ASSERT_EQ(LinesOf(result.Err).size(), 1u) << result.Err;
        EXPECT_EQ(result.Err.substr(0, c.reason.size()), c.reason);
    }
}

// The library entry the command and the benchmarks share, with the clock fixed: the export is
// the golden file byte for byte.
TEST(JqvrunEntry, RunsTheImportAndTheExportInProcess) {
    const RunnerFolder folder;
    FixClock(ClockReading{2024, 3, 5, 10, 30, 0});
    const auto request = [&folder](std::vector<std::string> args) {
        args.insert(args.begin(), {"--folder", folder.Path().string()});
        std::string reason;
        const std::optional<run::RunRequest> parsed = run::ParseRunArguments(args, reason);
        EXPECT_TRUE(parsed) << reason;
        return parsed.value_or(run::RunRequest{});
    };
    const run::RunOutcome imported = run::RunHeadless(request(kImport));
    EXPECT_EQ(imported.Exit, run::kFinished) << imported.Reason;
    const run::RunOutcome exported = run::RunHeadless(request(kExport));
    EXPECT_EQ(exported.Exit, run::kFinished) << exported.Reason;
    ASSERT_FALSE(LinesOf(exported.Output).empty());
    EXPECT_EQ(LinesOf(exported.Output).back(), "Lines: 48");
    FixClock(std::nullopt);
    testing::ExpectGolden(kGolden, folder.Read("OUT.GED"));
}

// --node builds the node work file between the program's start and its Print, for each kind.
TEST(JqvrunCommand, NodeBuildsTheNodeWorkFileOfEachKind) {
    struct Case {
        std::vector<std::string> args;
        std::uint8_t flags;  // aligned with None
        std::int16_t base, id1, id2, nodes, hiColumn;
        std::uint8_t path1, path2;
    };
    const Case cases[] = {
        // Ann's parents John and Mary.
        {{"--node", "1:3"}, 0x11, 3, 0, 0, 2, 3, 0, 0},
        // John's daughter Ann.
        {{"--node", "2:1"}, 0x01, 1, 0, 0, 1, 1, 0, 0},
        // From Ann to her mother Mary, who is the common ancestor; Enter goes on from there.
        {{"--node", "3:3:2", "--answers", "ENTER"}, 0x21, 2, 3, 2, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const std::string where = c.args[1];
        const RunnerFolder folder;
        ASSERT_EQ(folder.Run(kImport).Exit, 0);
        std::vector<std::string> args = c.args;
        for (const char* word : {"FILE", "FILE", "FILES.TXT"})
            args.push_back(word);
        const CommandResult built = folder.Run(args);
        EXPECT_EQ(built.Exit, 0) << where << built.Out << built.Err;
        EXPECT_TRUE(HasLine(built.Out, "HBOXM009 The Nodes of the Node Work File Are Aligned"))
            << where << built.Out;
        const NodeFileHeader h = DecodeNodeFileHeader(folder.Read("NODEWORK.WRK"));
        EXPECT_EQ(h.Status, kNodeFileComplete) << where;
        EXPECT_EQ(h.Flags, c.flags) << where;
        EXPECT_EQ(h.BaseId, c.base) << where;
        EXPECT_EQ(h.Id1, c.id1) << where;
        EXPECT_EQ(h.Id2, c.id2) << where;
        EXPECT_EQ(h.NodeCount, c.nodes) << where;
        EXPECT_EQ(h.HiHalfColumn, c.hiColumn) << where;
        EXPECT_EQ(h.MaxGL, c.path1 == 0 ? 99 : c.path1) << where;
        EXPECT_EQ(h.Path1Length, c.path1) << where;
        EXPECT_EQ(h.Path2Length, c.path2) << where;
    }
    const RunnerFolder folder;
    const CommandResult usage = folder.Run({"--node", "3:1", "FILE", "FILE"});
    EXPECT_EQ(usage.Exit, 2);
}

}  // namespace
}  // namespace jqv
