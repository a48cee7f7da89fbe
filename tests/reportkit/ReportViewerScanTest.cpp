// The viewer's scan and page model on report files held in memory: the pages and lines found,
// the status line's figures, and each page as the viewer shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RunTimeError.h"
#include "reportkit/ReportViewerFile.h"
#include "reportkit/ReportViewerPage.h"
#include "reportkit/ReportViewerScan.h"

namespace jqv {
namespace {

ReportFileReader MemoryReader(const std::string& bytes) {
    return [&bytes](std::int64_t position, std::size_t count) {
        return std::string_view(bytes).substr(static_cast<std::size_t>(position - 1), count);
    };
}

ReportFileIndex Scan(const std::string& bytes) {
    return IndexReportFile(static_cast<std::int64_t>(bytes.size()), MemoryReader(bytes));
}

std::string Page(const std::string& bytes, const ReportFileIndex& index, int page, int offset = 0) {
    return AssembleReportPage(index, page, offset, MemoryReader(bytes)).Text;
}

// Lines of the given width made of one letter each, with CR LF.
std::string Lines(int count, int width, char letter = 'a') {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += std::string(static_cast<std::size_t>(width), static_cast<char>(letter + i % 26)) +
               "\r\n";
    return out;
}

constexpr std::string_view kFormFeedLine = "\f\r\n";

TEST(ReportViewerScan, ThreePagesOfFourLinesGiveTheStatusLineFigures) {
    const std::string file = Lines(4, 11) + std::string(kFormFeedLine) + Lines(4, 11) +
                             std::string(kFormFeedLine) + Lines(4, 11);
    ASSERT_EQ(file.size(), 162u);
    const ReportFileIndex index = Scan(file);
    EXPECT_EQ(FileStatisticsText(index),
              "Total of:16 Lines, 3 Pages; Page Width=11, Page Length=7;  File Size=162; "
              "#Buffers=1");
    // Page 1 is its four lines; every later page begins with the empty rest of the form-feed
    // line, and the form feed itself is never shown.
    EXPECT_EQ(Page(file, index, 1), Lines(4, 11));
    EXPECT_EQ(Page(file, index, 2), "\r\n" + Lines(4, 11));
    EXPECT_EQ(Page(file, index, 3), "\r\n" + Lines(4, 11));
    EXPECT_EQ(AssembleReportPage(index, 2, 0, MemoryReader(file)).FirstLine, 6);
    ASSERT_EQ(index.PageStarts.size(), 4u);
    EXPECT_EQ(index.PageStarts[3], 163);  // the end mark
    EXPECT_EQ(index.LineStarts[16], 163);
}

TEST(ReportViewerScan, AFormFeedThatEndsTheFileOpensNoPage) {
    // The report writer ends every page with a form feed, the last one too: two pages, not
    // three, whether the form feed stands alone or on a line of its own.
    for (const std::string& end : {std::string("\f"), std::string(kFormFeedLine)}) {
        const std::string file = Lines(3, 5) + end + Lines(2, 5) + end;
        const ReportFileIndex index = Scan(file);
        EXPECT_EQ(index.PageCount, 2);
        EXPECT_EQ(index.LineCount, end == "\f" ? 7 : 8);
        ASSERT_EQ(index.PageStarts.size(), 3u);
        EXPECT_EQ(index.PageStarts[2], static_cast<std::int64_t>(file.size()) + 1);  // end mark
        EXPECT_EQ(Page(file, index, 2), (end == "\f" ? "" : "\r\n") + Lines(2, 5));
        EXPECT_FALSE(AssembleReportPage(index, 3, 0, MemoryReader(file)).Shown);
    }
    // A form feed with more after it still starts a page, an empty one between two form feeds.
    const std::string blank = Lines(1, 5) + "\f\f" + Lines(1, 5);
    EXPECT_EQ(Scan(blank).PageCount, 3);
    EXPECT_EQ(Scan(Lines(1, 5) + "\f\f").PageCount, 2);
    EXPECT_EQ(Scan(Lines(1, 5) + "\f\r\n\r\n").PageCount, 2);
}

TEST(ReportViewerScan, AnEmptyFileHasNoPagesAndNoLines) {
    const ReportFileIndex index = Scan("");
    EXPECT_EQ(FileStatisticsText(index),
              "Total of:0 Lines, 0 Pages; Page Width=0, Page Length=0;  File Size=0; #Buffers=0");
    EXPECT_FALSE(AssembleReportPage(index, 1, 0, MemoryReader("")).Shown);
    EXPECT_FALSE(AssembleReportPage(index, 0, 0, MemoryReader("")).Shown);
}

TEST(ReportViewerScan, WithoutFormFeedsAFileLongerThanALoadIsCutAtLineBoundaries) {
    // 500 lines of 80 characters (41,000 bytes): the first load ends inside line 400.
    const std::string file = Lines(500, 80);
    const ReportFileIndex index = Scan(file);
    EXPECT_EQ(index.BufferCount, 2);
    ASSERT_EQ(index.PageCount, 2);
    EXPECT_EQ(index.LineCount, 500);
    EXPECT_EQ(index.PageLength, 500);  // no form feed: the line count
    EXPECT_EQ(index.PageStarts[1], 399 * 82 + 1);
    EXPECT_EQ(Page(file, index, 1), Lines(399, 80));
    EXPECT_EQ(AssembleReportPage(index, 2, 0, MemoryReader(file)).FirstLine, 400);
    // A file of one load is one page.
    EXPECT_EQ(Scan(Lines(399, 80)).PageCount, 1);
}

TEST(ReportViewerScan, AfterTheFirstFormFeedLoadsStartNoPagesAndALongPageShowsItsFirstLoad) {
    const std::string file = Lines(2, 10) + std::string(kFormFeedLine) + Lines(600, 80);
    const ReportFileIndex index = Scan(file);
    EXPECT_EQ(index.BufferCount, 2);
    ASSERT_EQ(index.PageCount, 2);
    const std::string second = Page(file, index, 2);
    EXPECT_EQ(second.size(), kViewerBufferLength);
    EXPECT_EQ(second.substr(0, 84), "\r\n" + Lines(1, 80));
}

TEST(ReportViewerScan, AColumnOffsetPastALinesEndShowsItEmptyAndLongLinesAreCutAt512) {
    const std::string file = "short\r\n" + std::string(600, 'x') + "\r\n" + "tail\r\n";
    const ReportFileIndex index = Scan(file);
    EXPECT_EQ(index.WidestLine, 600);
    EXPECT_EQ(Page(file, index, 1), "short\r\n" + std::string(512, 'x') + "\r\n" + "tail\r\n");
    // From column 10: the short lines are empty, the long one still 512 characters.
    EXPECT_EQ(Page(file, index, 1, 10), "\r\n" + std::string(512, 'x') + "\r\n" + "\r\n");
    // From column 100 the long line's rest (500 characters) fits with its CR LF.
    EXPECT_EQ(Page(file, index, 1, 100), "\r\n" + std::string(500, 'x') + "\r\n" + "\r\n");
    // From column 4 "short" keeps its "t" with its CR LF.
    EXPECT_EQ(Page(file, index, 1, 4).substr(0, 3), "t\r\n");
}

TEST(ReportViewerScan, NulBytesAreShownAsBlanks) {
    const std::string file = std::string("a\0b", 3) + "\r\n";
    const ReportFileIndex index = Scan(file);
    EXPECT_EQ(Page(file, index, 1), "a b\r\n");
}

TEST(ReportViewerScan, BadInputAlwaysMovesForward) {
    // A line longer than a load is taken up to the load's end; the rest is the next line.
    const std::string longLine = std::string(40000, 'z') + "\r\nend\r\n";
    const ReportFileIndex index = Scan(longLine);
    EXPECT_EQ(index.LineCount, 3);
    EXPECT_EQ(index.LineWidths[0], static_cast<std::int16_t>(kViewerBufferLength));
    EXPECT_EQ(index.LineWidths[1], 40000 - static_cast<int>(kViewerBufferLength));
    EXPECT_EQ(index.PageCount, 2);
    // A last line without CR LF is a line.
    const std::string open = "one\r\ntwo";
    const ReportFileIndex openIndex = Scan(open);
    EXPECT_EQ(openIndex.LineCount, 2);
    EXPECT_EQ(openIndex.LineWidths[1], 3);
    EXPECT_EQ(Page(open, openIndex, 1), "one\r\ntwo");
    // A lone CR is part of its line.
    EXPECT_EQ(Scan("a\rb\r\n").LineCount, 1);
}

TEST(ReportViewerScan, MoreThan32700PagesIsAnOverflow) {
    EXPECT_EQ(Scan(std::string(32699, '\f') + "x").PageCount, 32700);
    try {
        Scan(std::string(32700, '\f') + "x");
        FAIL() << "the scan took 32,701 pages";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), err::kOverflow);
    }
}

