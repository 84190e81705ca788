#pragma once
#include "dbsession.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a new book of the current version holds, as data/schema.sql says it,
// and how a book differs from it: what it lacks, or, held to it exactly,
// anything else it holds but plain tables of its own.
namespace BookSchema {

// One column of a table as SQLite reads its definition.
struct Column {
    QString name;
    QString type;
    QString defaultValue; // the expression as written; null when it has none
    QString collation;
    bool notNull = false;
    int key = 0;    // its place in the primary key; 0 outside it
    int hidden = 0; // 0 for a stored column, else how it is generated
    bool operator==(const Column&) const = default;
    // "名称 TEXT NOCASE null nullable key 0 hidden 0", for a test's comparison
    QString text() const;
};

// One table, index, trigger or view, with the statement that made it and,
// for a table, its columns.
struct Object {
    QString type;
    QString name;
    QString table;
    QString sql;
    QList<Column> columns;
};

// Every row of the database's schema, SQLite's own included, in the order
// SQLite reads them, the type in lower case: the one reading by which the
// schema's book and any other are compared.
DbResult<QList<Object>> objectsOf(sqlite3* db);

// The tables of the books themselves, in the schema's order: every table
// but the sales totals, which are derived from them.
const QStringList& bookTables();

// One way a book differs from the schema: a table, a column of a table, an
// index, a trigger or a view it lacks, or one of the name whose statement is
// another (compared token by token); held to the schema exactly, also an
// object of another kind than the schema's, a column or a table defined
// otherwise, and an object the schema has not made that is neither a plain
// table nor one of SQLite's own. Objects are found as SQLite finds them: by
// the name with its ASCII letters folded, triggers apart from the rest.
struct Lack {
    enum Kind {
        Table,
        Column,
        Index,
        Trigger,
        View,
        OtherIndex,
        OtherTrigger,
        OtherView,
        OtherKind,   // another kind of object, in either namespace, stands where the schema has one of type
        OtherColumn, // column defined otherwise, or one the schema lacks
        OtherTable,  // a key, a check or WITHOUT ROWID of its own
        Extra,       // an index, trigger, view or virtual table of the book's own: type says which
    };
    Kind kind = Table;
    QString name; // of the table, index, trigger or view
    QString column;
    QString type; // what the schema has under the name, or what the extra object is

    // Whether the schema can make it anew from the books: the sales totals,
    // the indexes and the triggers.
    bool derived() const;
    // "缺少表 X", "表 X 缺少列 Y", "触发器 X 与本程序不符", "X 应是表", "多余的索引 X" …
    QString text() const;
};

enum class Scope {
    BookTables, // the books' tables with their columns: what an upgrade reads
    Whole,      // everything a new book holds
    Exact,      // what a new book holds, object for object, and beyond it plain tables alone
};

// How the book differs, in the schema's order: tables and their columns
// first, then indexes, triggers and views; held exactly, what the book holds
// beyond them last.
DbResult<QList<Lack>> lacking(DbSession& session, Scope scope = Scope::Whole);

// Whether the book lacks every one of the books' tables: another program's
// database, or an empty file.
bool lacksEveryTable(const QList<Lack>& lacks);

// Drops the statistics ANALYZE leaves (sqlite_stat1 to sqlite_stat4 as
// SQLite defines them): derived data the books never hold.
DbStatus dropStatistics(DbSession& session);

// Makes every derived object the book lacks as the schema has it (one of
// the name with another statement first dropped) and, when a total or a
// trigger was among them, sums the totals anew. The caller holds the
// transaction.
DbStatus makeDerivedAnew(DbSession& session);

}
