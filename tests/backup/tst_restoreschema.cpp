/*
 * Checks that a restore accepts only a file matching the program's own schema object for object,
 * plus plain tables the backup adds, and refuses anything else with the first difference named.
 * One data-driven slot builds the chosen file according to a Source, adds LB009, runs the row's
 * change, restores it, and compares the message, the chosen files' bytes, the categories and the
 * sqlite-named objects. Accepted restores are checked again with BookSchema::lacking in Exact
 * scope; refused ones must leave the live bytes as they were. A second slot sends a changed book
 * through the network restore, zipped and served over HTTP, and holds it to the same outcome.
 */
#include "backupworld.h"
#include "bookschema.h"
#include "compact.h"
#include "fixture.h"
#include "immediatebackup.h"
#include "netservers.h"
#include "networld.h"
#include "smalldisk.h"
#include "zipfile.h"

#include <sqlite3.h>

using namespace BackupWorld;

namespace {
// How the chosen file is made before its change runs on it.
enum class Source {
    Backup,     // an immediate backup of the books
    Version0,   // a book of the first delivery's schema
    Delivered,  // the delivered book itself, unchanged
    Compacted,  // a backup of the books after 修复与压缩数据库
    ReadOnlyWal // a backup left in WAL mode without its -wal, on a read-only disk
};

// The success message; comparing told with it separates accepted rows from refused ones.
const QString restored = QStringLiteral("成功恢复数据！");

// Builds the expected refusal: the fixed first line, a newline, then the reason decoded from
// UTF-8.
QString refusal(const char* reason) { return QStringLiteral("数据恢复失败！\n") + QString::fromUtf8(reason); }

// Rewrites the statement SQLite keeps for a table, as a tool that edits the
// schema in place would: the rows stay as they are.
QString rewriteTable(const char* table, const char* from, const char* to)
{
    // writable_schema lets the UPDATE edit the stored CREATE text directly. replace changes every
    // occurrence of from in that text, and all three arguments are pasted inside quotes as they
    // stand.
    return QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '%1', '%2') "
                          "WHERE type = 'table' AND name = '%3'; PRAGMA writable_schema = OFF;")
        .arg(QString::fromUtf8(from), QString::fromUtf8(to), QString::fromUtf8(table));
}

// A totals table made anew, its columns as the schema's, with what follows them.
QString customerTotalsWith(const char* tail)
{
    // The statement is left open after the last column, so tail must supply any table constraints,
    // the closing parenthesis and options such as WITHOUT ROWID; ")" alone gives a table with no
    // key.
    return QStringLiteral("DROP TABLE 客户月计; CREATE TABLE 客户月计 (年月 TEXT, 客户 TEXT COLLATE NOCASE, "
                          "行数 INTEGER NOT NULL, 金额 INTEGER NOT NULL, 利润金额 INTEGER NOT NULL%1")
        .arg(QString::fromUtf8(tail));
}

bool makeBookOfVersion0(const QString& path)
{
    // VARNHOLT_SCHEMA_DIR is joined with the file name as adjacent string literals, and the whole
    // script is run on path through changeBook.
    QFile schema(QStringLiteral(VARNHOLT_SCHEMA_DIR "/schema-v0.sql"));
    return schema.open(QIODevice::ReadOnly) && changeBook(path, schema.readAll());
}

// The chosen file and what SQLite reads beside it, byte for byte.
QList<QByteArray> chosenFiles(const QString& chosen)
{
    QList<QByteArray> files;
    // The empty suffix stands for the chosen file itself, followed by its journal and its WAL.
    for (const char* suffix : {"", "-journal", "-wal"}) {
        const QString name = chosen + QLatin1String(suffix);
        // A missing file is recorded as the bytes "none", so a file that appears or vanishes also
        // changes the list.
        files << (QFile::exists(name) ? bytesOf(name) : QByteArray("none"));
    }
    return files;
}
}

