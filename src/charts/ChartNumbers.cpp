#include "charts/ChartNumbers.h"

#include <cmath>

#include "platform/Text.h"
#include "relations/LineageNumberText.h"

namespace jqv {

std::string AhnentafelNumberText(double number) {
    return " " + LineageNumberText(number);
}

std::int16_t AhnentafelParity(double number) {
    // The remainder of a double by 2 is exact; a number's text shows only its 15 leading digits.
    return std::fabs(std::fmod(number, 2.0)) >= 1.0 ? 1 : 0;
}

std::string GenerationPositionText(std::int16_t generation, double number) {
    const double position = number - std::ldexp(1.0, generation) + 1.0;
    return Decimal(generation) + "-" + Trim(AhnentafelNumberText(position));
}

}  // namespace jqv
