#include "dbreason.h"
#include "failurewords.h"

#include <sqlite3.h>

using FailureWords::Failure;

QString DbReason::words(const DbError& error)
{
    // Extended codes carry the primary one in their low byte.
    switch (error.code & 0xff) {
    case SQLITE_FULL:
        return FailureWords::words(Failure::NoSpace);
    case SQLITE_READONLY:
        // No journal can be made beside the file: its folder is the one that cannot be written.
        return FailureWords::words(error.code == SQLITE_READONLY_DIRECTORY ? Failure::FolderNotWritable : Failure::ReadOnly);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FailureWords::words(Failure::Corrupt);
    case SQLITE_IOERR:
        return FailureWords::words(Failure::Other);
    case SQLITE_ERROR:
        // A sum past what the engine's integers hold.
        if (error.message == QLatin1String("integer overflow"))
            return FailureWords::words(Failure::SumOverflow);
        break;
    case SQLITE_CANTOPEN:
        return QStringLiteral("文件无法打开");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被使用");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("没有权限");
    case SQLITE_NOMEM:
        return QStringLiteral("内存不足");
    case SQLITE_MISUSE:
        // The program's own refusal of a second session while one is open.
        return QStringLiteral("数据库正被本程序的另一项操作使用");
    case SQLITE_CONSTRAINT:
        // The totals' triggers refuse a sum past 64 bits in these very words.
        if (error.code == SQLITE_CONSTRAINT_TRIGGER && error.message == FailureWords::words(Failure::SumOverflow))
            return error.message;
        if (error.code == SQLITE_CONSTRAINT_UNIQUE || error.code == SQLITE_CONSTRAINT_PRIMARYKEY
            || error.code == SQLITE_CONSTRAINT_ROWID)
            return QStringLiteral("与已有的记录重复");
        return QStringLiteral("数据库拒绝了这项修改");
    default:
        break;
    }
    // A statement the book cannot run: its tables are not as this program expects.
    return QStringLiteral("数据库与本程序不符");
}

QString DbReason::explain(const DbError& error) { return withCause(words(error), error.text()); }

QString DbReason::withCause(const QString& words, const QString& cause)
{
    return words + QStringLiteral("（") + cause + QStringLiteral("）");
}
