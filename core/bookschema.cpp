#include "bookschema.h"
#include "salestotals.h"
#include "sqltext.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace {
using BookSchema::Column;
using BookSchema::Object;

struct Schema {
    QList<Object> objects; // in the order the schema makes them
    QString error;         // why the schema could not be read: a fault of the build
};

DbError errorOf(sqlite3* db) { return DbError{sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))}; }

QString textAt(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text) : QString();
}

// The rows of a statement with at most one text bound, each value a text
// (null for NULL).
DbResult<QList<QStringList>> rowsOf(sqlite3* db, const char* sql, const QString& bound = {})
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return errorOf(db);
    const QByteArray utf8 = bound.toUtf8();
    if (!bound.isNull())
        sqlite3_bind_text(statement, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    QList<QStringList> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            values << textAt(statement, c);
        rows << values;
    }
    const DbResult<QList<QStringList>> read = rc == SQLITE_DONE ? DbResult<QList<QStringList>>(rows) : errorOf(db);
    sqlite3_finalize(statement);
    return read;
}

// A table's columns: what table_xinfo tells, and the collation it does not.
DbResult<QList<Column>> columnsOf(sqlite3* db, const QString& table)
{
    const auto rows = rowsOf(db, "select name, type, dflt_value, \"notnull\", pk, hidden from pragma_table_xinfo(?)", table);
    if (!rows)
        return rows.error();
    QList<Column> columns;
    const QByteArray tableName = table.toUtf8();
    for (const QStringList& row : *rows) {
        Column column{row[0], row[1], row[2], {}, row[3] == QLatin1String("1"), row[4].toInt(), row[5].toInt()};
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(db, "main", tableName.constData(), row[0].toUtf8().constData(), nullptr, &collation,
                                          nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return errorOf(db);
        column.collation = QString::fromUtf8(collation);
        columns << column;
    }
    return columns;
}

// Made once, by running the schema in a database of memory and reading back
// what it made, as SQLite keeps it.
Schema readSchema()
{
    static const char text[] =
#include "schematext.inc"
        ;
    Schema schema;
    sqlite3* db = nullptr;
    char* failure = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK || sqlite3_exec(db, text, nullptr, nullptr, &failure) != SQLITE_OK) {
        schema.error = failure ? QString::fromUtf8(failure) : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_free(failure);
        sqlite3_close(db);
        return schema;
    }
    if (auto objects = BookSchema::objectsOf(db))
        schema.objects = *objects;
    else
        schema.error = objects.error().text();
    sqlite3_close(db);
    return schema;
}

const Schema& schema()
{
    static const Schema read = readSchema();
    return read;
}

bool isTotals(const QString& table) { return SalesTotals::tables().contains(table, Qt::CaseInsensitive); }

using SqlText::foldedName;
using SqlText::normalised;

const QLatin1String tableType("table");
const QLatin1String indexType("index");
const QLatin1String triggerType("trigger");
const QLatin1String viewType("view");
const QLatin1String virtualType("virtual table");

// An object as SQLite finds it: by its name folded, triggers apart from
// the tables, views and indexes, which share their names.
QString keyOf(const QString& type, const QString& name)
{
    return (type == triggerType ? QStringLiteral("trigger ") : QStringLiteral("object ")) + foldedName(name);
}

QString keyOf(const Object& object) { return keyOf(object.type, object.name); }

// The key of an object of the other namespace under the same name.
QString otherKeyOf(const QString& type, const QString& name)
{
    return keyOf(type == triggerType ? tableType : triggerType, name);
}

// Names SQLite keeps for itself, whatever their case.
bool isSqlitesName(const QString& name) { return foldedName(name).startsWith(QLatin1String("sqlite_")); }

using Lack = BookSchema::Lack;

Lack::Kind lackedKind(const QString& type)
{
    if (type == indexType)
        return Lack::Index;
    if (type == triggerType)
        return Lack::Trigger;
    return type == viewType ? Lack::View : Lack::Table;
}

Lack::Kind otherKind(const QString& type)
{
    if (type == indexType)
        return Lack::OtherIndex;
    return type == triggerType ? Lack::OtherTrigger : Lack::OtherView;
}

QString typeWord(const QString& type)
{
    if (type == indexType)
        return QStringLiteral("索引");
    if (type == triggerType)
        return QStringLiteral("触发器");
    if (type == viewType)
        return QStringLiteral("视图");
    return type == virtualType ? QStringLiteral("虚拟表") : QStringLiteral("表");
}

// A virtual table runs a module's code on every read: only a plain table
// may be the book's own.
QString typeOf(const Object& object)
{
    if (object.type == tableType && SqlText::tokens(object.sql).mid(0, 2) == QStringList{"create", "virtual"})
        return virtualType;
    return object.type;
}

