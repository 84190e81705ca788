#pragma once
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <sys/mount.h>

// A disk of its own of the given size, unmounted again at the end of the
// scope. Where the machine refuses the mount, the whole case exits with
// CTest's skip code, unless the caller asked to skip on its own.
struct SmallDisk {
    enum class Refused { SkipTheCase, LeaveToTheCaller };
    SmallDisk(const QString& folder, qint64 bytes, Refused refused = Refused::SkipTheCase)
        : path(QFile::encodeName(folder))
    {
        const QByteArray size = "size=" + QByteArray::number((bytes + 4095) / 4096 * 4096);
        mounted = QDir().mkpath(folder) && ::mount("tmpfs", path.constData(), "tmpfs", 0, size.constData()) == 0;
        if (!mounted && refused == Refused::SkipTheCase) {
            std::perror("cannot mount a tmpfs; skipping");
            std::exit(SkipCode);
        }
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount(path.constData());
    }
    // Writes nothing more from now on: a folder that cannot be written.
    bool makeReadOnly() const { return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // What CTest counts as a skip for this case.
    static constexpr int SkipCode = 77;
    QByteArray path;
    bool mounted = false;
};
