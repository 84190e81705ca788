/*
 * Holds what the slip writes share: a transaction wrapper that turns a work's outcome into a
 * commit or a rollback, the date and time texts, header and stock reads and writes, and the points
 * moves of sales slips. Deletion and edit each pass write a work that reads the header through
 * pointsHeader, checks figures with pastBookLimit and then writes within the same session.
 */
#include "slipbook.h"

namespace SlipBook {

SlipOutcome write(DbSession& session, const std::function<SlipOutcome(DbSession&)>& work)
{
    SlipOutcome outcome = SlipOutcome::done();
    const DbStatus status = session.transaction([&](DbSession& s) -> DbStatus {
        outcome = work(s);
        // Anything but done rolls back; the outcome tells why.
        return outcome ? DbStatus() : DbStatus(DbError{});
    });
    // The work succeeded but the transaction still failed, for example on commit, so the failure
    // comes from status. A refused or failed work is returned as it is, not as the rollback's
    // status.
    if (!status && outcome)
        return SlipOutcome::failed(status.error());
    return outcome;
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }
QString monthText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM")); }
QString timeText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

// No 类别 filter is applied, so a number taken by another kind sharing the header table also counts
// as held.
DbResult<bool> numberHeld(DbSession& session, const SlipDesign& design, const QString& number, qint64 exceptRowid)
{
    auto rows = session.query(QStringLiteral("select 1 from %1 where 单号 = ? and rowid <> ? limit 1").arg(design.headerTable),
                              {number, exceptRowid});
    if (!rows)
        return rows.error();
    return !rows->isEmpty();
}

// The 类别 condition is added only when the design has a category. Because rowid is always column 0,
// callers read it with value(0, 0) and the asked columns from index 1.
DbResult<Rows> header(DbSession& session, const SlipDesign& design, const QString& number, const QString& columns)
{
    QString sql = QStringLiteral("select rowid, %1 from %2 where 单号 = ?").arg(columns, design.headerTable);
    QVariantList params{number};
    if (!design.category.isEmpty()) {
        sql += QStringLiteral(" and 类别 = ?");
        params << design.category;
    }
    return session.query(sql + QStringLiteral(" limit 1"), params);
}

std::optional<SlipOutcome> pastBookLimit(const QString& owner, std::initializer_list<std::pair<QString, Amount>> figures)
{
    // Figures are checked in the order given, and the first one out of range produces the refusal.
    for (const auto& [figure, value] : figures) {
        if (value.isOutOfRange())
            return SlipOutcome::refused(
                QStringLiteral("%1%2不能大于[%3]。").arg(owner, figure, Amount::bookLimit().toMoneyText()));
    }
    return std::nullopt;
}

QString goodsOwner(const QString& name) { return QStringLiteral("商品[%1]的").arg(name); }

std::optional<SlipOutcome> stockPastBookLimit(const QString& goodsName, const StoredStock& level)
{
    // Each figure is rounded to 4 places before the range check.
    return pastBookLimit(goodsOwner(goodsName), {{QStringLiteral("库存量"), level.quantity.rounded(4)},
                                                 {QStringLiteral("库存金额"), level.value.rounded(4)},
                                                 {QStringLiteral("均价"), level.averageCost.rounded(4)}});
}

DbResult<std::optional<StockRow>> readStock(DbSession& session, const QString& goodsCode)
{
    auto rows = session.query(QStringLiteral("select rowid, 库存量, 金额, 均价 from 库存 where 商品编号 = ? limit 1"),
                              {goodsCode});
    if (!rows)
        return rows.error();
    if (rows->isEmpty())
        return std::optional<StockRow>();
    return std::optional<StockRow>(
        StockRow{rows->value(0, 0).toLongLong(),
                 {ExactSum::of(rows->value(0, 1)), ExactSum::of(rows->value(0, 2)), ExactSum::of(rows->value(0, 3))}});
}

DbStatus writeStock(DbSession& session, const StockRow& row, const StoredStock& level)
{
    // When the average cost is unchanged, its column is left untouched and only the quantity and
    // value are written.
    if (level.averageCost.toDouble() == row.stored.averageCost.toDouble())
        return session
            .exec(QStringLiteral("update 库存 set 库存量 = ?, 金额 = ? where rowid = ?"),
                  {level.quantity.toDouble(), level.value.toDouble(), row.rowid})
            .status();
    return session
        .exec(QStringLiteral("update 库存 set 库存量 = ?, 金额 = ?, 均价 = ? where rowid = ?"),
              {level.quantity.toDouble(), level.value.toDouble(), level.averageCost.toDouble(), row.rowid})
        .status();
}

DbStatus createStock(DbSession& session, const SlipLine& line, const StoredStock& level)
{
    return session
        .insert(QStringLiteral("库存"), {{QStringLiteral("类别"), line.category},
                                         {QStringLiteral("商品编号"), line.goodsCode},
                                         {QStringLiteral("商品名称"), line.goodsName},
                                         {QStringLiteral("规格"), line.size},
                                         {QStringLiteral("单位"), line.unit},
                                         {QStringLiteral("均价"), level.averageCost.toDouble()},
                                         {QStringLiteral("金额"), level.value.toDouble()},
                                         {QStringLiteral("库存上限"), line.upperLimit.toDouble()},
                                         {QStringLiteral("库存下限"), line.lowerLimit.toDouble()},
                                         {QStringLiteral("库存量"), level.quantity.toDouble()}})
        .status();
}

SlipOutcome movePoints(DbSession& session, const QString& customer, Amount points)
{
    // Zero points return done without reading or writing anything.
    if (points.isZero())
        return SlipOutcome::done();
    auto held = session.query(QStringLiteral("select 积分 from 客户 where 名称 = ?"), {customer});
    if (!held)
        return SlipOutcome::failed(held.error());
    const QString owner = QStringLiteral("客户[%1]的").arg(customer);
    // Every customer row of the name is checked before any is updated. For example, 100 held and
    // -30 moved checks 70; an unknown name has no rows, so it passes the check and the update
    // changes nothing.
    for (int i = 0; i < held->count(); ++i) {
        if (auto refused = pastBookLimit(owner, {{QStringLiteral("积分"), Amount::fromValue(held->value(i, 0)) + points}}))
            return *refused;
    }
    // coalesce makes a null 积分 count as 0 in the stored sum.
    auto moved = session.exec(QStringLiteral("update 客户 set 积分 = coalesce(积分, 0) + ? where 名称 = ?"),
                              {points.toDouble(), customer});
    return moved ? SlipOutcome::done() : SlipOutcome::failed(moved.error());
}

bool carriesPoints(const SlipDesign& design) { return design.pointsSign != 0; }

DbResult<Rows> pointsHeader(DbSession& session, const SlipDesign& design, const QString& number)
{
    // A design without points reads 单号 as a placeholder column, so only its rowid is used.
    return header(session, design, number,
                  carriesPoints(design) ? QStringLiteral("合计金额, 客户, 介绍人") : QStringLiteral("单号"));
}

Amount slipPoints(const SlipDesign& design, Amount total)
{
    // The total is rounded to whole points and negated when pointsSign is negative, so a sign of
    // -1 with 120 points gives -120.
    const Amount points = total.rounded(0);
    return design.pointsSign < 0 ? -points : points;
}

}
