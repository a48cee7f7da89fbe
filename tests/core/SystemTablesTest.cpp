/*
 * Checks the loading of system tables from an init data file, which lists the tables, and a table
 * file, which holds their rows. Helpers write both files; the tests then load through
 * LoadStartupTables(), or through LoadSystemTable() by name, and inspect the lists and arrays in
 * the shared state. The init section has to be open first, and the directories have to be read
 * before a single table is loaded. Success leaves LastStatus at -1 and failure leaves 0. Answers
 * to messages are queued before the call that shows them.
 */
#include "core/SystemTables.h"

#include "core/DefinitionFixtures.h"
#include "core/InitDataFile.h"
#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/Channels.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

using testing::Table;

class SystemTablesTest : public testing::TestEnvironment {
protected:
    // The init data file names `listed`; the table file holds `inFile`.
    void WriteFiles(const std::vector<TableSource>& listed, const std::vector<TableSource>& inFile,
                    bool withSkegtab = true) {
        std::vector<InitSectionSource> sections{testing::TablesSection(listed)};
        // The second SKEGTAB line becomes SingleKeyGroups at start-up. Leaving the section out
        // lets a test reach the failure that comes after a good TABLES section.
        if (withSkegtab) sections.push_back({"SKEGTAB", {"3", "2,1,2,3"}});
        WriteFile("JQVWINIT.DAT", BuildInitDataFile(sections));
        WriteFile("JQVTABLE.TDF", BuildTableDefinitionFile(inFile));
        OpenInitSection("INIT");
        ASSERT_EQ(state().LastStatus, -1);
    }
    void WriteStartupFiles() {
        const auto tables = testing::StartupTables();
        WriteFiles(tables, tables);
    }
    // Reads the TABLES section and the file's directory, as start-up does before any other load.
    void ReadDirectories(std::vector<TableSource> tables) {
        WriteFiles(tables, tables);
        ReadSystemTablesSection();
        ASSERT_EQ(state().LastStatus, -1);
        // This equals the default TablePrefix, so the load below does not count as a change of
        // prefix and stays with JQVTABLE.TDF.
        state().ProgramContext.LoadedTablePrefix = "JQV";
        std::int16_t index = 0;
        LoadSystemTable("INITIAL", index, 0);
        ASSERT_EQ(state().LastStatus, -1);
    }
    std::vector<std::string> Rows(const char* name) {
        return SystemTableRows(FindSystemTable(name));
    }
    // The reference points into the shared state, so a value needed after a later load or free has
    // to be copied first.
    const ListDescriptor& List(const char* name) {
        return state().Tables.SystemTableLists[FindSystemTable(name)];
    }
};

