#include "exchange/GedcomReport.h"

#include <algorithm>
#include <string>
#include <utility>

#include "exchange/GedcomText.h"

namespace jqv {

namespace {

class NoReportOutput : public GedcomReportOutput {
public:
    bool Begin(std::string_view) override { return false; }
    bool Open() override { return false; }
    void WriteLine(std::string_view) override {}
    bool End() override { return false; }
};

// Built on first use and never null, so callers need no check.
std::unique_ptr<GedcomReportOutput>& Installed() {
    static std::unique_ptr<GedcomReportOutput> report = std::make_unique<NoReportOutput>();
    return report;
}

}  // namespace

void GedcomReportOutput::WriteListedLine(std::string_view text, std::size_t level) {
    // Two blanks a level: level 3 gives 6, level 12 is capped at 9 and gives 18.
    std::string line(2 * std::min(level, kDeepestListedLevel), ' ');
    AppendPrintableGedcomText(line, text);
    WriteLine(line);
}

GedcomReportOutput& gedcomReport() {
    return *Installed();
}

// Destroys the previous report, so references from gedcomReport() must not be kept across this
// call.
void InstallGedcomReport(std::unique_ptr<GedcomReportOutput> report) {
    Installed() = report ? std::move(report) : std::make_unique<NoReportOutput>();
}

}  // namespace jqv
