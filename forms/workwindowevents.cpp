#include "workwindowevents.h"
#include "formregistry.h"
#include "rolledup.h"
#include "workevents.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// A window manager that shows no window in two seconds is not waited for longer.
constexpr qint64 exposureWaitMs = 2000;

// Caused by a person or by another program, by kind: every input event
// (keys, mouse, wheel, tablet, touch, hover, enter, context menus, native
// gestures, shortcut overrides), drag and drop, shortcuts, input methods,
// leaving a widget, help (tool tips, what's this, status tips), gestures and
// files the desktop hands over.
bool causedFromOutside(const QEvent& event)
{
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
    case QEvent::FileOpen:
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
    // Not deleteLater() again: Qt drops a second deferred delete of an
    // object that has other events waiting, so the object would live on.
    for (const QPointer<QObject>& object : std::as_const(m_deletions)) {
        if (object)
            QTimer::singleShot(0, object.data(), [gone = object.data()] { delete gone; });
    }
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
    if (causedFromOutside(*event))
        return true;
    if (event->type() == QEvent::Close && (event->spontaneous() || isWorkWindow(watched))) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::DeferredDelete) {
        m_deletions.append(watched);
        return true;
    }
    return false;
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
