#include "restore.h"
#include "databaseswap.h"
#include "filecopy.h"
#include "restorecandidate.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
bool sameFile(const QFileInfo& a, const QString& b)
{
    const QFileInfo other(b);
    return other.exists() && a.canonicalFilePath() == other.canonicalFilePath();
}

// What SQLite reads with a file beside it: a hot journal it rolls back, a
// WAL holding the last commits. Its shared-memory index belongs to the
// processes that had the file open, never to the file.
QStringList journalsOf(const QString& file)
{
    QStringList journals;
    for (const char* suffix : {"-journal", "-wal"}) {
        if (QFileInfo(file + QLatin1String(suffix)).isFile())
            journals << QLatin1String(suffix);
    }
    return journals;
}
}

RestoreResult restoreDatabase(const QString& chosenFile, const QString& databaseFile, const WorkEvents::Progress& progress)
{
    const QFileInfo chosen(chosenFile);
    const QString work = DatabaseSwap::workFile(databaseFile);
    if (!chosen.exists())
        return {false, RestoreReason::Missing};
    if (!chosen.isFile())
        return {false, RestoreReason::ForeignFile};
    // The work file is cleared before the copy, so it can never be the source.
    if (sameFile(chosen, databaseFile) || sameFile(chosen, work))
        return {false, RestoreReason::InUse};
    // What an interrupted attempt left, its journal above all, would be read
    // into the copy made under its name.
    if (!DatabaseSwap::removeWithJournals(work))
        return {false, {RestoreReason::Failed, QStringLiteral("无法删除上次留下的临时文件 ") + work}};
    // A file that is no SQLite file is not the books, however large: it is
    // refused before its size is weighed against the room.
    if (std::optional<RestoreReason> header = DatabaseSwap::headerRefusal(chosenFile))
        return {false, *header};
    const QStringList journals = journalsOf(chosenFile);
    qint64 needed = chosen.size();
    for (const QString& journal : journals)
        needed += QFileInfo(chosenFile + journal).size();
    if (QStorageInfo(QFileInfo(work).path()).bytesAvailable() < needed)
        return {false, RestoreReason::NoSpace};
    // The copy is the first of two equal shares of the bar, the candidate's
    // checks and upgrade the second. The chosen files are only read: SQLite
    // rolls the journal back, or reads the WAL, on the copy.
    QString source = chosenFile;
    FileCopy::Copied copied = FileCopy::toNewFile(source, work, WorkEvents::part(progress, 0, 2));
    for (const QString& journal : journals) {
        if (copied) {
            source = chosenFile + journal;
            copied = FileCopy::toNewFile(source, work + journal);
        }
    }
    if (!copied) {
        DatabaseSwap::removeWithJournals(work);
        if (copied.sourceUnreadable)
            return {false, RestoreReason::unreadable(source, copied.status.error().message)};
        // The copy is made beside the books: what fails is writing there.
        return {false, RestoreReason::fromSystem(copied.status.error().code, FailureWords::Target::Folder)};
    }
    return RestoreCandidate::putInPlace(work, databaseFile, WorkEvents::part(progress, 1, 2));
}
