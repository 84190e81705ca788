/*
 * Registers timed waits with the benchmark library and gives them the tools to wait on Qt windows.
 * add() keeps each wait's goal in a static map read back by goalOf(). A wait sets a window up,
 * calls settle() outside the time, then times a step that ends with untilHeld() or untilListed()
 * once the model, and where given its Totals boxes, hold the expected result.
 */
#include "waits.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QWidget>
#include <map>

namespace {
std::map<std::string, Waits::Goal>& goals()
{
    static std::map<std::string, Waits::Goal> byName;
    return byName;
}
}

benchmark::internal::Benchmark* Waits::add(const std::string& name, std::function<void(benchmark::State&)> run, Goal goal)
{
    goals()[name] = goal;
    // Manual time with one iteration per repetition: each repetition is a single sample timed by
    // timeOnce, and only the aggregates of the Repetitions samples are reported.
    return benchmark::RegisterBenchmark(name.c_str(), [run = std::move(run)](benchmark::State& state) { run(state); })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

Waits::Goal Waits::goalOf(const std::string& name)
{
    const auto found = goals().find(name);
    // An unknown name gets the default Goal of 50 ms, ratio 1.5 and no window share.
    return found == goals().end() ? Goal() : found->second;
}

void Waits::settle(QWidget* window)
{
    // At rest when the event loop has nothing left to do: delayed layouts,
    // posted updates and the paints of what changed have run.
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(window->thread());
    // processEvents returns true while it handled something; 100 passes cap a window that keeps
    // posting work.
    for (int pass = 0; pass < 100 && loop->processEvents(QEventLoop::AllEvents); ++pass) {
    }
}

void Waits::untilHeld(benchmark::State& state, const std::function<bool()>& held)
{
    // Ten seconds from the start of the wait; on expiry the benchmark is skipped with an error,
    // not left hanging.
    const QDeadlineTimer limit(10000);
    while (!held()) {
        if (limit.hasExpired()) {
            state.SkipWithError("the window never held its result");
            return;
        }
        QCoreApplication::processEvents();
    }
}

void Waits::untilListed(benchmark::State& state, const QAbstractItemModel& model, long long rows)
{
    untilHeld(state, [&] { return model.rowCount() == rows; });
}

Waits::Totals Waits::Totals::shownBy(const QWidget& window, const QStringList& boxes)
{
    // Every name must be a QLineEdit child of the window; texts line up with boxes by position,
    // which heldBy relies on.
    Totals totals{boxes, {}};
    for (const QString& box : boxes)
        totals.texts << window.findChild<QLineEdit*>(box)->text();
    return totals;
}

bool Waits::Totals::heldBy(const QWidget& window) const
{
    for (qsizetype b = 0; b < boxes.size(); ++b) {
        if (window.findChild<QLineEdit*>(boxes[b])->text() != texts[b])
            return false;
    }
    return true;
}

void Waits::Totals::clearIn(const QWidget& window) const
{
    for (const QString& box : boxes)
        window.findChild<QLineEdit*>(box)->clear();
}

void Waits::untilListed(benchmark::State& state, const QAbstractItemModel& model, long long rows, const QWidget& window,
                        const Totals& totals)
{
    untilHeld(state, [&] { return model.rowCount() == rows && totals.heldBy(window); });
}
