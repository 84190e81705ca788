/*
 * Saves a new slip through SlipBook::write. save refuses a blank or taken number, checks every
 * figure from the form against the book limit, and then writes each line. For each line, writeLine
 * inserts its row and moves the goods' stock, using StockAfterSave and SavedMove from stocklevel.
 * The header goes in after all lines, so a sales header can carry the cost and profit the lines
 * actually stored. Points then move for the partner and the introducer. headerRow and lineRow
 * choose the stored columns by the design's family.
 */
#include "slipsave.h"
#include "linefigures.h"
#include "slipbook.h"

#include <algorithm>

namespace {
using SlipBook::dateText;

// Under OwedOnly, a positive difference stores as 0 and a negative one stores as it is: 30 gives
// 0.00, and -30 gives -30. Any other rule stores the difference unchanged.
Amount storedDebt(const SlipDesign& design, Amount difference)
{
    return design.debtRule == DebtRule::OwedOnly ? std::min(difference, Amount()) : difference;
}

// Every family gets 单号, 日期, 时间 and 操作员. An Expense slip gets nothing more.
ColumnValues headerRow(const SlipDesign& design, const SlipHeader& h)
{
    ColumnValues row{{QStringLiteral("单号"), h.number},
                     {QStringLiteral("日期"), dateText(h.date)},
                     {QStringLiteral("时间"), SlipBook::timeText(h.time)},
                     {QStringLiteral("操作员"), h.operatorName}};
    // The same debt goes into both 欠款金额 and 尚欠金额, so a new slip starts with its whole debt
    // outstanding, and payments later move only 尚欠金额 and 还款金额.
    const double debt = storedDebt(design, h.difference).toDouble();
    switch (design.family) {
    case SlipFamily::Purchase:
        row << ColumnValues{{QStringLiteral("折扣"), h.discount.toDouble()},
                            {QStringLiteral("供应商"), h.partner},
                            {QStringLiteral("合计数量"), h.totalQuantity.toDouble()},
                            {QStringLiteral("合计金额"), h.totalAmount.toDouble()},
                            {QStringLiteral("欠款金额"), debt},
                            {QStringLiteral("尚欠金额"), debt},
                            {QStringLiteral("类别"), design.category},
                            {QStringLiteral("备注"), h.remark}};
        break;
    case SlipFamily::Sales:
        row << ColumnValues{{QStringLiteral("客户"), h.partner},
                            {QStringLiteral("介绍人"), h.introducer},
                            {QStringLiteral("合计数量"), h.totalQuantity.toDouble()},
                            {QStringLiteral("合计金额"), h.totalAmount.toDouble()},
                            {QStringLiteral("合计成本"), h.totalCost.toDouble()},
                            {QStringLiteral("合计利润"), h.totalProfit.toDouble()},
                            {QStringLiteral("类别"), design.category},
                            {QStringLiteral("折扣"), h.discount.toDouble()},
                            {QStringLiteral("业务员"), h.salesman},
                            {QStringLiteral("备注"), h.remark},
                            {QStringLiteral("欠款金额"), debt},
                            {QStringLiteral("尚欠金额"), debt}};
        break;
    case SlipFamily::Stocktake:
        row << ColumnValues{{QStringLiteral("合计数量"), h.totalQuantity.toDouble()},
                            {QStringLiteral("合计金额"), h.totalAmount.toDouble()},
                            {QStringLiteral("备注"), h.remark}};
        break;
    case SlipFamily::Loss:
        row << ColumnValues{{QStringLiteral("折扣"), h.discount.toDouble()},
                            {QStringLiteral("合计数量"), h.totalQuantity.toDouble()},
                            {QStringLiteral("合计金额"), h.totalAmount.toDouble()},
                            {QStringLiteral("类别"), design.category},
                            {QStringLiteral("备注"), h.remark}};
        break;
    case SlipFamily::Expense:
        break;
    }
    return row;
}

// Builds one line's row. Purchase and sales lines add 年月, and a stocktake line returns early with
// its own count columns. Every other line repeats the header's 折扣. Sales lines add cost, profit
// and the header's people, and every family except Loss adds the design's category as 类别2.
ColumnValues lineRow(const SlipDesign& design, const SlipHeader& h, const SlipLine& line)
{
    ColumnValues row{{QStringLiteral("单号"), h.number}, {QStringLiteral("日期"), dateText(h.date)}};
    if (design.family == SlipFamily::Purchase || design.family == SlipFamily::Sales)
        row << ColumnValues{{QStringLiteral("年月"), SlipBook::monthText(h.date)}};
    row << ColumnValues{{QStringLiteral("商品编号"), line.goodsCode},
                        {QStringLiteral("商品名称"), line.goodsName},
                        {QStringLiteral("规格"), line.size},
                        {QStringLiteral("单位"), line.unit}};
    if (design.family == SlipFamily::Stocktake) {
        row << ColumnValues{{QStringLiteral("盘前数量"), line.bookQuantity.toDouble()},
                            {QStringLiteral("盘后数量"), line.quantity.toDouble()},
                            {QStringLiteral("盈亏"), line.gain.toDouble()},
                            {QStringLiteral("单价"), line.price.toDouble()},
                            {QStringLiteral("金额"), line.amount.toDouble()},
                            {QStringLiteral("类别"), line.category}};
        return row;
    }
    row << ColumnValues{{QStringLiteral("数量"), line.quantity.toDouble()},
                        {QStringLiteral("单价"), line.price.toDouble()},
                        {QStringLiteral("折扣"), h.discount.toDouble()},
                        {QStringLiteral("金额"), line.amount.toDouble()},
                        {QStringLiteral("类别"), line.category}};
    if (design.family == SlipFamily::Sales)
        row << ColumnValues{{QStringLiteral("成本金额"), line.costAmount.toDouble()},
                            {QStringLiteral("利润金额"), LineFiguresOf(design.lineRule, line, {}, false).profit.toDouble()},
                            {QStringLiteral("客户"), h.partner},
                            {QStringLiteral("业务员"), h.salesman},
                            {QStringLiteral("介绍人"), h.introducer}};
    if (design.family != SlipFamily::Loss)
        row << ColumnValues{{QStringLiteral("类别2"), design.category}};
    return row;
}

// Writes the line's row and moves its stock. A sales line stores as its
// cost what its stock move takes, 数量 x the 均价 the row holds now (an
// earlier line of the slip may have moved it), whatever the form showed:
// line gets that cost.
SlipOutcome writeLine(DbSession& session, const SlipDesign& design, const SlipHeader& header, SlipLine& line)
{
    // A failed read aborts the line. A successful read may still hold no row, which means the
    // goods has no stock yet.
    auto row = SlipBook::readStock(session, line.goodsCode);
    if (!row)
        return SlipOutcome::failed(row.error());
    const std::optional<StoredStock> before = *row ? std::optional<StoredStock>((*row)->stored) : std::nullopt;
    if (design.family == SlipFamily::Sales) {
        // The cost uses the stock level as it stands now, so a second line of the same goods sees
        // the 均价 left by the first. The caller's copy of line keeps this cost for the header
        // totals.
        line.costAmount = SavedMove(design, before, line).value;
        if (auto refused = SlipBook::pastBookLimit(SlipBook::goodsOwner(line.goodsName),
                                                   {{QStringLiteral("成本金额"), line.costAmount},
                                                    {QStringLiteral("利润金额"),
                                                     LineFiguresOf(LineRule::Goods, line, {}, false).profit}}))
            return *refused;
    }
    if (auto written = session.insert(design.lineTable, lineRow(design, header, line)); !written)
        return SlipOutcome::failed(written.error());
    // With no resulting level, such as a loss of goods without a row, only the line row is written
    // and the stock is left alone.
    const std::optional<StoredStock> after = StockAfterSave(design, before, line);
    if (!after)
        return SlipOutcome::done();
    if (auto refused = SlipBook::stockPastBookLimit(line.goodsName, *after))
        return *refused;
    // An existing row is rewritten from the row read above; otherwise a new row is created from
    // the line and the new level.
    const DbStatus written = *row ? SlipBook::writeStock(session, **row, *after) : SlipBook::createStock(session, line, *after);
    return written ? SlipOutcome::done() : SlipOutcome::failed(written.error());
}

// The figures the form gave, each within the book limit, and so the sum of
// its line amounts; a sales line's cost is checked as the save computes it.
std::optional<SlipOutcome> figuresPastBookLimit(const SlipHeader& h, const QList<SlipLine>& lines)
{
    // Each line's own figures are checked first, under the owner of its goods. The sum of line
    // amounts, rounded to four places, is then checked beside the header totals as a second 合计金额.
    ExactSum lineAmounts;
    for (const SlipLine& line : lines) {
        if (auto refused = SlipBook::pastBookLimit(SlipBook::goodsOwner(line.goodsName),
                                                   {{QStringLiteral("数量"), line.quantity},
                                                    {QStringLiteral("单价"), line.price},
                                                    {QStringLiteral("金额"), line.amount},
                                                    {QStringLiteral("盘前数量"), line.bookQuantity},
                                                    {QStringLiteral("盈亏"), line.gain}}))
            return refused;
        lineAmounts += ExactSum::of(line.amount);
    }
    return SlipBook::pastBookLimit({}, {{QStringLiteral("合计数量"), h.totalQuantity},
                                        {QStringLiteral("合计金额"), h.totalAmount},
                                        {QStringLiteral("合计金额"), lineAmounts.rounded(4)},
                                        {QStringLiteral("欠款金额"), h.difference},
                                        {QStringLiteral("折扣"), h.discount}});
}

SlipOutcome save(DbSession& session, const SlipDesign& design, const SlipHeader& header, const QList<SlipLine>& lines)
{
    // A blank number gets the same refusal as a taken one.
    if (header.number.trimmed().isEmpty())
        return SlipOutcome::refused(QStringLiteral("单据编号无效或已存在！"));
    auto held = SlipBook::numberHeld(session, design, header.number);
    if (!held)
        return SlipOutcome::failed(held.error());
    if (*held)
        return SlipOutcome::refused(QStringLiteral("单据编号无效或已存在！"));
    // All form figures pass the limit before any row is written.
    if (auto refused = figuresPastBookLimit(header, lines))
        return *refused;
    // A sales header's cost and profit are the sums of its lines as stored.
    SlipHeader stored = header;
    ExactSum costs;
    ExactSum profits;
    // Each line is copied, so writeLine can store its computed cost on the copy. The first failing
    // line ends the save with that line's outcome.
    for (SlipLine line : lines) {
        if (SlipOutcome written = writeLine(session, design, header, line); !written)
            return written;
        costs += ExactSum::of(line.costAmount);
        profits += ExactSum::of(LineFiguresOf(LineRule::Goods, line, {}, false).profit);
    }
    // Other families keep the totalCost and totalProfit that came from the form.
    if (design.family == SlipFamily::Sales) {
        stored.totalCost = costs.rounded(4);
        stored.totalProfit = profits.rounded(4);
    }
    if (auto refused = SlipBook::pastBookLimit({}, {{QStringLiteral("合计成本"), stored.totalCost},
                                                    {QStringLiteral("合计利润"), stored.totalProfit}}))
        return *refused;
    if (auto written = session.insert(design.headerTable, headerRow(design, stored)); !written)
        return SlipOutcome::failed(written.error());
    // Points come from the form's 合计金额, and each of the two names receives the same amount. The
    // first refusal ends the save after the header is already inserted.
    const Amount points = SlipBook::slipPoints(design, header.totalAmount);
    if (SlipBook::carriesPoints(design)) {
        for (const QString& name : {header.partner, header.introducer}) {
            if (SlipOutcome moved = SlipBook::movePoints(session, name, points); !moved)
                return moved;
        }
    }
    return SlipOutcome::done();
}
}

SlipOutcome SaveSlip(DbSession& session, const SlipDesign& design, const SlipHeader& header, const QList<SlipLine>& lines)
{
    // As with payments, the save runs on the session SlipBook::write supplies.
    return SlipBook::write(session, [&](DbSession& s) { return save(s, design, header, lines); });
}
