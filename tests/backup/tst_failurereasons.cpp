/*
 * Checks that when the database engine fails during a compaction, a purge or the upgrade run by a
 * restore, the box shown gives the program's reason followed by the engine's code and text in
 * brackets, and the books file keeps its bytes. Each data row names the button, the statement made
 * to fail, the engine's code and text, and the exact message expected. The test seeds one sale,
 * opens the window, arms the failure, queues the box answers, clicks, and disarms the failure
 * before checking.
 */
#include "backupworld.h"
#include "filedialogs.h"
#include "fixture.h"
#include "immediatebackup.h"
#include "messagebox.h"

#include <QDateEdit>
#include <sqlite3.h>

using namespace BackupWorld;

// What the engine's failures are called when a compaction, a purge or an
// upgrade meets them: the program's words first, the engine's text in
// brackets after them, never alone.
class TestFailureReasons : public VarnholtTestCase {
    Q_OBJECT
private slots:
    // Extended result codes appear whole in the message: SQLITE_READONLY_DIRECTORY is 8 plus
    // 6×256, so the text reads Error 1544, while a plain SQLITE_CORRUPT reads Error 11.
    void theEnginesFailuresAreToldInTheProgramsWords_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<QString>("told");
        const QString compact = QStringLiteral("ComCompress");
        const QString purge = QStringLiteral("ComDel");
        const QString vacuum = QStringLiteral("VACUUM");
        const QString deletion = QStringLiteral("delete from \"出库单明细\"");
        QTest::newRow("compaction, folder not writable")
            << compact << vacuum << SQLITE_READONLY_DIRECTORY << QStringLiteral("attempt to write a readonly database")
            << QStringLiteral("修复与压缩数据库失败：文件夹不可写（Error 1544: attempt to write a readonly database）");
        QTest::newRow("compaction, damaged file")
            << compact << vacuum << SQLITE_CORRUPT << QStringLiteral("database disk image is malformed")
            << QStringLiteral("修复与压缩数据库失败：文件损坏（Error 11: database disk image is malformed）");
        QTest::newRow("purge, full disk") << purge << deletion << SQLITE_FULL << QStringLiteral("database or disk is full")
                                          << QStringLiteral("删除数据失败：磁盘空间不足（Error 13: database or disk is full）");
        QTest::newRow("purge, read-only file")
            << purge << deletion << SQLITE_READONLY << QStringLiteral("attempt to write a readonly database")
            << QStringLiteral("删除数据失败：文件只读（Error 8: attempt to write a readonly database）");
        QTest::newRow("purge, not a database") << purge << deletion << SQLITE_NOTADB << QStringLiteral("file is not a database")
                                               << QStringLiteral("删除数据失败：文件损坏（Error 26: file is not a database）");
        // Here the statement made to fail is the insert into the monthly totals, not the delete,
        // so the reason given is about summing rather than removing rows.
        QTest::newRow("purge, sums past the engine's integers")
            << purge << QStringLiteral("INSERT INTO 商品月计") << SQLITE_ERROR << QStringLiteral("integer overflow")
            << QStringLiteral("删除数据失败：金额过大，无法汇总（Error 1: integer overflow）");
        // SQLITE_MISUSE carrying the program's own engine text is expected to be told as another
        // operation of this program using the database.
        QTest::newRow("purge, a second session of the program's own")
            << purge << deletion << SQLITE_MISUSE << QStringLiteral("数据库连接已在使用中")
            << QStringLiteral("删除数据失败：数据库正被本程序的另一项操作使用（Error 21: 数据库连接已在使用中）");
        QTest::newRow("purge, refused by a trigger") << purge << deletion << SQLITE_CONSTRAINT_TRIGGER << QStringLiteral("kept")
                                                     << QStringLiteral("删除数据失败：数据库拒绝了这项修改（Error 1811: kept）");
        QTest::newRow("purge, a row twice") << purge << QStringLiteral("INSERT INTO 商品月计") << SQLITE_CONSTRAINT_UNIQUE
                                            << QStringLiteral("UNIQUE constraint failed")
                                            << QStringLiteral(
                                                   "删除数据失败：与已有的记录重复（Error 2067: UNIQUE constraint failed）");
    }

    void theEnginesFailuresAreToldInTheProgramsWords()
    {
        QFETCH(QString, button);
        QFETCH(QString, failing);
        QFETCH(int, code);
        QFETCH(QString, engineText);
        QFETCH(QString, told);
        // One sale, dated before the date set on DTPicker1 below, so the books are not empty when
        // the button runs.
        QVERIFY(exec(
            QStringLiteral("insert into 出库单明细 (单号, 日期, 年月, 商品名称, 类别, 客户, 业务员, 金额, 利润金额, 数量, 类别2) "
                           "values ('C1', '2024-02-10', '2024-02', '可乐', '饮料', '王五', '小李', 3, 1, 1, '出库')")));
        // Snapshot of the file's bytes; a failed operation must leave them exactly equal at the
        // end.
        const QByteArray before = bytesOf(dbPath());
        frm_backup* form = openWindow();
        control<QDateEdit>(form, "DTPicker1")->setDate(QDate(2024, 4, 1));
        failStatements(failing, DbError{code, engineText});
        // The purge asks for confirmation first, so Yes is queued ahead of the Ok that closes the
        // failure box; the compaction takes only the Ok.
        if (button == QLatin1String("ComDel"))
            MessageBox::setNextAnswer(QMessageBox::Yes);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, button.toLatin1().constData());
        // Cleared right after the click so that no later statement, in this row or another test,
        // meets the injected failure.
        Database::setFailureHook({});
        // Only the last box is compared, since for the purge the confirmation came first.
        QCOMPARE(MessageBox::shownTexts().constLast(), told);
        QCOMPARE(bytesOf(dbPath()), before);
        // A failure leaves the window open for another try.
        QVERIFY(form->isVisible());
    }

    // A book from before the totals whose sales add up past what the
    // engine's integers hold: its upgrade fails on the sum, and the shop
    // reads that, not that the book does not fit the program.
    void anUpgradeWhoseSumsOverflowSaysSo()
    {
        // A backup copied from the live books and then altered to drop the totals and hold sales
        // whose sum overflows.
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), backup));
        QVERIFY(changeBook(backup, QByteArray(dropTheTotals()).append(overflowingSales())));
        const QByteArray before = bytesOf(dbPath());

        // Restoring it runs the upgrade: exactly one box, the restore's failure line then the
        // upgrade's reason, and the live books keep their bytes.
        restoreChosen(backup);
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{QStringLiteral("数据恢复失败！\n数据库升级失败：金额过大，无法汇总（Error 1: integer overflow）")});
        QCOMPARE(bytesOf(dbPath()), before);
    }
};

VARNHOLT_TEST(TestFailureReasons)
#include "tst_failurereasons.moc"
