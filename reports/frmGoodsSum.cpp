/*
 * Builds a sales statistics window: a filter row of dates, goods, category, customer and salesman
 * above two tabs, one of grouped sales with goods counts and customer points, one of a monthly
 * sales and profit trend. Each query button reads the filter row afresh through filter(), runs one
 * Database::read, and on failure clears its grid and shows the error text. Grouped results fill
 * MSHFlexGrid1 and the two total boxes; the trend fills MSHFlexGrid2 and redraws MSChart1 from the
 * same series. Every grid starts with an empty selector column, so each row written begins with an
 * empty cell.
 */
#include "frmGoodsSum.h"
#include "clock.h"
#include "exporttoexcel.h"
#include "formparts.h"
#include "keypreview.h"
#include "listexport.h"
#include "masterrecord.h"
#include "messagebox.h"
#include "recordgrid.h"
#include "reportchart.h"
#include "reportsums.h"
#include "slipbook.h"
#include "unloadform.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using FormParts::button;
using FormParts::figureBox;
using FormParts::label;
using FormParts::named;
using FormParts::pixels;

namespace {
// Ties a button's object name and caption to the grouping and order its click passes to
// ShowGroups.
struct GroupedAnalysis {
    const char* button;
    const char* caption;
    SalesGrouping grouping;
};

// The six buttons from the top of their column.
const GroupedAnalysis Analyses[] = {
    {"ComOK5", "客户消费降序", {SalesGroupBy::Customer, SalesOrder::BySales, true}},
    {"ComOK4", "客户消费升序", {SalesGroupBy::Customer, SalesOrder::BySales, false}},
    {"ComOK", "产品利润降序", {SalesGroupBy::Goods, SalesOrder::ByProfit, true}},
    {"ComOK2", "产品利润升序", {SalesGroupBy::Goods, SalesOrder::ByProfit, false}},
    {"ComOK7", "业务员分析降序", {SalesGroupBy::Salesman, SalesOrder::BySales, true}},
    {"ComOK6", "业务员分析升序", {SalesGroupBy::Salesman, SalesOrder::BySales, false}},
};
// Goods by profit, descending, taken by position: Return and Enter run it, and MSHFlexGrid1 opens
// with its header, so reordering Analyses changes both.
const SalesGrouping GoodsByProfit = Analyses[2].grouping;

// Series order matters: ComOK3_Click fills series[0] as sales and series[1] as profit, so the red
// line is sales and the green one profit, as the trend tab's label says.
const ChartDesign TrendChart{ChartKind::Line,
                             {{QStringLiteral("销售额"), QColor(Qt::red)}, {QStringLiteral("利润额"), QColor(Qt::green)}}};

// A grid of the window: a narrow selector column, then the query's columns.
RecordGrid* reportGrid(QWidget* parent, const char* name, QList<ListColumn> columns)
{
    // Data columns therefore start at index 1, which is why rows get a leading empty cell,
    // ShowGroups sets header 1 and exports take mid(1).
    columns.prepend({.widthTwips = 30});
    auto* grid = named(new RecordGrid(std::move(columns), parent), QString::fromLatin1(name));
    // Lets the 30-wide selector column stay that narrow instead of being held at the header's
    // default minimum section size.
    grid->header()->setMinimumSectionSize(pixels(30));
    // Wide enough for every column plus 24 pixels of margin.
    grid->setMinimumSize(grid->columnsWidth() + 24, pixels(3600));
    grid->keepTextWidths();
    return grid;
}

// A grid's columns after its selector, holding rows of values in their
// order, to a template: its headers, figures as numbers, points in full.
ExcelExport gridExport(const QString& templateName, const RecordGrid* grid, QList<QVariantList> rows)
{
    // Expects rows without the selector cell, since the model's columns are the grid's from index
    // 1 on.
    auto shown = std::make_shared<RecordTableModel>(WholeFiguresInFull(grid->records()->columns().mid(1)));
    shown->setRows(std::move(rows));
    return ShownListExport(templateName, std::move(shown));
}

// Stacks the widgets top to bottom in the given order; the layout has no parent until the caller
// adds it.
QVBoxLayout* column(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QVBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return layout;
}
}

