#pragma once
#include "dbresult.h"

#include <QString>

// SQLite's integrity check of a work copy (a restore's candidate, a
// compaction's copy), never of the books: its walk through every b-tree runs
// no progress handler often enough, so while a long work runs it goes to a
// worker thread (WorkEvents::offThread) on a read-only connection of its own,
// outside the data layer's sessions and without their progress handler, and
// closed before the worker returns. The GUI thread answers meanwhile.
namespace IntegrityCheck {
// The check's first line: "ok" for a sound file, else the first damage
// found (empty when it told nothing); an error where the file cannot be read.
DbResult<QString> ofWorkCopy(const QString& path);
}
