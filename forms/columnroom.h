#pragma once
// How a list whose columns pass the room its window may have takes that
// room back: from its widest elidable columns first, each down to a floor.
#include <QList>

// The widths to set, given each column's fitted width, its floor (below
// which it gives nothing back; -1: a column never narrowed) and the room
// the columns may take. The widest elidable columns are narrowed to one
// level, each no lower than its floor, until the columns fit; where even
// the floors do not fit, every elidable column stands at its floor.
QList<int> ColumnsWithinRoom(QList<int> widths, const QList<int>& floors, int room);
