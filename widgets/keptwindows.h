#pragma once
#include <QApplication>

// The QApplication of both programs, the one keeper of a window's life. No
// object is deleted while a handler may be on the stack: a deferred deletion
// that comes while another event is being delivered (a handler waiting in a
// box's or dialog's exec(), processEvents()) or while a long work runs (whose
// answers deliver events from wherever the work began) waits until an event
// is delivered with none of these under way, that is from the main loop.
// However the handler was entered (an event to the window, click() from a
// timer or a queued call, another object's signal), it has returned by then.
// A close itself takes effect at once.
class KeptWindowsApplication : public QApplication {
public:
    KeptWindowsApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// A delivery under way that no event stands for: a long work, which may
// begin outside every delivery (at start, before the main loop). While one
// lives, deferred deletions wait as they do under a handler.
class DeliveryUnderWay {
public:
    DeliveryUnderWay();
    ~DeliveryUnderWay();
    DeliveryUnderWay(const DeliveryUnderWay&) = delete;
    DeliveryUnderWay& operator=(const DeliveryUnderWay&) = delete;
};
