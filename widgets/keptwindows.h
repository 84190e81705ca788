#pragma once
#include <QApplication>

// The QApplication of both programs. A window is never deleted while one of
// its handlers is on the stack: the events being delivered to a window, to
// its widgets or to the windows it owns are counted, and a deletion of the
// window, or of a widget in it, that comes meanwhile (a close from
// elsewhere: the timed backup's, a log-off, 退出, a menu row) waits until
// that count is back to zero. The close itself takes effect at once.
class KeptWindowsApplication : public QApplication {
public:
    KeptWindowsApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
