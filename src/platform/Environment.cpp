/*
 * Looks up process variables, copying the name because getenv needs a null-terminated string.
 */
#include "platform/Environment.h"

#include <cstdlib>

namespace jqv {

std::string EnvironmentValue(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace jqv
