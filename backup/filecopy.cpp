#include "filecopy.h"
#include "filesync.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {
std::function<int(const QString&)>& readFailure()
{
    static std::function<int(const QString&)> failure;
    return failure;
}

FileCopy::Copied unreadable(const QFileDevice& source) { return {FileCopy::errorOf(source), true}; }

// Runs on a worker thread (WorkEvents::offThread): files only.
FileCopy::Copied copyBytes(const QString& source, QFileDevice& target, std::atomic<qint64>& copied)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return unreadable(from);
    if (const int injected = readFailure() ? readFailure()(source) : 0)
        return {DbError{injected, QString::fromLocal8Bit(std::strerror(injected))}, true};
    constexpr qint64 chunk = 1 << 20;
    while (!from.atEnd()) {
        const QByteArray bytes = from.read(chunk);
        if (bytes.isEmpty() && from.error() != QFileDevice::NoError)
            return unreadable(from);
        if (target.write(bytes) != bytes.size())
            return {FileCopy::errorOf(target)};
        copied += bytes.size();
    }
    if (!target.flush())
        return {FileCopy::errorOf(target)};
    return {};
}

// Runs copy off the GUI thread, telling progress the bytes copied of the source's size.
template <typename Copy>
auto copyOffThread(const QString& source, const WorkEvents::Progress& progress, Copy&& copy)
{
    const qint64 size = QFileInfo(source).size();
    std::atomic<qint64> copied = 0;
    return WorkEvents::offThread(
        "copy", [&copy, &copied] { return copy(copied); },
        [&] {
            if (progress)
                progress(copied, size);
        });
}
}

// Read right after the call that failed, errno still says why; the code is
// the system's, so the failure can be told in the shop's words.
DbError FileCopy::errorOf(const QFileDevice& file)
{
    const int code = errno;
    return DbError{code, file.errorString()};
}

void FileCopy::failReadsWith(std::function<int(const QString& source)> failure) { readFailure() = std::move(failure); }

FileCopy::Copied FileCopy::toNewFile(const QString& source, const QString& target, const WorkEvents::Progress& progress)
{
    return copyOffThread(source, progress, [&source, &target](std::atomic<qint64>& copied) -> Copied {
        QFile to(target);
        if (!to.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return {FileCopy::errorOf(to)};
        const Copied done = copyBytes(source, to, copied);
        to.close();
        if (!done)
            to.remove();
        return done;
    });
}

DbStatus FileCopy::toNewFileDurably(const QString& source, const QString& target, const WorkEvents::Progress& progress)
{
    // Made owner-only and removed on every path that does not rename it.
    QTemporaryFile temporary(target + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return FileCopy::errorOf(temporary);
    // Written, synced and renamed off the GUI thread; the temporary file
    // removes what is left under its name.
    const QString name = temporary.fileName();
    temporary.close();
    return copyOffThread(source, progress, [&](std::atomic<qint64>& done) -> DbStatus {
        QFile to(name);
        if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return FileCopy::errorOf(to);
        if (const Copied bytes = copyBytes(source, to, done); !bytes)
            return bytes.status;
        to.close();
        if (const DbStatus synced = FileSync::file(name); !synced)
            return synced;
        // Fails when target exists: an existing file is never overwritten.
        if (!to.rename(target))
            return FileCopy::errorOf(to);
        return FileSync::folder(QFileInfo(target).absolutePath());
    });
}
