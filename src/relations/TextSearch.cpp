#include "relations/TextSearch.h"

#include <algorithm>

#include "core/SharedState.h"
#include "core/Soundex.h"

namespace jqv {

namespace {

constexpr std::size_t kSoundexLength = 4;
// Occurrences of the search letter are tried up to this 1-based position.
constexpr std::size_t kLastSoundexStart = 30;

std::string_view RightTrimmed(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

bool IsUpperLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

char LowerLetter(char c) {
    return static_cast<char>(c + ('a' - 'A'));
}

struct Prefixes {
    bool Negate = false;
    bool LowerCase = false;
    bool ShortCode = false;
    bool WholeText = false;
};

// Reads the prefixes at the start of the pattern; the pattern proper starts at the position
// returned.
std::size_t ReadPrefixes(std::string_view pattern, Prefixes& prefixes) {
    std::size_t p = 0;
    const auto take = [&](char c) {
        if (p < pattern.size() && pattern[p] == c) {
            ++p;
            return true;
        }
        return false;
    };
    prefixes.Negate = take('#');
    prefixes.LowerCase = take('^');
    prefixes.ShortCode = prefixes.LowerCase && take('^');
    prefixes.WholeText = take('=');
    return p;
}

bool PlainSearch(std::string rest, std::string_view text, const Prefixes& prefixes) {
    if (prefixes.WholeText) return text == rest;
    if (text.find(rest) != std::string_view::npos) return true;
    // Once more with the first letter in lower case.
    if (!prefixes.LowerCase || !IsUpperLetter(rest[0])) return false;
    rest[0] = LowerLetter(rest[0]);
    return text.find(rest) != std::string_view::npos;
}

// The Soundex match: some occurrence of the code's letter in the text buffer starts length
// characters whose code agrees with the name's in its first compared characters.
class SoundexSearch {
public:
    SoundexSearch(std::string_view name, std::size_t length, bool shortCode)
        : length_(length), code_(kSoundexLength, '0'), candidate_(kSoundexLength, '0') {
        ComputeSoundex(name, code_);
        compared_ = kSoundexLength;
        if (shortCode) {
            const std::size_t last = code_.find_last_not_of('0');
            compared_ = last == std::string::npos ? 1 : last + 1;
        }
    }

    char SearchLetter() const { return code_[0]; }

    bool TryLetter(char letter, std::string_view buffer) {
        for (std::size_t at = buffer.find(letter); at != std::string_view::npos;
             at = buffer.find(letter, at + 1)) {
            ComputeSoundex(buffer.substr(at, std::min(length_, buffer.size() - at)), candidate_);
            if (code_.compare(0, compared_, candidate_, 0, compared_) == 0) return true;
            if (at + 1 >= kLastSoundexStart) break;
        }
        return false;
    }

private:
    std::size_t length_;
    std::size_t compared_ = kSoundexLength;
    std::string code_;
    std::string candidate_;
};

bool SoundsLike(std::string_view name, std::size_t patternLength, std::string_view buffer,
                const Prefixes& prefixes) {
    SoundexSearch search(name, patternLength, prefixes.ShortCode);
    const char letter = search.SearchLetter();
    if (search.TryLetter(letter, buffer)) return true;
    return prefixes.LowerCase && IsUpperLetter(letter) &&
           search.TryLetter(LowerLetter(letter), buffer);
}

}  // namespace

bool TEXTSearch(SearchBuffers& buffers) {
    const std::string_view pattern = RightTrimmed(buffers.PatternBuffer);
    std::string_view text = RightTrimmed(buffers.TextBuffer);
    if (text.empty()) text = " ";

    Prefixes prefixes;
    const std::size_t start = ReadPrefixes(pattern, prefixes);
    bool match = false;
    if (start < pattern.size() && pattern[start] == '~') {
        match = SoundsLike(pattern.substr(start + 1), pattern.size(), buffers.TextBuffer, prefixes);
    } else {
        const std::string rest(start < pattern.size() ? pattern.substr(start) : " ");
        match = PlainSearch(rest, text, prefixes);
    }
    if (prefixes.Negate) match = !match;
    state().LastStatus = match ? -1 : 0;
    return match;
}

bool MatchPattern(SearchBuffers& buffers, std::string_view pattern, std::string_view text) {
    const auto fill = [](std::string& buffer, std::string_view value) {
        value = RightTrimmed(value.substr(0, std::min(value.size(), kSearchBufferWidth)));
        buffer.assign(kSearchBufferWidth, ' ');
        buffer.replace(0, value.size(), value);
    };
    fill(buffers.PatternBuffer, pattern);
    fill(buffers.TextBuffer, text);
    return TEXTSearch(buffers);
}

}  // namespace jqv
