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
    QPointer<QWindow> watchedModal;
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

// A modal dialog reports nothing when it closes: its window going is watched.
void watchModalWindow()
{
    State& s = state();
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || modal == s.watchedModal)
        return;
    s.watchedModal = modal;
    QObject::connect(modal, &QWindow::visibleChanged, QCoreApplication::instance(), [](bool visible) {
        if (!visible)
            postRelease();
    });
    QObject::connect(modal, &QObject::destroyed, QCoreApplication::instance(), [] { postRelease(); });
}

void release()
{
    State& s = state();
    s.releasePosted = false;
    // One at a time, each checking again: a released call may open a box.
    while (!s.held.isEmpty()) {
        if (OpenBoxes::anyOpen()) {
            watchModalWindow();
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

bool OpenBoxes::anyOpen() { return state().open > 0 || QGuiApplication::modalWindow(); }

void OpenBoxes::whenNoneOpen(QObject* context, std::function<void()> call)
{
    // Nothing overtakes a call held before it.
    state().held.append({context, std::move(call)});
    if (anyOpen())
        watchModalWindow();
    else
        release();
}
