#include "figurerule.h"
#include "decimaltext.h"
#include "numbertext.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
const QChar Point = QLatin1Char('.');
const QChar Minus = QLatin1Char('-');

// Whether a text shows no figure but zero: "0.00", "0", "" or a lone sign.
bool showsOnlyZeros(const QString& text)
{
    static const QRegularExpression zeros(QStringLiteral("^\\s*[-+]?0*\\.?0*\\s*$"));
    return zeros.match(text).hasMatch();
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

// The decimals a text's number holds once its exponent is applied, trailing
// zeros aside ("1.50" one, "4.95e-3" five, "1.5e2" none); none when the text
// is no number.
std::optional<int> decimalsOf(const QString& text, DecimalNumber& number)
{
    if (!DecimalText::readWholeNumber(text, number))
        return std::nullopt;
    return std::max(0, int(number.digits.size()) - number.point);
}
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
    // A character beyond the first plane is edited whole, never half of it.
    if (suffix > 0 && before[before.size() - suffix].isLowSurrogate())
        --suffix;
    const int prefixRoom = int(std::min(before.size(), after.size())) - suffix;
    int prefix = 0;
    while (prefix < prefixRoom && before[prefix] == after[prefix])
        ++prefix;
    if (prefix > 0 && before[prefix - 1].isHighSurrogate())
        --prefix;
    return {before, caret, prefix, int(before.size()) - suffix - prefix, after.mid(prefix, after.size() - suffix - prefix)};
}

std::optional<FigureRule::Text> FigureRule::apply(const Edit& edit) const
{
    const QString inserted = DecimalText::boxText(edit.inserted);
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
    // Over a zero figure a minus standing in the box stays through the point
    // and the figure put after it: "-" then "0.5" is -0.5.
    const bool zeros = showsOnlyZeros(rest);
    const QString sign = zeros && rest.startsWith(Minus) ? QString(Minus) : QString();
    // A number put over a box that shows only zeros is the box's figure, whole,
    // with the minus standing there unless it brings a sign of its own.
    if (inserted.size() > 1 && zeros && DecimalText::readWholeNumber(inserted, number)) {
        const bool ownSign = inserted.startsWith(Minus) || inserted.startsWith(QLatin1Char('+'));
        return withinDecimals(atEnd(ownSign ? inserted : sign + inserted));
    }
    // A minus over a zero figure starts a negative one.
    if (inserted == Minus && zeros)
        return m_shape.moneyOnEveryChange ? Text{QStringLiteral("-0.00"), 2} : Text{QString(Minus), 1};
    if (m_shape.moneyOnEveryChange) {
        // A point over a zero figure goes to its decimals.
        if (inserted == Point && zeros)
            return Text{sign + QStringLiteral("0.00"), int(sign.size()) + 2};
        const int point = int(before.indexOf(Point));
        // A grouping comma adds nothing to the figure; a "." steps over the point.
        if (edit.removed == 0 && inserted == QLatin1String(","))
            return Text{before, edit.caret};
        if (edit.removed == 0 && inserted == Point && point >= 0)
            return Text{before, edit.start <= point ? point + 1 : edit.start};
        // A "-" at the start negates the amount.
        if (inserted == Minus && edit.start <= (before.startsWith(Minus) ? 1 : 0)) {
            const QString shown = Module2::FormatMoney(rest);
            const QString negated = (-Amount::fromFigureText(shown)).toMoneyText();
            return Text{negated, caretAfterRewrite(shown, edit.start, negated)};
        }
        // Erasing the point alone steps over it.
        if (inserted.isEmpty() && edit.removed == 1 && before[edit.start] == Point)
            return Text{before, edit.caret == edit.start ? edit.start + 1 : edit.start};
        // What replaces a span over the point, with decimals after it, keeps the point.
        if (point >= edit.start && point < end && end < before.size() && inserted != Point) {
            const QString text = before.left(edit.start) + inserted + Point + before.mid(end);
            return withinDecimals({text, edit.start + int(inserted.size())});
        }
    }
    return withinDecimals({QString(rest).insert(edit.start, inserted), edit.start + int(inserted.size())});
}

std::optional<FigureRule::Text> FigureRule::withinDecimals(Text typed) const
{
    // Refused whole, by whatever way it came: nothing is cut off or rounded.
    DecimalNumber number;
    if (decimalsOf(typed.text, number).value_or(0) > m_shape.typedDecimals)
        return std::nullopt;
    return typed;
}

std::optional<FigureRule::Text> FigureRule::moneyEachChange(Text typed) const
{
    // Emptied, the item reads 0.00; a text that is no number is refused
    // rather than wiping the amount.
    DecimalNumber number;
    if (!typed.text.isEmpty() && !DecimalText::readWholeNumber(typed.text, number))
        return std::nullopt;
    QString shown = Module2::FormatMoney(typed.text);
    // A minus over a zero figure stands until a digit makes the figure.
    if (typed.text.startsWith(Minus) && Amount::fromFigureText(shown).isZero())
        shown.prepend(Minus);
    return Text{shown, caretAfterRewrite(typed.text, typed.caret, shown)};
}

QString FigureRule::shaped(const QString& text) const
{
    const QString kept = DecimalText::boxText(text);
    if (m_shape.moneyOnEveryChange)
        return Module2::FormatMoney(kept);
    // The program never sets a text the box would refuse. Rounded to what the
    // box takes, Enter at once and leaving would read it twice over (1.00495
    // fills 1.0050: 1.005, or 1.01 once left): it is rounded once to what
    // leaving reads.
    DecimalNumber number;
    if (decimalsOf(kept, number).value_or(0) > m_shape.typedDecimals)
        return DecimalText::fixed(number, std::min(m_shape.leftDecimals, m_shape.typedDecimals));
    return kept;
}

Amount::Reading FigureRule::read(const QString& text, Amount limit) const
{
    return Amount::read(DecimalText::boxText(text), limit, m_shape.readDecimals);
}
