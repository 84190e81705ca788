#pragma once
#include "appstate.h"
#include "workevents.h"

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
// answering the window system while the work runs (WorkWindowEvents). The
// window is application-modal and stands over the main window, also where a
// form of its own shows the work (数据初始化). Work inside other work (the
// upgrade of a restore) shows in the window already open.
class LongWork {
public:
    explicit LongWork(const QString& doing, const QString& title = QStringLiteral("Varnholt"));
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
    BooksBusy m_busy;
    QPointer<QWidget> m_window;
    QPointer<QProgressBar> m_bar;
    // Held by the work that opened the window.
    std::unique_ptr<class WorkWindowEvents> m_events;
};
