// The mail-merge export: the rows and columns of the file under the options, the couple and
// surname rules, the residence, the relationships, the file dialog and the counters panel.
// Expected files are kept under tests/fixtures/mailmerge and read back by Python's csv module.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/SharedState.h"
#include "exchange/MailMergeEnvironment.h"
#include "exchange/MailMergeFile.h"
#include "exchange/MailMergeProgram.h"
#include "platform/DosPath.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "support/Golden.h"

namespace jqv {
namespace {

using testing::MailMergeFamily;

class MailMergeExportTest : public testing::MailMergeEnvironment {};

// The rows of a file without their line ends.
std::vector<std::string> Rows(const std::string& bytes) {
    std::vector<std::string> rows;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) break;
        rows.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return rows;
}

bool HasRowOf(const std::vector<std::string>& rows, int id) {
    const std::string lead = std::to_string(id) + ",";
    for (const std::string& row : rows)
        if (row.starts_with(lead)) return true;
    return false;
}

std::string RowOf(const std::vector<std::string>& rows, int id) {
    const std::string lead = std::to_string(id) + ",";
    for (const std::string& row : rows)
        if (row.starts_with(lead)) return row;
    return {};
}

TEST_F(MailMergeExportTest, TheSetupsOptionsWriteTheDefaultColumns) {
    Build(MailMergeFamily());
    const std::string bytes = Export();
    testing::ExpectGolden("mailmerge/default.csv", bytes);
    const std::vector<std::string> rows = Rows(bytes);
    ASSERT_EQ(rows.size(), 9u);  // the header and eight persons
    // A birth year alone, a month-day alone, no date at all.
    EXPECT_NE(RowOf(rows, 1).find(",18500000,\"Boston\""), std::string::npos);
    EXPECT_NE(RowOf(rows, 4).find(",00000515,"), std::string::npos);
    // The family's address is newer than the husband's own, so it is the residence.
    EXPECT_NE(RowOf(rows, 1).find("\"Farm Road 3\""), std::string::npos);
    // Quotes inside a text are doubled.
    EXPECT_NE(RowOf(rows, 7).find("\"Patrick \"\"Pat\"\"\""), std::string::npos);
}

TEST_F(MailMergeExportTest, CouplesTitlesAndTheHusbandsSurname) {
    Build(MailMergeFamily());
    SetOptions({{"07MM", 1}, {"11MM", 1}, {"06MM", 1}, {"10MM", 1}});
    const std::string bytes = Export();
    testing::ExpectGolden("mailmerge/couples.csv", bytes);
    const std::vector<std::string> rows = Rows(bytes);
    // John's row carries Mary, title 6; she has no row of her own.
    EXPECT_TRUE(RowOf(rows, 1).starts_with("1,0,0,2,\"Mr. and Mrs.\",\"SMITH\",\"John\""));
    EXPECT_NE(RowOf(rows, 1).find(",\"Mary\","), std::string::npos);
    EXPECT_FALSE(HasRowOf(rows, 2));
    // Lucy keeps her own surname: two rows, the spouse columns empty.
    EXPECT_TRUE(HasRowOf(rows, 5));
    EXPECT_TRUE(HasRowOf(rows, 6));
    EXPECT_NE(RowOf(rows, 5).find("\"Ms.\",\"GREEN\""), std::string::npos);
    // A divorced first family: no couple row, yet Ann takes her former husband's surname.
    EXPECT_TRUE(HasRowOf(rows, 4));
    EXPECT_NE(RowOf(rows, 3).find("\"Mrs.\",\"BROWN\",\"Ann\""), std::string::npos);
    // Every empty field is "", dates and numbers included.
    EXPECT_NE(RowOf(rows, 8).find("\"Sam\",\"?\",\"\",\"\",\"\""), std::string::npos);
    EXPECT_EQ(RowOf(rows, 8).find(",,"), std::string::npos);
}

TEST_F(MailMergeExportTest, LongAddressesWriteTheCountryAndTheStoredTelephone) {
    testing::TestFamilyFile layout = MailMergeFamily(true);
    layout.Families[0].Addresses.clear();
    Build(layout);
    SetOptions({{"02MM", 2}});
    const std::string bytes = Export();
    testing::ExpectGolden("mailmerge/long-address.csv", bytes);
    const std::vector<std::string> rows = Rows(bytes);
    EXPECT_TRUE(rows[0].ends_with("\"PostalCode\",\"Country\""));
    EXPECT_TRUE(RowOf(rows, 1).ends_with(
        "\"217-555-0123\",\"12 Main St\",,\"Springfield\",\"Illinois\",\"62701\",\"USA\""));
}

TEST_F(MailMergeExportTest, WithoutTheMarriageColumnsTheFamilysAddressStillCounts) {
    Build(MailMergeFamily());
    SetOptions({{"02MM", 2}});
    EXPECT_TRUE(RowOf(Rows(Export()), 1).ends_with(",\"Farm Road 3\",,\"Salem\",,"));
}

TEST_F(MailMergeExportTest, ShortAddressesWriteTheTelephoneInItsForm) {
    testing::TestFamilyFile layout = MailMergeFamily();
    layout.Families[0].Addresses.clear();
    Build(layout);
    SetOptions({{"01MM", 2}, {"02MM", 2}, {"03MM", 2}, {"04MM", 2}, {"08MM", 2}});
    const std::string bytes = Export();
    testing::ExpectGolden("mailmerge/short-address.csv", bytes);
    EXPECT_EQ(RowOf(Rows(bytes), 1),
              "1,\"SMITH\",\"John\",\"(217) 555-0123\",\"12 Main St\",,\"Springfield\",\"IL\","
              "\"62701\"");
}

// The relatives of John: his father, his daughter by a link that is not natural, her child.
testing::TestFamilyFile RelativesFamily() {
    testing::TestFamilyFile layout = MailMergeFamily();
    layout.Persons[2].QualifierBits = 0x01;  // Ann's father link is not natural
    layout.Persons.push_back({.Surname = "BROWN", .GivenNames = "Ella", .Sex = 'F'});
    layout.Persons.push_back({.Surname = "SMITH", .GivenNames = "William", .Sex = 'M'});
    layout.Families[1].Children = {9};
    layout.Families.push_back({.FirstSpouse = 10, .Children = {1}});
    return layout;
}

class MailMergeRelationshipTest : public MailMergeExportTest {
protected:
    void SetUp() override {
        MailMergeExportTest::SetUp();
        Build(RelativesFamily());
        SharedState& s = state();
        for (std::size_t slot = 5; slot <= 7; ++slot)
            s.Setups.FileNameTable[slot] = Fit(slot == 7 ? "RELATIVE.WRK" : "OTHER.WRK", 12);
        RelWorkHeader& header = RelationshipWork().WorkHeader;
        header.AncestorMaxGL = 3;
        header.DescendantMaxGL = 3;
        header.Options = EncodeRelWorkOptions({.Order = kOrderFamily, .Adoptions = true});
        RWRKBuild(3, 1);
        ASSERT_EQ(s.LastStatus, -1);
    }
};

TEST_F(MailMergeRelationshipTest, RelationshipsMarkLinksNotByBloodWithExad) {
    SetOptions({{"09MM", 1}, {"EXAD", 1}, {"03MM", 2}, {"04MM", 2}, {"05MM", 2}});
    const std::string bytes = Export();
    testing::ExpectGolden("mailmerge/relationship-exad.csv", bytes);
    EXPECT_NE(RowOf(Rows(bytes), 3).find("*\""), std::string::npos);
}

TEST_F(MailMergeRelationshipTest, RelationshipsWithoutExadAreUnmarked) {
    SetOptions({{"09MM", 1}, {"EXAD", 2}, {"03MM", 2}, {"04MM", 2}, {"05MM", 2}, {"07MM", 1}});
    const std::string bytes = Export();
    testing::ExpectGolden("mailmerge/relationship.csv", bytes);
    EXPECT_EQ(bytes.find('*'), std::string::npos);
}

TEST_F(MailMergeExportTest, AMissingWorkFileLeavesTheRelationshipOutOrEndsTheExport) {
    Build(MailMergeFamily());
    SetOptions({{"09MM", 1}});
    state().Setups.FileNameTable[7] = Fit("NONE.WRK", 12);
    // The open is tried again until Esc; then no writes nothing.
    Ui().Answer('1');
    Ui().AnswerEnter();  // XXXXM030
    Ui().AnswerEsc();    // XXXXM030
    Ui().Answer('N');    // MLMGM010
    state().Programs.ReportSetupCode = "MMEX";
    RunMailMergeProgram(ProgramPhase::Process);
    EXPECT_TRUE(Ui().WasShown("MLMGM010"));
    EXPECT_FALSE(FileExists("JQVMERGE.CSV"));
    // Yes: the rows without the relationship column.
    Ui().Clear();
    Ui().Answer('1');
    Ui().AnswerEsc();  // XXXXM030
    Ui().Answer('Y');  // MLMGM010
    Choose("OUT.CSV");
    Ui().AnswerEnter();
    RunMailMergeProgram(ProgramPhase::Process);
    const std::vector<std::string> rows = Rows(ReadFile("OUT.CSV"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].find("Relationship"), std::string::npos);
}

TEST_F(MailMergeExportTest, NothingSelectedWritesNothing) {
    Build(MailMergeFamily());
    state().Selection.SelectionFlags.assign(9, 0);
    state().Selection.SelectedCount = 0;
    Ui().AnswerEnter();
    state().Programs.ReportSetupCode = "MMEX";
    RunMailMergeProgram(ProgramPhase::Process);
    EXPECT_TRUE(Ui().WasShown("No Records have been selected..."));
    EXPECT_EQ(DialogsShown(), 0);
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(MailMergeExportTest, AnOrderOtherThanOneOrTwoIsAskedAgain) {
    Build(MailMergeFamily());
    Ui().Answer('7');
    const std::string bytes = Export('1');
    EXPECT_EQ(Rows(bytes).size(), 9u);
    std::size_t asked = 0;
    for (const std::string& code : Ui().ShownCodes())
        asked += code == "MLMGM004" ? 1 : 0;
    EXPECT_EQ(asked, 2u);
}

TEST_F(MailMergeExportTest, WithoutAnIndexFileTheIndexOrderSaysSoAndTheOrderIsAskedAgain) {
    Build(MailMergeFamily());
    state().Setups.FileNameTable[4] = Fit("NONE.NDX", 12);
    Ui().Answer('2');
    Ui().AnswerEnter();  // MLMGM015
    const std::string bytes = Export('1');
    EXPECT_EQ(Rows(bytes).size(), 9u) << "the rows in ID order";
    const std::vector<std::string> shown = Ui().ShownCodes();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "MLMGM004"), 2);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "MLMGM015"), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "XXXXM030"), 0)
        << "no message says the work stops while it goes on";
}

