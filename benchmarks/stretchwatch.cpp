/*
 * Measures how long the GUI thread goes without handling events while a long work runs, and names
 * what held it. A precise timer fires every few milliseconds whenever events are handled; the
 * statement and file-call observers switch the label that time is charged to. Each tick closes a
 * stretch and gives it to the label that held it longest. The mutex is taken by all three
 * handlers, since statements may arrive from another thread. record() and printReport() keep the
 * worst of each work's runs across watches in one static map.
 */
#include "stretchwatch.h"
#include "dbsession.h"
#include "workevents.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Every gap between ticks longer than this is time the event loop was not running.
constexpr int tickMs = 5;
// The window manager's patience is some seconds; the goal leaves room for a
// shop computer several times slower than the bench's.
constexpr double goalMs = 250;

// Keyed by work name; shared by all watches of the process.
std::map<std::string, StretchWatch::Result>& recorded()
{
    static std::map<std::string, StretchWatch::Result> byWork;
    return byWork;
}

// A statement on one line, cut to what a report line holds.
QString shortened(const QString& sql)
{
    QString line = sql.simplified();
    // A statement over 90 characters becomes its first 89 plus an ellipsis, so every label is at
    // most 90 long.
    return line.size() > 90 ? line.left(89) + QStringLiteral("…") : line;
}
}

StretchWatch::StretchWatch(const QString& journal)
    : m_journal(journal)
{
    m_clock.start();
    // Each watch replaces whatever observers were set before and clears them on stop or
    // destruction.
    Database::setStatementObserver([this](const QString& sql, const QVariantList&) { onStatement(sql); });
    WorkEvents::setCallObserver([this](const char* name) { onCall(name); });
    m_tick.setTimerType(Qt::PreciseTimer);
    m_tick.setInterval(tickMs);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { onTick(); });
    m_tick.start();
}

StretchWatch::~StretchWatch()
{
    Database::setStatementObserver({});
    WorkEvents::setCallObserver({});
}

StretchWatch::Result StretchWatch::stop()
{
    m_tick.stop();
    // Closes the stretch still open, so a work that never returned to the loop is still counted.
    onTick();
    Database::setStatementObserver({});
    WorkEvents::setCallObserver({});
    m_result.totalMs = double(m_clock.elapsed());
    m_result.journalMB = double(m_journalBytes) / 1e6;
    return m_result;
}

void StretchWatch::onStatement(const QString& sql)
{
    const std::lock_guard lock(m_mutex);
    // The time since the last look goes to the statement that was running before this one starts.
    charge(m_clock.elapsed());
    m_running = shortened(sql);
    sampleJournal();
}

void StretchWatch::onCall(const char* name)
{
    const std::lock_guard lock(m_mutex);
    charge(m_clock.elapsed());
    // A null name marks a file call's return; the statement running before the call takes over
    // again.
    if (name) {
        m_beforeCall = m_running;
        m_running = QStringLiteral("file call: ") + QLatin1String(name);
    } else {
        m_running = m_beforeCall;
    }
}

void StretchWatch::onTick()
{
    const std::lock_guard lock(m_mutex);
    const qint64 now = m_clock.elapsed();
    charge(now);
    // For example, ticks at 100 ms and 400 ms give a stretch of 300 ms. If statement A was charged
    // 40 ms of it and a file call 260 ms, the file call's longest becomes at least 300 and, being
    // over markMs, one more past the mark is counted for it.
    const double stretch = double(now - m_stretchStart);
    const auto held = std::max_element(m_inStretch.begin(), m_inStretch.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (held != m_inStretch.end()) {
        double& longest = m_result.byStatement[held->first];
        longest = std::max(longest, stretch);
        if (stretch > markMs)
            ++m_result.pastMark[held->first];
    }
    m_result.longestMs = std::max(m_result.longestMs, stretch);
    m_inStretch.clear();
    m_stretchStart = now;
    sampleJournal();
}

// Updates m_lookedAt so that no span of time is charged twice.
void StretchWatch::charge(qint64 now)
{
    m_inStretch[m_running] += now - m_lookedAt;
    m_lookedAt = now;
}

void StretchWatch::sampleJournal()
{
    if (!m_journal.isEmpty())
        m_journalBytes = std::max(m_journalBytes, QFileInfo(m_journal).size());
}

void StretchWatch::record(const std::string& work, const Result& result)
{
    // Times and sizes keep the largest of the runs, while stretches past the mark are added up
    // over all runs.
    Result& worst = recorded()[work];
    worst.totalMs = std::max(worst.totalMs, result.totalMs);
    worst.longestMs = std::max(worst.longestMs, result.longestMs);
    worst.journalMB = std::max(worst.journalMB, result.journalMB);
    for (const auto& [statement, ms] : result.byStatement)
        worst.byStatement[statement] = std::max(worst.byStatement[statement], ms);
    for (const auto& [statement, count] : result.pastMark)
        worst.pastMark[statement] += count;
}

void StretchWatch::printReport()
{
    if (recorded().empty())
        return;
    std::printf("\n%-28s %10s %14s %12s %10s\n", "long work (worst run)", "total", "longest stretch", "journal", "goal");
    for (const auto& [work, result] : recorded()) {
        std::printf("%-28s %8.0f ms %11.0f ms %9.1f MB   <= %.0f ms%s\n", work.c_str(), result.totalMs, result.longestMs,
                    result.journalMB, goalMs, result.longestMs <= goalMs ? "" : "  stretch over the goal");
        std::vector<std::pair<QString, double>> statements(result.byStatement.begin(), result.byStatement.end());
        // Longest first, so the three longest are always printed and past them only entries
        // counted past the mark.
        std::sort(statements.begin(), statements.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        // Every holder of a stretch past the mark, else the three longest.
        for (size_t i = 0; i < statements.size(); ++i) {
            const auto past = result.pastMark.find(statements[i].first);
            if (past == result.pastMark.end() && i >= 3)
                break;
            std::printf("    %7.0f ms  %s%s\n", statements[i].second, qPrintable(statements[i].first),
                        past == result.pastMark.end()
                            ? ""
                            : qPrintable(QStringLiteral("  (%1 stretches over %2 ms)").arg(past->second).arg(markMs)));
        }
    }
}
