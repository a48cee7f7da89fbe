// Every option a program's code reads is listed by each of its shipped setups, so the program
// dialog offers it with its default. A run records the option codes read that its setup does
// not list; the report kit's common switches and page options, which every report reads, are
// left aside.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reportkit/ReportOptionSwitches.h"
#include "reportkit/UnlistedOptions.h"
#include "reports/GroupSheetFixture.h"
#include "reports/RegisterFixture.h"

namespace jqv::testing {
namespace {

// The codes of the RPTOPTS groups that the report kit reads for every report.
bool ReadByTheKit(const std::string& code) {
    bool kit = false;
    bool found = false;
    ForEachReportOptionRow([&](std::int16_t, const std::string& row) {
        if (!row.empty() && row[0] == '-') {
            kit = row.rfind("-CO-", 0) == 0 || row.rfind("-PG-", 0) == 0;
            return true;
        }
        if (row.substr(0, 4) != code) return true;
        found = kit;
        return false;
    });
    return found;
}

std::vector<std::string> ProgramOptionsNotListed() {
    std::vector<std::string> codes;
    for (const std::string& code : UnlistedOptionsRead())
        if (!ReadByTheKit(code)) codes.push_back(code);
    return codes;
}

class SheetSetupOptions : public GroupSheetRun {};

TEST_F(SheetSetupOptions, EveryOptionTheSheetsReadIsListed) {
    for (const char* code : {"FXGR", "FFGR"}) {
        SCOPED_TRACE(code);
        Select({3});
        if (std::string(code) == "FXGR") Ui().Answer('Y');  // wider
        ClearUnlistedOptionsRead();
        Print(code);
        EXPECT_EQ(ProgramOptionsNotListed(), std::vector<std::string>{});
    }
}

class RegisterSetupOptions : public RegisterRun {};

TEST_F(RegisterSetupOptions, EveryOptionTheRegisterReadsIsListed) {
    Build(3, 7, 2, 1);
    Ui().Answer('3');  // both sections
    ClearUnlistedOptionsRead();
    Print();
    EXPECT_EQ(ProgramOptionsNotListed(), std::vector<std::string>{});
}

}  // namespace
}  // namespace jqv::testing