TEST_F(SystemTablesTest, StartupBuildsTheArrays) {
    WriteStartupFiles();
    LoadStartupTables();
    ASSERT_EQ(state().LastStatus, -1);
    const SystemTablesState& t = state().Tables;

    EXPECT_EQ(t.ErrorMessageCount, 3);
    EXPECT_EQ(t.ErrorMessages[1], " 53File not found");
    // A row such as "01Civil" gives up its two-digit number, which picks the element, while the
    // relationship codes keep theirs in the text.
    EXPECT_EQ(t.RelationshipRules[1], "Civil");
    EXPECT_EQ(t.RelationshipCodes[2], "02MO Mother");
    EXPECT_EQ(t.GenderCodes[1], "M");
    EXPECT_EQ(t.GenderCodes[2], "F");
    EXPECT_EQ(t.ReferenceKindRanks[2], 2);
    EXPECT_EQ(t.ReferenceKindLabels.size(), t.ReferenceKindRanks.size());
    // UCTRAN: e-acute translates through entry 1, sharp s through entry 2.
    EXPECT_EQ(t.UpperCaseIndex[0xe9 - 1], '\x01');
    EXPECT_EQ(t.UpperCaseTexts[2], "SS");
    // Index 0 means that no entry translates the character. Positions are the character code minus
    // one, so 'a' with code 97 sits at 96.
    EXPECT_EQ(t.UpperCaseIndex['a' - 1], '\0');
    EXPECT_EQ(t.SoundexClasses['B' - 1], '1');
    EXPECT_EQ(t.SoundexClasses['z' - 1], '2');
    EXPECT_EQ(t.SoundexClasses[0xe9 - 1], '0');
    // The value 0xff marks a character without a class, unlike '0', which is a class of its own,
    // given here to e-acute.
    EXPECT_EQ(t.SoundexClasses['1' - 1], '\xff');
    EXPECT_EQ(t.EventTypes.size(), 3u);
    // Element 0 holds the number of entries as one character: a size of 3 goes with the count 2
    // and entries at 1 and 2.
    EXPECT_EQ(t.EventTypes[0], std::string(1, '\x02'));
    EXPECT_EQ(t.EventTypes[2], "DEAT Death");
    EXPECT_EQ(state().SingleKeyTable[0], std::string(1, '\x04'));
    EXPECT_EQ(state().SingleKeyTable[1], "Y");
    EXPECT_EQ(state().SingleKeyTable[2], "N");
    EXPECT_EQ(t.SingleKeyGroups, (std::vector<std::int16_t>{2, 1, 2, 3}));

    // EVENTS and RPTOPTS stay loaded; the converted tables are freed.
    EXPECT_EQ(List("EVENTS").Loaded, -1);
    EXPECT_EQ(List("RPTOPTS").Loaded, -1);
    EXPECT_EQ(List("RPTOPTS").LoadedLength, 45);
    EXPECT_EQ(state().ProgramContext.ReportOptionTableIndex, FindSystemTable("RPTOPTS"));
    EXPECT_EQ(List("SINGLKEY").Loaded, 0);
    EXPECT_EQ(List("ERRMSGS").Loaded, 0);
    EXPECT_FALSE(ChannelOpen(kInitChannel));
    EXPECT_FALSE(ChannelOpen(kDefinitionChannel));
}

TEST_F(SystemTablesTest, StartupFailsWithoutTheTablesOrSkegtabSection) {
    WriteFile("JQVWINIT.DAT", BuildInitDataFile({{"FILES", {"0"}}}));
    OpenInitSection("INIT");
    Ui().Answer(13);
    LoadStartupTables();
    EXPECT_EQ(state().LastStatus, 0);

    const auto tables = testing::StartupTables();
    WriteFiles(tables, tables, false);
    Ui().Answer(13);
    LoadStartupTables();
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().Shown().back().text, "Unable to Locate DATA for SKEGTAB...");
}

TEST_F(SystemTablesTest, InitialLoadsSingleKeysAndReportOptionsOnly) {
    ReadDirectories(testing::StartupTables());
    std::int16_t index = 7;
    LoadSystemTable("INITIAL", index, 0);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(index, 7);  // "INITIAL" sets no index
    EXPECT_EQ(List("SINGLKEY").LoadedLength, 3);
    EXPECT_EQ(List("RPTOPTS").LoadedLength, 45);
    EXPECT_EQ(List("ERRMSGS").Loaded, 0);
}

TEST_F(SystemTablesTest, AllLoadsEveryTableWithRowsAndSkipsTheRestQuietly) {
    auto tables = testing::StartupTables();
    // A table without rows is passed over in silence by "ALL", whereas asking for it by name shows
    // a message, as UnknownAndEmptyTablesAreReported checks.
    tables.push_back(Table("EMPTY", 10, {}));
    ReadDirectories(tables);
    std::int16_t index = 0;
    LoadSystemTable("ALL", index, 0);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(Ui().Shown().empty());
    EXPECT_EQ(List("GENDER").Loaded, -1);
    EXPECT_EQ(List("EMPTY").Loaded, 0);
    // "ALL" sizes the pool to the file's entry total at once.
    EXPECT_EQ(state().Tables.Pool.Size(), state().Tables.LoadedTdfHeader.EntryTotal);
}

TEST_F(SystemTablesTest, WidthCutsLongRowsAndASecondNarrowerLoadReadsNothing) {
    ReadDirectories({Table("SINGLKEY", 3, {"01Y"}), Table("RPTOPTS", 45, {"X"}),
                     Table("WORDS", 5, {"ABCDEFGH", "AB"})});
    std::int16_t index = 0;
    // Width 0 asks for the width the table is defined with, here 5, so "ABCDEFGH" is cut to
    // "ABCDE". WORDS is third in the TABLES section, hence index 3.
    LoadSystemTable("WORDS", index, 0);
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(Rows("WORDS"), (std::vector<std::string>{"ABCDE", "AB"}));

    // Loaded at 5: asking for 4 or 5 succeeds without the file.
    std::filesystem::remove(Folder() / "JQVTABLE.TDF");
    // The rows keep five characters although four are asked for: a narrower request does not cut
    // rows already loaded.
    LoadSystemTable("WORDS", index, 4);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Rows("WORDS"), (std::vector<std::string>{"ABCDE", "AB"}));
}

