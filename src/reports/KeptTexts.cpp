#include "reports/KeptTexts.h"

#include <algorithm>
#include <cstring>

namespace jqv {

namespace {

// Room for a few hundred names and vital texts; a longer text takes a block of its own size.
constexpr std::size_t kBlockSize = 16384;

}  // namespace

char* KeptTexts::Take(std::size_t size) {
    if (size > room_) {
        const std::size_t block = std::max(kBlockSize, size);
        blocks_.emplace_back(new char[block]);
        free_ = blocks_.back().get();
        room_ = block;
    }
    char* at = free_;
    free_ += size;
    room_ -= size;
    return at;
}

std::string_view KeptTexts::Keep(std::string_view text) {
    if (text.empty()) return {};
    char* at = Take(text.size());
    std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
}

std::string_view KeptTexts::Keep(std::string_view first, std::string_view second) {
    if (first.empty()) return Keep(second);
    if (second.empty()) return Keep(first);
    const std::size_t size = first.size() + second.size();
    char* at = Take(size);
    std::memcpy(at, first.data(), first.size());
    std::memcpy(at + first.size(), second.data(), second.size());
    return {at, size};
}

}  // namespace jqv
