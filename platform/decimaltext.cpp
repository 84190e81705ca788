/*
 * Reads decimal numbers from typed text into a DecimalNumber, made of a sign, the significant
 * digits and a point position, worth 0.digits times ten to the point. Text is first folded, so
 * full-width ASCII forms, the ideographic full stop and the Unicode minus become ASCII. readNumber
 * parses a sign, digits with grouping commas, a fraction and an exponent, and records where it
 * stopped. readWholeNumber needs the whole trimmed text to be one finite number, while
 * leadingNumber takes the first number after removing all blanks. fixed rounds half up on the
 * digit string itself.
 */
#include "decimaltext.h"

#include <QLocale>
#include <unicode/uchar.h>
#include <algorithm>
#include <cmath>

namespace {
bool isDigit(const QString& text, qsizetype i)
{
    return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
}

void increment(QString& digits)
{
    // Adds one with carry from the right; for example, 199 becomes 200, and 99 grows to 100.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return;
        }
        digits[i] = QLatin1Char('0');
    }
    digits.prepend(QLatin1Char('1'));
}

// Full-width forms, the ideographic full stop and the minus sign as ASCII.
QString foldNumberForms(const QString& text)
{
    QString folded = DecimalText::foldFullWidth(text);
    for (QChar& c : folded) {
        if (c == QChar(0x3002))
            c = QLatin1Char('.');
        else if (c == QChar(0x2212))
            c = QLatin1Char('-');
    }
    return folded;
}

// A blank, or what Unicode marks default-ignorable, in any plane.
bool drawsNothing(char32_t c) { return QChar::isSpace(c) || u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT); }

}

namespace DecimalText {

QString foldFullWidth(const QString& text)
{
    // U+FF01 to U+FF5E mirror ASCII '!' to '~'.
    constexpr char16_t first = 0xFF01, last = 0xFF5E, offset = 0xFF01 - u'!';
    QString folded = text;
    for (QChar& c : folded) {
        if (c.unicode() >= first && c.unicode() <= last)
            c = QChar(char16_t(c.unicode() - offset));
    }
    return folded;
}

QString boxText(const QString& text)
{
    // Drops blanks and invisible characters after folding; for example, a full-width 1, a space
    // and 2 give 12.
    const QString folded = foldNumberForms(text);
    QString kept;
    kept.reserve(folded.size());
    for (qsizetype i = 0; i < folded.size();) {
        // A character beyond the first plane is a pair; a lone half is kept as it stands.
        const bool pair = folded[i].isHighSurrogate() && i + 1 < folded.size() && folded[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(folded[i], folded[i + 1]) : folded[i].unicode();
        if (!drawsNothing(c))
            kept.append(folded.constData() + i, length);
        i += length;
    }
    return kept;
}

Reading readNumber(const QString& typed)
{
    const QString text = foldNumberForms(typed);
    Reading r;
    qsizetype i = 0;
    // Only one leading sign is read; text without a sign is positive.
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        r.number.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    QString mantissa;
    int integerDigits = 0;
    // A comma is skipped only between digits once an integer digit is read; for example, 1,234
    // reads 1234, while ,5 and 1,,2 stop at the comma.
    while (isDigit(text, i) || (i < text.size() && text[i] == QLatin1Char(',') && integerDigits > 0 && isDigit(text, i + 1))) {
        if (text[i] != QLatin1Char(',')) {
            mantissa += text[i];
            ++integerDigits;
        }
        ++i;
    }
    // A point is consumed only when a digit is on either side of it, so 5. and .5 both read, while
    // a lone point finds nothing.
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        qsizetype j = i + 1;
        while (isDigit(text, j)) {
            mantissa += text[j++];
        }
        if (!mantissa.isEmpty())
            i = j;
    }
    if (mantissa.isEmpty())
        return r;
    r.found = true;

    int exponent = 0;
    // An e with no digits after it is left unread; for example, 3e reads 3 with end 1.
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            negativeExponent = text[j++] == QLatin1Char('-');
        if (isDigit(text, j)) {
            while (isDigit(text, j)) {
                // Saturate: anything this far out is zero or out of range anyway.
                exponent = std::min(exponent * 10 + (text[j].unicode() - '0'), 1000000);
                ++j;
            }
            if (negativeExponent)
                exponent = -exponent;
            i = j;
        }
    }
    r.end = i;

