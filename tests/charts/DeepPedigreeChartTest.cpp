// The ancestor chart and the map of a pedigree as deep as a work file goes: 127 generations
// whose line alternates fathers and mothers, born in years that come down to two digits, each
// in a town of their own number, the line collapsing twice (at generations 44 and 124 a
// person's parents stand twice). Every number printed is a person's whole number (or its
// position in its generation) or is marked cut; nothing runs past the width the map says it
// needs, and every chart name and continuation reference prints whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/AncestorChartFixture.h"
#include "charts/CutNumberChecks.h"
#include "reports/ReportsFixture.h"
#include "support/TextCount.h"

namespace jqv::testing {
namespace {

constexpr int kGenerations = 127;
// The generations at which the line's other parent shares the line's parents.
constexpr int kCollapses[] = {44, 124};

std::int16_t BirthYear(int generation) {
    return static_cast<std::int16_t>(1990 - 15 * generation);
}

// Ids as in AlternatingPedigreeFamilyFile: 1 the base, 2g the line's person of generation g,
// 2g + 1 the other parent.
TestFamilyFile DeepPedigree() {
    TestFamilyFile f = AlternatingPedigreeFamilyFile(kGenerations);
    for (std::size_t i = 0; i < f.Persons.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        f.Persons[i].BirthYear = BirthYear(id / 2);
        f.Persons[i].BirthPlace = "Town" + std::to_string(id);
    }
    // The family of generation g holds the child of generation g - 1: the other parent of
    // generation g - 1 becomes the line's sibling.
    for (const int g : kCollapses)
        f.Families[static_cast<std::size_t>(g) - 1].Children.push_back(2 * (g - 1) + 1);
    return f;
}

std::string Position(AhnentafelBits n, int generation) {
    return ExactDigits(n - (AhnentafelBits{1} << generation) + 1);
}

int GenerationOf(AhnentafelBits n) {
    int g = 0;
    for (AhnentafelBits m = n; m > 1; m >>= 1)
        ++g;
    return g;
}

class DeepPedigreeChart : public AncestorChart {
protected:
    void SetUp() override {
        AncestorChart::SetUp();
        ASSERT_TRUE(BuildFamilyFile(DeepPedigree()));
        ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, kGenerations, 0));
        numbers_ = AlternatingPedigreeNumbers(kGenerations);
        std::vector<AhnentafelBits> all(numbers_.begin() + 1, numbers_.end());
        // The parents of the other parent, where they stand the second time.
        for (const int g : kCollapses) {
            const AhnentafelBits other = numbers_[2 * static_cast<std::size_t>(g - 1) + 1];
            all.push_back(2 * other);
            all.push_back(2 * other + 1);
        }
        for (const AhnentafelBits n : all) {
            allowed_.push_back(ExactDigits(n));
            allowed_.push_back(Position(n, GenerationOf(n)));
        }
    }
    // The chart name of the person of the id: its generation and position.
    std::string ChartName(std::size_t id) const {
        const AhnentafelBits n = numbers_[id];
        const int g = GenerationOf(n);
        return std::to_string(g) + "-" + Position(n, g);
    }
    std::vector<AhnentafelBits> numbers_;
    std::vector<std::string> allowed_;
};

TEST_F(DeepPedigreeChart, EveryChartNamesAndNumbersItsPeopleWholeOrMarkedCut) {
    SetOption("ACHT", "ALIN", 1);
    for (const char layout : {'1', '2'}) {
        SCOPED_TRACE(layout);
        const std::string chart = PrintEveryChart(layout);
        EXPECT_EQ(UnmarkedNumbers(chart, allowed_), std::vector<std::string>{});
        // Each chart above the base's continues one below it, and the chart below refers to
        // it from its fifth generation.
        const std::string reference = layout == '1' ? "> " : ">";
        for (int g = 4; g <= kGenerations; g += 4) {
            for (const std::size_t id :
                 {2 * static_cast<std::size_t>(g), 2 * static_cast<std::size_t>(g) + 1}) {
                SCOPED_TRACE(id);
                EXPECT_TRUE(HoldsWhole(chart, "Ancestor Chart " + ChartName(id) + " for"));
                EXPECT_TRUE(HoldsWhole(chart, reference + ChartName(id)));
            }
        }
        // The line's parents where they stand the second time: the short layout refers to the
        // chart of their first place, and their number there.
        if (layout != '1') continue;
        for (const int g : kCollapses) {
            for (const std::size_t id :
                 {2 * static_cast<std::size_t>(g), 2 * static_cast<std::size_t>(g) + 1}) {
                SCOPED_TRACE(id);
                EXPECT_TRUE(HoldsWhole(
                    chart, "> " + ChartName(id) + "(" + ExactDigits(numbers_[id]) + ")"));
            }
        }
    }
}

// The work file of 127 generations needs a map wider than the page. Printed as wide as it
// needs, each person's line holds the person's number, id, name, year and town whole; printed
// within the page, the lines end at its edge and the numbers cut there are marked.
TEST_F(DeepPedigreeChart, TheMapIsAsWideAsItSaysOrMarksWhatItCuts) {
    SetOption("AMAP", "ALIN", 1);
    SetOption("AMAP", "PRID", 1);
    for (const char wider : {'Y', 'N'}) {
        SCOPED_TRACE(wider);
        Ui().Clear();
        Ui().Answer(wider);
        const std::string map = Print("AMAP");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        std::size_t width = 0;
        for (const RecordedMessage& m : Ui().Shown()) {
            if (m.code != "XXXXM009") continue;
            const std::string words = wider == 'Y' ? "Needs " : "Holds ";
            width = std::stoul(m.text.substr(m.text.find(words) + words.size()));
        }
        ASSERT_GT(width, 0u);
        std::size_t longest = 0;
        for (std::size_t from = 0; from < map.size();) {
            const std::size_t end = std::min(map.find("\r\n", from), map.size());
            longest = std::max(longest, end - from);
            from = end + 2;
        }
        EXPECT_LE(longest, width);
        EXPECT_EQ(UnmarkedNumbers(map, allowed_), std::vector<std::string>{});
        if (wider != 'Y') continue;
        EXPECT_GT(longest, 3u * kGenerations);
        for (std::size_t id = 1; id < numbers_.size(); ++id) {
            SCOPED_TRACE(id);
            const std::string year = std::to_string(BirthYear(static_cast<int>(id) / 2));
            EXPECT_TRUE(
                HoldsWhole(map, " " + ExactDigits(numbers_[id]) + " (" + std::to_string(id) + ")"));
            EXPECT_TRUE(HoldsWhole(map, ", born " + year + ", Town" + std::to_string(id)));
        }
    }
}

}  // namespace
}  // namespace jqv::testing