TEST_F(MailMergeExportTest, EscAtTheOrderEndsWithoutAFile) {
    Build(MailMergeFamily());
    Ui().AnswerEsc();
    state().Programs.ReportSetupCode = "MMEX";
    RunMailMergeProgram(ProgramPhase::Process);
    EXPECT_EQ(DialogsShown(), 0);
    EXPECT_EQ(Panel().at(99), "");
}

TEST_F(MailMergeExportTest, ThePanelShowsTheRunsCounts) {
    Build(MailMergeFamily());
    Export();
    EXPECT_EQ(PanelRows().front(), -1);
    EXPECT_EQ(PanelRows().back(), 99);
    const std::map<int, std::string>& p = Panel();
    EXPECT_EQ(p.at(0), "     9");  // rows, the header included
    EXPECT_EQ(p.at(1), "    0");   // couple rows
    EXPECT_EQ(p.at(2), "     8");  // persons
    EXPECT_EQ(p.at(3), "     6");  // rows with a first family
    EXPECT_EQ(p.at(4), "    13");  // dates
    EXPECT_EQ(p.at(5), "     6");  // places
    EXPECT_EQ(p.at(6), "     2");  // rows with an address
}

TEST_F(MailMergeExportTest, ACoupleRowCountsTwoPersons) {
    Build(MailMergeFamily());
    SetOptions({{"07MM", 1}});
    Export();
    EXPECT_EQ(Panel().at(0), "     8");
    EXPECT_EQ(Panel().at(1), "    1");
    EXPECT_EQ(Panel().at(2), "     8");
}

