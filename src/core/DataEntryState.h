#pragma once
// Shared values that the path/file dialog and the person picker read and write, kept here
// until the parts that own them hold them: the report output's file name (report output).

#include <string>

namespace jqv {

struct DataEntryState {
    // The report output's file name in the report path, 14 characters blank-padded.
    std::string ReportOutputName = std::string(14, ' ');
};

}  // namespace jqv
