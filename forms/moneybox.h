#pragma once
// The one box a figure is typed into: a quantity, price, discount, payment,
// points, stock limit or expense. What it may hold is the figure rule's, for
// every way its text changes (keys anywhere in it, a paste by key, menu or
// middle click, a drop, an input method, undo and redo, the program's own
// text): the box only applies it. Its figure is the rule's reading of the
// text, at the decimals the box reads; every computation, preview and save
// takes that figure (figureOf).
//
// The text is rewritten in one of two ways: as the box is left (slips,
// editors), to the figure it feeds, or on every change (expenses). What is no
// number shows the box's own "no number" text ("0.00", "0"), never another
// figure ("4.95e-" is no number, never 4.95).
//
// A figure past the box's limit is refused with "<caption>不能大于[<limit>]。"
// where Enter or a save acts on it, and after the first move of the focus
// out of the box to another control of its own form, once that move has
// finished and while the user is still in the form: the box gets the focus
// back and keeps its text. Once told, the figure waits: a later move out of
// the box lets it go, and only the box's Enter or the save tell it again. A
// form that closes, or the focus going to another form, tells nothing. One
// action (a key or a click) tells it once, however many checks it passes.
// Entering and leaving the box belong to its form's focus owner.
#include "amount.h"
#include "figurerule.h"

#include <QObject>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

class MoneyBox : public QObject {
    Q_OBJECT
public:
    // What the text is rewritten to as the box is left.
    enum class Shape {
        Money,   // "0.00"
        Whole,   // "0": the box reads a whole number
        AsTyped, // the text stands as typed
    };
    enum class Rewrite {
        OnLeaving,
        OnEveryChange, // "0.00", two decimals typed
    };
    // What entering the box selects.
    enum class Select {
        IntegerPart, // the digits before the point, so typing keeps the decimals
        All,
        Nothing,
    };
    struct Design {
        QString caption = {};              // names the box in a refusal
        Amount limit = Amount::boxLimit(); // a whole-number box takes its whole part
        int readDecimals = 4;              // every use reads the figure rounded once to these: 2 at the cent
        Shape shape = Shape::Money;
        Rewrite rewrite = Rewrite::OnLeaving;
        Select select = Select::IntegerPart;
        std::function<void()> changed = {}; // once after each change of the text, as the rule left it
    };

    static MoneyBox* install(QLineEdit* box, Design design);
    // The box's money box; none on another box.
    static MoneyBox* of(const QLineEdit* box);
    // The figure a box feeds: its money box's, else its shown text's; out of
    // range when past the box's limit.
    static Amount figureOf(const QLineEdit* box);

    void setCaption(const QString& caption) { m_design.caption = caption; }
    // The box's figure; none when it is past the limit.
    std::optional<Amount> value() const;
    // The reading of its text against the book limit, with its sign also
    // where it is too large.
    Amount::Reading reading() const;
    // The text leaving the box shows, formatted once from its text: "0.00"
    // (a whole-number box "0") for a text that is no number.
    QString leftText() const;
    // The text Enter reads, as leaving reads it: the box's own while it is a
    // number (Enter takes the figure while focused), else the text leaving
    // would show.
    QString enterText() const;
    // The user acts on the figure (its Enter, the save): true when it is
    // past the limit, told (once per action), and the focus back in the box.
    // Never from inside a move of the focus.
    bool refuses();
    void enter();
    // Rewrites the text to the figure it feeds; false when the box keeps the
    // focus: a figure past the limit not told yet, told once the move of the
    // focus has finished. A move that began in another form tells nothing.
    bool leave(bool withinForm = true);

    // A figure the form computes from its boxes (a line's amount) past the
    // book limit: "金额不能大于[99999999999.99]。", the focus on the control.
    static void refuseComputed(QWidget* focus);

private:
    MoneyBox(QLineEdit* box, Design design);
    // The user's edit, by whatever way: the rule's text or the text before.
    void edited(const QString& text);
    // Any change: the program's own text is the stored figure rounded once to what the box takes.
    void textChanged(const QString& text);
    void put(const QString& text, int caret);
    // The caret and selection a cursor move leaves; the text, caret and
    // selection a change leaves.
    void remember();
    void rememberText();
    void tell();
    void tellAfterTheMove();

    QLineEdit* m_box;
    Design m_design;
    FigureRule m_rule;
    // The text, selection and caret before the next edit.
    QString m_text;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
    int m_caret = 0;
    bool m_rewriting = false;
    bool m_editSeen = false;
    std::optional<QString> m_toldText; // the refused text told; it waits until changed
    bool m_toldInAction = false;       // told in the current action
    QObject* m_nextAction = nullptr;   // watches for the action after it
};
