#pragma once
// Texts a report composes once and shows again while it runs, kept side by side in large
// blocks rather than each in its own allocation: a kept text never moves, so a view of it stays
// valid for as long as the store lives. A copy of the store shares the blocks kept so far (the
// views a copied state holds stay valid with it) and keeps its own later texts in blocks of its
// own.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace jqv {

class KeptTexts {
public:
    KeptTexts() = default;
    KeptTexts(const KeptTexts& other) : blocks_(other.blocks_) {}
    KeptTexts& operator=(const KeptTexts& other) {
        blocks_ = other.blocks_;
        free_ = nullptr;
        room_ = 0;
        return *this;
    }
    ~KeptTexts() = default;

    // A copy of text that stays where it is while the store lives; empty for an empty text.
    std::string_view Keep(std::string_view text);
    // The same of first and second side by side, as one text.
    std::string_view Keep(std::string_view first, std::string_view second);

private:
    // Room for size characters (not 0), taken from the last block or a new one.
    char* Take(std::size_t size);

    std::vector<std::shared_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t room_ = 0;
};

}  // namespace jqv
