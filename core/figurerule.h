#pragma once
// What a figure box may hold, whatever way its text changed: a key anywhere
// in it, a paste, a drop, an input method, undo and redo, or the program's
// own text. The whole text after an edit is checked against the box's
// shape, the decimals it takes; an edit that would carry more is refused
// whole or shaped once: a digit typed among full decimals pushes the last
// one out, and a number put in at once (a paste, a drop, an input method's
// commit, the program's text) is rounded once to the decimals the box reads.
// Full-width forms and the ideographic full stop read as ASCII.
//
// A box kept as "0.00" on every change (an expense item) is rewritten so
// after each edit, the caret at its place to the point: a typed "." or ","
// steps over, erasing the point alone steps over it, a "-" at the start
// negates the amount, and a minus over a zero figure stands as "-0.00"
// until a digit makes the figure.
//
// The box's figure is read from its text by the same shape: its leading
// number at the decimals the box reads, rounded once half away from zero on
// its decimal digits.
#include "amount.h"

#include <QString>
#include <optional>

class FigureRule {
public:
    struct Shape {
        int typedDecimals = 4;           // what the text may carry: the type's; two for expenses
        int readDecimals = 4;            // what a use reads: 2 at the cent, 0 a whole number
        bool moneyOnEveryChange = false; // the text is "0.00" after every edit
    };
    // An edit: what stood in the box, its caret, and the span replaced by what was put in.
    struct Edit {
        QString before;
        int caret = 0;
        int start = 0;
        int removed = 0;
        QString inserted;
    };
    struct Text {
        QString text;
        int caret = 0;
        friend bool operator==(const Text&, const Text&) = default;
    };

    explicit FigureRule(Shape shape)
        : m_shape(shape)
    {
    }

    // The edit that made one text of another: the selection (or the caret)
    // replaced, where the two texts show it; else the span that differs,
    // ending no earlier than the caret after it.
    static Edit editBetween(const QString& before, int selectionStart, int selectionLength, int caret, const QString& after,
                            int caretAfter);

    // The text and caret after the edit; none when the box refuses it.
    std::optional<Text> apply(const Edit& edit) const;
    // A text put whole by the program, shaped as a paste is.
    QString shaped(const QString& text) const;
    // The box's figure: its leading number at the decimals the box reads.
    Amount::Reading read(const QString& text, Amount limit) const;

private:
    std::optional<Text> edited(const Edit& edit, const QString& inserted) const;
    std::optional<Text> withinDecimals(const Edit& edit, const QString& inserted, Text typed) const;
    Text moneyEachChange(Text typed) const;

    Shape m_shape;
};