// The tables SQLite makes as it defines them: the counters of AUTOINCREMENT
// and what ANALYZE gathers, by name folded.
const QHash<QString, QString>& sqliteTables()
{
    static const QHash<QString, QString> tables = [] {
        QHash<QString, QString> made;
        for (const char* sql :
             {"CREATE TABLE sqlite_sequence(name,seq)", "CREATE TABLE sqlite_stat1(tbl,idx,stat)",
              "CREATE TABLE sqlite_stat2(tbl,idx,sampleno,sample)", "CREATE TABLE sqlite_stat3(tbl,idx,neq,nlt,ndlt,sample)",
              "CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)"}) {
            const QStringList tokens = SqlText::tokens(QString::fromLatin1(sql));
            made.insert(tokens.value(2), tokens.join(QLatin1Char(' ')));
        }
        return made;
    }();
    return tables;
}

bool isSqlitesTable(const Object& object)
{
    const auto found = sqliteTables().constFind(foldedName(object.name));
    return object.type == tableType && found != sqliteTables().cend() && *found == normalised(object.sql);
}

bool isStatistics(const Object& object)
{
    return isSqlitesTable(object) && foldedName(object.name).startsWith(QLatin1String("sqlite_stat"));
}

// An index SQLite made from a table's own statement for its key or a UNIQUE
// column: it has no statement of its own.
bool isAutomaticIndex(const Object& object, const QSet<QString>& tables)
{
    return object.type == indexType && object.sql.isEmpty()
           && foldedName(object.name).startsWith(QLatin1String("sqlite_autoindex_")) && tables.contains(foldedName(object.table));
}

// How the book's table differs from the schema's: the columns the schema
// has, in its order, then the book's own; then the rest of its definition.
QList<Lack> tableDifferences(const Object& wanted, const Object& held, BookSchema::Scope scope)
{
    QList<Lack> lacks;
    QHash<QString, Column> columns;
    for (const Column& column : held.columns)
        columns.insert(foldedName(column.name), column);
    const bool exact = scope == BookSchema::Scope::Exact;
    for (const Column& column : wanted.columns) {
        const auto found = columns.constFind(foldedName(column.name));
        if (found == columns.cend())
            lacks << Lack{Lack::Column, wanted.name, column.name, {}};
        else if (exact && *found != column)
            lacks << Lack{Lack::OtherColumn, wanted.name, column.name, {}};
    }
    if (!exact)
        return lacks;
    for (const Column& column : held.columns) {
        if (std::none_of(wanted.columns.cbegin(), wanted.columns.cend(),
                         [&column](const Column& own) { return foldedName(own.name) == foldedName(column.name); }))
            lacks << Lack{Lack::OtherColumn, wanted.name, column.name, {}};
    }
    if (lacks.isEmpty() && normalised(held.sql) != normalised(wanted.sql))
        lacks << Lack{Lack::OtherTable, wanted.name, {}, {}};
    return lacks;
}

DbError schemaUnread() { return DbError{SQLITE_INTERNAL, QStringLiteral("schema.sql: ") + schema().error}; }

QString quoted(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
}

QString BookSchema::Column::text() const
{
    return QStringList{name,
                       type,
                       collation,
                       defaultValue.isNull() ? QStringLiteral("null") : defaultValue,
                       notNull ? QStringLiteral("not null") : QStringLiteral("nullable"),
                       QStringLiteral("key %1").arg(key),
                       QStringLiteral("hidden %1").arg(hidden)}
        .join(QLatin1Char(' '));
}

DbResult<QList<BookSchema::Object>> BookSchema::objectsOf(sqlite3* db)
{
    // SQLite reads every row, whatever its name, in this order.
    const auto rows = rowsOf(db, "select type, name, tbl_name, sql from sqlite_master order by rowid");
    if (!rows)
        return rows.error();
    QList<Object> objects;
    for (const QStringList& row : *rows) {
        // SQLite takes the type in any case.
        Object object{foldedName(row[0]), row[1], row[2], row[3], {}};
        if (typeOf(object) == tableType) {
            auto columns = columnsOf(db, object.name);
            if (!columns)
                return columns.error();
            object.columns = *columns;
        }
        objects << object;
    }
    return objects;
}

const QStringList& BookSchema::bookTables()
{
    static const QStringList tables = [] {
        QStringList names;
        for (const Object& object : schema().objects) {
            if (object.type == QLatin1String("table") && !isTotals(object.name))
                names << object.name;
        }
        return names;
    }();
    return tables;
}

bool BookSchema::Lack::derived() const
{
    switch (kind) {
    case Table:
    case Column:
        return isTotals(name);
    case Index:
    case Trigger:
    case OtherIndex:
    case OtherTrigger:
        return true;
    default:
        return false;
    }
}

QString BookSchema::Lack::text() const
{
    switch (kind) {
    case Table:
        return QStringLiteral("缺少表 ") + name;
    case Column:
        return QStringLiteral("表 %1 缺少列 %2").arg(name, column);
    case Index:
        return QStringLiteral("缺少索引 ") + name;
    case Trigger:
        return QStringLiteral("缺少触发器 ") + name;
    case View:
        return QStringLiteral("缺少视图 ") + name;
    case OtherIndex:
        return QStringLiteral("索引 %1 与本程序不符").arg(name);
    case OtherTrigger:
        return QStringLiteral("触发器 %1 与本程序不符").arg(name);
    case OtherView:
        return QStringLiteral("视图 %1 与本程序不符").arg(name);
    case OtherKind:
        return QStringLiteral("%1 应是%2").arg(name, typeWord(type));
    case OtherColumn:
        return QStringLiteral("表 %1 的列 %2 与本程序不符").arg(name, column);
    case OtherTable:
        return QStringLiteral("表 %1 的定义与本程序不符").arg(name);
    case Extra:
        return QStringLiteral("多余的%1 %2").arg(typeWord(type), name);
    }
    return {};
}

