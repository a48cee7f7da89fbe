#include "charts/ChartNumbers.h"

#include "platform/Text.h"
#include "relations/LineageNumberText.h"

namespace jqv {

std::string AhnentafelNumberText(const AhnentafelNumber& number) {
    return " " + LineageNumberText(number);
}

std::int16_t AhnentafelParity(const AhnentafelNumber& number) {
    return static_cast<std::int16_t>(number.Parity());
}

std::string GenerationPositionText(std::int16_t generation, const AhnentafelNumber& number) {
    return Decimal(generation) + "-" + LineageNumberText(number.PositionIn(generation));
}

}  // namespace jqv
