/*
 * Names dated book backups in a folder under the home directory and removes the temporary copies
 * left there. A backup's name is its moment in yyyy-MM-dd-HHmm form plus ".mdb"; removeLeftovers
 * lists the folder, hidden files included, and deletes only names made of such a backup name, a
 * dot and six letters or digits.
 */
#include "backupfiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
const QString timeFormat = QStringLiteral("yyyy-MM-dd-HHmm");
const QString suffix = QStringLiteral(".mdb");

// A name FileCopy::toNewFileDurably gives the copy before it takes a
// backup's name: that name, a dot and six letters or digits.
bool isLeftCopy(const QString& name)
{
    static const QRegularExpression temporary(QStringLiteral("^(.*)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = temporary.match(name);
    if (!match.hasMatch())
        return false;
    const QString backup = match.captured(1);
    const QDateTime moment = QDateTime::fromString(backup.chopped(suffix.size()), timeFormat);
    // The parsed moment must rebuild exactly the same name, so "2024-03-05-0905.mdb.zfTBNe" counts
    // while "notes.mdb.abcdef" does not.
    return moment.isValid() && BackupFiles::fileName(moment) == backup;
}
}

QString BackupFiles::folder() { return QDir::homePath() + QStringLiteral("/Morvane数据备份"); }

QString BackupFiles::fileName(const QDateTime& moment) { return moment.toString(timeFormat) + suffix; }

QString BackupFiles::pathFor(const QDateTime& moment) { return folder() + QLatin1Char('/') + fileName(moment); }

void BackupFiles::removeLeftovers()
{
    const QDir backups(folder());
    // A file that cannot be removed is left where it is, and the loop goes on.
    for (const QString& name : backups.entryList(QDir::Files | QDir::Hidden)) {
        if (isLeftCopy(name))
            QFile::remove(backups.filePath(name));
    }
}
