// The key definition's two word forms and the bytes every field gives a person's sort key: each
// field in both orders, the text and date options, SORTSEQ collation, blank texts and dates not
// recorded, and the husband's surname.

#include "relations/IndexKeys.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexState.h"
#include "relations/PersonSortKey.h"
#include "relations/SortSequence.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using testing::KeyField;
using testing::UseKeyDefinition;

// IndexKeyWords is used from slot 1, so slot 0 is skipped. IndexKeyCount includes the closing ID
// word, so an ID-only definition gives one word and the default gives four.
std::vector<std::int16_t> Words() {
    const IndexState& index = Index();
    return {index.IndexKeyWords.begin() + 1, index.IndexKeyWords.begin() + 1 + index.IndexKeyCount};
}

// The slot number is the field type, so the first value goes to slot 1 and a list of nine replaces
// the whole definition. The words and their count stay as they were until BuildIndexKeyWords runs.
void SetFields(const std::vector<std::int16_t>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        Index().IndexKeyFields[i + 1] = fields[i];
}

// A field entry is sequence * 256 + length, a word is type * 256 + length, and 128 marks
// descending order in both. Sequence 0 leaves a field out. In the third case type 5 holds 1 * 256
// + 128 + 4, so its word 5 * 256 + 128 + 4 comes first, followed by type 7 (sequence 2) and type 1
// (sequence 3).
TEST(IndexKeyWordsTest, BuildTakesTheChosenFieldsInSequenceOrderAndEndsWithTheId) {
    ResetState();
    struct Case {
        const char* what;
        std::vector<std::int16_t> fields;  // types 1 to 9
        std::vector<std::int16_t> words;
    };
    const Case cases[] = {
        {"the default",
         {1 * 256 + 10, 2 * 256 + 15, 3 * 256 + 4, 4, 4, 12, 12, 1, 4 * 256 + 2},
         {1 * 256 + 10, 2 * 256 + 15, 3 * 256 + 4, kIdKeyWord}},
        {"no field chosen", {10, 15, 4, 4, 4, 12, 12, 1, 1 * 256 + 2}, {kIdKeyWord}},
        {"sequence order, descending kept",
         {3 * 256 + 10, 15, 4, 4, 1 * 256 + 128 + 4, 12, 2 * 256 + 7, 1, 4 * 256 + 2},
         {5 * 256 + 128 + 4, 7 * 256 + 7, 1 * 256 + 10, kIdKeyWord}},
        {"a shared sequence goes to the first type, gaps close",
         {2 * 256 + 10, 2 * 256 + 15, 4, 4, 4, 12, 12, 5 * 256 + 1, 6 * 256 + 2},
         {1 * 256 + 10, 8 * 256 + 1, kIdKeyWord}},
        {"the ID row is not consulted",
         {10, 15, 4, 4, 4, 12, 12, 1, 9 * 256 + 128 + 30},
         {kIdKeyWord}},
    };
    // The state is not reset between cases. Each list sets all nine entries, so no field of one
    // case reaches the next, and a shorter definition must also lower the count.
    for (const Case& c : cases) {
        SetFields(c.fields);
        BuildIndexKeyWords();
        EXPECT_EQ(Words(), c.words) << c.what;
        EXPECT_TRUE(KeyWordsWellFormed(Words())) << c.what;
    }
}

// The options and the husband switch start out set, so the zeros expected below show that the
// default clears them rather than leaving them alone.
TEST(IndexKeyWordsTest, TheDefaultDefinitionIsSurnameGivenNameAndBirthDateThenTheId) {
    ResetState();
    IndexState& index = Index();
    // 0x7F is 127, which sets every bit that Options() below can produce: 3 + 4 * 7 + 32 + 64.
    index.IndexOptionsWord = 0x7F;
    state().ProgramContext.HusbandSurname = -1;
    SetDefaultIndexKeyDefinition();
    EXPECT_EQ(
        std::vector<std::int16_t>(index.IndexKeyFields.begin() + 1, index.IndexKeyFields.end()),
        (std::vector<std::int16_t>{1 * 256 + 10, 2 * 256 + 15, 3 * 256 + 4, 4, 4, 12, 12, 1,
                                   4 * 256 + 2}));
    // Three chosen fields and the ID. The count is already right here although BuildIndexKeyWords
    // has not been called.
    EXPECT_EQ(index.IndexKeyCount, 4);
    EXPECT_EQ(index.IndexOptionsWord, 0);
    EXPECT_EQ(state().ProgramContext.HusbandSurname, 0);
}

