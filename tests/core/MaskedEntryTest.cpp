/*
 * Feeds key-down codes to HandleMaskedKey, which edits a field held in memory, and checks the
 * text, the caret and the key code that comes back. Start puts the field in a known state, Key
 * sends one code and Type a run of them; they share the fixture's kind and field, so a key acts on
 * what the keys before it left. A code of 0 coming back means the filter dealt with the key, by
 * typing it or refusing it, and another value leaves it to the field. Date fields also depend on
 * the mask last chosen with InitDateFormats, so that call has to come before the keys.
 */
#include "core/MaskedEntry.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "platform/KeyCodes.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

// googletest builds a new fixture object for each test, so kind and field start afresh. The date
// format is kept outside the object, which is why SetUp sets it again.
class MaskedEntryTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        // Selects the dashed mask with the month first, as in 12-25-1998. Tests that need another
        // format call InitDateFormats again before they type.
        InitDateFormats(0, 0);
    }

    // Sends one key; returns the key code the filter leaves for the field.
    std::int16_t Key(int code, std::int16_t shift = 0) {
        // HandleMaskedKey changes its key argument in place, so it gets a local variable and the
        // caller's code stays as it was.
        std::int16_t keyCode = static_cast<std::int16_t>(code);
        HandleMaskedKey(keyCode, shift, kind, field);
        return keyCode;
    }
    // Types each character of keys as its key code (letters in upper case, as key-down reports
    // them); returns the number of keys the filter left for the field.
    int Type(const std::string& keys) {
        int left = 0;
        for (char c : keys) {
            // A letter key has one code whether or not Shift is held, so "j" (106) is sent as 74,
            // the code of "J". The case of the typed letter is then up to the shift argument and
            // the field's kind.
            const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
            // The step through unsigned char keeps a character above 127 from turning into a
            // negative key code where char is signed.
            if (Key(static_cast<unsigned char>(upper)) != 0) ++left;
        }
        return left;
    }
    // Replaces the whole field, so a selection left by an earlier step is gone unless a new one is
    // passed.
    void Start(std::int16_t fieldKind, std::string text, std::int16_t caret,
               std::int16_t selection = 0) {
        kind = fieldKind;
        field = MaskedField{std::move(text), caret, selection};
    }

    std::int16_t kind = kTextField;
    MaskedField field;
};

// The "2" lands at position 1 and the caret would stop at 2, on the dash, but it moves on to 3. A
// separator is skipped right after the digit before it, not when the next digit comes.
TEST_F(MaskedEntryTest, DigitsTypeOverTheDateMaskAndSkipItsSeparators) {
    Start(kDateField, "00-00-0000", 0);
    EXPECT_EQ(Type("12"), 0);
    EXPECT_EQ(field.Text, "12-00-0000");
    EXPECT_EQ(field.Caret, 3);
    // 25 fills positions 3 and 4 and the caret passes the dash at 5; 1998 fills 6 to 9 and leaves
    // the caret at 10, behind the last character.
    EXPECT_EQ(Type("251998"), 0);
    EXPECT_EQ(field.Text, "12-25-1998");
    EXPECT_EQ(field.Caret, 10);
}

// With the caret at 10 in a text of ten characters no mask position is left. The digits still come
// back as 0; passed on, they would be typed by the field itself and lengthen the date.
TEST_F(MaskedEntryTest, AFullDateFieldRefusesDigits) {
    Start(kDateField, "12-25-1998", 10);
    for (char d = '0'; d <= '9'; ++d)
        EXPECT_EQ(Key(d), 0);
    EXPECT_EQ(field.Text, "12-25-1998");
    EXPECT_EQ(field.Caret, 10);
}

TEST_F(MaskedEntryTest, NumericDateMasksRefuseLettersAndBlanks) {
    Start(kDateField, "00-00-0000", 0);
    EXPECT_EQ(Key('A'), 0);
    // Shift makes no difference: a numeric mask refuses the letter in both cases.
    EXPECT_EQ(Key('A', keys::ShiftMask), 0);
    EXPECT_EQ(Key(' '), 0);
    EXPECT_EQ(Key(190), 0);  // "." as key-down reports it
    EXPECT_EQ(field.Text, "00-00-0000");
    EXPECT_EQ(field.Caret, 0);
}

