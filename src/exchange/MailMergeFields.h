#pragma once
// One row of the mail-merge file as it is written: comma-separated fields, text fields between
// double quotes (a quote inside doubled, so that every CSV reader sees the same fields), numbers
// and dates as digits, and empty fields as nothing or as "" (option 10MM). The row ends with
// CR LF. A row is some thirty fields and the file a row per person, so the field writers are
// inline.

#include <algorithm>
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
    void Clear() { size_ = 0; }
    // The first field of a data row: the number's digits without a comma before them.
    void Lead(std::int64_t number) {
        char* at = Room(kMostDigits);
        size_ += static_cast<std::size_t>(std::to_chars(at, at + kMostDigits, number).ptr - at);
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
        Put(',');
        Quoted(kept);
        return true;
    }
    // The digits of a number.
    void Number(std::int64_t number) {
        Put(',');
        Lead(number);
    }
    // Eight digits, year, month and day; false (an empty field) when neither the year nor the
    // month-day value is 1 or more.
    bool Date(std::int16_t year, std::int16_t monthDay) {
        if (year < 1 && monthDay < 1) {
            Empty();
            return false;
        }
        char* at = Room(1 + kNumericDateSize);
        *at = ',';
        PutNumericDate(at + 1, monthDay, year);
        size_ += 1 + kNumericDateSize;
        return true;
    }
    void Empty() {
        if (quotedEmpty_)
            Put(",\"\"");
        else
            Put(',');
    }
    // The row with its line end.
    std::string_view End() {
        Put("\r\n");
        return {bytes_.data(), size_};
    }

private:
    static constexpr std::size_t kMostDigits = 24;

    // Room for n more bytes after the row's size_ bytes.
    char* Room(std::size_t n) {
        if (bytes_.size() - size_ < n) bytes_.resize(std::max(2 * bytes_.size(), size_ + n));
        return bytes_.data() + size_;
    }
    void Put(char c) {
        *Room(1) = c;
        ++size_;
    }
    void Put(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        size_ += text.size();
    }

    // Written straight from the trimmed stored text: runs of plain characters are copied whole,
    // and found eight at a time. A quote inside takes two bytes, so the field takes at most
    // twice the text and its two quotes.
    void Quoted(std::string_view text) {
        using namespace mailmergefield;
        char* const start = Room(2 * text.size() + 2);
        char* to = start;
        *to++ = '"';
        std::size_t run = 0;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text.size() - i >= sizeof(std::uint64_t) && PlainWord(text, i)) {
                i += sizeof(std::uint64_t);
                continue;
            }
            const char c = text[i];
            if (c == '"' || IsControl(c)) {
                std::memcpy(to, text.data() + run, i - run);
                to += i - run;
                if (c == '"') *to++ = '"';
                *to++ = Cleaned(c);
                run = i + 1;
            }
            ++i;
        }
        std::memcpy(to, text.data() + run, text.size() - run);
        to += text.size() - run;
        *to++ = '"';
        size_ += static_cast<std::size_t>(to - start);
    }

    bool quotedEmpty_;
    // The row is bytes_[0, size_); bytes_ keeps its room from row to row.
    std::string bytes_;
    std::size_t size_ = 0;
};

// A stored text as a field holds it: without trailing blanks, control characters as blanks.
std::string MailMergeText(std::string_view text);

}  // namespace jqv
