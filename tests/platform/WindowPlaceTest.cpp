// Window places kept within the screen's available area.

#include <gtest/gtest.h>

#include "platform/WindowPlace.h"

namespace jqv {
namespace {

struct WithinCase {
    const char* name;
    TwipsRect place;
    TwipsRect within;
};

TEST(WindowPlace, APlaceIsMovedAsLittleAsItTakesToLieWithinTheArea) {
    // A screen of 1280 by 1024 pixels, without a panel of 40 pixels at the foot.
    const TwipsRect area{0, 0, 1280 * 15, 984 * 15};
    const WithinCase cases[] = {
        {"inside stays", {1500, 2000, 6000, 4500}, {1500, 2000, 6000, 4500}},
        // The Get Data dialog three quarters down a 1024-pixel screen, 329 pixels high.
        {"below the foot rises",
         {9000, 768 * 15, 6000, 329 * 15},
         {9000, 655 * 15, 6000, 329 * 15}},
        {"past the right edge comes left", {18000, 1000, 3000, 2000}, {16200, 1000, 3000, 2000}},
        {"left of the screen comes right", {-900, 1000, 3000, 2000}, {0, 1000, 3000, 2000}},
        {"above the screen comes down", {1000, -450, 3000, 2000}, {1000, 0, 3000, 2000}},
        {"larger than the area keeps its corner in it",
         {-100, 5000, 30000, 20000},
         {0, 0, 30000, 20000}},
    };
    for (const WithinCase& c : cases)
        EXPECT_EQ(WithinArea(c.place, area), c.within) << c.name;
    // An area that does not start at the origin (a second screen, a panel at the top).
    EXPECT_EQ(WithinArea({0, 0, 3000, 2000}, {19200, 600, 15000, 12000}),
              (TwipsRect{19200, 600, 3000, 2000}));
}

}  // namespace
}  // namespace jqv
