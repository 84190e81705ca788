/*
 * Works out how a slip line changes a goods' stock row. SavedMove gives the quantity and value a
 * saved line moves, each rounded once to the cent. StockAfterSave applies that move to the stored
 * level, or builds the level of a new row; a stocktake sets the level outright. TakenBackMove and
 * StockAfterTakeBack reverse a stored line's move when a slip is deleted. Stored figures stay
 * ExactSum and each move adds exactly one Amount, so a save followed by its deletion restores the
 * row digit for digit.
 */
#include "stocklevel.h"

namespace {
Amount cents(Amount amount) { return amount.rounded(2); }

Amount signedBy(int sign, Amount amount) { return sign < 0 ? -amount : amount; }

// A stored figure moved by one figure exactly: no second rounding.
ExactSum movedBy(ExactSum stored, Amount figure)
{
    stored += ExactSum::of(figure);
    return stored;
}

StoredStock level(Amount quantity, Amount value, Amount averageCost)
{
    return {ExactSum::of(quantity), ExactSum::of(value), ExactSum::of(averageCost)};
}

// The row after a move, signed; the average follows the new figures.
StoredStock moved(const StoredStock& before, int sign, const StockMove& move)
{
    // The sign is the design's stockSign for a save and its negation for a take-back.
    StoredStock after{movedBy(before.quantity, signedBy(sign, move.quantity)), movedBy(before.value, signedBy(sign, move.value)),
                      before.averageCost};
    // When the new quantity rounds to 0.00, the previous average is kept rather than dividing by
    // zero.
    if (const auto average = RecalcAverageCost(after.quantity, after.value))
        after.averageCost = ExactSum::of(*average);
    return after;
}
}

std::optional<Amount> RecalcAverageCost(const ExactSum& quantity, const ExactSum& value)
{
    // For example, a quantity of 0.004 rounds to 0.00 and gives no average. A value of 100 over a
    // quantity of 3 gives 33.33.
    if (quantity.rounded(2).isZero())
        return std::nullopt;
    return ExactSum::quotient(value, quantity, 2);
}

StockMove SavedMove(const SlipDesign& design, const std::optional<StoredStock>& before, const SlipLine& line)
{
    const Amount quantity = cents(line.quantity);
    switch (design.family) {
    case SlipFamily::Purchase:
        // With an existing row, the move's value is 数量 x 单价 at the cent, for example 3 x 1.50 =
        // 4.50. A new row takes the line's own 金额, rounded to the cent, instead.
        return {quantity, before ? Amount::product(line.quantity, line.price, 2) : cents(line.amount)};
    case SlipFamily::Sales:
        // The average is read to four places before the product: for example, 2 x 12.3456 =
        // 24.6912, which becomes 24.69. With no row the cost is zero.
        return {quantity, before ? Amount::product(line.quantity, before->averageCost.rounded(4), 2) : Amount()};
    case SlipFamily::Loss:
        return {quantity, Amount::product(line.quantity, line.price, 2)};
    case SlipFamily::Stocktake:
    case SlipFamily::Expense:
        break;
    }
    return {};
}

std::optional<StoredStock> StockAfterSave(const SlipDesign& design, const std::optional<StoredStock>& before,
                                          const SlipLine& line)
{
    const int sign = design.stockSign;
    const StockMove move = SavedMove(design, before, line);
    switch (design.family) {
    case SlipFamily::Purchase:
        // A new row takes the line's (discounted) amount and its price.
        if (!before)
            return level(signedBy(sign, move.quantity), signedBy(sign, move.value), line.price);
        return moved(*before, sign, move);
    case SlipFamily::Sales:
        // Without a row there is no cost: the row starts at 0.00.
        if (!before)
            return level(signedBy(sign, move.quantity), Amount(), Amount());
        return moved(*before, sign, move);
    // A stocktake sets the level to the count. A new row keeps the counted quantity unrounded and
    // takes 单价 as its average. An existing row gets the quantity rounded to the cent, with its
    // average recomputed or left as it was.
    case SlipFamily::Stocktake: {
        const Amount counted = Amount::product(line.quantity, line.price, 2);
        if (!before)
            return level(line.quantity, counted, line.price);
        StoredStock after = level(cents(line.quantity), counted, Amount());
        after.averageCost = before->averageCost;
        if (const auto average = RecalcAverageCost(after.quantity, after.value))
            after.averageCost = ExactSum::of(*average);
        return after;
    }
    case SlipFamily::Loss:
        // A loss moves the quantity and value only; its average stays.
        if (!before)
            return std::nullopt;
        // A loss always subtracts, whatever the design's sign, and it moves the stored figures
        // exactly.
        return StoredStock{movedBy(before->quantity, -move.quantity), movedBy(before->value, -move.value), before->averageCost};
    case SlipFamily::Expense:
        break;
    }
    return std::nullopt;
}

StockMove TakenBackMove(const SlipDesign& design, const QVariant& quantity, const QVariant& priceOrCost)
{
    // CostAmount designs take back the stored cost itself. Other designs recompute 数量 x 单价 the way
    // the save did.
    const Amount taken = ExactSum::of(quantity).rounded(2);
    if (design.takeBack == TakeBack::CostAmount)
        return {taken, ExactSum::of(priceOrCost).rounded(2)};
    return {taken, Amount::product(Amount::fromValue(quantity), Amount::fromValue(priceOrCost), 2)};
}

std::optional<StoredStock> StockAfterTakeBack(const SlipDesign& design, const StoredStock& before, const StockMove& move)
{
    const StoredStock after = moved(before, -design.stockSign, move);
    // Tested as the books format them, to the cent.
    const Amount q = after.quantity.rounded(2);
    const Amount a = after.value.rounded(2);
    // Designs that allow short stock, and levels past the range, get the raw result.
    if (!design.refusesShortStock || q.isOutOfRange() || a.isOutOfRange())
        return after;
    // A quantity that rounds to zero empties the row completely, so any leftover fraction of value
    // or average is dropped.
    if (q.isZero())
        return level(Amount(), Amount(), Amount());
    // Only a positive quantity with a positive value is kept; anything else is refused with none.
    if (q > Amount() && a > Amount())
        return after;
    return std::nullopt;
}
