/*
 * Flushes a file or folder to disk: sync opens the path read-only on a worker thread and calls
 * fsync, so the program answers the window system while the disk works. An observer set through
 * setObserver hears the kind and path before each sync. A failure becomes a DbError with errno and
 * its system text.
 */
#include "filesync.h"
#include "workevents.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
FileSync::Observer& observer()
{
    static FileSync::Observer current;
    return current;
}

DbStatus sync(const QString& kind, const QString& path, int flags)
{
    if (observer())
        observer()(kind, path);
    // A sync may take seconds: the program goes on answering meanwhile.
    const int code = WorkEvents::offThread("fsync", [name = QFile::encodeName(path), flags] {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | flags);
        if (fd < 0 || ::fsync(fd) != 0) {
            // Saved before close, which may change errno.
            const int failure = errno;
            if (fd >= 0)
                ::close(fd);
            return failure;
        }
        ::close(fd);
        return 0;
    });
    if (code != 0)
        return DbError{code, QString::fromLocal8Bit(std::strerror(code))};
    return {};
}
}

DbStatus FileSync::file(const QString& path) { return sync(QStringLiteral("file"), path, 0); }

DbStatus FileSync::folder(const QString& path) { return sync(QStringLiteral("folder"), path, O_DIRECTORY); }

void FileSync::setObserver(Observer observer) { ::observer() = std::move(observer); }
