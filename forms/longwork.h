#pragma once
#include "appstate.h"
#include "workevents.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>

class QProgressBar;
class QWidget;

// Work on the books that can take more than a second (an export, a
// compaction, a purge, a restore, an upgrade). From its start a small window
// tells what is being done and the cursor shows the program busy; the books
// are busy meanwhile, so nothing else starts on them. The window is made on
// the heap without a parent, so closing a form cannot take it from under the
// work; it is on the screen before the work begins, and the program goes on
// answering the window system while the work runs (WorkEvents), dropping
// input, keeping forms from being deleted and ignoring a request to close the
// window. Work inside other work (the upgrade of a restore) shows in the
// window already open.
class LongWork {
public:
    explicit LongWork(const QString& doing, const QString& title = QStringLiteral("Varnholt"));
    // A work shown by a window of its own, already on the screen (数据初始化
    // and its bar): the window stays, the rest is as above.
    explicit LongWork(QWidget* window);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Moves the bar to step of count; the window is painted again at its
    // next answer to the window system.
    void progress(qint64 step, qint64 count);
    // The same, for a work that reports its progress as it goes.
    WorkEvents::Progress tracker()
    {
        return [this](qint64 step, qint64 count) { progress(step, count); };
    }

private:
    void begin(QWidget* window);

    BooksBusy m_busy;
    QPointer<QWidget> m_window;
    QPointer<QProgressBar> m_bar;
    bool m_madeWindow = false;
    // Held by the work that opened the window.
    std::unique_ptr<class WorkWindowEvents> m_events;
};
