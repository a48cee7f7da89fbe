#pragma once
// A test of the text report programs: the program's compiled definitions loaded as at start-up
// (the store's tables and messages, the report definitions and the shipped printer setups), the
// clock fixed at 9 Mar 2024 and the File destination REPORT.TXT.

#include <string_view>

#include "support/TestEnvironment.h"

namespace jqv::testing {

inline constexpr std::string_view kReportFile = "REPORT.TXT";

class ReportsRun : public TestEnvironment {
protected:
    void SetUp() override;
};

}  // namespace jqv::testing
