#pragma once
// How other windows reach the select window through the program registry: its window entry
// (shown without waiting) and the command that shows it modally for callers that wait.

namespace jqv {

inline constexpr const char* kSelectWindowName = "frmJQVWSlct";
inline constexpr const char* kSelectWindowModalCommand = "frmJQVWSlct.ShowModal";

}  // namespace jqv
