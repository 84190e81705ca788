#pragma once
#include "restorereason.h"
#include "workevents.h"

#include <QString>
#include <functional>
#include <optional>

// Fetching the zipped books from the backup server in ranged blocks and
// putting them in place of the live books.
namespace NetworkRestore {
constexpr qint64 blockSize = 20480;

// host & "/" & remote path, with "http://" in front unless it starts so.
QString remoteAddress(const QString& host, const QString& remotePath);

// The largest file the download takes: no archive past the unpacking limits
// can hold a backup of the books.
qint64 maxFileSize();

struct Download {
    bool finished = false;
    qint64 total = 0;
    std::optional<RestoreReason> refused; // no file to restore: no answer, cut off, too large, no room, not written
    QString notice;                       // why the server's answer ended it (a 提示 box)
};
// Fetches the file block by block into transferFile, which is made afresh
// first (whatever stood under its name removed, a link never followed);
// progress receives each text of the progress label, and moved the bytes
// fetched of the whole. Only the block asked for is taken from each answer,
// and at most one block is held in memory; a file larger than maxFileSize()
// or than the room left for transferFile is refused before anything is
// written; one that ends short of its size is refused however the server
// ended it. Run inside a long work: while a block is awaited, the program
// does nothing but the work's answering (WorkEvents::answer).
Download download(const QString& address, const QString& transferFile, const std::function<void(const QString&)>& progress,
                  const WorkEvents::Progress& moved = {});

struct Restored {
    bool books = false;                   // the archive's database now holds the books
    RestoreReason reason;                 // when it does not, why
    std::optional<RestoreReason> leftOut; // another entry that could not be put in place
};
// Unpacks the archive into a work folder beside the books. Its root
// db_kcgl.mdb, once found sound and brought up to date, takes the books'
// place; only then do its other entries go into appPath, each replacing a
// file of its name. A bad archive, one without the books, or one with an
// entry that could not go in place (through a link, onto a file where it
// is a folder) changes nothing.
// progress follows the unpacking, then the candidate's checks and upgrade.
Restored restoreArchive(const QString& archive, const QString& appPath, const WorkEvents::Progress& progress = {});

// Removes the work folders an unpacking cut off (by a crash or a kill) left
// in appPath.
void removeLeftovers(const QString& appPath);
}
