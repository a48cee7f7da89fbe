#include "reports/RegisterProgram.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reports/RegisterFixture.h"
#include "reports/RegisterState.h"
#include "reports/RelationshipHelpers.h"
#include "reports/TextReportState.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/PersonStore.h"

namespace jqv::testing {
namespace {

using Ids = std::vector<std::int16_t>;

TEST(RegisterNumerals, RightAlignedInSevenCharactersInBothCases) {
    const struct {
        std::int32_t Number;
        const char* Lower;
        const char* Upper;
    } cases[] = {
        {0, "       ", "       "},   {1, "      i", "      I"},   {4, "     iv", "     IV"},
        {9, "     iX", "     IX"},   {40, "     XL", "     XL"},  {80, "    XXC", "    XXC"},
        {88, "XXCviii", "XXCVIII"},  {99, "   XCiX", "   XCIX"},  {100, "      C", "      C"},
        {188, "XXCviii", "XXCVIII"}, {200, "      C", "      C"}, {255, "    CLv", "    CLV"},
    };
    for (const bool upper : {false, true}) {
        CurrentRegister().UpperRomanUnits = upper;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Number);
            EXPECT_EQ(FormatRomanNumeral(c.Number), upper ? c.Upper : c.Lower);
        }
    }
}

class RegisterProgram : public RegisterRun {};

// The flags take the first digit of each option's value; the slots their variant, slot 19
// without a width.
TEST_F(RegisterProgram, OptionsFillTheFlagsAndTheSixtySevenLabelSlots) {
    SetOptions({{"PRSP", 2}, {"PRCM", 4}, {"PRME", 1}, {"CHCM", 2}});
    LoadReportDefinitions("REGR");
    BeginReport("REGR");
    ASSERT_EQ(state().LastStatus, -1);
    state().ReportPage.PrintWidth = 0;
    LoadRegisterOptions();
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(CurrentRegister().PrintFlags, "211412222212");
    EXPECT_EQ(RegisterFlag(4), '4');
    EXPECT_EQ(RegisterFlag(13), ' ');
    const ReportRunState& run = ReportRun();
    ASSERT_EQ(run.ReportLabelText.size(), 68u);
    EXPECT_EQ(RegisterLabel(21), "Children:");
    EXPECT_EQ(RegisterLabel(42), "Events:");
    EXPECT_EQ(RegisterLabel(30), ", married");
    EXPECT_EQ(RegisterLabel(19), "Yrs");
    EXPECT_EQ(RegisterLabelWidth(19), 0);
    EXPECT_EQ(RegisterLabel(66), " years");
    EXPECT_EQ(RegisterLabelWidth(66), 6);
    EXPECT_EQ(RegisterLabel(67), "child");
    EXPECT_EQ(RegisterLabel(23), "children");
    EXPECT_EQ(RegisterLabel(5), "");
    EXPECT_EQ(RegisterLabelWidth(5), 0);
    const PageState& page = state().ReportPage;
    EXPECT_EQ(page.PrintWidth,
              state().ReportOutput.PageWidth - page.InsideMarginChars - page.OutsideMarginChars);
}

// Gus married three times: with SP12 the marriages print last first.
TEST_F(RegisterProgram, FamiliesPrintInChainOrderOrItsReverse) {
    OpenFamilyFile(FamilyFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    const auto order = [](bool reversed) {
        RegisterState& r = CurrentRegister();
        r.ReverseFamilies = reversed;
        r.RegisterPerson = 7;
        TextReports().FamilyStack.assign(regr::kFamilyStackCapacity + 1, 0);
        EXPECT_TRUE(ReadPersonRecord(7));
        StackRegisterFamilies();
        Ids families;
        while (r.NextRegisterFamilyId != 0 && families.size() < 20) {
            families.push_back(r.NextRegisterFamilyId);
            EXPECT_TRUE(ReadFamilyRecord(r.NextRegisterFamilyId));
            NextRegisterFamily();
        }
        return families;
    };
    const Ids chain = order(false);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(order(true), (Ids{chain[2], chain[1], chain[0]}));
    CloseFamilyFile();
}

class RegisterFamilies : public ReportsRun {};

// Eleven marriages: the stack grows from 10 to 15 entries at the eleventh.
TEST_F(RegisterFamilies, ElevenFamiliesAllPrintWithSp12) {
    TestFamilyFile file;
    file.Persons.push_back({.Surname = "KNOX", .GivenNames = "Ole", .Sex = 'M'});
    for (int k = 1; k <= 11; ++k) {
        file.Persons.push_back({.Surname = "WIFE", .GivenNames = std::to_string(k), .Sex = 'F'});
        file.Families.push_back({.FirstSpouse = 1, .SecondSpouse = k + 1});
    }
    ASSERT_TRUE(BuildFamilyFile(file));
    OpenFamilyFile(FamilyFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    RegisterState& r = CurrentRegister();
    r.ReverseFamilies = true;
    r.RegisterPerson = 1;
    TextReports().FamilyStack.assign(regr::kFamilyStackCapacity + 1, 0);
    ASSERT_TRUE(ReadPersonRecord(1));
    StackRegisterFamilies();
    EXPECT_EQ(TextReports().FamilyStack.size(), 16u);
    Ids families;
    while (r.NextRegisterFamilyId != 0 && families.size() < 20) {
        families.push_back(r.NextRegisterFamilyId);
        EXPECT_TRUE(ReadFamilyRecord(r.NextRegisterFamilyId));
        NextRegisterFamily();
    }
    EXPECT_EQ(families.size(), 11u);
    CloseFamilyFile();
}

TEST_F(RegisterProgram, TheDialogPhaseLeavesTheBasePersonPromptBlank) {
    TextReports().ReportBaseRecordId = 7;
    RunRegisterReportProgram(ProgramPhase::Init);
    EXPECT_EQ(TextReports().ReportBaseRecordId, 0);
}

// Without a work file of the kind the run says so and the main window's selection stays whole.
TEST_F(RegisterProgram, AMissingWorkFileLeavesTheSelectionAsItWas) {
    SelectionState& sel = state().Selection;
    sel.SelectionFlags = {3, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    sel.SelectedCount = 3;
    sel.SelectedLowId = 3;
    sel.SelectedHighId = 5;
    const SelectionState before = sel;
    state().MainWindow.RelationshipKind = 2;
    Ui().AnswerEnter();
    Print();
    EXPECT_TRUE(Ui().WasShown("REGRM002"));
    EXPECT_EQ(sel.SelectionFlags, before.SelectionFlags);
    EXPECT_EQ(sel.SelectedCount, before.SelectedCount);
    EXPECT_EQ(sel.SelectedLowId, before.SelectedLowId);
    EXPECT_EQ(sel.SelectedHighId, before.SelectedHighId);
}

}  // namespace
}  // namespace jqv::testing
