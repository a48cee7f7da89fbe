#include "relations/AhnentafelNumber.h"

#include <cmath>

namespace jqv {

namespace {

constexpr int kBits = 128;
const double kExactRealLimit = std::ldexp(1.0, 53);

}  // namespace

AhnentafelBits PowerOfTwoBits(int g) {
    return g >= 0 && g < kBits ? AhnentafelBits{1} << g : 0;
}

AhnentafelNumber AhnentafelNumber::Exact(AhnentafelBits value) {
    AhnentafelNumber n;
    n.value_ = value;
    n.near_ = static_cast<double>(value);
    n.exact_ = true;
    return n;
}

AhnentafelNumber AhnentafelNumber::Stored(double value) {
    const double whole = std::isfinite(value) ? std::nearbyint(value) : value;
    if (whole >= 0 && whole < kExactRealLimit)
        return Exact(static_cast<AhnentafelBits>(static_cast<std::uint64_t>(whole)));
    AhnentafelNumber n;
    n.value_ = 0;
    n.near_ = whole;
    n.exact_ = false;
    return n;
}

double AhnentafelNumber::Approximate() const {
    return near_;
}

AhnentafelNumber AhnentafelNumber::Parent(bool mother) const {
    if (exact_ && (value_ >> (kBits - 1)) == 0) return Exact(2 * value_ + (mother ? 1 : 0));
    AhnentafelNumber n = *this;
    n.exact_ = false;
    n.value_ = 0;
    n.near_ = 2 * near_ + (mother ? 1 : 0);
    return n;
}

AhnentafelNumber AhnentafelNumber::Child() const {
    if (exact_) return Exact(value_ / 2);
    AhnentafelNumber n = *this;
    n.near_ = std::floor(near_ / 2);
    return n;
}

int AhnentafelNumber::Parity() const {
    if (exact_) return static_cast<int>(value_ % 2);
    return std::isfinite(near_) && std::fabs(std::fmod(near_, 2.0)) >= 1.0 ? 1 : 0;
}

AhnentafelNumber AhnentafelNumber::PositionIn(int generation) const {
    const AhnentafelBits first = PowerOfTwoBits(generation);
    if (exact_ && first != 0 && value_ >= first) return Exact(value_ - first + 1);
    AhnentafelNumber n = *this;
    n.exact_ = false;
    n.value_ = 0;
    n.near_ = near_ - std::ldexp(1.0, generation) + 1;
    return n;
}

AhnentafelNumber AhnentafelNumber::FromRoot(const AhnentafelNumber& root, int depth) const {
    if (exact_ && root.exact_ && root.value_ >= 1 && depth >= 0 && depth < kBits) {
        const AhnentafelBits above = root.value_ - 1;
        if ((above << depth >> depth) == above && (above << depth) <= value_)
            return Exact(value_ - (above << depth));
    }
    AhnentafelNumber n = *this;
    n.exact_ = false;
    n.value_ = 0;
    n.near_ = std::round(near_ - (root.near_ - 1) * std::ldexp(1.0, depth));
    return n;
}

bool operator==(const AhnentafelNumber& a, const AhnentafelNumber& b) {
    if (a.exact_ && b.exact_) return a.value_ == b.value_;
    return a.near_ == b.near_;
}

std::partial_ordering operator<=>(const AhnentafelNumber& a, const AhnentafelNumber& b) {
    if (a.exact_ && b.exact_) return a.value_ <=> b.value_;
    return a.near_ <=> b.near_;
}

}  // namespace jqv
