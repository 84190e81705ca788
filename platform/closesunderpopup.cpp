#include "closesunderpopup.h"
#include "openboxes.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
class Dropper : public QObject {
public:
    using QObject::QObject;

    // Only a widget's close tells the window manager's from the program's:
    // Qt 6 closes a top-level widget through its window, whose close event
    // is spontaneous either way, and sends the widget its own after it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !event->spontaneous() || !watched->isWidgetType() || !OpenBoxes::popupShown())
            return false;
        event->ignore();
        return true;
    }
};
}

void ClosesUnderPopup::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new Dropper(application));
}
