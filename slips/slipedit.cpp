/*
 * Edits a slip's number, partner names and remark inside one transaction. It checks that the new
 * number is well formed and free, then rewrites the header, the lines and, when renumbered, the
 * payments under it. For a sales slip, it also moves the slip's points from the old customer and
 * introducer to the new ones.
 */
#include "slipedit.h"
#include "slipbook.h"

#include <QRegularExpression>

namespace {
// The kind's letter (in either case, as the books compare it) and seven digits.
bool isSlipNumber(const SlipDesign& design, const QString& number)
{
    // The pattern is compiled once and checks the seven digits after the letter.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{7}$"));
    // For the letter "X", both "X1234567" and "x1234567" pass, since the length must be 1 + 7 and
    // the prefix is compared without case.
    return number.size() == design.letter.size() + 7 && number.startsWith(design.letter, Qt::CaseInsensitive)
           && digits.match(number.mid(design.letter.size())).hasMatch();
}

// What an edit writes into the slip's lines: the number, and a sales slip's names.
ColumnValues lineColumns(const SlipDesign& design, const SlipEdit& edit)
{
    ColumnValues columns{{QStringLiteral("单号"), edit.number}};
    // A sales slip's lines also carry the names, so they change along with the header.
    if (design.family == SlipFamily::Sales)
        columns << ColumnValues{{QStringLiteral("客户"), edit.partner},
                                {QStringLiteral("业务员"), edit.salesman},
                                {QStringLiteral("介绍人"), edit.introducer}};
    return columns;
}

ColumnValues headerColumns(const SlipDesign& design, const SlipEdit& edit)
{
    ColumnValues columns = lineColumns(design, edit);
    // Only a purchase slip's header takes the partner as 供应商; a sales slip takes it as 客户 through
    // lineColumns, and every header gets the remark.
    if (design.family == SlipFamily::Purchase)
        columns << ColumnValues{{QStringLiteral("供应商"), edit.partner}};
    return columns << ColumnValues{{QStringLiteral("备注"), edit.remark}};
}

// Builds "update T set a = ?, b = ? where K = ?" with the values bound in column order and the key
// last; the table and column names are spliced into the text.
DbStatus update(DbSession& session, const QString& table, const ColumnValues& columns, const QString& where, const QVariant& key)
{
    QStringList assignments;
    QVariantList params;
    for (const auto& [column, value] : columns) {
        assignments << column + QStringLiteral(" = ?");
        params << value;
    }
    params << key;
    return session
        .exec(QStringLiteral("update %1 set %2 where %3 = ?").arg(table, assignments.join(QStringLiteral(", ")), where), params)
        .status();
}

SlipOutcome edit(DbSession& session, const SlipDesign& design, const QString& number, const SlipEdit& edit)
{
    const bool sales = SlipBook::carriesPoints(design);
    auto header = SlipBook::pointsHeader(session, design, number);
    if (!header)
        return SlipOutcome::failed(header.error());
    if (header->isEmpty())
        return SlipOutcome::notFound();
    const QVariant rowid = header->value(0, 0);
    // A slip that keeps its number skips the format check, but an empty number is always refused.
    if (edit.number.trimmed().isEmpty() || (edit.number != number && !isSlipNumber(design, edit.number)))
        return SlipOutcome::refused(QStringLiteral("单据编号无效或已存在！"));
    // The slip's own rowid is excluded, so keeping its number is not a clash; numbers of every 类别
    // in the table count.
    auto held = SlipBook::numberHeld(session, design, edit.number, rowid.toLongLong());
    if (!held)
        return SlipOutcome::failed(held.error());
    if (*held)
        return SlipOutcome::refused(QStringLiteral("单据编号无效或已存在！"));

    if (DbStatus written = update(session, design.headerTable, headerColumns(design, edit), QStringLiteral("rowid"), rowid);
        !written)
        return SlipOutcome::failed(written.error());
    const bool renumbered = edit.number != number;
    // The lines are matched by the old number, since the header was already renumbered and the
    // lines still hold it.
    if (renumbered || sales) {
        if (DbStatus written = update(session, design.lineTable, lineColumns(design, edit), QStringLiteral("单号"), number);
            !written)
            return SlipOutcome::failed(written.error());
    }
    if (renumbered && !design.paymentTable.isEmpty()) {
        if (DbStatus written = update(session, design.paymentTable, {{QStringLiteral("单号"), edit.number}},
                                      QStringLiteral("单号"), number);
            !written)
            return SlipOutcome::failed(written.error());
    }
    // Points move only for a name that changed. For example, 50 points with customer A changed to
    // B gives A -50 and B +50, while an unchanged introducer is skipped. The slip's stored 合计金额
    // sets the points.
    if (sales) {
        const Amount points = SlipBook::slipPoints(design, Amount::fromValue(header->value(0, 1)));
        const std::pair<QString, QString> moves[] = {{header->text(0, QStringLiteral("客户")), edit.partner},
                                                     {header->text(0, QStringLiteral("介绍人")), edit.introducer}};
        for (const auto& [before, after] : moves) {
            if (before == after)
                continue;
            for (const auto& [name, moved] : {std::pair{before, -points}, std::pair{after, points}}) {
                if (SlipOutcome status = SlipBook::movePoints(session, name, moved); !status)
                    return status;
            }
        }
    }
    return SlipOutcome::done();
}
}

SlipOutcome EditSlip(DbSession& session, const SlipDesign& design, const QString& number, const SlipEdit& edit)
{
    // The :: prefix reaches the namespace-scope edit, which the parameter named edit would
    // otherwise hide.
    return SlipBook::write(session, [&](DbSession& s) { return ::edit(s, design, number, edit); });
}
