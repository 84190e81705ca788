/*
 * Checks and prepares paths below a base folder without following symbolic links. kindAt
 * classifies a path with lstat. alongFolders walks the folder parts of a relative path, refusing a
 * link or a non-folder and handing each missing part to a callback: blocked only notes it, while
 * makeFolders creates it. freshFile removes whatever holds a file's name and creates it anew with
 * O_EXCL and O_NOFOLLOW. A Refusal carries the program's words and a flag that is true only for a
 * link.
 */
#include "placing.h"
#include "failurewords.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Placing {
namespace {
using FailureWords::Failure;

enum class Kind { None, Folder, Link, Other };

Kind kindAt(const QString& path)
{
    struct stat status {};
    // Any lstat failure, not only ENOENT, counts as nothing there.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return Kind::None;
    if (S_ISLNK(status.st_mode))
        return Kind::Link;
    return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::Other;
}

Refusal throughLink(const QString& path) { return {true, path + QStringLiteral(" 是链接")}; }

Refusal cannotMake(const QString& path, const QString& why)
{
    return {false, QStringLiteral("无法创建文件夹 ") + path + QStringLiteral("：") + why};
}

Refusal cannotWrite(const QString& path, const QString& why)
{
    return {false, QStringLiteral("无法写入文件 ") + path + QStringLiteral("：") + why};
}

Refusal cannotCreate(const QString& path, const QString& why)
{
    return {false, QStringLiteral("无法创建文件 ") + path + QStringLiteral("：") + why};
}

// Walks the folders below base: each one there must be a folder, not a
// link; each one missing is handed to missing, which makes it or notes it.
template <typename Missing>
std::optional<Refusal> alongFolders(const QString& base, const QStringList& folders, Missing missing)
{
    QString path = base;
    for (const QString& part : folders) {
        // With base "/home/u" and relative "a//b", the parts are "a" and "b" (empty ones are
        // skipped), giving "/home/u/a" and then "/home/u/a/b".
        path += QLatin1Char('/') + part;
        switch (kindAt(path)) {
        case Kind::Folder:
            break;
        case Kind::Link:
            return throughLink(path);
        case Kind::Other:
            return cannotMake(path, FailureWords::words(Failure::FileInTheWay));
        case Kind::None:
            if (std::optional<Refusal> refused = missing(path))
                return refused;
            break;
        }
    }
    return std::nullopt;
}

QStringList partsOf(const QString& relative) { return relative.split(QLatin1Char('/'), Qt::SkipEmptyParts); }
}

std::optional<Refusal> blocked(const QString& base, const QString& relative, bool asFolder)
{
    QStringList folders = partsOf(relative);
    // For "a/b.ini", folders is ["a"] and the file is "b.ini". When asFolder is set or the path is
    // empty, there is no file part.
    const QString file = asFolder || folders.isEmpty() ? QString() : folders.takeLast();
    // A folder missing on the way leaves nothing below it to meet.
    bool missingFound = false;
    if (std::optional<Refusal> refused = alongFolders(base, folders, [&](const QString&) {
            missingFound = true;
            return std::optional<Refusal>();
        }))
        return refused;
    if (file.isEmpty() || missingFound)
        return std::nullopt;
    const QString path = base + QLatin1Char('/') + QStringList(folders << file).join(QLatin1Char('/'));
    // A link under the file's own name is replaced, as freshFile replaces
    // it: only one on the way would lead elsewhere.
    if (kindAt(path) == Kind::Folder)
        return cannotWrite(path, FailureWords::words(Failure::FolderInTheWay));
    return std::nullopt;
}

std::optional<Refusal> makeFolders(const QString& base, const QString& relative)
{
    return alongFolders(base, partsOf(relative), [](const QString& path) -> std::optional<Refusal> {
        // The folder is created with mode 0777, as narrowed by the umask.
        if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
            return std::nullopt;
        const int code = errno;
        return cannotMake(path, FailureWords::explainErrno(code, FailureWords::Target::Folder));
    });
}

Fresh freshFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // A folder under the name is refused with its own words before unlink is tried.
    if (kindAt(path) == Kind::Folder)
        return {-1, cannotCreate(path, FailureWords::words(Failure::FolderInTheWay))};
    // unlink removes a file or link under the name. ENOENT just means there was nothing to remove.
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        const int code = errno;
        return {-1, cannotCreate(path, FailureWords::explainErrno(code, FailureWords::Target::Folder))};
    }
    // O_EXCL with O_NOFOLLOW makes the open fail if anything reappears under the name after the
    // unlink. Mode 0600 leaves the file to its owner.
    const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        const int code = errno;
        return {-1, cannotCreate(path, FailureWords::explainErrno(code, FailureWords::Target::Folder))};
    }
    // Nothing here closes the descriptor, so the caller has to.
    return {descriptor, std::nullopt};
}
}
