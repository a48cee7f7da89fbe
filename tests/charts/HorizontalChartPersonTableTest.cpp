// The horizontal box chart's table by person: an entry reads as set, every other one (and one
// past the table) as empty, until the table is reset.

#include "charts/HorizontalChartPersonTable.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace jqv {
namespace {

struct Entry {
    std::int32_t Page = 0;
    std::int32_t Line = 0;
};

TEST(HorizontalChartPersonTable, GivesBackWhatWasSetAndEmptyElsewhere) {
    ChartPersonTable<Entry> table;
    EXPECT_TRUE(table.Empty());
    table.Reset(5);
    table.Set(3, {2, 7});
    table.Set(5, {9, 9});  // past the table: ignored
    EXPECT_FALSE(table.Empty());
    for (std::size_t person = 0; person <= 6; ++person) {
        const Entry entry = table.Get(person);
        EXPECT_EQ(table.Holds(person), person == 3) << person;
        EXPECT_EQ(entry.Page, person == 3 ? 2 : 0) << person;
        EXPECT_EQ(entry.Line, person == 3 ? 7 : 0) << person;
    }
}

TEST(HorizontalChartPersonTable, ResetForgetsEveryEntry) {
    ChartPersonTable<Entry> table;
    table.Reset(4);
    table.Set(1, {1, 1});
    table.Reset(4);
    EXPECT_FALSE(table.Holds(1));
    EXPECT_EQ(table.Get(1).Line, 0);
}

}  // namespace
}  // namespace jqv
