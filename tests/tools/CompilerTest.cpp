// The compiler reads the sources of a small data folder into the three definition files, names
// file and line of every problem, and its dump gives sources that compile to the same bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/InitDataFileLayout.h"
#include "core/MessageDefinitionFile.h"
#include "core/TableDefinitionFile.h"
#include "defc/Compiler.h"
#include "defc/DefcCommand.h"
#include "defc/DefcError.h"
#include "defc/Dump.h"
#include "tools/TempFolder.h"

namespace jqv::defc {
namespace {

namespace fs = std::filesystem;

const std::string kInit =
    "# Start-up data for the tests\n"
    "[FILES]\n"
    "1,FAMILY,F,JQVFAMLY.DAT   \n"
    "\n"
    "[GROUPS]\n"
    "XXXX\n"
    "LIST\n"
    "GONE\n"
    "[REPORTS]\n"
    "[TABLES]\n"
    "SINGLKEY\n"
    "EMPTY\n"
    "[SKEGTAB]\n"
    "1\n"
    "2\n"
    "1\n";
// DumpTest compares its output with this text as it stands, so it has to keep the form the dump
// writes, with bars round the row of two blanks.
const std::string kSingleKey = "@width 3\n@key 1 2\n01Y\n02N\n|  |\n";
// There is no @key, so key start and length come from the compiler's defaults, and there are no
// rows, so the table has an entry and nothing else.
const std::string kEmpty = "@width 4\n@flags 128\n";
// Mixes what the compiler has to even out: CRLF line ends, a comment and blanks after the last
// text. Only the first four bars separate fields, so the bar inside the M030 text stays part of
// it.
const std::string kCommonMessages =
    "M000|-|-|0|Ready\r\n"
    "# a question\r\n"
    "M002|Q|N|1|Replace [FILENAME]?\r\n"
    "M030|Q|CR|2|Error [NVAR1] | line [NVAR2]   \r\n";

class CompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_.Write("init.txt", kInit);
        data_.Write("tables/SINGLKEY.txt", kSingleKey);
        data_.Write("tables/EMPTY.txt", kEmpty);
        data_.Write("messages/XXXX.txt", kCommonMessages);
        data_.Write("messages/LIST.txt", "# no messages yet\n");
    }

    // The text of the DefcError that compiling gives, empty when it compiles.
    std::string CompileError() const {
        // Only a DefcError is turned into text; another exception leaves the function and fails
        // the test.
        try {
            CompileSources(data_.Path());
        } catch (const DefcError& error) {
            return error.what();
        }
        return {};
    }

    std::string Path(const std::string& relative) const {
        return (data_.Path() / relative).string();
    }

    testing::TempFolder data_;
};

TEST_F(CompilerTest, InitDataFileHoldsTheSectionsInOrderWithTheCompletedLists) {
    const CompiledDefinitions compiled = CompileSources(data_.Path());
    // The compiler adds what the sources leave out: a count ahead of GROUPS, REPORTS and TABLES, 0
    // for the empty section, and the row count and width of each table. SINGLKEY,3,3 is three rows
    // of width 3; EMPTY,0,4 is no rows of width 4. FILES and SKEGTAB get no count.
    EXPECT_EQ(compiled.InitData, BuildInitDataFile({{"FILES", {"1,FAMILY,F,JQVFAMLY.DAT   "}},
                                                    {"GROUPS", {"3", "XXXX", "LIST", "GONE"}},
                                                    {"REPORTS", {"0"}},
                                                    {"TABLES", {"2", "SINGLKEY,3,3", "EMPTY,0,4"}},
                                                    {"SKEGTAB", {"1", "2", "1"}}}));
}

TEST_F(CompilerTest, TableFileFollowsTheTablesSection) {
    const std::vector<TableSource> tables =
        ParseTableDefinitionFile(CompileSources(data_.Path()).Tables);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].Entry.Name, "SINGLKEY");
    EXPECT_EQ(tables[0].Entry.EntryLength, 3);
    EXPECT_EQ(tables[0].Entry.KeyStart, 1);
    EXPECT_EQ(tables[0].Entry.KeyLength, 2);
    EXPECT_EQ(tables[0].Entry.Flags, 0);
    // The bars only mark where the row ends: it is stored as two blanks, not filled up to the
    // width of 3.
    EXPECT_EQ(tables[0].Rows, (std::vector<std::string>{"01Y", "02N", "  "}));
    // Names are padded with blanks to 8 characters, so EMPTY gets three.
    EXPECT_EQ(tables[1].Entry.Name, "EMPTY   ");
    EXPECT_EQ(tables[1].Entry.Flags, 128);
    EXPECT_EQ(tables[1].Entry.KeyStart, 1);
    EXPECT_EQ(tables[1].Entry.KeyLength, 1);
    EXPECT_EQ(tables[1].Entry.Position, 0);
}