frmGoodsSum::frmGoodsSum(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGoodsSum"));
    setWindowTitle(QStringLiteral("商品进销存统计明细表"));
    // With WA_DeleteOnClose, closing the window deletes it and its widgets.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilterRow());
    // SSTab1 must exist before the tabs are built, since buildGroupsTab and buildTrendTab parent
    // their pages to it.
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    SSTab1->addTab(buildGroupsTab(), QStringLiteral("销售分类分析"));
    SSTab1->addTab(buildTrendTab(), QStringLiteral("销售走势分析"));
    layout->addWidget(SSTab1, 1);
    // Runs last because it fills CobType and sets the date pickers built above.
    Form_Load();
}

QWidget* frmGoodsSum::buildFilterRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto box = [row](const char* name) { return named(new QLineEdit(row), QString::fromLatin1(name)); };
    DTPicker1 = FormParts::datePicker(row, QStringLiteral("DTPicker1"));
    DTPicker2 = FormParts::datePicker(row, QStringLiteral("DTPicker2"));
    Text1 = box("Text1");
    CobType = named(new QComboBox(row), QStringLiteral("CobType"));
    // Editable with NoInsert: a typed category stays the current text, so filter() can pass text
    // not in the list without it being added to the list.
    CobType->setEditable(true);
    CobType->setInsertPolicy(QComboBox::NoInsert);
    CobType->setMinimumContentsLength(6);
    Text2 = box("Text2");
    Text3 = box("Text3");
    auto* close = button(row, QStringLiteral("ComRtn"), QStringLiteral("关闭 ESC"));
    connect(close, &QPushButton::clicked, this, &frmGoodsSum::ComRtn_Click);

    const std::pair<const char*, QWidget*> fields[] = {{"日期", DTPicker1}, {"至", DTPicker2}, {"商品", Text1},
                                                       {"类别", CobType},   {"客户", Text2},   {"业务员", Text3}};
    for (const auto& [caption, field] : fields) {
        layout->addWidget(label(row, {}, QString::fromUtf8(caption)));
        // The date pickers keep their size; the text boxes and the combo share the spare width.
        layout->addWidget(field, field == DTPicker1 || field == DTPicker2 ? 0 : 1);
    }
    layout->addWidget(label(row, QStringLiteral("Label5"), QStringLiteral("(留空即全选)")));
    layout->addWidget(close);
    return row;
}

QWidget* frmGoodsSum::buildGroupsTab()
{
    auto* tab = new QWidget(SSTab1);
    // The first data column's header starts as the goods grouping's; ShowGroups replaces it for
    // each grouping run.
    MSHFlexGrid1 = reportGrid(tab, "MSHFlexGrid1",
                              {nameColumn(GroupColumn(GoodsByProfit.by), 1800), figureColumn("销售额", 1200, CellFormat::Whole),
                               figureColumn("利润额", 1200, CellFormat::Whole),
                               figureColumn("毛利率", 700, CellFormat::Percent)});
    MSHFlexGrid4 = reportGrid(tab, "MSHFlexGrid4",
                              {nameColumn("商品名称", 1600), figureColumn("销量", 1200, CellFormat::Number)});
    MSHFlexGrid3 = reportGrid(tab, "MSHFlexGrid3", {nameColumn("客户", 1600), figureColumn("积分", 1200, CellFormat::Whole)});

    auto* analyses = column({label(tab, {}, QStringLiteral("需先设置时间段"))});
    for (const GroupedAnalysis& analysis : Analyses) {
        auto* run = button(tab, QString::fromLatin1(analysis.button), QString::fromUtf8(analysis.caption));
        // Each button captures its own copy of its grouping.
        connect(run, &QPushButton::clicked, this, [this, grouping = analysis.grouping] { ShowGroups(grouping); });
        analyses->addWidget(run);
    }
    // Keeps the buttons packed under the hint label at the top of their column.
    analyses->addStretch();
    auto* groups = new QHBoxLayout;
    groups->addWidget(MSHFlexGrid1, 1);
    groups->addLayout(analyses);

    Text4 = figureBox(tab, QStringLiteral("Text4"));
    Text5 = figureBox(tab, QStringLiteral("Text5"));
    auto* totals = new QHBoxLayout;
    totals->addWidget(label(tab, {}, QStringLiteral("销售总额")));
    totals->addWidget(Text4);
    totals->addWidget(label(tab, {}, QStringLiteral("利润总额")));
    totals->addWidget(Text5);
    totals->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(groups, 1);
    left->addLayout(totals);

    auto* count = button(tab, QStringLiteral("CommOK9"), QStringLiteral("商品销量"));
    auto* exportCount = button(tab, QStringLiteral("CommOK11"), QStringLiteral("导出到Excel"));
    auto* points = button(tab, QStringLiteral("CommOK7"), QStringLiteral("客户积分降序"));
    auto* exportPoints = button(tab, QStringLiteral("CommOK8"), QStringLiteral("导出到Excel"));
    connect(count, &QPushButton::clicked, this, &frmGoodsSum::CommOK9_Click);
    connect(exportCount, &QPushButton::clicked, this, &frmGoodsSum::CommOK11_Click);
    connect(points, &QPushButton::clicked, this, &frmGoodsSum::CommOK7_Click);
    connect(exportPoints, &QPushButton::clicked, this, &frmGoodsSum::CommOK8_Click);

    auto* layout = new QHBoxLayout(tab);
    // The grouped side takes three parts of the width and each side column two.
    layout->addLayout(left, 3);
    layout->addLayout(column({MSHFlexGrid4, label(tab, {}, QStringLiteral("需先设置时间段")), count, exportCount}), 2);
    layout->addLayout(column({MSHFlexGrid3, label(tab, {}, QStringLiteral("不受首排条件限制")), points, exportPoints}), 2);
    return tab;
}

