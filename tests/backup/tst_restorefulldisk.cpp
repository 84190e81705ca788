#include "backupworld.h"
#include "filedialogs.h"
#include "filesync.h"
#include "fixture.h"
#include "immediatebackup.h"
#include "messagebox.h"
#include "netservers.h"
#include "networkbackup.h"
#include "networld.h"
#include "smalldisk.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

using namespace BackupWorld;
using namespace NetWorld;

namespace {
// A backup from before two indexes, holding enough sales lines that making
// them takes room; compacted, so no free page is left to make them in.
bool writeOlderBackupWithLines(const QString& live, const QString& backup)
{
    if (!ImmediateBackup::copy(live, backup))
        return false;
    sqlite3* db = nullptr;
    const bool ok =
        sqlite3_open(backup.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_exec(db,
                        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                        "INSERT INTO 出库单明细 (单号, 日期, 年月, 商品名称, 类别, 客户, 业务员, 金额, 利润金额, 数量, 类别2) "
                        "SELECT printf('C%07d', i), '2024-02-10', '2024-02', '可乐', '饮料', printf('客户%05d', i), "
                        "'小李', 3, 1, 1, '出库' FROM n;"
                        "INSERT INTO 商品类别 (编号, 名称) VALUES ('LB001', '饮料');"
                        "DROP INDEX ix_out_lines_customer_date; DROP INDEX ix_in_kind_no;"
                        "PRAGMA user_version = 0; VACUUM;",
                        nullptr, nullptr, nullptr)
               == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
}

// Restores and backups onto a really full disk. Needs tmpfs mounts; where
// the machine refuses one the whole case exits with CTest's skip code.
class TestRestoreFullDisk : public VarnholtTestCase {
    Q_OBJECT
private slots:
    // The size the server announces is weighed against the room on the
    // backup folder's disk before a byte is written.
    void aDownloadPastTheRoomLeftIsRefused()
    {
        const SmallDisk disk(BackupFiles::folder(), 64 * 1024);
        const QByteArray file = noise(100000);
        NetServers::ScriptedHttpd server([&](const QByteArray& range) { return NetServers::rangeOf(file, range); });
        QVERIFY(runFromUsbStick(appPath()));
        QVERIFY(setServer("http", server.host()));
        const QByteArray before = bytesOf(dbPath());

        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(openWindow(), "ComDown");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("数据恢复失败！\n磁盘空间不足")});
        QCOMPARE(server.ranges(), QList<QByteArray>{"bytes=0-20480"});
        QCOMPARE(QFileInfo(NetworkBackup::downloadFile()).size(), 0);
        QCOMPARE(bytesOf(dbPath()), before);
    }

    // The books on a disk with room for the backup's copy beside them, but
    // not for its upgrade: the books stay as they were, and the user reads why.
    void anUpgradePastTheRoomLeftIsRefused()
    {
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(writeOlderBackupWithLines(dbPath(), backup));
        const QString books = root() + QStringLiteral("/books");
        const qint64 room = QFileInfo(dbPath()).size() + QFileInfo(backup).size() + 16 * 1024;
        const SmallDisk disk(books, room);
        QVERIFY(QFile::copy(dbPath(), books + QStringLiteral("/db_kcgl.mdb")));
        appState().appPath = books;
        const QByteArray before = bytesOf(appState().databasePath());

        frm_backup* form = openWindow();
        FileDialogs::setNextAnswer(backup);
        click(form, "Command1");
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command5");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("数据恢复失败！\n磁盘空间不足")});
        QCOMPARE(bytesOf(appState().databasePath()), before);
        QVERIFY(categories().isEmpty());
        QCOMPARE(QDir(books).entryList(QDir::Files), QStringList{QStringLiteral("db_kcgl.mdb")});
    }

    // 立即备份 onto a disk with less room than the books: the half-written
    // copy goes with the failure, and the user reads why.
    void aBackupPastTheRoomLeftLeavesNoCopy()
    {
        const SmallDisk disk(BackupFiles::folder(), QFileInfo(dbPath()).size() / 2);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(openWindow(), "Command4");
        const QStringList shown = MessageBox::shownTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("数据备份失败，请重新登陆后重试！\n磁盘空间不足")), qPrintable(shown[0]));
        QCOMPARE(QDir(BackupFiles::folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // 修复与压缩数据库 with no room for the compacted copy beside the books.
    void aCompactionPastTheRoomLeftSaysSo()
    {
        const QString books = root() + QStringLiteral("/books");
        const SmallDisk disk(books, QFileInfo(dbPath()).size() + 16 * 1024);
        QVERIFY(QFile::copy(dbPath(), books + QStringLiteral("/db_kcgl.mdb")));
        appState().appPath = books;
        const QByteArray before = bytesOf(appState().databasePath());

        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(openWindow(), "ComCompress");
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{QStringLiteral("修复与压缩数据库失败：磁盘空间不足（Error 13: database or disk is full）")});
        QCOMPARE(bytesOf(appState().databasePath()), before);
        QCOMPARE(QDir(books).entryList(QDir::Files), QStringList{QStringLiteral("db_kcgl.mdb")});
    }

    // The books' folder turns read-only once the restored copy is ready
    // beside them: the rename is refused because of the folder, not the file.
    void aFolderThatCannotBeWrittenKeepsTheBooks()
    {
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), backup));
        const QString books = root() + QStringLiteral("/books");
        const SmallDisk disk(books, 2 * QFileInfo(dbPath()).size() + 64 * 1024);
        QVERIFY(QFile::copy(dbPath(), books + QStringLiteral("/db_kcgl.mdb")));
        appState().appPath = books;
        QVERIFY(BackupWorld::exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        const QByteArray before = bytesOf(appState().databasePath());
        bool turned = false;
        FileSync::setObserver([&](const QString& kind, const QString&) {
            if (kind == QLatin1String("file") && !turned)
                turned = disk.makeReadOnly();
        });

        restoreChosen(backup);
        FileSync::setObserver({});
        QVERIFY(turned);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("数据恢复失败！\n文件夹不可写（Read-only file system）")});
        QCOMPARE(bytesOf(appState().databasePath()), before);
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
    }
};

VARNHOLT_TEST(TestRestoreFullDisk)
#include "tst_restorefulldisk.moc"
