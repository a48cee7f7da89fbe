#include "app/forms/ProgramWindows.h"

#include "app/ProgramRegistration.h"
#include "charts/forms/ChartsRegistration.h"
#include "core/forms/CoreRegistration.h"
#include "entry/forms/EntryRegistration.h"
#include "exchange/forms/ExchangeWindows.h"
#include "relations/forms/IndexRegistration.h"
#include "relations/forms/RelationsRegistration.h"
#include "relations/forms/SelectRegistration.h"
#include "reportkit/forms/ProgramDialogRegistration.h"
#include "reportkit/forms/ReportIndexRegistration.h"
#include "reportkit/forms/ViewerRegistration.h"
#include "utilities/forms/UtilitiesRegistration.h"

namespace jqv {

void RegisterProgramWindows() {
    RegisterCoreWindows();
    RegisterEntryWindows();
    RegisterRelationsWindows();
    RegisterIndexWindows();
    RegisterUtilitiesWindows();
    RegisterSelectWindows();
    RegisterReportViewerWindows();
    RegisterProgramDialogs();
    RegisterReportIndexWindows();
    RegisterPrograms();
    RegisterExchangeWindows();
    RegisterChartsWindows();
}

}  // namespace jqv
