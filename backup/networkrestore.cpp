#include "networkrestore.h"
#include "filecopy.h"
#include "httpget.h"
#include "placing.h"
#include "restorecandidate.h"
#include "workevents.h"
#include "zipfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

namespace {
const QString booksName = QStringLiteral("db_kcgl.mdb");
// The hidden work folders of an unpacking, in the program folder.
const QString workFolderPrefix = QStringLiteral(".restore-");
const QString notResumable = QStringLiteral("不支持断点续传");

// Why a file of total bytes cannot be fetched into transferFile, if it cannot.
std::optional<RestoreReason> roomFor(qint64 total, const QString& transferFile)
{
    if (total > NetworkRestore::maxFileSize())
        return RestoreReason::TooLarge;
    if (total > QStorageInfo(QFileInfo(transferFile).absolutePath()).bytesAvailable())
        return RestoreReason::NoSpace;
    return std::nullopt;
}

// The whole number a text begins with (blanks skipped), 0 when none.
qint64 leadingNumber(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && digits < 18 && std::isdigit(static_cast<unsigned char>(trimmed[digits])))
        ++digits;
    return trimmed.left(digits).toLongLong();
}

// "bytes 40960-48212/48213": the last byte sent and the whole size.
struct ContentRange {
    qint64 first = 0;
    qint64 last = 0;
    qint64 total = 0;
};

ContentRange parseContentRange(const QByteArray& header)
{
    const qsizetype dash = header.indexOf('-');
    const QByteArray head = header.left(dash);
    const QByteArray tail = header.mid(dash + 1);
    const qsizetype slash = tail.indexOf('/');
    return {leadingNumber(head.mid(head.lastIndexOf(' ') + 1)), leadingNumber(tail.left(slash)),
            slash < 0 ? 0 : leadingNumber(tail.mid(slash + 1))};
}

RestoreReason unpackReason(const ZipFile::Unpacked& unpacked)
{
    switch (unpacked.problem) {
    case ZipFile::Unpacked::NotAnArchive:
        return RestoreReason::ForeignFile;
    case ZipFile::Unpacked::Damaged:
        return RestoreReason::Incomplete;
    case ZipFile::Unpacked::EntryRefused:
        return RestoreReason::EntryRefused;
    case ZipFile::Unpacked::NoSpace:
        return RestoreReason::NoSpace;
    case ZipFile::Unpacked::None:
    case ZipFile::Unpacked::WriteFailed:
        break;
    }
    return RestoreReason::failed(QStringLiteral("解压文件出错"), unpacked.error);
}

// What the work folder holds beside the books' own files, each a path
// relative to it and whether it is a folder.
QList<QPair<QString, bool>> entriesOf(const QString& workFolder)
{
    const QDir work(workFolder);
    QList<QPair<QString, bool>> entries;
    QDirIterator it(workFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = work.relativeFilePath(it.next());
        if (!entry.startsWith(booksName))
            entries.append({entry, it.fileInfo().isDir()});
    }
    return entries;
}

RestoreReason refusalOf(const QString& entry, const Placing::Refusal& refusal)
{
    if (refusal.throughLink)
        return {RestoreReason::EntryRefused, entry + QStringLiteral("（") + refusal.text + QStringLiteral("）")};
    return {RestoreReason::Failed, refusal.text};
}

// Why an entry could not take its place in the program folder, looked at
// before the books are replaced: never through a link, never over a file
// where it is a folder or a folder where it is a file.
std::optional<RestoreReason> unplaceable(const QString& workFolder, const QString& appPath)
{
    for (const auto& [entry, isFolder] : entriesOf(workFolder)) {
        if (const std::optional<Placing::Refusal> refused = Placing::blocked(appPath, entry, isFolder))
            return refusalOf(entry, *refused);
    }
    return std::nullopt;
}

