// The connector line between two generation levels of the horizontal box chart: the line as a
// whole, worked out by hand, and every stretch of it drawn on its own (as a strip draws it)
// equal to the whole line cut to that stretch.

#include "charts/HorizontalChartConnector.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace jqv {
namespace {

// Line symbols 1 to 11 as the letters a to k.
constexpr std::array<char, 12> kLines = {' ', 'a', 'b', 'c', 'd', 'e',
                                         'f', 'g', 'h', 'i', 'j', 'k'};
// DWTH 15, BSEP 0: columns of 17, stems 8 characters into a half-column.
constexpr ConnectorGeometry kGeometry{17, 8};

ChartNode Node(std::int32_t half, std::int32_t parentHalf, bool first, bool last) {
    return ChartNode{
        .Half = half, .ParentHalf = parentHalf, .FirstOfBlock = first, .LastOfBlock = last};
}

std::string Draw(const std::vector<ChartNode>& nodes, bool rootOnTop, std::int64_t from,
                 std::size_t width) {
    std::string line(width, ' ');
    DrawConnector(nodes, PlanConnector(nodes, kGeometry), kGeometry, kLines, rootOnTop, from, line);
    return line;
}

struct Case {
    const char* Name;
    std::vector<ChartNode> Nodes;
    bool RootOnTop;
    const char* Whole;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Three children, the parent over the middle one.
        {"parent on the middle child",
         {Node(1, 3, true, false), Node(3, 3, false, false), Node(5, 3, false, true)},
         true,
         "        aggggggggggggggggkggggggggggggggggc        "},
        // Two children with the parent on the half-column between them.
        {"parent between two children",
         {Node(1, 2, true, false), Node(3, 2, false, true)},
         true,
         "        agggggggbggggggggc"},
        {"root at the bottom",
         {Node(1, 2, true, false), Node(3, 2, false, true)},
         false,
         "        hgggggggiggggggggj"},
        // An only child, then a block over an empty half-column whose parent stands on it.
        {"only child and a block over an empty half-column",
         {Node(1, 1, true, true), Node(3, 6, true, false), Node(9, 6, false, true)},
         true,
         "        d                aggggggggggggggggggggggggbgggggggggggggggggggggggggc"},
        // The first child on the parent's own half-column, the last one far off.
        {"first child on the parent",
         {Node(2, 2, true, false), Node(9, 2, false, true)},
         true,
         "                fgggggggggggggggggggggggggggggggggggggggggggggggggggggggggggc"},
        // A block cut short by an only child has no junction; a last flag with no block open
        // stands alone.
        {"damaged block flags",
         {Node(1, 4, true, false), Node(5, 4, false, false), Node(7, 7, true, true),
          Node(9, 0, false, true)},
         true,
         "        agggggggggggggggggggggggggggggggggigggggggg        d                d"},
    };
    return cases;
}

TEST(HorizontalChartConnector, TheWholeLineIsAsWorkedOutByHand) {
    for (const Case& c : Cases()) {
        const std::string expected = c.Whole;
        EXPECT_EQ(Draw(c.Nodes, c.RootOnTop, 0, expected.size()), expected) << c.Name;
    }
}

TEST(HorizontalChartConnector, EveryStretchIsTheWholeLineCut) {
    for (const Case& c : Cases()) {
        const std::string whole = c.Whole;
        const auto size = static_cast<std::int64_t>(whole.size());
        for (std::size_t width : {1u, 5u, 9u, 17u, 40u}) {
            for (std::int64_t from = -3; from <= size; ++from) {
                std::string expected(width, ' ');
                for (std::size_t k = 0; k < width; ++k) {
                    const std::int64_t at = from + static_cast<std::int64_t>(k);
                    if (at >= 0 && at < size) expected[k] = whole[static_cast<std::size_t>(at)];
                }
                EXPECT_EQ(Draw(c.Nodes, c.RootOnTop, from, width), expected)
                    << c.Name << " from " << from << " width " << width;
            }
        }
    }
}

TEST(HorizontalChartConnector, TheWalkOnFindsTheSearchedFirstNode) {
    for (const Case& c : Cases()) {
        const std::int64_t end = static_cast<std::int64_t>(std::string_view(c.Whole).size()) + 20;
        for (std::int64_t before = -3; before <= end; ++before) {
            const std::size_t start = FirstNodeReaching(c.Nodes, kGeometry, before);
            for (std::int64_t from = before; from <= end; ++from)
                EXPECT_EQ(FirstNodeReachingAfter(c.Nodes, kGeometry, from, start),
                          FirstNodeReaching(c.Nodes, kGeometry, from))
                    << c.Name << " from " << from << " after " << before;
        }
    }
}

}  // namespace
}  // namespace jqv
