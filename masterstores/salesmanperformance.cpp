/*
 * Reads one salesman's sales and returns as two SalesLines and gives each total, and each net
 * difference, as money text rounded to two decimals.
 */
#include "salesmanperformance.h"

namespace {
QString shown(const ExactSum& total) { return total.rounded(2).toMoneyText(); }

// The difference of two totals as shown, each rounded at the cent: past the
// limit only when the difference itself is.
QString difference(const ExactSum& total, const ExactSum& less)
{
    // Each total is rounded to cents before subtracting, so the net agrees with the two shown
    // totals; for example, 10.006 and 3.004 show as 10.01 and 3.00, net 7.01, where exact
    // subtraction would show 7.00.
    ExactSum net = total.roundedSum(2);
    net -= less.roundedSum(2);
    return shown(net);
}
}

QString SalesmanPerformance::salesTotal() const { return shown(sales.amount); }
QString SalesmanPerformance::profitTotal() const { return shown(sales.profit); }
QString SalesmanPerformance::returnsTotal() const { return shown(returns.amount); }
QString SalesmanPerformance::profitBack() const { return shown(returns.profit); }
QString SalesmanPerformance::netSales() const { return difference(sales.amount, returns.amount); }
QString SalesmanPerformance::netProfit() const { return difference(sales.profit, returns.profit); }

DbResult<SalesmanPerformance> ReadSalesmanPerformance(DbSession& session, const QString& salesman,
                                                      const std::optional<DatePeriod>& period)
{
    const QString column = QStringLiteral("业务员");
    // Sales are read first; an error in either read is returned, with no partial result.
    auto sales = ReadSalesLines(session, column, salesman, SalesLineKinds::Sale, period);
    if (!sales)
        return sales.error();
    auto returns = ReadSalesLines(session, column, salesman, SalesLineKinds::Return, period);
    if (!returns)
        return returns.error();
    return SalesmanPerformance{std::move(*sales), std::move(*returns)};
}
