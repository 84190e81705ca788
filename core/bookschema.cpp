#include "bookschema.h"
#include "salestotals.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace {
// One table, index or trigger of a new book, with the statement that makes it.
struct Object {
    QString type;
    QString name;
    QString sql;
    QStringList columns; // of a table
};

struct Schema {
    QList<Object> objects; // in the order the schema makes them
    QString error;         // why the schema could not be read: a fault of the build
};

QStringList readColumn(sqlite3* db, const char* sql, const QString& bound = {})
{
    QStringList values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return values;
    const QByteArray utf8 = bound.toUtf8();
    if (!bound.isNull())
        sqlite3_bind_text(statement, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
    }
    sqlite3_finalize(statement);
    return values;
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
    const QStringList rows = readColumn(db, "select type, name, sql from sqlite_master where sql is not null order by rowid");
    for (qsizetype i = 0; i + 2 < rows.size(); i += 3) {
        Object object{rows[i], rows[i + 1], rows[i + 2], {}};
        if (object.type == QLatin1String("table"))
            object.columns = readColumn(db, "select name from pragma_table_xinfo(?)", object.name);
        schema.objects << object;
    }
    sqlite3_close(db);
    return schema;
}

const Schema& schema()
{
    static const Schema read = readSchema();
    return read;
}

bool isTotals(const QString& table) { return SalesTotals::tables().contains(table, Qt::CaseInsensitive); }

// Names compare as SQLite compares them: without regard to Latin case.
QString key(const QString& name) { return name.toLower(); }

// The names of the book's columns of a table, none when it has no such table.
DbResult<QSet<QString>> columnsOf(DbSession& session, const QString& table)
{
    auto rows = session.query(QStringLiteral("select name from pragma_table_xinfo(?)"), {table});
    if (!rows)
        return rows.error();
    QSet<QString> names;
    for (int r = 0; r < rows->count(); ++r)
        names.insert(key(rows->text(r, QStringLiteral("name"))));
    return names;
}

// The book's indexes and triggers of its own making, by name: their normalised statements.
DbResult<QHash<QString, QString>> statementsOf(DbSession& session)
{
    auto rows = session.query(
        QStringLiteral("select name, sql from sqlite_master where type in ('index', 'trigger') and sql is not null"));
    if (!rows)
        return rows.error();
    QHash<QString, QString> statements;
    for (int r = 0; r < rows->count(); ++r)
        statements.insert(key(rows->text(r, QStringLiteral("name"))),
                          BookSchema::normalised(rows->text(r, QStringLiteral("sql"))));
    return statements;
}

DbError schemaUnread() { return DbError{SQLITE_INTERNAL, QStringLiteral("schema.sql: ") + schema().error}; }

QString quoted(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
}

QString BookSchema::normalised(QString sql)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression aroundPunctuation(QStringLiteral(" ?([(),;]) ?"));
    return sql.replace(blanks, QStringLiteral(" ")).replace(aroundPunctuation, QStringLiteral("\\1")).trimmed();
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

bool BookSchema::Lack::derived() const { return (kind != Table && kind != Column) || isTotals(name); }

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
    case OtherIndex:
        return QStringLiteral("索引 %1 与本程序不符").arg(name);
    case OtherTrigger:
        return QStringLiteral("触发器 %1 与本程序不符").arg(name);
    }
    return {};
}

DbResult<QList<BookSchema::Lack>> BookSchema::lacking(DbSession& session, Scope scope)
{
    if (!schema().error.isEmpty())
        return schemaUnread();
    QList<Lack> lacks;
    for (const Object& object : schema().objects) {
        if (object.type != QLatin1String("table") || (scope == Scope::BookTables && isTotals(object.name)))
            continue;
        const auto held = columnsOf(session, object.name);
        if (!held)
            return held.error();
        if (held->isEmpty()) {
            lacks << Lack{Lack::Table, object.name, {}};
            continue;
        }
        for (const QString& column : object.columns) {
            if (!held->contains(key(column)))
                lacks << Lack{Lack::Column, object.name, column};
        }
    }
    if (scope == Scope::BookTables)
        return lacks;
    const auto held = statementsOf(session);
    if (!held)
        return held.error();
    for (const bool triggers : {false, true}) {
        for (const Object& object : schema().objects) {
            if (object.type != (triggers ? QLatin1String("trigger") : QLatin1String("index")))
                continue;
            const auto statement = held->constFind(key(object.name));
            if (statement == held->cend())
                lacks << Lack{triggers ? Lack::Trigger : Lack::Index, object.name, {}};
            else if (*statement != normalised(object.sql))
                lacks << Lack{triggers ? Lack::OtherTrigger : Lack::OtherIndex, object.name, {}};
        }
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
    auto held = session.query(QStringLiteral("select name from sqlite_master"));
    if (!held)
        return held.error();
    QSet<QString> names;
    for (int r = 0; r < held->count(); ++r)
        names.insert(key(held->text(r, QStringLiteral("name"))));
    for (const Object& object : schema().objects) {
        const bool derived = object.type != QLatin1String("table") || isTotals(object.name);
        if (!derived || names.contains(key(object.name)))
            continue;
        if (auto made = session.exec(object.sql); !made)
            return made.error();
    }
    return totalsMoved ? SalesTotals::rebuild(session) : DbStatus();
}
