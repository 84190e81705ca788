#include "openboxes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWindow>
#include <utility>

namespace {
struct Held {
    QPointer<QObject> context;
    std::function<void()> call;
};

struct State {
    int open = 0;
    QList<Held> held;
    bool releasePosted = false;
    QList<QPointer<QWindow>> watched;
};

State& state()
{
    static State s;
    return s;
}

void release();

void postRelease()
{
    State& s = state();
    if (s.releasePosted || s.held.isEmpty() || !QCoreApplication::instance())
        return;
    s.releasePosted = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &release, Qt::QueuedConnection);
}

// A tool tip is no popup: its type differs.
QWindow* shownPopup()
{
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        if (window->type() == Qt::Popup && window->isVisible())
            return window;
    }
    return nullptr;
}

// A modal dialog reports nothing when it closes, nor a popup when it hides:
// the window that holds is watched going, once however often it shows.
void watchHoldingWindow()
{
    State& s = state();
    QWindow* holding = QGuiApplication::modalWindow();
    if (!holding)
        holding = shownPopup();
    s.watched.removeAll(QPointer<QWindow>());
    if (!holding || s.watched.contains(holding))
        return;
    s.watched.append(holding);
    QObject::connect(holding, &QWindow::visibleChanged, QCoreApplication::instance(), [](bool visible) {
        if (!visible)
            postRelease();
    });
    QObject::connect(holding, &QObject::destroyed, QCoreApplication::instance(), [] { postRelease(); });
}

void release()
{
    State& s = state();
    s.releasePosted = false;
    // One at a time, each checking again: a released call may open a box.
    while (!s.held.isEmpty()) {
        if (OpenBoxes::anyOpen()) {
            watchHoldingWindow();
            return;
        }
        const Held next = s.held.takeFirst();
        if (next.context)
            next.call();
    }
}
}

void OpenBoxes::opened() { ++state().open; }

void OpenBoxes::closed()
{
    if (--state().open == 0)
        postRelease();
}

bool OpenBoxes::anyOpen() { return state().open > 0 || QGuiApplication::modalWindow() || shownPopup(); }

bool OpenBoxes::popupShown() { return shownPopup() != nullptr; }

void OpenBoxes::whenNoneOpen(QObject* context, std::function<void()> call)
{
    // Nothing overtakes a call held before it.
    state().held.append({context, std::move(call)});
    if (anyOpen())
        watchHoldingWindow();
    else
        release();
}
