#include "reports/ReportsFixture.h"

#include <filesystem>

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

void ReportsRun::SetUp() {
    TestEnvironment::SetUp();
    FixClock(ClockReading{2024, 3, 9, 14, 5, 30});
    LoadStoreDefinitions(RuntimeFolder());
    for (const char* name : {"JQVRPTS.RDF", "JQVPRINT.PDF"}) {
        std::filesystem::copy_file(RuntimeFolder() / name, std::filesystem::current_path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ReadReportsSection();
    LoadStartupPrinterSetups();
    LoadReportDefinitions("INITIAL");
    SetMeasuringSamples();
    InitDateFormats(0, 0);
    SharedState& s = state();
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit(kReportFile, 14);
}

}  // namespace jqv::testing
