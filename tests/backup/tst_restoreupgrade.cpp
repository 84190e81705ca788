/*
 * Tests restoring an older or newer backup over the live book, from a file dialog or from a zip
 * fetched from a local HTTP server, with database failures injected through a per-statement hook.
 * Each case reads the one message shown, the live book's categories, version and indexes, and any
 * leftover work files. The restored copy must be upgraded before it replaces the book, so every
 * failure leaves the book byte for byte as it was. Further cases check that a read-only backup
 * still upgrades, and that the armed daily backup and a closed form cannot break into a long
 * upgrade.
 */
#include "backuptime.h"
#include "backupworld.h"
#include "filedialogs.h"
#include "fixture.h"
#include "immediatebackup.h"
#include "messagebox.h"
#include "netservers.h"
#include "networld.h"
#include "schemaupgrade.h"
#include "zipfile.h"

#include <sqlite3.h>

using namespace BackupWorld;
using namespace NetWorld;

namespace {
// Which of the two indexes the older backup lacks the live book holds.
QStringList addedIndexes()
{
    QStringList names;
    for (const QVariantList& row : rowsOf(QStringLiteral("select name from sqlite_master where type = 'index' and name in "
                                                         "('ix_out_lines_customer_date', 'ix_in_kind_no') order by name")))
        names << row.value(0).toString();
    return names;
}

// Reads the schema version SQLite keeps in user_version from the first column of the first row.
int bookVersion() { return rowsOf(QStringLiteral("PRAGMA user_version")).value(0).value(0).toInt(); }

QList<QWidget*> upgradeWindows()
{
    QList<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Only visible windows with this object name count, so a hidden or closed progress window
        // is not reported.
        if (window->objectName() == QLatin1String("LongWorkProgress") && window->isVisible())
            shown << window;
    }
    return shown;
}
}

// Each case starts from the fixture's book and drives the backup form the way a user would.
class TestRestoreUpgrade : public VarnholtTestCase {
    Q_OBJECT

    void restoreFromFile(const QString& backup)
    {
        frm_backup* form = openWindow();
        // The answer is queued before the clicks, so a file dialog opened by them receives the
        // backup path.
        FileDialogs::setNextAnswer(backup);
        click(form, "Command1");
        click(form, "Command5");
    }

    // The backup zipped on the server, fetched by the hidden network restore.
    void restoreFromServer(const QString& backup)
    {
        // The zip goes under the server root at remotePath, where the network restore is expected
        // to fetch it.
        const QString served = tempFolder() + QStringLiteral("/www/") + remotePath;
        QVERIFY(QDir().mkpath(QFileInfo(served).path()));
        // The archive holds one entry named db_kcgl.mdb, carrying the backup's bytes.
        QVERIFY(ZipFile::write(served, {{"db_kcgl.mdb", bytesOf(backup)}}));
        NetServers::BusyboxHttpd server(tempFolder() + QStringLiteral("/www"));
        QVERIFY(server.isRunning());
        QVERIFY(runFromUsbStick(appPath()));
        QVERIFY(setServer("http", server.host()));
        // ComDown is clicked on a newly opened form, which starts the network restore against the
        // server set above.
        click(openWindow(), "ComDown");
    }

private slots:
    // The copy is checked and brought up to date beside the books; only a
    // copy that got there takes their place. Otherwise the books stay whole
    // and the reason follows "数据恢复失败！".
    void restoredBookIsUpgradedBeforeItTakesThePlace_data()
    {
        QTest::addColumn<bool>("fromServer");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QString>("told");
        const QString fails = QStringLiteral("CREATE INDEX ix_out_lines_customer_date");
        const QString done = QStringLiteral("成功恢复数据！");
        const QString noSpace = QStringLiteral("数据恢复失败！\n磁盘空间不足");
        const QString broken = QStringLiteral(
            "数据恢复失败！\n数据库升级失败：数据库与本程序不符（Error 1: no such column: 编号）");
        const QString readOnly = QStringLiteral(
            "数据恢复失败！\n数据库升级失败：文件只读（Error 8: attempt to write a readonly database）");
        const QString newer = QStringLiteral("数据恢复失败！\n备份文件来自较新版本的程序（数据库版本 99，本程序只认识到版本 %1）")
                                  .arg(SchemaUpgrade::currentVersion());
        // Every case runs twice, once per route, so both routes must share the same checks and
        // messages.
        for (const bool fromServer : {false, true}) {
            const char* where = fromServer ? "from the server" : "from a file";
            // Version 0 makes the backup older than the program, and an empty statement means
            // nothing is failed, so the restore succeeds.
            QTest::addRow("%s", where) << fromServer << 0 << QString() << 0 << done;
            QTest::addRow("%s, no room for the upgrade", where) << fromServer << 0 << fails << SQLITE_FULL << noSpace;
            QTest::addRow("%s, the upgrade fails", where) << fromServer << 0 << fails << SQLITE_ERROR << broken;
            QTest::addRow("%s, the upgrade meets a read-only file", where)
                << fromServer << 0 << fails << SQLITE_READONLY << readOnly;
            // Version 99 is above currentVersion, so the restore is refused. The message quotes
            // both numbers.
            QTest::addRow("%s, made by a newer program", where) << fromServer << 99 << QString() << 0 << newer;
        }
    }

