/*
 * Reads, writes, packs and unpacks zip archives through minizip, wrapping its open handles in
 * owners that close them when they leave scope. Reading and unpacking walk the central directory
 * entry by entry, cap the announced sizes and counts, and pull each entry's bytes through
 * readCurrent, which lets a sink stop the copy and lets the library check the CRC on close.
 * Unpacking lists and checks every entry, their total and the free space before it makes anything,
 * then walks the archive again in the same order, placing folders and files through Placing so no
 * link redirects a write. Writing streams each entry through ZipWriter, which removes an archive
 * that failed at any step.
 */
#include "zipfile.h"
#include "clock.h"
#include "placing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <unzip.h>
#include <zip.h>

namespace {
// A workbook far beyond anything a shop keeps; a damaged or hostile archive
// announcing more is refused before it is unpacked.
constexpr quint64 maxTotalSize = 512ull * 1024 * 1024;
// Caps the entries read() accepts: the 10001st entry is refused before it is read.
constexpr int maxEntries = 10000;
// Size of each buffer and of each piece handed to the writer; the writer's length is an int, so
// larger blocks are split into pieces of this size.
constexpr int chunkSize = 65536;
// The directory bit of the MS-DOS attribute byte held in the low bits of an entry's external
// attributes.
constexpr uLong msdosDirectory = 0x10;

// Stores text only when the caller passed somewhere to put it, and always gives false so callers
// can write "return fail(...)".
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Owns one opened archive: a failed open leaves a null handle, which get() reports and the
// destructor skips. Copying is deleted so the handle is closed once.
class UnzipHandle {
public:
    explicit UnzipHandle(const QString& path)
        : m_file(unzOpen64(QFile::encodeName(path).constData()))
    {
    }
    ~UnzipHandle()
    {
        if (m_file)
            unzClose(m_file);
    }
    UnzipHandle(const UnzipHandle&) = delete;
    UnzipHandle& operator=(const UnzipHandle&) = delete;
    unzFile get() const { return m_file; }

private:
    unzFile m_file;
};

struct EntryInfo {
    QByteArray name;
    unz_file_info64 info{};
};

// The directory entry the archive currently points at, or nothing when its header cannot be read
// or its name does not fit the buffer; a name of 4096 bytes or more counts as a damaged directory
// rather than being cut short.
std::optional<EntryInfo> currentEntry(unzFile file)
{
    EntryInfo entry;
    char name[4096];
    if (unzGetCurrentFileInfo64(file, &entry.info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
        || entry.info.size_filename >= sizeof name)
        return std::nullopt;
    // The name is taken by its reported length, so it does not depend on a terminating zero.
    entry.name = QByteArray(name, int(entry.info.size_filename));
    return entry;
}

// Feeds the current entry to sink chunk by chunk; closing it checks the CRC
// once the whole entry was read.
template <typename Sink>
bool readCurrent(unzFile file, Sink sink)
{
    // The entry must be opened before it can be read; a failed open reads nothing and leaves
    // nothing to close.
    if (unzOpenCurrentFile(file) != UNZ_OK)
        return false;
    char buffer[chunkSize];
    int got = 0;
    bool taken = true;
    // A positive got is a chunk, zero is the end and a negative value is a read error; a sink that
    // returns false stops the loop early.
    while (taken && (got = unzReadCurrentFile(file, buffer, sizeof buffer)) > 0)
        taken = sink(buffer, got);
    // Closed even after a failure, so the archive can move on; the result only counts when the
    // entry was read to its end, a sink refusal having already failed it.
    const int closed = unzCloseCurrentFile(file);
    return taken && got == 0 && closed == UNZ_OK;
}

// Reserves the announced size up front, and the sink refuses any chunk that would go past it, so a
// header that understates the size cannot grow the buffer. For size 100 and chunks of 64 and 64,
// the second would reach 128 and is refused; an entry that ends short fails the size check below.
std::optional<QByteArray> readWhole(unzFile file, quint64 size)
{
    QByteArray data;
    data.reserve(qsizetype(size));
    const bool read = readCurrent(file, [&](const char* chunk, int length) {
        if (quint64(data.size()) + quint64(length) > size)
            return false;
        data.append(chunk, length);
        return true;
    });
    if (!read || quint64(data.size()) != size)
        return std::nullopt;
    return data;
}

// Where an entry lands below the folder, or nothing when it would land outside.
std::optional<QString> relativeTarget(const QByteArray& name)
{
    // Backslashes are read as separators, so names written on Windows split too. A leading slash
    // means an absolute path and is refused.
    const QString text = QString::fromUtf8(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (text.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // Empty parts and "." are dropped and any ".." refuses the name: "a\\./b//c.txt" becomes
    // "a/b/c.txt", "a/../b" gives nothing, and "./" gives an empty path, which only a folder may
    // have.
    QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    if (parts.contains(QStringLiteral("..")))
        return std::nullopt;
    return parts.join(QLatin1Char('/'));
}

// An archive minizip cannot open: one that was begun (a local entry header
// first) or left empty was cut off; anything else is no archive at all.
bool looksCutOff(const QString& path)
{
    // A file that cannot even be opened counts as no archive.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.isEmpty() || head == QByteArrayLiteral("PK\x03\x04");
}

// What the file system holding folder (or its nearest existing parent) can take.
quint64 freeSpaceAt(QString folder)
{
    // Climbs to the nearest existing parent; at the root path() gives the folder back and the loop
    // stops. For "/data/new/sub" where only "/data" exists, the space of "/data" is asked.
    while (!QFileInfo::exists(folder) && QFileInfo(folder).path() != folder)
        folder = QFileInfo(folder).path();
    const qint64 available = QStorageInfo(folder).bytesAvailable();
    // A negative answer (size unknown) counts as no space at all.
    return available < 0 ? 0 : quint64(available);
}

// Writes a new archive at path, replacing a file there. All entries carry the one time taken when
// the writer is made; the month is shifted to the zero-based form of the tm-style field.
class ZipWriter {
public:
    explicit ZipWriter(const QString& path)
        : m_path(path)
        , m_file(zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE))
    {
        const QDateTime now = Clock::now();
        m_info.tmz_date.tm_year = uInt(now.date().year());
        m_info.tmz_date.tm_mon = uInt(now.date().month() - 1);
        m_info.tmz_date.tm_mday = uInt(now.date().day());
        m_info.tmz_date.tm_hour = uInt(now.time().hour());
        m_info.tmz_date.tm_min = uInt(now.time().minute());
        m_info.tmz_date.tm_sec = uInt(now.time().second());
    }
    // An archive left unfinished is one that failed.
    ~ZipWriter()
    {
        // An early return before finish() reaches this, so the half-written archive is closed and
        // removed.
        if (m_file)
            finish(false);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool isOpen() const { return m_file != nullptr; }

    // One deflated entry whose content comes from repeated calls to write().
    bool begin(const QByteArray& name, quint64 size)
    {
        // The zip64 flag is set once the size reaches the largest value a 32-bit header field
        // holds; writeMade passes 0, so its entries never set it.
        const int large = size >= 0xffffffffull ? 1 : 0;
        return zipOpenNewFileInZip64(m_file, name.constData(), &m_info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, large)
               == ZIP_OK;
    }
    bool write(const char* data, int length) { return zipWriteInFileInZip(m_file, data, unsigned(length)) == ZIP_OK; }
    bool end() { return zipCloseFileInZip(m_file) == ZIP_OK; }

    // Closes the archive; one that failed anywhere is removed.
    bool finish(bool ok)
    {
        // zipClose is called before ok is tested, so the && cannot skip it and the handle is
        // always released.
        ok = zipClose(m_file, nullptr) == ZIP_OK && ok;
        // Cleared so the destructor does not close the archive a second time.
        m_file = nullptr;
        if (!ok)
            QFile::remove(m_path);
        return ok;
    }

private:
    QString m_path;
    zipFile m_file;
    zip_fileinfo m_info{};
};
}

// Loads every entry into memory in directory order, or nothing with error set to the first problem
// found.
std::optional<QList<ZipFile::Entry>> ZipFile::read(const QString& path, QString* error)
{
    UnzipHandle archive(path);
    if (!archive.get()) {
        fail(error, QStringLiteral("无法打开压缩文件：%1").arg(path));
        return std::nullopt;
    }
    QList<Entry> entries;
    quint64 total = 0;
    int status = unzGoToFirstFile(archive.get());
    while (status == UNZ_OK) {
        const auto entry = currentEntry(archive.get());
        if (!entry) {
            fail(error, QStringLiteral("压缩文件的目录已损坏：%1").arg(path));
            return std::nullopt;
        }
        // The total is checked before the entry is decompressed, so a header announcing too much
        // is refused without reading its data.
        total += entry->info.uncompressed_size;
        if (total > maxTotalSize || entries.size() >= maxEntries) {
            fail(error, QStringLiteral("压缩文件过大：%1").arg(path));
            return std::nullopt;
        }
        auto data = readWhole(archive.get(), entry->info.uncompressed_size);
        if (!data) {
            fail(error, QStringLiteral("压缩文件中的 %1 已损坏").arg(QString::fromUtf8(entry->name)));
            return std::nullopt;
        }
        entries.append({entry->name, *data});
        status = unzGoToNextFile(archive.get());
    }
    // The loop stops on any status other than UNZ_OK; only the end of the list means the directory
    // was walked whole, anything else is damage.
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        fail(error, QStringLiteral("压缩文件已损坏：%1").arg(path));
        return std::nullopt;
    }
    return entries;
}

// Wraps each in-memory entry as a MadeEntry and leaves the writing to writeMade.
bool ZipFile::write(const QString& path, const QList<Entry>& entries, QString* error)
{
    QList<MadeEntry> made;
    for (const Entry& entry : entries)
        made.append(MadeEntry::holding(entry.name, entry.data));
    return writeMade(path, made, error);
}

// Each entry's make() pushes its bytes through the callback, which splits them into chunkSize
// pieces: 150000 bytes go as 65536, 65536 and 18928.
bool ZipFile::writeMade(const QString& path, const QList<MadeEntry>& entries, QString* error)
{
    ZipWriter archive(path);
    if (!archive.isOpen())
        return fail(error, QStringLiteral("无法写入文件：%1").arg(path));
    bool ok = true;
    for (const MadeEntry& entry : entries) {
        // Begun with size 0, so no entry here is marked zip64.
        ok = archive.begin(entry.name, 0);
        ok = ok && entry.make([&archive](const char* data, qsizetype length) {
            for (qsizetype done = 0; done < length; done += chunkSize) {
                if (!archive.write(data + done, int(std::min<qsizetype>(chunkSize, length - done))))
                    return false;
            }
            return true;
        });
        // Closing the entry is attempted before ok is checked, and its result joins ok; the first
        // failure stops the loop.
        ok = archive.end() && ok;
        if (!ok)
            break;
    }
    // finish(false) removes the archive, so a failed write leaves no partial file.
    if (!archive.finish(ok))
        return fail(error, QStringLiteral("无法写入文件：%1").arg(path));
    return true;
}

// Unpacks into folder in two passes: the first reads only the directory and refuses the whole
// archive on any bad name, over-limit count or size, or lack of space, before anything is made;
// the second places each entry.
ZipFile::Unpacked ZipFile::unpack(const QString& path, const QString& folder, const Limits& limits)
{
    UnzipHandle archive(path);
    if (!archive.get())
        return Unpacked{looksCutOff(path) ? Unpacked::Damaged : Unpacked::NotAnArchive,
                        QStringLiteral("无法打开压缩文件：%1").arg(path)};

    struct Target {
        QString relative;
        bool folder;
        quint64 size;
    };
    QList<Target> targets;
    quint64 total = 0;
    int status = unzGoToFirstFile(archive.get());
    for (; status == UNZ_OK; status = unzGoToNextFile(archive.get())) {
        const auto entry = currentEntry(archive.get());
        if (!entry)
            return Unpacked{Unpacked::Damaged, QStringLiteral("压缩文件的目录已损坏：%1").arg(path)};
        const auto relative = relativeTarget(entry->name);
        // An entry is a folder when its name ends with a slash or its MS-DOS attributes carry the
        // directory bit.
        const bool isFolder = entry->name.endsWith('/') || (entry->info.external_fa & msdosDirectory);
        // An empty target is allowed only for a folder, which then names the target folder itself;
        // a file with no name left, or any name leaving the folder, refuses the archive.
        if (!relative || (relative->isEmpty() && !isFolder))
            return Unpacked{Unpacked::EntryRefused,
                            QStringLiteral("压缩文件中的 %1 会解压到目标文件夹之外").arg(QString::fromUtf8(entry->name))};
        total += entry->info.uncompressed_size;
        // The count is checked before the entry is added: with limits.entries of 2, the third
        // entry is refused.
        if (targets.size() >= limits.entries || total > limits.totalSize)
            return Unpacked{Unpacked::EntryRefused, QStringLiteral("压缩文件过大：%1").arg(path)};
        targets.append({*relative, isFolder, entry->info.uncompressed_size});
    }
    if (status != UNZ_END_OF_LIST_OF_FILE)
        return Unpacked{Unpacked::Damaged, QStringLiteral("压缩文件已损坏：%1").arg(path)};
    // A free-space figure given in limits is used in place of the file system's.
    if (total > limits.freeSpace.value_or(freeSpaceAt(folder)))
        return Unpacked{Unpacked::NoSpace, QStringLiteral("磁盘空间不足，无法解压：%1").arg(path)};

    // The target folder itself is made with mkpath; everything below it goes through Placing.
    if (!QDir().mkpath(folder))
        return Unpacked{Unpacked::WriteFailed, QStringLiteral("无法创建文件夹：%1").arg(folder)};
    // The second pass relies on the archive listing entries in the same order as targets, stepping
    // forward once per target at the end of the loop.
    unzGoToFirstFile(archive.get());
    for (const Target& target : targets) {
        const qsizetype slash = target.relative.lastIndexOf(QLatin1Char('/'));
        // A folder makes its own path; a file makes what lies before its last slash: "a/b/c.txt"
        // gives "a/b", and "c.txt" (no slash, index -1) gives "", the target folder.
        const QString parent = target.folder ? target.relative : target.relative.left(std::max<qsizetype>(slash, 0));
        if (const std::optional<Placing::Refusal> refused = Placing::makeFolders(folder, parent))
            return Unpacked{Unpacked::WriteFailed, refused->text};
        if (!target.folder) {
            // Made afresh, owner-only: nothing of that name is written through.
            const QString path = folder + QLatin1Char('/') + target.relative;
            // Any file or link already under the name is replaced; a folder there, or a link on
            // the way, refuses the archive.
            const Placing::Fresh fresh = Placing::freshFile(path);
            if (fresh.refusal)
                return Unpacked{Unpacked::WriteFailed, fresh.refusal->text};
            QFile out;
            // The QFile takes ownership of the descriptor and closes it when out leaves scope.
            out.open(fresh.descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
            // An entry that unpacks to more than it announced is refused: the
            // limits above hold.
            quint64 written = 0;
            // written grows before it is checked, so the first chunk past the announced size is
            // refused and not written.
            const bool copied = readCurrent(archive.get(), [&](const char* chunk, int length) {
                written += quint64(length);
                return written <= target.size && out.write(chunk, length) == length;
            });
            if (!copied || !out.flush()) {
                const QFileDevice::FileError failed = out.error();
                // An entry larger than announced is refused; a ResourceError from the file counts
                // as lack of space; any other file error is a failed write; with no file error,
                // reading the archive failed, so it is damaged.
                const Unpacked::Problem problem = written > target.size                  ? Unpacked::EntryRefused
                                                  : failed == QFileDevice::ResourceError ? Unpacked::NoSpace
                                                  : failed != QFileDevice::NoError       ? Unpacked::WriteFailed
                                                                                         : Unpacked::Damaged;
                return Unpacked{problem, QStringLiteral("无法解压 %1").arg(path)};
            }
        }
        // Advanced for folders too, keeping the archive in step with targets.
        unzGoToNextFile(archive.get());
    }
    return {};
}

// Packs files read from disk under the names given; each entry is begun with the file's size, so a
// file reaching 4 GiB is marked zip64.
bool ZipFile::pack(const QString& path, const QList<FileEntry>& files, QString* error)
{
    ZipWriter archive(path);
    if (!archive.isOpen())
        return fail(error, QStringLiteral("无法写入文件：%1").arg(path));
    for (const FileEntry& file : files) {
        QFile in(file.source);
        if (!in.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("无法读取文件：%1").arg(file.source));
        bool ok = archive.begin(file.name, quint64(in.size()));
        char buffer[chunkSize];
        qint64 got = 0;
        // Copies in chunkSize blocks; got ends at 0 after a full read and is negative on a read
        // error, which the check below turns into a failure.
        while (ok && (got = in.read(buffer, sizeof buffer)) > 0)
            ok = archive.write(buffer, int(got));
        ok = archive.end() && ok && got == 0;
        // Returning here leaves the writer to its destructor, which removes the partial archive.
        if (!ok)
            return fail(error, QStringLiteral("无法写入文件：%1").arg(path));
    }
    if (!archive.finish(true))
        return fail(error, QStringLiteral("无法写入文件：%1").arg(path));
    return true;
}
