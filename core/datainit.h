#pragma once
#include "dbresult.h"
#include "workevents.h"

#include <QStringList>

// Starting the books afresh: the tables a user may empty, the preset that
// keeps the opening data, and the emptying itself.
namespace DataInit {

// Every table but the operator book, the wubi look-up and the engine's own,
// in the database's order.
DbResult<QStringList> tables();

// The master tables the preset "保留期初" leaves alone.
const QStringList& openingTables();

// Empties every named table in one transaction: all of them or none.
// progress follows the rows deleted, a table's share each; a step of the
// tables' count means that many tables have been emptied.
DbStatus emptyTables(const QStringList& tables, const WorkEvents::Progress& progress = {});

}
