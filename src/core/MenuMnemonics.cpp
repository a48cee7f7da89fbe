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

}  // namespace

std::vector<std::size_t> MnemonicPositions(const std::vector<std::string_view>& captions) {
    std::array<bool, 256> taken{};
    std::vector<std::size_t> positions;
    positions.reserve(captions.size());
    for (const std::string_view caption : captions) {
        std::size_t at = FreePosition(caption, taken, true);
        if (at == kNoMnemonic) at = FreePosition(caption, taken, false);
        if (at != kNoMnemonic) taken[static_cast<unsigned char>(Folded(caption[at]))] = true;
        positions.push_back(at);
    }
    return positions;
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
