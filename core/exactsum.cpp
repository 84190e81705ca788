#include "exactsum.h"
#include "decimaltext.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {
using Limb = __int128;
constexpr int LimbDigits = 18;
constexpr Limb LimbBase = 1'000'000'000'000'000'000;
// The book limit is the money type's: in ten-thousandths, its whole digits
// (a figure of more is past it), and split at the point as limbs hold a figure.
constexpr Limb LimitUnits = Amount::BookLimitUnits;
constexpr Limb LimitWhole = LimitUnits / Amount::Scale;
constexpr int digitsOf(Limb whole) { return whole == 0 ? 0 : 1 + digitsOf(whole / 10); }
constexpr int LimitWholeDigits = digitsOf(LimitWhole);
constexpr Limb LimitDecimals = LimitUnits % Amount::Scale * (LimbBase / Amount::Scale);

Limb floorDivide(Limb n, Limb d)
{
    const Limb q = n / d;
    return n % d < 0 ? q - 1 : q;
}

Limb powerOfTen(int exponent)
{
    Limb power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}
}

ExactSum ExactSum::of(double stored)
{
    ExactSum sum;
    sum.addNumber(stored);
    return sum;
}

ExactSum ExactSum::of(const QVariant& stored)
{
    ExactSum sum;
    sum.addValue(stored);
    return sum;
}

ExactSum ExactSum::of(const Rows& rows, int row, int column)
{
    ExactSum sum;
    sum.addCell(rows, row, column);
    return sum;
}

ExactSum ExactSum::ofUnits(Limb units, int decimals)
{
    ExactSum sum;
    const bool negative = units < 0;
    // The digits of the magnitude, the last `decimals` of them after the point.
    char digits[48];
    int count = 0;
    for (Limb magnitude = negative ? -units : units; magnitude != 0; magnitude /= 10)
        digits[count++] = char('0' + int(magnitude % 10));
    std::reverse(digits, digits + count);
    sum.addDigits(negative, digits, count, count - decimals);
    return sum;
}

ExactSum ExactSum::of(Amount figure)
{
    if (figure.isOutOfRange()) {
        ExactSum sum;
        sum.m_outOfRange = true;
        return sum;
    }
    return ofUnits(figure.tenThousandths(), 4);
}

ExactSum ExactSum::product(Amount a, Amount b)
{
    if (a.isOutOfRange() || b.isOutOfRange())
        return of(Amount::outOfRange());
    return ofUnits(Limb(a.tenThousandths()) * b.tenThousandths(), 8);
}

void ExactSum::addCell(const Rows& rows, int row, int column)
{
    double number = 0;
    if (rows.number(row, column, &number))
        addNumber(number);
    else
        addValue(rows.value(row, column));
}

void ExactSum::addNumber(double stored)
{
    if (std::isnan(stored))
        return;
    if (!std::isfinite(stored)) {
        m_outOfRange = true;
        return;
    }
    // Within the book limit a double's steps are finer than 0.0001, so a
    // whole number of ten-thousandths whose nearest double is this one is
    // the value of its shortest text: no text need be written.
    const double scaled = stored * double(Amount::Scale);
    if (std::fabs(scaled) <= double(LimitUnits)) {
        const auto units = qint64(scaled + (scaled < 0 ? -0.5 : 0.5));
        if (double(units) / double(Amount::Scale) == stored) {
            m_units += units;
            return;
        }
    }
    // Else the shortest text: "1.00495", "-1.2345e-05", "1e+20".
    char text[64];
    const char* end = std::to_chars(text, text + sizeof text, stored).ptr;
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[32];
    int count = 0;
    int point = -1;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.')
            point = count;
        else
            digits[count++] = *p;
    }
    if (point < 0)
        point = count;
    if (p != end) {
        ++p;
        if (*p == '+')
            ++p;
        int exponent = 0;
        std::from_chars(p, end, exponent);
        point += exponent;
    }
    addDigits(negative, digits, count, point);
}

void ExactSum::addValue(const QVariant& stored)
{
    if (stored.isNull())
        return;
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        addNumber(stored.toDouble());
        return;
    default: {
        // A text: its leading number, as a stored text is read everywhere.
        const DecimalNumber number = DecimalText::leadingNumber(stored.toString());
        const QByteArray digits = number.digits.toLatin1();
        addDigits(number.negative, digits.constData(), int(digits.size()), number.point);
    }
    }
}

