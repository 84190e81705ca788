#include "figurerule.h"
#include "decimaltext.h"
#include "numbertext.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
const QChar Point = QLatin1Char('.');
const QChar Minus = QLatin1Char('-');

// Full-width forms as ASCII, and the full stop an input method gives as a point.
QString folded(const QString& text)
{
    QString ascii = DecimalText::foldFullWidth(text);
    ascii.replace(QChar(0x3002), Point);
    return ascii;
}

// The number a box reads: its leading number, blanks dropped.
DecimalText::Reading leadingNumber(const QString& text)
{
    QString packed = text;
    packed.removeIf([](QChar c) { return c.isSpace(); });
    return DecimalText::readNumber(packed);
}

// Whether a text shows no figure but zero: "0.00", "0", "" or a lone sign.
bool showsOnlyZeros(const QString& text)
{
    static const QRegularExpression zeros(QStringLiteral("^\\s*[-+]?0*\\.?0*\\s*$"));
    return zeros.match(text).hasMatch();
}

// A number being written with an exponent: "1e", "1e2", "-2.5E+".
bool isExponentForm(const QString& text)
{
    static const QRegularExpression exponent(QStringLiteral("^\\s*[-+]?\\d[\\d,]*(\\.\\d*)?[eE][-+]?\\d*\\s*$"));
    return exponent.match(text).hasMatch();
}

// Where a text's decimal point stands; at its end when it has none.
int pointOf(const QString& text)
{
    const qsizetype point = text.indexOf(Point);
    return int(point < 0 ? text.size() : point);
}

// The caret of the new text at the same distance from the point as in the old one.
int caretAfterRewrite(const QString& before, int caret, const QString& after)
{
    return std::clamp(pointOf(after) + (caret - pointOf(before)), 0, int(after.size()));
}

FigureRule::Text atEnd(const QString& text) { return {text, int(text.size())}; }
}