    void restoredBookIsUpgradedBeforeItTakesThePlace()
    {
        QFETCH(bool, fromServer);
        QFETCH(int, version);
        QFETCH(QString, failing);
        QFETCH(int, errorCode);
        QFETCH(QString, told);
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        // The backup is a copy of the live book written at the row's schema version.
        QVERIFY(writeBackupOfVersion(dbPath(), backup, version));
        // Kept so a failed restore can be shown to have left the live book untouched.
        const QByteArray before = bytesOf(dbPath());
        const QHash<int, QString> engineTexts{{SQLITE_FULL, QStringLiteral("database or disk is full")},
                                              {SQLITE_READONLY, QStringLiteral("attempt to write a readonly database")},
                                              {SQLITE_ERROR, QStringLiteral("no such column: 编号")}};
        // The engine text is looked up by error code. Code 0 finds no entry and gives an empty
        // text, matching the rows where no statement fails.
        failStatements(failing, DbError{errorCode, engineTexts.value(errorCode)});

        MessageBox::setNextAnswer(QMessageBox::Ok);
        if (fromServer)
            restoreFromServer(backup);
        else
            restoreFromFile(backup);
        // The hook is cleared first, so the checks' own queries are not failed.
        Database::setFailureHook({});

        // Exactly one message box must appear, with the row's text.
        QCOMPARE(MessageBox::shownTexts(), QStringList{told});
        const bool restored = told == QStringLiteral("成功恢复数据！");
        // Only the backup holds the category 饮料, so it appears only after a successful restore.
        QCOMPARE(categories(), restored ? QStringList{QStringLiteral("饮料")} : QStringList());
        if (!restored)
            QCOMPARE(bytesOf(dbPath()), before);
        // The book is current either way: a restored copy has been upgraded, and a refused restore
        // kept the live book, which already was.
        QCOMPARE(bookVersion(), SchemaUpgrade::currentVersion());
        QCOMPARE(addedIndexes(), (QStringList{QStringLiteral("ix_in_kind_no"), QStringLiteral("ix_out_lines_customer_date")}));
        // No work copy or .restore-* entry may remain, whether the restore succeeded or failed.
        QVERIFY(!QFile::exists(appPath() + QStringLiteral("/db_kcgl_temp.mdb")));
        QVERIFY(QDir(appPath()).entryList({QStringLiteral(".restore-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }

    // A backup on a CD or a read-only share: its work copy is the owner's and
    // writable as it is made, so the upgrade can write it. Tests run as root,
    // which a mode stops from nothing: the mode is read as the copy is opened.
    void aReadOnlyOldBackupIsBroughtUpToDate()
    {
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(writeBackupOfVersion(dbPath(), backup, 0));
        // Read-only for owner, group and others, as on a CD or a read-only share.
        QVERIFY(QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QString work = appPath() + QStringLiteral("/db_kcgl_temp.mdb");
        // Only the nine rwx bits are compared. Qt's user-specific permission flags are left out.
        const QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                  | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        std::optional<QFileDevice::Permissions> copyMode;
        // The hook sees every statement. On the first one after the work copy exists, it records
        // that copy's mode.
        Database::setFailureHook([&](const QString&) -> std::optional<DbError> {
            if (!copyMode && QFileInfo::exists(work))
                copyMode = QFileInfo(work).permissions() & modeBits;
            return std::nullopt;
        });
        MessageBox::setNextAnswer(QMessageBox::Ok);
        restoreFromFile(backup);
        Database::setFailureHook({});
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
        QVERIFY(copyMode);
        // The work copy must be owner read-write only, whatever the backup's own mode was.
        QCOMPARE(*copyMode, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
        QCOMPARE(bookVersion(), SchemaUpgrade::currentVersion());
    }

    // An upgrade that takes long: the daily minute comes and goes inside it,
    // and the backup window is closed meanwhile, as the countdown would
    // close it. The countdown never opens inside the upgrade, the progress
    // window belongs to no form, and the restore ends whole.
    void nothingElseRunsInsideTheUpgrade()
    {
        makeBackupFolder();
        const QString backup = BackupFiles::folder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(writeBackupOfVersion(dbPath(), backup, 0));
        // Arms the daily backup for 09:05, half a minute after the clock set below.
        BackupTime::arm(appState().backupTrigger, {QStringLiteral("9"), QStringLiteral("5")});
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 4, 30)));
        const auto tray = trayCheck();
        QPointer<frm_backup> form = openWindow();
        QList<QWidget*> progressParents;
        bool busyInside = false;
        Database::setFailureHook([&](const QString& sql) -> std::optional<DbError> {
            // Only the first BEGIN IMMEDIATE records the busy flag and moves the clock, here from
            // 09:04:30 to 09:06:30.
            if (sql.startsWith(QStringLiteral("BEGIN IMMEDIATE")) && !busyInside) {
                busyInside = appState().isBusy();
                Clock::advance(120000); // past 09:05, a second at a time
            } else if (sql.startsWith(QStringLiteral("PRAGMA user_version ="))) {
                for (QWidget* window : upgradeWindows())
                    progressParents << window->parentWidget();
                // The QPointer goes null once the form is deleted, so a second statement does not
                // touch a freed form.
                if (form)
                    form->close();
                // Processes pending events, so a countdown or the form's close could run inside
                // the upgrade.
                settle();
            }
            return std::nullopt;
        });

        MessageBox::setNextAnswer(QMessageBox::Ok);
        const int opened = countdownsOpenedBy([&] {
            FileDialogs::setNextAnswer(backup);
            click(form, "Command1");
            click(form, "Command5");
        });
        Database::setFailureHook({});

        QVERIFY(busyInside);
        QCOMPARE(opened, 0);
        // Exactly one progress window must have been visible, and it must have no parent.
        QCOMPARE(progressParents, QList<QWidget*>{nullptr});
        QVERIFY(upgradeWindows().isEmpty());
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
        // The folder still holds only the restored backup, so the daily backup did not run.
        QCOMPARE(backupFiles(), QStringList{QStringLiteral("2024-03-01-1200.mdb")});
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
        QCOMPARE(bookVersion(), SchemaUpgrade::currentVersion());
        QVERIFY(!appState().isBusy());
        settle();
        // The form, closed mid-upgrade, is gone once events are processed.
        QVERIFY(!form);
        // The minute passed inside the upgrade: no countdown after it either.
        QCOMPARE(countdownsOpenedBy([] { Clock::advance(5000); }), 0);
    }
};

VARNHOLT_TEST(TestRestoreUpgrade)
#include "tst_restoreupgrade.moc"
