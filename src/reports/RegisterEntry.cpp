// The entry printer of the register report.

#include "reports/RegisterEntry.h"

namespace jqv {

RegisterEntryState& CurrentRegisterEntry() {
    static RegisterEntryState entry;
    return entry;
}

void PrintRegisterEntry(bool /*ancestorMode*/, bool /*briefMode*/) {}

void RegisterLineage(std::string_view /*mode*/) {}

void PrintRegisterEvents(std::string_view /*mode*/) {}

}  // namespace jqv
