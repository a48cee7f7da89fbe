// Pointer validation over family files damaged by hand: the error lines, the counters, the
// repairs byte by byte, and the files left alone without repair.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

#include "PointerValidationFixture.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "store/FamilyFileLinkFaults.h"
#include "store/StoreState.h"
#include "utilities/ValidationProgram.h"
#include "utilities/ValidationState.h"

namespace jqv {
namespace {

using Lines = std::vector<std::string>;
using testing::PointerValidationTest;
namespace f = testing::field;

// Father 1 and mother 2 with children 3 and 4; 1 has places, notes, an address and an event.
testing::TestFamilyFile SampleFamily() {
    // Ids follow the order of this list, from 1, and the damage tables address records by number.
    // Another place, note or event here would move the misc records they patch. The two lines of
    // John's note share one misc record, which is why the tables expect a chain of 1.
    return {.Persons = {{.Surname = "SMITH",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1900,
                         .DeathYear = 1970,
                         .BirthPlace = "Boston",
                         .Notes = "First line\\Second line",
                         .Events = {{.Code = "BAPTISM", .Year = 1900, .Place = "Salem"}},
                         .Addresses = {{.Line1 = "1 Main St", .City = "Boston"}}},
                        {.Surname = "BROWN",
                         .GivenNames = "Mary",
                         .Sex = 'F',
                         .BirthYear = 1902,
                         .DeathYear = 1980},
                        {.Surname = "SMITH",
                         .GivenNames = "Ann",
                         .Sex = 'F',
                         .BirthYear = 1926,
                         .DeathYear = 2000},
                        {.Surname = "SMITH",
                         .GivenNames = "Peter",
                         .Sex = 'M',
                         .BirthYear = 1928,
                         .DeathYear = 2001}},
            .Families = {{.FirstSpouse = 1,
                          .SecondSpouse = 2,
                          .MarriageYear = 1925,
                          .MarriagePlace = "Boston",
                          .Notes = "Wed in June",
                          .Children = {3, 4}}}};
}

class SampleFileTest : public PointerValidationTest {
protected:
    void SetUp() override {
        PointerValidationTest::SetUp();
        // Build has to come before SelectAll, which reads the number of persons from the header of
        // the name dataset just written.
        Build(SampleFamily());
        SelectAll();
    }
};

// The baseline for the damage tests: the sample file has to be free of errors, or their expected
// lines would be mixed with others. The datasets are copied before the run, so the comparisons at
// the end show that a run answered with N writes nothing to them.
TEST_F(SampleFileTest, ASoundFileListsNoErrors) {
    const std::string nam = Dataset("NAM");
    const std::string oth = Dataset("OTH");
    const std::string adr = Dataset("ADR");
    Run(false);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(SummaryLines(), Lines{"    0  TOTAL Errors"});
    EXPECT_TRUE(Ui().WasShown("No Errors Found..."));
    // Row 11 shows the number of persons gone through, here all 4 of the sample.
    EXPECT_EQ(panel_[11], "4");
    // The closing entry is "99 " with nothing after the blank because no person had an error; a
    // run that finds errors in persons closes with a text.
    EXPECT_EQ(panelEnds_, (Lines{"-1", "99 "}));
    EXPECT_EQ(Dataset("NAM"), nam);
    EXPECT_EQ(Dataset("OTH"), oth);
    EXPECT_EQ(Dataset("ADR"), adr);
    // The run must not leave this file behind, with or without repair.
    EXPECT_FALSE(FileExists("JQ$PTCK3"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

}  // namespace
}  // namespace jqv

namespace jqv {
namespace {

using testing::PointerValidationTest;
namespace f = testing::field;
using Lines = std::vector<std::string>;

// Record 0 of each dataset is its header, so record n starts at n times the record size and the
// ids can be used as they are.
constexpr std::size_t kPerson = 100;
constexpr std::size_t kMiscRecord = 50;
constexpr std::size_t kAddress = 108;

// For codes that have no printable character, such as 11 or 255.
std::string Byte(int code) {
    return std::string(1, static_cast<char>(code));
}

// A patch of a dataset file: its extension, the 0-based offset and the bytes.
struct Poke {
    const char* Extension;
    std::size_t Offset;
    std::string Bytes;
};

// Writes the low byte first, as the datasets hold their numbers: 5000 is 0x1388 and gives 88 13,
// and -9 gives F7 FF. Going through the unsigned type keeps the sign out of the shift.
std::string I16(std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

// Nam(3, f::kFather, 5000) patches the two bytes at 3 * 100 + 3 = 303.
Poke Nam(int id, std::size_t field, std::int16_t value) {
    return {"NAM", id * kPerson + field, I16(value)};
}
// With n = 0 this reaches the header, which is how the free chain's head and count are damaged.
Poke Oth(int n, std::size_t field, std::int16_t value) {
    return {"OTH", n * kMiscRecord + field, I16(value)};
}
Poke Adr(int n, std::size_t field, std::int16_t value) {
    return {"ADR", n * kAddress + field, I16(value)};
}
// For damage that is not a 16-bit number: one-byte types and kinds, and names with NUL characters.
// Such a string needs its length given, or it would end at the first NUL.
Poke Bytes(const char* extension, std::size_t offset, std::string bytes) {
    return {extension, offset, std::move(bytes)};
}

// One damage planted in the sample file (misc 1 person 1's place pair, 2 its note, 3 its event,
// 4 the family of 1 and 2, 5 the family's place pair, 6 its note; address 1 person 1's), with
// the error lines it gives without repair. One repair brings the file to a run without errors.
struct DamageCase {
    // Becomes part of the test's name, so it has to be unique within the table and made of
    // letters, digits or underscores.
    const char* Name;
    std::vector<Poke> Damage;
    // In listing order and with the listing's indent: the ID stands only on the first line of its
    // block, the following lines have blanks there, and "-----" opens the block of findings that
    // belong to no person.
    Lines Expected;
};

class DamageTest : public SampleFileTest, public ::testing::WithParamInterface<DamageCase> {};

// Offsets the field namespace does not have: the death year of a person record, the owner kind and
// owner of an address record, and the end year of a family record.
constexpr std::size_t kDeathYear = 44;
constexpr std::size_t kAddressKind = 3;
constexpr std::size_t kAddressOwner = 4;
constexpr std::size_t kEndYear = 16;

// Planted type characters come out as decimal codes: Q is 81, W is 87, X is 88 and Z is 90. The
// age of 126 follows from the date set in SetUp, 2026 - 1900, so changing that date changes the
// expected line. One damage can show under several IDs: a family of a wrong type is listed for
// both spouses, and since its place and note are reached only through it, misc records 4, 5 and 6
// all end up unreferenced.
const DamageCase kDamageCases[] = {
    {"PersonTypeAndOwnId",
     {Bytes("NAM", 3 * kPerson, "X"), Nam(4, f::kOwnId, 9)},
     {"    3  Record type 88 is not that of a person: would be set to person",
      "    4  Own id 9 is not the record's place: would be corrected"}},
    {"LegacyTypesConvertSilently",
     {Bytes("NAM", 3 * kPerson, "1"), Bytes("OTH", 1 * kMiscRecord, "4"),
      Bytes("OTH", 1 * kMiscRecord + f::kBodyKind, "1"), Bytes("OTH", 2 * kMiscRecord, "F"),
      Bytes("OTH", 3 * kMiscRecord, Byte(11)), Bytes("OTH", 4 * kMiscRecord, "3"),
      Bytes("OTH", 5 * kMiscRecord, "4"), Bytes("OTH", 5 * kMiscRecord + f::kBodyKind, "3"),
      Bytes("ADR", 1 * kAddress, "2")},
     {}},
    // The father's chain still reaches the child: the link is put back, not cleared.
    {"FatherOutOfRange",
     {Nam(3, f::kFather, 5000)},
     {"    1  Child 1, id 3, names parent 5000, not in the file: link would be restored"}},
    // No chain reaches the child in the father's role: the link and its sibling link go.
    {"FatherOutOfRangeInNoChain",
     {Nam(3, f::kFather, 5000), Nam(1, f::kFirstChild, 4)},
     {"    3  Father 5000 is not in the file: link would be cleared",
      "       Next sibling through the father 4 without a father: link would be cleared"}},
    {"PersonLinksOutOfRange",
     {Nam(3, f::kMother, 6000), Nam(3, f::kFirstChild, 7000), Nam(4, f::kNextViaFather, 8000),
      Nam(4, f::kNextViaMother, -9)},
     {"    1  Child chain breaks after child 2 (id 4): link out of range",
      "    2  Child 1, id 3, names parent 6000, not in the file: link would be restored",
      "       Child chain breaks after child 2 (id 4): link out of range",
      "    3  First child 7000 is not in the file: link would be cleared",
      "    4  Next sibling through the father 8000 is not in the file: link would be cleared",
      "       Next sibling through the mother -9 is not in the file: link would be cleared"}},
    {"ChildLinkOutOfRange",
     {Nam(3, f::kNextViaFather, 9000)},
     {"    1  Child chain breaks after child 1 (id 3): link out of range",
      "    3  Next sibling through the father 9000 is not in the file: link would be cleared",
      "    4  Not in the child chain of father 1"}},
    {"ChildChainLoop",
     {Nam(4, f::kNextViaFather, 3)},
     {"    1  Child 2, id 4, leads back into a child chain"}},
    {"AlternatingChildLoop",
     {Nam(4, f::kFather, 0), Nam(4, f::kMother, 1), Nam(4, f::kNextViaMother, 3)},
     {"    1  Child 2, id 4, leads back into a child chain",
      "    2  Child 1, id 3, leads back into a child chain"}},
    {"FirstFamilyBeyondTheMiscFile",
     {Nam(3, f::kFirstFamily, 30000)},
     {"    3  First family 30000 is not in the misc file: link would be cleared"}},
    {"NulsInTheNames",
     {Bytes("NAM", 3 * kPerson + f::kGivenNames, std::string("ANNA\0MARIE", 10)),
      Bytes("NAM", 3 * kPerson + f::kSurname, std::string("SMITH\0XY", 8))},
     {"    3  NUL character in the name"}},
    {"NegativeYears",
     {Nam(4, f::kBirthYear, -5), Nam(4, kDeathYear, -7)},
     {"    4  Birth year -5 is below 0: would be set to 0",
      "       Death year -7 is below 0: would be set to 0"}},
    {"AgeOfALivingPerson",
     {Nam(4, f::kBirthYear, 1900), Nam(4, kDeathYear, 0)},
     {"    4  Aged 126 without a death date: would be marked as dead"}},
    {"PlaceBeyondTheMiscFile",
     {Nam(1, f::kPlace, 30000)},
     {"    1  Place record 30000 is not in the misc file",
      "-----  Misc record 1 (type 4, owner 1, kind 1) is not referenced",
      "       1 misc records are not referenced"}},
    {"SharedPlacePair",
     {Nam(2, f::kPlace, 1)},
     {"    2  Place record 1 is already used (mark 1089)"}},
    {"PlaceOwnedByAnother",
     {Oth(1, f::kBodyOwner, 2)},
     {"    1  Place record 1 belongs to 2",
      "-----  Misc record 1 (type 4, owner 2, kind 1) is not referenced",
      "       1 misc records are not referenced"}},
    {"PlaceOfAnotherType",
     {Bytes("OTH", 1 * kMiscRecord, "Q")},
     {"    1  Place record 1 has record type 81",
      "-----  Misc record 1 (type 81, owner 1, kind 1) is not referenced",
      "       1 misc records are not referenced"}},
    {"PlaceOwnNumberAndKind",
     {Oth(1, f::kMiscOwn, 8), Bytes("OTH", 1 * kMiscRecord + 3, "\x07")},
     {"    1  Place record 1 holds own number 8: would be corrected",
      "       Place record 1 has owner kind 7: would be set to person"}},
    {"NoteLineCount",
     {Oth(2, f::kNoteSequence, 5)},
     {"    1  Person notes count 5 lines, the chain holds 1: count would be corrected"}},
    {"NoteOfAnotherOwner",
     {Oth(2, f::kBodyOwner, 3)},
     {"    1  Person note line 1 belongs to 3, not to 1",
      "-----  Misc record 2 (type 5, owner 3, kind 1) is not referenced",
      "       1 misc records are not referenced"}},
    {"NoteBackLinkAndOwnNumber",
     {Oth(6, f::kNotePrevious, 4), Oth(6, f::kMiscOwn, 7)},
     {"    1  Family note line 1: record 6 holds own number 7: would be corrected",
      "       Family note line 1 links back to 4, not to 0: would be corrected"}},
    {"NoteLinksBeyondAndTwice",
     {Nam(3, f::kNotesHead, 30000), Nam(4, f::kNotesHead, 2)},
     {"    3  Person note line 1: link 30000 is not in the misc file",
      "    4  Person note line 1 is already used (mark 1345)"}},
    {"NoteTypeAndKind",
     {Bytes("OTH", 6 * kMiscRecord, "Q"), Bytes("OTH", 2 * kMiscRecord + 3, "\x09")},
     {"    1  Person note line 1 has owner kind 9: would be corrected",
      "       Family note line 1 has record type 81",
      "-----  Misc record 6 (type 81, owner 4, kind 3) is not referenced",
      "       1 misc records are not referenced"}},
    {"AddressLoop",
     {Adr(1, f::kBodyNext, 1)},
     {"    1  Person address 2 is already used (mark 577)"}},
    {"AddressTypeKindAndOwnNumber",
     {Bytes("ADR", 1 * kAddress, "Z"), Bytes("ADR", 1 * kAddress + kAddressKind, Byte(9)),
      Adr(1, f::kMiscOwn, 7)},
     {"    1  Person address 1 has record type 90: would be set to address",
      "       Person address 1: record 1 holds own number 7: would be corrected",
      "       Person address 1 has owner kind 9: would be corrected"}},
    {"AddressOfAnotherOwner",
     {Adr(1, kAddressOwner, 2)},
     {"    1  Person address 1 belongs to 2, not to 1",
      "-----  Address record 1 (type 2, owner 2, kind 1) is not referenced",
      "       1 address records are not referenced"}},
    {"AddressBeyondTheFile",
     {Nam(1, f::kAddressHead, 500)},
     {"    1  Person address 1: link 500 is not in the address file",
      "       Person addresses of 1: 1 lost addresses from record 1 on would be put back"}},
    {"FamilyReachedFromOneSpouse",
     {Nam(2, f::kFirstFamily, 0)},
     {"    2  Family 4 of 1 and 2 would be put back into the family chain of 2"}},
    {"FamilyListedTwice",
     {Oth(4, f::kFamilyFirstNext, 4)},
     {"    1  Family 2 of 1 and 2 is listed twice"}},
    {"FamilyLinkBeyondTheFile",
     {Oth(4, f::kFamilyFirstNext, 30000)},
     {"    1  Family 2: record 30000 is not in the misc file"}},
    {"FamilyOfOtherPersons",
     {Nam(3, f::kFirstFamily, 4)},
     {"    3  Family 1 has spouses 1 and 2, not this person"}},
    {"FamilyTypeIsWrong",
     {Bytes("OTH", 4 * kMiscRecord, "W")},
     {"    1  Family 1 has record type 87", "    2  Family 1 has record type 87",
      "-----  Misc record 4 (type 87, owner 1, kind 0) is not referenced",
      "       Misc record 5 (type 4, owner 4, kind 3) is not referenced",
      "       Misc record 6 (type 5, owner 4, kind 3) is not referenced",
      "       3 misc records are not referenced"}},
    {"FamilyOwnNumberAndYears",
     {Oth(4, f::kMiscOwn, 9), Oth(4, f::kFamilyMarriageYear, -3), Oth(4, kEndYear, -2)},
     {"    1  Family 1 holds own number 9: would be corrected",
      "       Family 1 has marriage year -3: would be set to 0",
      "       Family 1 has end year -2: would be set to 0",
      "    2  Family 1 holds own number 9: would be corrected",
      "       Family 1 has marriage year -3: would be set to 0",
      "       Family 1 has end year -2: would be set to 0"}},
    {"FamilyPlaceBeyondTheFile",
     {Oth(4, f::kFamilyPlace, 30000)},
     {"    1  Family 1: place record 30000 is not in the misc file",
      "    2  Family 1: place record 30000 is not in the misc file",
      "-----  Misc record 5 (type 4, owner 4, kind 3) is not referenced",
      "       1 misc records are not referenced"}},
    {"FamilyPlaceTypeIsWrong",
     {Bytes("OTH", 5 * kMiscRecord, "Q")},
     {"    1  Family 1: place record has record type 81",
      "    2  Family 1: place record has record type 81",
      "-----  Misc record 5 (type 81, owner 4, kind 3) is not referenced",
      "       1 misc records are not referenced"}},
    {"FamilyPlaceOwnNumberKindAndOwner",
     {Oth(5, f::kMiscOwn, 9), Bytes("OTH", 5 * kMiscRecord + 3, "\x07"), Oth(5, f::kBodyOwner, 9)},
     {"    1  Family 1: place record 5 holds own number 9: would be corrected",
      "       Family 1: place record has owner kind 7: would be set to family",
      "       Family 1: place record of family 4 belongs to 9",
      "    2  Family 1: place record 5 holds own number 9: would be corrected",
      "       Family 1: place record has owner kind 7: would be set to family",
      "       Family 1: place record of family 4 belongs to 9",
      "-----  Misc record 5 (type 4, owner 9, kind 7) is not referenced",
      "       1 misc records are not referenced"}},
    {"EventOwnNumber",
     {Oth(3, f::kMiscOwn, 9)},
     {"    1  Event record 1: record 3 holds own number 9",
      "       Event records of 1: 1 lost records from record 3 on would be put back"}},
    {"EventLinkBeyondAndTwice",
     {Oth(3, f::kBodyNext, 30000), Nam(4, f::kEventsHead, 3)},
     {"    1  Event record 2: link 30000 is not in the misc file",
      "    4  Event record 1 is already used (mark 1601)"}},
    {"EventTypeKindAndOwner",
     {Bytes("OTH", 3 * kMiscRecord + 3, "\x07"), Nam(2, f::kEventsHead, 1)},
     {"    1  Event record 1 has owner kind 7: would be set to person",
      "    2  Event record 1 is already used (mark 1089)"}},
    {"EventOfAnotherOwner",
     {Oth(3, f::kBodyOwner, 2)},
     {"    1  Event record 1 belongs to 2",
      "-----  Misc record 3 (type 6, owner 2, kind 1) is not referenced",
      "       1 misc records are not referenced"}},
    {"EventTypeIsWrong",
     {Bytes("OTH", 3 * kMiscRecord, "Q")},
     {"    1  Event record 1 has record type 81",
      "-----  Misc record 3 (type 81, owner 1, kind 1) is not referenced",
      "       1 misc records are not referenced"}},
    {"SameFatherAndMother",
     {Nam(4, f::kMother, 1)},
     {"    2  Child 2, id 4, of mother 1 and father 1 (after 3)",
      "    4  Father and mother are the same person, 1",
      "       Not in the child chain of mother 1"}},
    // Records that no chain reaches but that name their owner go back into its chains.
    {"LostRecordsNameTheirOwner",
     {Nam(1, f::kEventsHead, 0), Nam(1, f::kAddressHead, 0), Oth(4, 10, 0)},
     {"    1  Event records of 1: 1 lost records from record 3 on would be put back",
      "       Person addresses of 1: 1 lost addresses from record 1 on would be put back",
      "-----  Family notes of 4: 1 lost lines from record 6 on would be put back"}},
    {"UnreferencedRecords",
     {Nam(1, f::kEventsHead, 0), Nam(1, f::kAddressHead, 0), Oth(3, f::kBodyOwner, 0),
      Adr(1, kAddressOwner, 0)},
     {"-----  Address record 1 (type 2, owner 0, kind 1) is not referenced",
      "       1 address records are not referenced",
      "       Misc record 3 (type 6, owner 0, kind 1) is not referenced",
      "       1 misc records are not referenced"}},
    {"MiscFreeHeadPastTheEnd",
     {Oth(0, f::kFreeHead, 30000), Oth(0, f::kFreeCount, 5)},
     {"-----  Misc file header counts 5 free records"}},
    {"MiscFreeChainIntoAUsedRecord",
     {Oth(0, f::kFreeHead, 3), Oth(0, f::kFreeCount, 1)},
     {"-----  Free misc record 1 is in use (mark 1601)",
      "       Misc file header counts 1 free records"}},
    {"MiscFreeLinkPastTheEnd",
     {Oth(4, 10, 0), Bytes("OTH", 6 * kMiscRecord, Byte(255)), Oth(6, f::kBodyNext, 30000),
      Oth(0, f::kFreeHead, 6), Oth(0, f::kFreeCount, 1)},
     {"-----  Free misc record 2: link 30000 is not in the misc file"}},
    {"AddressFreeHeadPastTheEnd",
     {Adr(0, f::kFreeHead, 500), Adr(0, f::kFreeCount, 1)},
     {"-----  Free address 1: link 500 is not in the address file",
      "       Address file header counts 1 free records: would be corrected"}},
};

// Three runs over one damaged file: the first only reports, the second repairs, the third has to
// find nothing. Since each run replaces the listing, its lines are checked before the next run
// starts.
TEST_P(DamageTest, ListsTheDamageAndRepairsIt) {
    const DamageCase& c = GetParam();
    for (const Poke& poke : c.Damage)
        Patch(poke.Extension, poke.Offset, poke.Bytes);
    // Copied after the damage is planted, so the comparisons below show that a run without repair
    // leaves even wrong fields as they are.
    const std::string nam = Dataset("NAM");
    const std::string adr = Dataset("ADR");
    const std::string oth = Dataset("OTH");
    Run(false);
    EXPECT_EQ(ErrorLines(), c.Expected);
    EXPECT_EQ(Dataset("NAM"), nam);
    EXPECT_EQ(Dataset("ADR"), adr);
    EXPECT_EQ(Dataset("OTH"), oth);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    // The repair says what it did, not what it would do, and leaves nothing for the next run.
    Run(true);
    // Only the wording is checked here, because the lines of a repairing run differ from those in
    // the table.
    for (const std::string& line : ErrorLines())
        EXPECT_EQ(line.find("would be"), std::string::npos) << line;
    // An empty list shows that the repairs caused no new errors, such as a link to a record that
    // was freed or a count that no longer fits.
    Run(false);
    EXPECT_EQ(ErrorLines(), Lines{});
    EXPECT_FALSE(FileExists("JQ$PTCK3"));
}

// Names each test after its case, so a failure names the damage and not just an index.
INSTANTIATE_TEST_SUITE_P(Damage, DamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace jqv

namespace jqv {
namespace {

using testing::PointerValidationTest;
namespace f = testing::field;
using Lines = std::vector<std::string>;

// Holds several flags at once, so RepairTest tests it with a mask and not for equality.
constexpr std::size_t kStatusBits = 34;
constexpr std::size_t kAddressSize = 108;

// A repair and the fields it leaves: after one repair run, each (extension, offset) holds the
// value.
struct RepairCase {
    const char* Name;
    // Each entry is extension, offset from the start of the file and 16-bit value; a record's
    // offset is its number times the record size plus the field.
    std::vector<std::tuple<const char*, std::size_t, std::int16_t>> Damage;
    // Two kinds of entry are read in another way by the test: the value 255 stands for a single
    // byte, and a value at the status bits of a person is a mask.
    std::vector<std::tuple<const char*, std::size_t, std::int16_t>> After;
};

// Complements DamageTest, which shows that a repaired file has no errors left but not which of
// several possible repairs was made.
class RepairTest : public SampleFileTest, public ::testing::WithParamInterface<RepairCase> {};

// In FirstChildOfOthers person 1 gets person 2 as first child, and 2 does not name 1 as father.
// Children 3 and 4 still do, born 1926 and 1928, so the chain is rebuilt as 1 to 3, 3 to 4 and 4
// to 0. In NoteOfAnotherOwner the note ends up on the free chain: its type byte is 255, the
// header's free head is 2 and the free count is 1.
const RepairCase kRepairCases[] = {
    // The loop is cut after the child that leads back: 4's link through the father.
    {"ChildChainLoop",
     {{"NAM", 4 * 100 + f::kNextViaFather, 3}},
     {{"NAM", 4 * 100 + f::kNextViaFather, 0}}},
    // A first child of neither parent: the parent's chain is cut at its head, and the children
    // that still name the parent go back into it in birth order.
    {"FirstChildOfOthers",
     {{"NAM", 1 * 100 + f::kFirstChild, 2}},
     {{"NAM", 1 * 100 + f::kFirstChild, 3},
      {"NAM", 3 * 100 + f::kNextViaFather, 4},
      {"NAM", 4 * 100 + f::kNextViaFather, 0},
      {"NAM", 4 * 100 + f::kFather, 1},
      {"NAM", 3 * 100 + f::kFather, 1}}},
    // A note of another owner at the head: the person's notes head; then the note is freed.
    {"NoteOfAnotherOwner",
     {{"OTH", 2 * 50 + f::kBodyOwner, 3}},
     {{"NAM", 1 * 100 + f::kNotesHead, 0},
      {"OTH", 2 * 50, 255},
      {"OTH", f::kFreeHead, 2},
      {"OTH", f::kFreeCount, 1}}},
    // The count of a note chain is written into its first line; the person is written again
    // with its linked-data-changed bit.
    {"NoteLineCount",
     {{"OTH", 2 * 50 + f::kNoteSequence, 5}},
     {{"OTH", 2 * 50 + f::kNoteSequence, 1}, {"NAM", 1 * 100 + kStatusBits, 0x20}}},
    // A family listed twice: the chain ends at that family.
    {"FamilyListedTwice",
     {{"OTH", 4 * 50 + f::kFamilyFirstNext, 4}},
     {{"OTH", 4 * 50 + f::kFamilyFirstNext, 0}}},
    // A family place of another owner: the family loses its place, which is freed.
    {"FamilyPlaceOfAnother",
     {{"OTH", 5 * 50 + f::kBodyOwner, 9}},
     {{"OTH", 4 * 50 + f::kFamilyPlace, 0},
      {"OTH", 5 * 50 + f::kMiscOwn, 5},
      {"OTH", f::kFreeHead, 5}}},
    // An address chain that loops: the address that leads back.
    {"AddressLoop", {{"ADR", 1 * kAddressSize + 6, 1}}, {{"ADR", 1 * kAddressSize + 6, 0}}},
    // A misc free head past the end: the header is put right.
    {"MiscFreeHeadPastTheEnd",
     {{"OTH", f::kFreeHead, 30000}, {"OTH", f::kFreeCount, 5}},
     {{"OTH", f::kFreeHead, 0}, {"OTH", f::kFreeCount, 0}}},
    // Negative years: set to 0.
    {"NegativeYears",
     {{"NAM", 4 * 100 + f::kBirthYear, -5}},
     {{"NAM", 4 * 100 + f::kBirthYear, 0}}},
};

TEST_P(RepairTest, LeavesTheRepairedFields) {
    for (const auto& [ext, offset, value] : GetParam().Damage)
        PatchInt16(ext, offset, value);
    // One repair run has to be enough; the fields are read straight from the files after it, not
    // from the program's state.
    Run(true);
    for (const auto& [ext, offset, value] : GetParam().After) {
        // A freed record is marked by its type byte alone. Reading 16 bits would take in the
        // record's own number as well: for misc record 2 that gives FF 02, which is 767. An
        // ordinary 16-bit field expected to hold 255 can therefore not be put into the table.
        if (value == 255) {
            EXPECT_EQ(static_cast<unsigned char>(Dataset(ext)[offset]), 255)
                << ext << " " << offset;
        } else if (offset % 100 == kStatusBits && std::string_view(ext) == "NAM") {
            // Other bits of the field may be set as well, so only the expected one is looked at.
            EXPECT_NE(Int16At(ext, offset) & value, 0) << ext << " " << offset;
        } else {
            EXPECT_EQ(Int16At(ext, offset), value) << ext << " " << offset;
        }
    }
    EXPECT_FALSE(FileExists("JQ$PTCK3"));
}

INSTANTIATE_TEST_SUITE_P(Repair, RepairTest, ::testing::ValuesIn(kRepairCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Two chains of one person cut at their heads in one repair run: the first cut clears a head
// (notes or addresses) that the second cut (family, event or item chain) must not write back,
// since the record the first head named is freed in the same run.
struct HeadCutsCase {
    const char* Name;
    // Planted together before the one repair run, since the case is about two or more cuts meeting
    // in the same person record.
    std::vector<Poke> Damage;
    // Each has to be 0 after the repair, whichever chain was cut last.
    std::vector<std::size_t> ClearedHeads;  // fields of person 1
};

// Uses person 1 throughout, the one person of the sample with notes, an address, an event and a
// family at the same time.
class HeadCutsTest : public SampleFileTest, public ::testing::WithParamInterface<HeadCutsCase> {};

// In NotesThenEvents note 2 is given owner 3 and event 3 owner 2, so both chains of person 1 lose
// their first record. If the event cut wrote back an older copy of the person, the notes head
// would be 2 again and point at a freed record.
const HeadCutsCase kHeadCutsCases[] = {
    // A note of another owner, then an event of another owner.
    {"NotesThenEvents",
     {Oth(2, f::kBodyOwner, 3), Oth(3, f::kBodyOwner, 2)},
     {f::kNotesHead, f::kEventsHead}},
    // An address of another owner, then a family of another type.
    {"AddressesThenFamilies",
     {Adr(1, kAddressOwner, 2), Bytes("OTH", 4 * kMiscRecord, "W")},
     {f::kAddressHead, f::kFirstFamily}},
    // Both, then an event of another owner.
    {"NotesAndAddressesThenEvents",
     {Oth(2, f::kBodyOwner, 3), Adr(1, kAddressOwner, 2), Oth(3, f::kBodyOwner, 2)},
     {f::kNotesHead, f::kAddressHead, f::kEventsHead}},
};

// Checks the heads themselves, then looks through the files for links to freed records, and last
// runs again without repair. The first check names the field that failed; the others also catch
// damage outside person 1.
TEST_P(HeadCutsTest, LeaveNoLinkIntoARecordTheRunFreed) {
    for (const Poke& poke : GetParam().Damage)
        Patch(poke.Extension, poke.Offset, poke.Bytes);
    Run(true);
    for (const std::size_t head : GetParam().ClearedHeads)
        EXPECT_EQ(Person(1, head), 0) << "field " << head;
    // An empty result means that no link leads to a freed record.
    EXPECT_EQ(testing::LinksIntoFreeRecords(Folder(), "TEST"), "");
    Run(false);
    EXPECT_EQ(ErrorLines(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Repair, HeadCutsTest, ::testing::ValuesIn(kHeadCutsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SampleFileTest, RebuildsTheFreeChainsFromTheUnusedRecordsInAscendingOrder) {
    // The records name no owner either, so no chain takes them back.
    PatchInt16("NAM", 1 * 100 + f::kEventsHead, 0);
    // With the events head above and the notes head below, this takes misc records 3 and 6 and
    // address 1 out of every chain.
    PatchInt16("NAM", 1 * 100 + f::kAddressHead, 0);
    PatchInt16("OTH", 4 * 50 + 10, 0);  // the family's notes head
    // Clearing the heads is not enough: a record that still names its owner would be put back into
    // that owner's chain and not be freed.
    PatchInt16("OTH", 3 * 50 + f::kBodyOwner, 0);
    PatchInt16("OTH", 6 * 50 + f::kBodyOwner, 0);
    PatchInt16("ADR", kAddressSize + 4, 0);
    Run(true);
    const std::string oth = Dataset("OTH");
    // A freed record keeps its own number behind the type byte 255: FF 03 00 for record 3. The
    // length has to be given because the string ends in a NUL.
    EXPECT_EQ(oth.substr(3 * 50, 3), std::string("\xff\x03\x00", 3));
    // The chain runs from the header to 3, then to 6, then to 0, with a count of 2, although the
    // family's note and the event were unrelated before.
    EXPECT_EQ(Int16At("OTH", 3 * 50 + f::kBodyNext), 6);
    EXPECT_EQ(oth.substr(6 * 50, 3), std::string("\xff\x06\x00", 3));
    EXPECT_EQ(Int16At("OTH", 6 * 50 + f::kBodyNext), 0);
    EXPECT_EQ(Int16At("OTH", f::kFreeHead), 3);
    EXPECT_EQ(Int16At("OTH", f::kFreeCount), 2);
    const std::string adr = Dataset("ADR");
    EXPECT_EQ(adr.substr(kAddressSize, 3), std::string("\xff\x01\x00", 3));
    EXPECT_EQ(Int16At("ADR", kAddressSize + 6), 0);
    EXPECT_EQ(Int16At("ADR", f::kFreeHead), 1);
    EXPECT_EQ(Int16At("ADR", f::kFreeCount), 1);
    // Both headers were marked changed and stamped at the close: the mark is cleared again.
    EXPECT_EQ(Int16At("OTH", 1) & 0x100, 0);
    EXPECT_EQ(Int16At("OTH", 11), 2026);
    EXPECT_EQ(Int16At("ADR", 11), 2026);
    // This is the listing of the repairing run. Addresses come before misc records, and each group
    // closes with its number of unreferenced records.
    EXPECT_EQ(ErrorLines(),
              (Lines{"-----  Address record 1 (type 2, owner 0, kind 1) is not referenced",
                     "       1 address records are not referenced",
                     "       Misc record 3 (type 6, owner 0, kind 1) is not referenced",
                     "       Misc record 6 (type 5, owner 0, kind 3) is not referenced",
                     "       2 misc records are not referenced"}));
    // The next run finds the freed records on the free chains.
    const std::string before = Dataset("NAM") + Dataset("ADR") + Dataset("OTH");
    // If the free chains were not written properly, records 3 and 6 would be reported again as
    // unreferenced here. The files must also stay the same byte for byte.
    Run(false);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(Dataset("NAM") + Dataset("ADR") + Dataset("OTH"), before);
}

TEST_F(PointerValidationTest, AFreeAddressChainThatLoopsIsCutWhereItComesBack) {
    testing::TestPerson first{.Surname = "ADDR", .GivenNames = "Many", .Sex = 'M'};
    // Addresses 1 to 9 all belong to the first person at this point; the patches below divide them
    // among person 1, person 2 and the free chain.
    for (int k = 1; k <= 9; ++k)
        first.Addresses.push_back({.Line1 = std::to_string(k) + " Street"});
    Build({.Persons = {first, {.Surname = "ADDR", .GivenNames = "One", .Sex = 'F'}}});
    SelectAll();
    PatchInt16("ADR", 6 * kAddressSize + 6, 0);  // person 1 keeps 1 to 6
    // Address 8 becomes the only address of person 2: the head points to it, it names 2 as its
    // owner and its next link is 0.
    PatchInt16("NAM", 2 * 100 + f::kAddressHead, 8);
    PatchInt16("ADR", 8 * kAddressSize + 4, 2);
    PatchInt16("ADR", 8 * kAddressSize + 6, 0);
    // Addresses 7 and 9 are marked free and linked 7 to 9 and 9 back to 7. The header's head of 7
    // and count of 2 are right, so the loop is the only error in the file.
    Patch("ADR", 7 * kAddressSize, "\xff");
    Patch("ADR", 9 * kAddressSize, "\xff");
    PatchInt16("ADR", 7 * kAddressSize + 6, 9);
    PatchInt16("ADR", 9 * kAddressSize + 6, 7);
    PatchInt16("ADR", f::kFreeHead, 7);
    PatchInt16("ADR", f::kFreeCount, 2);
    Run(false);
    // The walk takes 7 as the first free address and 9 as the second, then meets 7 again as the
    // third, already marked by the same walk.
    EXPECT_EQ(ErrorLines(), (Lines{"-----  Free address 3 is in use (mark 129)"}));
    // Entry 0 counts the persons with errors. The free chain belongs to no person, so it stays 0
    // while the error is counted in ErrorCounters.
    EXPECT_EQ(Validation().ErrorCountById[0], 0);
    EXPECT_EQ(Validation().ErrorCounters[7], 1);
    // No person has an error to select, so the panel closes without a text and the notice is
    // VLDTM020, not the VLDTM019 that offers a selection.
    EXPECT_EQ(panelEnds_.back(), "99 ");
    EXPECT_TRUE(Ui().WasShown("VLDTM020"));
    Run(true);
    // The cut is made at 9, the last record before the chain comes back. The link from 7 to 9, the
    // head and the count were right and have to stay.
    EXPECT_EQ(Int16At("ADR", 9 * kAddressSize + 6), 0);
    EXPECT_EQ(Int16At("ADR", 7 * kAddressSize + 6), 9);
    EXPECT_EQ(Int16At("ADR", f::kFreeHead), 7);
    EXPECT_EQ(Int16At("ADR", f::kFreeCount), 2);
    Run(false);
    EXPECT_TRUE(ErrorLines().empty());
}

// A person whose only error is a duplicate reference is a person with one error.
TEST_F(SampleFileTest, AnEscAnotherWindowLeftIsNoAnswerToTheRunsQuestions) {
    // Does by hand what Run does, because Run clears AnswerKey after the Init phase and would hide
    // the case tested here.
    SharedState& s = state();
    Store().NameHeader.PersonCount = Int16At("NAM", f::kHighest);
    RunFileValidationProgram(ProgramPhase::Init);
    s.AnswerKey = kEscKey;  // the children window's Return, say
    // Both answers are queued as usual; the last check shows that both were taken, so the old Esc
    // did not stand in for either of them.
    Ui().Answer('N');
    Ui().AnswerEnter();
    RunFileValidationProgram(ProgramPhase::Process);
    EXPECT_TRUE(Ui().WasShown("VLDTM002"));
    EXPECT_TRUE(Ui().WasShown("No Errors Found..."));
    EXPECT_EQ(SummaryLines(), Lines{"    0  TOTAL Errors"});
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(SampleFileTest, CountsDuplicateReferencesAmongThePersonsErrors) {
    // Persons are gone through in id order, so person 1 claims the record first and the error is
    // listed under person 2, though its own record is otherwise sound.
    PatchInt16("NAM", 2 * 100 + f::kPlace, 1);  // person 1's place pair
    Run(false);
    EXPECT_EQ(ErrorLines(), (Lines{"    2  Place record 1 is already used (mark 1089)"}));
    // Looks the notice up by its code because the run shows other messages too.
    const auto shown = std::find_if(Ui().Shown().begin(), Ui().Shown().end(),
                                    [](const auto& m) { return m.code == "VLDTM019"; });
    // Has to stop the test here, since the next line would otherwise read through the end
    // iterator.
    ASSERT_NE(shown, Ui().Shown().end());
    EXPECT_EQ(shown->text, "1 Record Errors Found in 1 Persons...Save Keeps Them as a Selection");
}

// The whole listing of a damaged file: headings, the ID blocks, the summary by kind.
TEST_F(SampleFileTest, ListsTheErrorsWithTheirSummary) {
    // A father outside the persons, put back by the chain that reaches the child; a birth and a
    // death year below 0.
    PatchInt16("NAM", 3 * 100 + f::kFather, 5000);
    PatchInt16("NAM", 4 * 100 + f::kBirthYear, -5);
    // Offset 44 is the death year.
    PatchInt16("NAM", 4 * 100 + 44, -7);
    Run(false);
    // The restored father link is listed under ID 1, not 3, because it is found while walking the
    // child chain of person 1. The last line is the page's closing line with the report title;
    // blank lines are already left out.
    EXPECT_EQ(
        ListingLines(),
        (Lines{
            "15 Jun 2026                 Pointer Validation of FAMILY                       Page 1",
            "   ID  Error", "  ----- ------------------------------------------------------------",
            "    1  Child 1, id 3, names parent 5000, not in the file: link would be restored",
            "    4  Birth year -5 is below 0: would be set to 0",
            "       Death year -7 is below 0: would be set to 0", "Count  Errors by Kind",
            "-----  ------------------------------------------", "    3  Name Record Errors",
            "    3  TOTAL Errors", "                                 Pointer Validation"}));
    const ValidationState& v = Validation();
    // Entry 0 is the number of persons with errors, the rest are counts by id: 1 for person 1 and
    // 2 for person 4. Person 3 has 0 although the damaged field is in its record.
    EXPECT_EQ(v.ErrorCountById, (std::vector<std::int16_t>{2, 1, 0, 0, 2}));
    // Rows 1 and 10 show the 3 errors, row 11 the 4 persons gone through and row 12 the 2 persons
    // with errors.
    EXPECT_EQ(panel_[1], "3");
    EXPECT_EQ(panel_[10], "3");
    EXPECT_EQ(panel_[11], "4");
    EXPECT_EQ(panel_[12], "2");
    // With errors in persons the panel closes with a text, where the sound file gives only "99 ".
    EXPECT_EQ(panelEnds_, (Lines{"-1", "99 PtrErrs"}));
    // The two numbers the closing notice shows: errors first, then persons with errors.
    EXPECT_EQ(state().MessageVars.NVAR[1], 3);
    EXPECT_EQ(state().MessageVars.NVAR[2], 2);
    EXPECT_TRUE(Ui().WasShown("VLDTM019"));
}

}  // namespace
}  // namespace jqv

namespace jqv {
namespace {

// Without its family folder the setup has no family file: each validation says so and where the
// file was looked for, not that the file holds no persons.
TEST_F(PointerValidationTest, AMissingFamilyFolderIsNamedWithThePathLookedFor) {
    SharedState& s = state();
    // The folder is not created until the second half of the test. The path ends in a backslash
    // because the file name is put directly behind it.
    s.Setups.FamilyFilePath = DosCurrentDirectory() + "\\GONE\\";
    s.Setups.FileNameTable[1] = Fit("FAMILY.NAM", 12);
    // Built with the file system's own path functions, as the message is expected to give the
    // place on the real disk and not the DOS path set above.
    const std::string lookedFor = (Folder() / "GONE" / "FAMILY.NAM").string();
    for (const char* setup : {"PVLD", "DVLD"}) {
        SCOPED_TRACE(setup);
        // Messages of the first setup must not count for the second, neither in the checks for a
        // shown code nor in the one that reads the last message.
        Ui().Clear();
        s.Programs.ReportSetupCode = setup;
        Store().NameHeader.PersonCount = 0;
        RunFileValidationProgram(ProgramPhase::Init);
        // Only Enter for the notice is queued: without a family file there is nothing to repair,
        // so no other question is expected.
        Ui().AnswerEnter();
        RunFileValidationProgram(ProgramPhase::Process);
        // Stops the test when no such notice was shown, since back() on an empty list is
        // undefined.
        ASSERT_TRUE(Ui().WasShown("VLDTM016"));
        const std::string& text = Ui().Shown().back().text;
        EXPECT_NE(text.find("Is Not There: No " + lookedFor), std::string::npos) << text;
        EXPECT_FALSE(Ui().WasShown("VLDTM015"));
    }

    // With the file there but empty, the count is what is told.
    std::filesystem::create_directories(Folder() / "GONE");
    // A name file of 100 zero bytes is one record long, just the header, and its highest person
    // number reads as 0.
    WriteFile("GONE/FAMILY.NAM", std::string(100, '\0'));
    Ui().Clear();
    Ui().AnswerEnter();
    // Runs only the Process phase again, on the state the DVLD pass of the loop left, so the file
    // has to be looked for anew in this phase.
    RunFileValidationProgram(ProgramPhase::Process);
    EXPECT_TRUE(Ui().WasShown("VLDTM015"));
}

}  // namespace
}  // namespace jqv
