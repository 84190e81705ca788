#pragma once
#include "exactsum.h"
#include "slipdesign.h"
#include "slipvalues.h"

#include <optional>

// A goods item's stock: quantity on hand (库存量), value (金额) and moving
// average cost (均价).
struct StockLevel {
    Amount quantity;
    Amount value;
    Amount averageCost;
    friend bool operator==(const StockLevel&, const StockLevel&) = default;
};

// A stock row's figures exactly as it stores them: a book of the first
// version can hold more decimals than the type's four. A move adds to them
// and rounds the sum once, where the books format it to the cent; a product
// reads its factors at the type's ten-thousandths.
struct StoredStock {
    ExactSum quantity;
    ExactSum value;
    ExactSum averageCost;
    static StoredStock of(const StockLevel& level);
    // Each figure at the type's ten-thousandths.
    StockLevel level() const;
};

// The moving average cost after the quantity and value changed: the value
// over the quantity, to the cent; none when the quantity rounds to 0.00, and
// the old average stays.
std::optional<Amount> RecalcAverageCost(Amount quantity, Amount value);

// What a saved line makes of its goods' stock: the row's new level, or, when
// the goods has no row (before is none), the level of the row the save
// creates; none when the line moves no stock (a loss of a goods without a row).
std::optional<StockLevel> StockAfterSave(const SlipDesign& design, const std::optional<StoredStock>& before,
                                         const SlipLine& line);

// What deleting a slip makes of a stock level when it takes back one line
// of the given quantity and value (the value the save moved: 数量 x 单价,
// or a sales line's 成本金额), both exact; none when the design refuses the
// result. A level past the book limit is given as it is, for the caller to
// refuse.
std::optional<StockLevel> StockAfterTakeBack(const SlipDesign& design, const StoredStock& before, const ExactSum& quantity,
                                             const ExactSum& value);
