/*
 * Records one payment against a saved slip, run through SlipBook::write. pay reads the slip's
 * header row, adds the payment to both its 还款金额 and 尚欠金额, and checks the payment and both new
 * figures against the book limit. Only then does it insert the payment row and update the header
 * found by the rowid it read. The outcome carries the new balance for the caller.
 */
#include "slippayment.h"
#include "exactsum.h"
#include "slipbook.h"

#include <QDateTime>

namespace {
SlipOutcome pay(DbSession& session, const SlipDesign& design, const QString& number, Amount amount, const QString& operatorName,
                const QDateTime& when)
{
    auto header = SlipBook::header(session, design, number, QStringLiteral("还款金额, 尚欠金额"));
    if (!header)
        return SlipOutcome::failed(header.error());
    // An empty read means the number has no slip in this book, so nothing is written.
    if (header->isEmpty())
        return SlipOutcome::notFound();
    // The payment adds to the figures as the dialog shows them: each stored
    // one rounded once to the cent, however many decimals it holds.
    const auto shown = [&](int column) { return ExactSum::of(header->value(0, column)).rounded(2); };
    // Both figures move by the same amount. For example, a stored 尚欠金额 of -50.004 shows as -50.00,
    // so a payment of 20.00 makes it -30.00, and 还款金额 0 becomes 20.00.
    const SlipBalance balance{(shown(1) + amount).rounded(2), (shown(2) + amount).rounded(2)};
    // Every check runs before either write, so a refused payment leaves both tables untouched.
    if (auto refused = SlipBook::pastBookLimit({}, {{QStringLiteral("还款金额"), amount},
                                                    {QStringLiteral("还款金额"), balance.paid},
                                                    {QStringLiteral("尚欠金额"), balance.owed}}))
        return *refused;
    auto paid = session.insert(design.paymentTable, {{QStringLiteral("单号"), number},
                                                     {QStringLiteral("还款金额"), amount.toDouble()},
                                                     {QStringLiteral("操作员"), operatorName},
                                                     {QStringLiteral("日期"), SlipBook::dateText(when.date())},
                                                     {QStringLiteral("时间"), SlipBook::timeText(when.time())}});
    if (!paid)
        return SlipOutcome::failed(paid.error());
    // Column 0 of the header read is bound as the rowid, so only the one row found above is
    // updated.
    auto updated =
        session.exec(QStringLiteral("update %1 set 还款金额 = ?, 尚欠金额 = ? where rowid = ?").arg(design.headerTable),
                     {balance.paid.toDouble(), balance.owed.toDouble(), header->value(0, 0)});
    if (!updated)
        return SlipOutcome::failed(updated.error());
    SlipOutcome outcome = SlipOutcome::done();
    outcome.balance = balance;
    return outcome;
}
}

SlipOutcome PaySlip(DbSession& session, const SlipDesign& design, const QString& number, Amount amount,
                    const QString& operatorName, const QDateTime& when)
{
    // The work runs on the session that SlipBook::write hands to the lambda, not on the caller's
    // session directly.
    return SlipBook::write(session, [&](DbSession& s) { return pay(s, design, number, amount, operatorName, when); });
}