TEST_F(SystemTablesTest, AWiderLoadRereadsIntoTheSameCells) {
    ReadDirectories({Table("SINGLKEY", 3, {"01Y"}), Table("RPTOPTS", 45, {"X"}),
                     Table("WORDS", 5, {"ABCDEFGH", "AB"})});
    std::int16_t index = 0;
    // This load keeps two characters of each row. The later request for 8 exceeds both that and
    // the defined width of 5, so the file is read again and "ABCDEFGH" comes back whole.
    LoadSystemTable("WORDS", index, 2);
    EXPECT_EQ(Rows("WORDS"), (std::vector<std::string>{"AB", "AB"}));
    const int cells = state().Tables.Pool.Size();
    LoadSystemTable("WORDS", index, 8);
    EXPECT_EQ(Rows("WORDS"), (std::vector<std::string>{"ABCDEFGH", "AB"}));
    // Two rows need two cells at either width, so growth of the pool would mean that the old cells
    // were not reused.
    EXPECT_EQ(state().Tables.Pool.Size(), cells);
}

TEST_F(SystemTablesTest, UnknownAndEmptyTablesAreReported) {
    WriteFiles({Table("SINGLKEY", 3, {"01Y"}), Table("RPTOPTS", 45, {"X"}), Table("EMPTY", 4, {})},
               {Table("SINGLKEY", 3, {"01Y"}), Table("RPTOPTS", 45, {"X"}), Table("EMPTY", 4, {}),
                Table("EXTRA", 4, {"row"})});
    ReadSystemTablesSection();
    state().ProgramContext.LoadedTablePrefix = "JQV";
    std::int16_t index = 5;
    LoadSystemTable("INITIAL", index, 0);

    Ui().Answer(13);
    LoadSystemTable("EXTRA", index, 0);  // in the file, but not in the TABLES section
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM013"));
    EXPECT_EQ(state().MessageVars.MVAR, "EXTRA   ");

    Ui().Answer(13);
    // EMPTY is listed and is in the file, so the lookup succeeds and the lack of rows is reported,
    // under a different message code.
    LoadSystemTable("EMPTY", index, 0);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM014"));
}

TEST_F(SystemTablesTest, EmptySoundexStillGivesTheStandardLetterClasses) {
    auto tables = testing::StartupTables();
    // Both names carry their padding blank; without it the comparison would match neither table
    // and their rows would stay.
    for (auto& t : tables)
        if (t.Entry.Name == "SOUNDEX " || t.Entry.Name == "UCTRAN  ") t.Rows.clear();
    WriteFiles(tables, tables);
    LoadStartupTables();
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(Ui().Shown().empty());  // no "no rows" message for these two
    const std::string& c = state().Tables.SoundexClasses;
    EXPECT_EQ(c['A' - 1], '0');
    EXPECT_EQ(c['X' - 1], '2');
    EXPECT_EQ(c['x' - 1], '2');
    EXPECT_EQ(c[0xe9 - 1], '\xff');
    EXPECT_EQ(c['-' - 1], '\xff');
}

TEST_F(SystemTablesTest, NumbersAboveTheCountAreSkipped) {
    auto tables = testing::StartupTables();
    // Two rows give a count of 2, so the number 09 has no element to go to and its row is dropped.
    // The array still gets 3 elements, element 0 included, and element 2 stays empty.
    for (auto& t : tables)
        if (t.Entry.Name == "RELRULES") t.Rows = {"01Civil", "09Latin"};
    WriteFiles(tables, tables);
    LoadStartupTables();
    const auto& rules = state().Tables.RelationshipRules;
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[1], "Civil");
    EXPECT_EQ(rules[2], "");
}

