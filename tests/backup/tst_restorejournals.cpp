#include "backupworld.h"
#include "fixture.h"
#include "immediatebackup.h"
#include "salestotals.h"

#include <sqlite3.h>

using namespace BackupWorld;

namespace {
// Sales lines enough that a cache of one page spills them to the file
// before the transaction ends.
const char* manySales = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                        "INSERT INTO 出库单明细 (单号, 日期, 年月, 商品名称, 类别, 客户, 业务员, 金额, 利润金额, 数量, 类别2) "
                        "SELECT printf('C%07d', i), '2024-02-10', '2024-02', '可乐', '饮料', printf('客户%05d', i), "
                        "'小李', 3, 1, 1, '出库' FROM n;";

bool run(sqlite3* db, const QByteArray& sql) { return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

bool copyWith(const QString& from, const QString& to, const char* journal)
{
    return QFile::copy(from, to) && QFile::copy(from + QLatin1String(journal), to + QLatin1String(journal));
}

// Copies book with its journal to target while a writing transaction holds
// them, as a copy taken during a sale would be: the main file holds part of
// the transaction, the journal what it replaced. Nothing is killed.
bool copyInsideATransaction(const QString& book, const QString& target)
{
    sqlite3* db = nullptr;
    const bool copied = sqlite3_open(QFile::encodeName(book).constData(), &db) == SQLITE_OK
                        && run(db, "PRAGMA cache_size = 1; BEGIN; UPDATE 商品类别 SET 名称 = '半途';") && run(db, manySales)
                        && copyWith(book, target, "-journal");
    run(db, "ROLLBACK");
    sqlite3_close(db);
    return copied;
}

// Copies book with its WAL to target while the connection that committed
// to it is still open: closing it would checkpoint the WAL into the file.
bool copyBeforeTheCheckpoint(const QString& book, const QString& target)
{
    sqlite3* db = nullptr;
    const bool copied = sqlite3_open(QFile::encodeName(book).constData(), &db) == SQLITE_OK
                        && run(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                                   "UPDATE 商品类别 SET 名称 = '零食';")
                        && run(db, manySales) && copyWith(book, target, "-wal");
    sqlite3_close(db);
    return copied;
}

// Bytes 18 and 19 of the header: 1 for a rollback journal, 2 for WAL.
QByteArray journalModeOf(const QString& book) { return bytesOf(book).mid(18, 2); }

QStringList besideTheBooks(const QString& books)
{
    QStringList found;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (QFile::exists(books + QLatin1String(suffix)))
            found << QLatin1String(suffix);
    }
    return found;
}

int saleLines() { return rowsOf(QStringLiteral("select count(*) from 出库单明细")).value(0).value(0).toInt(); }
}

// A backup is restored as SQLite reads it: an unfinished transaction of its
// hot journal rolled back, the commits of its WAL taken in; the books are
// left in rollback-journal mode with nothing beside them, and the chosen
// files are never written.
class TestRestoreJournals : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aBackupIsReadWithItsJournalOrWal_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("hot");
        QTest::addColumn<QStringList>("categoriesAfter");
        QTest::addColumn<int>("linesAfter");
        QTest::newRow("a hot journal: none of the unfinished transaction")
            << QStringLiteral("-journal") << true << QStringList{QStringLiteral("饮料")} << 0;
        QTest::newRow("a WAL: its commits") << QStringLiteral("-wal") << true << QStringList{QStringLiteral("零食")} << 3000;
        // As a journal SQLite keeps after a commit in its PERSIST mode.
        QTest::newRow("a journal that is not hot: the file as it is")
            << QStringLiteral("-journal") << false << QStringList{QStringLiteral("饮料")} << 0;
    }

    void aBackupIsReadWithItsJournalOrWal()
    {
        QFETCH(QString, journal);
        QFETCH(bool, hot);
        QFETCH(QStringList, categoriesAfter);
        QFETCH(int, linesAfter);
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        const QString book = tempFolder() + QStringLiteral("/shop.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), book));
        const QByteArray committed = bytesOf(book);
        const QString chosen = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        if (!hot)
            QVERIFY(QFile::copy(book, chosen) && TestFiles::writeFile(chosen + journal, QByteArray(512, '\0')));
        else if (journal == QLatin1String("-wal"))
            QVERIFY(copyBeforeTheCheckpoint(book, chosen));
        else
            QVERIFY(copyInsideATransaction(book, chosen));
        // The main file alone is not the backup SQLite reads.
        QCOMPARE(bytesOf(chosen) != committed, hot);
        const QByteArray chosenBytes = bytesOf(chosen);
        const QByteArray journalBytes = bytesOf(chosen + journal);
        QVERIFY(!journalBytes.isEmpty());
        QVERIFY(exec(QStringLiteral("delete from 商品类别")));

        restoreChosen(chosen);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
        QCOMPARE(categories(), categoriesAfter);
        QCOMPARE(saleLines(), linesAfter);
        {
            auto conn = Mod1::OpenConn();
            QVERIFY(conn);
            const auto differences = SalesTotals::verify(*conn);
            QVERIFY(differences);
            QCOMPARE(*differences, QStringList());
        }
        QCOMPARE(journalModeOf(dbPath()), QByteArray("\x01\x01"));
        QCOMPARE(besideTheBooks(dbPath()), QStringList());
        QCOMPARE(bytesOf(chosen), chosenBytes);
        QCOMPARE(bytesOf(chosen + journal), journalBytes);
        QVERIFY(!anyWorkFileLeft(appPath() + QStringLiteral("/db_kcgl_temp.mdb")));
    }

    // Books that arrive in WAL mode, their last commits in the WAL, leave it
    // at their first open with those commits.
    void theBooksLeaveWalModeAtTheirFirstOpen()
    {
        const QString book = tempFolder() + QStringLiteral("/shop.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), book));
        QVERIFY(QFile::remove(dbPath()));
        QVERIFY(copyBeforeTheCheckpoint(book, dbPath()));
        QCOMPARE(journalModeOf(dbPath()), QByteArray("\x02\x02"));

        QCOMPARE(categories(), QStringList());
        QCOMPARE(journalModeOf(dbPath()), QByteArray("\x01\x01"));
        QCOMPARE(besideTheBooks(dbPath()), QStringList());
        QCOMPARE(saleLines(), 3000);
    }
};

VARNHOLT_TEST(TestRestoreJournals)
#include "tst_restorejournals.moc"
