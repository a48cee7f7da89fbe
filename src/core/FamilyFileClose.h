#pragma once
// Closing every open file goes through the family file's close: it stamps and writes the headers
// changed since the open, closes every channel and marks the family file closed, so the editing
// windows open it again. The store builds on this library, so its close is installed here.

#include <functional>

namespace jqv {

// The family file store's CloseFamilyFile. Until it is installed, every open file is simply
// closed. An empty closer puts that back.
void InstallFamilyFileCloser(std::function<void()> closer);

// Closes the family file through the installed closer, then every other open file, and marks
// the family file closed. The loaders of the init data, system tables, messages, configuration
// and the definition files end with it.
void CloseFamilyFileAndAll();

}  // namespace jqv