// Digits d1..dn with the point after the first `point` of them.
void ExactSum::addDigits(bool negative, const char* digits, int count, int point)
{
    int lead = 0;
    while (lead < count && digits[lead] == '0')
        ++lead;
    if (lead == count)
        return;
    if (point - lead > LimitWholeDigits) {
        m_outOfRange = true;
        return;
    }
    const int decimals = count - point;
    if (decimals <= 4) {
        // Whole ten-thousandths, as most figures are.
        Limb units = 0;
        for (int i = lead; i < count; ++i)
            units = units * 10 + (digits[i] - '0');
        units *= powerOfTen(4 - decimals);
        if (units > LimitUnits)
            m_outOfRange = true;
        else
            m_units += negative ? -units : units;
        return;
    }
    if (decimals <= LimbDigits && count - lead <= LimbDigits) {
        // A double's shortest text, at most seventeen digits: one integer,
        // split at the point into the whole part and the first decimal limb.
        qint64 value = 0;
        for (int i = lead; i < count; ++i)
            value = value * 10 + (digits[i] - '0');
        const auto scale = qint64(powerOfTen(decimals));
        const Limb figure[] = {value / scale, value % scale * powerOfTen(LimbDigits - decimals)};
        addLimbs(negative, figure, 2);
        return;
    }
    // The whole part and one limb for each eighteen decimals, each read
    // digit by digit; the digits run on to the last decimal, so only the
    // last limb stops short of its eighteenth.
    QVarLengthArray<Limb, 4> figure(1 + (decimals + LimbDigits - 1) / LimbDigits, 0);
    for (int i = lead; i < count; ++i) {
        const int decimal = i - point + 1; // 0 and below: a whole digit
        Limb& limb = figure[decimal <= 0 ? 0 : (decimal - 1) / LimbDigits + 1];
        limb = limb * 10 + (digits[i] - '0');
    }
    figure.back() *= powerOfTen(LimbDigits * int(figure.size() - 1) - decimals);
    addLimbs(negative, figure.constData(), figure.size());
}

// A figure's limbs, the whole part and at least one limb of decimals.
void ExactSum::addLimbs(bool negative, const Limb* figure, qsizetype count)
{
    // One figure past the book limit leaves the sum out of range, as Amount reads it.
    const bool past = figure[0] > LimitWhole
                      || (figure[0] == LimitWhole
                          && (figure[1] > LimitDecimals
                              || (figure[1] == LimitDecimals
                                  && std::any_of(figure + 2, figure + count, [](Limb l) { return l != 0; }))));
    if (past) {
        m_outOfRange = true;
        return;
    }
    if (m_limbs.size() < std::size_t(count))
        m_limbs.resize(std::size_t(count), 0);
    for (qsizetype i = 0; i < count; ++i)
        m_limbs[std::size_t(i)] += negative ? -figure[i] : figure[i];
}

ExactSum& ExactSum::add(const ExactSum& other, int sign)
{
    m_outOfRange = m_outOfRange || other.m_outOfRange;
    m_units += sign * other.m_units;
    if (m_limbs.size() < other.m_limbs.size())
        m_limbs.resize(other.m_limbs.size(), 0);
    for (std::size_t i = 0; i < other.m_limbs.size(); ++i)
        m_limbs[i] += sign * other.m_limbs[i];
    return *this;
}

ExactSum& ExactSum::operator+=(const ExactSum& other) { return add(other, 1); }
ExactSum& ExactSum::operator-=(const ExactSum& other) { return add(other, -1); }

