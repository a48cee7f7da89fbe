// The register entries: lineages, children lists, marriages, addresses and records, printed
// through the whole register run on small family files.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportIndexFixture.h"
#include "reports/RegisterProgram.h"
#include "reports/RegisterFixture.h"
#include "support/Golden.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::testing {
namespace {

// Old SMITH (1) has one child, William (2), who has four children by no known mother: Bob (3),
// Carl (4), Dan (5) and John (6). John and his wife Mary GRAY (9) have Ken (7) and Lucy (8).
TestFamilyFile LineageFamilyFile() {
    TestFamilyFile file;
    for (const char* given : {"Old", "William", "Bob", "Carl", "Dan", "John", "Ken", "Lucy"})
        file.Persons.push_back({.Surname = "SMITH", .GivenNames = given, .Sex = 'M'});
    file.Persons[7].Sex = 'F';
    file.Persons.push_back({.Surname = "GRAY", .GivenNames = "Mary", .Sex = 'F'});
    file.Families = {{.FirstSpouse = 1, .Children = {2}},
                     {.FirstSpouse = 2, .Children = {3, 4, 5, 6}},
                     {.FirstSpouse = 6, .SecondSpouse = 9, .Children = {7, 8}}};
    return file;
}

class RegisterEntries : public RegisterRun {};

TEST_F(RegisterEntries, LineageShowsTheChildNumeralsRegisterNumbersAndGivenNamesUpTheBlock) {
    ASSERT_TRUE(BuildFamilyFile(LineageFamilyFile()));
    SetOptions({{"BYPS", 0}, {"PLIN", 1}, {"NGSC", 1}, {"NGSR", 1}, {"NGSN", 1}});
    // Bob's relatives one generation up and two down: William's block holds John and Lucy.
    Build(3, 3, 1, 2);
    Ui().Answer('2');  // the descendant section
    const std::string relatives = Print();
    EXPECT_NE(relatives.find("Lucy SMITH (ii.5 John,iv.2 William)[2]"), std::string::npos)
        << relatives;
    // Only the child numerals with PLIN alone, in Old's descendants.
    SetOptions({{"BYPS", 0}, {"PLIN", 1}, {"NGSC", 2}, {"NGSR", 2}, {"NGSN", 2}});
    Build(2, 1, 0, 4);
    const std::string descendants = Print();
    EXPECT_NE(descendants.find("Lucy SMITH (ii,iv,i)"), std::string::npos) << descendants;
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

// The whole register of each kind of work file on the register family, with the records, their
// addresses and all comments printed: Adam's descendants, Gus's ancestors, and Ben's relatives
// (two up, two down) with each answer to the section question.
TEST_F(RegisterEntries, TheRegisterOfEachKindEqualsItsCheckedText) {
    const struct {
        std::int16_t Kind;
        std::int16_t Base;
        int Up;
        int Down;
        int Answer;
        const char* Golden;
    } cases[] = {
        {2, 1, 0, 3, 0, "reports/REGR-descendants.txt"},
        {1, 7, 2, 0, 0, "reports/REGR-ancestors.txt"},
        {3, 3, 1, 2, '1', "reports/REGR-relatives-1.txt"},
        {3, 3, 1, 2, '2', "reports/REGR-relatives-2.txt"},
        {3, 3, 1, 2, '3', "reports/REGR-relatives-both.txt"},
    };
    SetOptions({{"PRED", 1}, {"PRXA", 1}, {"PRXC", 1}, {"PRCM", 4}, {"NGSR", 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        Build(c.Kind, c.Base, c.Up, c.Down);
        if (c.Answer != 0) Ui().Answer(c.Answer);
        ExpectGolden(c.Golden, Print());
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

}  // namespace
}  // namespace jqv::testing
