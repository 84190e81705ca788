/*
 * Checks the backup button and the backup call made from outside the window: a copy of the books,
 * named by date and minute in the backup folder under the home folder, made once per minute,
 * readable only by its owner, and written under a temporary name that is synced before and after
 * it takes its name. The clock is set through Clock::setNow so names are predictable. Answers to
 * message boxes are queued before each click, and the shown texts are compared after. The failure
 * cases check the message and that no temporary file is left.
 */
#include "backupworld.h"
#include "clock.h"
#include "fixture.h"
#include "messagebox.h"

#include <QFileInfo>

using namespace BackupWorld;

class TestImmediateBackup : public VarnholtTestCase {
    Q_OBJECT
private slots:
    // Seconds are dropped: 09:05:59 still names 0905, and midnight gives 0000 on the new date.
    void backupFileIsNamedByDateAndMinute_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("name");
        QTest::newRow("morning") << QDateTime(QDate(2024, 3, 5), QTime(9, 5, 59)) << QStringLiteral("2024-03-05-0905.mdb");
        QTest::newRow("late evening") << QDateTime(QDate(2024, 12, 31), QTime(23, 59)) << QStringLiteral("2024-12-31-2359.mdb");
        QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 0)) << QStringLiteral("2025-01-01-0000.mdb");
    }

    void backupFileIsNamedByDateAndMinute()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, name);
        QCOMPARE(BackupFiles::fileName(moment), name);
        // The full path is the home folder, the backup folder's name, then the file name.
        QCOMPARE(BackupFiles::pathFor(moment), homeFolder() + QStringLiteral("/Morvane数据备份/") + name);
    }

    void backupButtonCopiesTheDatabaseOncePerMinute()
    {
        makeBackupFolder();
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 5)));
        frm_backup* form = openWindow(QStringLiteral("张三"));
        // Bytes of the books before any backup, to compare with the copy.
        const QByteArray before = bytesOf(dbPath());

        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command4");
        const QString backup = homeFolder() + QStringLiteral("/Morvane数据备份/2024-03-05-0905.mdb");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功备份数据")});
        QCOMPARE(bytesOf(backup), before);
        // The copy must carry neither group nor other read permission, so the masked value must be
        // empty.
        QCOMPARE(QFileInfo(backup).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        // Later in the same minute, with the books changed: the first copy stays.
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        // Forty seconds later the name is still 0905, so the second click must report success yet
        // keep the first copy's bytes and add no second file.
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 40)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command4");
        QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("成功备份数据"));
        QCOMPARE(bytesOf(backup), before);
        QCOMPARE(backupFiles(), QStringList{QStringLiteral("2024-03-05-0905.mdb")});
        QVERIFY(form->isVisible());
    }

    // The copy reaches the disk under a name of its own before it takes the
    // backup's name, and the folder holding that name after.
    void theBackupIsOnDiskBeforeAndAfterItTakesItsName()
    {
        const QString folder = makeBackupFolder();
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 5)));
        const QString backup = folder + QStringLiteral("/2024-03-05-0905.mdb");
        // SyncLog records each sync call, and the lambda adds whether the final name exists at
        // that moment. The first call must be a file at the backup's name plus a dot suffix,
        // before the name exists; the second must be the folder, after it does.
        const SyncLog syncs([backup] { return QFile::exists(backup) ? QStringLiteral("named") : QStringLiteral("unnamed"); });
        frm_backup* form = openWindow();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command4");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功备份数据")});
        const QStringList calls = syncs.calls();
        // Exactly two syncs: the temporary file, then the folder.
        QCOMPARE(calls.size(), 2);
        QVERIFY2(calls[0].startsWith(QStringLiteral("file ") + backup + QLatin1Char('.')), qPrintable(calls[0]));
        QVERIFY2(calls[0].endsWith(QStringLiteral(" unnamed")), qPrintable(calls[0]));
        QCOMPARE(calls[1], QStringLiteral("folder ") + folder + QStringLiteral(" named"));
        QCOMPARE(backupFiles(), QStringList{QStringLiteral("2024-03-05-0905.mdb")});
    }

    void backupFailsWithoutItsFolder_data()
    {
        QTest::addColumn<bool>("fileInTheWay");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder missing") << false << "文件夹不存在（";
        QTest::newRow("a file where the folder should be") << true << "读写文件出错（";
    }

    void backupFailsWithoutItsFolder()
    {
        QFETCH(bool, fileInTheWay);
        QFETCH(QString, reason);
        // No makeBackupFolder here, so the folder is absent; with fileInTheWay a plain file is
        // created at its path instead.
        if (fileInTheWay) {
            QFile blocker(BackupFiles::folder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        frm_backup* form = openWindow();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command4");
        // The shop's message, then why in its words.
        const QStringList shown = MessageBox::shownTexts();
        QCOMPARE(shown.size(), 1);
        // The single message begins with the shop's failure line, then the reason in the program's
        // words up to an opening bracket where more follows.
        QVERIFY2(shown[0].startsWith(QStringLiteral("数据备份失败，请重新登陆后重试！\n") + reason), qPrintable(shown[0]));
        // The blocking file stays a file, and the missing folder is not created.
        QCOMPARE(QFileInfo(BackupFiles::folder()).isFile(), fileInTheWay);
        // Nothing of the temporary copy is left behind.
        QVERIFY(QDir(tempFolder()).isEmpty());
    }

    void backupFromOutsideClosesTheOpenWindow()
    {
        makeBackupFolder();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // With no window open the call still backs up; the fixture's clock stands at 09:00, as the
        // expected name shows.
        frm_backup::backUpAndClose(nullptr);
        QCOMPARE(backupFiles(), QStringList{QStringLiteral("2024-03-05-0900.mdb")});

        QPointer<frm_backup> form = openWindow();
        // A minute later, so the second call makes a second file rather than keeping the first.
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 1)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        frm_backup::backUpAndClose(nullptr);
        settle();
        // After settle the QPointer must be null: the call closed and deleted the open window.
        QVERIFY(!form);
        QCOMPARE(MessageBox::shownTexts(), (QStringList{QStringLiteral("成功备份数据"), QStringLiteral("成功备份数据")}));
        QCOMPARE(backupFiles(), (QStringList{QStringLiteral("2024-03-05-0900.mdb"), QStringLiteral("2024-03-05-0901.mdb")}));
        // A new window opens afterwards.
        QVERIFY(openWindow() != nullptr);
    }
};

VARNHOLT_TEST(TestImmediateBackup)
#include "tst_immediatebackup.moc"
