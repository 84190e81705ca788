#include "workwindowevents.h"
#include "formregistry.h"
#include "rolledup.h"
#include "workevents.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {
// A window manager that shows no window in two seconds is not waited for longer.
constexpr qint64 exposureWaitMs = 2000;

// What the window system sends to keep the windows drawn, placed and in
// step with its own state (focus and activation included, so the program's
// idea of the active window stays true).
bool keepsWindowsInStep(QEvent::Type type)
{
    switch (type) {
    case QEvent::Expose:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::PlatformSurface:
    case QEvent::ScreenChangeInternal:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::ApplicationStateChange:
    case QEvent::ThemeChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ApplicationFontChange:
        return true;
    default:
        return false;
    }
}

// Caused by a person or by another program. Whatever the window system
// brings beyond the windows' upkeep is someone's act, of whatever kind
// (keys, mouse, wheel, touch, tablet, drag and drop, gestures, files the
// desktop hands over, and kinds still to come). Besides, what Qt itself makes
// of such an act: every input event, shortcuts, input methods, leaving a
// widget, help (tool tips, what's this, status tips) and gestures.
bool causedFromOutside(const QEvent& event)
{
    if (event.spontaneous())
        return !keepsWindowsInStep(event.type());
    if (event.isInputEvent())
        return true;
    switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::Leave:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::QueryWhatsThis:
    case QEvent::WhatsThisClicked:
    case QEvent::StatusTip:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
        return true;
    default:
        return false;
    }
}

// The work's window stands over the main window where one is shown.
QWindow* mainWindowHandle()
{
    QWidget* main = FormRegistry::openForm(QStringLiteral("MDIF_main"));
    return main && main->isVisible() ? main->windowHandle() : nullptr;
}
}

WorkWindowEvents::WorkWindowEvents(QWidget* window)
    : m_window(window)
{
    m_started.start();
    qApp->installEventFilter(this);
    WorkEvents::setHandler([this] { handle(); });
}

WorkWindowEvents::~WorkWindowEvents()
{
    WorkEvents::setHandler({});
    qApp->removeEventFilter(this);
    WorkEvents::runWaiting();
}

void WorkWindowEvents::expose()
{
    m_window->winId();
    m_window->windowHandle()->setTransientParent(mainWindowHandle());
    m_window->show();
    QElapsedTimer waited;
    waited.start();
    while (!isExposed() && waited.elapsed() < exposureWaitMs) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    m_window->repaint();
}

void WorkWindowEvents::handle()
{
    if (auto* seconds = m_window ? m_window->findChild<QLabel*>(QStringLiteral("seconds")) : nullptr) {
        const qint64 passed = m_started.elapsed() / 1000;
        if (passed > 0)
            seconds->setText(QStringLiteral("已用时 %1 秒").arg(passed));
    }
    QCoreApplication::processEvents();
    showAgainWhereHidden();
}

// A window manager may minimise the window or roll it up even so: the
// seconds must stay on the screen. Shown anew, it is managed anew, in its
// normal state.
void WorkWindowEvents::showAgainWhereHidden()
{
    const QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
    if (!handle || (handle->isExposed() && !handle->windowStates().testFlag(Qt::WindowMinimized) && !isRolledUp(m_window)))
        return;
    m_window->hide();
    m_window->setWindowState(Qt::WindowNoState);
    expose();
}

bool WorkWindowEvents::eventFilter(QObject* watched, QEvent* event)
{
    // A window the window manager shows again (restored from minimised) was
    // open before.
    if (event->type() == QEvent::Show && !event->spontaneous())
        noteOpened(watched);
    if (belongsToOpenedWindow(watched))
        return false;
    if (event->type() == QEvent::Close && (event->spontaneous() || isWorkWindow(watched))) {
        event->ignore();
        return true;
    }
    return causedFromOutside(*event);
}

bool WorkWindowEvents::isExposed() const { return m_window && m_window->windowHandle() && m_window->windowHandle()->isExposed(); }

bool WorkWindowEvents::isWorkWindow(QObject* watched) const
{
    return m_window && (watched == m_window || watched == m_window->windowHandle());
}

bool WorkWindowEvents::belongsToOpenedWindow(QObject* watched) const
{
    if (m_opened.isEmpty())
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const auto* window = qobject_cast<const QWindow*>(watched);
    for (const QPointer<QWidget>& opened : m_opened) {
        if (opened && ((widget && widget->window() == opened) || (window && window == opened->windowHandle())))
            return true;
    }
    return false;
}

void WorkWindowEvents::noteOpened(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow() || widget == m_window || m_opened.contains(widget))
        return;
    m_opened.append(widget);
    qWarning("a window opened inside a long work: %s \"%s\"", widget->metaObject()->className(),
             qPrintable(widget->windowTitle()));
}
