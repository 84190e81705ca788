/*
 * Builds the design of a stock records screen from the caller's form name, caption, slip and line
 * columns. Slip columns, totals, today label and queries are fixed, so every stock form built here
 * lists its slips alike.
 */
#include "stockrecords.h"

SlipRecordsDesign StockRecordsDesign(const QString& formName, const QString& caption, const SlipDesign& slip,
                                     QList<ListColumn> lineColumns, const QString& inputDialog)
{
    SlipRecordsDesign design;
    design.formName = formName;
    design.caption = caption;
    design.currentCaption = caption + QStringLiteral("--当前单：");
    // Keeps only the address of the caller's slip, so that SlipDesign must outlive the returned
    // design.
    design.slip = &slip;
    design.slipColumns = {textColumn("单据编号", 1941).from("单号"),
                          figureColumn("合计数量", 2117),
                          figureColumn("合计金额", 2117),
                          textColumn("操作员", 1764),
                          dateColumn("日期", 1764),
                          dateColumn("时间", 1587),
                          noteColumn("备注", 4233)};
    // Taken by value and moved in, so a caller passing a temporary list pays no copy.
    design.lineColumns = std::move(lineColumns);
    // Each total's column names one of the slip columns above, so renaming a slip column means
    // renaming it here too.
    design.totals = {RecordsTotal{.label = QStringLiteral("[合计数量]"), .column = QStringLiteral("合计数量")},
                     RecordsTotal{.label = QStringLiteral("[合计金额]"), .column = QStringLiteral("合计金额")}};
    design.todayLabel = QStringLiteral("今日单据：");
    design.keepsQuery = false;
    design.inputDialog = inputDialog;
    design.queries = {
        RecordsQuery::byNumber(),
        RecordsQuery::byOperator(),
    };
    return design;
}
