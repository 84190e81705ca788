/*
 * Describes the salesman list and opens it through MasterListForm with frmOperation1 as its modal
 * editor. The design makes deleting administrator-only and makes a double click view a record.
 */
#include "frmOperation.h"
#include "frmOperation1.h"

namespace {
// The entry-date column comes from dateColumn, like the customer maintenance date. The two filters
// choose between the pinyin and wubi codes and carry no iniSection, unlike the customer and goods
// filters.
ListDesign salesmanListDesign()
{
    using enum ColumnKind;
    return {
        .table = "业务员",
        .columns =
            {
                {.header = "编号", .column = "编号", .widthTwips = 1100},
                {.header = "姓名", .column = "姓名", .widthTwips = 1000, .kind = Name},
                {.header = "性别", .column = "性别", .widthTwips = 700},
                {.header = "部门", .column = "部门", .widthTwips = 1200, .kind = Name},
                {.header = "职务", .column = "职务", .widthTwips = 900, .kind = Name},
                {.header = "身份证号", .column = "身份证号", .widthTwips = 1800},
                {.header = "电话", .column = "电话", .widthTwips = 1500},
                {.header = "地址", .column = "地址", .widthTwips = 1500, .kind = Note},
                dateColumn("入职日期", 1500),
                {.header = "备注", .column = "备注", .widthTwips = 2000, .kind = Note},
                {.header = "拼音码", .column = "拼音码", .widthTwips = 1000, .kind = SearchCode},
                {.header = "五笔码", .column = "五笔码", .widthTwips = 1000, .kind = SearchCode},
            },
        // The choice of option is not kept: the list always starts by pinyin.
        .filters =
            {
                {.objectName = "Option1", .caption = "按拼音码", .column = "拼音码", .hint = "输入拼音码筛选"},
                {.objectName = "Option2", .caption = "按五笔码", .column = "五笔码", .hint = "输入五笔码筛选"},
            },
        .deleteForAdministratorOnly = true,
        .doubleClickViews = true,
        .openEditor = showModally<frmOperation1>(),
    };
}
}

frmOperation::frmOperation(QWidget* parent)
    : MasterListForm("frmOperation", "业务员资料(双击表格可以修改)", {salesmanListDesign()}, parent)
{
}
