/*
 * Drives the backup window's restore through its buttons and checks that a good backup replaces
 * the live database file byte for byte, while any bad choice leaves it untouched and shows exactly
 * one message. Each slot seeds the live database through exec and builds a chosen file: an
 * ImmediateBackup copy, a hand-written or damaged file, or a foreign SQLite file. It then restores
 * that file and compares MessageBox::shownTexts, the live file's bytes, the categories read back
 * and what is left at the work path. Scripted answers for the file dialog and the message box must
 * be queued before the click that uses them.
 */
#include "backupworld.h"
#include "filecopy.h"
#include "filedialogs.h"
#include "fixture.h"
#include "immediatebackup.h"
#include "messagebox.h"
#include "testfiles.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

using namespace BackupWorld;

namespace {
// A sound SQLite file that holds none of the books' tables.
void writeForeignDatabase(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // One table with one row makes a valid SQLite file whose schema shares nothing with the books,
    // so the restore has to refuse it for its contents, not its format.
    sqlite3_exec(db, "create table notes (text TEXT); insert into notes values ('x');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Removes one table from a copy in place; the table name is appended to the SQL as it stands,
// unquoted.
void dropTable(const QString& path, const char* table)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, QByteArray("drop table ").append(table).constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}

// Slots with a _data partner run once per row of that table, fetching each column by the name it
// was given in addColumn.
class TestRestore : public VarnholtTestCase {
    Q_OBJECT
private slots:
    // The backup is taken while LB001 exists, and then the live table is replaced with LB002, so
    // 饮料 can only come back through the restore.
    void restoringABackupBringsBackItsContents()
    {
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), backup));
        QVERIFY(exec(QStringLiteral("delete from 商品类别")));
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB002', '零食')")));

        QPointer<frm_backup> form = openWindow();
        auto* text1 = control<QLineEdit>(form, "Text1");
        FileDialogs::setNextAnswer(QString()); // cancelled: the box keeps its text
        click(form, "Command1");
        // The box starts empty, so empty text after the cancelled dialog shows that a cancel
        // writes nothing into it.
        QCOMPARE(text1->text(), QString());
        FileDialogs::setNextAnswer(backup);
        click(form, "Command1");
        QCOMPARE(text1->text(), backup);

        // Queued before the click, since the box that consumes this answer is shown from within
        // Command5's handler.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command5");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
        // The restored file must equal the backup byte for byte.
        QCOMPARE(bytesOf(dbPath()), bytesOf(backup));
        // Masking with ReadGroup | ReadOther must leave an empty set: the restored file may not be
        // readable by group or others.
        QCOMPARE(QFileInfo(dbPath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        QVERIFY(!QFile::exists(appPath() + QStringLiteral("/db_kcgl_temp.mdb")));
        // form is a QPointer, which reads null only once the widget is destroyed, so settle runs
        // before the check that the window has gone.
        settle();
        QVERIFY(!form);
    }

    // An empty box and a box holding only spaces must both count as no path.
    void emptyPathAsksForOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }

    void emptyPathAsksForOne()
    {
        QFETCH(QString, typed);
        // Snapshot of the live file, compared after the click to show that the refusal wrote
        // nothing.
        const QByteArray before = bytesOf(dbPath());
        frm_backup* form = openWindow();
        QTest::keyClicks(control<QLineEdit>(form, "Text1"), typed);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command5");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("请先选择备份数据库路径")});
        QCOMPARE(bytesOf(dbPath()), before);
        QVERIFY(form->isVisible());
    }

    // The reason follows on a line of its own.
    void badChoiceLeavesTheBooks_data()
    {
        // Each row names how the chosen file is built and the full message: the fixed first line,
        // a newline, then the reason.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("the live database") << QStringLiteral("live") << QStringLiteral("数据恢复失败！\n所选文件正被本程序使用");
        QTest::newRow("a missing file") << QStringLiteral("missing") << QStringLiteral("数据恢复失败！\n文件不存在");
        QTest::newRow("a text file") << QStringLiteral("text") << QStringLiteral("数据恢复失败！\n文件不是本店的数据库");
        QTest::newRow("another program's database")
            << QStringLiteral("foreign") << QStringLiteral("数据恢复失败！\n文件不是本店的数据库");
        QTest::newRow("a cut-off copy") << QStringLiteral("cut") << QStringLiteral("数据恢复失败！\n文件不完整");
        QTest::newRow("a copy without a table") << QStringLiteral("table") << QStringLiteral("数据恢复失败！\n缺少表 商品类别");
        // A directory gets the same reason as a text file or a foreign database.
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("数据恢复失败！\n文件不是本店的数据库");
    }