// Loading is the inverse of building: a word's position becomes its field's sequence. Surname
// stands third, so its entry becomes 3 * 256 + 128 + 8, its old length 10 giving way to the word's
// 8. Death Date comes first and gets 1 * 256 + 128 + 4.
TEST(IndexKeyWordsTest, LoadSetsTheSequencesTextLengthsFromTheWordsOtherLengthsKept) {
    ResetState();
    IndexState& index = Index();
    // Words of a file: Death Date descending, Given Name 20, Surname descending 8.
    const std::vector<std::int16_t> words = {5 * 256 + 128 + 4, 2 * 256 + 20, 1 * 256 + 128 + 8,
                                             kIdKeyWord};
    index.IndexKeyWords = {};
    for (std::size_t i = 0; i < words.size(); ++i)
        index.IndexKeyWords[i + 1] = words[i];
    index.IndexKeyCount = 4;
    // Sequences left from another definition. Types 3 and 6 have no word, so loading must drop
    // their sequences 2 and 6 and leave the bare lengths 4 and 12.
    SetFields({1 * 256 + 10, 3 * 256 + 15, 2 * 256 + 4, 4, 4, 6 * 256 + 12, 12, 1, 7 * 256 + 2});
    LoadIndexKeyFields();
    EXPECT_EQ(
        std::vector<std::int16_t>(index.IndexKeyFields.begin() + 1, index.IndexKeyFields.end()),
        (std::vector<std::int16_t>{3 * 256 + 128 + 8, 2 * 256 + 20, 4, 4, 1 * 256 + 128 + 4, 12, 12,
                                   1, 4 * 256 + 2}));
    // And the words built from them are the file's again.
    BuildIndexKeyWords();
    EXPECT_EQ(Words(), words);
}

// 300 is 1 * 256 + 44, giving bytes 0x01 and 0x2c, and -300 must give the same pair. 32767 is the
// largest 16-bit value, so the high byte of a positive word stops at 0x7f.
TEST(IndexKeyBytesTest, LowAndHighByteCharactersTakeTheAbsoluteValue) {
    EXPECT_EQ(LowByteChar(300), '\x2c');
    EXPECT_EQ(HighByteChar(300), '\x01');
    EXPECT_EQ(LowByteChar(-300), '\x2c');
    EXPECT_EQ(HighByteChar(-300), '\x01');
    EXPECT_EQ(HighByteChar(32767), '\x7f');
}

TEST(IndexKeyBytesTest, TranslationWeighsDropsAndClosesUp) {
    // A table that lists only the letters A to Z (capitals and small letters alike).
    std::string letters(kCollatingTableSize, '\0');
    for (char c = 'A'; c <= 'Z'; ++c) {
        // The weight of a character stands at its code less one, as the table has no place for
        // chr(0). Entries left at chr(0) mark characters that translation drops.
        letters[static_cast<std::size_t>(c - 1)] = c;
        letters[static_cast<std::size_t>(c + 32 - 1)] = c;
    }
    std::string text = "o'Ne 1l-x";
    SortSequence(SortSequenceOperation::Translate, letters, text, 6);
    // Six characters translated: o ' N e blank 1 -> O N E, then chr(0) three times; the rest
    // stays as it was.
    EXPECT_EQ(text, std::string("ONE\0\0\0l-x", 9));
    // The count of 10 exceeds the text's two characters: only those present are translated and the
    // text does not grow.
    std::string shorter = "ab";
    SortSequence(SortSequenceOperation::Translate, letters, shorter, 10);
    EXPECT_EQ(shorter, "AB");
    std::string untouched = "ab";
    SortSequence(static_cast<SortSequenceOperation>(-1), letters, untouched, 10);  // no operation
    EXPECT_EQ(untouched, "ab");
}

