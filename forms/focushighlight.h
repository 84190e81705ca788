#pragma once
// The entry boxes of a slip form light up while they hold the focus; the
// cash box keeps its colour after it is left, and a dialog's figure box
// never lights up. The form's focus owner enters and leaves them: a figure
// box refused on leaving keeps the focus, and stays lit. Only a move of the
// focus within the form counts: another window taking the activation (a
// message box) or another child form leaves the box as it is.
#include "focusleave.h"
#include "moneybox.h"

#include <QObject>
#include <optional>

class QLineEdit;
class QWidget;

class FocusHighlight : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Plain,  // lit while focused
        Number, // lit while focused
        Cash,   // lit, and stays lit once left
        Figure, // never lit
    };

    explicit FocusHighlight(QWidget* form);
    // A box with a money design gets its money box, entered and left with it.
    void watch(QLineEdit* box, Role role, std::optional<MoneyBox::Design> money = std::nullopt);

    // The light cyan of a focused box.
    static const QColor& lit();
};
