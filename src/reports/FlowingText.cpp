#include "reports/FlowingText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"

namespace jqv {

namespace {

// True when text holds two blanks side by side. A text of sixteen characters or more is looked
// at sixteen at a time, each comparison with blanks giving a bit for each blank, a pair being a
// bit whose next bit is set too; the sixteen looked at next start at the last one looked at, so
// that every pair lies within one of them. A shorter text (or any, on a machine without these
// comparisons) is looked at eight characters as one word: in the word xor blanks, a blank is a
// byte of zero, which the sum below alone leaves without its high bit, and a pair is a byte whose
// next byte is one too. A text of up to fifteen characters is its first and its last word, which
// hold every pair between them; a longer one is a word at every seventh character, so that a pair
// across two words is inside one of them.
bool HoldsTwoBlanks(std::string_view text) {
#if defined(__SSE2__)
    constexpr std::size_t kRun = sizeof(__m128i);
    if (text.size() >= kRun) {
        const __m128i blanks = _mm_set1_epi8(' ');
        for (std::size_t at = 0;; at += kRun - 1) {
            at = std::min(at, text.size() - kRun);
            const __m128i run = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const auto blank =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(run, blanks)));
            if ((blank & (blank >> 1)) != 0) return true;
            if (at + kRun == text.size()) return false;
        }
    }
#endif
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    if (text.size() < kWord) {
        for (std::size_t at = 1; at < text.size(); ++at) {
            if (text[at] == ' ' && text[at - 1] == ' ') return true;
        }
        return false;
    }
    // The pairs of blanks in the word at at, each as the high bit of its first byte.
    const auto pairsAt = [text](std::size_t at) {
        constexpr std::uint64_t kBlanks = 0x2020202020202020;
        constexpr std::uint64_t kLow = 0x7f7f7f7f7f7f7f7f;
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, kWord);
        const std::uint64_t x = word ^ kBlanks;
        const std::uint64_t blank = ~(((x & kLow) + kLow) | x | kLow);
        return blank & (blank >> 8);
    };
    if (text.size() < 2 * kWord) return (pairsAt(0) | pairsAt(text.size() - kWord)) != 0;
    for (std::size_t at = 0;; at += kWord - 1) {
        at = std::min(at, text.size() - kWord);
        if (pairsAt(at) != 0) return true;
        if (at + kWord == text.size()) return false;
    }
}

// The words of an item from first on, each run of blanks between them one blank, after the
// item's first leading blanks as they are, made in room.
[[gnu::noinline]] std::string_view OneBlankBetweenWords(std::string_view words, std::size_t first,
                                                        std::string& room) {
    // One pass over the characters: the leading blanks as they are, then each run of blanks
    // between words as one blank. The item never grows, so its length is room enough.
    room.resize(words.size());
    char* out = room.data();
    out = std::fill_n(out, first, ' ');
    bool blankDue = false;
    for (std::size_t at = first; at < words.size(); ++at) {
        const char c = words[at];
        if (c == ' ') {
            blankDue = true;
            continue;
        }
        if (blankDue) *out++ = ' ';
        blankDue = false;
        *out++ = c;
    }
    room.resize(static_cast<std::size_t>(out - room.data()));
    return room;
}

// An item as flowing text prints it: the item itself where it holds no run of blanks between
// its words (as most do), else its text with each such run one blank, made in room. Laid out
// where it is called, as a paragraph's items are many and short.
[[gnu::always_inline]] inline std::string_view FlowingView(std::string_view item,
                                                           std::string& room) {
    // An item that ends in a character (as one trimmed before) needs no trimming.
    const std::string_view words = item.empty() || item.back() != ' ' ? item : RTrimView(item);
    std::size_t first = 0;
    while (first < words.size() && words[first] == ' ')
        ++first;
    if (first == words.size()) return {};
    if (!HoldsTwoBlanks(words.substr(first))) return words;
    return OneBlankBetweenWords(words, first, room);
}

}  // namespace

