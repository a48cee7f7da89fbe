#pragma once
// The sizes every validation run takes from the open family file's headers, checked against the
// datasets' lengths: a run works only on a file whose headers count the records it holds.

#include <cstdint>

namespace jqv {

struct FamilyFileSizes {
    std::int32_t P = 0;  // person count
    std::int32_t A = 0;  // highest address record
    std::int32_t M = 0;  // highest misc record
};

// First, for a family file open for writing, offers to write the count of each dataset header
// that the open found to count fewer records than the dataset holds (VLDTM031); a "no" throws
// RunTimeError kInvalidFileFormat.
// Throws RunTimeError kInvalidFileFormat when the name header's person count lies outside
// 0..32767, or when a dataset holds more or fewer whole records than its header counts. A
// count a run believed there would make records in use look unreferenced, and links into them
// look out of range, so that a repair would cut and free them.
FamilyFileSizes TakeFamilyFileSizes();

}  // namespace jqv
