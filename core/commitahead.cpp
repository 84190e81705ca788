/*
 * During a long work, hands a worker the job of opening the session's rollback journal, then its
 * main file, and running fdatasync on each.
 */
#include "commitahead.h"
#include "workevents.h"

#include <QByteArray>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

void CommitAhead::syncWrites(DbSession& session)
{
    if (!WorkEvents::handling())
        return;
    const QByteArray database = sqlite3_db_filename(session.handle(), "main");
    // An in-memory or temporary database has an empty file name, so there is nothing to sync.
    if (database.isEmpty())
        return;
    WorkEvents::offThread([files = QList<QByteArray>{database + "-journal", database}] {
        for (const QByteArray& file : files) {
            const int descriptor = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
            if (descriptor < 0)
                continue;
            ::fdatasync(descriptor);
            ::close(descriptor);
        }
    });
}
