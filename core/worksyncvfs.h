#pragma once

// SQLite's files as the default VFS sees them, except that while a long work
// runs, a sync (a cache spill's, a COMMIT's, VACUUM INTO's) and the deletion
// of a journal, asked for on the GUI thread, go to a worker thread through
// WorkEvents::offThread: blocking file calls on the file alone, touching no
// session, while the GUI thread answers the window system. SQLite waits for
// each as before, so its order of writes and syncs is unchanged. Between
// two reads or writes the GUI thread answers when an answer is due.
namespace WorkSyncVfs {
// Makes it SQLite's default VFS, once; connections opened afterwards use it.
void install();
}
