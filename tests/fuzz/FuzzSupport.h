#pragma once
// Shared set-up of the fuzz targets: a private temporary folder as the current directory, and a
// fresh state for every input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace jqv::fuzz {

// Makes and enters the temporary folder once.
void EnterScratchFolder();
void WriteScratchFile(const std::string& name, std::string_view bytes);
// A fresh shared state with the silent user interface (every question answered with Esc).
void FreshState();

// A small sound set of definition files, written into the scratch folder.
void WriteSoundInitDataFile();
void WriteSoundTableFile();

}  // namespace jqv::fuzz