// Moves what the work folder holds into the program folder; the books' own
// files stay behind (the books are in place already).
std::optional<RestoreReason> placeEntries(const QString& workFolder, const QString& appPath)
{
    for (const auto& [entry, isFolder] : entriesOf(workFolder)) {
        const QString folder = isFolder ? entry : QFileInfo(entry).path();
        if (const std::optional<Placing::Refusal> refused = Placing::makeFolders(appPath, folder))
            return refusalOf(entry, *refused);
        const QString target = appPath + QLatin1Char('/') + entry;
        if (!isFolder
            && std::rename(QFile::encodeName(workFolder + QLatin1Char('/') + entry).constData(),
                           QFile::encodeName(target).constData())
                   != 0) {
            const int code = errno;
            return RestoreReason{RestoreReason::Failed, QStringLiteral("无法放入文件 ") + target + QStringLiteral("：")
                                                            + FailureWords::explainErrno(code, FailureWords::Target::Folder)};
        }
    }
    return std::nullopt;
}

// A transfer that broke off: short of the body it announced, or ended by a
// failure of the network or the server, told in the program's words.
std::optional<RestoreReason> transferFailure(const HttpAnswer& answer)
{
    if (answer.cutShort)
        return RestoreReason::Incomplete;
    if (answer.errorCode != 0 && !answer.overrun)
        return RestoreReason{RestoreReason::Failed, FailureWords::explainTransfer(answer.errorCode, answer.errorText)};
    return std::nullopt;
}
}

QString NetworkRestore::remoteAddress(const QString& host, const QString& remotePath)
{
    QString address = host + QLatin1Char('/') + remotePath;
    if (!address.startsWith(QStringLiteral("http://")))
        address.prepend(QStringLiteral("http://"));
    return address;
}

