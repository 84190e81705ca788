/*
 * Turns database errors, errno values and free words into a RestoreReason, and a reason into the
 * shop's text. fromDb and failed join the shop's words to a cause through DbReason::withCause.
 * text() gives each kind its fixed words or its detail, and RestoreResult::message() puts that
 * under the failure heading.
 */
#include "restorereason.h"
#include "dbreason.h"
#include "schemaupgrade.h"

#include <sqlite3.h>

namespace {
// The engine's report up to its first line that says something: an
// integrity check's runs to many lines after one naming the database.
QString firstLine(const QString& report)
{
    // Empty lines are dropped. For "*** in database main ***\nPage 5: ..." the second line is
    // returned. When every line names the database, the first is kept, and an empty report gives
    // an empty string.
    const QStringList lines = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1String("*** in database ")))
            return line;
    }
    return lines.value(0);
}

// What the engine's failure means for a file being read: two of them only
// a file that must become the books meets.
QString wordsFor(const DbError& error)
{
    // Compared whole, since this is one extended read-only code and other read-only failures must
    // fall through.
    if (error.code == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral("文件留有未完成的修改，无法撤销");
    // The low byte of an extended code is its primary code, so every variant of a failed open
    // lands here.
    if ((error.code & 0xff) == SQLITE_CANTOPEN)
        return QStringLiteral("文件或它的日志无法打开");
    return DbReason::words(error);
}
}

RestoreReason RestoreReason::fromDb(const DbError& error)
{
    // The cause keeps the error's code but only the message's first telling line, so a long
    // integrity report does not fill the box.
    return {Failed, DbReason::withCause(wordsFor(error), DbError{error.code, firstLine(error.message)}.text())};
}

RestoreReason RestoreReason::fromSystem(int code, FailureWords::Target target)
{
    // NoSpace and Missing carry no detail, because text() gives them the shared words.
    switch (FailureWords::fromErrno(code, target)) {
    case FailureWords::Failure::NoSpace:
        return NoSpace;
    case FailureWords::Failure::Missing:
        return Missing;
    default:
        return {Failed, FailureWords::explainErrno(code, target)};
    }
}

RestoreReason RestoreReason::failed(const QString& words, const QString& cause)
{
    return {Failed, DbReason::withCause(words, cause)};
}

RestoreReason RestoreReason::unreadable(const QString& path, const QString& cause)
{
    return failed(QStringLiteral("文件无法读取：") + path, cause);
}

QString RestoreReason::text() const
{
    switch (kind) {
    // Gives an empty text, which message() turns into the bare failure heading.
    case Unknown:
        break;
    case ForeignFile:
        return QStringLiteral("文件不是本店的数据库");
    case Incomplete:
        return QStringLiteral("文件不完整");
    case Lacking:
        return detail;
    case EntryRefused:
        return detail.isEmpty() ? QStringLiteral("压缩包条目被拒绝") : QStringLiteral("压缩包条目被拒绝：") + detail;
    case NoSpace:
        return FailureWords::words(FailureWords::Failure::NoSpace);
    case NewerVersion:
        return QStringLiteral("备份文件来自较新版本的程序（数据库版本 %1，本程序只认识到版本 %2）")
            .arg(detail)
            .arg(SchemaUpgrade::currentVersion());
    case UpgradeFailed:
        return detail;
    case TooLarge:
        return QStringLiteral("文件过大");
    case Missing:
        return FailureWords::words(FailureWords::Failure::Missing);
    case InUse:
        return QStringLiteral("所选文件正被本程序使用");
    case Failed:
        return detail;
    }
    return {};
}

QString RestoreResult::message() const
{
    if (restored)
        return QStringLiteral("成功恢复数据！");
    const QString why = reason.text();
    return why.isEmpty() ? QStringLiteral("数据恢复失败！") : QStringLiteral("数据恢复失败！\n") + why;
}
