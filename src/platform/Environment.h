#pragma once
// Environment variables of the process.

#include <string>
#include <string_view>

namespace jqv {

// The value of an environment variable, empty when it is not set.
std::string EnvironmentValue(std::string_view name);

}  // namespace jqv
