#include "timedshutdown.h"
#include "clock.h"
#include "commandqueue.h"
#include "decimaltext.h"
#include "inifile.h"
#include "numbertext.h"
#include "teskarnstate.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace Teskarn::TimedShutdown {
namespace {
const QString shutdownCommand = QStringLiteral("shutdown");
// The record of what we armed, in a file of its own beside config.ini: the
// newest moment under "at" (all an earlier version reads), the others that
// may still be pending under "earlier", separated by blanks.
const QString recordFile = QStringLiteral("timedshutdown");
const QString recordSection = QStringLiteral("armed");
const QString newestKey = QStringLiteral("at");
const QString earlierKey = QStringLiteral("earlier");

std::optional<int> clockPart(const QString& text, int highest)
{
    const QString part = DecimalText::foldFullWidth(text).trimmed();
    if (part.isEmpty() || part.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value <= highest ? std::optional(value) : std::nullopt;
}

// logind's pending shutdown: its kind ("poweroff", "" for none) and its moment.
struct Pending {
    QString kind;
    QDateTime moment;
};

// The answer of the property query: `(st) "poweroff" <µs since the epoch>`.
std::optional<Pending> parsePending(const QString& answer)
{
    static const QRegularExpression pattern(QStringLiteral("^\\(st\\)\\s+\"([a-z-]*)\"\\s+(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(answer.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qulonglong micro = match.captured(2).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return Pending{match.captured(1), QDateTime::fromMSecsSinceEpoch(qint64(micro / 1000))};
}

// `shutdown -P HH:MM` sets the next occurrence of that minute.
QDateTime nextOccurrence(Time time, const QDateTime& now)
{
    const QDateTime today(now.date(), QTime(time.hour, time.minute));
    return today > now ? today : today.addDays(1);
}

// In memory as well as in the file, which may not be writable: written again
// each time (a write that changes nothing leaves the file), so a record an
// earlier write could not store is stored once it can be.
void remember(const QList<QDateTime>& moments)
{
    State::instance().ShutdownArmed = moments;
    QStringList earlier;
    for (qsizetype i = 0; i + 1 < moments.size(); ++i)
        earlier << moments[i].toString(Qt::ISODate);
    UserSettings::save(recordFile,
                       {{recordSection, newestKey, moments.isEmpty() ? QString() : moments.last().toString(Qt::ISODate)},
                        {recordSection, earlierKey, earlier.join(QLatin1Char(' '))}});
}

// The moments we armed that have not passed, in the order they were armed:
// as this run knows them, else as recorded.
QList<QDateTime> recorded()
{
    QList<QDateTime> moments;
    if (const std::optional<QList<QDateTime>>& known = State::instance().ShutdownArmed) {
        moments = *known;
    } else {
        const IniFile::Values record = UserSettings::getAll(recordFile);
        QStringList texts = record.value(recordSection, earlierKey).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        texts << record.value(recordSection, newestKey);
        for (const QString& text : texts) {
            if (const QDateTime moment = QDateTime::fromString(text, Qt::ISODate); moment.isValid())
                moments << moment;
        }
    }
    const QDateTime now = Clock::now();
    moments.removeIf([&now](const QDateTime& moment) { return moment <= now; });
    return moments;
}

// Whether this run or the record knows what we armed, also when it says
// none: no record at all is left only by an earlier version.
bool recordKept() { return State::instance().ShutdownArmed.has_value() || QFileInfo::exists(UserSettings::filePath(recordFile)); }

// The time the settings held at start, if it is one.
std::optional<Time> settingsTime()
{
    const State& state = State::instance();
    return parse(state.ShutdownHour, state.ShutdownMinute);
}

// Our times: as armed this run or recorded. Only where no record was ever
// kept does the daily setting count, and only while it is on: a time left
// in the settings after a cancel is nobody's.
QList<Time> ourTimes()
{
    QList<Time> times;
    for (const QDateTime& armed : recorded())
        times << Time{armed.time().hour(), armed.time().minute()};
    if (times.isEmpty() && !recordKept() && Module2::Val(State::instance().ShutdownDaily) == 1) {
        if (const std::optional<Time> stored = settingsTime())
            times << *stored;
    }
    return times;
}

bool isOurs(const Pending& pending, const QList<Time>& ours, const QDateTime& now)
{
    const QTime at = pending.moment.time();
    return pending.kind == QLatin1String("poweroff") && ours.contains(Time{at.hour(), at.minute()}) && at.second() == 0
           && at.msec() == 0 && pending.moment > now && pending.moment <= now.addDays(1);
}

// Why logind's answer tells nothing, or nothing when it can be read.
std::optional<QString> unreadable(const CommandResult& query)
{
    if (!query.ok())
        return query.failureText();
    if (parsePending(query.output))
        return std::nullopt;
    if (query.output.trimmed().isEmpty())
        return QStringLiteral("busctl 没有回答计划的关机");
    return QStringLiteral("无法读取计划的关机：") + query.output.trimmed().left(200);
}

void cancelPending(const QString& why, const QList<QDateTime>& moments, const std::function<void(const CancelResult&)>& done)
{
    CommandQueue::run(shutdownCommand, {QStringLiteral("-c")}, nullptr, [why, moments, done](const CommandResult& cancel) {
        if (!cancel.ok()) {
            const QString failure = why.isEmpty() ? cancel.failureText()
                                                  : why + QStringLiteral("；shutdown -c：") + cancel.failureText();
            return done({Cancel::Failed, failure, moments});
        }
        remember({});
        done({Cancel::Cancelled, {}, {}});
    });
}
}

QString Time::text() const
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

std::optional<Time> parse(const QString& hour, const QString& minute)
{
    const std::optional<int> h = clockPart(hour, 23);
    const std::optional<int> m = clockPart(minute, 59);
    if (!h || !m)
        return std::nullopt;
    return Time{*h, *m};
}

void arm(Time time, const std::function<void(const ArmResult&)>& done)
{
    const QDateTime moment = nextOccurrence(time, Clock::now());
    const QList<QDateTime> before = recorded();
    // Recorded before the command runs, beside the earlier ones: a quit while
    // it runs (a password asked late may still set the time) leaves the
    // record to cancel by, whichever of them logind holds.
    QList<QDateTime> possible = before;
    possible.removeAll(moment);
    remember(possible << moment);
    CommandQueue::run(shutdownCommand, {QStringLiteral("-P"), time.text()}, nullptr,
                      [before, moment, done](const CommandResult& result) {
                          QList<QDateTime> moments = recorded();
                          if (result.ok()) {
                              // logind holds this one alone now.
                              moments.removeIf(
                                  [&](const QDateTime& earlier) { return earlier != moment && before.contains(earlier); });
                              remember(moments);
                              return done({});
                          }
                          // Refused: logind keeps what it held. Past its timeout: either may hold.
                          if (!result.timedOut && !before.contains(moment)) {
                              moments.removeAll(moment);
                              remember(moments);
                          }
                          done({result.failureText(), result.timedOut});
                      });
}

bool mayBePending() { return !recorded().isEmpty(); }

void cancelOurs(const std::function<void(const CancelResult&)>& done)
{
    const QList<Time> ours = ourTimes();
    // With a time in the settings that is not ours, logind still names what
    // is pending, so the user learns whose power-off comes then.
    if (ours.isEmpty() && !settingsTime())
        return done({Cancel::NothingOfOurs, {}, {}});
    CommandQueue::run(QStringLiteral("busctl"),
                      {QStringLiteral("get-property"), QStringLiteral("org.freedesktop.login1"),
                       QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
                       QStringLiteral("ScheduledShutdown")},
                      nullptr, [ours, done](const CommandResult& query) {
                          if (const std::optional<QString> why = unreadable(query)) {
                              // Without logind's word, only what we know we armed is cancelled.
                              const QList<QDateTime> armed = recorded();
                              if (armed.isEmpty()) {
                                  remember({});
                                  return done({Cancel::NothingOfOurs, {}, {}});
                              }
                              return cancelPending(*why, armed, done);
                          }
                          const Pending pending = *parsePending(query.output);
                          if (isOurs(pending, ours, Clock::now()))
                              return cancelPending({}, {pending.moment}, done);
                          // None of ours is pending: what remains, if anything, is another's.
                          remember({});
                          if (pending.kind.isEmpty())
                              return done({ours.isEmpty() ? Cancel::NothingOfOurs : Cancel::NotPending, {}, {}});
                          done({Cancel::Another, {}, {pending.moment}});
                      });
}
}
