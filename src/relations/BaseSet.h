#pragma once
// The base set of the record selection: the whole family file, the persons of a relationship
// work file, or a stored select file.

#include <cstdint>

namespace jqv {

// The name of the registered command that shows the relationship work file window for a kind
// and lets the person build or choose the file; it leaves LastStatus 0 on Cancel.
inline constexpr const char* kBuildWorkFileCommand = "frmJQVWRelW.BUILD";

// Fills SelectionFlags and the selection counters from the base set of the kind: 0 the full
// file, 1 to 3 the relationship work file of that kind, 4 a select file.
void BuildBaseSet(std::int16_t& kind);

// Whether the base set of the kind can be built with what is installed.
bool BaseSetAvailable(std::int16_t kind);

}  // namespace jqv
