#include "schemasteps.h"

#include <QStringList>

namespace {
// Version 3's triggers: those of version 2, each new sum checked. Past 64
// bits the engine's integer sum turns into an inexact real, which the
// INTEGER column would keep; such a write is refused instead, and with it
// the whole statement that made it.

// A sum the trigger writes: whole, or the write refused.
QString checked(const QString& sum)
{
    return QStringLiteral("iif(typeof(%1) = 'integer', %1, RAISE(ABORT, '金额过大，无法汇总'))").arg(sum);
}

// A row's figure in whole ten-thousandths; row is "new" or "old".
QString units(const QString& row, const QString& column)
{
    return QStringLiteral("coalesce(CAST(round(%1.%2 * 10000) AS INTEGER), 0)").arg(row, column);
}

// One totals table: its key and how a row of the books keys it, the
// figures it sums and the condition under which a row counts. In the texts
// "R." stands for the row ("new." or "old.").
struct Totals {
    const char* table;
    const char* key;            // the key columns, in order
    const char* keyValues;      // what the row gives them
    const char* matches;        // the totals row of the row
    const char* figures;        // the summed columns, named as in the books
    const char* counts;         // the row counts
    bool keysLineMonth = false; // a row counts only with its own 年月
};

constexpr const char* SaleLine = "R.类别2 = '出库' and R.日期 is not null and R.类别 is not null and R.商品名称 is not null and "
                                 "R.客户 is not null and R.业务员 is not null";

const Totals LineTotals[] = {
    {"商品月计", "年月, 商品名称, 类别", "substr(R.日期, 1, 7), R.商品名称, R.类别",
     "年月 = substr(R.日期, 1, 7) and 商品名称 = R.商品名称 and 类别 = R.类别", "金额, 利润金额, 数量", SaleLine},
    {"客户月计", "年月, 客户", "substr(R.日期, 1, 7), R.客户", "年月 = substr(R.日期, 1, 7) and 客户 = R.客户", "金额, 利润金额",
     SaleLine},
    {"业务员月计", "年月, 业务员", "substr(R.日期, 1, 7), R.业务员", "年月 = substr(R.日期, 1, 7) and 业务员 = R.业务员",
     "金额, 利润金额", SaleLine},
    {"销售日计", "日期, 年月", "R.日期, R.年月", "日期 = R.日期 and 年月 = R.年月", "金额, 利润金额", SaleLine, true},
};
const Totals SlipTotals{"出库单日计",
                        "日期, 出库",
                        "R.日期, coalesce(R.类别 = '出库' collate binary, 0)",
                        "日期 = R.日期 and 出库 = coalesce(R.类别 = '出库' collate binary, 0)",
                        "合计数量, 合计金额, 欠款金额, 还款金额, 合计成本, 合计利润",
                        "R.日期 is not null"};

QString forRow(QString text, const QString& row) { return text.replace(QStringLiteral("R."), row + QLatin1Char('.')); }

QStringList figuresOf(const Totals& totals) { return QString::fromUtf8(totals.figures).split(QStringLiteral(", ")); }

QString countsOf(const Totals& totals, const QString& row)
{
    QString counts = QString::fromUtf8(totals.counts);
    if (totals.keysLineMonth)
        counts += QStringLiteral(" and R.年月 is not null");
    return forRow(counts, row);
}

// Takes an old row out of its totals row, which goes once it counts no row.
QString takeOut(const Totals& totals)
{
    QStringList set{QStringLiteral("行数 = 行数 - 1")};
    for (const QString& figure : figuresOf(totals))
        set << figure + QStringLiteral(" = ") + checked(figure + QStringLiteral(" - ") + units(QStringLiteral("old"), figure));
    const QString matches = forRow(QString::fromUtf8(totals.matches), QStringLiteral("old"));
    return QStringLiteral("  UPDATE %1\n    SET %2\n    WHERE %3 and %4;\n  DELETE FROM %1\n    WHERE %3 and 行数 = 0;\n")
        .arg(QString::fromUtf8(totals.table), set.join(QStringLiteral(", ")), matches, countsOf(totals, QStringLiteral("old")));
}

// Adds a new row to its totals row, made when there is none.
QString putIn(const Totals& totals)
{
    QStringList values;
    QStringList set{QStringLiteral("行数 = 行数 + 1")};
    for (const QString& figure : figuresOf(totals)) {
        values << units(QStringLiteral("new"), figure);
        set << figure + QStringLiteral(" = ") + checked(figure + QStringLiteral(" + excluded.") + figure);
    }
    const QString key = QString::fromUtf8(totals.key);
    return QStringLiteral(
               "  INSERT INTO %1 (%2, 行数, %3)\n    SELECT %4, 1, %5\n    WHERE %6\n    ON CONFLICT (%2) DO UPDATE SET %7;\n")
        .arg(QString::fromUtf8(totals.table), key, QString::fromUtf8(totals.figures),
             forRow(QString::fromUtf8(totals.keyValues), QStringLiteral("new")), values.join(QStringLiteral(", ")),
             countsOf(totals, QStringLiteral("new")), set.join(QStringLiteral(", ")));
}

enum class Write { Insert, Delete, Update };

QString trigger(const char* name, const char* on, Write write, const QList<const Totals*>& totals)
{
    QString body;
    if (write != Write::Insert) {
        for (const Totals* t : totals)
            body += takeOut(*t);
    }
    if (write != Write::Delete) {
        for (const Totals* t : totals)
            body += putIn(*t);
    }
    return QStringLiteral("CREATE TRIGGER %1 %2 BEGIN\n%3END").arg(QString::fromUtf8(name), QString::fromUtf8(on), body);
}

QStringList version3()
{
    QList<const Totals*> lines;
    for (const Totals& t : LineTotals)
        lines << &t;
    const QList<const Totals*> slips{&SlipTotals};
    QStringList statements;
    for (const char* name : {"totals_lines_insert", "totals_lines_delete", "totals_lines_update", "totals_slips_insert",
                             "totals_slips_delete", "totals_slips_update"})
        statements << QStringLiteral("DROP TRIGGER IF EXISTS ") + QString::fromUtf8(name);
    statements << trigger("totals_lines_insert", "AFTER INSERT ON 出库单明细", Write::Insert, lines)
               << trigger("totals_lines_delete", "AFTER DELETE ON 出库单明细", Write::Delete, lines)
               << trigger("totals_lines_update",
                          "AFTER UPDATE OF 日期, 年月, 类别2, 商品名称, 类别, 客户, 业务员, 数量, 金额, 利润金额 ON 出库单明细",
                          Write::Update, lines)
               << trigger("totals_slips_insert", "AFTER INSERT ON 出库单", Write::Insert, slips)
               << trigger("totals_slips_delete", "AFTER DELETE ON 出库单", Write::Delete, slips)
               << trigger("totals_slips_update",
                          "AFTER UPDATE OF 日期, 类别, 合计数量, 合计金额, 欠款金额, 还款金额, 合计成本, 合计利润 ON 出库单",
                          Write::Update, slips);
    return statements;
}
}

DbStatus SchemaSteps::checkedTotals(DbSession& session)
{
    for (const QString& statement : version3()) {
        if (auto done = session.exec(statement); !done)
            return done.error();
    }
    return {};
}
