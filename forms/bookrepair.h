#pragma once

class QWidget;

// At start, once the book is current: what it lacks of what the schema
// derives from the books (the sales totals, their triggers, the indexes) is
// made anew and the totals summed again, in one transaction, with the
// window of long work. A book lacking a table or column of its own is told
// and nothing is written. A book that cannot be opened is left to whoever
// reads it next. True when the program may go on.
namespace BookRepair {
bool run(QWidget* parent);
}