    // Leading and trailing zeros are stripped. For example, 0.0250 gives mantissa 00250, one
    // integer digit and two leading zeros, so digits 25 and point 1-2 = -1, that is 0.25 times 10
    // to the -1.
    qsizetype lead = 0;
    while (lead < mantissa.size() && mantissa[lead] == QLatin1Char('0'))
        ++lead;
    qsizetype tail = mantissa.size();
    while (tail > lead && mantissa[tail - 1] == QLatin1Char('0'))
        --tail;
    r.number.digits = mantissa.mid(lead, tail - lead);
    // All zeros give empty digits and point 0, the one form of zero.
    r.number.point = r.number.digits.isEmpty() ? 0 : integerDigits - int(lead) + exponent;
    return r;
}

double toDouble(const DecimalNumber& d)
{
    if (d.digits.isEmpty())
        return 0.0;
    // The C locale keeps the point as '.', whatever the user's locale.
    const QString text = (d.negative ? QStringLiteral("-0.") : QStringLiteral("0.")) + d.digits + QLatin1Char('e')
                         + QString::number(d.point);
    return QLocale::c().toDouble(text);
}

QString fixed(const DecimalNumber& d, int decimals)
{
    // keep counts the digits left of the cut; for example, digits 125 with point 1 (1.25) at one
    // decimal give keep 2 and scaled 12, and the next digit 5 rounds it to 13, giving 1.3.
    const int keep = d.point + decimals;
    QString scaled;
    // With keep below zero, the number lies below half of the last decimal, so scaled stays empty,
    // which is zero; at keep 0, a first digit of 5 or more still rounds up to 1.
    if (!d.digits.isEmpty() && keep >= 0) {
        scaled = d.digits.left(keep);
        if (scaled.size() < keep)
            scaled += QString(keep - scaled.size(), QLatin1Char('0'));
        if (keep < d.digits.size() && d.digits[keep] >= QLatin1Char('5'))
            increment(scaled);
    }
    // A result of only zeros drops the minus sign; for example, -0.001 at two decimals gives 0.00.
    const bool zero = scaled.count(QLatin1Char('0')) == scaled.size();
    // Pads with zeros so one digit stays before the point; for example, scaled 5 with two decimals
    // becomes 005, then 0.05.
    if (scaled.size() <= decimals)
        scaled.prepend(QString(decimals + 1 - scaled.size(), QLatin1Char('0')));
    if (decimals > 0)
        scaled.insert(scaled.size() - decimals, QLatin1Char('.'));
    return d.negative && !zero ? QLatin1Char('-') + scaled : scaled;
}

bool readWholeNumber(const QString& text, DecimalNumber& number)
{
    const QString trimmed = text.trimmed();
    const Reading r = readNumber(trimmed);
    // The number must fill the whole trimmed text and convert to a finite double.
    if (!r.found || r.end != trimmed.size() || !std::isfinite(toDouble(r.number)))
        return false;
    number = r.number;
    return true;
}

DecimalNumber leadingNumber(const QString& text)
{
    QString packed;
    packed.reserve(text.size());
    // Blanks are removed everywhere, so 1 234 reads 1234; with no number, or one beyond a finite
    // double, the empty DecimalNumber (zero) is returned.
    for (const QChar c : text) {
        if (!c.isSpace())
            packed += c;
    }
    const Reading r = readNumber(packed);
    return r.found && std::isfinite(toDouble(r.number)) ? r.number : DecimalNumber{};
}

}
