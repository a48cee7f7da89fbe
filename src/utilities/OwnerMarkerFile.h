#pragma once
// The owner-marker work file JQ$PTCK3 of pointer validation, in the work path on channel #6: no
// header, one little-endian signed 16-bit cell per misc record, record n at 1-based positions
// 2n - 1 and 2n; created as floor(M / 100) + 1 blocks of 200 zero bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

constexpr int kOwnerMarkerChannel = 6;

// mode "OPEN" (a new file for recordNumber records), "PUT" (mark into the cell of recordNumber),
// "GET" (the cell into mark), "DLET" (delete the file, errors ignored); any other does nothing.
// LastStatus -1, or 0 after an error, which XXXXM097 reports.
void AccessOwnerMarkerFile(std::string_view mode, std::int32_t recordNumber, std::int16_t& mark);

// The file's path: the work path and JQ$PTCK3.
std::string OwnerMarkerFilePath();

}  // namespace jqv
