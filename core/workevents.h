#pragma once
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <chrono>
#include <functional>
#include <future>
#include <type_traits>

// While a long work runs on the GUI thread, the program goes on answering the
// window system (expose, paint, the window manager's ping) and nothing else
// acts. The window of the work sets the handler; the work calls answer()
// often, from SQLite's progress handler and between an export's rows.
namespace WorkEvents {
// Told how far a work has come: step of count.
using Progress = std::function<void(qint64 step, qint64 count)>;
// The share index of parts of a whole work's progress: a step of count there
// moves the whole one within that share.
Progress part(const Progress& whole, int index, int parts);

// Handles the window system's events; unset when no long work runs.
void setHandler(std::function<void()> handler);
bool handling();

// Runs the handler when it last ran a while ago (the window system is
// answered some twenty times a second, never more often); on a worker thread
// it does nothing.
void answer();
// The same from SQLite's reads and writes of a file, without the test delay:
// a step that reads or writes much between two looks of the progress handler
// (a COMMIT's pages, a sort's merge) answers between them.
void answerBetweenFileCalls();

// Test seam: every call of answer() first sleeps this long, so that a work
// on a small book lasts long enough to be watched.
void setTestDelay(std::chrono::microseconds delay);

// Runs call now when no long work runs, else once the work has ended (and
// only while context lives). A queued call of a window that could open a
// session, a message box or a window goes through here; it still runs while
// a box or dialog of its own window waits for the person.
void whenIdle(QObject* context, std::function<void()> call);
// The same for what comes from outside the window on top (the timed
// backup's check, the tray, the main window's activation): it also waits
// while a message box, a modal dialog or a popup is open, and checks both
// again each time it is released.
void fromOutside(QObject* context, std::function<void()> call);
// The handler calls it when the work has ended: each waiting call is
// released from the event loop through its check again, so one that a
// second work would meet waits for that one too.
void runWaiting();

// Benchmark seam: told the name of each call a work hands to a worker as it
// begins, and nullptr once it has returned, so that a stretch without an
// answer can be charged to the call under way.
void setCallObserver(std::function<void(const char* name)> observer);
void noteCall(const char* name);

// Runs a blocking file call (copy, sync, rename) on a worker thread while the
// GUI thread keeps answering; whileWaiting runs on the GUI thread between two
// answers (a bar following the bytes copied). call touches no widget or
// model, and no session but one the GUI thread holds for it and leaves alone
// meanwhile (the upgrade at start). name says what it does, for the bench.
template <typename Call>
auto offThread(const char* name, Call&& call, const std::function<void()>& whileWaiting = {}) -> std::invoke_result_t<Call&>
{
    // On the worker itself the call simply runs.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread() || !handling())
        return call();
    noteCall(name);
    auto result = std::async(std::launch::async, std::forward<Call>(call));
    while (result.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        if (whileWaiting)
            whileWaiting();
        answer();
    }
    noteCall(nullptr);
    return result.get();
}
}
