// The register entries: lineages, children lists, marriages, addresses and records, printed
// through the whole register run on small family files.

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/ReferenceFileLayout.h"
#include "reportkit/ReferenceFileScan.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/ReportState.h"
#include "reports/RegisterFixture.h"
#include "reports/RegisterProgram.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "support/Golden.h"
#include "support/NumberedName.h"

namespace jqv::testing {
namespace {

// Old SMITH (1) has one child, William (2), who has four children by no known mother: Bob (3),
// Carl (4), Dan (5) and John (6). John and his wife Mary GRAY (9) have Ken (7) and Lucy (8).
TestFamilyFile LineageFamilyFile() {
    TestFamilyFile file;
    for (const char* given : {"Old", "William", "Bob", "Carl", "Dan", "John", "Ken", "Lucy"})
        file.Persons.push_back({.Surname = "SMITH", .GivenNames = given, .Sex = 'M'});
    file.Persons[7].Sex = 'F';
    file.Persons.push_back({.Surname = "GRAY", .GivenNames = "Mary", .Sex = 'F'});
    file.Families = {{.FirstSpouse = 1, .Children = {2}},
                     {.FirstSpouse = 2, .Children = {3, 4, 5, 6}},
                     {.FirstSpouse = 6, .SecondSpouse = 9, .Children = {7, 8}}};
    return file;
}

// Abe CASE (1) and Bea (2), married in Paris at no recorded date, with children Cal (3) and
// Dot (4, not Abe's natural child). Cal, whose given names fill their field, married Eve (5) in
// Rome at no recorded date and has Fox (6) and Gil (7), who has a medical record. Abe has two
// medical records (the first with comments), an event not in the EVENTS table with status, place,
// importance and comments, an event with nothing but its code, and an address whose telephone is
// all zeros.
TestFamilyFile CasesFamilyFile(bool longAddresses) {
    TestFamilyFile file;
    file.LongAddresses = longAddresses;
    TestAddress address{.Line1 = "5 Rue Haute",
                        .City = "Lyon",
                        .FromYear = 1930,
                        .State = "RH",
                        .Postal = longAddresses ? "69001" : "69001",
                        .Country = "France"};
    if (longAddresses) address.Telephone = "(000)000-0000";
    file.Persons = {{.Surname = "CASE",
                     .GivenNames = "Abe",
                     .Sex = 'M',
                     .BirthYear = 1900,
                     .Events = {{.Code = "VOYAGE",
                                 .Year = 1920,
                                 .Place = "Atlantic",
                                 .Status = '?',
                                 .Importance = 3,
                                 .Notes = "At sea."},
                                {.Code = "ZZTOP"}},
                     .Addresses = {address},
                     .LifeRecords = {{.Kind = 10,
                                      .Date1Year = 1950,
                                      .Date2Year = 1951,
                                      .Text1 = "Gout",
                                      .Text2 = "Cured",
                                      .Notes = "Mild."},
                                     {.Kind = 10, .Date1Year = 1960, .Text1 = "Flu"},
                                     {.Kind = 10, .Text1 = "Cold"}}},
                    {.Surname = "BELL", .GivenNames = "Bea", .Sex = 'F', .BirthYear = 1902},
                    {.Surname = "CASE",
                     .GivenNames = "Calvinus-Maximilianus-Augustus",
                     .Sex = 'M',
                     .BirthYear = 1926},
                    {.Surname = "CASE",
                     .GivenNames = "Dot",
                     .Sex = 'F',
                     .BirthYear = 1928,
                     .QualifierBits = 0x01},
                    {.Surname = "EDGE", .GivenNames = "Eve", .Sex = 'F', .BirthYear = 1927},
                    {.Surname = "CASE", .GivenNames = "Fox", .Sex = 'M', .BirthYear = 1950},
                    {.Surname = "CASE",
                     .GivenNames = "Gil",
                     .Sex = 'M',
                     .BirthYear = 1952,
                     .LifeRecords = {{.Kind = 10, .Text1 = "Mumps"}}}};
    file.Families = {
        {.FirstSpouse = 1, .SecondSpouse = 2, .MarriagePlace = "Paris", .Children = {3, 4}},
        {.FirstSpouse = 3, .SecondSpouse = 5, .MarriagePlace = "Rome", .Children = {6, 7}}};
    return file;
}

class RegisterEntries : public RegisterRun {};

// Lines as the report file holds them: each after the left margin of seven blanks, ended.
std::string WithMargin(const std::string& lines) {
    std::string out = "       ";
    for (const char c : lines) {
        out += c;
        if (c == '\n') out += "       ";
    }
    return out + "\n";
}

TEST_F(RegisterEntries, LineageShowsTheChildNumeralsRegisterNumbersAndGivenNamesUpTheBlock) {
    ASSERT_TRUE(BuildFamilyFile(LineageFamilyFile()));
    SetOptions({{"BYPS", 0}, {"PLIN", 1}, {"NGSC", 1}, {"NGSR", 1}, {"NGSN", 1}});
    // Bob's relatives one generation up and two down: William's block holds John and Lucy.
    Build(3, 3, 1, 2);
    Ui().Answer('2');  // the descendant section
    const std::string relatives = Print();
    EXPECT_NE(relatives.find("Lucy SMITH (ii.5 John,iv.2 William)[2]"), std::string::npos)
        << relatives;
    // Only the child numerals with PLIN alone, in Old's descendants.
    SetOptions({{"BYPS", 0}, {"PLIN", 1}, {"NGSC", 2}, {"NGSR", 2}, {"NGSN", 2}});
    Build(2, 1, 0, 4);
    const std::string descendants = Print();
    EXPECT_NE(descendants.find("Lucy SMITH (ii,iv,i)"), std::string::npos) << descendants;
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

// Carl's link to William not natural: a work file built without adoptions leaves him out, yet
// William's list of children still numbers him, so John is the fourth child there and at his
// own entry, and so is the step through John in Lucy's lineage.
TEST_F(RegisterEntries, LineageNumeralsFollowTheListOfChildrenWhenAChildIsLeftOut) {
    TestFamilyFile file = LineageFamilyFile();
    file.Persons[3].QualifierBits = 0x01;
    ASSERT_TRUE(BuildFamilyFile(file));
    SetOptions({{"BYPS", 0}, {"PLIN", 1}, {"NGSC", 2}, {"NGSR", 2}, {"NGSN", 2}});
    for (const bool adoptions : {false, true}) {
        SCOPED_TRACE(adoptions ? "with adoptions" : "without adoptions");
        Build(2, 1, 0, 4, adoptions);
        const std::string text = Print();
        EXPECT_NE(text.find("iv John SMITH"), std::string::npos) << text;
        EXPECT_NE(text.find("John SMITH (iv,i)"), std::string::npos) << text;
        EXPECT_NE(text.find("Lucy SMITH (ii,iv,i)"), std::string::npos) << text;
    }
}

// The whole register of each kind of work file on the register family, with the records, their
// addresses and all comments printed: Adam's descendants, Gus's ancestors, and Ben's relatives
// (one up, two down) with each answer to the section question; and Adam's descendants again on
// the shipped landscape letter setup.
TEST_F(RegisterEntries, TheRegisterOfEachKindEqualsItsCheckedText) {
    const struct {
        std::int16_t Kind;
        std::int16_t Base;
        int Up;
        int Down;
        int Answer;
        const char* Golden;
        const char* Printer = "";  // a shipped printer setup other than the default
    } cases[] = {
        {2, 1, 0, 3, 0, "reports/REGR-descendants.txt"},
        {1, 7, 2, 0, 0, "reports/REGR-ancestors.txt"},
        {3, 3, 1, 2, '1', "reports/REGR-relatives-1.txt"},
        {3, 3, 1, 2, '2', "reports/REGR-relatives-2.txt"},
        {3, 3, 1, 2, '3', "reports/REGR-relatives-both.txt"},
        {2, 1, 0, 3, 0, "reports/REGR-descendants-letter-wide.txt", "LETTER-WIDE"},
    };
    SetOptions({{"PRED", 1}, {"PRXA", 1}, {"PRXC", 1}, {"PRCM", 4}, {"NGSR", 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        Build(c.Kind, c.Base, c.Up, c.Down);
        if (c.Answer != 0) Ui().Answer(c.Answer);
        if (*c.Printer != 0) {
            ASSERT_TRUE(MakePrinterSetupCurrent(FindPrinterSetupSlot(c.Printer)));
        }
        ExpectGolden(c.Golden, Print());
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

// Adam's descendants as in their checked text, with report references on: every paragraph's
// person with its kind, page and the line of the page it starts on (counted from the page's
// top, as in the checked text; Ned, Gus's child, is on page 2). A child's partner stands on the
// child's line; a marriage without a partner names nobody.
TEST_F(RegisterEntries, ReferencesFollowTheCheckedPages) {
    SetOptions({{"PRED", 1}, {"PRXA", 1}, {"PRXC", 1}, {"PRCM", 4}, {"NGSR", 1}, {"AREF", 1}});
    state().Setups.FileNameTable[9] = Fit("REPORTS.REF", kFileNameWidth);
    Build(2, 1, 0, 3);
    Ui().Answer('Y');  // references
    Ui().Answer('1');  // every reference
    const std::string text = Print();
    EXPECT_TRUE(Ui().AllAnswersUsed());
    ExpectGolden("reports/REGR-descendants.txt", text);
    const std::string bytes = ReadFile("REPORTS.REF");
    std::vector<std::string> codes;
    using Reference = std::array<int, 4>;  // person, kind, page, line
    std::vector<Reference> collected;
    ASSERT_TRUE(ScanReferenceFile(
        bytes, DecodeReferenceFileHeader(bytes),
        [&](const ReferenceReportAt& report) { codes.push_back(report.Header.Code); },
        [&](const ReferenceEntryAt& at) {
            collected.push_back({at.Entry.PersonId, at.Entry.Kind & kReferenceKindMask,
                                 at.Entry.Page, static_cast<int>(at.Entry.Position)});
        }));
    EXPECT_EQ(codes, std::vector<std::string>{"REGR"});
    // Kinds: 2 entry, 3 partner, 4 child, 5 father, 6 mother, 9 child's partner.
    std::vector<Reference> expected = {
        // Adam: his entry, Eva, and the children Ben, Cora and Dan with Fay and Hal.
        {1, 2, 1, 8},
        {2, 3, 1, 11},
        {3, 4, 1, 14},
        {6, 9, 1, 14},
        {4, 4, 1, 16},
        {8, 9, 1, 16},
        {5, 4, 1, 18},
        // Ben: his parents on his entry's first two lines, Fay, and Gus.
        {3, 2, 1, 29},
        {1, 5, 1, 29},
        {2, 6, 1, 30},
        {6, 3, 1, 36},
        {7, 4, 1, 39},
        // Cora: her parents, Hal, and Ida.
        {4, 2, 1, 42},
        {1, 5, 1, 42},
        {2, 6, 1, 43},
        {8, 3, 1, 46},
        {9, 4, 1, 49},
        // Gus: his parents, May and Lea (his family of 1890 has no partner), and Ned.
        {7, 2, 1, 55},
        {3, 5, 1, 55},
        {6, 6, 1, 56},
        {13, 3, 1, 60},
        {12, 3, 1, 62},
        {14, 4, 2, 10}};
    std::sort(expected.begin(), expected.end());
    std::sort(collected.begin(), collected.end());
    EXPECT_EQ(collected, expected);
}

// Single rules of the entry, each on Abe's descendants under its options: the lines that must
// stand in the register, and texts that must not.
TEST_F(RegisterEntries, EntryPartsFollowTheirOptions) {
    using Options = std::vector<std::pair<std::string, std::int16_t>>;
    const struct {
        const char* Name;
        bool LongAddresses;
        std::int16_t Base;  // of the descendants
        Options Set;
        std::vector<std::string> Lines;
        std::vector<std::string> Absent = {};
    } cases[] = {
        {"a marriage place without a date prints for the person, not for a child; children",
         false,
         1,
         {{"BYPS", 0}},
         {"   Married in Paris to Bea BELL, born 1902",
          "   2.        i Calvinus-Maximilianus-Augustus CASE, born 1926, 2\n"
          "               children; spouse: Eve EDGE",
          "   Married in Rome to Eve EDGE, born 1927"}},
        {"events: a code not in the table, status, place, importance, and comments after ;",
         false,
         1,
         {{"PRXC", 1}},
         {"     01: VOYAGE, on 1920(?), at Atlantic, importance 3; At sea.", "     02: ZZTOP"}},
        {"events without their comments, right after the paragraph when comments are off",
         false,
         1,
         {{"PRCM", 2}},
         {"1. Abe CASE, born 1900\n\n   Events:\n     01: VOYAGE, on 1920(?), at Atlantic, "
          "importance 3"},
         {"At sea."}},
        {"medical records follow each other without comments, dates after the diagnosis",
         false,
         1,
         {{"PRME", 1}},
         {"   Medical:\n     Diagnosis: Gout, on 1950, status Cured, until 1951\n"
          "     Diagnosis: Flu, on 1960\n     Diagnosis: Cold"},
         {"Mild."}},
        {"with their comments each record's line ends there",
         false,
         1,
         {{"PRME", 1}, {"PRXC", 1}},
         {"     Diagnosis: Gout, on 1950, status Cured, until 1951; Mild.\n\n"
          "     Diagnosis: Flu, on 1960"}},
        {"a short telephone of zeros is left out; the postal code last",
         false,
         1,
         {},
         {"     From 1930 at 5 Rue Haute, Lyon, RH  69001"},
         {"phone"}},
        {"the postal code first",
         false,
         1,
         {{"EFUR", 1}},
         {"     From 1930 at 5 Rue Haute, 69001 Lyon, RH"}},
        {"a long telephone of zeros is left out; the country last",
         true,
         1,
         {},
         {"     From 1930 at 5 Rue Haute, Lyon, RH  69001, France"},
         {"phone"}},
        {"the lineage after the name, a parent without a first given name adds none",
         false,
         1,
         {{"BYPS", 0}, {"NGSC", 1}, {"NGSR", 1}, {"NGSN", 1}},
         {"4. Fox CASE (i.2,i.1 Abe), born 1950; father:"}},
        {"with RELA the relationship line comes before the name line",
         false,
         1,
         {{"BYPS", 0}, {"RELA", 1}},
         {"4. Relationship: GSon  lineage:(i,i)\n"
          "   Fox CASE, born 1950; father: Calvinus-Maximilianus-Augustus CASE,"}},
        {"ids, and the mark of a link that is not natural after the child's numeral",
         false,
         1,
         {{"BYPS", 0}, {"PRID", 1}},
         {"1. (ID 1) Abe CASE, born 1900", "   Married in Paris to (ID 2) Bea BELL, born 1902",
          "   3.       ii*(ID 4, with 2) Dot CASE, born 1928",
          "               1926, 2 children; spouse: (ID 5) Eve EDGE",
          "3. (ID 4) Dot CASE (*ii), born 1928; father: (ID 1) Abe CASE, born 1900;"}},
        {"the last line of the report is a record's, and it is kept",
         false,
         7,
         {{"PRME", 1}},
         {"   Medical:\n     Diagnosis: Mumps\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(BuildFamilyFile(CasesFamilyFile(c.LongAddresses)));
        SetOptions({{"BYPS", 10},
                    {"PRXC", 2},
                    {"PRCM", 1},
                    {"PRME", 2},
                    {"EFUR", 2},
                    {"NGSC", 2},
                    {"NGSR", 2},
                    {"NGSN", 2},
                    {"RELA", 2}});
        SetOptions(c.Set);
        Build(2, c.Base, 0, 2);
        std::string text = Print();
        std::erase(text, '\r');
        for (const std::string& lines : c.Lines)
            EXPECT_NE(text.find(WithMargin(lines)), std::string::npos) << lines << "\n" << text;
        for (const std::string& absent : c.Absent)
            EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    }
}

// A child whose register number has four digits leaves six characters for its numeral, so
// the numeral of 1088 loses its first character; 88, under a number of two digits, keeps all
// seven. Every child is numbered without an entry of its own (BYPS 10, NGSA).
TEST_F(RegisterEntries, AFourDigitRegisterNumberLeavesSixCharactersForTheNumeral) {
    TestFamilyFile file;
    file.Persons.push_back({.Surname = "MANY", .GivenNames = "Pa", .Sex = 'M'});
    TestFamily family{.FirstSpouse = 1};
    for (int k = 1; k <= 1090; ++k) {
        file.Persons.push_back({.Surname = "MANY", .GivenNames = Numbered('K', k)});
        family.Children.push_back(k + 1);
    }
    file.Families.push_back(family);
    ASSERT_TRUE(BuildFamilyFile(file));
    SetOptions({{"NGSA", 1}, {"BYPS", 10}});
    Build(2, 1, 0, 1);
    std::string text = Print();
    std::erase(text, '\r');
    EXPECT_NE(text.find("\n          89. XXCviii K88 MANY\n"), std::string::npos);
    EXPECT_NE(text.find("\n          1089.XCviii K1088 MANY\n"), std::string::npos);
}

// Chains that lead back to themselves: Adam's address and family chains and Ben's sibling link.
// The entry prints each once and the run ends.
TEST_F(RegisterEntries, ChainsThatLeadBackPrintTheirRecordsOnce) {
    SharedState& s = state();
    OpenFamilyFile(FamilyFileMode::Write);
    ASSERT_EQ(s.LastStatus, -1);
    ASSERT_TRUE(ReadPersonRecord(1));
    const RecordNumber address = Store().CurrentPerson.AddressHead;
    const RecordNumber family = Store().CurrentPerson.FirstFamily;
    ASSERT_TRUE(ReadAddressRecord(address));
    Store().CurrentAddressPrefix.Next = address;
    WriteAddressRecord();
    ASSERT_TRUE(ReadMiscRecord(family));
    ASSERT_TRUE(SameRecord(Store().CurrentFamily.FirstSpouse, 1));
    Store().CurrentFamily.FirstSpouseNextFamily = family;
    WriteMiscRecord();
    ASSERT_TRUE(ReadPersonRecord(3));
    Store().CurrentPerson.NextSiblingViaFather = 3;
    WritePersonRecord();
    CloseFamilyFile();
    Ui().AnswerEnter();  // the work file's builder meets Ben's sibling link
    Build(2, 1, 0, 1);
    Ui().AnswerEnter();  // the report meets the chains, and says so once
    const std::string text = Print();
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Married 1825 in Dover"), 1u);
    EXPECT_EQ(count("1 Mill Lane"), 1u);
    EXPECT_EQ(count("i Ben KNOX"), 1u);
}

// A partner and a child whose records cannot be read: the store shows its message, and the
// entry leaves the marriage out and ends the children list there, never printing the person
// read before in their place.
TEST_F(RegisterEntries, UnreadablePartnersAndChildrenAreLeftOut) {
    SharedState& s = state();
    OpenFamilyFile(FamilyFileMode::Write);
    ASSERT_EQ(s.LastStatus, -1);
    ASSERT_TRUE(ReadPersonRecord(1));
    ASSERT_TRUE(ReadMiscRecord(Store().CurrentPerson.FirstFamily));
    Store().CurrentFamily.SecondSpouse = 900;
    WriteMiscRecord();
    ASSERT_TRUE(ReadPersonRecord(3));
    Store().CurrentPerson.NextSiblingViaFather = 901;
    WritePersonRecord();
    CloseFamilyFile();
    Ui().AnswerEnter();  // the store's "not in the family file", for the work file's child
    Build(2, 1, 0, 1);
    Ui().AnswerEnter();  // the store's "not in the family file", for the partner
    Ui().AnswerEnter();  // and for the child
    const std::string text = Print();
    EXPECT_EQ(text.find("Married 1825"), std::string::npos);
    EXPECT_NE(text.find("i Ben KNOX"), std::string::npos);
    EXPECT_EQ(text.find("ii "), std::string::npos);
}

// Esc at the first page's wait: the entry being printed stops there and nothing more is written.
TEST_F(RegisterEntries, EscAtAPageWaitEndsTheEntry) {
    Reports().CurrentPrinterSetup.SetupOptions |= kSetupPageWait;
    Build(2, 1, 0, 3);
    Ui().AnswerEsc();    // at the end of page 1
    Ui().AnswerEnter();  // the report's cancel message
    const std::string text = Print();
    EXPECT_NE(text.find("Married 1875 to Lea ROSS"), std::string::npos);
    EXPECT_EQ(text.find("Ned KNOX, born 1882"), std::string::npos);
    EXPECT_EQ(text.find("Education"), std::string::npos);
}

}  // namespace
}  // namespace jqv::testing
