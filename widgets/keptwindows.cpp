#include "keptwindows.h"

#include <QPointer>
#include <QVarLengthArray>
#include <QWidget>
#include <algorithm>

namespace {
struct Deliveries {
    // The windows of the deliveries under way, the innermost last: each
    // delivery adds its receiver's window and the windows owning it.
    QVarLengthArray<const QWidget*, 64> windows;
    QList<QPointer<QObject>> heldDeletions;
};

// Per thread: a worker's events never touch the windows' count.
thread_local Deliveries deliveries;

QWidget* widgetOf(QObject* receiver)
{
    for (QObject* object = receiver; object; object = object->parent()) {
        if (object->isWidgetType())
            return static_cast<QWidget*>(object);
    }
    return nullptr;
}

QWidget* owner(const QWidget* window) { return window->parentWidget() ? window->parentWidget()->window() : nullptr; }

bool inDelivery(const QWidget* window)
{
    return std::find(deliveries.windows.cbegin(), deliveries.windows.cend(), window) != deliveries.windows.cend();
}

// The deletions of windows whose handlers have all returned go ahead, from
// the event loop; the others wait on.
void releaseDeletions()
{
    const QList<QPointer<QObject>> held = std::exchange(deliveries.heldDeletions, {});
    for (const QPointer<QObject>& object : held) {
        if (!object)
            continue;
        if (inDelivery(static_cast<QWidget*>(object.data())->window())) {
            deliveries.heldDeletions.append(object);
            continue;
        }
        // Qt drops a second deferred delete of an object that still has
        // events waiting: they go first, as they would with the object.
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
    if (event->type() == QEvent::DeferredDelete && receiver->isWidgetType()
        && inDelivery(static_cast<QWidget*>(receiver)->window())) {
        deliveries.heldDeletions.append(receiver);
        return true;
    }
    const qsizetype mark = deliveries.windows.size();
    if (const QWidget* widget = widgetOf(receiver)) {
        for (const QWidget* window = widget->window(); window; window = owner(window))
            deliveries.windows.append(window);
    }
    const bool handled = QApplication::notify(receiver, event);
    deliveries.windows.resize(mark);
    if (!deliveries.heldDeletions.isEmpty())
        releaseDeletions();
    return handled;
}