FigureRule::Edit FigureRule::editBetween(const QString& before, int selectionStart, int selectionLength, int caret,
                                         const QString& after, int caretAfter)
{
    const int tail = int(before.size()) - selectionStart - selectionLength;
    if (selectionStart >= 0 && tail >= 0 && after.size() >= selectionStart + tail && caretAfter >= selectionStart
        && caretAfter <= after.size() - tail && after.startsWith(before.left(selectionStart))
        && after.endsWith(before.right(tail))) {
        return {before, caret, selectionStart, selectionLength, after.mid(selectionStart, after.size() - selectionStart - tail)};
    }
    const int suffixRoom = std::min(int(before.size()), int(after.size()) - caretAfter);
    int suffix = 0;
    while (suffix < suffixRoom && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const int prefixRoom = int(std::min(before.size(), after.size())) - suffix;
    int prefix = 0;
    while (prefix < prefixRoom && before[prefix] == after[prefix])
        ++prefix;
    return {before, caret, prefix, int(before.size()) - suffix - prefix, after.mid(prefix, after.size() - suffix - prefix)};
}

std::optional<FigureRule::Text> FigureRule::apply(const Edit& edit) const
{
    const QString inserted = folded(edit.inserted);
    std::optional<Text> result = edited(edit, inserted);
    if (result && m_shape.moneyOnEveryChange)
        result = moneyEachChange(*result);
    return result;
}

std::optional<FigureRule::Text> FigureRule::edited(const Edit& edit, const QString& inserted) const
{
    const QString& before = edit.before;
    const int end = edit.start + edit.removed;
    const QString rest = before.left(edit.start) + before.mid(end);
    DecimalNumber number;
    // A number put over a box that shows only zeros is the box's figure, whole.
    if (inserted.size() > 1 && showsOnlyZeros(rest) && DecimalText::readWholeNumber(inserted, number))
        return withinDecimals(edit, inserted, atEnd(inserted.trimmed()));
    // A minus over a zero figure starts a negative one.
    if (inserted == Minus && showsOnlyZeros(rest))
        return m_shape.moneyOnEveryChange ? Text{QStringLiteral("-0.00"), 2} : Text{QString(Minus), 1};
    if (m_shape.moneyOnEveryChange) {
        const int point = int(before.indexOf(Point));
        // A grouping comma adds nothing to the figure; a "." steps over the point.
        if (edit.removed == 0 && inserted == QLatin1String(","))
            return Text{before, edit.caret};
        if (edit.removed == 0 && inserted == Point && point >= 0)
            return Text{before, edit.start <= point ? point + 1 : edit.start};
        // A "-" at the start negates the amount.
        if (inserted == Minus && edit.start <= (before.startsWith(Minus) ? 1 : 0)) {
            const QString shown = Module2::FormatMoney(rest);
            const QString negated = (-Amount::fromText(shown)).toMoneyText();
            return Text{negated, caretAfterRewrite(shown, edit.start, negated)};
        }
        // Erasing the point alone steps over it.
        if (inserted.isEmpty() && edit.removed == 1 && before[edit.start] == Point)
            return Text{before, edit.caret == edit.start ? edit.start + 1 : edit.start};
        // What replaces a span over the point, with decimals after it, keeps the point.
        if (point >= edit.start && point < end && end < before.size() && inserted != Point) {
            const QString text = before.left(edit.start) + inserted + Point + before.mid(end);
            return withinDecimals(edit, inserted, {text, edit.start + int(inserted.size())});
        }
        // An exponent after the whole digits starts a figure written with one:
        // the zero decimals the box showed go.
        if (edit.removed == 0 && inserted.compare(QLatin1String("e"), Qt::CaseInsensitive) == 0
            && showsOnlyZeros(before.mid(edit.start)) && DecimalText::readWholeNumber(before.left(edit.start), number))
            return atEnd(before.left(edit.start) + inserted);
    }
    return withinDecimals(edit, inserted, {QString(rest).insert(edit.start, inserted), edit.start + int(inserted.size())});
}

std::optional<FigureRule::Text> FigureRule::withinDecimals(const Edit& edit, const QString& inserted, Text typed) const
{
    const DecimalText::Reading reading = leadingNumber(typed.text);
    if (!reading.found || reading.decimals <= m_shape.typedDecimals)
        return typed;
    // A digit typed among full decimals pushes the last one out, never rounding the figure.
    const int point = int(typed.text.indexOf(Point));
    const bool exponent = typed.text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
    if (inserted.size() == 1 && inserted[0].isDigit() && point >= 0 && !exponent && edit.start > point
        && edit.start - point <= m_shape.typedDecimals) {
        int end = point + 1;
        while (end < typed.text.size() && typed.text[end].isDigit())
            ++end;
        const int kept = point + 1 + m_shape.typedDecimals;
        typed.text.remove(kept, end - kept);
        return typed;
    }
    // A number put in at once is rounded once to what the box reads.
    DecimalNumber number;
    if (inserted.size() > 1 && DecimalText::readWholeNumber(typed.text, number))
        return atEnd(DecimalText::fixed(number, std::min(m_shape.typedDecimals, m_shape.readDecimals)));
    return std::nullopt;
}

FigureRule::Text FigureRule::moneyEachChange(Text typed) const
{
    // A number written with an exponent stands as typed until the box is left.
    if (isExponentForm(typed.text))
        return typed;
    QString shown = Module2::FormatMoney(typed.text);
    // A minus over a zero figure stands until a digit makes the figure.
    if (typed.text.trimmed().startsWith(Minus) && Amount::fromText(shown).isZero())
        shown.prepend(Minus);
    return {shown, caretAfterRewrite(typed.text, typed.caret, shown)};
}

QString FigureRule::shaped(const QString& text) const
{
    const QString ascii = folded(text);
    if (m_shape.moneyOnEveryChange)
        return isExponentForm(ascii) ? ascii : Module2::FormatMoney(ascii);
    DecimalNumber number;
    if (leadingNumber(ascii).decimals > m_shape.typedDecimals && DecimalText::readWholeNumber(ascii, number))
        return DecimalText::fixed(number, std::min(m_shape.typedDecimals, m_shape.readDecimals));
    return ascii;
}

Amount::Reading FigureRule::read(const QString& text, Amount limit) const
{
    return Amount::read(folded(text), limit, m_shape.readDecimals);
}
