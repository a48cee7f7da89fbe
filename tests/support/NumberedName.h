#pragma once
// Names numbered by a letter, "P12", as the fixtures give their many persons.

#include <string>

namespace jqv::testing {

// The letter followed by the number. (Built by appending: of "P" + std::to_string(n), GCC 12
// warns of a copy longer than any object.)
inline std::string Numbered(char letter, int number) {
    std::string text(1, letter);
    text += std::to_string(number);
    return text;
}

}  // namespace jqv::testing