    void badChoiceLeavesTheBooks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        const QByteArray before = bytesOf(dbPath());
        // Every kind except live uses this path; for missing, nothing is created, so the path
        // simply does not exist.
        QString chosen = makeBackupFolder() + QStringLiteral("/chosen.mdb");
        if (kind == QStringLiteral("live")) {
            // The './' segment makes the path differ as text from the live file's, so the live
            // file must be recognized under another spelling of its name.
            chosen = appPath() + QStringLiteral("/./db_kcgl.mdb");
        } else if (kind == QStringLiteral("text")) {
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("这不是数据库\n");
        } else if (kind == QStringLiteral("foreign")) {
            writeForeignDatabase(chosen);
        } else if (kind == QStringLiteral("cut")) {
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The first half of the live file's bytes: a truncated copy that starts exactly like
            // the books.
            file.write(before.left(before.size() / 2));
        } else if (kind == QStringLiteral("table")) {
            QVERIFY(ImmediateBackup::copy(dbPath(), chosen));
            dropTable(chosen, "商品类别");
        } else if (kind == QStringLiteral("folder")) {
            // mkpath makes a directory under the .mdb name, so the path exists but is not a file.
            QVERIFY(QDir().mkpath(chosen));
        }

        restoreChosen(chosen);
        QCOMPARE(MessageBox::shownTexts(), QStringList{message});
        // Whatever the kind of refusal, the live bytes, the categories and the absence of the work
        // file must all match the state from before.
        QCOMPARE(bytesOf(dbPath()), before);
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
        QVERIFY(!QFile::exists(appPath() + QStringLiteral("/db_kcgl_temp.mdb")));
    }

    // A backup is held to everything a new book holds; one that lacks any of
    // it is refused naming what, and the books stay byte for byte. An older
    // one is held to the tables its upgrade reads before it runs.
    void aBackupLackingPartOfTheBooksIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("a totals table") << QStringLiteral("DROP TABLE 商品月计")
                                        << QStringLiteral("数据恢复失败！\n缺少表 商品月计");
        QTest::newRow("a trigger of the totals") << QStringLiteral("DROP TRIGGER totals_lines_insert")
                                                 << QStringLiteral("数据恢复失败！\n缺少触发器 totals_lines_insert");
        QTest::newRow("an index") << QStringLiteral("DROP INDEX ix_out_kind_date")
                                  << QStringLiteral("数据恢复失败！\n缺少索引 ix_out_kind_date");
        QTest::newRow("a column of the shop") << QStringLiteral("ALTER TABLE 店铺信息 DROP COLUMN 电话")
                                              << QStringLiteral("数据恢复失败！\n表 店铺信息 缺少列 电话");
        QTest::newRow("a table of the books")
            << QStringLiteral("DROP TABLE 日常支出") << QStringLiteral("数据恢复失败！\n缺少表 日常支出");
        QTest::newRow("a trigger that does something else")
            << QStringLiteral("DROP TRIGGER totals_slips_insert; CREATE TRIGGER totals_slips_insert AFTER INSERT ON 出库单 "
                              "BEGIN SELECT 1; END")
            << QStringLiteral("数据恢复失败！\n触发器 totals_slips_insert 与本程序不符");
        QTest::newRow("an index on other columns")
            << QStringLiteral("DROP INDEX ix_goods_code; CREATE INDEX ix_goods_code ON 商品信息 (商品名称)")
            << QStringLiteral("数据恢复失败！\n索引 ix_goods_code 与本程序不符");
        QTest::newRow("an older backup without a table its upgrade reads")
            << QStringLiteral("DROP TABLE 出库单明细; PRAGMA user_version = 1")
            << QStringLiteral("数据恢复失败！\n缺少表 出库单明细");
        QTest::newRow("an older backup without a column")
            << QStringLiteral("ALTER TABLE 店铺信息 DROP COLUMN 电话; PRAGMA user_version = 0")
            << QStringLiteral("数据恢复失败！\n表 店铺信息 缺少列 电话");
    }

    void aBackupLackingPartOfTheBooksIsRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), backup));
        // LB009 is added first so that a wrongly accepted backup would show 零食 in categories; then
        // the row's change runs on the copy.
        QVERIFY(changeBook(backup, "INSERT INTO 商品类别 (编号, 名称) VALUES ('LB009', '零食');" + change.toUtf8()));
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        const QByteArray before = bytesOf(dbPath());

        restoreChosen(backup);
        QCOMPARE(MessageBox::shownTexts(), QStringList{message});
        QCOMPARE(bytesOf(dbPath()), before);
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
        // anyWorkFileLeft is given the work file's path; nothing of it may remain after a refusal.
        QVERIFY(!anyWorkFileLeft(appPath() + QStringLiteral("/db_kcgl_temp.mdb")));
    }

    // A file the program cannot read is told as such, naming which one; a
    // file that is no SQLite file is not the books, however large, and is
    // refused before its size is weighed against the room left.
    void unreadableAndForeignFilesAreRefusedAsSuch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("failing"); // the file whose reads fail, after the chosen one's name
        QTest::newRow("the chosen file cannot be read") << QStringLiteral("unreadable") << QString();
        QTest::newRow("its journal cannot be read") << QStringLiteral("unreadable") << QStringLiteral("-journal");
        // The zeros row builds no journal and sets no read hook; only its size and contents are at
        // play.
        QTest::newRow("zeros past the free space") << QStringLiteral("zeros") << QString();
    }

    void unreadableAndForeignFilesAreRefusedAsSuch()
    {
        QFETCH(QString, kind);
        QFETCH(QString, failing);
        const QString chosen = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QString told;
        if (kind == QStringLiteral("zeros")) {
            QFile zeros(chosen);
            QVERIFY(zeros.open(QIODevice::WriteOnly));
            // Sparse: it takes no room of its own.
            QVERIFY(zeros.resize(QStorageInfo(appPath()).bytesAvailable() + (qint64(1) << 30)));
            told = QStringLiteral("数据恢复失败！\n文件不是本店的数据库");
        } else {
            QVERIFY(ImmediateBackup::copy(dbPath(), chosen));
            QVERIFY(
                TestFiles::writeFile(chosen + QStringLiteral("-journal"), QByteArray(512, '\0'))); // not hot: read and dropped
            // With failing empty, unreadable is the chosen file itself; with "-journal" it is the
            // journal beside it.
            const QString unreadable = chosen + failing;
            // From here on, reads of the source equal to unreadable fail with EIO, and any other
            // source gets 0.
            FileCopy::failReadsWith([unreadable](const QString& source) { return source == unreadable ? EIO : 0; });
            // The message names the failing path and the C library's text for EIO, decoded from
            // the local 8-bit encoding as strerror returns it.
            told = QStringLiteral("数据恢复失败！\n文件无法读取：%1（%2）")
                       .arg(unreadable, QString::fromLocal8Bit(std::strerror(EIO)));
        }
        // Clears the hook at scope exit, including when a QVERIFY returns early, so reads work
        // again for later slots.
        const auto readsAgain = qScopeGuard([] { FileCopy::failReadsWith({}); });
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        const QByteArray before = bytesOf(dbPath());

        restoreChosen(chosen);
        QCOMPARE(MessageBox::shownTexts(), QStringList{told});
        QCOMPARE(bytesOf(dbPath()), before);
        QVERIFY(!anyWorkFileLeft(appPath() + QStringLiteral("/db_kcgl_temp.mdb")));
    }

    // The engine's report of a damaged file runs to many lines: the reason
    // carries its first line alone.
    void aDamagedBackupIsToldInOneLine()
    {
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), backup));
        // 3000 rows, i from 0 to 2999, fill the pages at the end of the copy.
        QVERIFY(changeBook(backup, "CREATE TABLE 备忘 (内容 TEXT);"
                                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                                   "INSERT INTO 备忘 SELECT printf('第%05d条', i) FROM n;"));
        // Scrambles the middle of the last pages, the notes' own.
        QFile file(backup);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Pages are taken as 4096 bytes; pages counts the whole ones.
        const qint64 pages = file.size() / 4096;
        // Four pages are hit: pages-12, -9, -6 and -3, each with 700 bytes of 0x55 from offset 200
        // to 900. With 100 pages these are 88, 91, 94 and 97.
        for (qint64 page = pages - 12; page < pages; page += 3) {
            QVERIFY(file.seek(page * 4096 + 200));
            QVERIFY(file.write(QByteArray(700, '\x55')) == 700);
        }
        file.close();
        const QByteArray before = bytesOf(dbPath());

        restoreChosen(backup);
        const QStringList shown = MessageBox::shownTexts();
        QCOMPARE(shown.size(), 1);
        // Exactly two lines are expected: the fixed first line and the reason.
        const QStringList lines = shown.constFirst().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.constFirst(), QStringLiteral("数据恢复失败！"));
        // The reason carries error code 11 in the program's words; on failure, the actual line is
        // printed.
        QVERIFY2(lines.constLast().startsWith(QStringLiteral("文件损坏（Error 11: ")), qPrintable(lines.constLast()));
        // The shown line must not contain "***" from the engine's longer report.
        QVERIFY2(!lines.constLast().contains(QLatin1String("***")), qPrintable(lines.constLast()));
        QCOMPARE(bytesOf(dbPath()), before);
    }

    // What keeps SQLite from reading a backup is told in words, never by the
    // engine's text alone.
    void whatTheEngineCannotReadIsToldInWords_data()
    {
        // Each row pairs a SQLite result code and its engine text with the exact message the user
        // should read.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<QString>("told");
        // SQLITE_READONLY_ROLLBACK is SQLITE_READONLY (8) plus 3 << 8 (768), which is 776 as shown
        // in the message; SQLITE_CANTOPEN is 14.
        QTest::newRow("a hot journal it may not roll back")
            << SQLITE_READONLY_ROLLBACK << QStringLiteral("attempt to write a readonly database")
            << QStringLiteral(
                   "数据恢复失败！\n文件留有未完成的修改，无法撤销（Error 776: attempt to write a readonly database）");
        QTest::newRow("a WAL it cannot open")
            << SQLITE_CANTOPEN << QStringLiteral("unable to open database file")
            << QStringLiteral("数据恢复失败！\n文件或它的日志无法打开（Error 14: unable to open database file）");
    }

    void whatTheEngineCannotReadIsToldInWords()
    {
        QFETCH(int, code);
        QFETCH(QString, engineText);
        QFETCH(QString, told);
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), backup));
        const QByteArray before = bytesOf(dbPath());
        failStatements(QStringLiteral("PRAGMA user_version"), DbError{code, engineText});
        restoreChosen(backup);
        // Cleared right after the restore, so the statements behind the checks below run normally.
        Database::setFailureHook({});
        QCOMPARE(MessageBox::shownTexts(), QStringList{told});
        QCOMPARE(bytesOf(dbPath()), before);
    }

    // A restore or compaction killed midway leaves its work file with a hot
    // journal: nothing of them may find its way into the next restore.
    void aWorkFileLeftWithItsJournalSpoilsNoRestore()
    {
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), backup));
        QVERIFY(exec(QStringLiteral("delete from 商品类别")));
        const QString work = appPath() + QStringLiteral("/db_kcgl_temp.mdb");
        // Leftovers are planted at the work path before the restore; the restore must still yield
        // the backup's bytes and leave none of them behind.
        QVERIFY(leaveWorkFiles(work, tempFolder() + QStringLiteral("/other.mdb")));

        restoreChosen(backup);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
        QCOMPARE(bytesOf(dbPath()), bytesOf(backup));
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
        QVERIFY(!anyWorkFileLeft(work));
    }

    // The candidate reaches the disk before it takes the books' name, and the
    // folder holding that name after.
    void theRestoredBooksAreOnDiskBeforeAndAfterTheRename()
    {
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), backup));
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        const QString work = appPath() + QStringLiteral("/db_kcgl_temp.mdb");
        frm_backup* form = openWindow();
        FileDialogs::setNextAnswer(backup);
        click(form, "Command1");
        // SyncLog records each sync, and the callback tags it with whether the live file already
        // matches the backup at that moment.
        const SyncLog syncs(
            [this, backup] { return bytesOf(dbPath()) == bytesOf(backup) ? QStringLiteral("restored") : QStringLiteral("old"); });
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command5");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
        // Exactly two syncs in this order: the work file while the live file still holds the old
        // bytes, then the app folder once the restored bytes carry the books' name.
        QCOMPARE(syncs.calls(), (QStringList{QStringLiteral("file ") + work + QStringLiteral(" old"),
                                             QStringLiteral("folder ") + appPath() + QStringLiteral(" restored")}));
    }
};

VARNHOLT_TEST(TestRestore)
#include "tst_restore.moc"
