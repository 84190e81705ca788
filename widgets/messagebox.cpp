/*
 * Shows a message box and returns the button pressed or, when scripted, answers from a queue
 * without showing anything. Every answer, scripted or real, is recorded in one shared list
 * together with the fitted text, title, icon and buttons. A scripted box with no queued answer
 * takes the default button, or else the lowest standard button set, and then calls the unqueued
 * action if one is set. Before either path, the text is cut to what the screen can show.
 */
#include "messagebox.h"
#include "ownloop.h"
#include "program.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QQueue>
#include <QScreen>
#include <algorithm>
#include <utility>

namespace {
// Process-wide state shared by show() and the scripting calls. It holds the switch, the queued
// answers, the records of the boxes shown, and the action for an empty queue.
struct State {
    bool scripted = false;
    QQueue<MessageBox::Button> answers;
    QList<MessageBoxRecord> shown;
    std::function<void(const MessageBoxRecord&)> unqueued;
};

State& state()
{
    // Made on first use, so it exists before any box is shown.
    static State s;
    return s;
}

// Walks the standard button bits from the lowest upward and returns the first one set: Yes | No
// gives Yes, Ok | Cancel gives Ok. With no button set the answer is Ok.
MessageBox::Button firstButton(QMessageBox::StandardButtons buttons)
{
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons.testFlag(QMessageBox::StandardButton(bit)))
            return QMessageBox::StandardButton(bit);
    }
    return QMessageBox::Ok;
}
}

QString MessageBox::fitToScreen(const QString& text, const QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return text;
    // A box wraps a long text at half the screen's width (at most 500
    // pixels), less its icon; its height is kept to two thirds of the screen.
    const QSize screenSize = screen->availableGeometry().size();
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    // For a 1920 by 1080 work area: min(960, 500) - 100 gives 400 pixels per row. At a line
    // spacing of 16, rowsLeft is 720 / 16 = 45.
    const int rowWidth = std::max(std::min(screenSize.width() / 2, 500) - 100, 50);
    int rowsLeft = std::max(screenSize.height() * 2 / 3 / metrics.lineSpacing(), 2);
    // No more of a line is measured than its rows could ever show.
    const qsizetype longest = qsizetype(rowsLeft) * rowWidth / std::max(metrics.horizontalAdvance(QLatin1Char('.')), 1);
    QStringList kept;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Only the head is measured, so one huge line costs no more than the rows could show.
        const QString head = line.left(longest);
        const int rows = std::max(1, (metrics.horizontalAdvance(head) + rowWidth - 1) / rowWidth);
        // A line is cut when it needs more rows than remain. It is also cut when it fills exactly
        // the rows left but its head was shortened, since the rest of the line would not fit.
        if (rows > rowsLeft || (rows == rowsLeft && head.size() < line.size())) {
            // Word wrapping wastes part of each row: cut a little short.
            if (rowsLeft > 1)
                kept << metrics.elidedText(head, Qt::ElideRight, (rowsLeft - 1) * rowWidth * 4 / 5);
            kept << QStringLiteral("…");
            return kept.join(QLatin1Char('\n'));
        }
        kept << line;
        rowsLeft -= rows;
    }
    // Every line fitted, so the text goes back unchanged.
    return text;
}

MessageBox::Button MessageBox::show(QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon,
                                    QMessageBox::StandardButtons buttons, Button defaultButton)
{
    // An empty title takes the program's name.
    MessageBoxRecord record{fitToScreen(text, parent), title.isEmpty() ? Program::name() : title, icon, buttons};
    State& s = state();
    if (s.scripted) {
        if (!s.answers.isEmpty()) {
            record.answer = s.answers.dequeue();
        } else {
            // An explicit default wins; otherwise the lowest button set is used.
            record.answer = defaultButton != QMessageBox::NoButton ? defaultButton : firstButton(buttons);
            s.shown.append(record);
            if (s.unqueued)
                s.unqueued(record);
            return record.answer;
        }
        // A queued answer is recorded, but the unqueued action is not called.
        s.shown.append(record);
        return record.answer;
    }
    // On the heap: a parent deleted while the box waits takes it along; the
    // box then counts as not answered.
    const QPointer<QMessageBox> box = new QMessageBox(icon, record.title, record.text, buttons, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    // A message box's exec() returns the value of the standard button pressed, so the cast gives
    // the Button.
    record.answer = Button(OwnLoop::exec(box));
    s.shown.append(record);
    return record.answer;
}

void MessageBox::information(QWidget* parent, const QString& text, const QString& title)
{
    show(parent, text, title, QMessageBox::Information, QMessageBox::Ok);
}

bool MessageBox::askYesNo(QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon)
{
    return show(parent, text, title, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBox::askOkCancel(QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon)
{
    return show(parent, text, title, icon, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void MessageBox::setScripted(bool scripted) { state().scripted = scripted; }
// Answers are used first in, first out, one for each box shown while scripted.
void MessageBox::setNextAnswer(Button answer) { state().answers.enqueue(answer); }
int MessageBox::pendingAnswers() { return int(state().answers.size()); }
const QList<MessageBoxRecord>& MessageBox::shown() { return state().shown; }

QStringList MessageBox::shownTexts()
{
    QStringList texts;
    for (const auto& record : state().shown)
        texts << record.text;
    return texts;
}

// Scripting and the unqueued action stay as they were.
void MessageBox::clear()
{
    state().answers.clear();
    state().shown.clear();
}

void MessageBox::setUnqueuedAction(std::function<void(const MessageBoxRecord&)> action) { state().unqueued = std::move(action); }
