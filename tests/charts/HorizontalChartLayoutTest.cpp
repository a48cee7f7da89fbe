// The geometry of the horizontal box chart: half-column widths and starts, mirrored
// half-columns, the chart's width and its centring on the page.

#include "charts/HorizontalChartLayout.h"

#include <gtest/gtest.h>

namespace jqv {
namespace {

// An odd half-column gets the column width halved and rounded down, an even one the rest, so the
// two add up to the column: 17 gives 8 and 9, 5 gives 2 and 3.
TEST(HorizontalChartLayout, HalfColumnsOfAnOddColumnTakeEightAndNine) {
    const struct {
        std::int32_t W, H;
        bool Whole;
        std::int32_t Chars;
    } cases[] = {{17, 1, false, 8}, {17, 2, false, 9}, {17, 3, false, 8},
                 {17, 4, false, 9}, {17, 3, true, 17}, {16, 1, false, 8},
                 {16, 2, false, 8}, {5, 1, false, 2},  {5, 2, false, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(HalfColumnWidth(c.H, c.Whole, c.W), c.Chars) << c.W << " " << c.H;
}

// Half-columns count from 1 but starts from 0: number 4 follows one full column and an 8, 17 + 8 =
// 25.
TEST(HorizontalChartLayout, HalfColumnsStartWhereTheirNeighboursEnd) {
    const struct {
        std::int32_t H;
        std::int64_t Start;
    } cases[] = {{1, 0}, {2, 8}, {3, 17}, {4, 25}, {5, 34}, {6, 42}};
    for (const auto& c : cases)
        EXPECT_EQ(HalfColumnStart(c.H, 17), c.Start) << c.H;
}

// A box at the highest half-column also covers the next one: 5 reaches 6, three columns or 51; 4
// reaches 5, 2 * 17 + 8 = 42.
TEST(HorizontalChartLayout, ChartWidthsCountWholeColumnsAndATrailingHalf) {
    const struct {
        std::int32_t Hi, W;
        std::int64_t Width;
    } cases[] = {{5, 17, 51}, {4, 17, 42}, {1, 17, 17}, {2, 17, 17 + 8}, {3, 10, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(HorizontalChartWidth(c.Hi, c.W), c.Width) << c.Hi << " " << c.W;
}

// Arrangement 2 mirrors as highest + 1 - half, so 4 of 5 becomes 2; arrangement 1 keeps it.
TEST(HorizontalChartLayout, MirroringCountsFromTheRight) {
    EXPECT_EQ(ArrangedHalfColumn(1, 5, 2), 5);
    EXPECT_EQ(ArrangedHalfColumn(4, 5, 2), 2);
    EXPECT_EQ(ArrangedHalfColumn(4, 5, 1), 4);
}

// Half the spare width, rounded down: 29 gives 14, and 80 - 42 - 4 - 2 = 32 gives 16. A chart
// wider than the page gets 0, not a negative count.
TEST(HorizontalChartLayout, ANarrowChartIsCentred) {
    EXPECT_EQ(CentringBlanks(80, 51, 0, 0), 14);
    EXPECT_EQ(CentringBlanks(80, 42, 4, 2), 16);
    EXPECT_EQ(CentringBlanks(40, 51, 0, 0), 0);
}

// Width falls back to 15 and gap to 0; two more characters make 17, as 10 + 2 + 2 makes 14.
TEST(HorizontalChartLayout, BoxWidthAndGapOptionsBelowOneFallBack) {
    EXPECT_EQ(ColumnWidthOf(0, 0), 17);
    EXPECT_EQ(ColumnWidthOf(-3, -2), 17);
    EXPECT_EQ(ColumnWidthOf(10, 2), 14);
}

}  // namespace
}  // namespace jqv
