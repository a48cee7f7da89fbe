#include "relations/LineageNumberText.h"

#include <cmath>
#include <cstdio>

namespace jqv {

std::string LineageNumberText(double number) {
    if (!std::isfinite(number)) return "0";
    // "%.0f" writes the exact decimal value of the real; the largest finite real has 309 digits.
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", std::nearbyint(number));
    return text[0] == '-' && text[1] == '0' && text[2] == '\0' ? std::string("0")
                                                               : std::string(text);
}

}  // namespace jqv
