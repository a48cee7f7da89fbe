// Every option a program's code reads is listed by each of its shipped setups, so the program
// dialog offers it with its default. A run records the option codes read that its setup does
// not list; the report kit's common switches and page options, which every report reads, are
// left aside.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reportkit/UnlistedOptions.h"
#include "reports/GroupSheetFixture.h"
#include "reports/RegisterFixture.h"

namespace jqv::testing {
namespace {

// Each sheet with the answers its run asks for; a case starts with an empty record.
struct SheetRun {
    const char* Code;
    std::string Answers;
};

class SheetSetupOptions : public GroupSheetRun, public ::testing::WithParamInterface<SheetRun> {};

TEST_P(SheetSetupOptions, EveryOptionTheSheetReadsIsListed) {
    const SheetRun& run = GetParam();
    Select({3});
    for (const char answer : run.Answers)
        Ui().Answer(answer);
    Print(run.Code);
    EXPECT_EQ(UnlistedOptionsToOffer(), std::vector<std::string>{});
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetSetupOptions,
                         ::testing::Values(SheetRun{"FXGR", "Y"},  // wider
                                           SheetRun{"FFGR", ""},
                                           // wider, one blank form, short addresses
                                           SheetRun{"BLGR", "Y11"}),
                         [](const auto& info) { return std::string(info.param.Code); });

class RegisterSetupOptions : public RegisterRun {};

TEST_F(RegisterSetupOptions, EveryOptionTheRegisterReadsIsListed) {
    Build(3, 7, 2, 1);
    Ui().Answer('3');  // both sections
    Print();
    EXPECT_EQ(UnlistedOptionsToOffer(), std::vector<std::string>{});
}

}  // namespace
}  // namespace jqv::testing
