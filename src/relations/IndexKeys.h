#pragma once
// The key definition of a name index and the bytes every field contributes to a person's sort
// key.
//
// A key definition has two word forms. IndexKeyFields (entries 1..9, one per field type) holds
// sequence * 256 + 128 when descending + the entered length; IndexKeyWords (entries
// 1..IndexKeyCount, in key order) holds field type * 256 + 128 when descending + the entered
// length, always ending with the ID Number word 2306. IndexOptionsWord holds the text option
// (bits 0-1), the date option (bits 2-4), the husband's surname (32) and SORTSEQ collation (64).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace jqv {

// Field types, the same numbers in every word form (type - 1 is the index window's row).
enum IndexFieldType : int {
    kSurnameField = 1,
    kGivenNameField = 2,
    kBirthDateField = 3,
    kMarriageDateField = 4,
    kDeathDateField = 5,
    kBirthPlaceField = 6,
    kDeathPlaceField = 7,
    kSexCodeField = 8,
    kIdNumberField = 9,
};
inline constexpr int kFieldTypeCount = 9;

enum TextOption : int { kTextUnchanged = 0, kTextCaps = 1, kTextSoundex = 2, kTextSoundexText = 3 };
enum DateOption : int {
    kDateYMD = 0,
    kDateMDY = 1,
    kDateDMY = 2,
    kDateYM = 3,
    kDateMD = 4,
    kDateY = 5,
    kDateM = 6,
    kDateD = 7,
};
inline constexpr std::int16_t kCollatingOption = 64;
inline constexpr std::int16_t kDescendingFlag = 128;

// The parts of a key word or key field word.
inline int HighByteOf(std::int16_t word) {
    return (static_cast<std::uint16_t>(word) >> 8) & 0xFF;
}
inline bool IsDescending(std::int16_t word) {
    return (word & kDescendingFlag) != 0;
}
inline int EnteredLength(std::int16_t word) {
    return word & 127;
}
inline bool IsTextField(int type) {
    return type == kSurnameField || type == kGivenNameField || type == kBirthPlaceField ||
           type == kDeathPlaceField;
}
inline bool IsDateField(int type) {
    return type == kBirthDateField || type == kMarriageDateField || type == kDeathDateField;
}
inline int TextOptionOf(std::int16_t options) {
    return options & 3;
}
inline int DateOptionOf(std::int16_t options) {
    return (options >> 2) & 7;
}

// The entered length a field starts with, and whether the user may change it.
int DefaultEnteredLength(int type);
bool LengthEditable(int type);

// The bytes a field of this key word takes in the sort key under the options.
int AdjustedKeyLength(std::int16_t keyWord, std::int16_t options);

// The definition the index window starts with: Surname (10), Given Name (15) and Birth Date in
// this order, ascending, then the ID; the other fields at their default lengths; the options
// Unchanged, YMD, no husband's surname and no SORTSEQ.
void SetDefaultIndexKeyDefinition();

// From IndexKeyFields to IndexKeyWords and IndexKeyCount: the chosen fields in sequence order
// (of two fields with one sequence number the first type keeps it), then the ID word.
void BuildIndexKeyWords();
// From IndexKeyWords and IndexKeyCount back to IndexKeyFields: every sequence number is set
// again; the text fields take the words' lengths, the other fields keep theirs.
void LoadIndexKeyFields();

// The key text of one text field under the text option of IndexOptionsWord, translated through
// the CollatingTable when bit 64 is set. ascending is -1 for an ascending field, 0 for a
// descending one; a blank text of an ascending field is chr(255).
std::string BuildTextKey(std::string_view text, int length, std::int16_t ascending);
// The same written over key, whose room is reused.
void PutTextKey(std::string& key, std::string_view text, int length, std::int16_t ascending);
// The four bytes of a date under the date option of IndexOptionsWord, of which the first
// AdjustedKeyLength are used; a date not recorded in an ascending field is FF FF FF FF.
std::string BuildDateKey(std::int16_t mmdd, std::int16_t year, std::int16_t ascending);
// The same four bytes written over out.
inline constexpr std::size_t kDateKeyBytes = 4;
void PutDateKey(std::span<char, kDateKeyBytes> out, std::int16_t mmdd, std::int16_t year,
                std::int16_t ascending);

// The characters with codes |n| and 255, and (|n| \ 256) and 255.
char LowByteChar(int n);
char HighByteChar(int n);

// Builds the CollatingTable from SORTSEQ when IndexOptionsWord asks for SORTSEQ collation and a
// text field is in the key (textKey); false when SORTSEQ could not be loaded.
bool PrepareCollatingTable(bool textKey);

}  // namespace jqv
