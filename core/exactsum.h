#pragma once
// A sum of stored figures taken exactly as their shortest texts give them
// (1.00495 adds 1.00495, not 1.0050 nor 1.00): nothing is rounded until the
// sum is, once. A records window's and the stock query's totals add their
// rows so; a row's own cell rounds its stored value once as well.
#include "amount.h"

#include <QVariant>
#include <array>
#include <vector>

class ExactSum {
public:
    ExactSum() = default;
    // A stored value: a number, the leading number of a text, NULL as 0.
    static ExactSum of(const QVariant& stored);
    // NaN, which a column stores as NULL, is 0; an infinity or a figure past
    // the book limit leaves the sum out of range.
    static ExactSum of(double stored);
    // A figure of the type, and the product of two, exactly (a product keeps
    // its eight decimals); out of range when a factor is.
    static ExactSum of(Amount figure);
    static ExactSum product(Amount a, Amount b);

    ExactSum& operator+=(const ExactSum& other);
    ExactSum& operator-=(const ExactSum& other);

    // The sum rounded once, half away from zero, to 0 to 4 decimals; out of
    // range past the book limit.
    Amount rounded(int decimals) const;

private:
    // Eighteen decimal digits a limb: the whole part first, then the digits
    // after the point. Limbs are kept unnormalised, each a signed sum.
    static constexpr int LimbDigits = 18;
    using Limb = __int128;

    void addDigits(bool negative, const char* digits, int count, int point);
    static ExactSum ofUnits(Limb units, int decimals);
    Limb& limb(std::size_t index);
    Limb limbAt(std::size_t index) const;
    ExactSum& add(const ExactSum& other, int sign);

    std::array<Limb, 2> m_near{}; // the whole part and the first 18 decimals
    std::vector<Limb> m_far;      // further decimals, for the rare tiny figure
    bool m_outOfRange = false;
};