NetworkRestore::Download NetworkRestore::download(const QString& address, const QString& transferFile,
                                                  const std::function<void(const QString&)>& progress,
                                                  const WorkEvents::Progress& moved)
{
    Download result;
    // Removing a large file of an earlier run, and each write, may block a
    // while on a busy disk: off the GUI thread, which goes on answering.
    const Placing::Fresh fresh = WorkEvents::offThread("unlink", [&transferFile] { return Placing::freshFile(transferFile); });
    if (fresh.refusal) {
        result.refused = RestoreReason{RestoreReason::Failed, fresh.refusal->text};
        return result;
    }
    QFile file;
    file.open(fresh.descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    progress(QStringLiteral("开始下载：") + transferFile);
    if (QUrl(address).host().isEmpty()) {
        result.refused = RestoreReason{RestoreReason::Failed, FailureWords::words(FailureWords::Failure::NoServer)};
        return result;
    }
    qint64 first = 0;
    for (;;) {
        const qint64 last = first + blockSize;
        const QByteArray range = "bytes=" + QByteArray::number(first) + '-' + QByteArray::number(last);
        const HttpAnswer answer = HttpGet::fetch(address, {{"Range", range}, {"Content-Type", "application/octet-stream"}},
                                                 last - first + 1, WorkEvents::answer);
        // Nothing past the end: every block was asked for before the last
        // byte came, so the file ends short of its size.
        if (answer.status == 416) {
            result.refused = RestoreReason::Incomplete;
            break;
        }
        if (answer.status == 403) {
            result.notice = QStringLiteral("连接数过多");
            break;
        }
        if (answer.status == 404) {
            result.notice = QStringLiteral("文件无法找到");
            break;
        }
        if (!answer.complete) {
            result.notice = QStringLiteral("下载文件超时");
            break;
        }
        if ((result.refused = transferFailure(answer)))
            break;
        if (answer.status > 299) {
            result.notice = address + QStringLiteral("未知错误：") + answer.statusText + QLatin1Char('(')
                            + QString::number(answer.status) + QLatin1Char(')');
            break;
        }
        // A status other than the Part's 206 is a server that does not keep to ranges.
        if (answer.status != 206) {
            result.notice = notResumable;
            break;
        }
        const QByteArray header = answer.header("Content-Range");
        const ContentRange got = parseContentRange(header);
        if (header.isEmpty() || got.total <= 0 || got.last < got.first) {
            result.notice = QStringLiteral("无法获取文件大小！");
            break;
        }
        // Another part than asked for would put bytes where they do not belong.
        if (got.first != first || got.last > last) {
            result.notice = notResumable;
            break;
        }
        // A part past the size, a size that changed on the way, or more body
        // than the part (stopped at the bytes asked for) is no part of the
        // file: the transfer file never grows past the size.
        const qint64 claimed = got.last - got.first + 1;
        if (got.last >= got.total || (result.total != 0 && got.total != result.total) || answer.overrun
            || answer.body.size() > claimed) {
            result.refused = RestoreReason{RestoreReason::Failed, FailureWords::words(FailureWords::Failure::Garbled)};
            break;
        }
        if (result.total == 0) {
            if (std::optional<RestoreReason> tooBig = roomFor(got.total, transferFile)) {
                result.refused = tooBig;
                break;
            }
        }
        // A body shorter than the range it claims would leave a gap of zeros.
        if (answer.body.size() < claimed) {
            result.refused = RestoreReason::Incomplete;
            break;
        }
        if (!WorkEvents::offThread("write",
                                   [&] { return file.seek(first) && file.write(answer.body) == claimed && file.flush(); })) {
            result.refused = RestoreReason::fromSystem(FileCopy::errorOf(file).code, FailureWords::Target::File);
            break;
        }
        result.total = got.total;
        progress(QString::number(got.last * 100 / got.total) + QStringLiteral("%(") + QString::number(got.last) + QLatin1Char('/')
                 + QString::number(got.total) + QLatin1Char(')'));
        if (moved)
            moved(got.last + 1, got.total);
        if (got.total - got.last == 1) {
            result.finished = true;
            break;
        }
        // A server that sent less than asked is asked on from what it sent;
        // one that sends nothing new cannot resume.
        if (got.last <= first) {
            result.notice = notResumable;
            break;
        }
        first = std::min(first + blockSize, got.last);
    }
    file.close();
    if (result.finished)
        progress(QStringLiteral("下载完成！(共") + QString::number(result.total) + QStringLiteral("字节)"));
    return result;
}

NetworkRestore::Restored NetworkRestore::restoreArchive(const QString& archive, const QString& appPath,
                                                        const WorkEvents::Progress& progress)
{
    removeLeftovers(appPath);
    QTemporaryDir work(appPath + QLatin1Char('/') + workFolderPrefix + QStringLiteral("XXXXXX"));
    if (!work.isValid())
        return {false, RestoreReason::failed(QStringLiteral("无法创建临时文件夹"), work.errorString()), std::nullopt};
    // Unpacking the books is file work: off the GUI thread, which goes on answering.
    const QString folder = work.path();
    if (const ZipFile::Unpacked unpacked = WorkEvents::offThread("unzip", [&] { return ZipFile::unpack(archive, folder); });
        !unpacked)
        return {false, unpackReason(unpacked), std::nullopt};
    if (progress)
        progress(1, 2);
    const QString books = work.filePath(booksName);
    if (!QFileInfo(books).isFile())
        return {false, RestoreReason::ForeignFile, std::nullopt};
    if (std::optional<RestoreReason> refused = unplaceable(folder, appPath))
        return {false, *refused, std::nullopt};
    const RestoreResult placed = RestoreCandidate::putInPlace(books, appPath + QLatin1Char('/') + booksName,
                                                              WorkEvents::part(progress, 1, 2));
    if (!placed.restored)
        return {false, placed.reason, std::nullopt};
    return {true, {}, placeEntries(folder, appPath)};
}

void NetworkRestore::removeLeftovers(const QString& appPath)
{
    const QDir folder(appPath);
    for (const QString& name :
         folder.entryList({workFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A link goes itself: what it names is not ours to empty.
        const QString path = folder.filePath(name);
        if (QFileInfo(path).isSymLink())
            QFile::remove(path);
        else
            QDir(path).removeRecursively();
    }
}

qint64 NetworkRestore::maxFileSize() { return qint64(ZipFile::Limits{}.totalSize); }