TEST_F(CompilerTest, MessageFileHoldsTheGroupsThatHaveFilesInGroupsOrder) {
    const std::vector<MessageGroupSource> groups =
        ParseMessageDefinitionFile(CompileSources(data_.Path()).Messages);
    ASSERT_EQ(groups.size(), 2u) << "GONE has no messages file and no entry";
    EXPECT_EQ(groups[0].Entry.GroupCode, "XXXX");
    EXPECT_EQ(groups[0].Entry.GroupWord, 0);
    // A record is the key, answer, default, alert digit and text without separators. A '-' in the
    // source becomes a blank and CR a carriage return, so M030|Q|CR|2|Error gives M030Q\r2Error;
    // the blanks at the end of that text are dropped.
    EXPECT_EQ(groups[0].Messages,
              (std::vector<std::string>{"M000  0Ready", "M002QN1Replace [FILENAME]?",
                                        "M030Q\r2Error [NVAR1] | line [NVAR2]"}));
    EXPECT_EQ(groups[1].Entry.GroupCode, "LIST");
    // A messages file with nothing but a comment still gives its group an entry, unlike GONE.
    EXPECT_EQ(groups[1].Entry.MessageCount, 0);
    EXPECT_EQ(groups[1].Entry.MessagePosition, 0);
}

struct BadSource {
    std::string What;
    std::string File;  // written with Text, or removed when Remove is set
    std::string Text;
    std::string Where;    // the file (below the data folder) and line the error names
    std::string Message;  // part of the error's text
    bool Remove = false;
};

void PrintTo(const BadSource& bad, std::ostream* out) {
    *out << bad.What;
}

// SetUp comes from CompilerTest, so each case starts from sources that compile and spoils one
// file.
class BadSourceTest : public CompilerTest, public ::testing::WithParamInterface<BadSource> {};

INSTANTIATE_TEST_SUITE_P(
    Problems, BadSourceTest,
    ::testing::Values(BadSource{"unlisted table", "tables/ORPHAN.txt", "@width 1\n",
                                "tables/ORPHAN.txt: ", "not listed in the [TABLES] section"},
                      BadSource{"table without source", "tables/EMPTY.txt", "",
                                "init.txt:12: ", "table EMPTY has no source file", true},
                      BadSource{"unlisted group", "messages/ZZZZ.txt", "M001|-|-|0|x\n",
                                "messages/ZZZZ.txt: ", "not listed in the [GROUPS] section"},
                      BadSource{"bad message", "messages/LIST.txt", "M001|-|-|0|fine\nM002|-|-|0\n",
                                "messages/LIST.txt:2: ", "KEY|ANSWER|DEFAULT|ALERT|TEXT"},
                      BadSource{"key twice", "messages/LIST.txt", "M001|-|-|0|a\n\nM001|-|-|0|b\n",
                                "messages/LIST.txt:3: ", "M001 appears twice"},
                      BadSource{"long row", "tables/EMPTY.txt",
                                "@width 4\nshort\n" + std::string(256, 'x') + "\n",
                                "tables/EMPTY.txt:3: ", "longer than 255 bytes"},
                      BadSource{"no width", "tables/EMPTY.txt", "@key 1 2\nrow\n",
                                "tables/EMPTY.txt: ", "@width is missing"},
                      BadSource{"bad width", "tables/EMPTY.txt", "@width wide\n",
                                "tables/EMPTY.txt:1: ", "not a number"},
                      BadSource{"unknown directive", "tables/EMPTY.txt", "@width 2\n@wide 3\n",
                                "tables/EMPTY.txt:2: ", "unknown directive @wide"},
                      BadSource{"open bar", "tables/EMPTY.txt", "@width 2\n|open\n",
                                "tables/EMPTY.txt:2: ", "must end with '|'"},
                      BadSource{"line before sections", "init.txt", "# head\nstray\n[FILES]\n",
                                "init.txt:2: ", "before the first [SECTION]"},
                      BadSource{"section twice", "init.txt", "[FILES]\na\n[FILES]\n",
                                "init.txt:3: ", "[FILES] appears twice"},
                      BadSource{"long group code", "init.txt", "[GROUPS]\nXXXX\nLISTS\n",
                                "init.txt:3: ", "4 characters"},
                      BadSource{"group twice", "init.txt", "[GROUPS]\nXXXX\nXXXX\n",
                                "init.txt:3: ", "listed twice"},
                      BadSource{"long table name", "init.txt", "[TABLES]\nSINGLEKEYS\n",
                                "init.txt:2: ", "at most 8 characters"},
                      BadSource{"no init", "init.txt", "", "init.txt: ", "file not found", true}),
    [](const ::testing::TestParamInfo<BadSource>& info) {
        // GoogleTest takes only letters, digits and underscores in these names and needs them
        // distinct, so "key twice" becomes key_twice. Other punctuation in What would need
        // replacing here too.
        std::string name = info.param.What;
        for (char& c : name) {
            if (c == ' ') c = '_';
        }
        return name;
    });