void FlowingItemInto(std::string& text, std::string_view item) {
    const std::string_view flowing = FlowingView(item, text);
    // A view that starts where text does is text itself, cut to its words.
    if (flowing.data() == text.data()) {
        text.resize(flowing.size());
    } else {
        text.assign(flowing);
    }
}

std::string FlowingItem(std::string_view item) {
    std::string text;
    FlowingItemInto(text, item);
    return text;
}

namespace {

constexpr std::size_t kParagraphRoom = 256;
constexpr std::size_t kItemRoom = 64;

}  // namespace

FlowingText::FlowingText() : text_(kParagraphRoom, ' ') {
    item_.reserve(kItemRoom);
}

void FlowingText::Clear() {
    std::fill_n(text_.begin(), static_cast<std::ptrdiff_t>(used_), ' ');
    used_ = 0;
    end_ = 1;
    referPerson_ = 0;
    referKind_ = 0;
}

void FlowingText::PlaceGrown(std::int64_t column, std::string_view text) {
    // Blank after the text so far; a text within the paragraph is taken before the room moves.
    const std::string kept(text);
    const std::size_t end = static_cast<std::size_t>(column - 1) + text.size();
    text_.resize(std::max(end, 2 * text_.size()), ' ');
    Place(column, kept);
}

void FlowingText::Put(std::string_view item) {
    const std::string_view flowing = FlowingView(item, item_);
    if (!flowing.empty()) Place(end_, flowing);
}

void FlowingText::PutAfterBlank(std::string_view item) {
    // The blank before the item stands for the item's own leading blanks, skipped in place as
    // most items have none.
    std::size_t first = 0;
    while (first < item.size() && item[first] == ' ')
        ++first;
    const std::string_view flowing = FlowingView(item.substr(first), item_);
    if (!flowing.empty()) Place(end_ + 1, flowing);
}

void FlowingText::PutNext(std::string_view item) {
    if (AtStart()) {
        Put(item);
    } else {
        PutAfterBlank(item);
    }
}

void FlowingText::PutLabelled(std::string_view label, std::string_view value) {
    Put(label);
    PutAfterBlank(value);
}

void FlowingText::PutAt(std::int64_t column, std::string_view item) {
    Place(column, FlowingView(item, item_));
}

void FlowingText::PutWhole(std::int64_t column, std::string_view text) {
    Place(column, text);
}

void FlowingText::Skip(std::int64_t n) {
    end_ += std::max<std::int64_t>(n, 0);
}

bool FlowingText::Empty() const {
    return IsBlank(std::string_view(text_.data(), used_));
}

std::string_view FlowingText::Text() const {
    return RTrimView(std::string_view(text_.data(), used_));
}

void FlowingText::Refer(RecordNumber person, std::int16_t kind) {
    referPerson_ = person;
    referKind_ = kind;
}

void FlowingText::Write() {
    if (referPerson_ > 0) {
        PageState& page = state().ReportPage;
        page.ReferencePerson = referPerson_;
        page.ReferenceKind = referKind_;
        referPerson_ = 0;
    }
    WriteWrappedText(Text());
    std::fill_n(text_.begin(), static_cast<std::ptrdiff_t>(used_), ' ');
    used_ = 0;
    end_ = 1;
}

void SetWrapText(std::string_view text) {
    std::string& wrap = ReportRun().WrapBuffer;
    if (wrap.size() < text.size()) wrap.resize(text.size());
    const auto after = std::copy(text.begin(), text.end(), wrap.begin());
    std::fill(after, wrap.end(), ' ');
}

void WriteWrapped(std::string_view text) {
    WriteWrappedText(text);
}

void WriteWrappedFill(std::size_t n, char c) {
    std::string& wrap = ReportRun().WrapBuffer;
    if (wrap.size() < n) wrap.resize(n);
    std::fill_n(wrap.begin(), n, c);
    std::fill(wrap.begin() + static_cast<std::ptrdiff_t>(n), wrap.end(), ' ');
    WriteWrappedText();
}

}  // namespace jqv
