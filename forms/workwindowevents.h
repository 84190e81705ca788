#pragma once
#include "keptwindows.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// What the program does with events while a long work runs (WorkEvents'
// handler). It answers the window system: expose, paint, move, resize, the
// window manager's ping (which the platform answers itself), timers and
// queued calls (each that could act waits through WorkEvents::whenIdle), and
// the work window's own updates. Whatever else the window system brings is
// dropped, of whatever kind, and so is what Qt makes of a person's input;
// nothing is kept for later. A request to close the work's window is
// refused, no object is deleted under the work (the work is a delivery under
// way: its deletions wait for the main loop), and a window minimised or
// rolled up by a window manager is shown again. A window that opens inside
// the work (a box, a dialog) is a fault, told as a warning; it still takes
// its own input, so nothing waits for an answer that cannot come.
class WorkWindowEvents : public QObject {
public:
    explicit WorkWindowEvents(QWidget* window);
    ~WorkWindowEvents() override;

    // Shows the window and waits until the window system has put it on the
    // screen, then paints it: a window painted before that shows nothing.
    void expose();
    // One answer to the window system.
    void handle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isExposed() const;
    bool isWorkWindow(QObject* watched) const;
    bool belongsToOpenedWindow(QObject* watched) const;
    void noteOpened(QObject* watched);
    void showAgainWhereHidden();

    QPointer<QWidget> m_window;
    QElapsedTimer m_started;
    DeliveryUnderWay m_delivery;
    // Windows opened inside the work, which take their own input.
    QList<QPointer<QWidget>> m_opened;
};
