#include "filereplace.h"
#include "failurewords.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReplace {
namespace {
using FailureWords::Target;

// Each call below keeps its errno: Qt's own file classes report only a text,
// and "未知错误" for a full disk.
struct Failure {
    int error = 0;
    Target target = Target::File;
};

// Makes the folder and those above it, with the errno of the step that failed.
int makeFolder(const QByteArray& folder)
{
    if (::mkdir(folder.constData(), 0777) == 0 || errno == EEXIST)
        return 0;
    const int error = errno;
    const qsizetype slash = folder.lastIndexOf('/');
    if (error != ENOENT || slash <= 0)
        return error;
    if (const int above = makeFolder(folder.left(slash)))
        return above;
    return ::mkdir(folder.constData(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

int writeAll(int descriptor, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, at, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        at += written;
        left -= written;
    }
    return 0;
}

// An injected errno about rights stands where the system gives one: as the
// file is made in the folder; any other as its bytes are written.
bool refusesRights(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// A new file beside the target, written and synced; its descriptor is closed.
std::optional<Failure> writeTemporary(QByteArray& temporary, const QByteArray& bytes, const struct stat* old, int injectedError)
{
    const int descriptor = refusesRights(injectedError) ? -1 : ::mkstemp(temporary.data());
    if (descriptor < 0) {
        temporary.clear();
        return Failure{refusesRights(injectedError) ? injectedError : errno, Target::Folder};
    }
    // The old file's permissions stay; a new one is its owner's alone (mkstemp's 0600).
    int error = old && ::fchmod(descriptor, old->st_mode & 07777) != 0 ? errno : 0;
    if (!error)
        error = injectedError ? injectedError : writeAll(descriptor, bytes);
    if (!error && ::fdatasync(descriptor) != 0)
        error = errno;
    if (::close(descriptor) != 0 && !error)
        error = errno;
    return error ? std::optional(Failure{error, Target::File}) : std::nullopt;
}

void syncFolder(const QByteArray& folder)
{
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

std::optional<Failure> replaceFile(const QString& path, const QByteArray& bytes, int injectedError)
{
    // A link stays a link: the file it names takes the new bytes.
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    if (const int error = makeFolder(folder))
        return Failure{error, Target::Folder};
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    QByteArray temporary = folder + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    std::optional<Failure> failure = writeTemporary(temporary, bytes, exists ? &old : nullptr, injectedError);
    // A file its owner made read-only keeps its bytes, as the old program's
    // write call did; a folder that takes no file says so first.
    if (!failure && exists && ::access(target.constData(), W_OK) != 0)
        failure = Failure{errno, Target::File};
    if (!failure && ::rename(temporary.constData(), target.constData()) != 0)
        failure = Failure{errno, Target::Folder};
    if (failure) {
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        return failure;
    }
    syncFolder(folder);
    return std::nullopt;
}

QString explained(const Failure& failure) { return FailureWords::explainErrno(failure.error, failure.target); }
}

std::optional<QString> replace(const QString& path, const QByteArray& bytes, int injectedError)
{
    const std::optional<Failure> failure = replaceFile(path, bytes, injectedError);
    return failure ? std::optional(explained(*failure)) : std::nullopt;
}

std::optional<QString> folderRefusal(const QString& folder, int injectedError)
{
    const QByteArray name = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    if (const int error = makeFolder(name))
        return explained({error, Target::Folder});
    QByteArray probe = name + "/.probe-XXXXXX";
    const std::optional<Failure> failure = writeTemporary(probe, "probe", nullptr, injectedError);
    if (!probe.isEmpty())
        ::unlink(probe.constData());
    // Whatever refused the probe, it is the folder that takes no file.
    return failure ? std::optional(explained({failure->error, Target::Folder})) : std::nullopt;
}
}
