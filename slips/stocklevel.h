#pragma once
#include "exactsum.h"
#include "slipdesign.h"
#include "slipvalues.h"

#include <QVariant>
#include <optional>

// A goods item's stock as its row stores it: quantity on hand (库存量), value
// (金额) and moving average cost (均价), exactly (a book of the first version
// can hold more decimals than the type's four). A move adds one figure to
// them exactly and the row is written back to its last digit, so a save and
// its deletion leave the row as it was.
struct StoredStock {
    ExactSum quantity;
    ExactSum value;
    ExactSum averageCost;
};

// What one line moves its goods' stock by, before the design's sign: its
// quantity and a value, each one figure rounded once at the cent. A deletion
// takes back the very same figures.
struct StockMove {
    Amount quantity;
    Amount value;
};

// The moving average cost after the quantity and value changed: the value
// over the quantity, rounded once to the cent; none when the quantity rounds
// to 0.00, and the old average stays.
std::optional<Amount> RecalcAverageCost(const ExactSum& quantity, const ExactSum& value);

// What a saved line moves: its 数量, and 数量 x 单价 (a new purchase row: the
// line's discounted 金额; a sale or sales return: 数量 x the row's 均价, which
// the line stores as its 成本金额, 0.00 without a row). A product reads its
// factors at the type's ten-thousandths. A stocktake sets the row instead.
StockMove SavedMove(const SlipDesign& design, const std::optional<StoredStock>& before, const SlipLine& line);

// What a saved line makes of its goods' stock: the row's new level, or, when
// the goods has no row (before is none), the level of the row the save
// creates; none when the line moves no stock (a loss of a goods without a row).
std::optional<StoredStock> StockAfterSave(const SlipDesign& design, const std::optional<StoredStock>& before,
                                          const SlipLine& line);

// What a deletion takes back for one stored line: its 数量 and the value its
// save moved (a sales line's stored 成本金额; else 数量 x 单价), each rounded
// once at the cent as the save rounded them.
StockMove TakenBackMove(const SlipDesign& design, const QVariant& quantity, const QVariant& priceOrCost);

// What deleting a slip makes of a stock level when it takes back one line's
// move; none when the design refuses the result. A level past the book limit
// is given as it is, for the caller to refuse.
std::optional<StoredStock> StockAfterTakeBack(const SlipDesign& design, const StoredStock& before, const StockMove& move);