TEST_P(BadSourceTest, NamesFileAndLine) {
    const BadSource& bad = GetParam();
    if (bad.Remove) {
        fs::remove(data_.Path() / bad.File);
    } else {
        data_.Write(bad.File, bad.Text);
    }
    const std::string error = CompileError();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    // An empty error, meaning that the sources compiled, fails it as well.
    EXPECT_EQ(error.rfind(Path(bad.Where), 0), 0u) << error;
    EXPECT_NE(error.find(bad.Message), std::string::npos) << error;
}

TEST_F(CompilerTest, CommandWritesTheFilesAndReportsProblemsWithExitStatus) {
    testing::TempFolder out;
    std::ostringstream stdOut, stdErr;
    // Not created here, so the command has to make its output folder itself.
    const fs::path runtime = out.Path() / "runtime";
    EXPECT_EQ(RunDefc({"compile", data_.Path().string(), runtime.string()}, stdOut, stdErr), 0);
    const CompiledDefinitions compiled = CompileSources(data_.Path());
    EXPECT_EQ(out.Read("runtime/JQVWINIT.DAT"), compiled.InitData);
    EXPECT_EQ(out.Read("runtime/JQVTABLE.TDF"), compiled.Tables);
    EXPECT_EQ(out.Read("runtime/JQVMSGS.MDF"), compiled.Messages);
    // Has to be checked before the failing run below, which writes to the same stream and whose
    // text is then compared whole.
    EXPECT_TRUE(stdErr.str().empty());

    data_.Write("messages/LIST.txt", "M001|-|-|0\n");
    EXPECT_EQ(RunDefc({"compile", data_.Path().string(), runtime.string()}, stdOut, stdErr), 1);
    EXPECT_EQ(stdErr.str(), "defc: " + Path("messages/LIST.txt") +
                                ":1: expected KEY|ANSWER|DEFAULT|ALERT|TEXT\n");

    std::ostringstream usage;
    // Without the output folder the arguments are wrong, which gives 2, apart from the 1 for
    // sources that do not compile.
    EXPECT_EQ(RunDefc({"compile", data_.Path().string()}, stdOut, usage), 2);
    EXPECT_NE(usage.str().find("usage: defc"), std::string::npos);
}

class DumpTest : public CompilerTest {
protected:
    void SetUp() override {
        CompilerTest::SetUp();
        CompileDefinitions(data_.Path(), compiled_.Path());
    }
    fs::path Compiled(const char* name) const { return compiled_.Path() / name; }

    testing::TempFolder compiled_;
    testing::TempFolder sources_;
};

TEST_F(DumpTest, WritesSourcesThatCompileToTheSameBytes) {
    // The three dumps go to one folder and together make up a data folder that can be compiled
    // again.
    for (const char* name : {"JQVWINIT.DAT", "JQVTABLE.TDF", "JQVMSGS.MDF"})
        WriteDefinitionSources(Compiled(name), sources_.Path());

    // Comments, blank lines and what the compiler worked out are gone: GROUPS has lost its count
    // of 3, and SINGLKEY,3,3 is the bare name again. The three blanks that end the FILES line have
    // to stay.
    EXPECT_EQ(sources_.Read("init.txt"),
              "[FILES]\n1,FAMILY,F,JQVFAMLY.DAT   \n[GROUPS]\nXXXX\nLIST\nGONE\n[REPORTS]\n"
              "[TABLES]\nSINGLKEY\nEMPTY\n[SKEGTAB]\n1\n2\n1\n");
    EXPECT_EQ(sources_.Read("tables/SINGLKEY.txt"), kSingleKey);
    EXPECT_EQ(sources_.Read("tables/EMPTY.txt"), kEmpty);
    EXPECT_EQ(sources_.Read("messages/XXXX.txt"),
              "M000|-|-|0|Ready\nM002|Q|N|1|Replace [FILENAME]?\n"
              "M030|Q|CR|2|Error [NVAR1] | line [NVAR2]\n");
    // LIST needs its file even when empty: without one it would get no entry, as with GONE, and
    // the Messages bytes compared below would differ.
    EXPECT_EQ(sources_.Read("messages/LIST.txt"), "");

    const CompiledDefinitions first = CompileSources(data_.Path());
    const CompiledDefinitions again = CompileSources(sources_.Path());
    EXPECT_EQ(again.InitData, first.InitData);
    EXPECT_EQ(again.Tables, first.Tables);
    EXPECT_EQ(again.Messages, first.Messages);
}

