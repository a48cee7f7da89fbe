#pragma once
// The relationship work file window's Build without its window, for --work.

#include "jqvrun/RunRequest.h"

namespace jqv::run {

// Registers the work file build that the selection of a relationship base set calls, in place
// of the window: it builds the file of the kind for the run's base person with the window's
// defaults (ancestors to generation 53, descendants to 99, family order).
void RegisterWorkFileBuild();

// Builds the work file of the kind for the base person and selects from it, as the main
// window's relationship selection does. LastStatus -1 when the file was built.
void BuildWorkFileForRun(const WorkRequest& work);

}  // namespace jqv::run