TEST_F(SystemTablesTest, FreeingFollowsTheRules) {
    ReadDirectories(testing::StartupTables());
    std::int16_t index = 0;
    FreeSystemTable("GENDER");  // not loaded
    EXPECT_EQ(state().LastStatus, -1);

    LoadSystemTable("GENDER", index, 0);
    LoadSystemTable("RELCODES", index, 0);
    // Copied before the free, which resets Head to 0. With RELCODES loaded as well, GENDER is not
    // the latest table to have taken cells.
    const std::int16_t firstGenderCell = List("GENDER").Head;
    FreeSystemTable("GENDER");
    EXPECT_EQ(List("GENDER").Loaded, 0);
    // Count is the table's number of rows in the file, so it outlives the loaded rows.
    EXPECT_EQ(List("GENDER").Count, 2);
    EXPECT_EQ(state().Tables.Pool.FreeHead, firstGenderCell);

    // The freed cells are taken again, in the same order, by the next load.
    LoadSystemTable("REFERENC", index, 0);
    EXPECT_EQ(List("REFERENC").Head, firstGenderCell);
    FreeSystemTable("ALL");
    EXPECT_EQ(List("REFERENC").Loaded, 0);
    EXPECT_EQ(List("RPTOPTS").Loaded, 0);
}

TEST_F(SystemTablesTest, PrefixChangeReadsTheNewFilesDirectory) {
    ReadDirectories(testing::StartupTables());
    std::int16_t index = 0;
    LoadSystemTable("INITIAL", index, 0);
    WriteFile("DEUTABLE.TDF", BuildTableDefinitionFile({Table("SINGLKEY", 3, {"01J", "02N"}),
                                                        Table("RPTOPTS", 45, {"X"}),
                                                        Table("GENDER", 2, {"1M", "2W"})}));
    // The change takes effect at the next load, which reads the directory of DEUTABLE.TDF and
    // loads the "INITIAL" tables again. So SINGLKEY shows new rows although only GENDER is asked
    // for.
    state().Configuration.TablePrefix = "DEU";
    LoadSystemTable("GENDER", index, 0);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().ProgramContext.LoadedTablePrefix, "DEU");
    EXPECT_EQ(Rows("SINGLKEY"), (std::vector<std::string>{"01J", "02N"}));
    EXPECT_EQ(Rows("GENDER"), (std::vector<std::string>{"1M", "2W"}));
}

TEST_F(SystemTablesTest, MissingFileOfANewPrefixFallsBackToTheOldOne) {
    ReadDirectories(testing::StartupTables());
    std::int16_t index = 0;
    LoadSystemTable("INITIAL", index, 0);
    state().Configuration.TablePrefix = "XYZ";
    Ui().Answer('N');  // the file error: any answer but Esc tests again ...
    Ui().AnswerEsc();  // ... and Esc gives up
    LoadSystemTable("GENDER", index, 0);
    // Esc was the last answer, so the old prefix is not tried.
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(state().Configuration.TablePrefix, "XYZ");
}

TEST_F(SystemTablesTest, MissingTableFileAtStartupNamesTheFile) {
    const auto tables = testing::StartupTables();
    WriteFile("JQVWINIT.DAT", BuildInitDataFile({testing::TablesSection(tables)}));
    OpenInitSection("INIT");
    Ui().AnswerEsc();
    LoadStartupTables();
    EXPECT_EQ(state().LastStatus, 0);
    ASSERT_EQ(Ui().Shown().size(), 1u);
    EXPECT_EQ(Ui().Shown()[0].code, "");
    EXPECT_NE(Ui().Shown()[0].text.find("JQVTABLE.TDF"), std::string::npos);
    EXPECT_EQ(Ui().Shown()[0].text.find("Not Found"), std::string::npos);
}

TEST_F(SystemTablesTest, HeaderChecks) {
    const auto tables = testing::StartupTables();
    WriteFiles(tables, tables);
    std::string bytes = ReadFile("JQVTABLE.TDF");

    std::string wrongTag = bytes;
    wrongTag[0] = 'X';
    WriteFile("JQVTABLE.TDF", wrongTag);
    Ui().Answer(13);
    OpenTableDefinitionFile(DefinitionFileMode::Read);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_NE(Ui().Shown().back().text.find("is not a"), std::string::npos);

    std::string newer = bytes;
    // This byte alone differs from the good file, and it leads to a question instead of a plain
    // refusal: N fails and closes the channel, Y goes on and leaves it open.
    newer[3] = 1;
    WriteFile("JQVTABLE.TDF", newer);
    Ui().Answer('N');
    OpenTableDefinitionFile(DefinitionFileMode::Read);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_FALSE(ChannelOpen(kDefinitionChannel));
    Ui().Answer('Y');
    // No start-up load has run here, so the single keys are set by hand: the count in element 0,
    // then Y and N.
    state().SingleKeyTable = {"\x02", "Y", "N"};
    OpenTableDefinitionFile(DefinitionFileMode::Read);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(ChannelOpen(kDefinitionChannel));
}

