// The register entries: lineages, children lists, marriages, addresses and records, printed
// through the whole register run on small family files.

#include <fstream>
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
#include "reports/ReportsFixture.h"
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

class RegisterEntries : public ReportsRun {
protected:
    // The register's options set (or replaced) in its definition.
    static void SetOptions(const std::vector<std::pair<std::string, std::int16_t>>& options) {
        EditReportDefinition("REGR", [&](RdfReport& report) {
            for (const auto& [option, value] : options) {
                const std::string key = Fit(option, 4);
                std::erase_if(report.Options,
                              [&](const std::string& entry) { return entry.substr(0, 4) == key; });
                report.Options.push_back(MakeRdfOption(option, value));
            }
        });
    }
    // The register of the work file of the kind; the report file's text.
    std::string Print(std::int16_t kind) {
        SharedState& s = state();
        s.MainWindow.RelationshipKind = kind;
        s.Programs.ReportSetupCode = "REGR";
        LoadReportDefinitions("REGR");
        RunRegisterReportProgram("PRINT");
        return ReadFile(kReportFile);
    }
};

TEST_F(RegisterEntries, LineageShowsTheChildNumeralsRegisterNumbersAndGivenNamesUpTheBlock) {
    ASSERT_TRUE(BuildFamilyFile(LineageFamilyFile()));
    SetOptions({{"BYPS", 0}, {"PLIN", 1}, {"NGSC", 1}, {"NGSR", 1}, {"NGSN", 1}});
    // Bob's relatives one generation up and two down: William's block holds John and Lucy.
    ASSERT_TRUE(BuildRelationshipWorkFile(3, 3, 1, 2));
    Ui().Answer('2');  // the descendant section
    const std::string relatives = Print(3);
    { std::ofstream("/tmp/regrB/rel.txt", std::ios::binary) << relatives; }
    EXPECT_NE(relatives.find("Lucy SMITH (ii.5 John,iv.2 William)[2]"), std::string::npos)
        << relatives;
    // Only the child numerals with PLIN alone, in Old's descendants.
    SetOptions({{"BYPS", 0}, {"PLIN", 1}, {"NGSC", 2}, {"NGSR", 2}, {"NGSN", 2}});
    ASSERT_TRUE(BuildRelationshipWorkFile(2, 1, 0, 4));
    const std::string descendants = Print(2);
    { std::ofstream("/tmp/regrB/desc.txt", std::ios::binary) << descendants; }
    EXPECT_NE(descendants.find("Lucy SMITH (ii,iv,i)"), std::string::npos) << descendants;
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

}  // namespace
}  // namespace jqv::testing
