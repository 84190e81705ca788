#include "../backup/backupworld.h"
#include "backupfiles.h"
#include "bookschema.h"
#include "dbsession.h"
#include "fixture.h"
#include "instancelock.h"
#include "messagebox.h"
#include "salestotals.h"
#include "schemaupgrade.h"
#include "startvarnholt.h"
#include "uidriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

using namespace UiDriver;

namespace {
// The live book taken back to version 0, without an index added since.
bool makeOlder(const QString& path)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
                    && sqlite3_exec(db, "DROP INDEX ix_out_lines_customer_date; PRAGMA user_version = 0;", nullptr, nullptr,
                                    nullptr)
                           == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

QVariant firstValue(const QString& sql)
{
    auto conn = Database::open();
    auto rows = conn ? conn->query(sql) : DbResult<Rows>(conn.error());
    return rows && !rows->isEmpty() ? rows->value(0, 0) : QVariant();
}
}

class TestStartUpgrade : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void olderBookIsUpgradedBeforeTheLogin()
    {
        QVERIFY(makeOlder(dbPath()));
        const StartupResult result = startVarnholt();
        QVERIFY(result.runEventLoop);
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(window(QStringLiteral("frm_xtdl")));
        QCOMPARE(firstValue(QStringLiteral("PRAGMA user_version")).toInt(), SchemaUpgrade::currentVersion());
        QCOMPARE(
            firstValue(QStringLiteral("select count(*) from sqlite_master where name = 'ix_out_lines_customer_date'")).toInt(),
            1);
    }

    // What the books derive from their lines (a totals table, the triggers
    // that keep the totals, an index) is made anew at start and the totals
    // summed again, so the analyses and the next sale agree with a scan.
    void booksLackingTheirTotalsAreMadeWholeAtStart()
    {
        QVERIFY(BackupWorld::changeBook(
            dbPath(), "INSERT INTO 出库单明细 (单号, 日期, 年月, 商品名称, 类别, 客户, 业务员, 金额, 利润金额, 数量, 类别2) "
                      "VALUES ('C1', '2024-02-10', '2024-02', '可乐', '饮料', '王五', '小李', 3, 1, 1, '出库');"
                      "DROP TABLE 客户月计; DROP TRIGGER totals_lines_insert; DROP TRIGGER totals_lines_delete;"
                      "DROP INDEX ix_out_lines_goods;"
                      "INSERT INTO 出库单明细 (单号, 日期, 年月, 商品名称, 类别, 客户, 业务员, 金额, 利润金额, 数量, 类别2) "
                      "VALUES ('C2', '2024-02-11', '2024-02', '雪碧', '饮料', '王五', '小李', 5, 2, 1, '出库');"
                      // A totals table lacking two columns, and an index of its own under the schema's name.
                      "DROP TABLE 出库单日计; CREATE TABLE 出库单日计 (日期 TEXT, 出库 INTEGER, 行数 INTEGER NOT NULL, "
                      "合计数量 INTEGER NOT NULL, 合计金额 INTEGER NOT NULL, 欠款金额 INTEGER NOT NULL, "
                      "合计利润 INTEGER NOT NULL, PRIMARY KEY (日期, 出库)) WITHOUT ROWID;"
                      "CREATE INDEX ix_slip_days_date ON 出库单日计 (日期);"));
        const StartupResult result = startVarnholt();
        QVERIFY(result.runEventLoop);
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(window(QStringLiteral("frm_xtdl")));
        QCOMPARE(firstValue(QStringLiteral("select count(*) from sqlite_master where name in ('客户月计', "
                                           "'totals_lines_insert', 'totals_lines_delete', 'ix_out_lines_goods')"))
                     .toInt(),
                 4);
        QCOMPARE(firstValue(QStringLiteral("select 行数 || ' ' || 金额 from 客户月计 where 客户 = '王五'")).toString(),
                 QStringLiteral("2 80000"));
        {
            auto conn = Database::open();
            QVERIFY(conn);
            const auto lacks = BookSchema::lacking(*conn);
            QVERIFY(lacks);
            QVERIFY(lacks->isEmpty());
        }
        QVERIFY(BackupWorld::exec(
            QStringLiteral("INSERT INTO 出库单明细 (单号, 日期, 年月, 商品名称, 类别, 客户, 业务员, 金额, 利润金额, 数量, 类别2) "
                           "VALUES ('C3', '2024-02-12', '2024-02', '可乐', '饮料', '王五', '小李', 7, 3, 1, '出库')")));
        QVERIFY(BackupWorld::exec(QStringLiteral("delete from 出库单明细 where 单号 = 'C1'")));
        auto conn = Database::open();
        QVERIFY(conn);
        const auto differences = SalesTotals::verify(*conn);
        QVERIFY(differences);
        QCOMPARE(*differences, QStringList());
    }

    // A book without a table or column of its own cannot be mended by the
    // program: the start says what it lacks and ends before the login,
    // having written nothing, even where the book would have been upgraded.
    void booksLackingPartOfTheirOwnEndTheStart_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QString>("lack");
        QTest::newRow("a column of the shop")
            << QByteArray("ALTER TABLE 店铺信息 DROP COLUMN 电话") << QStringLiteral("表 店铺信息 缺少列 电话");
        QTest::newRow("a table") << QByteArray("DROP TABLE 日常支出") << QStringLiteral("缺少表 日常支出");
        QTest::newRow("a table, in an older book")
            << QByteArray("DROP TABLE 出库单明细; PRAGMA user_version = 0") << QStringLiteral("缺少表 出库单明细");
    }

    void booksLackingPartOfTheirOwnEndTheStart()
    {
        QFETCH(QByteArray, change);
        QFETCH(QString, lack);
        QVERIFY(BackupWorld::changeBook(dbPath(), change));
        const QByteArray before = BackupWorld::bytesOf(dbPath());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        const StartupResult result = startVarnholt();
        QVERIFY(!result.runEventLoop);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(MessageBox::shownTexts(), QStringList{dbPath() + QStringLiteral(" 不完整：") + lack + QStringLiteral("。")});
        QVERIFY(!window(QStringLiteral("frm_xtdl")));
        QCOMPARE(BackupWorld::bytesOf(dbPath()), before);
    }

    // A book from before the totals whose sales add up past what the engine's
    // integers hold: the start says so in the program's words and ends.
    void anUpgradeWhoseSumsOverflowIsToldInWords()
    {
        QVERIFY(
            BackupWorld::changeBook(dbPath(), QByteArray(BackupWorld::dropTheTotals()).append(BackupWorld::overflowingSales())));
        const QByteArray before = BackupWorld::bytesOf(dbPath());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        const StartupResult result = startVarnholt();
        QVERIFY(!result.runEventLoop);
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{QStringLiteral("数据库升级失败：金额过大，无法汇总（Error 1: integer overflow）")});
        QCOMPARE(BackupWorld::bytesOf(dbPath()), before);
    }

    // An unpacking that a kill cut off leaves its hidden work folder; the next start removes it.
    void leftoverUnpackingGoesAtStart()
    {
        const QString leftover = appPath() + QStringLiteral("/.restore-a1B2c3");
        QVERIFY(QDir().mkpath(leftover + QStringLiteral("/data")));
        QFile books(leftover + QStringLiteral("/db_kcgl.mdb"));
        QVERIFY(books.open(QIODevice::WriteOnly));
        books.write(QByteArray(4096, 'x'));
        books.close();
        QVERIFY(startVarnholt().runEventLoop);
        QVERIFY(window(QStringLiteral("frm_xtdl")));
        QVERIFY(!QFileInfo::exists(leftover));
        QVERIFY(QFileInfo(dbPath()).isFile());
    }

    // The work file of a restore or compaction cut off, with its journals,
    // goes at start, but only from the copy holding the instance lock: a
    // second copy must not delete a running copy's work.
    void leftoverWorkFilesGoOnlyOnceTheLockIsHeld_data()
    {
        QTest::addColumn<bool>("anotherCopyRuns");
        QTest::newRow("the only copy") << false;
        QTest::newRow("a second copy") << true;
    }

    void leftoverWorkFilesGoOnlyOnceTheLockIsHeld()
    {
        QFETCH(bool, anotherCopyRuns);
        const QString work = appPath() + QStringLiteral("/db_kcgl_temp.mdb");
        QVERIFY(BackupWorld::leaveWorkFiles(work, tempFolder() + QStringLiteral("/other.mdb")));
        // A backup's copy cut off before it took its name, beside what is no such copy.
        const QString backups = BackupWorld::makeBackupFolder() + QLatin1Char('/');
        const QStringList kept{QStringLiteral("2026-12-11-1638.mdb"), QStringLiteral("2026-12-11-1638.mdb.old"),
                               QStringLiteral("notes.mdb.zfTBNe"), QStringLiteral("2026-13-11-1638.mdb.zfTBNe")};
        for (const QString& name : kept + QStringList{QStringLiteral("2026-12-11-1638.mdb.zfTBNe")})
            QVERIFY(QFile::copy(dbPath(), backups + name));
        InstanceLock firstCopy(QStringLiteral("Varnholt"));
        if (anotherCopyRuns) {
            QVERIFY(firstCopy.acquire());
            MessageBox::setNextAnswer(QMessageBox::Ok);
        }
        QCOMPARE(startVarnholt().runEventLoop, !anotherCopyRuns);
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            QCOMPARE(QFile::exists(work + QLatin1String(suffix)), anotherCopyRuns);
        QCOMPARE(QFile::exists(backups + QStringLiteral("2026-12-11-1638.mdb.zfTBNe")), anotherCopyRuns);
        for (const QString& name : kept)
            QVERIFY2(QFile::exists(backups + name), qPrintable(name));
        QVERIFY(QFileInfo(dbPath()).isFile());
    }

    void secondCopyLeavesTheBookToTheFirst()
    {
        QVERIFY(makeOlder(dbPath()));
        InstanceLock firstCopy(QStringLiteral("Varnholt"));
        QVERIFY(firstCopy.acquire());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(!startVarnholt().runEventLoop);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("程序已经运行，请查看右下角图标！")});
        QCOMPARE(firstValue(QStringLiteral("PRAGMA user_version")).toInt(), 0);
    }

    void failedUpgradeIsToldAndEndsTheStart()
    {
        QVERIFY(makeOlder(dbPath()));
        Database::setFailureHook([](const QString& sql) -> std::optional<DbError> {
            if (sql.startsWith(QStringLiteral("CREATE INDEX")))
                return DbError{SQLITE_FULL, QStringLiteral("database or disk is full")};
            return std::nullopt;
        });
        MessageBox::setNextAnswer(QMessageBox::Ok);
        const StartupResult result = startVarnholt();
        Database::setFailureHook({});
        QVERIFY(!result.runEventLoop);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{QStringLiteral("数据库升级失败：磁盘空间不足（Error 13: database or disk is full）")});
        QVERIFY(!window(QStringLiteral("frm_xtdl")));
        QCOMPARE(firstValue(QStringLiteral("PRAGMA user_version")).toInt(), 0);
    }
};

VARNHOLT_TEST(TestStartUpgrade)
#include "tst_startupgrade.moc"