TEST_F(SystemTablesTest, NewAsksBeforeReplacing) {
    state().SingleKeyTable = {"\x02", "Y", "N"};
    OpenTableDefinitionFile(DefinitionFileMode::New);  // no file: created without a question
    EXPECT_EQ(state().LastStatus, -1);
    // The successful call leaves the file open, so it is closed before the test writes its own
    // text there.
    CloseAllChannels();
    WriteFile("JQVTABLE.TDF", "old");
    Ui().Answer('N');
    OpenTableDefinitionFile(DefinitionFileMode::New);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(ReadFile("JQVTABLE.TDF"), "old");
    Ui().Answer('Y');
    OpenTableDefinitionFile(DefinitionFileMode::New);
    EXPECT_EQ(state().LastStatus, -1);
    CloseAllChannels();
    EXPECT_EQ(ReadFile("JQVTABLE.TDF"), "");
}

// A table file whose directory lies is refused as a whole, and nothing half-loaded remains.
TEST_F(SystemTablesTest, DamagedTableFilesAreRefused) {
    const auto tables = testing::StartupTables();
    WriteFiles(tables, tables);
    const std::string good = ReadFile("JQVTABLE.TDF");
    // Directory entries of 20 bytes start at byte 10, so the fourth begins at byte 70. The cases
    // patch its row count at byte 80 and its position at byte 82.
    const std::size_t gender = 10 + 3 * 20;  // the GENDER directory entry
    // Takes the bytes by value, so the good file stays intact for the next case, and stores the
    // number low byte first: 3000, or 0x0BB8, becomes B8 0B.
    auto patch16 = [](std::string b, std::size_t at, std::int16_t v) {
        b[at] = static_cast<char>(v & 0xff);
        b[at + 1] = static_cast<char>((v >> 8) & 0xff);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated in the directory", good.substr(0, 40)},
        {"truncated in the rows", good.substr(0, good.size() - 3)},
        {"directory count too large", patch16(good, 4, 3000)},
        {"negative directory count", patch16(good, 4, -2)},
        {"entry count too large", patch16(good, gender + 10, 30000)},
        {"negative entry count", patch16(good, gender + 10, -1)},
        {"position past the end", patch16(good, gender + 12, 32000)},
        {"position inside the directory", patch16(good, gender + 12, 5)},
        {"header only", good.substr(0, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state keeps tables loaded from the previous file out of the checks below. The
        // init section is then opened again for LoadStartupTables() to read.
        ResetState();
        Ui().Clear();
        WriteFile("JQVTABLE.TDF", c.bytes);
        OpenInitSection("INIT");
        // Three Esc answers are queued because the cases need not ask equally often; leftovers are
        // cleared at the end of the loop body.
        for (int k = 0; k < 3; ++k)
            Ui().Answer(27);
        LoadStartupTables();
        // Start-up goes on only with a sound file; nothing is left open or half-chained.
        EXPECT_FALSE(ChannelOpen(kDefinitionChannel));
        const SystemTablesState& t = state().Tables;
        for (int i = 1; i <= t.SystemTableCount; ++i) {
            const ListDescriptor& d = t.SystemTableLists[i];
            // A list that is not loaded must not point at a cell, or a later walk could follow a
            // chain it does not own.
            if (d.Loaded == 0) {
                EXPECT_EQ(d.Head, 0) << d.Name;
            }
            for (const std::string& row : SystemTableRows(static_cast<std::int16_t>(i)))
                EXPECT_LE(row.size(), 255u);
        }
        while (!Ui().AllAnswersUsed())
            Ui().Clear();
    }
}

}  // namespace
}  // namespace jqv