TEST_F(MaskedEntryTest, TheOtherDateFormatsUseTheirMasks) {
    // The mask decides which positions are skipped: here the points stand at 4 and 7, in the
    // day-first format below at 2 and 5.
    InitDateFormats(0, kFormatYearMonthDay);
    Start(kDateField, "0000.00.00", 0);
    Type("19981225");
    EXPECT_EQ(field.Text, "1998.12.25");
    InitDateFormats(0, kFormatDayMonthYear);
    Start(kDateField, "00.00.0000", 0);
    // 25 takes the caret over the point at 2, and 12 over the one at 5, so it rests at 6 on the
    // first digit of the year.
    Type("2512");
    EXPECT_EQ(field.Text, "25.12.0000");
    EXPECT_EQ(field.Caret, 6);
}

// The text "12" is filled up with blanks to the ten characters of the mask, then "0" overwrites
// the "1". The old "2" stays, which shows that padding does not clear the field.
TEST_F(MaskedEntryTest, AShortMaskFieldIsPaddedBeforeACharacterIsPlaced) {
    Start(kDateField, "12", 0);
    Type("0");
    EXPECT_EQ(field.Text, "02        ");
    EXPECT_EQ(field.Caret, 1);
}

TEST_F(MaskedEntryTest, TimeFields) {
    Start(kTimeField, "00:00", 0);
    Type("0930");
    EXPECT_EQ(field.Text, "09:30");
    EXPECT_EQ(field.Caret, 5);

    Start(kTimeField, "12:45", 0);
    EXPECT_EQ(Key(' '), 0);  // a blank steps over one position
    EXPECT_EQ(field.Caret, 1);
    EXPECT_EQ(Key(' '), 0);  // and over the colon
    EXPECT_EQ(field.Caret, 3);
    EXPECT_EQ(field.Text, "12:45");
    // A refused key does not move the caret either. The colon is refused although the mask has
    // one, because the filter steps over it by itself.
    EXPECT_EQ(Key('X'), 0);
    EXPECT_EQ(Key(':'), 0);
    EXPECT_EQ(field.Text, "12:45");
    EXPECT_EQ(field.Caret, 3);
}

TEST_F(MaskedEntryTest, PhoneFields) {
    Start(kPhoneField, "(000) 000-0000", 0);
    // Fixed characters are skipped only after a digit has been placed. A caret that starts on one
    // stays there, and the digit is dropped.
    EXPECT_EQ(Key('5'), 0);  // the caret on "(" takes no digit
    EXPECT_EQ(field.Text, "(000) 000-0000");
    EXPECT_EQ(field.Caret, 0);

    // Position 3 is the last digit inside the brackets. After it come two fixed characters, at 4
    // and 5, and both are skipped at once.
    Start(kPhoneField, "(000) 000-0000", 3);
    Type("4");
    EXPECT_EQ(field.Text, "(004) 000-0000");
    EXPECT_EQ(field.Caret, 6);  // past ")" and the blank
    Type("555");
    EXPECT_EQ(field.Caret, 10);  // past "-"
    // A blank does not step here as it does in a time field: the 1234 typed next still lands at
    // positions 10 to 13.
    EXPECT_EQ(Key(' '), 0);
    EXPECT_EQ(Key('A'), 0);
    Type("1234");
    EXPECT_EQ(field.Text, "(004) 555-1234");
    EXPECT_EQ(field.Caret, 14);
}

TEST_F(MaskedEntryTest, BackspaceMovesTheCaretWithoutErasing) {
    // The caret goes from 3 to 2, onto the dash. Going back moves one position at a time and skips
    // no separator.
    Start(kDateField, "12-25-1998", 3);
    EXPECT_EQ(Key(keys::Backspace), 0);
    EXPECT_EQ(field.Caret, 2);
    EXPECT_EQ(field.Text, "12-25-1998");
    // At the start of the text the caret stays at 0 and does not become negative.
    Start(kNumberField, "42", 0);
    EXPECT_EQ(Key(keys::Backspace), 0);
    EXPECT_EQ(field.Caret, 0);
    EXPECT_EQ(field.Text, "42");
}