TEST_F(DumpTest, PrintsEachKindOfFileWhateverTheExtensionsCase) {
    fs::copy_file(Compiled("JQVTABLE.TDF"), compiled_.Path() / "lower.tdf");
    // Each text is only a part of the printed output. The one for JQVTABLE.TDF is row 3 of
    // SINGLKEY, whose two blanks show between bars.
    const std::pair<const char*, const char*> expected[] = {
        {"JQVWINIT.DAT", "[TABLES]\n  2\n  SINGLKEY,3,3\n  EMPTY,0,4\n"},
        {"lower.tdf", "Table SINGLKEY  flags 0  entries 3"},
        {"JQVTABLE.TDF", "     3 |  |\n"},
        {"JQVMSGS.MDF", "  M030|Q|CR|2|Error [NVAR1] | line [NVAR2]\n"},
    };
    for (const auto& [name, text] : expected) {
        SCOPED_TRACE(name);
        std::ostringstream out, err;
        EXPECT_EQ(RunDefc({"dump", Compiled(name).string()}, out, err), 0) << err.str();
        EXPECT_NE(out.str().find(text), std::string::npos) << out.str();
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunDefc({"dump", (data_.Path() / "init.txt").string()}, out, err), 1);
    EXPECT_NE(err.str().find("not a definition file"), std::string::npos);
}

// GCC 12 takes the std::string members of the sources built from braces here for ones it may
// destroy uninitialized (-Wmaybe-uninitialized); every member is initialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST_F(DumpTest, RefusesFilesWhoseSourcesWouldNotCompileToTheSameBytes) {
    // Each file holds something that sources could not give back. A '-' in a record would compile
    // to a blank, the row "a\nb" would return as two rows, "#1" would be read as a comment, and a
    // GROUPS count of 2 over one group would become 1. For size.tdf the length 2 is passed because
    // the literal holds a zero byte, where the string would otherwise end and leave the file a
    // byte shorter.
    const std::pair<const char*, std::string> files[] = {
        {"word.mdf", BuildMessageDefinitionFile({{{"XXXX", 5, 0, 0}, {"M001  0x"}}})},
        {"dash.mdf", BuildMessageDefinitionFile({{{"XXXX", 0, 0, 0}, {"M001- 0x"}}})},
        {"lf.tdf", BuildTableDefinitionFile({{{"T", 0, 0, 0, 1, 1, 1}, {"a\nb"}}})},
        {"width.tdf", BuildTableDefinitionFile({{{"T", 0, 0, 0, 0, 1, 1}, {"a"}}})},
        {"name.tdf", BuildTableDefinitionFile({{{"A/B", 0, 0, 0, 1, 1, 1}, {"a"}}})},
        {"size.tdf", BuildTableDefinitionFile({}).replace(8, 2, std::string("\x01\x00", 2))},
        {"comment.dat", BuildInitDataFile({{"FILES", {"#1"}}})},
        {"count.dat", BuildInitDataFile({{"GROUPS", {"2", "XXXX"}}})},
        {"gap.dat", "1\r\nFILES,16\r\nx\r\n1\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        compiled_.Write(name, bytes);
        std::ostringstream out, err;
        EXPECT_EQ(RunDefc({"dump", Compiled(name).string(), sources_.Path().string()}, out, err),
                  1);
        EXPECT_EQ(err.str().rfind("defc: " + Compiled(name).string() + ": ", 0), 0u) << err.str();
        // The passes share sources_, so anything left behind by one refused dump would fail the
        // later ones too.
        EXPECT_TRUE(fs::is_empty(sources_.Path())) << "nothing is written";
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST_F(DumpTest, DamagedFileIsReportedNotRead) {
    const std::string tables = compiled_.Read("JQVTABLE.TDF");
    // Drops just the last byte, so the file still begins as a proper table file does.
    compiled_.Write("cut.tdf", tables.substr(0, tables.size() - 1));
    std::ostringstream out, err;
    EXPECT_EQ(RunDefc({"dump", Compiled("cut.tdf").string()}, out, err), 1);
    EXPECT_NE(err.str().find("run-time error 62"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace jqv::defc
