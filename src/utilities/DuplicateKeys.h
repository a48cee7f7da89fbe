#pragma once
// The key values by which the duplicate person search compares persons: the index file's key
// fields in key order, each person's values in their matching form, and the length over which
// two values must agree.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// The matching form of a name or place under the index's name-key style (IndexOptionsWord bits
// 0-1): 0 the text, 1 the text in upper case, 2 and 3 the 4-character Soundex code and the text.
std::string ConvertNameForMatch(std::string_view text);

// The date format digit and the characters compared of a date style of the index (0 YMD to 7 D).
struct DateStyle {
    char FormatDigit = '2';
    std::size_t ComparedLength = 10;
};
DateStyle DateStyleOf(int dateStyle);

// One key field of the index: its type (1 surname to 8 sex code) and the characters compared.
struct DuplicateKeyField {
    int Type = 0;
    std::size_t ComparedLength = 0;
};

// The key fields of the index that OpenIndexFile left (IndexKeyWords 1 to IndexKeyCount - 1).
std::vector<DuplicateKeyField> DuplicateKeyFields();

// The values of the current person (CurrentPerson) for the key fields, trailing blanks removed,
// at most 57 characters; m is the highest misc record, against which the first family is checked.
// Reads further records, so the current-record buffers change.
std::vector<std::string> DuplicateKeyValues(const std::vector<DuplicateKeyField>& fields,
                                            std::int32_t m);

// Whether two values agree over the compared length (a shorter value is compared whole).
bool KeyValuesAgree(const std::string& a, const std::string& b, std::size_t length);

}  // namespace jqv
