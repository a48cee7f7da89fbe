#pragma once
// Ahnentafel (lineage) numbers: the base person is 1, the father of n is 2n and the mother
// 2n + 1. The relationship work file keeps them as 8-byte reals, which hold every whole number
// below 2^53 but past it only even ones, so from generation 53 on a mother's real may be her
// husband's. A number worked out from the tree itself is held exactly, in 128 bits: enough for
// the 127 generations a work file may hold. A number only a stored real gives is held as near.

#include <compare>
#include <cstdint>

namespace jqv {

__extension__ using AhnentafelBits = unsigned __int128;

class AhnentafelNumber {
public:
    // 1, the base person.
    AhnentafelNumber() = default;
    static AhnentafelNumber Exact(AhnentafelBits value);
    // The real a work file or node file stores: exact when it is a whole number below 2^53,
    // near otherwise (a real of 2^53 may stand for 2^53 + 1 rounded down).
    static AhnentafelNumber Stored(double value);

    bool IsExact() const { return exact_; }
    // The exact value; 0 for a near number.
    AhnentafelBits Value() const { return exact_ ? value_ : 0; }
    // The number as a real, rounded for exact numbers past 2^53.
    double Approximate() const;

    // The father's (mother false) or mother's number; exact while it fits in 128 bits.
    AhnentafelNumber Parent(bool mother) const;
    // The child's number: n halved, its parity dropped.
    AhnentafelNumber Child() const;
    // 1 for a mother's (odd) number and for the base person, 0 for a father's. A near number
    // gives its real's parity, which is 0 past 2^53.
    int Parity() const;
    // The number's place within generation g, counted from 1 at the all-father line:
    // n - 2^g + 1.
    AhnentafelNumber PositionIn(int generation) const;
    // The number counted from an ancestor depth generations nearer the base (root), who is 1
    // there: n - (root - 1) * 2^depth.
    AhnentafelNumber FromRoot(const AhnentafelNumber& root, int depth) const;

    friend bool operator==(const AhnentafelNumber& a, const AhnentafelNumber& b);
    friend std::partial_ordering operator<=>(const AhnentafelNumber& a, const AhnentafelNumber& b);

private:
    AhnentafelBits value_ = 1;
    double near_ = 1;
    bool exact_ = true;
};

// 2^g exactly for g of 0 to 127.
AhnentafelBits PowerOfTwoBits(int g);

}  // namespace jqv
