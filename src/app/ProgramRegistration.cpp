#include "app/ProgramRegistration.h"

#include "exchange/ExchangeRegistration.h"
#include "exchange/GedcomReportKit.h"
#include "relations/RelationshipWorkFileAccess.h"
#include "utilities/ValidationProgram.h"

namespace jqv {

void RegisterPrograms() {
    RegisterUtilityPrograms();
    RegisterExchangePrograms();
    InstallReportKitGedcomReport();
    InstallRelationshipWorkFileAccess();
}

}  // namespace jqv
