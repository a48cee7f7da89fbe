#include "reports/LineCells.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/TimeLineBar.h"

namespace jqv {
namespace {

using Codes = std::vector<std::int16_t>;

TEST(LineCells, TheLinkMarkShowsHowAParentLinkIsKnown) {
    EXPECT_EQ(LinkMark(0), ' ');
    EXPECT_EQ(LinkMark(1), '*');
    EXPECT_EQ(LinkMark(2), '?');
    EXPECT_EQ(LinkMark(3), 'I');
    EXPECT_EQ(LinkMark(4), ' ');
}

TEST(LineCells, IndentationDotsTheLevelsAboveAndNumbersThePersonsOwn) {
    // Level 3: the second child, by a link that is not natural.
    const Codes path = {0, 1, 12, 2 + 256};
    EXPECT_EQ(IndentationCells(path, 3, true), " .  .  2*");
    EXPECT_EQ(IndentationCells(path, 3, false), "         ");
    EXPECT_EQ(IndentationCells(path, 1, true), " 1 ");
    EXPECT_EQ(IndentationCells(path, 0, true), "");
    // A zero entry ends the path; a depth past the path's size stops there.
    EXPECT_EQ(IndentationCells(Codes{0, 3, 0, 5}, 3, true), " . ");
    EXPECT_EQ(IndentationCells(Codes{0, 3}, 4, true), " . ");
    // However deep the path, each level above the person's own is dotted.
    std::string deep;
    for (int level = 1; level < 100; ++level)
        deep += " . ";
    EXPECT_EQ(IndentationCells(Codes(101, 1), 100, true), deep + " 1 ");
    EXPECT_EQ(IndentationCells(Codes(101, 1), 120, true), deep + " . ");
    EXPECT_EQ(PathColumnCells(path, 3), " 1 12  2*");
}

TEST(LineCells, CellsPutInPlaceStopAtTheLinesEndAndTheColumnsWidth) {
    const Codes path = {0, 1, 12, 2 + 256};
    // The indentation overwrites what stands under it and nothing past the line's end.
    std::string line = "xxxxxxxxxxxx";
    EXPECT_EQ(PutIndentationCells(line, 5, path, 3, true), 9);
    EXPECT_EQ(line, "xxxx .  .  2");
    // The path column keeps to its width; a child number over 99 shows its last two digits.
    line = "xxxxxxxxxxxx";
    PutPathColumnCells(line, 2, Codes{0, 105, 7 + 512}, 2, 5);
    EXPECT_EQ(line, "x05  7xxxxxx");
    line = "xxxx";
    PutPathColumnCells(line, 0, path, 3, 5);
    PutPathColumnCells(line, 1, path, 3, 0);
    EXPECT_EQ(line, "xxxx");
    // An ID with its mark, cut at the line's end.
    line = "xxxxxxxxx";
    PutId5(line, 2, 42, '*');
    EXPECT_EQ(line, "x   42*xx");
    line = "xxxx";
    PutId5(line, 2, 12345);
    EXPECT_EQ(line, "x123");
    // A right-aligned number blanks the room before it; a longer one keeps its rightmost
    // characters; the line's end cuts either.
    line = "xxxxxxxx";
    PutRightAligned(line, 2, "-3", 4);
    EXPECT_EQ(line, "x  -3xxx");
    PutRightAligned(line, 6, "12345", 2);
    EXPECT_EQ(line, "x  -345x");
    PutRightAligned(line, 7, "9", 5);
    EXPECT_EQ(line, "x  -34  ");
    PutRightAligned(line, 1, "7", 0);
    PutRightAligned(line, 0, "7", 3);
    EXPECT_EQ(line, "x  -34  ");
}

TEST(LineCells, PathCellsKeptFromLineToLineAreThoseOfEachLinesOwnPath) {
    // A walk's lines one after another: deeper, a later sibling, back up, a new branch, a path
    // cut by a zero entry, a link mark that changes alone, and none.
    const struct {
        Codes path;
        std::int32_t depth;
    } lines[] = {
        {{0, 1, 12, 2 + 256}, 3}, {{0, 1, 12, 3}, 3},   {{0, 1, 12, 3, 1}, 4},
        {{0, 1, 5}, 2},           {{0, 2, 1, 1}, 3},    {{0, 2, 1, 0, 4}, 4},
        {{0, 2, 1 + 512}, 2},     {{0, 2, 1 + 512}, 0}, {{0, 105, 7 + 512}, 2},
    };
    PathColumnCellsMemo memo;
    for (const auto& l : lines) {
        const std::string fresh = PathColumnCells(l.path, l.depth);
        EXPECT_EQ(memo.Cells(l.path, l.depth), fresh) << fresh;
        // Put as the path column puts them: cut to the width and the line's end.
        std::string kept(10, 'x');
        std::string made(10, 'x');
        memo.Put(kept, 3, l.path, l.depth, 7);
        PutPathColumnCells(made, 3, l.path, l.depth, 7);
        EXPECT_EQ(kept, made) << fresh;
    }
}

TEST(LineCells, APointerNamesThePageAndLineOfTheEarlierAppearance) {
    EXPECT_EQ(AppearancePointer(12, 34), ">12 34");
    EXPECT_EQ(AppearancePointer(1, 5), ">1 5");
    // Page and line print whole, however many digits they take.
    EXPECT_EQ(AppearancePointer(12345, 1), ">12345 1");
    EXPECT_EQ(AppearancePointer(1000, 1234), ">1000 1234");
}

TEST(LineCells, AMarriagesYearsStandRightAlignedWithTheirMarkDirectlyAfter) {
    const struct {
        const char* Years;
        char Mark;
        const char* Word;
        const char* Cells;
    } cases[] = {
        {"2", '*', "years", "  2* years"},      {" 40", ' ', "years", " 40  years"},
        {"  22  ", '*', "years", " 22* years"}, {"123", '*', "yearlong", "123* yearl"},
        {"", ' ', "years", "     years"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarriageYearsCells(c.Years, c.Mark, c.Word), c.Cells) << c.Years;
}

TEST(LineCells, LifeYearsPrintWholeRightAlignedInFour) {
    const struct {
        std::int16_t Born, Died;
        const char* Cell;
    } cases[] = {
        {1820, 1880, "1820-1880"}, {942, 0, " 942-    "},       {0, 9999, "    - ???"},
        {0, 0, "    -    "},       {12345, 1880, "12345-1880"}, {1820, 12345, "1820-12345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LifeYearsCell(c.Born, c.Died), c.Cell) << c.Born << "-" << c.Died;
}

TEST(LineCells, TheRelIdPathListsTheChildNumbersDownFromTheAncestor) {
    EXPECT_EQ(RelIdPathText(Codes{2, 1, 3}), "(2,1,3)");
    EXPECT_EQ(RelIdPathText(Codes{1, 12 + 256, 2}), "(1,12,2)");
    EXPECT_EQ(RelIdPathText(Codes{}), "");
    EXPECT_EQ(RelIdPathText(Codes{255, 100, 10, 0}), "(255,100,10,0)");
    // Appended after the text already there.
    std::string text = "ID ";
    AppendRelIdPath(text, Codes{4, 99});
    EXPECT_EQ(text, "ID (4,99)");
}

TEST(LineCells, TheNextRunOfBlanksIsFoundFromAColumnOn) {
    const std::string text = "Spouse:  Mary  Ann";
    EXPECT_EQ(FindBlankRun(text, 1, 2), 8);
    EXPECT_EQ(FindBlankRun(text, 9, 2), 14);
    EXPECT_EQ(FindBlankRun(text, 15, 2), 0);
    EXPECT_EQ(FindBlankRun(text, 1, 1), 8);
    EXPECT_EQ(FindBlankRun(text, 40, 1), 0);
}

TEST(TimeLineBar, MarksStandWhereTheirYearsFallOnTheBar) {
    const TimeLineScale scale{.BeginYear = 1800, .EndYear = 2000, .Width = 50};
    const struct {
        int Year;
        int Position;
        int Symbol;
    } cases[] = {
        {1850, 12, 1},  // 12.5 rounds to even
        {1854, 14, 1},  // 13.5 rounds to even
        {1900, 25, 1}, {1790, 1, 0}, {1800, 1, 1}, {2000, 50, 1}, {2001, 50, 5},
    };
    for (const auto& c : cases) {
        const TimeMarkPlace place = PlaceTimeMark(scale, c.Year, timemark::kBirth);
        EXPECT_EQ(place.Position, c.Position) << c.Year;
        EXPECT_EQ(place.Symbol, c.Symbol) << c.Year;
    }
}

TEST(TimeLineBar, ALifeRunsFromTheBirthToTheDeath) {
    const TimeLineScale scale{.BeginYear = 1800, .EndYear = 2000, .Width = 50};
    std::string bar = EmptyTimeLineBar(scale);
    MarkTimeLine(scale, bar, 1850, timemark::kBirth, 1900);
    MarkTimeLine(scale, bar, 1900, timemark::kDeath, 1900);
    EXPECT_EQ(bar, std::string(11, '.') + "*" + std::string(12, '-') + "+" + std::string(25, '.'));

    std::string early = EmptyTimeLineBar(scale);
    MarkTimeLine(scale, early, 1790, timemark::kBirth, 9999);
    EXPECT_EQ(early, "<" + std::string(49, '.'));
}

TEST(TimeLineBar, ABarOfNoWidthHasNoMarks) {
    const TimeLineScale scale{.BeginYear = 1800, .EndYear = 2000, .Width = 0};
    std::string bar = EmptyTimeLineBar(scale);
    MarkTimeLine(scale, bar, 1850, timemark::kBirth, 0);
    EXPECT_EQ(bar, "");
}

}  // namespace
}  // namespace jqv