// One row for the test below: the field kind, the key sent, and whether a nonzero code must come
// back.
struct PassCase {
    std::int16_t kind;
    int key;
    bool leftForTheField;
};

// Delete is swallowed in date, time and phone fields, whose characters have fixed places, and left
// to the field in the other kinds. Up and Down are swallowed in number fields.
TEST_F(MaskedEntryTest, KeysThatTheFieldHandlesItself) {
    const std::vector<PassCase> cases = {
        {kDateField, keys::Delete, false},     {kTimeField, keys::Delete, false},
        {kPhoneField, keys::Delete, false},    {kNumberField, keys::Delete, true},
        {kUpperCaseField, keys::Delete, true}, {kTextField, keys::Delete, true},
        {kDateField, keys::Left, true},        {kDateField, keys::Right, true},
        {kNumberField, keys::Up, false},       {kNumberField, keys::Down, false},
        {kDateField, keys::Tab, true},         {kDateField, keys::Enter, true},
        {kDateField, keys::Escape, true},      {kPhoneField, keys::Shift, true},
    };
    for (const auto& c : cases) {
        Start(c.kind, "12:45", 2);
        EXPECT_EQ(Key(c.key) != 0, c.leftForTheField) << "kind " << c.kind << " key " << c.key;
        // Text and caret stay the same even for keys that are passed on, since the filter leaves
        // their effect to the field and no real field is attached here.
        EXPECT_EQ(field.Text, "12:45");
        EXPECT_EQ(field.Caret, 2);
    }
}

TEST_F(MaskedEntryTest, UpperCaseFields) {
    Start(kUpperCaseField, "", 0);
    // The letters are sent without Shift and still arrive as capitals; a text field would type
    // them in lower case.
    EXPECT_EQ(Type("ab c"), 0);
    EXPECT_EQ(field.Text, "AB C");
    EXPECT_EQ(field.Caret, 4);
    EXPECT_EQ(Key('7'), 0);
    EXPECT_EQ(Key('-'), 0);
    EXPECT_EQ(Key(0xC9), 0);  // only A-Z and the blank
    EXPECT_EQ(field.Text, "AB C");
}

TEST_F(MaskedEntryTest, NumberFields) {
    // The selection covers the two characters from the caret on, "99". The digit takes their
    // place, giving "123", and the caret ends behind it.
    Start(kNumberField, "1299", 2, 2);
    EXPECT_EQ(Key('3'), 0);  // a digit replaces the selection
    EXPECT_EQ(field.Text, "123");
    EXPECT_EQ(field.Caret, 3);
    EXPECT_EQ(field.SelectionLength, 0);
    EXPECT_EQ(Key('A'), 0);
    EXPECT_EQ(Key(' '), 0);
    EXPECT_EQ(field.Text, "123");

    // Without a selection a digit is inserted, not typed over as in the masked kinds: "4" before
    // "5" gives "45".
    Start(kNumberField, "5", 0);
    Type("4");
    EXPECT_EQ(field.Text, "45");
    EXPECT_EQ(field.Caret, 1);
}

// One keypad key on one prepared field. A refused key is written as a row whose text and caret are
// the same before and after.
struct KeypadCase {
    std::int16_t kind;
    std::int16_t dateFormat;  // for the date fields
    const char* text;
    std::int16_t caret;
    int key;
    const char* typed;  // the text afterwards
    std::int16_t caretAfter;
};

