#pragma once
#include "dbresult.h"
#include "restorereason.h"

#include <QString>
#include <optional>

// Replacing the live database by another file without ever being left with
// none: the replacement must be a sound database holding everything a new
// book holds, and it takes the old file's place in one rename.
namespace DatabaseSwap {
// The work file beside the database that a compaction or a restore fills.
QString workFile(const QString& databaseFile);
// Removes a database file with the journals SQLite keeps beside it, so that
// no journal left by an interrupted attempt is ever rolled into another file
// of that name. False when one of them stays.
bool removeWithJournals(const QString& path);
// Removes the journals alone.
bool removeJournals(const QString& path);

// Why path is refused by its first bytes alone (not an SQLite file, or
// cut off inside its header, or unreadable), or nothing.
std::optional<RestoreReason> headerRefusal(const QString& path);

struct Swapped {
    DbStatus status;
    RestoreReason reason; // why a candidate was refused
    explicit operator bool() const { return bool(status); }
};
// Opens candidate read-write, as the books are opened: a hot journal beside
// it is rolled back, a WAL checkpointed into it, and it is left in
// rollback-journal mode with nothing beside it. A file SQLite cannot read so
// is refused with the reason.
Swapped settle(const QString& candidate);
// Whether candidate may hold the books: a sound SQLite file of a version
// this program knows, holding what a new book of the current version holds,
// object for object, and beyond it plain tables alone (an older one: the
// books' tables with their columns, which its upgrade reads). The reason
// names the first difference.
Swapped check(const QString& candidate);
// Checks candidate and renames it over databaseFile; on failure both files
// stay as they were. The candidate is synced to disk before the rename and
// the folder after it, so the new books survive a power cut.
Swapped replace(const QString& candidate, const QString& databaseFile);
}
