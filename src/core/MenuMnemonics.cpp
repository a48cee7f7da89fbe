#include "core/MenuMnemonics.h"

#include <array>

namespace jqv {

namespace {

bool Alphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

char Folded(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool WordStart(std::string_view caption, std::size_t i) {
    return i == 0 || !Alphanumeric(caption[i - 1]);
}

// The first position of the caption, word starts first if asked, whose letter is not taken.
std::size_t FreePosition(std::string_view caption, const std::array<bool, 256>& taken,
                         bool wordStarts) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (!Alphanumeric(c) || WordStart(caption, i) != wordStarts) continue;
        if (!taken[static_cast<unsigned char>(Folded(c))]) return i;
    }
    return kNoMnemonic;
}

// Which caption holds each letter (-1 none), and each caption's letter position.
struct Letters {
    std::array<int, 256> owner;
    std::vector<std::size_t> positions;
};

void Take(Letters& letters, std::string_view caption, std::size_t captionIndex, std::size_t at) {
    letters.owner[static_cast<unsigned char>(Folded(caption[at]))] = static_cast<int>(captionIndex);
    letters.positions[captionIndex] = at;
}

// Gives caption c a letter of its own: a free one, word starts first, or else one whose holder
// takes another letter of its caption in turn, through at most `moves` holders. Each letter is
// tried once per search, so the search ends. The letter c held before, if any, is left to the
// caller.
bool Seat(Letters& letters, const std::vector<std::string_view>& captions, std::size_t c,
          std::array<bool, 256>& tried, std::size_t moves) {
    const std::string_view caption = captions[c];
    std::array<bool, 256> taken{};
    for (std::size_t k = 0; k < taken.size(); ++k)
        taken[k] = letters.owner[k] >= 0;
    for (const bool wordStarts : {true, false}) {
        const std::size_t at = FreePosition(caption, taken, wordStarts);
        if (at == kNoMnemonic) continue;
        Take(letters, caption, c, at);
        return true;
    }
    if (moves == 0) return false;
    for (const bool wordStarts : {true, false}) {
        for (std::size_t i = 0; i < caption.size(); ++i) {
            if (!Alphanumeric(caption[i]) || WordStart(caption, i) != wordStarts) continue;
            const auto letter = static_cast<unsigned char>(Folded(caption[i]));
            if (tried[letter]) continue;
            tried[letter] = true;
            const int holder = letters.owner[letter];
            if (holder < 0 || static_cast<std::size_t>(holder) == c) continue;
            if (!Seat(letters, captions, static_cast<std::size_t>(holder), tried, moves - 1))
                continue;
            Take(letters, caption, c, i);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::size_t> MnemonicPositions(const std::vector<std::string_view>& captions) {
    return MnemonicPositions(captions, {});
}

std::vector<std::size_t> MnemonicPositions(const std::vector<std::string_view>& captions,
                                           const std::vector<std::size_t>& preferred) {
    Letters letters;
    letters.owner.fill(-1);
    letters.positions.assign(captions.size(), kNoMnemonic);
    std::array<bool, 256> taken{};
    for (std::size_t c = 0; c < captions.size(); ++c) {
        const std::string_view caption = captions[c];
        std::size_t at = c < preferred.size() ? preferred[c] : kNoMnemonic;
        if (at >= caption.size() || !Alphanumeric(caption[at]) ||
            taken[static_cast<unsigned char>(Folded(caption[at]))])
            at = FreePosition(caption, taken, true);
        if (at == kNoMnemonic) at = FreePosition(caption, taken, false);
        if (at == kNoMnemonic) continue;
        taken[static_cast<unsigned char>(Folded(caption[at]))] = true;
        Take(letters, caption, c, at);
    }
    // A caption left without a letter gets one where the others can make room: captions before
    // it move to other letters of their own, as few as will do.
    for (std::size_t c = 0; c < captions.size(); ++c) {
        for (std::size_t moves = 1; moves <= captions.size(); ++moves) {
            if (letters.positions[c] != kNoMnemonic) break;
            std::array<bool, 256> tried{};
            Seat(letters, captions, c, tried, moves);
        }
    }
    return letters.positions;
}

std::string MarkedCaption(std::string_view caption, std::size_t position) {
    std::string marked;
    marked.reserve(caption.size() + 2);
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (i == position) marked += '&';
        marked += caption[i];
        if (caption[i] == '&') marked += '&';
    }
    return marked;
}

}  // namespace jqv
