// The kept-text store: kept texts never move while more are kept, and a copy of the store keeps
// the views of the texts kept before it valid and its later texts apart.

#include "reports/KeptTexts.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace jqv::testing {
namespace {

TEST(KeptTexts, KeptTextsStayAsTheyWereWhileManyMoreAreKept) {
    KeptTexts store;
    std::vector<std::string> texts;
    std::vector<std::string_view> kept;
    // Short and long texts, together well past one block, one longer than a block by itself.
    for (int i = 0; i < 2000; ++i)
        texts.push_back(
            std::string(static_cast<std::size_t>(i % 97), 'a' + static_cast<char>(i % 26)) +
            std::to_string(i));
    texts.push_back(std::string(40000, 'x'));
    // Every other text is kept as its two halves side by side.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view text = texts[i];
        const std::size_t half = i % 2 == 0 ? text.size() : text.size() / 2;
        kept.push_back(half == text.size() ? store.Keep(text)
                                           : store.Keep(text.substr(0, half), text.substr(half)));
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(kept[i], texts[i]) << i;
    EXPECT_TRUE(store.Keep("").empty());
    EXPECT_TRUE(store.Keep("", "").empty());
    EXPECT_EQ(store.Keep("", "second"), "second");
    EXPECT_EQ(store.Keep("first", ""), "first");
}

TEST(KeptTexts, ACopyKeepsTheEarlierViewsValidAndItsOwnTextsApart) {
    auto original = std::make_unique<KeptTexts>();
    const std::string_view before = original->Keep("kept before the copy");
    KeptTexts copy(*original);
    const std::string_view fromCopy = copy.Keep("kept by the copy");
    EXPECT_EQ(original->Keep("kept by the original"), "kept by the original");
    original.reset();
    EXPECT_EQ(before, "kept before the copy");
    EXPECT_EQ(fromCopy, "kept by the copy");
    KeptTexts assigned;
    assigned.Keep("kept before the assignment");
    assigned = copy;
    EXPECT_EQ(assigned.Keep("kept after it"), "kept after it");
    EXPECT_EQ(fromCopy, "kept by the copy");
}

}  // namespace
}  // namespace jqv::testing
