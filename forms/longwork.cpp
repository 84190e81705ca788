/*
 * Keeps one shared progress window for long work. The first LongWork makes the window and owns its
 * event handling; nested ones reuse it. Each instance pushes a wait cursor and pops it when
 * destroyed.
 */
#include "longwork.h"
#include "workevents.h"
#include "workwindowevents.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
const QString windowName = QStringLiteral("LongWorkProgress");
constexpr int barSteps = 1000;

// The one window shown while any long work runs.
QPointer<QWidget>& shownWindow()
{
    // A guarded pointer, so it reads null once the window is deleted.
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
}

LongWork::LongWork(const QString& doing, const QString& title)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!shownWindow()) {
        shownWindow() = makeWindow(doing, title);
        m_events = std::make_unique<WorkWindowEvents>(shownWindow());
        m_events->expose();
        m_events->handle();
    }
    m_window = shownWindow();
    // A nested work takes the bar of the window already open, or none if that window has gone.
    m_bar = m_window ? m_window->findChild<QProgressBar*>() : nullptr;
}

LongWork::~LongWork()
{
    // Only the work that opened the window holds the events, so only it deletes the window and
    // clears the slot for the next one.
    if (m_events) {
        m_events.reset();
        delete m_window.data();
        shownWindow() = nullptr;
    }
    QApplication::restoreOverrideCursor();
}

void LongWork::progress(qint64 step, qint64 count)
{
    QProgressBar* bar = m_bar;
    // A count of zero or less leaves the bar busy. Otherwise the step is clamped to 0..count and
    // scaled to 1000: step 3 of 7 gives 3*1000/7 = 428.
    if (bar && count > 0) {
        bar->setRange(0, barSteps);
        bar->setValue(int(qBound<qint64>(0, step, count) * barSteps / count));
    }
    // Answers the window system on every call, also when there is no count.
    WorkEvents::answer();
}
