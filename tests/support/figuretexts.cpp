/*
 * Builds and reads the figure texts of randomised tests. foldedOf maps full-width forms, 。 and −
 * to ASCII, keptOf then drops blanks and default-ignorable code points, and numberOf parses a text
 * by its own grammar into a Value of sign, significant digits and scale. unitsOf and fixedText
 * round a Value once by digit arithmetic, never through a double. generated draws texts from a
 * small alphabet and from default-ignorable code points that ICU lists per plane, gathered once
 * per process. seedOfRun fixes one seed for the process, and shownText escapes a text for failure
 * messages.
 */
#include "figuretexts.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unicode/uchar.h>

namespace FigureTexts {

QString foldedOf(const QString& text)
{
    QString folded;
    for (QChar c : text) {
        // The full-width block U+FF01..U+FF5E lies at a fixed offset of 0xFEE0 from ASCII
        // 0x21..0x7E, so ０ (U+FF10) becomes 0 (U+0030); the loop works on UTF-16 units, and
        // surrogates match no case and pass unchanged.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFEE0));
        else if (c.unicode() == 0x3002)
            c = QLatin1Char('.');
        else if (c.unicode() == 0x2212)
            c = QLatin1Char('-');
        folded += c;
    }
    return folded;
}

static bool drawsNothing(char32_t c)
{
    // Unicode white space covers the ASCII space, the no-break space and the ideographic space,
    // but not the braille blank.
    return u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || u_isUWhiteSpace(UChar32(c));
}

QString keptOf(const QString& text)
{
    QString kept;
    // Going through charactersOf tests a code point beyond the first plane as one value rather
    // than as two surrogates.
    for (const QString& c : charactersOf(foldedOf(text))) {
        if (!drawsNothing(c.toUcs4().value(0)))
            kept += c;
    }
    return kept;
}

QStringList charactersOf(const QString& text)
{
    QStringList characters;
    // Iterates code points, not UTF-16 units, so a character beyond the first plane yields one
    // entry of two units.
    for (const char32_t c : text.toUcs4())
        characters << QString::fromUcs4(&c, 1);
    return characters;
}

// The numeric test as a grammar: a sign; digits, with commas only between
// digits of the whole part; one point; e or E with an optional sign and at
// least one digit; blanks around; a value a double holds. Else no number.
std::optional<Value> numberOf(const QString& text)
{
    // The [0-9] ranges match ASCII digits only, so full-width digits read as a number only once
    // folded.
    static const QRegularExpression grammar(QStringLiteral("^([+-]?)([0-9]+(?:,[0-9]+)*)?(\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$"));
    qsizetype first = 0;
    qsizetype last = text.size();
    // QChar::isSpace also counts Unicode separators such as the no-break space, so these are
    // trimmed before the anchored grammar sees the text.
    while (first < last && text[first].isSpace())
        ++first;
    while (last > first && text[last - 1].isSpace())
        --last;
    const QRegularExpressionMatch m = grammar.match(text.mid(first, last - first));
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2).remove(QLatin1Char(','));
    const QString fraction = m.captured(4);
    // Texts such as "+", "." or "e5" match the grammar with neither whole nor fraction digits, and
    // are no number.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    const QString exponentText = m.captured(5);
    // strtod serves only as a range check: the text is rebuilt without commas and always with a
    // point, so "-1,234.5e3" becomes "-1234.5e3".
    const QByteArray plain = (m.captured(1) + whole + QLatin1Char('.') + fraction
                              + (exponentText.isEmpty() ? QString() : QLatin1Char('e') + exponentText))
                                 .toLatin1();
    // Only overflow to infinity is refused; a tiny value such as 1e-400 still reads, as digits "1"
    // with scale 400.
    if (std::isinf(std::strtod(plain.constData(), nullptr)))
        return std::nullopt;
    // Past a billion the exponent says nothing more: every such figure is out of range or refused.
    qint64 exponent = 0;
    // The sign is skipped here and applied below; the cap keeps the running figure within qint64
    // for an exponent of any length.
    for (const QChar d : exponentText) {
        if (d.isDigit())
            exponent = std::min<qint64>(exponent * 10 + d.digitValue(), 1'000'000'000);
    }
    if (exponentText.startsWith(QLatin1Char('-')))
        exponent = -exponent;
    // Scale is the count of fraction digits less the exponent: "12.5e1" gives digits "125" and
    // scale 1 - 1 = 0, that is 125.
    Value v{m.captured(1) == QLatin1String("-"), whole + fraction, fraction.size() - exponent};
    // Leading zeros leave scale alone, while each trailing zero removed lowers it by one: "0.0500"
    // gives "00500" at scale 4, then "5" at scale 2.
    while (v.digits.startsWith(QLatin1Char('0')))
        v.digits.remove(0, 1);
    while (v.digits.endsWith(QLatin1Char('0'))) {
        v.digits.chop(1);
        --v.scale;
    }
    // Zero keeps its sign but has no digits and scale 0, so "-0.00" and "0" differ only in
    // negative.
    if (v.digits.isEmpty())
        v = Value{v.negative, {}, 0};
    return v;
}

// The value rounded once, half away from zero, to `decimals`, as ten-
// thousandths; none past `limit` ten-thousandths.
std::optional<qint64> unitsOf(const Value& v, int decimals, qint64 limit)
{
    if (v.digits.isEmpty())
        return 0;
    // digits.size() - scale is the count of whole-part digits; more than 13 is refused, so digits
    // "1" at scale -13 (14 whole digits) reads as none.
    if (v.digits.size() - v.scale > 13)
        return std::nullopt;
    const qint64 dropped = v.scale - decimals;
    __int128 units = 0;
    if (dropped <= 0) {
        for (const QChar d : v.digits)
            units = units * 10 + d.digitValue();
        for (qint64 i = 0; i < -dropped; ++i)
            units *= 10;
    } else {
        const qint64 kept = v.digits.size() - dropped;
        for (qint64 i = 0; i < kept; ++i)
            units = units * 10 + v.digits[i].digitValue();
        // Only the first dropped digit is looked at: 12.3456 (digits "123456", scale 4) at 2
        // decimals keeps 1234, sees 5 and gives 1235, later 123500. A negative kept means every
        // digit lies below the half unit, so the result is 0.
        if (kept >= 0 && v.digits[kept].digitValue() >= 5)
            ++units;
    }
    // Raises the rounded figure to ten-thousandths: at 2 decimals this multiplies by 100.
    for (int i = decimals; i < 4; ++i)
        units *= 10;
    // The limit is compared with the magnitude, so it bounds negative values too; the sign comes
    // last, which makes the rounding go away from zero.
    if (units > limit)
        return std::nullopt;
    return qint64(v.negative ? -units : units);
}

// A value as a text of `decimals`, rounded once, of any size.
QString fixedText(const Value& v, int decimals)
{
    const qint64 dropped = v.scale - decimals;
    QString scaled;
    if (dropped <= 0) {
        scaled = v.digits + QString(int(-dropped), QLatin1Char('0'));
    } else if (dropped <= v.digits.size()) {
        const qint64 kept = v.digits.size() - dropped;
        scaled = v.digits.left(kept);
        // digits[kept] is the first dropped digit, and it exists since 1 <= dropped <= size. A
        // carry turns trailing nines to zeros and may prepend a 1: digits "995" at scale 3 and 2
        // decimals give "99", then "100", shown as "1.00".
        if (v.digits[kept].digitValue() >= 5) {
            qsizetype i = scaled.size() - 1;
            for (; i >= 0 && scaled[i] == QLatin1Char('9'); --i)
                scaled[i] = QLatin1Char('0');
            if (i < 0)
                scaled.prepend(QLatin1Char('1'));
            else
                scaled[i] = QChar(scaled[i].unicode() + 1);
        }
    }
    // scaled stays empty when all digits lie past the dropped place. The zero test runs before
    // padding and counts an empty text as zero, so a negative value that rounds to nothing shows
    // no minus.
    const bool zero = scaled.count(QLatin1Char('0')) == scaled.size();
    // Padding leaves one digit before the point: "5" at 2 decimals becomes "005", shown as "0.05".
    if (scaled.size() < decimals + 1)
        scaled.prepend(QString(decimals + 1 - int(scaled.size()), QLatin1Char('0')));
    while (scaled.size() > decimals + 1 && scaled.startsWith(QLatin1Char('0')))
        scaled.remove(0, 1);
    if (decimals > 0)
        scaled.insert(scaled.size() - decimals, QLatin1Char('.'));
    return v.negative && !zero ? QLatin1Char('-') + scaled : scaled;
}

static const QStringList& alphabet()
{
    // Every entry is a single UTF-16 unit, so QChar(c) loses nothing.
    static const QStringList letters = [] {
        QStringList l;
        // The braille blank shows a gap but is neither blank nor default-ignorable: a letter.
        for (const char16_t c : std::u16string_view(u"0123456789０１５９.。,+-−eE aｘ元价\u00A0\u3000\u2800"))
            l << QString(QChar(c));
        return l;
    }();
    return letters;
}

// Every default-ignorable code point, by plane, as Unicode's property says.
static const QList<QList<char32_t>>& invisiblesByPlane()
{
    static const QList<QList<char32_t>> planes = [] {
        QList<QList<char32_t>> byPlane;
        // Ascending order keeps each plane's code points together, and a new list opens when c >>
        // 16 changes, so no list is empty.
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (!u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
                continue;
            if (byPlane.isEmpty() || byPlane.last().first() >> 16 != c >> 16)
                byPlane.emplaceBack();
            byPlane.last().append(c);
        }
        return byPlane;
    }();
    return planes;
}

static QString oneOf(QRandomGenerator& random, const QList<char32_t>& plane)
{
    const char32_t c = plane[qsizetype(random.bounded(quint32(plane.size())))];
    return QString::fromUcs4(&c, 1);
}

QString invisible(QRandomGenerator& random)
{
    const QList<QList<char32_t>>& planes = invisiblesByPlane();
    // A plane is chosen first, then a code point in it, so a plane with few ignorable code points
    // is drawn as often as one with many.
    return oneOf(random, planes[qsizetype(random.bounded(quint32(planes.size())))]);
}

QStringList invisibleOfEveryPlane(QRandomGenerator& random)
{
    QStringList drawn;
    for (const QList<char32_t>& plane : invisiblesByPlane())
        drawn << oneOf(random, plane);
    return drawn;
}

// Half shaped as numbers (sign, grouped digits, point, exponent) and then
// perturbed; half drawn freely from the alphabet, digits more often.
QString generated(QRandomGenerator& random)
{
    const auto digits = [&random](int most) {
        QString d;
        for (int i = int(random.bounded(most + 1)); i > 0; --i)
            d += QChar(u'0' + char16_t(random.bounded(10)));
        return d;
    };
    const auto pick = [&random](const QStringList& from) { return from[int(random.bounded(int(from.size())))]; };
    // One character in four that draws nothing is drawn from the property.
    const auto character = [&] { return random.bounded(4) == 0 ? invisible(random) : pick(alphabet()); };
    QString text;
    if (random.bounded(2) == 0) {
        text = pick({"", "", "-", "+", "−"}) + digits(4);
        if (random.bounded(4) == 0)
            text += QLatin1Char(',') + digits(3);
        if (random.bounded(3) != 0)
            text += pick({".", ".", "。"}) + digits(6);
        if (random.bounded(4) == 0)
            text += pick({"e", "E"}) + pick({"", "-", "+"}) + digits(2);
        for (int i = int(random.bounded(3)); i > 0 && !text.isEmpty(); --i) {
            // Between two characters, never into one beyond the first plane.
            int at = int(random.bounded(int(text.size()) + 1));
            // A position on a low surrogate moves back to its high surrogate, so the insertion
            // lands before the pair.
            if (at < text.size() && text[at].isLowSurrogate())
                --at;
            text.insert(at, character());
        }
    } else {
        // Free texts hold zero to eight characters, each half the time an ASCII digit.
        for (int i = int(random.bounded(9)); i > 0; --i)
            text += random.bounded(2) == 0 ? QString(QChar(u'0' + char16_t(random.bounded(10)))) : character();
    }
    return text;
}

// One seed for the whole run.
quint32 seedOfRun()
{
    // Read once; a variable that is absent or does not parse as an unsigned number falls back to
    // the global generator, and every later call returns the same seed.
    static const quint32 seed = [] {
        bool given = false;
        const quint32 chosen = qEnvironmentVariable("VARNHOLT_FIGURE_SEED").toUInt(&given);
        return given ? chosen : QRandomGenerator::global()->generate();
    }();
    return seed;
}

QString shownText(const QString& text)
{
    QString shown;
    for (const char32_t c : text.toUcs4())
        shown += c < 0x80      ? QString(QChar(c))
                 : c <= 0xFFFF ? QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'))
                               : QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

}
