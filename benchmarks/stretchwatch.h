#pragma once
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <map>
#include <mutex>
#include <string>

// How long the GUI thread went without handling events while a long work
// ran: what a window manager's ping waits for. A timer due every few
// milliseconds fires whenever events are handled, so the time between two
// firings is a stretch without an answer. Each stretch is charged to the
// statement or file call that ran longest within it (a statement's time runs
// from its start to the next one's, a file call's from its start to its
// return), and the journal beside the books is followed for its largest size.
class StretchWatch {
public:
    struct Result {
        double totalMs = 0;
        double longestMs = 0;
        double journalMB = 0;
        // Per statement (its start) or file call, the longest stretch it was charged.
        std::map<QString, double> byStatement;
        // Per statement or file call, the stretches past the mark it held.
        std::map<QString, int> pastMark;
    };
    // A stretch longer than this is named with what held it.
    static constexpr double markMs = 200;

    // journal: the file to follow (the books' "-journal").
    explicit StretchWatch(const QString& journal);
    ~StretchWatch();
    StretchWatch(const StretchWatch&) = delete;
    StretchWatch& operator=(const StretchWatch&) = delete;

    // Ends the watch: the last stretch runs to now.
    Result stop();

    // Keeps the worst of a work's runs for the report.
    static void record(const std::string& work, const Result& result);
    // One line per work: its time, longest stretch and the journal's
    // largest size, then what held every stretch past the mark, or else the
    // statements that held the thread longest.
    static void printReport();

private:
    void onStatement(const QString& sql);
    void onCall(const char* name);
    void onTick();
    // Charges the time since the last look to the running statement.
    void charge(qint64 now);
    void sampleJournal();

    QString m_journal;
    QTimer m_tick;
    QElapsedTimer m_clock;
    std::mutex m_mutex; // statements may run on a worker (the upgrade)
    QString m_running = QStringLiteral("(before any statement)");
    QString m_beforeCall; // the statement a file call came after
    qint64 m_lookedAt = 0;
    qint64 m_stretchStart = 0;
    std::map<QString, qint64> m_inStretch;
    qint64 m_journalBytes = 0;
    Result m_result;
};
