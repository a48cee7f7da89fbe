#pragma once
// The search for the nearest common ancestor of two persons and the two lines of descent from
// it: ID1's ancestors are marked breadth first, then ID2's ancestors are searched breadth first
// until one of them is marked.

#include <cstdint>
#include <vector>

namespace jqv {

// The longest line of descent kept: levels 0 (the common ancestor) to 100.
inline constexpr std::int32_t kLongestFamilyPath = 100;

struct FamilyPath {
    std::int16_t CommonAncestor = 0;
    // Indexed by generation level from the common ancestor (entry 0); 0 past their ends.
    std::vector<std::int16_t> Path1 = std::vector<std::int16_t>(kLongestFamilyPath + 2, 0);
    std::vector<std::int16_t> Path2 = std::vector<std::int16_t>(kLongestFamilyPath + 2, 0);
    std::int16_t Path1Length = 0;  // generations from the common ancestor down to ID1
    std::int16_t Path2Length = 0;  // and to ID2; 0 when ID2 is an ancestor of ID1
};

// Searches the open family file, showing HBOXM010 and HBOXM011 as it goes. False after HBOXM012
// when the two have no common ancestor. Both ids lie within 1 to the person count.
bool FindFamilyPath(std::int16_t id1, std::int16_t id2, FamilyPath& path);

}  // namespace jqv
