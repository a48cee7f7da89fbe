/*
 * Lines gathers the written lines of every pass, as nothing here clears it between passes.
 */
#include "exchange/MemoryReport.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv::testing {

bool MemoryReport::Begin(std::string_view setupCode) {
    BegunSetups.emplace_back(setupCode);
    return Begins;
}

void MemoryReport::WriteLine(std::string_view line) {
    if (RTrim(line).empty()) return;  // a blank report line is not written
    Lines.emplace_back(line);
    if (static_cast<int>(Lines.size()) == EscAfterLines) {
        state().AnswerKey = kEscKey;
        state().AnswerText = "\x1b";
    }
}

// With Passes at 2 the first call returns true and the second false, which ends the report.
bool MemoryReport::End() {
    ++Ended;
    return Ended < Passes;
}

}  // namespace jqv::testing
