#pragma once
#include <QApplication>

// The QApplication of both programs. A window is never deleted while one of
// its handlers may be on the stack: a deferred deletion of a window, or of a
// widget in it, that comes while another event is being delivered (a handler
// waiting in a box's or dialog's exec(), a long work's answers,
// processEvents()) waits until an event is delivered with none under way,
// that is from the main loop. However the handler was entered (an event to
// the window, click() from a timer or a queued call, another object's
// signal), it has returned by then. The close itself takes effect at once.
class KeptWindowsApplication : public QApplication {
public:
    KeptWindowsApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
