// The sources of the report definition file under data/reports/: what they compile to, the
// problems they are refused for (named by file and line), and their dump back to sources.

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "defc/Compiler.h"
#include "defc/DefcError.h"
#include "defc/Dump.h"
#include "defc/ReportSources.h"
#include "platform/Text.h"
#include "reportkit/ReportOptionEntry.h"
#include "tools/TempFolder.h"

namespace jqv::defc {
namespace {

// The tests below count on two ordinary blocks here, MONTHS and REFERENC. [COMMON] is not counted
// as a block: its text, label and option lines go to CommonTexts, CommonLabels and CommonOptions.
// The bars around "00   " keep its three trailing blanks, which a plain line would lose.
const std::string kCommon =
    "# the head\n"
    "[MONTHS]\n"
    "|00   |\n"
    "01January\n"
    "[REFERENC]\n"
    "01*\n"
    "[COMMON]\n"
    "text COPYRITE |  (c) [DATE]|\n"
    "label 01010 20 |Nm|Name|NAME|\n"
    "option SEX 1\n";

// Holds the less usual forms on purpose: a dash for an empty message slot, a negative option
// value, a heading without text, and a label whose middle text is empty.
const std::string kArpt =
    "@description Ancestor Report\n"
    "@messages M101 - M103 M104 M105\n"
    "@change 3\n"
    "@width 72\n"
    "@blank-lines 1 2 3\n"
    "option MNGP -4\n"
    "head H00 [DATE]<<Ancestors>>[PAGE]\n"
    "head T49\n"
    "text UNKNOWN unknown\n"
    "label 01020 11 |Born||BORN|\n";

// The expected strings are built with the same Make... functions that give stored entries their
// form, so this test checks how the sources are split into fields, not the layout of those
// entries.
TEST(ReportSourceTest, SourcesGiveTheHeadTheRecordAndItsItems) {
    const ReportDefinitionContents common = ReadCommonReportSource(kCommon, "_common.txt");
    // kCommon has no @version line, so 1 is the default.
    EXPECT_EQ(common.Header.Version, 1);
    ASSERT_EQ(common.Blocks.size(), 2u);
    // Block names are padded with blanks to eight characters.
    EXPECT_EQ(common.Blocks[0].Name, "MONTHS  ");
    EXPECT_EQ(common.Blocks[0].Entries, (std::vector<std::string>{"00   ", "01January"}));
    EXPECT_EQ(common.CommonTexts,
              (std::vector<std::string>{MakeReportText("COPYRITE", "  (c) [DATE]")}));
    EXPECT_EQ(common.CommonLabels,
              (std::vector<std::string>{MakeFieldLabel("01010", 20, "Nm", "Name", "NAME")}));
    // Option keys take four characters, so SEX gets a trailing blank.
    EXPECT_EQ(common.CommonOptions, (std::vector<std::string>{MakeRdfOption("SEX ", 1)}));

    const RdfReport r = ReadReportSource("ARPT", kArpt, "ARPT.txt");
    EXPECT_TRUE(r.HasRecord);
    EXPECT_EQ(r.Record.Description, Fit("Ancestor Report", 40));
    // The dash becomes four blanks instead of being skipped; otherwise M103 and the messages after
    // it would move up one slot.
    EXPECT_EQ(r.Record.MessageSlots,
              (std::array<std::string, 5>{"M101", "    ", "M103", "M104", "M105"}));
    EXPECT_EQ(r.Record.ChangeCounter, 3);
    // The one @change line sets the counter in both the record and the entry, and the two must
    // agree.
    EXPECT_EQ(r.Entry.ChangeCounter, 3);
    EXPECT_EQ(r.Record.PrintWidth, 72);
    EXPECT_EQ(r.Record.FooterBlankLines, 3);
    EXPECT_EQ(r.Options, (std::vector<std::string>{MakeRdfOption("MNGP", -4)}));
    // The blank between a heading's code and its text is not stored, and a heading without text is
    // stored as its code alone.
    EXPECT_EQ(r.HeadingLines, (std::vector<std::string>{"H00[DATE]<<Ancestors>>[PAGE]", "T49"}));
    EXPECT_EQ(r.Labels,
              (std::vector<std::string>{MakeFieldLabel("01020", 11, "Born", "", "BORN")}));
}

// A source text with one problem, and the line, counted from 1, that the error has to name.
struct BadSource {
    std::string text;
    int line;
};

TEST(ReportSourceTest, ProblemsAreNamedByFileAndLine) {
    // Where a text has two lines, the second is at fault. In the repeated @description the first
    // one is valid, and in the last but one case the empty first line still counts. That case has
    // 41 characters, one more than the 40 a description is fitted to.
    const BadSource reports[] = {
        {"@description ok\n@description twice\n", 2},
        {"option TOOLONG 1\n", 1},
        {"option MNGP many\n", 1},
        {"head H0\n", 1},
        {"label 01010 300 |a|b|c|\n", 1},
        {"label 01010 3 |a|b|\n", 1},
        {"@messages M1 M2\n", 1},
        {"\n@description " + std::string(41, 'x') + "\n", 2},
        {"what is this\n", 1},
    };
    for (const BadSource& bad : reports) {
        SCOPED_TRACE(bad.text);
        try {
            ReadReportSource("ARPT", bad.text, "ARPT.txt");
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "no problem found";
        } catch (const DefcError& e) {
            EXPECT_EQ(e.File(), "ARPT.txt");
            EXPECT_EQ(e.Line(), bad.line);
        }
    }
    // The refusals here concern structure: a row before the first block, @version after a block
    // has begun, a version other than 1, a head line inside [COMMON], a block given twice, and a
    // block name longer than eight characters.
    const BadSource commons[] = {
        {"01January\n", 1},          {"[MONTHS]\n@version 1\n", 2},
        {"@version 2\n", 1},         {"[COMMON]\nhead H00 x\n", 2},
        {"[COMMON]\n[COMMON]\n", 2}, {"[LONGBLOCKNAME]\n", 1},
    };
    for (const BadSource& bad : commons) {
        SCOPED_TRACE(bad.text);
        try {
            ReadCommonReportSource(bad.text, "_common.txt");
            ADD_FAILURE() << "no problem found";
        } catch (const DefcError& e) {
            EXPECT_EQ(e.Line(), bad.line);
        }
    }
}

// The list of codes decides which setups are read and in what order; the folder only supplies
// their texts.
TEST(ReportSourceTest, TheFolderGivesTheListedSetupsInTheOrderOfReports) {
    testing::TempFolder data;
    data.Write("reports/_common.txt", kCommon);
    data.Write("reports/ARPT.txt", kArpt);
    data.Write("reports/FSUM.txt", "@description Summary\n");
    ReportDefinitionContents c;
    // GONE has no file and is passed over without an error, so two reports come back. FSUM stays
    // first although ARPT sorts before it by name.
    ASSERT_TRUE(ReadReportSources(data.Path() / "reports", {"FSUM", "GONE", "ARPT"}, c));
    ASSERT_EQ(c.Reports.size(), 2u);
    EXPECT_EQ(c.Reports[0].Entry.Code, "FSUM");
    EXPECT_EQ(c.Reports[1].Entry.Code, "ARPT");

    data.Write("reports/XTRA.txt", "@description Not listed\n");
    // A source whose code is not in the list is an error, not ignored; XTRA would otherwise be
    // left out of the compiled file unnoticed.
    EXPECT_THROW(ReadReportSources(data.Path() / "reports", {"FSUM", "ARPT"}, c), DefcError);
    // A missing folder is reported by the return value, not by an exception.
    EXPECT_FALSE(ReadReportSources(data.Path() / "none", {"FSUM"}, c));
}

// Goes full circle: contents to bytes, bytes to sources, sources to bytes. Comparing the bytes at
// both ends also covers fields that the tests above do not look at.
TEST(ReportSourceTest, TheDumpGivesSourcesOfTheSameFile) {
    ReportDefinitionContents c = ReadCommonReportSource(kCommon, "_common.txt");
    c.Reports.push_back(ReadReportSource("ARPT", kArpt, "ARPT.txt"));
    const std::string bytes = BuildReportDefinitionFile(c);
    testing::TempFolder folder;
    folder.Write("JQVRPTS.RDF", bytes);
    testing::TempFolder sources;
    WriteDefinitionSources(folder.Path() / "JQVRPTS.RDF", sources.Path());
    // The dump puts the report sources in a "reports" folder below the one it is given, so the
    // compiler is pointed there.
    EXPECT_EQ(CompileReportDefinitions(sources.Path() / "reports", {"ARPT"}), bytes);

    // A file the sources cannot give (a label holding '|') is refused, and nothing is written.
    c.Reports[0].Labels = {MakeFieldLabel("01030", 5, "a|b", "", "")};
    // The compiled format itself can hold the bar; the source notation cannot, because there bars
    // separate a label's texts. So building this file works and only the dump fails.
    folder.Write("BAR.RDF", BuildReportDefinitionFile(c));
    testing::TempFolder none;
    EXPECT_THROW(WriteDefinitionSources(folder.Path() / "BAR.RDF", none.Path()), DefcError);
    // The refusal has to come before the first write, so that no half-finished set of sources is
    // left behind.
    EXPECT_FALSE(std::filesystem::exists(none.Path() / "reports"));
}

// The same circle as above, but with the program's real data, starting and ending with the
// compiled files.
TEST(ReportSourceTest, TheCompiledDataDumpsToSourcesThatCompileToTheSameFiles) {
    testing::TempFolder compiled;
    testing::TempFolder sources;
    // Compiles the data to files first, since the dump reads compiled files and not the sources.
    CompileDefinitions(JQV_DATA_DIR, compiled.Path());
    for (std::string_view name :
         {kInitDataFileName, kReportDefinitionFileName, std::string_view("JQVPRINT.PDF")})
        WriteDefinitionSources(compiled.Path() / name, sources.Path());
    // The tables and messages are needed to compile, not compared here.
    for (std::string_view name : {kTableFileName, kMessageFileName})
        WriteDefinitionSources(compiled.Path() / name, sources.Path());

    const CompiledDefinitions again = CompileSources(sources.Path());
    // Without this check, two empty results would compare equal and the test would pass with
    // nothing compiled.
    EXPECT_FALSE(again.ReportDefinitions.empty());
    EXPECT_EQ(again.ReportDefinitions, compiled.Read(std::string(kReportDefinitionFileName)));
    EXPECT_EQ(again.PrinterSetups, compiled.Read("JQVPRINT.PDF"));
}

}  // namespace
}  // namespace jqv::defc
