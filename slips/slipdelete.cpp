/*
 * Deletes a slip together with what its save moved: the stock its lines moved is taken back, a
 * sales slip's points are reversed, and its header, lines and payments are deleted. Every line's
 * new stock level is worked out and checked in memory before anything is written. The whole
 * removal runs inside SlipBook::write, so a refusal at any step rolls back all of it.
 */
#include "slipdelete.h"
#include "slipbook.h"

#include <QHash>

namespace {
const QString ShortStock = QStringLiteral("库存量与库存金额已小于该单号数值，不符合删除条件！");

// A stock row as read, and the level the lines taken back so far leave it at.
struct TakenRow {
    SlipBook::StockRow read;
    StoredStock level;
};

DbResult<Rows> readLines(DbSession& session, const SlipDesign& design, const QString& number)
{
    // The take-back mode picks the value column. Columns come in a fixed order (code, quantity,
    // value, name), and the loop reads them by index 1 and 2.
    const QString value = design.takeBack == TakeBack::CostAmount ? QStringLiteral("成本金额") : QStringLiteral("单价");
    return session.query(
        QStringLiteral("select 商品编号, 数量, %1, 商品名称 from %2 where 单号 = ? order by rowid").arg(value, design.lineTable),
        {number});
}

SlipOutcome remove(DbSession& session, const SlipDesign& design, const QString& number)
{
    const bool sales = SlipBook::carriesPoints(design);
    auto header = SlipBook::pointsHeader(session, design, number);
    if (!header)
        return SlipOutcome::failed(header.error());
    if (header->isEmpty())
        return SlipOutcome::notFound();
    auto lines = readLines(session, design, number);
    if (!lines)
        return SlipOutcome::failed(lines.error());

    QList<qint64> order;
    QHash<qint64, TakenRow> taken;
    // When the design takes nothing back, the loop never runs and no stock row is read or written.
    for (int i = 0; design.takeBack != TakeBack::Nothing && i < lines->count(); ++i) {
        auto row = SlipBook::readStock(session, lines->text(i, QStringLiteral("商品编号")));
        if (!row)
            return SlipOutcome::failed(row.error());
        // A line whose goods has no stock row refuses the whole deletion.
        if (!*row)
            return SlipOutcome::refused(design.missingStockMessage);
        const qint64 rowid = (*row)->rowid;
        // Lines of the same goods share one stock row, keyed by rowid. Each later line works from
        // the level the earlier ones left, not the stored one, and order keeps the first-seen
        // order for the writes.
        if (!taken.contains(rowid)) {
            taken.insert(rowid, TakenRow{**row, (*row)->stored});
            order << rowid;
        }
        TakenRow& current = taken[rowid];
        const auto after = StockAfterTakeBack(design, current.level,
                                              TakenBackMove(design, lines->value(i, 1), lines->value(i, 2)));
        // No level can be computed for this line, which the books treat as stock now short of what
        // the slip moved.
        if (!after)
            return SlipOutcome::refused(ShortStock);
        if (auto refused = SlipBook::stockPastBookLimit(lines->text(i, QStringLiteral("商品名称")), *after))
            return *refused;
        current.level = *after;
    }

    if (sales) {
        // The slip's points, from its 合计金额 in header column 1, are taken back from both the
        // customer and the introducer.
        const Amount points = -SlipBook::slipPoints(design, Amount::fromValue(header->value(0, 1)));
        for (const QString& role : {QStringLiteral("客户"), QStringLiteral("介绍人")}) {
            if (SlipOutcome moved = SlipBook::movePoints(session, header->text(0, role), points); !moved)
                return moved;
        }
    }
    // Stock is written only after every line and the points have passed, each row once with its
    // final level.
    for (qint64 rowid : order) {
        if (DbStatus written = SlipBook::writeStock(session, taken[rowid].read, taken[rowid].level); !written)
            return SlipOutcome::failed(written.error());
    }
    // The header is deleted by the rowid it was found under, so only the row of this slip's 类别
    // goes; lines and payments are deleted by number.
    QList<std::pair<QString, QVariantList>> deletions{{QStringLiteral("delete from %1 where rowid = ?").arg(design.headerTable),
                                                       {header->value(0, 0)}},
                                                      {QStringLiteral("delete from %1 where 单号 = ?").arg(design.lineTable),
                                                       {number}}};
    if (!design.paymentTable.isEmpty())
        deletions.append({QStringLiteral("delete from %1 where 单号 = ?").arg(design.paymentTable), {number}});
    for (const auto& [sql, params] : deletions) {
        if (auto deleted = session.exec(sql, params); !deleted)
            return SlipOutcome::failed(deleted.error());
    }
    return SlipOutcome::done();
}
}

SlipOutcome DeleteSlipWithRollback(DbSession& session, const SlipDesign& design, const QString& number)
{
    return SlipBook::write(session, [&](DbSession& s) { return remove(s, design, number); });
}
