#pragma once
// The sizes every validation run takes from the open family file's headers, checked against the
// datasets' lengths so that no record a header counts lies past the end of its file.

#include <cstdint>

namespace jqv {

struct FamilyFileSizes {
    std::int32_t P = 0;  // person count
    std::int32_t A = 0;  // highest address record
    std::int32_t M = 0;  // highest misc record
};

// Throws RunTimeError 62 (input past end of file) when a dataset is shorter than its header says.
FamilyFileSizes TakeFamilyFileSizes();

}  // namespace jqv
