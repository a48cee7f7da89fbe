#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "reportkit/ReportState.h"
#include "reportkit/ShippedPrinterSetups.h"
#include "reports/GroupSheetFixture.h"
#include "support/Golden.h"

namespace jqv::testing {
namespace {

class GroupSheets : public GroupSheetRun {};

TEST_F(GroupSheets, FixedFormInPageModeWithFillersIdsAndUnderscores) {
    SetOptions("FXGR", {{"ULBF", 4},
                        {"PRED", 1},
                        {"NMED", 2},
                        {"PRXA", 1},
                        {"NMXA", -1},
                        {"PRXC", 1},
                        {"NMXC", 1}});
    Select({3, 7});
    Ui().Answer('Y');  // wider than the page
    Ui().Answer('1');  // id order
    Ui().Answer('1');  // a page for each sheet
    Ui().Answer('Y');  // from the first person
    Ui().Answer('A');  // every sheet
    ExpectGolden("reports/FXGR-page.txt", Print("FXGR"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(GroupSheets, FixedFormInContinuousModeHasNoFillersAndSeparatesSheets) {
    Select({3, 7});
    Ui().Answer('Y');  // wider than the page
    Ui().Answer('1');  // id order
    Ui().Answer('2');  // continuous
    ExpectGolden("reports/FXGR-continuous.txt", Print("FXGR"));
}

// The fixed columns take the form's 125 whatever the page: a page wider than the form asks
// nothing and prints the sheets that the letter page prints when it may run wider.
TEST_F(GroupSheets, FixedAndBlankFormsKeepTheFormsWidthOnAWiderPage) {
    Select({3, 7});
    ReportState& r = Reports();
    r.CurrentPrinterSetup.FormWidth = 1440;
    for (PrinterSetup& setup : r.PrinterSetups)
        if (setup.SetupName == r.CurrentPrinterSetup.SetupName) setup.FormWidth = 1440;
    Ui().Answer('1');  // id order
    Ui().Answer('2');  // continuous
    ExpectGolden("reports/FXGR-continuous.txt", Print("FXGR"));
    SetOptions("BLGR", {{"PRXA", 1}, {"NMXA", 1}});
    Ui().Answer('2');  // two forms
    Ui().Answer('1');  // short addresses
    ExpectGolden("reports/BLGR-short.txt", Print("BLGR"));
    EXPECT_FALSE(Ui().WasShown("XXXXM009"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

// Tom's father John recorded as born in the year 20: his age of 1880 does not fit the three
// characters of the age field and is marked, not cut to 188.
TEST_F(GroupSheets, AParentsAgeThatDoesNotFitItsFieldIsMarked) {
    TestFamilyFile file = GroupSheetFamilyFile();
    file.Persons[0].BirthYear = 20;
    ASSERT_TRUE(BuildFamilyFile(file));
    Select({3, 7});
    Ui().Answer('Y');  // wider than the page
    Ui().Answer('1');  // id order
    Ui().Answer('2');  // continuous
    const std::string text = Print("FXGR");
    EXPECT_NE(text.find("Age: ***"), std::string::npos) << text;
    EXPECT_EQ(text.find("Age: 188"), std::string::npos) << text;
}

// Tom's and Ann's sheets show their children Carl, Eve and Joan, each on both: an entry kept
// from the first sheet prints on the second as it was filled, its blanks underscored, but for
// the parent it names beside the id.
TEST_F(GroupSheets, AChildOnBothParentsSheetsPrintsTheSameEntryOnEach) {
    SetOptions("FXGR", {{"ULBF", 4}});
    Select({3, 4});
    Ui().Answer('Y');  // wider than the page
    Ui().Answer('1');  // id order
    Ui().Answer('2');  // continuous
    const std::string text = Print("FXGR");
    // The two lines of each child entry, from the sex column on, the second one up to the other
    // parent's id.
    std::vector<std::string> entries;
    std::size_t at = 0;
    while ((at = text.find("\n        ", at)) != std::string::npos) {
        const std::size_t first = at + 1;
        const std::size_t second = text.find('\n', first);
        const std::size_t end = text.find('\n', second + 1);
        at = second;
        const std::string line = text.substr(first, second - first);
        // A numbered line: the number ends at column 2, its mark follows.
        if (line.size() < 12 || line[8] < '1' || line[8] > '9' || end == std::string::npos)
            continue;
        const std::string next = text.substr(second + 1, end - second - 1);
        const std::size_t and_ = next.find("; and");
        if (and_ == std::string::npos) continue;
        entries.push_back(line.substr(12) + "|" + next.substr(0, and_));
    }
    ASSERT_EQ(entries.size(), 6u) << text;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i], entries[i + 3]) << text;
        EXPECT_NE(entries[i].find("SMITH____"), std::string::npos) << entries[i];
    }
}

// On the checked letter page, then on the shipped screen setup, whose wide page holds longer
// lines of each paragraph.
TEST_F(GroupSheets, FreeFormWritesParagraphsOfTheFieldsThatHoldData) {
    SetOptions("FFGR", {{"PRED", 1}, {"PRXA", 1}, {"PRCM", 4}});
    Select({3, 7});
    for (const auto& [golden, shippedScreen] :
         {std::pair{"reports/FFGR-page.txt", false}, {"reports/FFGR-page-screen.txt", true}}) {
        SCOPED_TRACE(golden);
        if (shippedScreen) {
            ASSERT_TRUE(UseShippedScreenSetup());
        }
        Ui().Answer('1');  // id order
        Ui().Answer('1');  // a page for each sheet
        Ui().Answer('Y');  // from the first person
        Ui().Answer('A');  // every sheet
        ExpectGolden(golden, Print("FFGR"));
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

TEST_F(GroupSheets, BlankFormsWithShortAndLongAddresses) {
    SetOptions("BLGR", {{"PRXA", 1}, {"NMXA", 1}});
    Ui().Answer('Y');  // wider than the page
    Ui().Answer('2');  // two forms
    Ui().Answer('1');  // short addresses
    const std::string shortForms = Print("BLGR");
    Ui().Answer('Y');
    Ui().Answer('1');  // one form
    Ui().Answer('2');  // long addresses
    ExpectGolden("reports/BLGR-short.txt", shortForms);
    ExpectGolden("reports/BLGR-long.txt", Print("BLGR"));
}

TEST_F(GroupSheets, RelationshipLinesFromAWorkFileInItsOrder) {
    ASSERT_TRUE(BuildRelationshipWorkFile(2, 1, 0, 3));
    InstallLocateDialog([](std::string_view, std::string_view) { state().LastStatus = -1; });
    SetOptions("FXGR", {{"PLIN", 1}, {"PRSP", 2}, {"PRCH", 2}, {"PRAD", 2}, {"PRCM", 2}});
    Select({3, 6, 10});
    Ui().Answer('Y');  // wider than the page
    Ui().Answer('2');  // work-file order
    Ui().Answer('2');  // continuous
    ExpectGolden("reports/FXGR-lineage.txt", Print("FXGR"));
    InstallLocateDialog({});
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(state().Selection.SelectionFlags[3], 1);
}

// The lineage numbers of a pedigree 70 generations deep: past 2^53 the work file's real may
// have rounded a mother's number onto her husband's, so it prints with an exponent, never as
// exact-looking digits.
TEST_F(GroupSheets, RelationshipLinesPrintTheWholeLineageNumber) {
    ASSERT_TRUE(BuildFamilyFile(DeepPedigreeFamilyFile(70)));
    ASSERT_TRUE(BuildRelationshipWorkFile(1, 1, 99, 0));
    InstallLocateDialog([](std::string_view, std::string_view) { state().LastStatus = -1; });
    SetOptions("FXGR", {{"PLIN", 1}, {"PRSP", 2}, {"PRCH", 2}, {"PRAD", 2}, {"PRCM", 2}});
    SelectionState& selection = state().Selection;
    selection.SelectionFlags.assign(142, 0);  // the base and 70 couples
    selection.SelectionFlags[126] = 1;        // Father63
    selection.SelectionFlags[140] = 1;        // Father70
    selection.SelectedCount = 2;
    Ui().Answer('Y');  // wider than the page
    Ui().Answer('2');  // work-file order
    Ui().Answer('2');  // continuous
    const std::string text = Print("FXGR");
    InstallLocateDialog({});
    for (const char* number : {" 9.22337203685478E+18", " 1.18059162071741E+21"})
        EXPECT_NE(text.find(number), std::string::npos) << number << "\n" << text;
    for (const char* number : {"9223372036854775808", "1180591620717411303424"})
        EXPECT_EQ(text.find(number), std::string::npos) << number << "\n" << text;
}

}  // namespace
}  // namespace jqv::testing
