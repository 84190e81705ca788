#pragma once
// How a list whose columns pass the room its window may have takes that
// room back: turn by turn, from its widest elidable columns first, each down
// to a floor.
#include <QList>

// The widths to set, given each column's fitted width, its floor (below
// which it gives nothing back; -1: a column never narrowed), its turn (the
// columns of the lowest turn give first) and the room the columns may take.
// Within a turn the widest columns are narrowed to one level, each no lower
// than its floor, until the columns fit; only once every column of a turn
// stands at its floor does the next turn give.
QList<int> ColumnsWithinRoom(QList<int> widths, const QList<int>& floors, const QList<int>& turns, int room);
