#pragma once
// The owner-marker work file JQ$PTCK3 of pointer validation, in the work path on channel #6: no
// header, one little-endian signed 16-bit cell per misc record, record n at 1-based positions
// 2n - 1 and 2n; created as floor(M / 100) + 1 blocks of 200 zero bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

constexpr int kOwnerMarkerChannel = 6;

enum class OwnerMarkerAccess { Open, Put, Get, Delete };

// mode Open (a new file for recordNumber records), Put (mark into the cell of recordNumber), Get
// (the cell into mark), Delete (delete the file, errors ignored); another value does nothing.
// LastStatus -1, or 0 after an error, which XXXXM097 reports.
void AccessOwnerMarkerFile(OwnerMarkerAccess mode, std::int32_t recordNumber, std::int16_t& mark);

// The file's path: the work path and JQ$PTCK3.
std::string OwnerMarkerFilePath();

}  // namespace jqv