QWidget* frmGoodsSum::buildTrendTab()
{
    auto* tab = new QWidget(SSTab1);
    MSHFlexGrid2 = reportGrid(tab, "MSHFlexGrid2",
                              {dateColumn("年月", 730), figureColumn("销售额", 1200, CellFormat::Whole),
                               figureColumn("利润额", 1200, CellFormat::Whole)});
    // The view gets a new chart at once, so ComOK3_Click has a chart to draw into from the first
    // click.
    MSChart1 = named(new QChartView(new QChart, tab), QStringLiteral("MSChart1"));
    MSChart1->setRenderHint(QPainter::Antialiasing);
    MSChart1->setMinimumSize(pixels(6000), pixels(3600));
    auto* run = button(tab, QStringLiteral("ComOK3"), QStringLiteral("销售与利润分析"));
    connect(run, &QPushButton::clicked, this, &frmGoodsSum::ComOK3_Click);

    auto* layout = new QGridLayout(tab);
    layout->addWidget(MSHFlexGrid2, 0, 0);
    layout->addWidget(MSChart1, 0, 1);
    layout->addWidget(run, 1, 0);
    layout->addLayout(column({label(tab, {}, QStringLiteral("红线代表销售额、绿线代表利润额")),
                              label(tab, {}, QStringLiteral("(需先设置时间段)"))}),
                      1, 1);
    // The chart column and the grid row take the spare space.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);
    return tab;
}

void frmGoodsSum::Form_Load()
{
    // A failed read leaves the combo empty and is reported at the end of loading.
    const auto categories = Database::read([](DbSession& s) { return ReadNames(s, QStringLiteral("商品类别")); });
    if (categories)
        CobType->addItems(*categories);
    // No category is selected at first, so filter() starts with an empty category.
    CobType->setCurrentIndex(-1);
    // Both ends of the date range start at today's date from Clock.
    const QDate today = Clock::now().date();
    DTPicker1->setDate(today);
    DTPicker2->setDate(today);
    // Return and keypad Enter both run the goods-by-profit grouping; Escape closes like the close
    // button.
    KeyPreview::install(this, {{Qt::Key_Return, [this] { ComOK_Click(); }},
                               {Qt::Key_Enter, [this] { ComOK_Click(); }},
                               {Qt::Key_Escape, [this] { ComRtn_Click(); }}});
    // Shown only after the dates and keys are set, so the window works even when the categories
    // could not be read.
    if (!categories)
        MessageBox::show(this, categories.error().text());
}

SalesFilter frmGoodsSum::filter() const
{
    // Field order follows SalesFilter's, not the row on screen: date range, category, goods,
    // customer, salesman.
    return {{SlipBook::dateText(DTPicker1->date()), SlipBook::dateText(DTPicker2->date())},
            CobType->currentText(),
            Text1->text(),
            Text2->text(),
            Text3->text()};
}

