#pragma once
// What a figure box may hold, whatever way its text changed: a key anywhere
// in it, a paste, a drop, an input method, undo and redo, or the program's
// own text. Every edit drops what draws nothing (blanks and every default-
// ignorable code point, in any plane) from what it puts in, and reads the
// full-width forms, the ideographic full stop and the minus sign U+2212 as
// ASCII. The whole text after the edit is then checked against the box's
// shape: an edit whose text is a number carrying more decimals than the box
// takes is refused whole, by every way, never cut or rounded. The program's
// own text is the stored figure, rounded once to the decimals the box is
// read at once left when it holds more than the box takes.
//
// A box kept as "0.00" on every change (an expense item) is rewritten so
// after each edit, the caret at its place to the point: a typed "." or ","
// steps over, erasing the point alone steps over it, a "-" at the start
// negates the amount, and a minus over a zero figure stands as "-0.00"
// through the point and the digits that make the figure, typed or put in.
// An edit that would leave it holding a text that is no number is refused;
// emptied, it reads 0.00.
//
// The box's figure is its whole text by the platform's numeric test, at the
// decimals the box reads, rounded once half away from zero on its decimal
// digits; a text that fails the test is no number, never its leading part.
#include "amount.h"

#include <QString>
#include <optional>

class FigureRule {
public:
    struct Shape {
        int typedDecimals = 4;           // what the text may carry: the type's; two for expenses
        int readDecimals = 4;            // what a use reads: 2 at the cent, 0 a whole number
        int leftDecimals = 4;            // what the figure is read at once the box is left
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
    // A text put whole by the program: a stored figure within the decimals
    // the box takes as it stands, one with more rounded once to the decimals
    // it is read at once left, so both readings give the one figure.
    QString shaped(const QString& text) const;
    // The box's figure: its whole text at the decimals the box reads.
    Amount::Reading read(const QString& text, Amount limit) const;

private:
    std::optional<Text> edited(const Edit& edit, const QString& inserted) const;
    std::optional<Text> withinDecimals(Text typed) const;
    std::optional<Text> moneyEachChange(Text typed) const;

    Shape m_shape;
};
