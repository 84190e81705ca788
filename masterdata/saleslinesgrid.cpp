/*
 * A four-column grid of dated goods lines with whole-number sales and profit figures, filled from
 * a SalesLines by setLines.
 */
#include "saleslinesgrid.h"
#include "formparts.h"

using FormParts::pixels;

SalesLinesGrid::SalesLinesGrid(QWidget* parent)
    : RecordGrid({dateColumn("日期", 1100), nameColumn("商品名称", 1400), figureColumn("销售额", 1200, CellFormat::Whole),
                  figureColumn("利润额", 1100, CellFormat::Whole)},
                 parent)
{
    setMinimumSize(pixels(5070), pixels(2115));
    keepTextWidths();
}

void SalesLinesGrid::setLines(const SalesLines& lines)
{
    QList<QVariantList> rows;
    rows.reserve(lines.lines.size());
    for (const SalesLine& line : lines.lines)
        rows.append({line.date, line.goods, line.amount, line.profit});
    records()->setRows(std::move(rows));
}