TEST(ReportViewerScan, TheStatusLineCountsUpAsPagesAreFound) {
    const std::string file = Lines(1, 3) + "\f" + Lines(1, 3) + "\f" + Lines(1, 3);
    std::vector<int> pages;
    IndexReportFile(static_cast<std::int64_t>(file.size()), MemoryReader(file),
                    [&](const ReportFileIndex& index) { pages.push_back(index.PageCount); });
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 3}));
}

TEST(ReportViewerPrintRange, RangesAreKeptInsideThePages) {
    struct Case {
        PrintWhat What;
        int Shown, From, To;
        int First, Last;
    };
    const Case cases[] = {
        {PrintWhat::AllPages, 2, 0, 0, 1, 6}, {PrintWhat::ThisPage, 4, 1, 6, 4, 4},
        {PrintWhat::Pages, 4, 2, 3, 2, 3},    {PrintWhat::Pages, 4, 0, 2, 1, 2},
        {PrintWhat::Pages, 4, 5, 9, 5, 6},    {PrintWhat::Pages, 4, 5, 3, 5, 3},
    };
    for (const Case& c : cases) {
        const PageRange range = PagesToPrint(c.What, c.Shown, c.From, c.To, 6);
        EXPECT_EQ(range.First, c.First) << c.From << "-" << c.To;
        EXPECT_EQ(range.Last, c.Last) << c.From << "-" << c.To;
    }
}

}  // namespace
}  // namespace jqv
