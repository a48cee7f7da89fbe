// The lineage of a register entry, on a family with pedigree collapse: the reader walks it back
// from an entry through the children lists, each step to the entry whose list numbers the
// person, with the numeral and the register number that list shows.

#include <cctype>
#include <cstdint>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "reports/RegisterFixture.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::testing {
namespace {

// Adam (1) x Eve (2): Cora (3), then Ben (4). Cora x Hal (5): Ella (6). Ben x Una (7): Dan (8).
// The cousins Dan and Ella: Finn (9) and Gail (10). Finn x Ivy (11): Jon (12). Finn, Gail and
// Jon descend from Adam through both Dan and Ella; in the work file's generation order Finn is
// met first under Ella, the elder line. Ella, a wife all of whose children are her husband's,
// has no entry of her own under the shipped bypass.
TestFamilyFile CousinsFamilyFile() {
    const auto person = [](const char* given, char sex, std::int16_t born) {
        return TestPerson{.Surname = "LINE", .GivenNames = given, .Sex = sex, .BirthYear = born};
    };
    return {
        .Persons = {person("Adam", 'M', 1800), person("Eve", 'F', 1802), person("Cora", 'F', 1825),
                    person("Ben", 'M', 1827), person("Hal", 'M', 1824), person("Ella", 'F', 1850),
                    person("Una", 'F', 1829), person("Dan", 'M', 1852), person("Finn", 'M', 1875),
                    person("Gail", 'F', 1877), person("Ivy", 'F', 1878), person("Jon", 'M', 1900)},
        .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3, 4}},
                     {.FirstSpouse = 5, .SecondSpouse = 3, .Children = {6}},
                     {.FirstSpouse = 4, .SecondSpouse = 7, .Children = {8}},
                     {.FirstSpouse = 8, .SecondSpouse = 6, .Children = {9, 10}},
                     {.FirstSpouse = 9, .SecondSpouse = 11, .Children = {12}}}};
}

// A step of a lineage: the child's numeral and the parent's register number (0 when not shown).
using Step = std::pair<std::string, int>;

struct Entry {
    std::vector<Step> Lineage;
    // The numbered children of the entry's list: register number and numeral.
    std::map<int, std::string> Children;
};

std::vector<Step> ParseLineage(const std::string& text) {
    std::vector<Step> steps;
    std::stringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        const std::size_t dot = piece.find('.');
        const std::string numeral = piece.substr(0, dot);
        const bool number =
            !numeral.empty() && std::isdigit(static_cast<unsigned char>(numeral[0]));
        if (number)
            steps.emplace_back("", std::stoi(numeral));
        else
            steps.emplace_back(numeral,
                               dot == std::string::npos ? 0 : std::stoi(piece.substr(dot + 1)));
    }
    return steps;
}

// The entries of a register by number: "  9. Finn LINE (i.8,i.4,ii.1), born ..." opens an entry,
// "  12.        i Jon LINE" lists a numbered child under it.
std::map<int, Entry> ParseRegister(const std::string& text) {
    static const std::regex entry(R"(^ {7}(\d+)\. [A-Za-z]+ [A-Z]+(?: \(([^)]*)\))?)");
    static const std::regex child(R"(^ {10}(\d+)\. +([ivxlc]+) )");
    std::map<int, Entry> entries;
    int current = 0;
    std::stringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, entry)) {
            current = std::stoi(m[1]);
            entries[current].Lineage = ParseLineage(m[2]);
        } else if (current != 0 && std::regex_search(line, m, child)) {
            entries[current].Children[std::stoi(m[1])] = m[2];
        }
    }
    return entries;
}

class RegisterLineage : public RegisterRun {};

TEST_F(RegisterLineage, EachStepLeadsToTheEntryWhoseChildrenListNumbersThePerson) {
    ASSERT_TRUE(BuildFamilyFile(CousinsFamilyFile()));
    const struct {
        const char* Name;
        std::int16_t Numerals, Numbers;
    } cases[] = {
        {"numerals", 2, 2},
        {"numerals and register numbers", 1, 1},
        {"register numbers", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Build(2, 1, 0, 4);
        SetOptions({{"NGSC", c.Numerals}, {"NGSR", c.Numbers}});
        const std::string text = Print();
        const std::map<int, Entry> entries = ParseRegister(text);
        // Adam, Cora, Ben, Dan and Finn; Ella is printed with Dan, Gail and Jon with their parents.
        ASSERT_EQ(entries.size(), 5u) << text;
        int walked = 0;
        for (const auto& [number, e] : entries) {
            // Each step: the entry of the parent lists this entry's person under the numeral.
            int at = number;
            for (std::size_t i = 0; i < e.Lineage.size(); ++i) {
                SCOPED_TRACE("entry " + std::to_string(number) + ", step " + std::to_string(i));
                int parent = 0;
                for (const auto& [p, other] : entries)
                    if (other.Children.count(at) != 0) parent = p;
                ASSERT_NE(parent, 0) << text;
                const Step& step = e.Lineage[i];
                if (!step.first.empty()) {
                    EXPECT_EQ(step.first, entries.at(parent).Children.at(at)) << text;
                }
                if (step.second != 0) {
                    EXPECT_EQ(step.second, parent) << text;
                }
                // The rest of the lineage is the parent's own.
                const std::vector<Step>& rest = entries.at(parent).Lineage;
                EXPECT_EQ(std::vector<Step>(e.Lineage.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                            e.Lineage.end()),
                          rest)
                    << text;
                at = parent;
                ++walked;
            }
            if (!e.Lineage.empty()) {
                EXPECT_EQ(at, 1) << "entry " << number << "\n" << text;
            }
        }
        EXPECT_EQ(walked, 7) << text;
    }
}

}  // namespace
}  // namespace jqv::testing
