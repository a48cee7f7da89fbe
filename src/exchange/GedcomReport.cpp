#include "exchange/GedcomReport.h"

#include <utility>

namespace jqv {

namespace {

class NoReportOutput : public GedcomReportOutput {
public:
    bool Begin(std::string_view) override { return false; }
    bool Open() override { return false; }
    void WriteLine(std::string_view) override {}
    bool End() override { return false; }
};

std::unique_ptr<GedcomReportOutput>& Installed() {
    static std::unique_ptr<GedcomReportOutput> report = std::make_unique<NoReportOutput>();
    return report;
}

}  // namespace

GedcomReportOutput& gedcomReport() {
    return *Installed();
}

void InstallGedcomReport(std::unique_ptr<GedcomReportOutput> report) {
    Installed() = report ? std::move(report) : std::make_unique<NoReportOutput>();
}

}  // namespace jqv
