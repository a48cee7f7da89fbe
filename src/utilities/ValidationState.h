#pragma once
// The validation program's own state: the result of the last run by person id,
// the run's error counters and the ID column of its error lines. Reached as Validation().

#include <cstdint>
#include <string>
#include <vector>

#include "core/StateSlot.h"

namespace jqv {

struct ValidationState {
    // One entry per person id 0 to the person count; entry 0 the persons in the result.
    std::vector<std::int16_t> ErrorCountById = std::vector<std::int16_t>(2, 0);
    // Pointer validation: slots 0 to 20; data validation: slots 0 to 12. Slot 12 the total.
    std::vector<std::int16_t> ErrorCounters;
    // Data validation's counters per category, slots 1 to 9.
    std::vector<std::int16_t> DataCategoryCounters;
    // The person the error being reported belongs to; 0 for none.
    std::int16_t ErrorPersonId = 0;
    // The ID column of an error line: the id right-aligned in 5, or "-----".
    std::string ErrorIdText = std::string(5, ' ');
    // The person of the last error line that printed the ID column.
    std::int16_t LastErrorPersonId = 0;
    // Pointer validation without repair: the error lines say what a repair would do.
    bool RepairDeclined = false;
};

namespace state_slots {
inline constinit StateSlot<ValidationState> Validation;
}  // namespace state_slots

// The validation program's last run: made on first use, fresh after each ResetState().
inline ValidationState& Validation() {
    return state_slots::Validation.Get();
}

}  // namespace jqv
