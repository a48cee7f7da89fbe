#pragma once
// One row of the mail-merge file as it is written: comma-separated fields, text fields between
// double quotes (a quote inside doubled, so that every CSV reader sees the same fields), numbers
// and dates as digits, and empty fields as nothing or as "" (option 10MM). The row ends with
// CR LF. A row is some thirty fields and the file a row per person, so the field writers are
// inline.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "exchange/GedcomExportValues.h"
#include "platform/Text.h"

namespace jqv {

namespace mailmergefield {

inline bool IsControl(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

inline char Cleaned(char c) {
    return IsControl(c) ? ' ' : c;
}

// The text once control characters are blanks and trailing blanks are gone, control characters
// within it still in place.
inline std::string_view CleanEnd(std::string_view text) {
    // Stored fields end in long runs of blanks, which RTrimView passes quickly.
    std::string_view kept = RTrimView(text);
    while (!kept.empty() && IsControl(kept.back()))
        kept = RTrimView(kept.substr(0, kept.size() - 1));
    return kept;
}

// Eight characters at text[at] hold no quote and no control character. The classic word tests:
// a byte below n gives (w - n x ones) & ~w & highs nonzero, a byte equal to c a zero byte in
// w ^ (c x ones).
inline bool PlainWord(std::string_view text, std::size_t at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::uint64_t w = 0;
    std::memcpy(&w, text.data() + at, sizeof w);
    const auto below = [](std::uint64_t v, std::uint64_t n) {
        return (v - n * kOnes) & ~v & kHighs;
    };
    return (below(w, 32) | below(w ^ ('"' * kOnes), 1) | below(w ^ (127 * kOnes), 1)) == 0;
}

}  // namespace mailmergefield

class MailMergeRow {
public:
    explicit MailMergeRow(bool quotedEmptyFields) : quotedEmpty_(quotedEmptyFields) {}

    // Starts a new row.
    void Clear() { bytes_.clear(); }
    // The first field of a data row: the number's digits without a comma before them.
    void Lead(std::int64_t number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        bytes_.append(digits, static_cast<std::size_t>(end - digits));
    }
    // The first field of the header row: a text field without a comma before it.
    void LeadText(std::string_view text) { Quoted(mailmergefield::CleanEnd(text)); }
    // A text without trailing blanks; control characters become blanks. False for an empty
    // field.
    bool Text(std::string_view text) {
        const std::string_view kept = mailmergefield::CleanEnd(text);
        if (kept.empty()) {
            Empty();
            return false;
        }
        bytes_.push_back(',');
        Quoted(kept);
        return true;
    }
    // The digits of a number.
    void Number(std::int64_t number) {
        bytes_.push_back(',');
        Lead(number);
    }
    // Eight digits, year, month and day; false (an empty field) when neither the year nor the
    // month-day value is 1 or more.
    bool Date(std::int16_t year, std::int16_t monthDay) {
        if (year < 1 && monthDay < 1) {
            Empty();
            return false;
        }
        bytes_.push_back(',');
        AppendNumericDate(bytes_, monthDay, year);
        return true;
    }
    void Empty() {
        if (quotedEmpty_)
            bytes_.append(",\"\"", 3);
        else
            bytes_.push_back(',');
    }
    // The row with its line end.
    const std::string& End() {
        bytes_.append("\r\n", 2);
        return bytes_;
    }

private:
    // Written straight from the trimmed stored text: runs of plain characters are copied whole,
    // and found eight at a time.
    void Quoted(std::string_view text) {
        using namespace mailmergefield;
        bytes_.push_back('"');
        std::size_t run = 0;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text.size() - i >= sizeof(std::uint64_t) && PlainWord(text, i)) {
                i += sizeof(std::uint64_t);
                continue;
            }
            const char c = text[i];
            if (c == '"' || IsControl(c)) {
                bytes_.append(text.substr(run, i - run));
                if (c == '"') bytes_.push_back('"');
                bytes_.push_back(Cleaned(c));
                run = i + 1;
            }
            ++i;
        }
        bytes_.append(text.substr(run));
        bytes_.push_back('"');
    }

    bool quotedEmpty_;
    std::string bytes_;
};

// A stored text as a field holds it: without trailing blanks, control characters as blanks.
std::string MailMergeText(std::string_view text);

}  // namespace jqv
