/*
 * Builds the column lists of two records grids, each width in twips; date columns are kept whole,
 * while name and note columns may elide.
 */
#include "recordscolumns.h"

namespace RecordsColumns {

QList<ListColumn> slipFigures()
{
    // This column's header differs from the result column it shows.
    return {textColumn("单据编号", 1941).from("单号"),
            figureColumn("合计金额", 2117),
            figureColumn("欠款金额", 2117),
            figureColumn("还款金额", 2117),
            figureColumn("尚欠金额", 2117),
            textColumn("操作员", 1764),
            dateColumn("日期", 2470),
            dateColumn("时间", 2294)};
}

QList<ListColumn> goodsLines()
{
    return {textColumn("商品编号", 2646),
            nameColumn("商品名称", 4939),
            noteColumn("规格", 2646),
            nameColumn("单位", 1235),
            figureColumn("数量", 2117),
            figureColumn("单价", 2117),
            figureColumn("折扣", 1235, CellFormat::Whole),
            figureColumn("金额", 2540)};
}

}
