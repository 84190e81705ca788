/*
 * Builds and runs the stock query over 库存. statement joins the fixed column list with a per-view
 * condition. read binds the text only for the Category and Name views, collects the sums of 库存量
 * and 金额 while the rows are read, and rounds each sum once to the cent.
 */
#include "stockquery.h"

namespace StockQuery {

const QStringList& columns()
{
    static const QStringList names{"类别", "商品编号", "商品名称", "规格",     "单位",
                                   "均价", "金额",     "库存上限", "库存下限", "库存量"};
    return names;
}

QString statement(View view)
{
    QString condition;
    switch (view) {
    case View::Category:
        condition = QStringLiteral("类别 like '%'||?||'%'");
        break;
    case View::Name:
        condition = QStringLiteral("商品名称 like '%'||?||'%'");
        break;
    case View::AboveUpperLimit:
        condition = QStringLiteral("库存量 > 库存上限");
        break;
    case View::BelowLowerLimit:
        condition = QStringLiteral("库存量 < 库存下限");
        break;
    }
    return QStringLiteral("select ") + columns().join(QStringLiteral(", ")) + QStringLiteral(" from 库存 where ") + condition;
}

DbResult<Listing> read(DbSession& session, View view, const QString& text)
{
    const bool typed = view == View::Category || view == View::Name;
    // The order here fixes the indexes below: sums[0] is 库存量 and sums[1] is 金额.
    ColumnSums sums{.columns = {QStringLiteral("库存量"), QStringLiteral("金额")}};
    // The limit views have no placeholder, so binding a value to them would not fit the statement.
    auto rows = session.query(statement(view), typed ? QVariantList{text} : QVariantList{}, &sums);
    if (!rows)
        return rows.error();
    Listing listing{std::move(*rows), {}, {}};
    listing.quantity = sums.sums[0].rounded(2);
    listing.value = sums.sums[1].rounded(2);
    return listing;
}

}
