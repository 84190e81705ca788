#include "windowrules.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
const QScreen* screenOf(const QWidget* form) { return form->screen() ? form->screen() : QGuiApplication::primaryScreen(); }

// A window's frame as the window system has it now; a shown widget's copy
// may still be the one read before the window system framed it.
QRect frameOf(const QWidget* form)
{
    const QWindow* window = form->windowHandle();
    return window && form->isVisible() ? window->frameGeometry() : form->frameGeometry();
}

// The form, frame included, in the middle of its screen and whole: never
// larger than the room the screen leaves, and moved into that room where
// the centre would put an edge outside.
void placeWithin(QWidget* form)
{
    const QScreen* screen = screenOf(form);
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize frame = frameOf(form).size() - form->size();
    form->resize(form->size().boundedTo(room.size() - frame));
    const QRect area = screen->geometry();
    const QSize size = frameOf(form).size();
    const auto within = [](int at, int low, int high) { return std::max(low, std::min(at, high)); };
    form->move(within(area.x() + (area.width() - size.width()) / 2, room.left(), room.right() + 1 - size.width()),
               within(area.y() + (area.height() - size.height()) / 2, room.top(), room.bottom() + 1 - size.height()));
}

// Places a window again once the window system has shown it: on X a window
// has no frame before then, so the placing before its first show counted
// none, and the frame could pass the room. Found by its name: without a
// meta-object of its own, a cast would take any child for it.
class PlaceWhenFramed : public QObject {
public:
    static constexpr const char* name = "placeWhenFramed";

    explicit PlaceWhenFramed(QWidget* form)
        : QObject(form)
        , m_form(form)
    {
        setObjectName(QLatin1String(name));
        form->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::Show && m_form->windowHandle()) {
            m_form->windowHandle()->installEventFilter(this);
        } else if (watched == m_form->windowHandle() && event->type() == QEvent::Expose && m_form->windowHandle()->isExposed()) {
            m_form->windowHandle()->removeEventFilter(this);
            m_form->removeEventFilter(this);
            if (const QScreen* screen = screenOf(m_form); screen && !screen->availableGeometry().contains(frameOf(m_form)))
                placeWithin(m_form);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_form;
};
}

namespace DialogRules {
void CenterForm(QWidget* form)
{
    if (!form || !form->isWindow())
        return;
    // Before the first show the size is still the one the show would give.
    if (!form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    placeWithin(form);
    if (!form->isVisible() && !form->findChild<QObject*>(QLatin1String(PlaceWhenFramed::name), Qt::FindDirectChildrenOnly))
        new PlaceWhenFramed(form);
}

void SetTopmost(QWidget* form, bool on)
{
    if (!form || !form->isWindow())
        return;
    QWindow* window = form->windowHandle();
    if (form->isVisible() && window) {
        // Changing the widget's flags would hide the window and end its exec():
        // tell the window system only, and keep the widget's record in step.
        form->overrideWindowFlags(form->windowFlags().setFlag(Qt::WindowStaysOnTopHint, on));
        window->setFlag(Qt::WindowStaysOnTopHint, on);
        if (on)
            window->raise();
    } else {
        form->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    }
}
}
