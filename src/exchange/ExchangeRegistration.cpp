#include "exchange/ExchangeRegistration.h"

#include "core/ProgramRegistry.h"
#include "exchange/GedcomProgram.h"

namespace jqv {

void RegisterExchangePrograms() {
    RegisterProgram("GDCM", RunGedcomProgram);
}

}  // namespace jqv
