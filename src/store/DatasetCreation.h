#pragma once
// Creating a dataset in two steps: first every question (replace the existing dataset, long
// place names, address format), then the writes. A family file being made new asks the
// questions of all three datasets before it deletes or writes anything.

#include <cstdint>

#include "store/Datasets.h"

namespace jqv {

struct CreationPlan {
    bool Replace = false;            // delete the existing dataset first
    bool LongPlaceNames = false;     // name dataset
    std::int16_t AddressFormat = 0;  // address dataset: 0 short, 1 long
};

// Tests whether the dataset exists and asks what its creation needs: XXXXM002 for an existing
// one (skipped, and so refused, when quiet), then XXXXM056 (name) or XXXXM053 (address). False
// when an answer refuses the creation.
bool PlanCreation(Dataset dataset, bool quiet, CreationPlan& plan);

// Deletes the dataset when the plan says so, creates it with an empty header and leaves it open
// for reading and writing. Sets LastStatus.
void CreateDataset(Dataset dataset, const CreationPlan& plan);

}  // namespace jqv
