#pragma once
// The report output of the validation listings: opened after the report began, ended after its
// last line. The report framework's output (OpenReportOutput, EndReport) is installed here by
// the program; until then a plain output stands in, which writes the Screen and File
// destinations to their report file on channel #4 and the Printer destination to the print
// device, in one pass.

#include <functional>

namespace jqv {

struct ValidationOutput {
    // As OpenReportOutput: LastStatus -1 when open.
    std::function<void()> Open;
    // As EndReport followed by closing the output.
    std::function<void()> End;
};

// An empty member puts back the plain one.
void InstallValidationOutput(ValidationOutput output);

void OpenValidationOutput();
void EndValidationOutput();

}  // namespace jqv
