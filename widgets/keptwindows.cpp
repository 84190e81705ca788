#include "keptwindows.h"

#include <QPointer>

namespace {
struct Deliveries {
    // How deep the deliveries under way are nested, counted in notify itself
    // (the event loop's level misses processEvents()) and by the works.
    int depth = 0;
    QList<QPointer<QObject>> heldDeletions;
};

// Per thread: a worker's events never touch the windows' count.
thread_local Deliveries deliveries;

// With no delivery under way, the held deletions go ahead from the event loop.
void leave()
{
    if (--deliveries.depth > 0 || deliveries.heldDeletions.isEmpty())
        return;
    const QList<QPointer<QObject>> held = std::exchange(deliveries.heldDeletions, {});
    for (const QPointer<QObject>& object : held) {
        if (!object)
            continue;
        // Qt drops a second deferred delete of an object that still has
        // events waiting: they go now, as they would with the object.
        QCoreApplication::removePostedEvents(object);
        object->deleteLater();
    }
}
}

KeptWindowsApplication::KeptWindowsApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool KeptWindowsApplication::notify(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete && deliveries.depth > 0) {
        if (!deliveries.heldDeletions.contains(receiver))
            deliveries.heldDeletions.append(receiver);
        return true;
    }
    ++deliveries.depth;
    const bool handled = QApplication::notify(receiver, event);
    leave();
    return handled;
}

DeliveryUnderWay::DeliveryUnderWay() { ++deliveries.depth; }

DeliveryUnderWay::~DeliveryUnderWay() { leave(); }