DbResult<QList<BookSchema::Lack>> BookSchema::lacking(DbSession& session, Scope scope)
{
    if (!schema().error.isEmpty())
        return schemaUnread();
    const auto read = objectsOf(session.handle());
    if (!read)
        return read.error();
    // SQLite refuses a file with two of a key: should one slip by, the
    // first is compared and the other is extra.
    QHash<QString, const Object*> held;
    for (const Object& object : *read) {
        if (!held.contains(keyOf(object)))
            held.insert(keyOf(object), &object);
    }
    QSet<const Object*> compared;
    QList<Lack> lacks;
    for (const QLatin1String& type : {tableType, indexType, triggerType, viewType}) {
        if (scope == Scope::BookTables && type != tableType)
            break;
        for (const Object& wanted : schema().objects) {
            if (wanted.type != type || (scope == Scope::BookTables && isTotals(wanted.name)))
                continue;
            // One of the name in the other namespace stands where the schema has this one.
            const Object* found = held.value(keyOf(type, wanted.name), held.value(otherKeyOf(type, wanted.name)));
            compared.insert(found);
            if (!found)
                lacks << Lack{lackedKind(type), wanted.name, {}, {}};
            else if (typeOf(*found) != type)
                lacks << Lack{Lack::OtherKind, wanted.name, {}, type};
            else if (type == tableType)
                lacks << tableDifferences(wanted, *found, scope);
            else if (normalised(found->sql) != normalised(wanted.sql))
                lacks << Lack{otherKind(type), wanted.name, {}, {}};
        }
    }
    if (scope != Scope::Exact)
        return lacks;
    QSet<QString> tables;
    for (const Object& object : *read) {
        if (typeOf(object) == tableType)
            tables.insert(foldedName(object.name));
    }
    // Beyond the schema's objects, SQLite's own and plain tables of the
    // book's own alone: anything else under SQLite's names is the file's.
    for (const Object& object : *read) {
        if (compared.contains(&object) || isSqlitesTable(object) || isAutomaticIndex(object, tables))
            continue;
        const QString type = typeOf(object);
        if (type != tableType || isSqlitesName(object.name))
            lacks << Lack{Lack::Extra, object.name, {}, type};
    }
    return lacks;
}

bool BookSchema::lacksEveryTable(const QList<Lack>& lacks)
{
    return std::count_if(lacks.cbegin(), lacks.cend(),
                         [](const Lack& lack) { return lack.kind == Lack::Table && !lack.derived(); })
           == bookTables().size();
}

DbStatus BookSchema::makeDerivedAnew(DbSession& session)
{
    const auto lacks = lacking(session);
    if (!lacks)
        return lacks.error();
    bool totalsMoved = false;
    for (const Lack& lack : *lacks) {
        if (!lack.derived())
            continue;
        totalsMoved = totalsMoved || (lack.kind != Lack::Index && lack.kind != Lack::OtherIndex);
        // What stands under the name is not the schema's: it goes first. A
        // table lacking two columns is named twice, and a dropped table took
        // its indexes with it.
        QString drop;
        if (lack.kind == Lack::Column)
            drop = QStringLiteral("DROP TABLE IF EXISTS ");
        else if (lack.kind == Lack::OtherIndex)
            drop = QStringLiteral("DROP INDEX IF EXISTS ");
        else if (lack.kind == Lack::OtherTrigger)
            drop = QStringLiteral("DROP TRIGGER IF EXISTS ");
        if (!drop.isEmpty()) {
            if (auto dropped = session.exec(drop + quoted(lack.name)); !dropped)
                return dropped.error();
        }
    }
    // Read again: a table dropped took its indexes with it.
    const auto held = objectsOf(session.handle());
    if (!held)
        return held.error();
    QSet<QString> keys;
    for (const Object& object : *held)
        keys.insert(keyOf(object));
    for (const Object& object : schema().objects) {
        const bool derived = object.type != QLatin1String("table") || isTotals(object.name);
        if (!derived || keys.contains(keyOf(object)))
            continue;
        if (auto made = session.exec(object.sql); !made)
            return made.error();
    }
    return totalsMoved ? SalesTotals::rebuild(session) : DbStatus();
}

DbStatus BookSchema::dropStatistics(DbSession& session)
{
    const auto read = objectsOf(session.handle());
    if (!read)
        return read.error();
    for (const Object& object : *read) {
        if (!isStatistics(object))
            continue;
        if (auto dropped = session.exec(QStringLiteral("DROP TABLE ") + quoted(object.name)); !dropped)
            return dropped.error();
    }
    return {};
}
