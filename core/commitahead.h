#pragma once
#include "dbsession.h"

// The writes of a large transaction taken to disk before its COMMIT, on a
// worker while the GUI thread answers (WorkEvents::offThread): the COMMIT's
// own syncs, which run no progress handler, then find little left to write.
// Outside a long work it does nothing.
namespace CommitAhead {
// Syncs the session's database file and its journal; a failure is left to
// the COMMIT, which syncs again and reports it.
void syncWrites(DbSession& session);
}
