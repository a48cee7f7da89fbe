#include "reports/KeptTexts.h"

#include <algorithm>
#include <cstring>

namespace jqv {

namespace {

// Room for a few hundred names and vital texts; a longer text takes a block of its own size.
constexpr std::size_t kBlockSize = 16384;

}  // namespace

std::string_view KeptTexts::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > room_) {
        const std::size_t size = std::max(kBlockSize, text.size());
        blocks_.emplace_back(new char[size]);
        free_ = blocks_.back().get();
        room_ = size;
    }
    char* at = free_;
    std::memcpy(at, text.data(), text.size());
    free_ += text.size();
    room_ -= text.size();
    return {at, text.size()};
}

}  // namespace jqv
