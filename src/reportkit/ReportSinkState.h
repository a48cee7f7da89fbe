#pragma once
// The room in which the report sink makes a run of one line repeated into one text for the file,
// kept from run to run so that the runs allocate nothing.

#include <string>

#include "core/StateSlot.h"

namespace jqv {

struct ReportSinkState {
    std::string Lines;
};

namespace state_slots {
inline constinit StateSlot<ReportSinkState> ReportSink;
}  // namespace state_slots

inline ReportSinkState& ReportSinkKept() {
    return state_slots::ReportSink.Get();
}

}  // namespace jqv
