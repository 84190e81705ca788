#pragma once
#include "dbsession.h"
#include "workevents.h"

// A bulk delete in bounded slices, inside the caller's transaction. SQLite
// empties a table deleted without WHERE in one call that runs no progress
// handler (its truncate path), so the window system would wait for the whole
// table; a slice of rows (by rowid, or by the primary key of a table without
// one) is deleted row by row and answers as it goes.
namespace SlicedDelete {
// Deletes the rows of table that condition selects (an SQL expression over
// its columns with params bound in it; empty: every row) and returns how many
// went. progress is told the rows deleted of the rows found.
DbResult<qint64> rows(DbSession& session, const QString& table, const QString& condition = {}, const QVariantList& params = {},
                      const WorkEvents::Progress& progress = {});
}