TEST_F(MaskedEntryTest, KeypadKeysTypeTheCharactersTheyPrint) {
    const std::vector<KeypadCase> cases = {
        {kNumberField, 0, "12", 2, keys::Keypad0 + 7, "127", 3},
        {kNumberField, 0, "12", 2, keys::Keypad0, "120", 3},
        {kNumberField, 0, "12", 2, keys::KeypadDecimal, "12", 2},  // a point, not Delete
        {kNumberField, 0, "12", 2, keys::KeypadSubtract, "12", 2},
        {kDateField, 0, "00-00-0000", 0, keys::Keypad0 + 1, "10-00-0000", 1},
        {kDateField, 0, "00-00-0000", 1, keys::Keypad0 + 2, "02-00-0000", 3},
        {kDateField, 0, "00-00-0000", 0, keys::KeypadSubtract, "00-00-0000", 0},
        {kDateField, kFormatMonthNameMiddle, "25 JAN 1998", 3, keys::KeypadSubtract, "25 JAN 1998",
         3},
        {kDateField, kFormatMonthNameMiddle, "25 JAN 1998", 3, keys::Keypad0 + 1, "25 JAN 1998", 3},
        {kDateField, kFormatMonthNameMiddle, "25 JAN 1998", 7, keys::Keypad0 + 2, "25 JAN 2998", 8},
        {kTimeField, 0, "00:00", 1, keys::Keypad0 + 9, "09:00", 3},
        {kTimeField, 0, "09:00", 3, keys::KeypadDivide, "09:00", 3},
        {kPhoneField, 0, "(000) 000-0000", 1, keys::Keypad0 + 5, "(500) 000-0000", 2},
        {kPhoneField, 0, "(000) 000-0000", 1, keys::KeypadAdd, "(000) 000-0000", 1},
        {kUpperCaseField, 0, "AB", 2, keys::Keypad0 + 3, "AB", 2},  // digits are refused here
        {kUpperCaseField, 0, "AB", 2, keys::KeypadMultiply, "AB", 2},
        {kTextField, 0, "x", 1, keys::Keypad0 + 4, "x4", 2},
        {kTextField, 0, "x", 1, keys::KeypadAdd, "x+", 2},
        {kTextField, 0, "x", 1, keys::KeypadSubtract, "x-", 2},
        {kTextField, 0, "x", 1, keys::KeypadMultiply, "x*", 2},
        {kTextField, 0, "x", 1, keys::KeypadDivide, "x/", 2},
        {kTextField, 0, "x", 1, keys::KeypadDecimal, "x.", 2},
    };
    for (const KeypadCase& c : cases) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(c.kind) + " key " +
                     std::to_string(c.key) + " on " + c.text);
        // The format outlasts a row, so it is set for each one; otherwise a month-name mask would
        // carry over to the numeric dates.
        InitDateFormats(0, c.dateFormat);
        Start(c.kind, c.text, c.caret);
        // The code is 0 in refused and accepted rows alike: the filter types the keypad character
        // itself, and a key passed on as well would be typed twice.
        EXPECT_EQ(Key(c.key), 0);
        EXPECT_EQ(field.Text, c.typed);
        EXPECT_EQ(field.Caret, c.caretAfter);
    }
}

TEST_F(MaskedEntryTest, KeypadKeysNeverTypeLetters) {
    const int keypad[] = {keys::Keypad0,        keys::Keypad0 + 1,  keys::Keypad0 + 2,
                          keys::Keypad0 + 3,    keys::Keypad0 + 4,  keys::Keypad0 + 5,
                          keys::Keypad0 + 6,    keys::Keypad0 + 7,  keys::Keypad0 + 8,
                          keys::Keypad0 + 9,    keys::KeypadAdd,    keys::KeypadSubtract,
                          keys::KeypadMultiply, keys::KeypadDivide, keys::KeypadDecimal};
    const std::int16_t kinds[] = {kTextField, kNumberField,    kDateField,
                                  kTimeField, kUpperCaseField, kPhoneField};
    // Two formats are enough to put the caret on a digit and on a letter position: with the month
    // name first, position 0 of a date field accepts letters, so a keypad code mistaken for a
    // letter would show there.
    for (const std::int16_t format : {0, static_cast<int>(kFormatMonthNameFirst)}) {
        InitDateFormats(0, format);
        for (const std::int16_t k : kinds) {
            for (const int key : keypad) {
                for (const std::int16_t shift : {0, static_cast<int>(keys::ShiftMask)}) {
                    // Starting from an empty field for each combination ties a letter in the text
                    // to the one key just sent.
                    Start(k, "", 0);
                    Key(key, shift);
                    for (const char ch : field.Text)
                        EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(ch)))
                            << "kind " << k << " key " << key << " typed " << field.Text;
                }
            }
        }
    }
}