// The family file stays open for reading during each test, because building a key reads person and
// family records. A test that loads the collating table has to close it first.
class PersonKeyTest : public testing::IndexTestEnvironment {
protected:
    void SetUp() override {
        IndexTestEnvironment::SetUp();
        testing::TestFamilyFile layout;
        // Ids follow the list order from 1. Person 3 has a blank surname and a birth year alone, 4
        // has blanks, an apostrophe and an accented letter to normalize, 5 has no dates or places,
        // and 7 has a birth known only from a baptism.
        layout.Persons = {
            {.Surname = "SMITH",
             .GivenNames = "John",
             .Sex = 'M',
             .BirthYear = 1900,
             .BirthMonthDay = 315,
             .DeathYear = 1970,
             .DeathMonthDay = 1201,
             .BirthPlace = "Boston",
             .DeathPlace = "Denver"},
            {.Surname = "BROWN", .GivenNames = "Mary", .Sex = 'F'},
            {.Surname = "", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1926},
            {.Surname = " o'neil ", .GivenNames = "\xc9va", .Sex = 'F', .StatusBits = 0x80},
            {.Surname = "MILLER", .GivenNames = "Paul", .Sex = 'M'},
            {.Surname = "FLORES", .GivenNames = "Rosa", .Sex = 'F'},
            {.Surname = "KING",
             .GivenNames = "Otto",
             .Sex = 'M',
             .DeathYear = 9999,
             .Events = {{.Code = "BAPTISM", .Year = 1901, .MonthDay = 203}}},
        };
        // The husband is the first spouse: 2 can take SMITH from 1. Person 4 is married to 5 but
        // has status bit 0x80, and her cases expect her own surname. In the last family the first
        // spouse is 0, so 6 has no surname to take.
        layout.Families = {
            {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925, .MarriageMonthDay = 620},
            {.FirstSpouse = 5, .SecondSpouse = 4, .MarriageYear = 1950},
            {.FirstSpouse = 0, .SecondSpouse = 6}};
        Build(layout);
        Open(FamilyFileMode::Read);
    }
};

// Descending fields store the complement of each byte, so one ascending byte comparison serves
// both directions: 'A' (0x41) becomes 0xBE and 'B' (0x42) becomes 0xBD, which puts B first.
std::string Xor(std::string bytes) {
    for (char& c : bytes)
        c = static_cast<char>(c ^ 0xFF);
    return bytes;
}

// Builds the string byte by byte, so a zero is kept as a byte of the key instead of ending a
// literal.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values)
        out += Chr(v);
    return out;
}

struct KeyCase {
    const char* what;
    std::vector<KeyField> fields;
    std::int16_t options;
    std::int16_t person;
    std::string key;  // without the ID
};

// The options word of a text option, a date option and the two switches.
constexpr std::int16_t Options(int text, int date, bool husband = false, bool sortseq = false) {
    // The text option fills bits 0 and 1 and the date option bits 2 to 4, so they must stay within
    // 0 to 3 and 0 to 7 or they spill into the next part. Text 2, date 5 and sortseq give 2 + 20 +
    // 64 = 86.
    return static_cast<std::int16_t>(text + 4 * date + (husband ? 32 : 0) + (sortseq ? 64 : 0));
}

// A date is four bytes: 1900 splits into 19 and 0, and month-day 315 into 3 and 15.
const std::string kJohnBirth = Bytes({19, 0, 3, 15});
// Four bytes of 255 sort after every recorded date. The descending case expects them
// uncomplemented, so a missing date comes last in both directions.
const std::string kNone = Bytes({255, 255, 255, 255});