bool ExactSum::unitsAt(int decimals, Limb& units) const
{
    if (m_outOfRange)
        return false;
    if (m_limbs.empty()) {
        // Whole ten-thousandths alone, as nearly every sum and cell is: no digits to gather.
        const Limb magnitude = m_units < 0 ? -m_units : m_units;
        if (magnitude / Amount::Scale >= powerOfTen(37 - decimals))
            return false;
        if (decimals >= 4) {
            units = m_units * powerOfTen(decimals - 4);
            return true;
        }
        const Limb step = powerOfTen(4 - decimals);
        const Limb kept = magnitude / step + ((magnitude % step) * 2 >= step ? 1 : 0);
        units = m_units < 0 ? -kept : kept;
        return true;
    }
    // Every digit in limbs: the ten-thousandths join the whole part and the first decimals.
    std::vector<Limb> limbs = m_limbs;
    limbs.resize(std::max<std::size_t>(limbs.size(), 3), 0);
    limbs[0] += m_units / Amount::Scale;
    limbs[1] += m_units % Amount::Scale * (LimbBase / Amount::Scale);
    // Normalised: every decimal limb within 0 .. 10^18 - 1, the sign in the whole part.
    const auto normalise = [&limbs] {
        for (std::size_t i = limbs.size() - 1; i > 0; --i) {
            const Limb carry = floorDivide(limbs[i], LimbBase);
            limbs[i] -= carry * LimbBase;
            limbs[i - 1] += carry;
        }
    };
    normalise();
    // Below zero: the magnitude, rounded as a positive sum, then negated.
    const bool negative = limbs[0] < 0;
    if (negative) {
        for (Limb& l : limbs)
            l = -l;
        normalise();
    }
    // Wider than 128 bits hold at these decimals.
    if (limbs[0] >= powerOfTen(37 - decimals))
        return false;
    // The decimals kept, and half away from zero on the first one dropped
    // (at eighteen, the next limb's).
    const Limb step = powerOfTen(LimbDigits - decimals);
    units = limbs[0] * powerOfTen(decimals) + limbs[1] / step;
    if (step == 1 ? limbs[2] * 2 >= LimbBase : (limbs[1] % step) * 2 >= step)
        ++units;
    if (negative)
        units = -units;
    return true;
}

Amount ExactSum::rounded(int decimals) const
{
    Limb units = 0;
    if (!unitsAt(decimals, units))
        return Amount::outOfRange();
    units *= powerOfTen(4 - decimals);
    if (units > LimitUnits || units < -LimitUnits)
        return Amount::outOfRange();
    return Amount::fromTenThousandths(qint64(units));
}

ExactSum ExactSum::roundedSum(int decimals) const
{
    ExactSum sum;
    sum.m_outOfRange = !unitsAt(decimals, sum.m_units);
    sum.m_units *= powerOfTen(4 - decimals);
    return sum;
}

Amount ExactSum::percentage(const ExactSum& part, const ExactSum& whole, int decimals)
{
    Limb a = 0;
    Limb b = 0;
    if (!part.unitsAt(4, a) || !whole.unitsAt(4, b))
        return Amount::outOfRange();
    return Amount::percentageOfUnits(a, b, decimals);
}

double ExactSum::toDouble() const
{
    Limb units = 0;
    if (!unitsAt(LimbDigits, units) || units > LimitUnits * powerOfTen(LimbDigits - 4)
        || units < -LimitUnits * powerOfTen(LimbDigits - 4))
        return std::numeric_limits<double>::quiet_NaN();
    // Its decimal text, read by the library whatever the locale: the nearest double.
    char text[64];
    char* p = text + sizeof text;
    *--p = '\0';
    Limb magnitude = units < 0 ? -units : units;
    for (int digit = 0; magnitude != 0 || digit <= LimbDigits; ++digit) {
        if (digit == LimbDigits)
            *--p = '.';
        *--p = char('0' + int(magnitude % 10));
        magnitude /= 10;
    }
    if (units < 0)
        *--p = '-';
    double value = 0;
    std::from_chars(p, text + sizeof text - 1, value);
    return value;
}

Amount ExactSum::quotient(const ExactSum& a, const ExactSum& b, int decimals)
{
    Limb n = 0;
    Limb d = 0;
    if (!a.unitsAt(LimbDigits, n) || !b.unitsAt(LimbDigits, d))
        return Amount::outOfRange();
    if (d == 0)
        return Amount();
    // Both at eighteen decimals: n x 10^decimals / d, half away from zero.
    const bool negative = (n < 0) != (d < 0);
    const Limb magnitudeN = (n < 0 ? -n : n) * powerOfTen(decimals);
    const Limb magnitudeD = d < 0 ? -d : d;
    Limb q = (magnitudeN * 2 + magnitudeD) / (magnitudeD * 2);
    q *= powerOfTen(4 - decimals);
    if (q > LimitUnits)
        return Amount::outOfRange();
    return Amount::fromTenThousandths(qint64(negative ? -q : q));
}
