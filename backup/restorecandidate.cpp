#include "restorecandidate.h"
#include "appstate.h"
#include "bookschema.h"
#include "bookupgrade.h"
#include "databaseswap.h"
#include "schemaupgrade.h"

#include <sqlite3.h>

namespace {
RestoreReason upgradeReason(const DbError& error)
{
    if ((error.code & 0xff) == SQLITE_FULL)
        return RestoreReason::NoSpace;
    return {RestoreReason::UpgradeFailed, SchemaUpgrade::failureText(error)};
}

RestoreResult refused(const QString& candidate, RestoreReason reason)
{
    DatabaseSwap::removeWithJournals(candidate);
    return {false, std::move(reason)};
}

// What ANALYZE gathered describes the file it ran on, never the books: it
// goes before the upgrade and the check that lets the copy in. The first
// check comes before it, so only a file found whole is written to.
DbStatus dropStatistics(const QString& candidate)
{
    auto conn = Database::openFile(candidate);
    if (!conn)
        return conn.error();
    return conn->transaction([](DbSession& session) { return BookSchema::dropStatistics(session); });
}
}

RestoreResult RestoreCandidate::putInPlace(const QString& candidate, const QString& databaseFile,
                                           const WorkEvents::Progress& progress)
{
    // The check, the upgrade, and the check again with the swap: a third each.
    const auto stage = [&progress](int index) {
        if (progress)
            progress(index, 3);
    };
    const BooksBusy busy;
    stage(0);
    // Read as SQLite reads it, with the journal or WAL beside it, before
    // anything looks at it.
    if (const DatabaseSwap::Swapped settled = DatabaseSwap::settle(candidate); !settled)
        return refused(candidate, settled.reason);
    if (const DatabaseSwap::Swapped sound = DatabaseSwap::check(candidate); !sound)
        return refused(candidate, sound.reason);
    if (const DbStatus dropped = dropStatistics(candidate); !dropped)
        return refused(candidate, RestoreReason::fromDb(dropped.error()));
    stage(1);
    if (const DbStatus upgraded = BookUpgrade::upgradeFile(candidate, WorkEvents::part(progress, 1, 3)); !upgraded)
        return refused(candidate, upgradeReason(upgraded.error()));
    stage(2);
    if (const DatabaseSwap::Swapped swapped = DatabaseSwap::replace(candidate, databaseFile); !swapped)
        return refused(candidate, swapped.reason);
    return {true, {}};
}