// Blank text sorts last both ways: ascending its first byte becomes 0xFF, descending the
// complemented blanks (0xDF) exceed complemented letters. Sortseq drops the apostrophe of "o'neil"
// and adds a chr(0) at the end of what was translated: after the padding without caps, before it
// with caps. A death year of 9999 gives 99, 99, 0, 0, which sorts ahead of a death not recorded.
const KeyCase kKeyCases[] = {
    // Surnames.
    {"surname", {{kSurnameField}}, 0, 1, "SMITH     "},
    {"surname descending", {{kSurnameField, true}}, 0, 1, Xor("SMITH     ")},
    {"surname cut to its length", {{kSurnameField, false, 3}}, 0, 1, "SMI"},
    {"blank surname ascending", {{kSurnameField}}, 0, 3, "\xff         "},
    {"blank surname descending", {{kSurnameField, true}}, 0, 3, Xor("          ")},
    {"surname trimmed", {{kSurnameField}}, 0, 4, "o'neil    "},
    {"caps", {{kSurnameField}}, Options(kTextCaps, 0), 4, "O'NEIL    "},
    {"soundex alone", {{kSurnameField}}, Options(kTextSoundex, 0), 1, "S530"},
    {"soundex and text", {{kSurnameField}}, Options(kTextSoundexText, 0), 1, "S530SMITH     "},
    {"sortseq", {{kSurnameField}}, Options(0, 0, false, true), 4, std::string("ONEIL    \0", 10)},
    {"caps and sortseq",
     {{kSurnameField}},
     Options(kTextCaps, 0, false, true),
     4,
     std::string("ONEIL\0    ", 10)},
    {"husband's surname", {{kSurnameField}}, Options(0, 0, true), 2, "SMITH     "},
    {"own surname kept", {{kSurnameField}}, Options(0, 0, true), 4, "o'neil    "},
    {"no husband in the family", {{kSurnameField}}, Options(0, 0, true), 6, "FLORES    "},
    {"a man keeps his", {{kSurnameField}}, Options(0, 0, true), 5, "MILLER    "},
    // Given names and places.
    {"given name", {{kGivenNameField}}, 0, 1, "John           "},
    {"given name sortseq", {{kGivenNameField, false, 4}}, Options(0, 0, false, true), 4, "EVA "},
    {"birth place", {{kBirthPlaceField}}, 0, 1, "Boston      "},
    {"death place descending", {{kDeathPlaceField, true}}, 0, 1, Xor("Denver      ")},
    {"no birth place", {{kBirthPlaceField}}, 0, 5, "\xff           "},
    // Dates.
    {"birth YMD", {{kBirthDateField}}, Options(0, kDateYMD), 1, kJohnBirth},
    {"birth MDY", {{kBirthDateField}}, Options(0, kDateMDY), 1, Bytes({3, 15, 19, 0})},
    {"birth DMY", {{kBirthDateField}}, Options(0, kDateDMY), 1, Bytes({15, 3, 19, 0})},
    {"birth YM", {{kBirthDateField}}, Options(0, kDateYM), 1, Bytes({19, 0, 3})},
    {"birth MD", {{kBirthDateField}}, Options(0, kDateMD), 1, Bytes({3, 15, ' '})},
    {"birth Y", {{kBirthDateField}}, Options(0, kDateY), 1, Bytes({19, 0})},
    {"birth M", {{kBirthDateField}}, Options(0, kDateM), 1, Bytes({3})},
    {"birth D", {{kBirthDateField}}, Options(0, kDateD), 1, Bytes({15})},
    {"birth descending", {{kBirthDateField, true}}, 0, 1, Xor(kJohnBirth)},
    {"birth year alone", {{kBirthDateField}}, 0, 3, Bytes({19, 26, 0, 0})},
    {"no birth date", {{kBirthDateField}}, 0, 5, kNone},
    {"no birth date descending", {{kBirthDateField, true}}, 0, 5, kNone},
    {"no birth date Y", {{kBirthDateField}}, Options(0, kDateY), 5, Bytes({255, 255})},
    {"birth from a baptism", {{kBirthDateField}}, 0, 7, Bytes({19, 1, 2, 3})},
    {"death date", {{kDeathDateField}}, 0, 1, Bytes({19, 70, 12, 1})},
    {"dead, date not recorded", {{kDeathDateField}}, 0, 7, Bytes({99, 99, 0, 0})},
    {"marriage date", {{kMarriageDateField}}, 0, 2, Bytes({19, 25, 6, 20})},
    {"marriage year alone", {{kMarriageDateField}}, 0, 4, Bytes({19, 50, 0, 0})},
    {"never married", {{kMarriageDateField}}, 0, 3, kNone},
    // Sex and ID.
    {"sex code", {{kSexCodeField}}, 0, 1, "M"},
    {"sex code descending", {{kSexCodeField, true}}, 0, 2, Xor("F")},
    {"ID alone", {}, 0, 1, ""},
    // Several fields, each at its place.
    {"the default definition",
     {{kSurnameField}, {kGivenNameField}, {kBirthDateField}},
     0,
     1,
     "SMITH     John           " + kJohnBirth},
};

