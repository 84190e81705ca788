#include "stocklevel.h"

namespace {
Amount cents(Amount amount) { return amount.rounded(2); }

Amount signedBy(int sign, Amount amount) { return sign < 0 ? -amount : amount; }

// A stored figure moved by sign x move, rounded once to the cent.
Amount movedCents(ExactSum stored, int sign, const ExactSum& move)
{
    if (sign < 0)
        stored -= move;
    else
        stored += move;
    return stored.rounded(2);
}

// The quantity moves by `quantity`, the value by quantity x per unit, exact
// until the one rounding of the new value.
StockLevel moved(const StoredStock& before, Amount quantity, Amount perUnit)
{
    StockLevel after{movedCents(before.quantity, 1, ExactSum::of(quantity)),
                     movedCents(before.value, 1, ExactSum::product(quantity, perUnit)), before.averageCost.rounded(4)};
    after.averageCost = RecalcAverageCost(after.quantity, after.value).value_or(after.averageCost);
    return after;
}
}

StoredStock StoredStock::of(const StockLevel& level)
{
    return {ExactSum::of(level.quantity), ExactSum::of(level.value), ExactSum::of(level.averageCost)};
}

StockLevel StoredStock::level() const { return {quantity.rounded(4), value.rounded(4), averageCost.rounded(4)}; }

std::optional<Amount> RecalcAverageCost(Amount quantity, Amount value)
{
    if (cents(quantity).isZero())
        return std::nullopt;
    return Amount::quotient(value, quantity, 2);
}

std::optional<StockLevel> StockAfterSave(const SlipDesign& design, const std::optional<StoredStock>& before, const SlipLine& line)
{
    const int sign = design.stockSign;
    switch (design.family) {
    case SlipFamily::Purchase:
        // A new row takes the line's (discounted) amount, an existing one moves by quantity x price.
        if (!before)
            return StockLevel{signedBy(sign, line.quantity), signedBy(sign, line.amount), line.price};
        return moved(*before, signedBy(sign, line.quantity), line.price);
    case SlipFamily::Sales:
        if (!before)
            return StockLevel{signedBy(sign, line.quantity), signedBy(sign, line.costAmount), line.unitCost};
        return moved(*before, signedBy(sign, line.quantity), before->averageCost.rounded(4));
    case SlipFamily::Stocktake: {
        const Amount counted = Amount::product(line.quantity, line.price, 2);
        if (!before)
            return StockLevel{line.quantity, counted, line.price};
        StockLevel after{cents(line.quantity), counted, before->averageCost.rounded(4)};
        after.averageCost = RecalcAverageCost(after.quantity, after.value).value_or(after.averageCost);
        return after;
    }
    case SlipFamily::Loss:
        if (!before)
            return std::nullopt;
        return StockLevel{movedCents(before->quantity, -1, ExactSum::of(line.quantity)),
                          movedCents(before->value, -1, ExactSum::product(line.quantity, line.price)),
                          before->averageCost.rounded(4)};
    case SlipFamily::Expense:
        break;
    }
    return std::nullopt;
}

std::optional<StockLevel> StockAfterTakeBack(const SlipDesign& design, const StoredStock& before, const ExactSum& quantity,
                                             const ExactSum& value)
{
    const int sign = -design.stockSign;
    const Amount q = movedCents(before.quantity, sign, quantity);
    const Amount a = movedCents(before.value, sign, value);
    if (!design.refusesShortStock || q.isOutOfRange() || a.isOutOfRange())
        return StockLevel{q, a, RecalcAverageCost(q, a).value_or(before.averageCost.rounded(4))};
    if (q.isZero())
        return StockLevel{};
    if (q > Amount() && a > Amount())
        return StockLevel{q, a, Amount::quotient(a, q, 2)};
    return std::nullopt;
}
