#include "databaseswap.h"
#include "bookschema.h"
#include "dbsession.h"
#include "filesync.h"
#include "integritycheck.h"
#include "schemaupgrade.h"
#include "workevents.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sqlite3.h>

namespace {
using Swapped = DatabaseSwap::Swapped;

Swapped refused(RestoreReason reason, DbError error) { return {std::move(error), std::move(reason)}; }

quint64 bigEndian(const QByteArray& bytes, qsizetype at, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

// What the file's header tells before SQLite reads it: not an SQLite file at
// all, or one shorter than the pages its header counts (a copy cut off),
// which it tells only when asked to count them.
std::optional<Swapped> checkHeader(const QString& path, bool countPages = true)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const DbError error{int(file.error()), file.errorString()};
        if (!file.exists())
            return refused(RestoreReason::Missing, error);
        return refused(RestoreReason::unreadable(path, error.message), error);
    }
    const QByteArray header = file.read(100);
    static const QByteArray magic("SQLite format 3", 16); // with its closing zero
    if (!header.startsWith(magic))
        return refused(RestoreReason::ForeignFile, DbError{SQLITE_NOTADB, QStringLiteral("不是数据库文件")});
    if (header.size() < 100)
        return refused(RestoreReason::Incomplete, DbError{SQLITE_CORRUPT, QStringLiteral("文件不完整")});
    if (!countPages)
        return std::nullopt;
    const quint64 pageSize = bigEndian(header, 16, 2) == 1 ? 65536 : bigEndian(header, 16, 2);
    // The page count is valid only while the change counter matches it.
    const bool countValid = bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    if (countValid && quint64(file.size()) < pageSize * bigEndian(header, 28, 4))
        return refused(RestoreReason::Incomplete, DbError{SQLITE_CORRUPT, QStringLiteral("文件不完整")});
    return std::nullopt;
}

DbResult<int> versionOf(DbSession& conn)
{
    auto read = conn.query(QStringLiteral("PRAGMA user_version"));
    if (!read)
        return read.error();
    return read->data().constFirst().constFirst().toInt();
}

// A book made by a newer program would be read by rules it was not made for.
Swapped newer(int version)
{
    return refused({RestoreReason::NewerVersion, QString::number(version)},
                   DbError{SQLITE_ERROR, QStringLiteral("数据库版本为 %1").arg(version)});
}
}

std::optional<RestoreReason> DatabaseSwap::headerRefusal(const QString& path)
{
    if (const std::optional<Swapped> header = checkHeader(path, false))
        return header->reason;
    return std::nullopt;
}

DatabaseSwap::Swapped DatabaseSwap::settle(const QString& path)
{
    // A file with a hot journal may count pages that only the journal's
    // rollback takes away.
    if (auto header = checkHeader(path, !QFileInfo::exists(path + QStringLiteral("-journal"))))
        return *header;
    {
        // The session leaves WAL mode as it opens, and tells when it cannot.
        auto conn = Database::openFile(path);
        if (!conn)
            return refused(RestoreReason::fromDb(conn.error()), conn.error());
    }
    // What SQLite left beside it, a journal it found not hot, holds nothing
    // of the file.
    if (!removeJournals(path)) {
        const QString cannot = QStringLiteral("无法删除临时文件的日志 ") + path;
        return refused({RestoreReason::Failed, cannot}, DbError{EACCES, cannot});
    }
    return {};
}

DatabaseSwap::Swapped DatabaseSwap::check(const QString& path)
{
    if (auto header = checkHeader(path))
        return *header;
    auto conn = Database::openFile(path);
    if (!conn)
        return refused(RestoreReason::fromDb(conn.error()), conn.error());
    const auto check = IntegrityCheck::ofWorkCopy(path);
    if (!check)
        return refused(RestoreReason::fromDb(check.error()), check.error());
    const QString& verdict = *check;
    // Whole but damaged: told as the engine's own report of damage is.
    if (verdict != QStringLiteral("ok"))
        return refused(RestoreReason::fromDb(DbError{SQLITE_CORRUPT, verdict}), DbError{SQLITE_CORRUPT, verdict});
    const auto version = versionOf(*conn);
    if (!version)
        return refused(RestoreReason::fromDb(version.error()), version.error());
    // An older book is held to what its upgrade reads; it is held to the
    // schema object for object once it has been brought up to date.
    const auto lacks = BookSchema::lacking(*conn, *version < SchemaUpgrade::currentVersion() ? BookSchema::Scope::BookTables
                                                                                             : BookSchema::Scope::Exact);
    if (!lacks)
        return refused(RestoreReason::fromDb(lacks.error()), lacks.error());
    // Without any of the books' tables it is another program's database.
    if (BookSchema::lacksEveryTable(*lacks))
        return refused(RestoreReason::ForeignFile, DbError{SQLITE_NOTADB, QStringLiteral("不是本店的数据库")});
    if (*version > SchemaUpgrade::currentVersion())
        return newer(*version);
    if (!lacks->isEmpty()) {
        const QString lack = lacks->constFirst().text();
        return refused({RestoreReason::Lacking, lack}, DbError{SQLITE_NOTADB, lack});
    }
    return {};
}

QString DatabaseSwap::workFile(const QString& databaseFile)
{
    return QFileInfo(databaseFile).absolutePath() + QStringLiteral("/db_kcgl_temp.mdb");
}

bool DatabaseSwap::removeJournals(const QString& path)
{
    bool removed = true;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString journal = path + QLatin1String(suffix);
        removed = (!QFileInfo::exists(journal) || QFile::remove(journal)) && removed;
    }
    return removed;
}

bool DatabaseSwap::removeWithJournals(const QString& path)
{
    const bool file = !QFileInfo::exists(path) || QFile::remove(path);
    return removeJournals(path) && file;
}

DatabaseSwap::Swapped DatabaseSwap::replace(const QString& candidate, const QString& databaseFile)
{
    if (Swapped sound = check(candidate); !sound)
        return sound;
    QFile::setPermissions(candidate, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // SQLite syncs only what a transaction wrote: a candidate that needed no
    // upgrade may still sit in the cache.
    if (const DbStatus synced = FileSync::file(candidate); !synced)
        return refused(RestoreReason::fromSystem(synced.error().code, FailureWords::Target::File), synced.error());
    // rename(2) replaces the target in one step: the old file stays whole
    // until the new one is in place.
    // Off the GUI thread, as every blocking file call inside a long work.
    const int code = WorkEvents::offThread("rename", [from = QFile::encodeName(candidate), to = QFile::encodeName(databaseFile)] {
        return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    });
    if (code != 0) {
        return refused(RestoreReason::fromSystem(code, FailureWords::Target::Folder),
                       DbError{code, QString::fromLocal8Bit(std::strerror(code))});
    }
    // A journal left by a crash belongs to the old file; rolled into the new
    // one it would corrupt it.
    removeJournals(databaseFile);
    // The new books are in place either way: a folder that cannot be synced
    // leaves nothing to undo.
    FileSync::folder(QFileInfo(databaseFile).absolutePath());
    return {};
}
