#include "exchange/GedcomReportKit.h"

#include <memory>

#include "core/SharedState.h"
#include "exchange/GedcomReport.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportStart.h"

namespace jqv {

namespace {

class ReportKitGedcomReport : public GedcomReportOutput {
public:
    bool Begin(std::string_view setupCode) override {
        BeginReport(setupCode);
        return state().LastStatus == -1;
    }
    bool Open() override {
        OpenReportOutput();
        return state().LastStatus == -1;
    }
    void WriteLine(std::string_view line) override {
        PutText(state().ReportRun.LineBuffer, 1, line);
        WriteReportLine();
    }
    bool End() override {
        EndReport();
        return state().ReportOutput.RepeatPass == -1;
    }
};

}  // namespace

void InstallReportKitGedcomReport() {
    InstallGedcomReport(std::make_unique<ReportKitGedcomReport>());
}

}  // namespace jqv
