#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sys/mount.h>

// A 64 KiB disk of its own (a tmpfs mounted on the folder), unmounted again
// at the end of the scope. A machine that refuses the mount skips the whole
// case with CTest's skip code, which the case's test declares
// (SKIP_RETURN_CODE 77).
struct SmallDisk {
    explicit SmallDisk(const QString& folder)
        : path(QFile::encodeName(folder))
    {
        mounted = QDir().mkpath(folder) && ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount(path.constData());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    void skipCaseUnlessMounted() const
    {
        if (mounted)
            return;
        std::perror("cannot mount a tmpfs; skipping");
        std::exit(77);
    }
    bool fill() const
    {
        QFile filler(QFile::decodeName(path) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return true;
    }
    bool makeReadOnly() const { return ::mount("tmpfs", path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0; }

    QByteArray path;
    bool mounted = false;
};
