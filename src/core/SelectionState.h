#pragma once
// The record selection: the persons the next report, export or list works on.

#include <cstdint>
#include <vector>

namespace jqv {

struct SelectionState {
    // One value per person id from 0 to the person count: 0 not selected, 1 primary,
    // 2 secondary. Element 0 holds the lowest selected id after a base set other than the full
    // file.
    std::vector<std::int16_t> SelectionFlags;
    std::int32_t SelectedCount = 0;
    std::int32_t SelectedPrimaryCount = 0;
    std::int32_t SelectedSecondaryCount = 0;
    std::int32_t SelectedLowId = 0;
    std::int32_t SelectedHighId = 0;
    // The base set last built: 0 full file, 1 to 3 a relationship work file, 4 a select file.
    std::int16_t BaseSetType = 0;
    // The base person of the relationship work file last built or chosen.
    std::int16_t BaseRecordId = 0;
};

}  // namespace jqv
