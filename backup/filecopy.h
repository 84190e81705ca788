#pragma once
#include "dbresult.h"
#include "workevents.h"

#include <QString>
#include <functional>

class QFileDevice;

// Copies of the books' files, made the owner's alone.
namespace FileCopy {
// A file's last error as the operations report one: the system's error
// number, with the file's own text.
DbError errorOf(const QFileDevice& file);

// A copy that ended, and, when it failed, whether reading the source did.
struct Copied {
    DbStatus status;
    bool sourceUnreadable = false;
    explicit operator bool() const { return bool(status); }
};

// Copies source to target, which must not exist. The copy is writable as it
// is made, whatever the source's mode: a backup from a read-only disk gives a
// copy that can be brought up to date. A failed copy leaves no target.
// progress follows the bytes copied; the program answers the window system
// meanwhile.
Copied toNewFile(const QString& source, const QString& target, const WorkEvents::Progress& progress = {});

// Makes every read of a source for which failure gives an errno fail with
// it, as a disk that cannot be read would (tests run as root, which reads
// anything); an empty function ends it.
void failReadsWith(std::function<int(const QString& source)> failure);

// Copies source to target unless target exists, through a temporary file
// beside it: synced to disk, it takes the name without replacing anything,
// and the folder is synced after. A failed copy leaves nothing behind.
DbStatus toNewFileDurably(const QString& source, const QString& target, const WorkEvents::Progress& progress = {});
}