void frmGoodsSum::ComOK_Click() { ShowGroups(GoodsByProfit); }

void frmGoodsSum::ShowGroups(const SalesGrouping& grouping)
{
    const SalesFilter shown = filter();
    const auto groups = Database::read([&](DbSession& s) { return ReadSalesGroups(s, grouping, shown); });
    // Set before the result is checked, so the header names the grouping asked for even when the
    // grid is cleared.
    MSHFlexGrid1->records()->setHeader(1, GroupColumn(grouping.by));
    if (!groups) {
        // A failed read empties the grid and both totals before the error text is shown.
        MSHFlexGrid1->clear();
        Text4->clear();
        Text5->clear();
        MessageBox::show(this, groups.error().text());
        return;
    }
    QList<QVariantList> rows;
    rows.reserve(groups->groups.size());
    for (const SalesGroup& group : groups->groups) {
        const auto& margin = group.marginPercent;
        // The first cell fills the selector column; a group with no margin gets an empty margin
        // cell.
        rows.append({{},
                     group.name,
                     ReportSums::cell(group.sales),
                     ReportSums::cell(group.profit),
                     margin ? ReportSums::cell(*margin) : QVariant()});
    }
    MSHFlexGrid1->records()->setRows(std::move(rows));
    // Totals come from the query's own sums, not from adding up the grid's rows.
    Text4->setText(ReportSums::text(groups->sales));
    Text5->setText(ReportSums::text(groups->profit));
}

void frmGoodsSum::ComOK3_Click()
{
    const SalesFilter shown = filter();
    const auto trend = Database::read([&](DbSession& s) { return ReadMonthTrend(s, shown); });
    // A failed read still clears the grid and draws the chart from an empty series before the
    // error appears.
    const ReportSeries months = trend ? *trend : ReportSeries{};
    QList<QVariantList> rows;
    // Row m takes month m and the m-th sales and profit values, so both series must hold at least
    // as many values as there are months.
    for (qsizetype m = 0; m < months.categories.size(); ++m)
        rows.append({{}, months.categories[m], months.series[0][m], months.series[1][m]});
    MSHFlexGrid2->records()->setRows(std::move(rows));
    DrawChart(MSChart1->chart(), TrendChart, months);
    if (!trend)
        MessageBox::show(this, trend.error().text());
}

void frmGoodsSum::CommOK7_Click()
{
    // Reads every customer's points with no filter, as the tab's label says.
    auto points = Database::read([](DbSession& s) { return ReadCustomerPoints(s); });
    if (!points) {
        MSHFlexGrid3->clear();
        MessageBox::show(this, points.error().text());
        return;
    }
    MSHFlexGrid3->fill(std::move(*points));
}

// The export runs its own query, whatever the grid shows, into the grid's
// columns; failures pass silently.
void frmGoodsSum::CommOK8_Click()
{
    const auto points = Database::read([](DbSession& s) { return ReadCustomerPoints(s); });
    // A failed read exports no rows; the rows come without a selector cell, matching the export's
    // columns.
    ExportToExcel(gridExport(QStringLiteral("data4.xls"), MSHFlexGrid3, points ? points->data() : QList<QVariantList>()));
}

void frmGoodsSum::CommOK9_Click()
{
    const SalesFilter shown = filter();
    // The counts follow the filter row.
    auto counts = Database::read([&](DbSession& s) { return ReadGoodsCounts(s, shown); });
    if (!counts) {
        MSHFlexGrid4->clear();
        MessageBox::show(this, counts.error().text());
        return;
    }
    MSHFlexGrid4->fill(std::move(*counts));
}

// The count grid as it stands under its headers; the first failure ends
// the export, silently.
void frmGoodsSum::CommOK11_Click()
{
    // Exports whatever the count grid holds now, including an empty or cleared grid, without
    // querying again.
    const RecordTableModel* grid = MSHFlexGrid4->records();
    QList<QVariantList> rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << grid->rawRow(r).mid(1);
    ExcelExport request = gridExport(QStringLiteral("data6.xls"), MSHFlexGrid4, std::move(rows));
    request.skipFailures = false;
    ExportToExcel(request);
}

// The close button and Escape both end here.
void frmGoodsSum::ComRtn_Click() { Module2::UnloadForm(this); }