TEST_F(MailMergeExportTest, ThePartialSelectionTakesInTheSpouses) {
    Build(MailMergeFamily(), {2, 6});
    SetOptions({{"07MM", 1}});
    Ui().Answer('Y');    // MLMGM011
    Ui().Answer('N');    // MLMGM012: also spouses with a death year
    Ui().AnswerEnter();  // MLMGM014
    const std::vector<std::string> rows = Rows(Export());
    EXPECT_EQ(state().MessageVars.NVAR[1], 2);
    EXPECT_EQ(state().Selection.SelectedCount, 8);
    EXPECT_EQ(state().Selection.SelectionFlags[2], 1);
    EXPECT_NE(RowOf(rows, 1).find(",\"Mary\","), std::string::npos);
    EXPECT_TRUE(HasRowOf(rows, 6));
}

TEST_F(MailMergeExportTest, ThePartialSelectionCanTakeOnlyLivingSpouses) {
    Build(MailMergeFamily(), {2, 6});
    SetOptions({{"07MM", 1}});
    Ui().Answer('Y');    // MLMGM011
    Ui().Answer('Y');    // MLMGM012: only spouses without a death year
    Ui().AnswerEnter();  // MLMGM014
    const std::vector<std::string> rows = Rows(Export());
    EXPECT_EQ(state().MessageVars.NVAR[1], 1);
    EXPECT_FALSE(HasRowOf(rows, 2));
    EXPECT_TRUE(HasRowOf(rows, 6));
    EXPECT_EQ(state().Selection.SelectionFlags[2], 0);
}

