#pragma once
// The record counts of the dataset headers read against the datasets' sizes. A header that
// counts fewer records than its dataset holds would hide the records past its count from every
// read, and let a new record overwrite one of them; the count the size gives is taken instead.

#include <cstdint>
#include <optional>

#include "store/Datasets.h"

namespace jqv {

// A dataset whose size holds more whole records than its header counts.
struct MiscountedHeader {
    std::int32_t Counted = 0;  // the header's count as read
    std::int32_t Held = 0;     // the whole records after record 0, now the header's count
};

// Called by the open of a dataset once its header checks passed: when the dataset on its open
// channel holds more whole records than the header in memory counts, the header in memory takes
// the count of the size (at most the largest the dataset can number), the finding is kept for
// MiscountedHeaderOf, and the damage is reported (XXXXM075, ReportMiscountedHeader). A dataset
// shorter than its count is left to the reads of the missing records.
void TakeCountFromSize(Dataset dataset, bool quiet);

// What the last open of the dataset found, nothing for a header that counts its records.
std::optional<MiscountedHeader> MiscountedHeaderOf(Dataset dataset);

// Writes the header of an open dataset that MiscountedHeaderOf names, with the count its size
// gave and the change mark, and forgets the finding. Throws RunTimeError on a failed write.
void WriteCountFromSize(Dataset dataset);

// Forgets the finding, when the dataset is opened again or its count was written.
void ForgetMiscountedHeader(Dataset dataset);

}  // namespace jqv
