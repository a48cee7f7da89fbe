#pragma once
// The state of one mail-merge export, from its start to its end: the options of the MMEX setup,
// the words it writes, the column names, the persons' relationship codes and the record counts
// that bound every id and record number read from the family file.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/RecordNumber.h"

namespace jqv {

// The option bits of 00MM to 11MM.
namespace mmex {
inline constexpr int kHeaderRow = 0;
inline constexpr int kParents = 1;
inline constexpr int kMarriage = 2;
inline constexpr int kDates = 3;
inline constexpr int kPlaces = 4;
inline constexpr int kResidence = 5;
inline constexpr int kHusbandSurname = 6;
inline constexpr int kCouples = 7;
inline constexpr int kSexLetter = 8;
inline constexpr int kRelationship = 9;
inline constexpr int kQuotedEmpty = 10;
inline constexpr int kTitle = 11;
}  // namespace mmex

// The highest column key of table MAILMERG; the country of a long address is named under a key
// that no other column uses.
inline constexpr int kLastMailMergeKey = 56;
inline constexpr int kCountryKey = 50;

struct MailMergeRun {
    std::int16_t MailMergeOptionBits = 0;
    // Married women under the husband's surname: 06MM, or the index file's own setting.
    bool HusbandSurname = false;
    // EXAD 1: relationships not by blood are marked.
    bool MarkNotByBlood = false;
    std::string DivorcedWord = "Divorced";
    // Entries 1 to 6.
    std::array<std::string, 7> Titles{};
    // Column names by key 0 to 56.
    std::array<std::string, kLastMailMergeKey + 1> ColumnNames{};
    // The relationship code of each person id; kNoRelationship for none.
    std::vector<std::int32_t> RelationCodes;
    // The relationship names built so far by code and sex: the words and the naming rule stay
    // the same for the whole export, so each name is built once.
    // The key is the code times 256 plus the sex character.
    mutable std::unordered_map<std::int64_t, std::string> RelationNames;
    // The person order: PersonList entries 1 to PersonListCount.
    std::int32_t PersonListCount = 0;
    // The record counts of the open family file.
    std::int32_t PersonCount = 0;
    std::int32_t MiscCount = 0;
    std::int32_t AddressCount = 0;
    bool LongAddresses = false;

    bool Option(int bit) const { return (MailMergeOptionBits & (1 << bit)) != 0; }
    bool ValidPerson(std::int32_t id) const { return id >= 1 && id <= PersonCount; }
    bool Selected(std::int32_t id) const;
};

inline constexpr std::int32_t kNoRelationship = INT32_MIN;

}  // namespace jqv
