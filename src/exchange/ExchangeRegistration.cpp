#include "exchange/ExchangeRegistration.h"

#include "core/ProgramRegistry.h"
#include "exchange/GedcomProgram.h"
#include "exchange/TinyTafelProgram.h"

namespace jqv {

void RegisterExchangePrograms() {
    RegisterProgram("GDCM", RunGedcomProgram);
    RegisterProgram("TTFL", RunTinyTafelProgram);
}

}  // namespace jqv
