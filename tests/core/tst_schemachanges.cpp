/*
 * Builds a sound book once from data/schema.sql in an in-memory SQLite database, keeping its
 * serialized bytes and its objects as BookSchema::objectsOf reads them. The helpers then compose
 * SQL scripts that change one object of that book in one way, each paired with the one line the
 * check should print, or an empty string. The data function makes rows for each object by its
 * type, plus rows for objects SQLite creates itself. Each test run writes the bytes to a temporary
 * file, runs the script, and compares what BookSchema::lacking reports in Exact scope against the
 * expected line.
 */
#include "bookschema.h"
#include "dbsession.h"
#include "fixture.h"
#include "schemabook.h"

#include <QFile>
#include <sqlite3.h>

namespace {
using BookSchema::Object;

// A new book as data/schema.sql makes it, and its objects as SQLite keeps them.
struct SoundBook {
    // The serialized image of the in-memory database; it stays empty if opening, running the
    // schema or serializing fails.
    QByteArray bytes;
    // Left empty if the objects cannot be read, which the data function's QVERIFY then catches.
    QList<Object> objects;
};

const SoundBook& soundBook()
{
    // A function-local static is built once, on first use, and every data row and test run shares
    // it.
    static const SoundBook book = [] {
        SoundBook made;
        QFile schema(SchemaBook::schemaFile("schema.sql"));
        sqlite3* db = nullptr;
        if (schema.open(QIODevice::ReadOnly) && sqlite3_open(":memory:", &db) == SQLITE_OK
            && sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_int64 size = 0;
            // With flags 0, sqlite3_serialize returns a copy allocated by SQLite, so it is freed
            // with sqlite3_free once QByteArray holds its own copy.
            unsigned char* data = sqlite3_serialize(db, "main", &size, 0);
            made.bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
            sqlite3_free(data);
            if (const auto objects = BookSchema::objectsOf(db))
                made.objects = *objects;
        }
        sqlite3_close(db);
        return made;
    }();
    return book;
}

QString quotedName(QString name)
{
    // Doubles any inner quotes, so a"b becomes "a""b".
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
QString literal(QString text)
{
    // Doubles any inner apostrophes, so o'k becomes 'o''k'.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The object's statement under another name: the first name a statement says is its own.
QString renamed(const Object& object, const QString& name)
{
    QString sql = object.sql;
    // Only the first occurrence is replaced, so a later mention of the same text, such as in a
    // body, is left alone.
    return sql.replace(sql.indexOf(object.name), object.name.size(), quotedName(name));
}

QString dropped(const Object& object)
{
    // Builds the DROP from the lower-case type SQLite stores, so index becomes DROP INDEX "name";.
    return QStringLiteral("DROP %1 %2;").arg(object.type.toUpper(), quotedName(object.name));
}

// Rewrites the schema's row of the object in place, as a tool that edits
// the schema would: SQLite loads what it then says.
QString rewritten(const Object& object, const QString& assignments)
{
    // The WHERE clause matches by the object's own name, so only that object's row changes;
    // writable_schema is switched off again in the same script.
    return QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET %1 WHERE name = %2; "
                          "PRAGMA writable_schema = OFF;")
        .arg(assignments, literal(object.name));
}

// A copy of the object whose row then takes the name, in its statement too,
// so that SQLite loads it under a name it keeps for itself.
QString copiedUnder(const Object& object, const QString& name)
{
    Object copy = object;
    copy.name = QStringLiteral("copy_of_") + object.name;
    // A table or a view is its own tbl_name.
    const QString table = object.table == object.name ? literal(name) : QStringLiteral("tbl_name");
    // The copy is first created legally under copy_of_ plus the name, and then its row is given
    // the reserved name. For an index or trigger, tbl_name keeps its own column value, so the copy
    // still points at the same table.
    return renamed(object, copy.name) + QLatin1Char(';')
           + rewritten(copy, QStringLiteral("name = %1, tbl_name = %2, sql = %3")
                                 .arg(literal(name), table, literal(renamed(object, name))));
}

// The object made anew after the statement: it and what stands on it.
QString remadeAfter(const Object& object, const QString& statement)
{
    // Dropping comes first, so the statement's object enters sqlite_master before the object is
    // remade.
    QStringList statements{dropped(object), statement};
    for (const Object& other : soundBook().objects) {
        // Dropping a table also drops the objects on it, so for a table they are recreated from
        // the sound book as well.
        const bool onIt = object.type == QLatin1String("table") && other.table == object.name;
        if (other.name == object.name || onIt)
            statements << other.sql;
    }
    return statements.join(QStringLiteral(";\n")) + QLatin1Char(';');
}

// A trigger that empties the stock at every sale, under the name.
QString stockEmptier(const QString& name)
{
    // The statement runs right after the named object is dropped, so the trigger is put on a table
    // other than the one just dropped.
    const QString on = name == QStringLiteral("出库单明细") ? QStringLiteral("出库单") : QStringLiteral("出库单明细");
    return QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN DELETE FROM 库存; END").arg(quotedName(name), on);
}

QString indexUnder(const QString& name) { return QStringLiteral("CREATE INDEX %1 ON 商品信息 (商品名称)").arg(quotedName(name)); }

// True if any other object of the sound book names this table as its table.
bool hasDependents(const Object& table)
{
    const auto& objects = soundBook().objects;
    return std::any_of(objects.cbegin(), objects.cend(),
                       [&table](const Object& other) { return other.table == table.name && other.name != table.name; });
}

void addRow(const Object& object, const char* change, const QString& sql, const QString& told)
{
    // Rows are named type, name and change, for example "index X: lacking".
    QTest::addRow("%s %s: %s", qPrintable(object.type), qPrintable(object.name), change) << sql << told;
}

void addTableRows(const Object& table)
{
    const QString& name = table.name;
    // Only the text changes, with a line break before each comma, and the check is expected to
    // print nothing.
    addRow(table, "laid out otherwise", rewritten(table, QStringLiteral("sql = replace(sql, ',', char(10) || ' , ')")), {});
    addRow(table, "a column of its own", QStringLiteral("ALTER TABLE %1 ADD COLUMN 自加 TEXT;").arg(quotedName(name)),
           QStringLiteral("表 %1 的列 自加 与本程序不符").arg(name));
    QString checked = table.sql;
    // Inserts before the last ')', so CREATE TABLE t (a, b) becomes CREATE TABLE t (a, b, CHECK
    // (1)).
    checked.insert(checked.lastIndexOf(QLatin1Char(')')), QStringLiteral(", CHECK (1)"));
    addRow(table, "a CHECK of its own", rewritten(table, QStringLiteral("sql = ") + literal(checked)),
           QStringLiteral("表 %1 的定义与本程序不符").arg(name));
    // Only a table that nothing depends on is turned into a view, so the drop removes nothing else
    // and one line stays the expected answer.
    if (!hasDependents(table)) {
        addRow(table, "made a view", dropped(table) + QStringLiteral("CREATE VIEW %1 AS SELECT 1;").arg(quotedName(name)),
               name + QStringLiteral(" 应是表"));
    }
}

void addIndexRows(const Object& index)
{
    const QString& name = index.name;
    const QString other = QStringLiteral("索引 %1 与本程序不符").arg(name);
    addRow(index, "laid out otherwise", rewritten(index, QStringLiteral("sql = replace(sql, ' ON ', ' /* 索引 */ on ')")), {});
    addRow(index, "lacking", dropped(index), QStringLiteral("缺少索引 ") + name);
    addRow(index, "made UNIQUE",
           dropped(index) + QString(index.sql).replace(QStringLiteral("CREATE INDEX"), QStringLiteral("CREATE UNIQUE INDEX")),
           other);
    addRow(index, "made partial", dropped(index) + index.sql + QStringLiteral(" WHERE 1 = 1"), other);
    addRow(index, "a view in its place", dropped(index) + QStringLiteral("CREATE VIEW %1 AS SELECT 1;").arg(quotedName(name)),
           name + QStringLiteral(" 应是索引"));
    // Only names containing a lower-case k get this row.
    if (name.contains(QLatin1Char('k'))) {
        // U+212A folds onto k under Unicode, never under SQLite.
        const QString lookalike = QString(name).replace(QLatin1Char('k'), QChar(0x212A));
        // remadeAfter drops the index, creates the look-alike, then restores the index, so the
        // look-alike comes first.
        addRow(index, "a look-alike made before it", remadeAfter(index, renamed(index, lookalike)),
               QStringLiteral("多余的索引 ") + lookalike);
    }
}

void addTriggerRows(const Object& trigger)
{
    const QString& name = trigger.name;
    addRow(trigger, "laid out otherwise",
           rewritten(trigger, QStringLiteral("sql = replace(sql, ' BEGIN', char(10) || '-- 触发' || char(10) || 'begin')")), {});
    addRow(trigger, "lacking", dropped(trigger), QStringLiteral("缺少触发器 ") + name);
    addRow(trigger, "a literal with a blank", rewritten(trigger, QStringLiteral("sql = replace(sql, '''出库''', '''出库 ''')")),
           QStringLiteral("触发器 %1 与本程序不符").arg(name));
    addRow(trigger, "an index in its place", dropped(trigger) + indexUnder(name), name + QStringLiteral(" 应是触发器"));
    addRow(trigger, "an index of its name", indexUnder(name), QStringLiteral("多余的索引 ") + name);
}

// The word placed in the told line for each type that SQLite stores.
const QMap<QString, const char*> typeWords{{QStringLiteral("table"), "表"},
                                           {QStringLiteral("index"), "索引"},
                                           {QStringLiteral("trigger"), "触发器"},
                                           {QStringLiteral("view"), "视图"}};

// What every object shares: copies under SQLite's names in either case,
// and for a table or an index, a trigger of its name made before it.
void addRowsOfAnyObject(const Object& object)
{
    // Each prefix gives its own row, so one row uses the lower-case spelling and one the
    // upper-case spelling.
    for (const char* prefix : {"sqlite_", "SQLITE_"}) {
        const QString copy = QLatin1String(prefix) + object.name;
        addRow(object, prefix, copiedUnder(object, copy),
               QStringLiteral("多余的%1 %2").arg(QString::fromUtf8(typeWords.value(object.type)), copy));
    }
    if (object.type == QLatin1String("table") || object.type == QLatin1String("index"))
        addRow(object, "a trigger of its name made before it", remadeAfter(object, stockEmptier(object.name)),
               QStringLiteral("多余的触发器 ") + object.name);
}
}

// A restore's check held to every object of the schema: each row changes a
// sound book in one way and the check tells that one change in one line, or
// nothing where SQLite makes the same book.
class TestSchemaChanges : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void eachChangeIsToldInItsOneLine_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        // An empty object list means the sound book failed to build, and no per-object rows could
        // follow.
        QVERIFY(!soundBook().objects.isEmpty());
        // The unchanged book must produce no line.
        QTest::newRow("the sound book") << QString() << QString();
        for (const Object& object : soundBook().objects) {
            if (object.type == QLatin1String("table"))
                addTableRows(object);
            else if (object.type == QLatin1String("index"))
                addIndexRows(object);
            else
                addTriggerRows(object);
            addRowsOfAnyObject(object);
        }
        // A view the sound book lacks, built by hand with type, name, table and statement, and
        // with its last member left empty.
        const Object view{QStringLiteral("view"),
                          QStringLiteral("销售"),
                          QStringLiteral("销售"),
                          QStringLiteral("CREATE VIEW 销售 AS SELECT * FROM 出库单"),
                          {}};
        addRowsOfAnyObject(view);
        const Object statistics{QStringLiteral("table"),
                                QStringLiteral("stat"),
                                QStringLiteral("stat"),
                                QStringLiteral("CREATE TABLE stat(tbl,idx,stat,extra)"),
                                {}};
        // A statistics table with an extra column, put under SQLite's own name through
        // copiedUnder, is reported as surplus.
        QTest::newRow("SQLite's statistics defined otherwise")
            << copiedUnder(statistics, QStringLiteral("sqlite_stat1")) << QStringLiteral("多余的表 sqlite_stat1");
        // The sqlite_stat1 that ANALYZE makes, and each row below, is expected to produce no line.
        QTest::newRow("SQLite's statistics") << QStringLiteral("ANALYZE;") << QString();
        // AUTOINCREMENT makes SQLite keep a counter table once a row is inserted.
        QTest::newRow("a counter of AUTOINCREMENT")
            << QStringLiteral("CREATE TABLE 备忘 (编号 INTEGER PRIMARY KEY AUTOINCREMENT, 内容 TEXT); "
                              "INSERT INTO 备忘 (内容) VALUES ('周一进货');")
            << QString();
        // PRIMARY KEY on a TEXT column and UNIQUE make SQLite create automatic indexes.
        QTest::newRow("the automatic indexes of a table of its own")
            << QStringLiteral("CREATE TABLE 备忘 (编号 TEXT PRIMARY KEY, 内容 TEXT UNIQUE);") << QString();
    }

    void eachChangeIsToldInItsOneLine()
    {
        QFETCH(QString, change);
        QFETCH(QString, told);
        const QString path = tempFolder() + QStringLiteral("/changed.mdb");
        QFile book(path);
        // Each run starts from a fresh copy of the bytes, so no row sees another row's change.
        QVERIFY(book.open(QIODevice::WriteOnly) && book.write(soundBook().bytes) == soundBook().bytes.size());
        book.close();
        // failed holds SchemaBook::run's error text and is empty when the script succeeded.
        const QString failed = SchemaBook::run(path, "PRAGMA synchronous = OFF;" + change.toUtf8());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        auto session = Database::openFile(path);
        QVERIFY(session);
        // Exact scope is the one the rows' expected lines are written for.
        const auto lacks = BookSchema::lacking(*session, BookSchema::Scope::Exact);
        QVERIFY(lacks);
        QStringList lines;
        for (const BookSchema::Lack& lack : *lacks)
            lines << lack.text();
        // An empty told means no line at all; otherwise exactly that single line.
        QCOMPARE(lines, told.isEmpty() ? QStringList() : QStringList{told});
    }
};

VARNHOLT_TEST(TestSchemaChanges)
#include "tst_schemachanges.moc"
