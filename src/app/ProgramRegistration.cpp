#include "app/ProgramRegistration.h"

#include "charts/AncestorChartProgram.h"
#include "charts/HorizontalBoxChartProgram.h"
#include "charts/VerticalBoxChartProgram.h"
#include "core/ProgramRegistry.h"
#include "exchange/ExchangeRegistration.h"
#include "exchange/GedcomReportKit.h"
#include "relations/RelationshipWorkFileAccess.h"
#include "reportkit/PrinterSetupReport.h"
#include "reportkit/ReportIndex.h"
#include "reports/GroupSheetProgram.h"
#include "reports/ListProgram.h"
#include "reports/RegisterProgram.h"
#include "reports/RelationshipReportProgram.h"
#include "utilities/ValidationProgram.h"

namespace jqv {

void RegisterPrograms() {
    // The report and chart programs, one line each: the menu items and window buttons that start
    // them, and the headless runner, find them here by their program code.
    RegisterProgram("PRTC", RunPrinterSetupTableProgram);
    RegisterProgram(kReportIndexProgramCode, RunReportIndexProgram);
    RegisterProgram(kRelationshipReportProgramCode, RunRelationshipReportProgram);
    RegisterProgram(kListProgramCode, RunListProgram);
    RegisterProgram(kGroupSheetProgramCode, RunGroupReportProgram);
    RegisterProgram(kRegisterReportProgramCode, RunRegisterReportProgram);
    RegisterProgram(kAncestorChartProgramCode, RunAncestorChartProgram);
    RegisterProgram(kHorizontalBoxChartProgramCode, RunHorizontalBoxChartProgram);
    RegisterProgram(kVerticalBoxChartProgramCode, RunVerticalBoxChartProgram);
    // The utility programs: GEDCOM, mail merge and Tiny Tafel; the file validation and the file
    // table report, with the menus' conversion command.
    RegisterExchangePrograms();
    RegisterUtilityPrograms();
    // The services the programs look up.
    InstallReportKitGedcomReport();
    InstallRelationshipWorkFileAccess();
}

}  // namespace jqv
