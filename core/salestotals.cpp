/*
 * Describes five totals tables. Each is filled from a source table (Lines or Slips), grouped by
 * its key expressions, with a row count and sums in whole ten-thousandths. rebuild deletes and
 * refills them, either whole or for a span of months. bulkChange removes the totals_ triggers on
 * both source tables, runs a change, rebuilds the months it names and then remakes the triggers
 * from their stored text. verify compares each stored table with a fresh scan in both directions.
 * The static list from totals() is the single description that all of these read.
 */
#include "salestotals.h"
#include "slicedelete.h"

#include <QList>

namespace SalesTotals {

const QString GoodsMonths = QStringLiteral("商品月计");
const QString CustomerMonths = QStringLiteral("客户月计");
const QString SalesmanMonths = QStringLiteral("业务员月计");
const QString LineDays = QStringLiteral("销售日计");
const QString SlipDays = QStringLiteral("出库单日计");

QString saleLine()
{
    // The kind is tested row by row (the unary +), so a period is read
    // through the date index rather than every year of a kind's index.
    return QStringLiteral("+类别2 = '出库' and 日期 is not null and 类别 is not null and 商品名称 is not null and "
                          "客户 is not null and 业务员 is not null");
}

// A slip whose kind is NULL makes this comparison NULL, which the SlipDays key turns into 0
// through coalesce, so each slip day is keyed 1 or 0.
QString salesSlip() { return QStringLiteral("类别 = '出库' collate binary"); }

namespace {
struct Key {
    QString column;
    QString expression;
};

// table refers to one of the constant names above, which live for the whole program, as the static
// list of totals does.
struct Total {
    const QString& table;
    QString source;
    QString condition;
    QList<Key> keys;
    QStringList sums;
    // The month is the expression a DELETE tests for a span of months: the stored month column, or
    // the first seven characters of the day.
    QString month; // the month of a totals row, for a rebuild of some months
};

const QString Lines = QStringLiteral("出库单明细");
const QString Slips = QStringLiteral("出库单");

// The month is the first seven characters of the date text, grouped and stored as text.
const Key Month{QStringLiteral("年月"), QStringLiteral("substr(日期, 1, 7)")};
const Key Day{QStringLiteral("日期"), QStringLiteral("日期")};

// The column is grouped by its own value.
Key named(const QString& column) { return {column, column}; }

const QStringList LineSums{QStringLiteral("金额"), QStringLiteral("利润金额")};

const QList<Total>& totals()
{
    // The order here is the order that tables() lists and that rebuild and verify follow. LineDays
    // also requires its month column, because that column is one of its keys.
    static const QList<Total> all{
        {GoodsMonths,
         Lines,
         saleLine(),
         {Month, named(QStringLiteral("商品名称")), named(QStringLiteral("类别"))},
         LineSums + QStringList{QStringLiteral("数量")},
         QStringLiteral("年月")},
        {CustomerMonths, Lines, saleLine(), {Month, named(QStringLiteral("客户"))}, LineSums, QStringLiteral("年月")},
        {SalesmanMonths, Lines, saleLine(), {Month, named(QStringLiteral("业务员"))}, LineSums, QStringLiteral("年月")},
        {LineDays,
         Lines,
         saleLine() + QStringLiteral(" and 年月 is not null"),
         {Day, named(QStringLiteral("年月"))},
         LineSums,
         QStringLiteral("substr(日期, 1, 7)")},
        {SlipDays,
         Slips,
         QStringLiteral("日期 is not null"),
         {Day, {QStringLiteral("出库"), QStringLiteral("coalesce(%1, 0)").arg(salesSlip())}},
         {QStringLiteral("合计数量"), QStringLiteral("合计金额"), QStringLiteral("欠款金额"), QStringLiteral("还款金额"),
          QStringLiteral("合计成本"), QStringLiteral("合计利润")},
         QStringLiteral("substr(日期, 1, 7)")},
    };
    return all;
}

// A row's figure in whole ten-thousandths; an empty one adds nothing.
QString units(const QString& column) { return QStringLiteral("coalesce(CAST(round(%1 * 10000) AS INTEGER), 0)").arg(column); }

QStringList keyColumns(const Total& total)
{
    QStringList columns;
    for (const Key& key : total.keys)
        columns << key.column;
    return columns;
}

QString columnList(const Total& total)
{
    // Keys, the count and then the sums, which is the order that scan selects. INSERT and EXCEPT
    // both match columns by position.
    return (keyColumns(total) << QStringLiteral("行数") << total.sums).join(QStringLiteral(", "));
}

// The rows of the source, summed per key; where narrows them.
QString scan(const Total& total, const QString& where = {})
{
    QStringList values;
    for (const Key& key : total.keys)
        values << key.expression;
    // The grouping is joined before the count and the sums are added, so GROUP BY holds only the
    // key expressions.
    const QString groups = values.join(QStringLiteral(", "));
    values << QStringLiteral("count(*)");
    for (const QString& sum : total.sums)
        values << QStringLiteral("sum(%1)").arg(units(sum));
    // where follows the condition directly, so any narrowing must start with " and", as rebuild's
    // day bounds do.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 GROUP BY %5")
        .arg(values.join(QStringLiteral(", ")), total.source, total.condition, where, groups);
}

QString quoted(QString name)
{
    // A double quote inside the name is doubled, so the name is read whole as one identifier.
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
}

const QStringList& tables()
{
    // Built once, in totals() order.
    static const QStringList names = [] {
        QStringList list;
        for (const Total& total : totals())
            list << total.table;
        return list;
    }();
    return names;
}

bool followsTable(const QString& table) { return table == Lines || table == Slips; }

QString pastMonth(const QString& month)
{
    // The last character is raised by one: a month ending "-05" gives "-06", and one ending "-09"
    // gives "-0:". Because ':' sorts after every digit, every day text of the given month sorts
    // below the result.
    QString past = month;
    past.back() = QChar(past.back().unicode() + 1);
    return past;
}

DbStatus rebuild(DbSession& session, const QString& firstMonth, const QString& lastMonth)
{
    // Both ends empty means every row; one empty end leaves only that side open.
    const bool all = firstMonth.isEmpty() && lastMonth.isEmpty();
    // The source's rows found through its date index: a date at or past a
    // month lies in a month at or past it, and every date of a month up to
    // the last lies below pastMonth(last). An open end holds whatever a
    // date's text ('', ' 2023-…').
    QStringList onMonth;
    QStringList onDay;
    QVariantList monthParams;
    QVariantList dayParams;
    if (!firstMonth.isEmpty()) {
        // %1 is filled in later with each table's month expression. For example, "%1 >= ?" becomes
        // a test on the stored month, or on the day's first seven characters.
        onMonth << QStringLiteral("%1 >= ?");
        onDay << QStringLiteral(" and 日期 >= ?");
        monthParams << firstMonth;
        dayParams << firstMonth;
    }
    if (!lastMonth.isEmpty()) {
        onMonth << QStringLiteral("%1 <= ?");
        onDay << QStringLiteral(" and 日期 < ?");
        monthParams << lastMonth;
        // The upper day bound is exclusive and one past the last month, so any day text within
        // that month passes the text comparison.
        dayParams << pastMonth(lastMonth);
    }
    for (const Total& total : totals()) {
        // All of them in slices: SQLite's truncate path would answer nothing.
        if (auto cleared = all ? SlicedDelete::rows(session, total.table).status()
                               : session
                                     .exec(QStringLiteral("DELETE FROM %1 WHERE %2")
                                               .arg(total.table, onMonth.join(QStringLiteral(" and ")).arg(total.month)),
                                           monthParams)
                                     .status();
            !cleared)
            return cleared.error();
        // The INSERT lists its columns in the same order as the scan's SELECT.
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) ").arg(total.table, columnList(total));
        if (auto filled = session.exec(insert + scan(total, onDay.join(QString())), dayParams); !filled)
            return filled.error();
    }
    return {};
}

DbStatus bulkChange(DbSession& session, const QString& firstDay, const QString& lastDay, const std::function<DbStatus()>& change)
{
    // The totals' triggers as the book holds them, whichever step made them
    // (it named them totals_): never a newer text than the book's version.
    auto held = session.query(QStringLiteral(
                                  "select name, sql from sqlite_master where type = 'trigger' and name glob 'totals_*' "
                                  "and tbl_name in (?, ?) order by name"),
                              {Lines, Slips});
    // The triggers' names and texts are read before any is dropped, so they can be remade as they
    // stood.
    if (!held)
        return held.error();
    for (int i = 0; i < held->count(); ++i) {
        // Each trigger is dropped by its quoted name, in name order.
        if (auto dropped = session.exec(QStringLiteral("DROP TRIGGER ") + quoted(held->text(i, QStringLiteral("name"))));
            !dropped)
            return dropped.error();
    }
    // change runs with no totals_ trigger on either source table.
    if (auto changed = change(); !changed)
        return changed;
    // The months are the first seven characters of the day bounds. An empty day gives an empty
    // month, which is an open end.
    if (auto rebuilt = rebuild(session, firstDay.left(7), lastDay.left(7)); !rebuilt)
        return rebuilt;
    for (int i = 0; i < held->count(); ++i) {
        // Each trigger is made again from the exact SQL the book held for it.
        if (auto made = session.exec(held->text(i, QStringLiteral("sql"))); !made)
            return made.error();
    }
    return {};
}

DbResult<QStringList> verify(DbSession& session)
{
    QStringList differences;
    for (const Total& total : totals()) {
        const QString stored = QStringLiteral("SELECT %1 FROM %2").arg(columnList(total), total.table);
        // Rows only in the stored table are tagged 'stored', and rows only in a fresh scan are
        // tagged 'scanned'. A key whose sums differ therefore shows as one row of each. EXCEPT
        // compares sets, so repeated identical rows count once.
        const QString sql = QStringLiteral(
                                "SELECT 'stored', * FROM (%1 EXCEPT %2) UNION ALL SELECT 'scanned', * FROM (%2 EXCEPT %1)")
                                .arg(stored, scan(total));
        auto rows = session.query(sql);
        if (!rows)
            return rows.error();
        for (int r = 0; r < rows->count(); ++r) {
            QStringList values;
            for (int c = 0; c < rows->columns().size(); ++c)
                values << rows->value(r, c).toString();
            // Each difference is written as the table's name and then the row's values, joined by
            // spaces. An empty list means every table matches its scan.
            differences << total.table + QStringLiteral(": ") + values.join(QLatin1Char(' '));
        }
    }
    return differences;
}

}
