/*
 * Builds the member-customer list window on MasterListForm. customerListDesign describes the
 * customer table's columns and its four filters, and opens frmCustomer1 as a modal editor. The
 * frmCustomer constructor adds a top row of four buttons. One button refills the list with no
 * condition and another with the customers due for maintenance today. The two export buttons,
 * enabled only for the administrator, write either all customers or today's due ones to a
 * spreadsheet file. dueToday gives the refill and its export the same filter.
 */
#include "frmCustomer.h"
#include "appstate.h"
#include "clock.h"
#include "customers.h"
#include "formparts.h"
#include "frmCustomer1.h"
#include "listexport.h"

#include <QHBoxLayout>
#include <QPushButton>

// Each header shows the table column of the same name, except the bank-account header, which shows
// the 帐号 column. The design makes deleting administrator-only and makes a double click open the
// editor for viewing.
ListDesign customerListDesign()
{
    using enum ColumnKind;
    return {
        .table = "客户",
        .columns =
            {
                {.header = "编号", .column = "编号", .widthTwips = 1100},
                {.header = "积分", .column = "积分", .widthTwips = 1000, .format = CellFormat::Whole},
                {.header = "名称", .column = "名称", .widthTwips = 1500, .kind = Name},
                {.header = "电话", .column = "电话", .widthTwips = 1500},
                {.header = "传真", .column = "传真", .widthTwips = 1200},
                {.header = "地址", .column = "地址", .widthTwips = 1500, .kind = Note},
                {.header = "联系人", .column = "联系人", .widthTwips = 0, .kind = Name},
                {.header = "QQ号码", .column = "QQ号码", .widthTwips = 1200},
                {.header = "开户银行", .column = "开户银行", .widthTwips = 0, .kind = Name},
                {.header = "银行帐号", .column = "帐号", .widthTwips = 0},
                {.header = "备注", .column = "备注", .widthTwips = 2000, .kind = Note},
                dateColumn("维护日期", 1440),
                {.header = "拼音码", .column = "拼音码", .widthTwips = 1000, .kind = SearchCode},
                {.header = "五笔码", .column = "五笔码", .widthTwips = 1000, .kind = SearchCode},
            },
        .filters =
            {
                {.objectName = "Option5",
                 .caption = "按拼音码",
                 .column = "拼音码",
                 .hint = "输入拼音码筛选",
                 .iniSection = "option5"},
                {.objectName = "Option6",
                 .caption = "按五笔码",
                 .column = "五笔码",
                 .hint = "输入五笔码筛选",
                 .iniSection = "option6"},
                {.objectName = "Option7",
                 .caption = "按编号码",
                 .column = "编号",
                 .hint = "输入编号码筛选",
                 .iniSection = "option7"},
                {.objectName = "Option8",
                 .caption = "按电话号",
                 .column = "电话",
                 .hint = "输入电话号筛选",
                 .iniSection = "option8"},
            },
        .iniKey = "nameC",
        .fillOnOpen = false,
        .emptyFilterClears = true,
        .deleteForAdministratorOnly = true,
        .doubleClickViews = true,
        .openEditor = showModally<frmCustomer1>(),
    };
}

namespace {
// Built afresh at each call from the program clock, so a window left open past midnight uses the
// new day's date.
CustomerFilter dueToday() { return Customers::dueOn(Clock::now().date()); }
}

frmCustomer::frmCustomer(QWidget* parent)
    : MasterListForm("frmCustomer", "会员客户资料(双击表格可以详细信息)", {customerListDesign()}, parent)
{
    auto* fills = new QHBoxLayout;
    auto* all = FormParts::button(this, QStringLiteral("ComAll"), QStringLiteral("显示全部"));
    auto* exportAll = FormParts::button(this, QStringLiteral("ComExcel"), QStringLiteral("导出"));
    auto* due = FormParts::button(this, QStringLiteral("ComTime"), QStringLiteral("到期维护"));
    auto* exportDue = FormParts::button(this, QStringLiteral("ComExcel2"), QStringLiteral("导出"));
    // Only the two export buttons are held to their caption's width plus 24 pixels, so they stay
    // narrow beside the wider fill buttons.
    for (QPushButton* narrow : {exportAll, exportDue})
        narrow->setMaximumWidth(narrow->fontMetrics().horizontalAdvance(narrow->text()) + 24);
    fills->addWidget(all);
    fills->addWidget(exportAll);
    fills->addWidget(due);
    fills->addWidget(exportDue);
    // The stretch keeps the four buttons packed on the left of the row.
    fills->addStretch();
    addTopRow(fills);

    // Rights are read once, when the window is built; the two fill buttons stay usable by anyone.
    const bool administrator = appState().isAdministrator();
    exportAll->setEnabled(administrator);
    exportDue->setEnabled(administrator);
    connect(all, &QPushButton::clicked, this, &frmCustomer::ComAll_Click);
    connect(due, &QPushButton::clicked, this, &frmCustomer::ComTime_Click);
    connect(exportAll, &QPushButton::clicked, this, &frmCustomer::ComExcel_Click);
    connect(exportDue, &QPushButton::clicked, this, &frmCustomer::ComExcel2_Click);
}

// With no arguments, fillWhere refills the list with no condition.
void frmCustomer::ComAll_Click() { list()->fillWhere(); }
void frmCustomer::ComTime_Click()
{
    const CustomerFilter due = dueToday();
    // The filter's condition and its values go to the list together, as one where clause.
    list()->fillWhere(due.condition, due.values);
}
// A default-constructed filter, unlike the due filter of the second export button.
void frmCustomer::ComExcel_Click() { exportCustomers({}); }
void frmCustomer::ComExcel2_Click() { exportCustomers(dueToday()); }

// The export reads the table, not the list: every customer asked for, in
// the columns the list shows, points in full. Failures pass silently.
void frmCustomer::exportCustomers(const CustomerFilter& filter)
{
    // If the read fails, rows holds no value and ExportToExcel still runs, with an empty Rows().
    auto rows = Database::read([&filter](DbSession& s) { return Customers::read(s, filter); });
    ExportToExcel(ShownListExport(QStringLiteral("data.xls"), WholeFiguresInFull(list()->design().columns),
                                  rows ? std::move(*rows) : Rows()));
}
