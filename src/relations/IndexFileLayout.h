#pragma once
// The index file (.NDX) byte for byte. All integers are signed 16-bit little-endian, offsets
// 0-based:
//
//   0   1  tag "X"
//   1   1  version, the byte value 1
//   2   2  key and option word: the key word count (bits 0-4), + 32 for the husband's surname,
//          + 64 * the options word (so the husband's surname is also bit 11)
//   4   6  FamilyFileStamp of the family file it was built for (year, month*100+day,
//          hour*100+minute)
//   10  2  created: year
//   12  2  created: month * 100 + day
//   14  2  person count: the name dataset's count when the file was written
//   16     the key words (count of them), then one person id per person, in index order
//
// The file is 16 + 2 * (key words + persons) bytes; nothing follows the last id.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/DatasetHeaders.h"

namespace jqv {

inline constexpr std::size_t kIndexHeaderSize = 16;
inline constexpr char kIndexTag = 'X';
inline constexpr std::uint8_t kIndexVersion = 1;
// The last key word of every index: ID Number, ascending, length 2.
inline constexpr std::int16_t kIdKeyWord = 2306;
inline constexpr int kMaxKeyWords = 9;
inline constexpr int kMaxKeyLength = 35;
// Bit 5 of the key and option word (and of the options word): the husband's surname.
inline constexpr std::int16_t kHusbandSurnameBit = 32;

struct IndexFileHeader {
    char Tag = kIndexTag;
    std::uint8_t Version = kIndexVersion;
    std::int16_t KeyOptionWord = 0;
    FamilyFileStamp Stamp;
    std::int16_t CreatedYear = 0;
    std::int16_t CreatedMonthDay = 0;
    std::int16_t PersonCount = 0;

    bool operator==(const IndexFileHeader&) const = default;
};

std::string EncodeIndexHeader(const IndexFileHeader& header);
// Reads the first kIndexHeaderSize bytes; RunTimeError 62 when there are fewer.
IndexFileHeader DecodeIndexHeader(std::string_view bytes);

// The key and option word of a key word count, the husband's-surname flag and the options word.
std::int16_t KeyOptionWord(std::int16_t keyCount, bool husbandSurname, std::int16_t options);
// Its parts: the key word count, the husband's-surname bit and the options word.
inline std::int16_t KeyCountOf(std::int16_t keyOptionWord) {
    return static_cast<std::int16_t>(keyOptionWord & 31);
}
inline bool HusbandSurnameOf(std::int16_t keyOptionWord) {
    return (keyOptionWord & kHusbandSurnameBit) != 0;
}
inline std::int16_t OptionsOf(std::int16_t keyOptionWord) {
    return static_cast<std::int16_t>(keyOptionWord / 64);
}

// 16-bit words one after the other, and back; DecodeWords throws RunTimeError 62 when bytes holds
// fewer than count words.
std::string EncodeWords(std::span<const std::int16_t> words);
std::vector<std::int16_t> DecodeWords(std::string_view bytes, std::size_t count);

// Whether a header read from a file describes a file it can be: a key word count of 1 to 9 and
// a person count of 0 or more.
bool IndexHeaderPlausible(const IndexFileHeader& header);
// Whether key words read from a file are well formed: field types 1 to 9, each at most once,
// lengths of at most 35, and kIdKeyWord last (the ID is the last field of every key).
bool KeyWordsWellFormed(std::span<const std::int16_t> words);
// The size of a file with this header: nothing follows the last id.
std::int64_t IndexFileSize(const IndexFileHeader& header);
// Whether the ids read from a file of count persons are the ids 1 to count, each once, as every
// ordering of the persons holds them.
bool IdsEachOnce(std::span<const std::int16_t> ids, std::int32_t count);

}  // namespace jqv
