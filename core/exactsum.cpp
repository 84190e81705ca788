#include "exactsum.h"
#include "decimaltext.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
using Limb = __int128;
constexpr Limb LimbBase = 1'000'000'000'000'000'000;

Limb floorDivide(Limb n, Limb d)
{
    const Limb q = n / d;
    return n % d < 0 ? q - 1 : q;
}
}

ExactSum ExactSum::of(double stored)
{
    ExactSum sum;
    if (std::isnan(stored))
        return sum;
    if (!std::isfinite(stored)) {
        sum.m_outOfRange = true;
        return sum;
    }
    // The shortest text: "1.00495", "-1.2345e-05", "1e+20".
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
    sum.addDigits(negative, digits, count, point);
    return sum;
}

ExactSum ExactSum::of(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return of(stored.toDouble());
    default: {
        // A text: its leading number, as a stored text is read everywhere.
        const DecimalNumber number = DecimalText::leadingNumber(stored.toString());
        const QByteArray digits = number.digits.toLatin1();
        ExactSum sum;
        sum.addDigits(number.negative, digits.constData(), int(digits.size()), number.point);
        return sum;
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
    // A figure of more whole digits than the book limit's eleven is past it.
    if (point - lead > 11) {
        m_outOfRange = true;
        return;
    }
    ExactSum figure;
    for (int i = lead; i < count; ++i) {
        // Digit i stands at 10^(point - 1 - i): a whole digit, or decimal k.
        const int decimal = i - point + 1;
        Limb value = digits[i] - '0';
        std::size_t index = 0;
        int power = -decimal;
        if (decimal > 0) {
            index = std::size_t((decimal - 1) / LimbDigits + 1);
            power = LimbDigits - 1 - (decimal - 1) % LimbDigits;
        }
        while (power-- > 0)
            value *= 10;
        figure.limb(index) += value;
    }
    // One figure past the book limit leaves the sum out of range, as Amount reads it.
    constexpr Limb limitWhole = Amount::BookLimitUnits / Amount::Scale;
    constexpr Limb limitDecimals = Limb(Amount::BookLimitUnits % Amount::Scale) * (LimbBase / Amount::Scale);
    const bool past = figure.m_near[0] > limitWhole
                      || (figure.m_near[0] == limitWhole
                          && (figure.m_near[1] > limitDecimals
                              || (figure.m_near[1] == limitDecimals
                                  && std::any_of(figure.m_far.begin(), figure.m_far.end(), [](Limb l) { return l != 0; }))));
    if (past)
        m_outOfRange = true;
    else
        add(figure, negative ? -1 : 1);
}

ExactSum::Limb& ExactSum::limb(std::size_t index)
{
    if (index < m_near.size())
        return m_near[index];
    const std::size_t far = index - m_near.size();
    if (far >= m_far.size())
        m_far.resize(far + 1, 0);
    return m_far[far];
}

ExactSum::Limb ExactSum::limbAt(std::size_t index) const
{
    if (index < m_near.size())
        return m_near[index];
    const std::size_t far = index - m_near.size();
    return far < m_far.size() ? m_far[far] : 0;
}

ExactSum& ExactSum::add(const ExactSum& other, int sign)
{
    m_outOfRange = m_outOfRange || other.m_outOfRange;
    for (std::size_t i = 0; i < other.m_near.size() + other.m_far.size(); ++i) {
        if (const Limb value = other.limbAt(i))
            limb(i) += sign * value;
    }
    return *this;
}

ExactSum& ExactSum::operator+=(const ExactSum& other) { return add(other, 1); }
ExactSum& ExactSum::operator-=(const ExactSum& other) { return add(other, -1); }

Amount ExactSum::rounded(int decimals) const
{
    if (m_outOfRange)
        return Amount::outOfRange();
    // Normalised: every decimal limb within 0 .. 10^18 - 1, the sign in the whole part.
    const std::size_t count = m_near.size() + m_far.size();
    std::vector<Limb> limbs(count);
    for (std::size_t i = 0; i < count; ++i)
        limbs[i] = limbAt(i);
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
    // The first decimal limb holds the decimals that decide: the kept ones
    // and the one after them, half away from zero.
    Limb step = 1;
    for (int i = 0; i < LimbDigits - decimals; ++i)
        step *= 10;
    Limb units = limbs[0];
    for (int i = 0; i < decimals; ++i)
        units *= 10;
    units += limbs[1] / step;
    if ((limbs[1] % step) * 2 >= step)
        ++units;
    for (int i = decimals; i < 4; ++i)
        units *= 10;
    if (units > Amount::BookLimitUnits)
        return Amount::outOfRange();
    return Amount::fromTenThousandths(qint64(negative ? -units : units));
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
