#pragma once
#include "dbresult.h"
#include "workevents.h"

#include <QString>

class QFileDevice;

// Copies of the books' files, made the owner's alone.
namespace FileCopy {
// A file's last error as the operations report one: the system's error
// number, with the file's own text.
DbError errorOf(const QFileDevice& file);

// Copies source to target, which must not exist. The copy is writable as it
// is made, whatever the source's mode: a backup from a read-only disk gives a
// copy that can be brought up to date. A failed copy leaves no target.
// progress follows the bytes copied; the program answers the window system
// meanwhile.
DbStatus toNewFile(const QString& source, const QString& target, const WorkEvents::Progress& progress = {});

// Copies source to target unless target exists, through a temporary file
// beside it: synced to disk, it takes the name without replacing anything,
// and the folder is synced after. A failed copy leaves nothing behind.
DbStatus toNewFileDurably(const QString& source, const QString& target, const WorkEvents::Progress& progress = {});
}
