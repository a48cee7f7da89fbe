/*
 * Ties three four-letter codes to the functions that run them, so it must be called before those
 * codes are looked up.
 */
#include "exchange/ExchangeRegistration.h"

#include "core/ProgramRegistry.h"
#include "exchange/GedcomProgram.h"
#include "exchange/MailMergeProgram.h"
#include "exchange/TinyTafelProgram.h"

namespace jqv {

void RegisterExchangePrograms() {
    RegisterProgram("GDCM", RunGedcomProgram);
    RegisterProgram("MLMG", RunMailMergeProgram);
    RegisterProgram("TTFL", RunTinyTafelProgram);
}

}  // namespace jqv
