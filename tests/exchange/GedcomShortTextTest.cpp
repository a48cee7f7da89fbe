// The short values of GEDCOM lines made in place: numbers whole, and what fits of one at the end
// of the room.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "exchange/GedcomShortText.h"

namespace jqv {
namespace {

// The cases cover each change in the number of digits, zeros inside and at the end of a number,
// and the sign. INT64_MIN is there because its magnitude does not fit a positive int64, so
// negating it first would overflow.
TEST(GedcomShortTextTest, NumbersGoInWhole) {
    const struct {
        std::int64_t number;
        std::string_view text;
    } cases[] = {
        {0, "@I0"},
        {7, "@I7"},
        {10, "@I10"},
        {99, "@I99"},
        {100, "@I100"},
        {909, "@I909"},
        {1000, "@I1000"},
        {2900, "@I2900"},
        {9999, "@I9999"},
        {10000, "@I10000"},
        {-42, "@I-42"},
        {INT64_MIN, "@I-9223372036854775808"},
        {INT64_MAX, "@I9223372036854775807"},
    };
    for (const auto& c : cases) {
        GedcomShortText text("@I");
        EXPECT_EQ(text.AppendNumber(c.number).View(), c.text) << c.number;
    }
}

TEST(GedcomShortTextTest, ANumberPastTheRoomKeepsItsFirstDigits) {
    // The filler leaves three places free, whatever the size of the room.
    const std::string filler(GedcomShortText::kRoom - 3, 'x');
    for (const auto& [number, end] : {std::pair<std::int64_t, std::string_view>{12345, "123"},
                                      {-98765, "-98"},
                                      {123, "123"},
                                      {4567, "456"},
                                      {89, "89@"}}) {
        GedcomShortText text(filler);
        // Once the room is full the '@' is dropped as well: 4567 leaves "456". A sign takes a
        // place, so -98765 leaves "-98", while 89 leaves one place and the '@' still fits.
        const std::string_view view = text.AppendNumber(number).Append('@').View();
        EXPECT_EQ(view.size(), GedcomShortText::kRoom) << number;
        EXPECT_EQ(view.substr(filler.size()), end) << number;
    }
}

}  // namespace
}  // namespace jqv
