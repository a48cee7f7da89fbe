#pragma once
// The state of the mail merge program: the setup's default name of the mail-merge file, the path
// of its last successful open, and the export's counters of the dialog's mail-merge panel.

#include <array>
#include <cstdint>
#include <string>

#include "core/StateSlot.h"

namespace jqv {

// The panel rows 0 to 6: rows written (the header row included), couple rows, persons written,
// rows with a first family record, dates, places, rows with an address.
inline constexpr std::size_t kMailMergeCounters = 7;

struct MailMergeState {
    // File-name slot 12 as it stood when the program was entered.
    std::string MailMergeFileName;
    // The path of the last successful open in this run; quiet opens follow it.
    std::string MailMergePath;
    std::array<std::int32_t, kMailMergeCounters> MailMergeCounters{};
};

namespace state_slots {
inline constinit StateSlot<MailMergeState> MailMerge;
}  // namespace state_slots

// The mail merge program's run: made on first use, fresh after each ResetState().
inline MailMergeState& MailMerge() {
    return state_slots::MailMerge.Get();
}

}  // namespace jqv
