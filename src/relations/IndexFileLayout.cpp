/*
 * Turns the header and the 16-bit words of an index file into bytes and back, and judges whether
 * values read from a file can be right. The two header functions go through the same fields in the
 * same order, so a change to one needs the same change in the other. IndexFileSize means something
 * only for a header that IndexHeaderPlausible accepts.
 */
#include "relations/IndexFileLayout.h"

#include <bitset>

#include "platform/Bytes.h"
#include "platform/RunTimeError.h"
#include "relations/IndexKeys.h"

namespace jqv {

std::string EncodeIndexHeader(const IndexFileHeader& h) {
    ByteWriter out;
    out.U8(static_cast<std::uint8_t>(h.Tag));
    out.U8(h.Version);
    out.I16(h.KeyOptionWord);
    out.I16(h.Stamp.Year);
    out.I16(h.Stamp.MonthDay);
    out.I16(h.Stamp.Time);
    out.I16(h.CreatedYear);
    out.I16(h.CreatedMonthDay);
    out.I16(h.PersonCount);
    return out.Take();
}

IndexFileHeader DecodeIndexHeader(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kIndexHeaderSize));
    IndexFileHeader h;
    h.Tag = static_cast<char>(in.U8());
    h.Version = in.U8();
    h.KeyOptionWord = in.I16();
    h.Stamp.Year = in.I16();
    h.Stamp.MonthDay = in.I16();
    h.Stamp.Time = in.I16();
    h.CreatedYear = in.I16();
    h.CreatedMonthDay = in.I16();
    h.PersonCount = in.I16();
    return h;
}

// For 3 key words, the husband's surname and an options word of 32 the sum is 3 + 32 + 2048 =
// 2083. A sum above 32767 keeps its low 16 bits and comes out negative.
std::int16_t KeyOptionWord(std::int16_t keyCount, bool husbandSurname, std::int16_t options) {
    const int word = keyCount + (husbandSurname ? kHusbandSurnameBit : 0) + 64 * options;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(word));
}

// The person list runs to 32,767 words: the words go low byte first in one pass, without a
// bounds check each.
std::string EncodeWords(std::span<const std::int16_t> words) {
    std::string bytes(2 * words.size(), '\0');
    for (std::size_t i = 0; i < words.size(); ++i)
        StoreI16(bytes.data() + 2 * i, words[i]);
    return bytes;
}

std::vector<std::int16_t> DecodeWords(std::string_view bytes, std::size_t count) {
    // Halving the size cannot overflow as doubling count could; bytes after the last wanted word
    // are ignored.
    if (bytes.size() / 2 < count) throw RunTimeError(err::kInputPastEndOfFile);
    std::vector<std::int16_t> words(count);
    for (std::size_t i = 0; i < count; ++i)
        words[i] = LoadI16(bytes.data() + 2 * i);
    return words;
}

bool IndexHeaderPlausible(const IndexFileHeader& header) {
    const int keys = KeyCountOf(header.KeyOptionWord);
    return keys >= 1 && keys <= kMaxKeyWords && header.PersonCount >= 0;
}

bool KeyWordsWellFormed(std::span<const std::int16_t> words) {
    if (words.empty() || words.back() != kIdKeyWord) return false;
    std::bitset<kFieldTypeCount + 1> seen;
    for (const std::int16_t word : words) {
        const int type = (word >> 8) & 0xFF;
        // The range tests stand before seen.test, which throws for a position outside the bitset.
        // Bit 7 is masked out and does not count toward the length.
        if (word < 0 || type < 1 || type > kFieldTypeCount || (word & 127) > kMaxKeyLength ||
            seen.test(static_cast<std::size_t>(type)))
            return false;
        seen.set(static_cast<std::size_t>(type));
    }
    return true;
}

std::int64_t IndexFileSize(const IndexFileHeader& header) {
    return static_cast<std::int64_t>(kIndexHeaderSize) +
           2 * (static_cast<std::int64_t>(KeyCountOf(header.KeyOptionWord)) + header.PersonCount);
}

bool IdsEachOnce(std::span<const std::int16_t> ids, std::int32_t count) {
    // The list is as long as count, so ids in range without a repeat must cover 1 to count.
    if (count < 0 || ids.size() != static_cast<std::size_t>(count)) return false;
    std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
    for (const std::int16_t id : ids) {
        if (id < 1 || id > count || seen[static_cast<std::size_t>(id)]) return false;
        seen[static_cast<std::size_t>(id)] = true;
    }
    return true;
}

}  // namespace jqv
