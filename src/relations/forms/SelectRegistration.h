#pragma once
// Registers the select window and installs the select-file base set: the program calls it once
// at start-up, tests call it directly.

namespace jqv {

void RegisterSelectWindows();

}  // namespace jqv
