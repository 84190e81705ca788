#pragma once
// Generated figure texts and this tests' own reading of them: the numeric
// test written as a grammar, independent of the program's. Texts are drawn
// over what people type and paste into a figure (digits, full-width digits,
// points . and 。, commas, signs + - −, e and E, blanks, no-break spaces,
// what draws nothing drawn from Unicode's property in every plane, the
// braille blank, letters, Chinese). VARNHOLT_FIGURE_SEED
// repeats a run; a failure names its seed and text.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <optional>

namespace FigureTexts {

// The text with full-width forms, 。 and − as ASCII, nothing else changed.
QString foldedOf(const QString& text);

// What an edit keeps of a text: folded, what draws nothing dropped (a blank,
// or a code point Unicode's property marks default-ignorable, read from ICU).
QString keptOf(const QString& text);

// The characters of a text, one a code point: the keys that type it.
QStringList charactersOf(const QString& text);

// A number as ±digits × 10^-scale, its digits without leading or trailing zeros.
struct Value {
    bool negative = false;
    QString digits;
    qint64 scale = 0;
    // The decimals it holds once its exponent is applied, trailing zeros aside.
    qint64 decimals() const { return std::max<qint64>(0, scale); }
};

// The numeric test as a grammar: a sign; digits, with commas only between
// digits of the whole part; one point; e or E with an optional sign and at
// least one digit; blanks around; a value a double holds. Else no number.
std::optional<Value> numberOf(const QString& text);

// The value rounded once, half away from zero, to `decimals`, as ten-
// thousandths; none past `limit` ten-thousandths.
std::optional<qint64> unitsOf(const Value& v, int decimals, qint64 limit);

// A value as a text of `decimals`, rounded once, of any size; never "-0.00".
QString fixedText(const Value& v, int decimals);

// A generated text.
QString generated(QRandomGenerator& random);
// A default-ignorable code point, from a plane that holds some; one drawn
// from each such plane.
QString invisible(QRandomGenerator& random);
QStringList invisibleOfEveryPlane(QRandomGenerator& random);
// The seed of the run: VARNHOLT_FIGURE_SEED, else a random one.
quint32 seedOfRun();
// A text as a failure names it, every character past ASCII as \uXXXX (\UXXXXXXXX).
QString shownText(const QString& text);

}
