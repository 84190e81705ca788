#pragma once
#include <QDateTime>
#include <QString>

// Where the dated copies of the books go and what they are called.
namespace BackupFiles {
// ~/Morvane数据备份; the tray creates it, the backup never does.
QString folder();
// "2024-03-05-0905.mdb": the date, a hyphen, hour and minute.
QString fileName(const QDateTime& moment);
QString pathFor(const QDateTime& moment);

// Removes the temporary copies a backup cut off left in the folder (a
// backup's name with the six characters of the copy's temporary name after
// it, "2024-03-05-0905.mdb.zfTBNe"): each is a whole book's size, and the
// list of backups never shows it. Only for the copy of the program that
// holds the instance lock, since another one's backup may be under way.
void removeLeftovers();
}
