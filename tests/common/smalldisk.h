#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sys/mount.h>

// A disk of its own of the given size (a tmpfs mounted on the folder),
// unmounted again at the end of the scope. Where the machine refuses the
// mount, the whole case exits with CTest's skip code, which the case's test
// declares (SKIP_RETURN_CODE 77), unless the caller asked to skip on its own.
struct SmallDisk {
    enum class Refused { SkipTheCase, LeaveToTheCaller };
    explicit SmallDisk(const QString& folder, qint64 bytes = 64 * 1024, Refused refused = Refused::SkipTheCase)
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
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Takes every block left, in a file named filler.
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
    // Writes nothing more from now on: a folder that cannot be written.
    bool makeReadOnly() const { return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

    // What CTest counts as a skip for this case.
    static constexpr int SkipCode = 77;
    QByteArray path;
    bool mounted = false;
};
