#pragma once
// A sum of stored figures taken exactly as their shortest texts give them
// (1.00495 adds 1.00495, not 1.0050 nor 1.00): nothing is rounded until the
// sum is, once. A records window's and the stock query's totals add their
// rows so; a row's own cell rounds its stored value once as well.
#include "amount.h"
#include "rows.h"

#include <QVariant>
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
    // A result's cell, read as a stored value is; a number is taken from the
    // cell without a QVariant.
    static ExactSum of(const Rows& rows, int row, int column);
    // Adds one, as a query does while it reads its rows.
    void addCell(const Rows& rows, int row, int column);
    // Adds a whole number of ten-thousandths as the report sums and the
    // totals hold them; a term past the book limit is only a part of the sum.
    void addUnits(qint64 tenThousandths) { m_units += tenThousandths; }

    ExactSum& operator+=(const ExactSum& other);
    ExactSum& operator-=(const ExactSum& other);

    // The sum rounded once, half away from zero, to 0 to 4 decimals; out of
    // range past the book limit.
    Amount rounded(int decimals) const;
    // The double nearest the sum, as a column stores it (its digits to the
    // eighteenth decimal); NaN past the book limit.
    double toDouble() const;
    // a / b rounded once, half away from zero, to 0 to 4 decimals; 0 when b
    // is 0, out of range when either is or the quotient is.
    static Amount quotient(const ExactSum& a, const ExactSum& b, int decimals);
    // The same rounding kept wide, for a figure made of rounded sums (a
    // difference of shown totals): only that figure is held to the limit.
    ExactSum roundedSum(int decimals) const;
    // part in hundredths of whole, each rounded to four decimals first;
    // out of range only when the percentage is (or a sum is).
    static Amount percentage(const ExactSum& part, const ExactSum& whole, int decimals = 4);

private:
    using Limb = __int128;

    void addNumber(double stored);
    void addValue(const QVariant& stored);
    void addDigits(bool negative, const char* digits, int count, int point);
    static ExactSum ofUnits(Limb units, int decimals);
    void addLimbs(bool negative, const Limb* figure, qsizetype count);
    ExactSum& add(const ExactSum& other, int sign);
    // The sum times 10^decimals (0 to 18), rounded once half away from zero;
    // false when it is out of range or wider than 128 bits hold.
    bool unitsAt(int decimals, Limb& units) const;

    // Nearly every stored figure is a whole number of ten-thousandths: those
    // are summed as one integer, as cheaply as SQLite sums doubles.
    Limb m_units = 0;
    // Any other figure's digits, eighteen a limb: the whole part first, then
    // the digits after the point. Limbs are kept unnormalised, each a signed sum.
    std::vector<Limb> m_limbs;
    bool m_outOfRange = false;
};
