/*
 * Queries the sales detail table for one person's lines of one kind, optionally within a date
 * period, newest first. The amounts and profits are summed exactly while the rows are read.
 */
#include "saleslines.h"

#include <QStringList>
#include <sqlite3.h>

DbResult<SalesLines> ReadSalesLines(DbSession& session, const QString& nameColumn, const QString& name, const QString& kind,
                                    const std::optional<DatePeriod>& period)
{
    static const QStringList nameColumns{QStringLiteral("业务员"), QStringLiteral("客户"), QStringLiteral("介绍人")};
    // The column name is spliced into the SQL, so only the three listed columns pass; any other
    // returns a misuse error before any query.
    if (!nameColumns.contains(nameColumn))
        return DbError{SQLITE_MISUSE, QStringLiteral("no name column %1 in 出库单明细").arg(nameColumn)};
    SalesLines result;
    // An empty name returns an empty result without querying.
    if (name.isEmpty())
        return result;

    QString sql =
        QStringLiteral("select 日期, 商品名称, 金额, 利润金额 from 出库单明细 where \"%1\" = ? and 类别2 = ?").arg(nameColumn);
    QVariantList params{name, kind};
    if (period) {
        sql += QStringLiteral(" and 日期 >= ? and 日期 <= ?");
        // Both period ends are inclusive and compared as text.
        params << period->first << period->last;
    }
    // Newest day first; the lines of one day in the order they were written.
    sql += QStringLiteral(" order by 日期 desc, rowid");
    auto rows = session.query(sql, params);
    if (!rows)
        return rows.error();
    result.lines.reserve(rows->count());
    for (int r = 0; r < rows->count(); ++r) {
        result.lines.append({rows->value(r, 0).toString(), rows->value(r, 1).toString(), rows->value(r, 2), rows->value(r, 3)});
        // The sums are taken from the stored cells through ExactSum, not from rounded values.
        result.amount.addCell(*rows, r, 2);
        result.profit.addCell(*rows, r, 3);
    }
    return result;
}
