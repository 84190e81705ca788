/*
 * Runs one period-summary pass. PassStatement turns a pass into a one-row select of sums,
 * PassParameters binds the category and the two day texts as ?1 to ?3, and SumPass runs them and
 * reads each column into an ExactSum. A pass with day totals reads sums kept there, split by 出库.
 * Any other pass sums its table in whole ten-thousandths per row, in two groups when it has a
 * category. An engine integer overflow turns into out-of-range sums rather than an error.
 */
#include "periodsummary.h"
#include "reportsums.h"
#include "salestotals.h"
#include "slipbook.h"

namespace SummaryPasses {
const SummaryPass StockIn{QStringLiteral("入库单"),
                          QStringLiteral("入库"),
                          {QStringLiteral("合计数量"), QStringLiteral("合计金额"), QStringLiteral("欠款金额"),
                           QStringLiteral("还款金额")},
                          nullptr};
const SummaryPass Sales{QStringLiteral("出库单"),
                        QStringLiteral("出库"),
                        {QStringLiteral("合计数量"), QStringLiteral("合计金额"), QStringLiteral("欠款金额"),
                         QStringLiteral("还款金额"), QStringLiteral("合计成本"), QStringLiteral("合计利润")},
                        &SalesTotals::SlipDays};
const SummaryPass Loss{QStringLiteral("调失单"),
                       QStringLiteral("调拔"),
                       {QStringLiteral("合计数量"), QStringLiteral("合计金额")},
                       nullptr};
const SummaryPass Expenses{QStringLiteral("日常支出"),
                           {},
                           {QStringLiteral("铺租"), QStringLiteral("水费"), QStringLiteral("电费"), QStringLiteral("物品价格"),
                            QStringLiteral("人员工资"), QStringLiteral("业务提成"), QStringLiteral("税费"),
                            QStringLiteral("费用总额")},
                           nullptr};
}

QString PassStatement(const SummaryPass& pass)
{
    QStringList sums;
    if (pass.dayTotals) {
        // A day's slips of each group, already summed in ten-thousandths.
        for (const char* group : {"1", "0"}) {
            for (const QString& column : pass.columns)
                sums << QStringLiteral("sum(case when 出库 = %1 then %2 end)").arg(QLatin1String(group), column);
        }
        return QStringLiteral("select %1 from %2 where 日期 >= ?2 and 日期 <= ?3")
            .arg(sums.join(QStringLiteral(", ")), *pass.dayTotals);
    }
    if (pass.category.isEmpty()) {
        for (const QString& column : pass.columns)
            sums << QStringLiteral("sum(%1)").arg(Amount::unitsOf(column));
    } else {
        // NULL is no 类别 equal to the value: such a row is in the other group.
        const QString equal = QStringLiteral("类别 = ?1 collate binary");
        // The equal group's sums fill the first half of the row: one per column, in column order.
        for (const QString& column : pass.columns)
            sums << QStringLiteral("sum(case when %1 then %2 end)").arg(equal, Amount::unitsOf(column));
        // The other group's sums follow. collate binary compares the bytes exactly, so a 类别 that
        // differs only in case is in this group.
        for (const QString& column : pass.columns)
            sums << QStringLiteral("sum(case when %1 then null else %2 end)").arg(equal, Amount::unitsOf(column));
    }
    return QStringLiteral("select %1 from %2 where 日期 >= ?2 and 日期 <= ?3").arg(sums.join(QStringLiteral(", ")), pass.table);
}

QVariantList PassParameters(const SummaryPass& pass, const QDate& first, const QDate& last)
{
    // The category is bound even when it is empty or unused, so the days always stay at ?2 and ?3.
    return {pass.category, SlipBook::dateText(first), SlipBook::dateText(last)};
}

DbResult<PassSums> SumPass(DbSession& session, const SummaryPass& pass, const QDate& first, const QDate& last)
{
    auto rows = session.query(PassStatement(pass), PassParameters(pass, first, last));
    // Only an overflow goes on to out-of-range sums; any other failure returns its error.
    if (!rows && !ReportSums::overflowed(rows.error()))
        return rows.error();
    // Past 64 bits the engine names no column: every sum of the pass is past the limit.
    const auto sum = [&rows](int column) {
        if (!rows)
            return ExactSum::of(Amount::outOfRange());
        ExactSum units;
        // A sum over no rows, or over NULLs only, is NULL, and toLongLong reads it as 0.
        units.addUnits(rows->value(0, column).toLongLong());
        return units;
    };
    PassSums sums;
    const int count = int(pass.columns.size());
    // For example, Sales has 6 columns, so its statement holds 12 sums: c = 2 reads column 2 for
    // equal and column 8 for other.
    for (int c = 0; c < count; ++c) {
        sums.equal << sum(c);
        // Without a category each column's other sum is a default ExactSum, so both lists always
        // have one entry per column.
        sums.other << (pass.category.isEmpty() ? ExactSum() : sum(count + c));
    }
    return sums;
}
