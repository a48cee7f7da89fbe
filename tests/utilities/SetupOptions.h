#pragma once
// Gives options of a setup other values in a report definition file, for the validation tests,
// the fuzz target and the benchmark.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jqv::testing {

using OptionValues = std::vector<std::pair<std::string, std::int16_t>>;

// Rewrites the file with the setup's options replaced (or added).
void SetSetupOptions(const std::filesystem::path& file, std::string_view setup,
                     const OptionValues& options);

// Every check of data validation on, the other parent also when unknown.
const OptionValues& EveryDataCheck();

}  // namespace jqv::testing