TEST_F(PersonKeyTest, EveryFieldGivesItsBytesAndTheIdComesLast) {
    for (const KeyCase& c : kKeyCases) {
        UseKeyDefinition(c.fields, c.options);
        if ((c.options & kCollatingOption) != 0) {
            // The table is loaded through channel #1, before the family file is opened.
            CloseFamilyFile();
            SortSequence(SortSequenceOperation::Build, Index().CollatingTable);
            // LastStatus is -1 after a successful load and 0 after a failed one. Stopping here
            // keeps a missing table from showing up as wrong key bytes.
            ASSERT_EQ(state().LastStatus, -1);
            Open(FamilyFileMode::Read);
        }
        // The words must be current before the key is made: PersonSortKey is given no definition
        // and works from the shared index state.
        BuildIndexKeyWords();
        const PersonSortKey key;
        // Filled with '?' so that any byte Build leaves unwritten shows up in the comparison.
        std::string bytes(static_cast<std::size_t>(key.Length()), '?');
        // Reading the person first gives the record to compare with afterwards. Building may
        // complete dates in it or read the husband's record over it, and has to put it back.
        ASSERT_TRUE(ReadPersonRecord(c.person));
        const PersonRecord read = Store().CurrentPerson;
        key.Build(c.person, reinterpret_cast<unsigned char*>(bytes.data()));
        // The ID follows as two bytes, high byte first, so that equal texts fall into numeric ID
        // order. Person 5 ends in 0, 5.
        EXPECT_EQ(bytes, c.key + Bytes({0, c.person})) << c.what;
        // Neither the dates completed from the events nor the husband's records stay behind.
        EXPECT_EQ(Store().CurrentPerson, read) << c.what;
    }
}

// The words stay in place while the fields are wiped, as if only the words had come from a file.
// Length 35 and the descending mark on length 20 must both survive.
TEST_F(PersonKeyTest, TheDefinitionSurvivesTheRoundTripThroughAnIndexFile) {
    UseKeyDefinition({{kDeathPlaceField, true, 20}, {kSurnameField, false, 35}, {kSexCodeField}},
                     Options(kTextSoundexText, kDateMD, true, true));
    BuildIndexKeyWords();
    const auto fields = Index().IndexKeyFields;
    const auto words = Words();
    Index().IndexKeyFields = {};
    // Loading takes text lengths from the words but keeps the other lengths, and fields without a
    // word keep theirs, so those are put back by hand. Entries 1 and 7, the two chosen text
    // fields, stay zero and must be filled by the load.
    Index().IndexKeyFields[3] = 4;  // the dates and the sex keep their own lengths
    Index().IndexKeyFields[4] = 4;
    Index().IndexKeyFields[5] = 4;
    Index().IndexKeyFields[8] = 1;
    Index().IndexKeyFields[9] = 2;
    Index().IndexKeyFields[2] = 15;
    Index().IndexKeyFields[6] = 12;
    LoadIndexKeyFields();
    EXPECT_EQ(Index().IndexKeyFields, fields);
    BuildIndexKeyWords();
    EXPECT_EQ(Words(), words);
}

TEST_F(PersonKeyTest, TheCollatingTableComesFromSortseq) {
    CloseFamilyFile();
    std::string table;
    SortSequence(SortSequenceOperation::Build, table);
    ASSERT_EQ(state().LastStatus, -1);
    ASSERT_EQ(table.size(), kCollatingTableSize);
    EXPECT_EQ(table[' ' - 1], ' ');
    EXPECT_EQ(table['a' - 1], 'A');
    // Where char is signed, '\xe9' is -23, so 256 is added to reach index 232, the place of code
    // 233.
    EXPECT_EQ(table['\xe9' - 1 + 256], 'E');
    EXPECT_EQ(table['\'' - 1], '\0');
    EXPECT_EQ(table['-' - 1], '\0');

    // Without the table file SORTSEQ cannot be loaded: the table stays empty.
    std::filesystem::remove(Folder() / "JQVTABLE.TDF");
    // The first Build left the table loaded, so removing the file is not enough: the remembered
    // prefix is cleared too, to make the next Build need the file.
    state().ProgramContext.LoadedTablePrefix.clear();
    // The answer is queued before the call, because the error message asks for it while Build is
    // running.
    Ui().AnswerEsc();
    SortSequence(SortSequenceOperation::Build, table);
    EXPECT_EQ(state().LastStatus, 0);
    // The string still held the full table from the first Build, so a failed load has to empty it,
    // not just leave it alone.
    EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace jqv
