/*
 * Wraps SQLite's default VFS so that, during a long work, the GUI thread keeps answering the
 * window system while SQLite waits on the file system. Each file SQLite opens here is a WorkFile
 * with the underlying VFS's own file stored right behind it in the same block. Most methods just
 * forward to that real file. Reads and writes first give the GUI thread a chance to answer, and
 * syncs and deletions go through WorkEvents::offThread. install must run before any connection
 * opens, since every method reaches the default VFS through underlying.
 */
#include "worksyncvfs.h"
#include "workevents.h"

#include <sqlite3.h>

namespace {
// Set once by install to the VFS that was the default; every forwarding method and workOpen use
// it.
sqlite3_vfs* underlying = nullptr;

// A file of the underlying VFS behind one of ours.
struct WorkFile {
    // Must stay the first member: SQLite hands over this address, and realOf casts it straight to
    // WorkFile.
    sqlite3_file base;
    // Points just past this struct, into the room that install adds to szOsFile for the underlying
    // VFS's own file.
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<WorkFile*>(file)->real; }

int workClose(sqlite3_file* file) { return realOf(file)->pMethods->xClose(realOf(file)); }
int workRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    WorkEvents::answerBetweenFileCalls();
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}
int workWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    WorkEvents::answerBetweenFileCalls();
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}
int workTruncate(sqlite3_file* file, sqlite3_int64 size) { return realOf(file)->pMethods->xTruncate(realOf(file), size); }
int workSync(sqlite3_file* file, int flags)
{
    sqlite3_file* real = realOf(file);
    // real and flags are copied into the call; offThread returns only once the worker's sync has
    // ended, so SQLite still sees the sync finish before its next step.
    return WorkEvents::offThread("xSync", [real, flags] { return real->pMethods->xSync(real, flags); });
}
int workFileSize(sqlite3_file* file, sqlite3_int64* size) { return realOf(file)->pMethods->xFileSize(realOf(file), size); }
int workLock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xLock(realOf(file), level); }
int workUnlock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xUnlock(realOf(file), level); }
int workCheckReservedLock(sqlite3_file* file, int* held)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), held);
}
int workFileControl(sqlite3_file* file, int operation, void* argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
}
int workSectorSize(sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); }
int workDeviceCharacteristics(sqlite3_file* file) { return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file)); }
int workShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped)
{
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, mapped);
}
int workShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
}
void workShmBarrier(sqlite3_file* file) { realOf(file)->pMethods->xShmBarrier(realOf(file)); }
int workShmUnmap(sqlite3_file* file, int deleteFlag) { return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag); }
int workFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages)
{
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, pages);
}
int workUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page);
}

// Our methods of the same version as the underlying file's, so SQLite never
// calls a method that file lacks.
const sqlite3_io_methods* methodsOfVersion(int version)
{
    // One table per io_methods version, with the methods a version lacks left null, so SQLite's
    // own checks of iVersion and null pointers hold as for the real file.
    static const sqlite3_io_methods all[] = {
        {1, workClose, workRead, workWrite, workTruncate, workSync, workFileSize, workLock, workUnlock, workCheckReservedLock,
         workFileControl, workSectorSize, workDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {2, workClose, workRead, workWrite, workTruncate, workSync, workFileSize, workLock, workUnlock, workCheckReservedLock,
         workFileControl, workSectorSize, workDeviceCharacteristics, workShmMap, workShmLock, workShmBarrier, workShmUnmap,
         nullptr, nullptr},
        {3, workClose, workRead, workWrite, workTruncate, workSync, workFileSize, workLock, workUnlock, workCheckReservedLock,
         workFileControl, workSectorSize, workDeviceCharacteristics, workShmMap, workShmLock, workShmBarrier, workShmUnmap,
         workFetch, workUnfetch},
    };
    // Versions outside 1 to 3 are clamped: an iVersion of 0 takes the version 1 table and 4 takes
    // version 3; iVersion 2 picks index 1.
    return &all[qBound(1, version, 3) - 1];
}

int workOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* ours = reinterpret_cast<WorkFile*>(file);
    // The address right after the WorkFile, inside the block of szOsFile bytes SQLite allocated.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    const int rc = underlying->xOpen(underlying, name, ours->real, flags, outFlags);
    // Null when the real open left no methods, so SQLite calls no method of ours on a file that
    // was never opened.
    ours->base.pMethods = ours->real->pMethods ? methodsOfVersion(ours->real->pMethods->iVersion) : nullptr;
    return rc;
}

// A journal deleted at a COMMIT: a large file's blocks are freed meanwhile.
int workDelete(sqlite3_vfs*, const char* name, int syncFolder)
{
    // name is captured as a pointer, which stays valid because workDelete waits for the worker
    // before returning.
    return WorkEvents::offThread("xDelete", [name, syncFolder] { return underlying->xDelete(underlying, name, syncFolder); });
}
}

void WorkSyncVfs::install()
{
    // Static, since SQLite keeps this pointer for as long as it stays registered.
    static sqlite3_vfs ours{};
    // The static's initializer runs once even if install is called again or from several threads.
    static const bool installed = [] {
        underlying = sqlite3_vfs_find(nullptr);
        // Every field and method comes from the default VFS; only the ones set below differ.
        ours = *underlying;
        // Room for the WorkFile followed by the underlying file.
        ours.szOsFile = int(sizeof(WorkFile)) + underlying->szOsFile;
        ours.pNext = nullptr;
        ours.zName = "varnholt-work";
        ours.xOpen = workOpen;
        ours.xDelete = workDelete;
        // The second argument makes it the default VFS; the result is kept but not acted on.
        return sqlite3_vfs_register(&ours, 1) == SQLITE_OK;
    }();
    (void)installed;
}
