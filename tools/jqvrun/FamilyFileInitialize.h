#pragma once
// The family file setup's Initialize without its window.

namespace jqv::run {

// Makes the current setup's family file a new, empty one, as the family file setup window's
// Initialize does: the store's "INIT" open confirms each dataset that exists and asks how the
// new ones are made; FamilyFileValid takes the result, and the file is closed again.
void InitializeCurrentFamilyFile();

}  // namespace jqv::run