TEST_F(MailMergeExportTest, AnExistingFileIsReplacedAndTheSetupKeepsItsDefaultName) {
    Build(MailMergeFamily());
    WriteFile("OTHER.CSV", "old bytes that are longer than nothing at all");
    const std::string bytes = Export('1', "OTHER.CSV");
    EXPECT_TRUE(bytes.starts_with("\"RecordNo\""));
    EXPECT_EQ(RTrim(state().Setups.FileNameTable[kMailMergeFileSlot]), "JQVMERGE.CSV");
    EXPECT_FALSE(Ui().WasShown("XXXXM002"));
}

TEST_F(MailMergeExportTest, OnDriveAThePickedNameStays) {
    Build(MailMergeFamily());
    std::filesystem::create_directories(Folder() / "floppy");
    MapDrive('A', Folder() / "floppy");
    Export('1', "A:\\PICKED.CSV");
    EXPECT_TRUE(std::filesystem::exists(Folder() / "floppy" / "PICKED.CSV"));
    EXPECT_EQ(RTrim(state().Setups.FileNameTable[kMailMergeFileSlot]), "PICKED.CSV");
    UnmapDrive('A');
}

TEST_F(MailMergeExportTest, DamagedLinksAreLeftOutOfTheRowsAndShownOnce) {
    Build(MailMergeFamily());
    // John's father and first family point past their datasets.
    std::string names = ReadFile("TEST.NAM");
    const std::size_t john = 100;
    names[john + 3] = '\x70';
    names[john + 4] = '\x7f';
    names[john + 15] = '\xf0';
    names[john + 16] = '\x7f';
    WriteFile("TEST.NAM", names);
    for (const char* damage : {"XXXXM050", "XXXXM054"})
        Ui().AnswerEachTime(damage, 13);
    const std::string row = RowOf(Rows(Export()), 1);
    EXPECT_TRUE(row.starts_with("1,0,0,0,\"SMITH\",\"John\""));
    EXPECT_NE(row.find("\"12 Main St\""), std::string::npos)
        << "his own address, the family being out of reach";
    // The first link out of range is shown, once; the export ends by saying the rows are not
    // whole.
    const std::vector<std::string> shown = Ui().ShownCodes();
    EXPECT_EQ(std::ranges::count(shown, "XXXXM050") + std::ranges::count(shown, "XXXXM054"), 1)
        << ::testing::PrintToString(shown);
    EXPECT_EQ(std::ranges::count(shown, "MLMGM016"), 1);
    EXPECT_EQ(std::ranges::count(shown, "MLMGM006"), 0);
}

// A husband's row carries a wife that her own first family pairs with no one of another sex:
// she keeps her own row all the same.
TEST_F(MailMergeExportTest, AWifeWhoseFamilyNamesAnotherSpouseKeepsHerRow) {
    testing::TestFamilyFile layout;
    layout.Persons = {{.Surname = "KING", .GivenNames = "Adam", .Sex = 'M'},
                      {.Surname = "KING", .GivenNames = "Beth", .Sex = 'F'},
                      {.Surname = "LANE", .GivenNames = "Carla", .Sex = 'F'}};
    layout.Families = {{.FirstSpouse = 2, .SecondSpouse = 3}};
    Build(layout);
    // Adam's first family is damaged: it is the family of Beth and Carla.
    std::string names = ReadFile("TEST.NAM");
    const std::size_t firstFamily = 15;
    names.replace(100 + firstFamily, 2, names.substr(200 + firstFamily, 2));
    WriteFile("TEST.NAM", names);
    SetOptions({{"07MM", 1}});
    const std::vector<std::string> rows = Rows(Export());
    EXPECT_NE(RowOf(rows, 1).find(",\"Beth\","), std::string::npos);
    EXPECT_TRUE(HasRowOf(rows, 2));
    EXPECT_TRUE(HasRowOf(rows, 3));
}

}  // namespace
}  // namespace jqv
