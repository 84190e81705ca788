#pragma once
#include "dbsession.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a new book of the current version holds, as data/schema.sql says it,
// and what a book lacks of it. A book may hold more (a table of its own):
// that is kept and not looked at.
namespace BookSchema {

// The text of a statement without the blanks that do not change it, so that
// two statements that do the same compare equal however they were laid out.
QString normalised(QString sql);

// The tables of the books themselves, in the schema's order: every table
// but the sales totals, which are derived from them.
const QStringList& bookTables();

// One thing a book lacks: a table, a column of a table, an index or a
// trigger, or an index or trigger of the name whose statement is another.
struct Lack {
    enum Kind { Table, Column, Index, Trigger, OtherIndex, OtherTrigger };
    Kind kind = Table;
    QString name; // of the table, index or trigger
    QString column;

    // Whether the schema can make it anew from the books: the sales totals,
    // the indexes and the triggers.
    bool derived() const;
    // "缺少表 X", "表 X 缺少列 Y", "缺少索引 X", "触发器 X 与本程序不符" …
    QString text() const;
};

enum class Scope {
    BookTables, // the books' tables with their columns: what an upgrade reads
    Whole,      // everything a new book holds
};

// What the book lacks, in the schema's order: tables and their columns
// first, then indexes, then triggers.
DbResult<QList<Lack>> lacking(DbSession& session, Scope scope = Scope::Whole);

// Whether the book lacks every one of the books' tables: another program's
// database, or an empty file.
bool lacksEveryTable(const QList<Lack>& lacks);

// Makes every derived object the book lacks as the schema has it (one of
// the name with another statement first dropped) and, when a total or a
// trigger was among them, sums the totals anew. The caller holds the
// transaction.
DbStatus makeDerivedAnew(DbSession& session);

}