// A restore takes only the program's own book: every table, column, index,
// trigger and view what data/schema.sql makes, and beyond it plain tables of
// the backup's own. Anything else is refused naming the first difference
// and the books stay byte for byte; the chosen files are only ever read.
class TestRestoreSchema : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aCandidateIsTheProgramsBookObjectForObject_data()
    {
        // A row gives where the chosen file comes from, the SQL run on it, and the exact message
        // expected.
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("categoriesAfter"); // the books'
        QTest::addColumn<QString>("ownNotes");            // what the backup's own table holds after it
        QTest::addColumn<QStringList>("sqlitesAfter");    // the objects of SQLite's names the books hold

        // kept is the category the live books hold, expected after any refusal; fromBackup is
        // LB009's, expected after a successful restore.
        const QStringList kept{QStringLiteral("饮料")};
        const QStringList fromBackup{QStringLiteral("零食")};
        // Every refused row starts from a plain backup and expects the books unchanged, no notes
        // and no sqlite-named objects.
        const auto refused = [&kept](const char* name, const QString& change, const char* reason) {
            QTest::newRow(name) << Source::Backup << change << refusal(reason) << kept << QString() << QStringList();
        };
        refused("an extra trigger",
                QStringLiteral("CREATE TRIGGER 清空库存 AFTER INSERT ON 出库单明细 BEGIN DELETE FROM 库存; END"),
                "多余的触发器 清空库存");
        refused("an extra index", QStringLiteral("CREATE INDEX ix_goods_name ON 商品信息 (商品名称)"),
                "多余的索引 ix_goods_name");
        refused("an extra UNIQUE index", QStringLiteral("CREATE UNIQUE INDEX ix_out_unique ON 出库单 (单号)"),
                "多余的索引 ix_out_unique");
        refused("an extra partial index", QStringLiteral("CREATE INDEX ix_out_sales ON 出库单 (日期) WHERE 类别 = '出库'"),
                "多余的索引 ix_out_sales");
        // Same name and column as the schema's index but UNIQUE, so definitions are compared, not
        // only names.
        refused("the program's index made UNIQUE",
                QStringLiteral("DROP INDEX ix_goods_code; CREATE UNIQUE INDEX ix_goods_code ON 商品信息 (商品编号)"),
                "索引 ix_goods_code 与本程序不符");
        refused("the program's index made partial",
                QStringLiteral("DROP INDEX ix_out_no; CREATE INDEX ix_out_no ON 出库单 (单号) WHERE 单号 IS NOT NULL"),
                "索引 ix_out_no 与本程序不符");
        refused("an index on a table of its own",
                QStringLiteral("CREATE TABLE 备忘 (内容 TEXT); CREATE INDEX ix_notes ON 备忘 (内容)"), "多余的索引 ix_notes");
        refused("a trigger on a table of its own",
                QStringLiteral(
                    "CREATE TABLE 备忘 (内容 TEXT); CREATE TRIGGER notes_kept AFTER DELETE ON 备忘 BEGIN SELECT 1; END"),
                "多余的触发器 notes_kept");
        refused("a view of its own", QStringLiteral("CREATE VIEW 销售 AS SELECT * FROM 出库单"), "多余的视图 销售");
        refused("a virtual table of its own", QStringLiteral("CREATE VIRTUAL TABLE 检索 USING fts5(内容)"), "多余的虚拟表 检索");
        // A view under a totals table's name is refused as the wrong kind of object.
        refused("a totals table made a view",
                QStringLiteral("DROP TABLE 客户月计; CREATE VIEW 客户月计 AS SELECT 年月, 业务员 AS 客户, 行数, 金额, 利润金额 "
                               "FROM 业务员月计"),
                "客户月计 应是表");
        refused("a table of the books made a view",
                QStringLiteral("CREATE TABLE 支出 AS SELECT * FROM 日常支出; DROP TABLE 日常支出; "
                               "CREATE VIEW 日常支出 AS SELECT * FROM 支出"),
                "日常支出 应是表");
        // With ")" alone the table lacks its PRIMARY KEY and WITHOUT ROWID, and the first
        // difference is reported on column 年月.
        refused("a totals table without its key", customerTotalsWith(")"), "表 客户月计 的列 年月 与本程序不符");
        // Columns match, but a table-level CHECK is added, so the difference is reported against
        // the table's definition as a whole.
        refused("an added CHECK", customerTotalsWith(", PRIMARY KEY (年月, 客户), CHECK (金额 >= 0)) WITHOUT ROWID"),
                "表 客户月计 的定义与本程序不符");
        // Only DEFAULT 0 is removed from the stored statement; the column and its rows stay.
        refused("a column without its DEFAULT", rewriteTable("出库单", "还款金额 REAL DEFAULT 0", "还款金额 REAL"),
                "表 出库单 的列 还款金额 与本程序不符");
        refused("a column without NOT NULL",
                customerTotalsWith(", PRIMARY KEY (年月, 客户)) WITHOUT ROWID")
                    .replace(QStringLiteral("行数 INTEGER NOT NULL"), QStringLiteral("行数 INTEGER")),
                "表 客户月计 的列 行数 与本程序不符");
        refused("a column without COLLATE NOCASE", rewriteTable("供应商", "传真 TEXT COLLATE NOCASE", "传真 TEXT"),
                "表 供应商 的列 传真 与本程序不符");
        refused("a column of its own in a table of the books", QStringLiteral("ALTER TABLE 客户 ADD COLUMN 生日 TEXT"),
                "表 客户 的列 生日 与本程序不符");
        // SQLite loads and runs whatever its schema says, whatever the name.
        refused("a trigger under SQLite's name",
                QStringLiteral("PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES ('trigger', 'sqlite_zz', "
                               "'出库单明细', 0, 'CREATE TRIGGER sqlite_zz AFTER INSERT ON 出库单明细 BEGIN DELETE FROM "
                               "库存; END'); PRAGMA writable_schema = OFF;"),
                "多余的触发器 sqlite_zz");
        // The sqlite prefix is written in upper case, and the index still counts as extra.
        refused("a UNIQUE index renamed to SQLite's name in upper case",
                QStringLiteral("CREATE UNIQUE INDEX ix_kinds ON 出库单 (类别); PRAGMA writable_schema = ON; "
                               "UPDATE sqlite_master SET name = 'SQLITE_kinds', sql = replace(sql, 'ix_kinds', "
                               "'SQLITE_kinds') WHERE name = 'ix_kinds'; PRAGMA writable_schema = OFF;"),
                "多余的索引 SQLITE_kinds");
        refused("a view renamed to SQLite's name",
                QStringLiteral("CREATE VIEW 销售 AS SELECT * FROM 出库单; PRAGMA writable_schema = ON; "
                               "UPDATE sqlite_master SET name = 'sqlite_销售', tbl_name = 'sqlite_销售', "
                               "sql = replace(sql, '销售', 'sqlite_销售') WHERE name = '销售'; PRAGMA writable_schema = OFF;"),
                "多余的视图 sqlite_销售");
        // Triggers have names of their own: one under another object's name
        // hides nothing, made before it or after.
        refused("a trigger under an index's name, made before it",
                QStringLiteral("DROP INDEX ix_goods_code; CREATE TRIGGER ix_goods_code AFTER INSERT ON 出库单明细 BEGIN "
                               "DELETE FROM 库存; END; CREATE INDEX ix_goods_code ON 商品信息 (商品编号)"),
                "多余的触发器 ix_goods_code");
        refused("a trigger under a table's name, made before it",
                QStringLiteral("DROP TABLE 计量单位; CREATE TRIGGER 计量单位 AFTER INSERT ON 出库单明细 BEGIN DELETE FROM 库存; "
                               "END; CREATE TABLE 计量单位 (编号 TEXT COLLATE NOCASE, 名称 TEXT COLLATE NOCASE)"),
                "多余的触发器 计量单位");
        // While the trigger still exists, an index under its name is an extra object; once the
        // trigger is dropped first, as in the next row, the name is reported as the wrong kind.
        refused("an index under a trigger's name", QStringLiteral("CREATE INDEX totals_slips_insert ON 出库单 (类别)"),
                "多余的索引 totals_slips_insert");
        refused("an index in a trigger's place",
                QStringLiteral("DROP TRIGGER totals_slips_insert; CREATE INDEX totals_slips_insert ON 出库单 (类别)"),
                "totals_slips_insert 应是触发器");
        refused("a view in an index's place",
                QStringLiteral("DROP INDEX ix_goods_code; CREATE VIEW ix_goods_code AS SELECT * FROM 商品信息"),
                "ix_goods_code 应是索引");
        // The Kelvin sign folds onto k under Unicode, never under SQLite.
        refused("a name only Unicode folds onto the schema's, made before it",
                QStringLiteral("DROP INDEX ix_in_kind_no; CREATE INDEX ix_in_\u212Aind_no ON 入库单 (类别, 单号); "
                               "CREATE INDEX ix_in_kind_no ON 入库单 (类别, 单号)"),
                "多余的索引 ix_in_\u212Aind_no");

        // Rows from here on expect success; the version 0 book is upgraded on the copy, so the
        // books receive LB009.
        QTest::newRow("a backup of version 0, upgraded on the copy")
            << Source::Version0 << QString() << restored << fromBackup << QString() << QStringList();
        // The delivered book is used unchanged and has no categories, so the books end with none.
        QTest::newRow("the delivered book") << Source::Delivered << QString() << restored << QStringList() << QString()
                                            << QStringList();
        QTest::newRow("a book that went through the compaction")
            << Source::Compacted << QString() << restored << fromBackup << QString() << QStringList();
        QTest::newRow("a backup with a plain table of its own")
            << Source::Backup << QStringLiteral("CREATE TABLE 备忘 (内容 TEXT); INSERT INTO 备忘 VALUES ('周一进货')") << restored
            << fromBackup << QStringLiteral("周一进货") << QStringList();
        // The change is replaced in the slot; the copy is put in WAL mode and read from a
        // read-only disk.
        QTest::newRow("a backup in WAL mode without its WAL, on a read-only disk")
            << Source::ReadOnlyWal << QString() << restored << fromBackup << QString() << QStringList();
        // The statistics describe the backup's file, never the books.
        QTest::newRow("a backup after ANALYZE")
            << Source::Backup << QStringLiteral("ANALYZE") << restored << fromBackup << QString() << QStringList();
        // AUTOINCREMENT makes SQLite create sqlite_sequence, which must come across with the
        // table.
        QTest::newRow("a backup whose own table counts with AUTOINCREMENT")
            << Source::Backup
            << QStringLiteral("CREATE TABLE 备忘 (编号 INTEGER PRIMARY KEY AUTOINCREMENT, 内容 TEXT); "
                              "INSERT INTO 备忘 (内容) VALUES ('周一进货')")
            << restored << fromBackup << QStringLiteral("周一进货") << QStringList{QStringLiteral("sqlite_sequence")};
        // The TEXT PRIMARY KEY and the UNIQUE column each get an automatic index, numbered 1 and
        // 2.
        QTest::newRow("a backup whose own table has a key and a UNIQUE column")
            << Source::Backup
            << QStringLiteral("CREATE TABLE 备忘 (编号 TEXT PRIMARY KEY, 内容 TEXT UNIQUE); "
                              "INSERT INTO 备忘 VALUES ('B1', '周一进货')")
            << restored << fromBackup << QStringLiteral("周一进货")
            << QStringList{QStringLiteral("sqlite_autoindex_备忘_1"), QStringLiteral("sqlite_autoindex_备忘_2")};
    }

    void aCandidateIsTheProgramsBookObjectForObject()
    {
        QFETCH(Source, source);
        QFETCH(QString, change);
        QFETCH(QString, told);
        QFETCH(QStringList, categoriesAfter);
        QFETCH(QString, ownNotes);
        QFETCH(QStringList, sqlitesAfter);
        const QString folder = makeBackupFolder();
        QString chosen = folder + QStringLiteral("/2024-03-01-1200.mdb");
        // Stays null unless a disk is mounted; later it decides whether the disk is made
        // read-only.
        std::unique_ptr<SmallDisk> disk;
        if (source == Source::ReadOnlyWal) {
            const QString mounted = folder + QStringLiteral("/光盘");
            // The disk holds four times the live file's size. LeaveToTheCaller makes a refused
            // mount show through disk->mounted so the slot can skip.
            disk = std::make_unique<SmallDisk>(mounted, 4 * QFileInfo(dbPath()).size(), SmallDisk::Refused::LeaveToTheCaller);
            if (!disk->mounted)
                QSKIP("no tmpfs can be mounted here: the read-only disk is not tried");
            chosen = mounted + QStringLiteral("/2024-03-01-1200.mdb");
            // Overrides the row's empty change: the copy is switched to WAL mode on the mounted
            // disk.
            change = QStringLiteral("PRAGMA journal_mode = WAL;");
        }
        // The compaction runs on the live books before the backup copy is taken from them.
        if (source == Source::Compacted)
            QVERIFY(compactDatabase(dbPath()));
        if (source == Source::Delivered)
            chosen = QStringLiteral(VARNHOLT_SHARE_DIR "/db_kcgl.mdb");
        else if (source == Source::Version0)
            QVERIFY(makeBookOfVersion0(chosen));
        else
            QVERIFY(ImmediateBackup::copy(dbPath(), chosen));
        // The delivered book stays untouched; every other source gets LB009 plus the row's change.
        if (source != Source::Delivered)
            QVERIFY(changeBook(chosen, "INSERT INTO 商品类别 (编号, 名称) VALUES ('LB009', '零食');" + change.toUtf8()));
        // No -wal may be left beside the copy before the disk turns read-only, so SQLite cannot
        // create one while reading it.
        if (disk) {
            QVERIFY(!QFile::exists(chosen + QStringLiteral("-wal")));
            QVERIFY(disk->makeReadOnly());
        }
        // Inserted after the copy, so the live books' categories differ from the backup's.
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        const QByteArray before = bytesOf(dbPath());
        const QList<QByteArray> chosenBefore = chosenFiles(chosen);

        restoreChosen(chosen);
        QCOMPARE(MessageBox::shownTexts(), QStringList{told});
        // The chosen file, its journal and its WAL must be byte for byte as before, whether the
        // restore succeeds or not.
        QCOMPARE(chosenFiles(chosen), chosenBefore);
        QCOMPARE(categories(), categoriesAfter);
        // A refused restore must leave the live bytes; an accepted one is checked against the
        // schema exactly, comparing the first lack's text with empty so that a failure prints it.
        if (told != restored) {
            QCOMPARE(bytesOf(dbPath()), before);
        } else {
            auto conn = Mod1::OpenConn();
            QVERIFY(conn);
            const auto lacks = BookSchema::lacking(*conn, BookSchema::Scope::Exact);
            QVERIFY(lacks);
            QCOMPARE(lacks->isEmpty() ? QString() : lacks->constFirst().text(), QString());
        }
        if (!ownNotes.isEmpty())
            QCOMPARE(rowsOf(QStringLiteral("select 内容 from 备忘")), (QList<QVariantList>{{ownNotes}}));
        // Collects the objects whose names start with sqlite, in name order; LIKE ignores ASCII
        // case here.
        QStringList sqlites;
        for (const QVariantList& row :
             rowsOf(QStringLiteral("select name from sqlite_master where name like 'sqlite%' order by name")))
            sqlites << row.value(0).toString();
        QCOMPARE(sqlites, sqlitesAfter);
        // No work file may remain whatever the outcome.
        QVERIFY(!anyWorkFileLeft(appPath() + QStringLiteral("/db_kcgl_temp.mdb")));
    }

    // The hidden network restore holds the book it unpacks to the same check.
    void theNetworkRestoreHoldsItsBookToTheSameCheck_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("categoriesAfter");
        QTest::newRow("an extra trigger") << QStringLiteral(
            "CREATE TRIGGER 清空库存 AFTER INSERT ON 出库单明细 BEGIN DELETE FROM 库存; END")
                                          << refusal("多余的触发器 清空库存") << QStringList{QStringLiteral("饮料")};
        QTest::newRow("a plain table of its own")
            << QStringLiteral("CREATE TABLE 备忘 (内容 TEXT)") << restored << QStringList{QStringLiteral("零食")};
    }

    void theNetworkRestoreHoldsItsBookToTheSameCheck()
    {
        QFETCH(QString, change);
        QFETCH(QString, told);
        QFETCH(QStringList, categoriesAfter);
        makeBackupFolder();
        const QString backup = tempFolder() + QStringLiteral("/served.mdb");
        QVERIFY(ImmediateBackup::copy(dbPath(), backup));
        QVERIFY(changeBook(backup, "INSERT INTO 商品类别 (编号, 名称) VALUES ('LB009', '零食');" + change.toUtf8()));
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        const QByteArray before = bytesOf(dbPath());
        // The served file sits under the www root at NetWorld::remotePath, whose parent folders
        // are made next.
        const QString served = tempFolder() + QStringLiteral("/www/") + NetWorld::remotePath;
        QVERIFY(QDir().mkpath(QFileInfo(served).path()));
        // The changed backup is packed into the zip under the name db_kcgl.mdb.
        QVERIFY(ZipFile::write(served, {{"db_kcgl.mdb", bytesOf(backup)}}));
        NetServers::BusyboxHttpd server(tempFolder() + QStringLiteral("/www"));
        QVERIFY(server.isRunning());
        // The app is set up to run from a USB stick and pointed at the server over http before
        // ComDown is clicked.
        QVERIFY(NetWorld::runFromUsbStick(appPath()));
        QVERIFY(NetWorld::setServer("http", server.host()));

        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(openWindow(), "ComDown");
        QCOMPARE(MessageBox::shownTexts(), QStringList{told});
        QCOMPARE(categories(), categoriesAfter);
        // Only a refusal promises unchanged live bytes; an accepted restore is judged by its
        // categories.
        if (told != restored)
            QCOMPARE(bytesOf(dbPath()), before);
    }
};

VARNHOLT_TEST(TestRestoreSchema)
#include "tst_restoreschema.moc"
