/*
 * Runs SQLite's integrity check on a file at a path through a connection opened and closed inside
 * a lambda that WorkEvents::offThread runs. The result is the check's first row as text, an empty
 * text when the check returns no row, or a DbError from the connection or from opening it.
 */
#include "integritycheck.h"
#include "workevents.h"

#include <QByteArray>
#include <sqlite3.h>

namespace {
// The code is the extended one, because check switches extended result codes on for the connection
// it opens.
DbError errorOf(sqlite3* db) { return DbError{sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))}; }

// Runs on the worker: touches nothing but its own connection.
DbResult<QString> firstLine(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK)
        return errorOf(db);
    const int rc = sqlite3_step(stmt);
    // Only the first row is stepped, so any later damage lines go unread. SQLITE_DONE gives an
    // empty text, and any other code gives an error.
    DbResult<QString> verdict = rc == SQLITE_ROW ? DbResult<QString>(
                                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))))
                                : rc == SQLITE_DONE ? DbResult<QString>(QString())
                                                    : DbResult<QString>(errorOf(db));
    sqlite3_finalize(stmt);
    return verdict;
}

DbResult<QString> check(const QByteArray& path)
{
    sqlite3* db = nullptr;
    if (const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        rc != SQLITE_OK) {
        // A failed open may still leave a handle that carries the message; with no handle, the
        // text comes from sqlite3_errstr for rc.
        const DbError error = db ? errorOf(db) : DbError{rc, QString::fromUtf8(sqlite3_errstr(rc))};
        sqlite3_close_v2(db);
        return error;
    }
    sqlite3_extended_result_codes(db, 1);
    // A locked file is retried for up to 3000 ms before the check fails as busy.
    sqlite3_busy_timeout(db, 3000);
    DbResult<QString> verdict = firstLine(db);
    sqlite3_close_v2(db);
    return verdict;
}
}

DbResult<QString> IntegrityCheck::ofWorkCopy(const QString& path)
{
    // The path is turned into UTF-8 bytes on the calling thread and captured by value, so the
    // worker holds no QString of the caller.
    return WorkEvents::offThread("integrity_check", [name = path.toUtf8()] { return check(name); });
}
