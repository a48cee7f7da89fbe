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

class SheetSetupOptions : public GroupSheetRun {};

TEST_F(SheetSetupOptions, EveryOptionTheSheetsReadIsListed) {
    for (const char* code : {"FXGR", "FFGR"}) {
        SCOPED_TRACE(code);
        Select({3});
        if (std::string(code) == "FXGR") Ui().Answer('Y');  // wider
        ClearUnlistedOptionsRead();
        Print(code);
        EXPECT_EQ(UnlistedOptionsToOffer(), std::vector<std::string>{});
    }
    Ui().Answer('Y');  // wider
    Ui().Answer('1');  // one blank form
    Ui().Answer('1');  // short addresses
    ClearUnlistedOptionsRead();
    Print("BLGR");
    EXPECT_EQ(UnlistedOptionsToOffer(), std::vector<std::string>{});
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

class RegisterSetupOptions : public RegisterRun {};

TEST_F(RegisterSetupOptions, EveryOptionTheRegisterReadsIsListed) {
    Build(3, 7, 2, 1);
    Ui().Answer('3');  // both sections
    ClearUnlistedOptionsRead();
    Print();
    EXPECT_EQ(UnlistedOptionsToOffer(), std::vector<std::string>{});
}

}  // namespace
}  // namespace jqv::testing
