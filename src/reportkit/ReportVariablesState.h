#pragma once
// What the report variables keep while a report's output is open: the host text of the file
// the headings name. The files a report names stay where they are while it prints, so the text
// is made once for each file named, not on every page.

#include <string>

#include "core/StateSlot.h"

namespace jqv {

struct ReportVariablesState {
    // The FILENAME value the host text below was made of; Known false when none is kept.
    std::string NamedFile;
    std::string NamedFileHostText;
    bool Known = false;
};

namespace state_slots {
inline constinit StateSlot<ReportVariablesState> ReportVariables;
}  // namespace state_slots

inline ReportVariablesState& ReportVariablesKept() {
    return state_slots::ReportVariables.Get();
}

// Forgets what was kept, when an output opens or closes.
inline void ForgetReportVariables() {
    ReportVariablesKept().Known = false;
}

}  // namespace jqv
