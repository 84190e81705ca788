#include "immediatebackup.h"
#include "appstate.h"
#include "backupfiles.h"
#include "clock.h"
#include "dbreason.h"
#include "dbsession.h"
#include "failurewords.h"
#include "filecopy.h"
#include "longwork.h"
#include "messagebox.h"

#include <QFileInfo>

bool ImmediateBackup::copy(const QString& databaseFile, const QString& backupFile, const WorkEvents::Progress& progress,
                           QString* reason)
{
    // A read transaction keeps every writer out of the file while it is
    // copied, so the copy never catches a write halfway. The copy takes its
    // name only once whole and on disk, never replacing a file.
    QString why;
    auto conn = Database::openFile(databaseFile);
    DbStatus read = conn.status();
    if (read)
        read = conn->exec(QStringLiteral("BEGIN")).status();
    if (read)
        read = conn->query(QStringLiteral("select count(*) from sqlite_master")).status();
    if (!read) {
        why = DbReason::explain(read.error());
    } else if (const DbStatus copied = FileCopy::toNewFileDurably(databaseFile, backupFile, progress); !copied) {
        // Every call of the copy is made in the backup folder.
        why = FailureWords::explain(FailureWords::fromErrno(copied.error().code, FailureWords::Target::Folder),
                                    copied.error().message);
    }
    const bool there = QFileInfo(backupFile).isFile();
    if (!there && reason)
        *reason = why;
    return there;
}

void ImmediateBackup::runAndReport(QWidget* parent)
{
    const QString databaseFile = appState().databasePath();
    const QString backupFile = BackupFiles::pathFor(Clock::now());
    bool copied = false;
    QString reason;
    {
        LongWork work(QStringLiteral("正在备份数据……"));
        copied = copy(databaseFile, backupFile, work.tracker(), &reason);
    }
    if (copied)
        MessageBox::show(parent, QStringLiteral("成功备份数据"));
    else
        MessageBox::show(parent, QStringLiteral("数据备份失败，请重新登陆后重试！\n") + reason);
}