TEST_F(MaskedEntryTest, OtherKindsInsertLettersInTheirCase) {
    Start(kTextField, "", 0);
    // 65 without Shift is typed as "a", 66 with Shift as "B". The code names the key and the shift
    // argument picks the case.
    Key('A');
    Key('B', keys::ShiftMask);
    Key(' ');
    Key('1');
    EXPECT_EQ(Key(';'), 0);   // punctuation from 58 to 64 is refused in every kind
    EXPECT_EQ(Key('['), 0);   // and from 91 to 96
    EXPECT_EQ(Key(0x80), 0);  // and from 123 to 159
    EXPECT_EQ(Key(0xE9), 0);
    // Five of the eight keys are in the text; the three refused ones left neither a character nor
    // a caret step.
    EXPECT_EQ(field.Text, "aB 1\xe9");
    EXPECT_EQ(field.Caret, 5);
}

TEST_F(MaskedEntryTest, MonthNamesCompleteInTheMiddleOfTheMask) {
    InitDateFormats(0, kFormatMonthNameMiddle);  // DD MMM YYYY
    Start(kDateField, "00     0000", 0);
    Type("25");
    EXPECT_EQ(field.Caret, 3);
    EXPECT_EQ(Key('5'), 0);  // the month takes letters only
    EXPECT_EQ(field.Caret, 3);

    // One letter fills in the first month in calendar order that fits: J gives JAN. U after it
    // gives JUN, which comes before JUL, and L then settles on JUL. The caret moves by the letters
    // typed, not to the end of the filled-in name.
    Type("j");
    EXPECT_EQ(field.Text, "25 JAN 0000");
    EXPECT_EQ(field.Caret, 4);
    Type("u");
    EXPECT_EQ(field.Text, "25 JUN 0000");
    EXPECT_EQ(field.Caret, 5);
    Type("l");
    EXPECT_EQ(field.Text, "25 JUL 0000");
    EXPECT_EQ(field.Caret, 7);
    Type("1998");
    EXPECT_EQ(field.Text, "25 JUL 1998");
}

TEST_F(MaskedEntryTest, ALetterThatFitsNoMonthStaysUnderTheCaret) {
    InitDateFormats(0, kFormatMonthNameMiddle);
    Start(kDateField, "25 JAN 1998", 3);
    // Q begins no month, so it replaces the J alone and the rest of JAN stays. The caret waits at
    // 3 for a better letter.
    Type("q");
    EXPECT_EQ(field.Text, "25 QAN 1998");
    EXPECT_EQ(field.Caret, 3);
    Type("m");  // the next key overwrites it
    EXPECT_EQ(field.Text, "25 MAR 1998");
    EXPECT_EQ(field.Caret, 4);
    // The same holds inside the name: after M, the X is shown but the caret stays at 4, so the A
    // typed next replaces it.
    Type("x");
    EXPECT_EQ(field.Text, "25 MXR 1998");
    EXPECT_EQ(field.Caret, 4);
    Type("a");
    Type("y");
    EXPECT_EQ(field.Text, "25 MAY 1998");
    EXPECT_EQ(field.Caret, 7);
}

TEST_F(MaskedEntryTest, MonthNamesCompleteAtTheStartOfTheMask) {
    InitDateFormats(0, kFormatMonthNameFirst);  // MMM DD,YYYY
    Start(kDateField, "    00,0000", 0);
    Type("d");
    EXPECT_EQ(field.Text, "DEC 00,0000");
    EXPECT_EQ(field.Caret, 1);
    // Typing out letters that are already filled in only moves the caret: from 1 to 3, then past
    // the blank to 4.
    Type("ec");
    EXPECT_EQ(field.Caret, 4);
    // 25 fills 4 and 5, the comma at 6 is skipped, and 1998 ends at 11, the length of this mask.
    Type("251998");
    EXPECT_EQ(field.Text, "DEC 25,1998");
    EXPECT_EQ(field.Caret, 11);
}

}  // namespace
}  // namespace jqv
