#include "workevents.h"
#include "openboxes.h"
#include "worksyncvfs.h"

#include <QElapsedTimer>
#include <QList>
#include <QThread>
#include <QTimer>
#include <thread>

namespace {
// Some twenty times a second: a stretch without an answer is this and the
// longest step between two looks, well within the window manager's patience
// even on a loaded machine, and the answers still cost the work nothing.
constexpr qint64 answerEveryMs = 50;

struct State {
    std::function<void()> handler;
    QElapsedTimer answered;
    bool answering = false; // what the handler delivers answers no deeper
    std::chrono::microseconds testDelay{0};
    QList<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
    std::function<void(const char*)> callObserver;
};

State& state()
{
    static State current;
    return current;
}
}

WorkEvents::Progress WorkEvents::part(const Progress& whole, int index, int parts)
{
    if (!whole)
        return {};
    return [whole, index, parts](qint64 step, qint64 count) {
        constexpr qint64 share = 1000;
        whole(index * share + (count > 0 ? qBound<qint64>(0, step, count) * share / count : 0), parts * share);
    };
}

void WorkEvents::setHandler(std::function<void()> handler)
{
    // The sessions a work opens hand their syncs to a worker.
    WorkSyncVfs::install();
    state().handler = std::move(handler);
    state().answered.start();
}

bool WorkEvents::handling() { return bool(state().handler); }

void WorkEvents::answer()
{
    if (state().testDelay.count() > 0)
        std::this_thread::sleep_for(state().testDelay);
    answerBetweenFileCalls();
}

void WorkEvents::answerBetweenFileCalls()
{
    State& current = state();
    // A worker running a session (the upgrade at start) leaves the answers
    // to the GUI thread, which waits for it in offThread.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    if (!current.handler || current.answering || current.answered.elapsed() < answerEveryMs)
        return;
    current.answering = true;
    current.handler();
    current.answering = false;
    current.answered.start();
}

void WorkEvents::setTestDelay(std::chrono::microseconds delay) { state().testDelay = delay; }

void WorkEvents::setCallObserver(std::function<void(const char* name)> observer) { state().callObserver = std::move(observer); }

void WorkEvents::noteCall(const char* name)
{
    if (state().callObserver)
        state().callObserver(name);
}

void WorkEvents::whenIdle(QObject* context, std::function<void()> call)
{
    if (!handling()) {
        call();
        return;
    }
    state().waiting.append({context, std::move(call)});
}

void WorkEvents::fromOutside(QObject* context, std::function<void()> call)
{
    whenIdle(context, [context, call] {
        OpenBoxes::whenNoneOpen(context, [context, call] {
            // Held by a box, the call may meet a work begun meanwhile.
            if (handling())
                fromOutside(context, call);
            else
                call();
        });
    });
}

void WorkEvents::runWaiting()
{
    // After the work has returned: a call may open a box of its own.
    const auto waiting = std::exchange(state().waiting, {});
    for (const auto& [context, call] : waiting) {
        if (context)
            QTimer::singleShot(0, context.data(), [context = context.data(), call] { whenIdle(context, call); });
    }
}
