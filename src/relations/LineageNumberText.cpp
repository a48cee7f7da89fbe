#include "relations/LineageNumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace jqv {

namespace {

std::string Digits(AhnentafelBits value) {
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}

// 15 significant digits, the mantissa without trailing zeros: "9.00719925474099E+15",
// "1E+20".
std::string Scientific(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14E", value);
    std::string s(text);
    const std::size_t e = s.find('E');
    std::size_t end = e;
    while (end > 0 && s[end - 1] == '0')
        --end;
    if (end > 0 && s[end - 1] == '.') --end;
    return s.substr(0, end) + s.substr(e);
}

}  // namespace

std::string LineageNumberText(const AhnentafelNumber& number) {
    if (number.IsExact()) return Digits(number.Value());
    const double value = number.Approximate();
    if (!std::isfinite(value)) return "0";
    return Scientific(value);
}

std::size_t LineageNumberWidth(int generation) {
    const double highest = std::ldexp(1.0, std::clamp(generation, 0, 1000) + 1) - 1;
    const std::string text = LineageNumberText(highest);
    const std::size_t exponent = text.find('E');
    constexpr std::size_t kMantissa = 16;  // "d." and 14 digits
    return exponent == std::string::npos ? text.size() : kMantissa + text.size() - exponent;
}

std::string LineageNumberText(double number) {
    if (!std::isfinite(number)) return "0";
    const double whole = std::nearbyint(number);
    if (whole < 0) {
        return "-" + LineageNumberText(AhnentafelNumber::Stored(-whole));
    }
    return LineageNumberText(AhnentafelNumber::Stored(whole));
}

}  // namespace jqv
