// The keyboard letters of the main window's menus: one per caption, none twice in a menu, the
// captions' words unchanged.

#include "core/MenuMnemonics.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "core/MainMenus.h"

namespace jqv {
namespace {

TEST(MenuMnemonicsTest, ALetterTakenByAnEarlierCaptionGoesToTheNextWordOrLetter) {
    const struct Case {
        std::vector<std::string_view> Captions;
        std::vector<std::size_t> Positions;
    } cases[] = {
        {{"File", "Relationships", "Select Records", "Reports/Charts", "Utilities", "About"},
         {0, 0, 0, 8, 0, 0}},
        {{"Ancestor", "Descendant", "Relative"}, {0, 0, 0}},
        {{"Ancestor", "Ancestor Generations"}, {0, 9}},  // the next word start
        {{"Date", "Dates"}, {0, 1}},                     // a letter inside the word
        {{"4Gen/5Gen", "Map"}, {0, 0}},                  // a digit will do
        {{"A", "a", "--"}, {0, kNoMnemonic, kNoMnemonic}},
        // Every letter taken: an earlier caption moves to a letter of its own to make room.
        {{"Re", "Es", "Sx", "Res"}, {0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Captions.front()));
        EXPECT_EQ(MnemonicPositions(c.Captions), c.Positions);
    }
}

TEST(MenuMnemonicsTest, TheMarkGoesBeforeTheLetterAndAnAmpersandIsDoubled) {
    EXPECT_EQ(MarkedCaption("Reports/Charts", 8), "Reports/&Charts");
    EXPECT_EQ(MarkedCaption("Salt & Pepper", 0), "&Salt && Pepper");
    EXPECT_EQ(MarkedCaption("--", kNoMnemonic), "--");
}

// The captions of the menu bar (the main items and About), or of one menu.
std::vector<std::vector<std::string_view>> EveryMenusCaptions() {
    std::vector<std::vector<std::string_view>> menus(1);
    for (const std::string_view top : {kMenuBar, kAboutMenu}) {
        for (const MenuItem& item : FindMenuArray(top)->Items)
            menus.front().push_back(item.Caption);
    }
    for (const MenuArray& array : MainMenuArrays()) {
        if (array.Name == kMenuBar || array.Name == kAboutMenu) continue;
        std::vector<std::string_view>& captions = menus.emplace_back();
        for (const MenuItem& item : array.Items)
            captions.push_back(item.Caption);
    }
    return menus;
}

TEST(MenuMnemonicsTest, EveryMainMenuCaptionHasALetterOfItsOwnInItsMenu) {
    for (const std::vector<std::string_view>& captions : EveryMenusCaptions()) {
        SCOPED_TRACE(std::string(captions.front()));
        const std::vector<std::size_t> positions = MnemonicPositions(captions);
        std::set<char> letters;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            ASSERT_NE(positions[i], kNoMnemonic) << captions[i];
            const char letter = static_cast<char>(std::toupper(captions[i][positions[i]]));
            EXPECT_TRUE(letters.insert(letter).second) << captions[i];
        }
    }
}

}  // namespace
}  // namespace jqv
