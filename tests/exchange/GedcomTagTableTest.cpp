// The tag table: the table GEDCOM of the definition files holds every key in five columns, each
// column reads back what it writes, and loading a column fills the slots as the dialect needs.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomLineWriter.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "exchange/GedcomTestEnvironment.h"
#include "platform/Channels.h"
#include "platform/Text.h"

namespace jqv {
namespace {

using TagTableTest = testing::GedcomTestEnvironment;

// The rows of the table GEDCOM of the compiled definitions, by key.
std::map<std::string, std::string> TableRows() {
    std::int16_t index = 0;
    LoadSystemTable("GEDCOM", index, kGedcomTableWidth);
    std::map<std::string, std::string> rows;
    // emplace keeps the first row of a key and drops repeats silently, so a repeated key shows
    // only where the rows themselves are counted.
    for (const std::string& row : SystemTableRows(index))
        rows.emplace(row.substr(0, 4), row);
    return rows;
}

// The tag of a key in a dialect's column, empty for a blank cell.
std::string Tag(const std::map<std::string, std::string>& rows, const std::string& key,
                int dialect) {
    // A blank cell comes back as dots, so a leading dot means there is no tag. rows.at throws if
    // the key has no row.
    const std::string cell = GedcomTagCell(rows.at(key), *GedcomDialect(dialect), true);
    return cell.find('.') == 0 ? std::string() : cell;
}

TEST_F(TagTableTest, TheTableHoldsEveryKeyOnceWithinItsWidth) {
    std::int16_t index = 0;
    LoadSystemTable("GEDCOM", index, 0);
    ASSERT_GT(index, 0);
    std::map<std::string, int> seen;
    for (const std::string& row : SystemTableRows(index)) {
        // Four characters of key, one column two wide and four columns four wide make 4 + 2 + 16 =
        // 22.
        EXPECT_LE(RTrim(row).size(), 22u) << row;
        ++seen[row.substr(0, 4)];
    }
    // operator[] adds a key that has no row with the count 0, so it fails here. Since seen then
    // holds every listed key, the size check below catches rows whose key GedcomKeys() does not
    // list.
    for (std::string_view key : GedcomKeys())
        EXPECT_EQ(seen[std::string(key)], 1) << key;
    EXPECT_EQ(seen.size(), GedcomKeys().size());
}

TEST_F(TagTableTest, ColumnOneHoldsOnlyTagsOfGedcom55) {
    const std::set<std::string> standard = {
        "ADDR", "ADOP", "ADR1", "ADR2", "BIRT", "CHIL", "CITY", "CONT", "CTRY", "DATE",
        "DEAT", "DEST", "DIV",  "EDUC", "EVEN", "FAM",  "FAMC", "FAMS", "FILE", "HEAD",
        "HUSB", "INDI", "MARR", "NAME", "NOTE", "OCCU", "PHON", "PLAC", "POST", "QUAY",
        "RIN",  "SEX",  "SOUR", "STAE", "SUBM", "TIME", "TRLR", "TYPE", "VERS", "WIFE"};
    const auto rows = TableRows();
    for (std::string_view key : GedcomKeys()) {
        const std::string tag = Tag(rows, std::string(key), 1);
        // Blank cells are passed over, so a wholly blank column would get through this loop; the
        // INDI check below rules that out.
        if (!tag.empty()) {
            EXPECT_TRUE(standard.count(tag)) << key << " " << tag;
        }
    }
    EXPECT_EQ(Tag(rows, "I021", 1), "") << "a role the standard has no tag for is blank";
    EXPECT_EQ(Tag(rows, "I000", 1), "INDI");
}

// The keys whose lines the reader must tell apart within one record (or block) of a dialect.
const std::vector<std::vector<std::string>> kContexts = {
    {"H000", "H020", "H021", "H030", "H031", "H032", "H040", "H041", "H045", "H050", "H060", "H061",
     "H062", "H063", "H090"},
    {"I001", "I010", "I011", "I015", "I020", "I021", "I023", "I025", "I030", "I031", "I033",
     "I035", "I040", "I041", "I044", "I045", "I046", "I047", "I048", "I049", "I050", "I051",
     "I052", "I053", "I054", "E000", "X120", "X130", "X140", "X150", "A010", "N000"},
    {"E001", "E002", "E003", "E004", "E005", "E006", "N000"},
    {"E003", "X101", "X103", "X121", "X122", "X123", "A010", "X105"},
    {"E003", "X101", "X103", "X131", "A010", "X105"},
    {"E003", "X101", "X103", "X141", "X104", "A010", "X105"},
    {"E003", "X101", "X103", "X151", "X104", "A010", "X105"},
    {"E003", "X101", "X103", "A011", "A012", "A013", "A014", "A015", "A016", "A017", "A018"},
    {"F001", "F010", "F011", "F012", "F015", "F020", "F021", "F022", "F024", "F025", "F026",
     "F027", "F028", "F029", "F030", "F031", "F040", "F041", "F042", "E000", "A010", "F090"},
    {"N000", "X105", "A018", "F090", "N001", "X106", "A019", "F091"},
};

// Splits the last context in two: these keys get the role "first", its other four the role
// "continuation".
bool IsFirstNoteKey(const std::string& key) {
    return key == "N000" || key == "X105" || key == "A018" || key == "F090";
}

// Maps each tag of a context to the role that took it first; a later key with that tag fails
// unless its role is the same. Outside the note context the role is the key itself, so a tag
// shared by two keys fails. Within it N000 and X105 may share a tag, but N000 and N001 may not.
TEST_F(TagTableTest, NoColumnGivesTwoRolesOfARecordTheSameTag) {
    const auto rows = TableRows();
    for (int dialect = 1; dialect <= 5; ++dialect) {
        for (const auto& context : kContexts) {
            std::map<std::string, std::string> owner;  // tag -> key
            for (const std::string& key : context) {
                const std::string tag = Tag(rows, key, dialect);
                if (tag.empty()) continue;
                // Within a note only first lines and continuation lines must differ.
                const std::string role = context.front() != "N000" ? key
                                         : IsFirstNoteKey(key)     ? "first"
                                                                   : "continuation";
                const auto [at, added] = owner.emplace(tag, role);
                EXPECT_TRUE(added || at->second == role)
                    << "dialect " << dialect << ": " << key << " and " << at->second << " " << tag;
            }
        }
        // The record lines and the trailer are told by their tag alone.
        for (const char* key : {"I000", "F000", "T000"}) {
            const std::string tag = Tag(rows, key, dialect);
            // Has to stop the test, because an empty tag would equal that of each blank cell in
            // the loop below.
            ASSERT_FALSE(tag.empty()) << key;
            for (std::string_view other : GedcomKeys()) {
                if (other == key) continue;
                EXPECT_NE(Tag(rows, std::string(other), dialect), tag)
                    << "dialect " << dialect << ": " << other;
            }
        }
    }
}

// Writes a line for each key that has a tag, using the export column, then reads the file back
// with the import column. It compares tags, not slots, so two slots with one tag pass here; the
// test above covers such clashes within a record.
TEST_F(TagTableTest, EveryColumnReadsBackWhatItWrites) {
    for (int dialect = 1; dialect <= 5; ++dialect) {
        SCOPED_TRACE(dialect);
        LoadColumn(dialect, GedcomTagUse::Export);
        const auto exported = Gedcom().GedcomTagTable;
        Choose("ALL.GED");
        OpenGedcomFile(TransferFileMode::Write);
        std::vector<std::int16_t> written;
        for (std::string_view key : GedcomKeys()) {
            const std::int16_t slot = GedcomSlot(key);
            // Slot 0 holds the filler, so a slot equal to it has a blank cell in this column and
            // no tag to write.
            if (exported[slot] == exported[0]) continue;
            // The first line of a file is a level-0 line: the reader reads it from its "0".
            Gedcom().GedcomLevel = written.empty() ? 0 : 1;
            WriteGedcomLine(slot, "", "value");
            written.push_back(slot);
        }
        CloseChannel(kGedcomChannel);

        LoadColumn(dialect, GedcomTagUse::Import);
        OpenForReading("ALL.GED");
        const GedcomModuleState& g = Gedcom();
        for (std::int16_t slot : written) {
            ReadGedcomLine();
            // The import column keeps its padding: in dialect 1 the tag is written as "FAM", and
            // the reader has to return "FAM " to match.
            EXPECT_EQ(g.GedcomLineTag, g.GedcomTagTable[slot]) << "slot " << slot;
            EXPECT_EQ(g.GedcomLineLevel, slot == written.front() ? 0 : 1);
            EXPECT_EQ(RTrim(g.GedcomLineValue), "value");
        }
        // Checked straight after the last line, so the flag has to be set without a further read.
        EXPECT_EQ(g.GedcomEndFlag, -1);
        ASSERT_TRUE(std::filesystem::remove(Folder() / "ALL.GED"));
    }
}

TEST_F(TagTableTest, LoadsTheColumnAsWideAsItsTagsForAnImportAndTrimmedForAnExport) {
    LoadColumn(1, GedcomTagUse::Import);
    const GedcomModuleState& g = Gedcom();
    EXPECT_EQ(g.GedcomTableDialect, 1);
    EXPECT_EQ(g.GedcomTagTable[0], "....");
    EXPECT_EQ(g.GedcomTagTable[kGedcomFamSlot], "FAM ");
    EXPECT_EQ(g.GedcomTagTable[GedcomSlot("I021")], "....") << "a blank cell holds the filler";
    EXPECT_EQ(g.GedcomTagTable[GedcomSlot("H042")], "....");
    // These slots hold an empty string, not the filler, so comparing them with slot 0 does not
    // show them as blank.
    for (int slot : {2, 3, 21, 22, 29, 37, 139})
        EXPECT_EQ(g.GedcomTagTable[slot], "") << slot;

    LoadColumn(1, GedcomTagUse::Export);
    EXPECT_EQ(g.GedcomTagTable[kGedcomFamSlot], "FAM");
    EXPECT_EQ(g.GedcomTagTable[GedcomSlot("I001")], "RIN");

    // Replaces the column loaded before. The filler is as wide as the column: two dots for dialect
    // 4, four for the others.
    LoadColumn(4, GedcomTagUse::Import);
    EXPECT_EQ(g.GedcomTableDialect, 4);
    EXPECT_EQ(g.GedcomTagTable[0], "..");
    EXPECT_EQ(g.GedcomTagTable[kGedcomIndiSlot], "IN");
    for (int column : {2, 3, 5}) {
        LoadColumn(column, GedcomTagUse::Import);
        EXPECT_EQ(g.GedcomTagTable[0], "....");
    }
}

TEST_F(TagTableTest, ACellIsReadFromTheFirst22CharactersOfItsRow) {
    // EXTRA starts at character 23, just past the last column, so it must not show up in a cell.
    const std::string row = "F000FMFAM FAM FAM FAM EXTRA";
    EXPECT_EQ(GedcomTagCell(row, *GedcomDialect(5), false), "FAM ");
    EXPECT_EQ(GedcomTagCell("F000FM", *GedcomDialect(5), false), "....");
    // Trimming removes trailing blanks only; the two leading ones stay part of the cell.
    EXPECT_EQ(GedcomTagCell("F000FM  X ", *GedcomDialect(3), true), "  X");
    EXPECT_EQ(GedcomTagCell("F000FM  X ", *GedcomDialect(3), false), "  X ");
}

// The answers are queued before the load that uses them. Expecting an empty slot 0 needs a state
// into which no column has been loaded, so the test depends on a fresh start.
TEST_F(TagTableTest, EscOrAnAnswerThatNamesNoColumnLoadsNothing) {
    Ui().AnswerEsc();
    LoadGedcomTagTable(GedcomTagUse::Import);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Gedcom().GedcomTagTable[0], "");

    Ui().Answer('7');
    Ui().AnswerEnter();
    LoadGedcomTagTable(GedcomTagUse::Import);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Gedcom().GedcomTableDialect, 0);
    EXPECT_EQ(Gedcom().GedcomTagTable[0], "");
    // The list spans both loads in order, so an extra or missing message fails too.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"GDCMM005", "GDCMM005", "GDCMM007"}));
}

}  // namespace
}  // namespace jqv
