#include "longwork.h"
#include "workevents.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
const QString windowName = QStringLiteral("LongWorkProgress");
constexpr int barSteps = 1000;
// A window manager that sees no window in two seconds is not waited for longer.
constexpr qint64 exposureWaitMs = 2000;

// The one window shown while any long work runs.
QPointer<QWidget>& shownWindow()
{
    static QPointer<QWidget> window;
    return window;
}

QWidget* makeWindow(const QString& doing, const QString& title)
{
    auto* window = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    window->setObjectName(windowName);
    window->setWindowTitle(title);
    window->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(window);
    auto* label = new QLabel(doing, window);
    label->setObjectName(QStringLiteral("doing"));
    layout->addWidget(label);
    auto* bar = new QProgressBar(window);
    bar->setRange(0, 0); // no steps known until the work tells them
    bar->setTextVisible(false);
    layout->addWidget(bar);
    // Where the size of the work is not known, the seconds tell it goes on.
    auto* seconds = new QLabel(window);
    seconds->setObjectName(QStringLiteral("seconds"));
    layout->addWidget(seconds);
    return window;
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
}

// While the work runs: the window system's events are handled, the user's
// input is dropped (not kept for later), a request to close the work's window
// is refused, and no object is deleted under the work; those deletions run
// once it has ended.
class WorkWindowEvents : public QObject {
public:
    explicit WorkWindowEvents(QWidget* window)
        : m_window(window)
    {
        m_started.start();
        qApp->installEventFilter(this);
        WorkEvents::setHandler([this] { handle(); });
    }
    ~WorkWindowEvents() override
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

    // Shows the window and waits until the window system has put it on the
    // screen, then paints it: a window painted before that shows nothing.
    void expose()
    {
        m_window->show();
        QElapsedTimer waited;
        waited.start();
        while (!isExposed() && waited.elapsed() < exposureWaitMs) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        m_window->repaint();
        handle();
    }

    void handle()
    {
        if (auto* seconds = m_window ? m_window->findChild<QLabel*>(QStringLiteral("seconds")) : nullptr) {
            const qint64 passed = m_started.elapsed() / 1000;
            if (passed > 0)
                seconds->setText(QStringLiteral("已用时 %1 秒").arg(passed));
        }
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (isInput(event->type()))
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

private:
    bool isExposed() const { return m_window && m_window->windowHandle() && m_window->windowHandle()->isExposed(); }
    bool isWorkWindow(QObject* watched) const { return m_window && (watched == m_window || watched == m_window->windowHandle()); }

    QPointer<QWidget> m_window;
    QElapsedTimer m_started;
    QList<QPointer<QObject>> m_deletions;
};

LongWork::LongWork(const QString& doing, const QString& title)
{
    if (shownWindow()) {
        begin(nullptr);
        return;
    }
    m_madeWindow = true;
    begin(makeWindow(doing, title));
}

LongWork::LongWork(QWidget* window) { begin(shownWindow() ? nullptr : window); }

void LongWork::begin(QWidget* window)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (window) {
        shownWindow() = window;
        m_events = std::make_unique<WorkWindowEvents>(window);
        m_events->expose();
    }
    m_window = shownWindow();
    m_bar = m_window ? m_window->findChild<QProgressBar*>() : nullptr;
}

LongWork::~LongWork()
{
    if (m_events) {
        m_events.reset();
        if (m_madeWindow)
            delete m_window.data();
        shownWindow() = nullptr;
    }
    QApplication::restoreOverrideCursor();
}

void LongWork::progress(qint64 step, qint64 count)
{
    QProgressBar* bar = m_bar;
    if (bar && count > 0) {
        bar->setRange(0, barSteps);
        bar->setValue(int(qBound<qint64>(0, step, count) * barSteps / count));
    }
    WorkEvents::answer();
}
