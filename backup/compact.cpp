/*
 * Compacts the database: VACUUM INTO writes a copy to the work file beside it, the copy's sales
 * totals are rebuilt and verified in one transaction, and DatabaseSwap::replace checks the copy
 * and renames it over the books. A failure at any stage removes the work file and its journals,
 * and a BooksBusy object is held for the whole call.
 */
#include "compact.h"
#include "appstate.h"
#include "databaseswap.h"
#include "dbsession.h"
#include "salestotals.h"

#include <cerrno>
#include <sqlite3.h>

namespace {
// The sales totals summed anew from the lines, then checked against them.
DbStatus rebuildTotals(const QString& path)
{
    auto conn = Database::openFile(path);
    if (!conn)
        return conn.error();
    return conn->transaction([](DbSession& session) -> DbStatus {
        if (DbStatus rebuilt = SalesTotals::rebuild(session); !rebuilt)
            return rebuilt;
        auto differences = SalesTotals::verify(session);
        if (!differences)
            return differences.error();
        // Only the first difference is named; a non-empty list keeps the copy from ever being
        // swapped in.
        if (!differences->isEmpty())
            return DbError{SQLITE_CORRUPT, QStringLiteral("销售汇总与明细不符：") + differences->constFirst()};
        return {};
    });
}

DatabaseSwap::Swapped failed(const DbError& error) { return {error, RestoreReason::fromDb(error)}; }

DatabaseSwap::Swapped compactInto(const QString& databaseFile, const QString& work, const WorkEvents::Progress& progress)
{
    // Reports 0 before the copy, 1 before the totals and 2 before the check and swap, each out of
    // 3; with no progress given nothing is reported.
    const auto stage = [&progress](int index) {
        if (progress)
            progress(index, 3);
    };
    stage(0);
    {
        auto conn = Database::openFile(databaseFile);
        if (!conn)
            return failed(conn.error());
        if (auto vacuumed = conn->exec(QStringLiteral("VACUUM INTO ?"), {work}); !vacuumed)
            return failed(vacuumed.error());
    }
    stage(1);
    if (DbStatus rebuilt = rebuildTotals(work); !rebuilt)
        return failed(rebuilt.error());
    stage(2);
    return DatabaseSwap::replace(work, databaseFile);
}
}

DatabaseSwap::Swapped compactDatabase(const QString& databaseFile, const WorkEvents::Progress& progress)
{
    const BooksBusy busy;
    const QString work = DatabaseSwap::workFile(databaseFile);
    // VACUUM INTO refuses an existing target, and a journal an earlier attempt
    // left would be rolled into the fresh copy: clear both.
    if (!DatabaseSwap::removeWithJournals(work)) {
        const QString cannot = QStringLiteral("无法删除上次留下的临时文件 ") + work;
        // The same text goes to both the error and the Failed reason.
        return {DbError{EACCES, cannot}, {RestoreReason::Failed, cannot}};
    }
    const DatabaseSwap::Swapped compacted = compactInto(databaseFile, work, progress);
    // Also false when replace refuses the copy; after a success the work file has become the
    // books, so nothing is removed.
    if (!compacted)
        DatabaseSwap::removeWithJournals(work);
    return compacted;
}
