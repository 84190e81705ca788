#pragma once
#include "restorereason.h"
#include "workevents.h"

#include <QString>

// A restore's candidate, a file beside the books with the journal or WAL it
// was copied with: read as SQLite reads it and left in rollback-journal
// mode, checked, rid of ANALYZE's statistics, brought up to this program's
// version, checked again, and only then put in the books' place with one
// rename. The books are busy meanwhile. On any failure the candidate is
// removed and the books stay as they were. progress follows the checks and
// the upgrade.
namespace RestoreCandidate {
RestoreResult putInPlace(const QString& candidate, const QString& databaseFile, const WorkEvents::Progress& progress = {});
}
