/*
 * Drives the goods sales statistics form through its widgets against a seeded analysis book and
 * checks what its grids, total boxes, chart and exported workbooks show. Most tests seed four
 * lines, three goods and two categories through openForm, then open the form. They set the period,
 * type filters and click buttons by object name before reading grids back through gridRows.
 * Exports are checked by reading the last file handed to DesktopOpener with Openpyxl, and failing
 * queries are simulated through Database's failure hook.
 */
#include "analysisbook.h"
#include "desktop.h"
#include "fixture.h"
#include "salestotals.h"
#include "frmGoodsSum.h"
#include "itemviews.h"
#include "messagebox.h"
#include "openpyxl.h"
#include "reportdrive.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonObject>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

using namespace ReportDrive;

namespace {
using Grid = QList<QStringList>;

// The lines of the tracker's example: three sales and a return.
const AnalysisBook::Line Lines[] = {
    {"出库", "2024-03-01", "可乐", "饮料", "张三", "李四", 30, 6, 10},
    {"出库", "2024-03-15", "可乐", "饮料", "王五", "李四", 20, 5, 5},
    {"出库", "2024-04-02", "雪碧", "饮料", "张三", "赵六", 60, 12, 12},
    {"退货", "2024-03-20", "可乐", "饮料", "张三", "李四", 10, 2, 3},
};

// Presses the button found by object name through QAbstractButton::click, which emits clicked at
// once rather than going through mouse events.
void click(const QWidget* form, const char* button) { childOf<QPushButton>(form, button)->click(); }

// A grid as shown, its header row first, without the selector column.
Grid gridRows(const QWidget* form, const char* name)
{
    const auto* grid = childOf<QTreeView>(form, name);
    Grid rows{shownHeaders(grid)};
    rows += shownRows(grid);
    // Every row must start with an empty selector cell, the header row included. A row that does
    // not is reported as one sentinel cell, so the caller's QCOMPARE fails with a readable value
    // rather than a grid shifted by one column.
    for (QStringList& row : rows) {
        if (row.value(0) != QString())
            return {{QStringLiteral("<selector column not empty>")}};
        // Dropping the selector cell lets expectations list only the data columns, e.g. {"商品名称",
        // "销量"} for the count grid.
        row.removeFirst();
    }
    return rows;
}

// DTPicker1 is the first day and DTPicker2 the last; nothing here orders them, so tests can pass a
// first day after the last.
void setPeriod(const QWidget* form, const QDate& first, const QDate& last)
{
    childOf<QDateEdit>(form, "DTPicker1")->setDate(first);
    childOf<QDateEdit>(form, "DTPicker2")->setDate(last);
}

QJsonObject exportedBook()
{
    QJsonObject book;
    // The book read is the one from the most recent desktop hand-off, so a test that exports twice
    // reads the second file; qFail marks the test failed when nothing was handed over or the file
    // cannot be read.
    if (DesktopOpener::recorded().isEmpty() || !Openpyxl::read(DesktopOpener::recorded().last().target, &book))
        QTest::qFail("no workbook was handed to the desktop", __FILE__, __LINE__);
    return book;
}

QVariant cell(const QJsonObject& book, const char* reference)
{
    // Reads the "v" value of a cell on the first sheet; a cell that is not there yields a null
    // QVariant, which tests use to prove a row or column was not written.
    return Openpyxl::cell(book, 0, QString::fromLatin1(reference)).value(QStringLiteral("v")).toVariant();
}

// A figure as the spreadsheet sums it: a number shown "0.00".
bool isFigure(const QJsonObject& book, const char* reference)
{
    // A cell counts only when it is stored as a number ("t" is "n") and formatted "0.00", so a
    // figure written as text fails.
    const QJsonObject figure = Openpyxl::cell(book, 0, QString::fromLatin1(reference));
    return figure.value(QStringLiteral("t")).toString() == QLatin1String("n")
           && figure.value(QStringLiteral("fmt")).toString() == QLatin1String("0.00");
}
}

// Each slot seeds its own lines and opens its own form; the class holds no state between slots.
class TestFrmGoodsSum : public VarnholtTestCase {
    Q_OBJECT

    frmGoodsSum* openForm()
    {
        // Seeds four lines, three goods and two categories. 果汁 has no line and 食品 has no line, so
        // the count and category-filter cases can show goods and categories with nothing behind
        // them.
        for (const AnalysisBook::Line& line : Lines)
            AnalysisBook::addLine(line);
        for (const char* goods : {"可乐", "雪碧", "果汁"})
            AnalysisBook::addGoods(goods);
        // The categories go straight into 商品类别 by SQL; the opening test expects CobType to list
        // exactly these two.
        SlipBooks::execute(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料'), ('LB002', '食品')"));
        return open<frmGoodsSum>();
    }

private slots:
    // Both pickers start on defaultNow's date, and the category box lists both categories but
    // selects none. The count grid holds only its header and the total box is empty.
    void opensWithTodayAndTheCategories()
    {
        frmGoodsSum* form = openForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("商品进销存统计明细表"));
        QCOMPARE(childOf<QDateEdit>(form, "DTPicker1")->date(), defaultNow().date());
        QCOMPARE(childOf<QDateEdit>(form, "DTPicker2")->date(), defaultNow().date());
        auto* categories = childOf<QComboBox>(form, "CobType");
        QCOMPARE(categories->count(), 2);
        QCOMPARE(categories->itemText(0), QStringLiteral("饮料"));
        QCOMPARE(categories->currentText(), QString());
        auto* tabs = childOf<QTabWidget>(form, "SSTab1");
        QCOMPARE(tabs->tabText(0), QStringLiteral("销售分类分析"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("销售走势分析"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(gridRows(form, "MSHFlexGrid4"), (Grid{{"商品名称", "销量"}}));
        QCOMPARE(text(form, "Text4"), QString());
    }

    // Each row names the button that fills MSHFlexGrid1 and the totals expected in Text4 (sales)
    // and Text5 (profit). From March to April, 可乐 has 30+20 = 50 sales and 6+5 = 11 profit, margin
    // 11/50 = 22%; 雪碧 has 60 and 12, margin 20%. The totals are 110.00 and 23.00, and the
    // 2024-03-20 return is never counted.
    void groupedAnalyses_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<Grid>("grid");
        QTest::addColumn<QStringList>("totals");

        const QDate march(2024, 3, 1);
        const QDate endOfMarch(2024, 3, 31);
        const QDate endOfApril(2024, 4, 30);
        // Goods are listed by profit, highest first, so 雪碧 (12) comes before 可乐 (11); later rows
        // pick from this grid by index.
        const Grid goods{{"商品名称", "销售额", "利润额", "毛利率"}, {"雪碧", "60", "12", "20%"}, {"可乐", "50", "11", "22%"}};
        const QStringList bothMonths{"110.00", "23.00"};
        // March alone drops 雪碧, sold on 2024-04-02, and the return, leaving only 可乐's two sales.
        QTest::newRow("March, returns left out") << march << endOfMarch << "ComOK"
                                                 << ""
                                                 << "" << Grid{goods[0], goods[2]} << QStringList{"50.00", "11.00"};
        QTest::newRow("goods by profit, highest first") << march << endOfApril << "ComOK"
                                                        << ""
                                                        << "" << goods << bothMonths;
        QTest::newRow("goods by profit, lowest first") << march << endOfApril << "ComOK2"
                                                       << ""
                                                       << "" << Grid{goods[0], goods[2], goods[1]} << bothMonths;
        // Customers sum over both goods: 张三 has 30+60 = 90 sales and 6+12 = 18 profit, 20%; 王五 has
        // 20 and 5, 25%.
        QTest::newRow("customers by sales, highest first")
            << march << endOfApril << "ComOK5"
            << ""
            << "" << Grid{{"客户", "销售额", "利润额", "毛利率"}, {"张三", "90", "18", "20%"}, {"王五", "20", "5", "25%"}}
            << bothMonths;
        QTest::newRow("customers by sales, lowest first")
            << march << endOfApril << "ComOK4"
            << ""
            << "" << Grid{{"客户", "销售额", "利润额", "毛利率"}, {"王五", "20", "5", "25%"}, {"张三", "90", "18", "20%"}}
            << bothMonths;
        // 赵六 has only the 雪碧 sale; 李四 has both 可乐 sales, 50 and 11.
        QTest::newRow("salesmen by sales, highest first")
            << march << endOfApril << "ComOK7"
            << ""
            << "" << Grid{{"业务员", "销售额", "利润额", "毛利率"}, {"赵六", "60", "12", "20%"}, {"李四", "50", "11", "22%"}}
            << bothMonths;
        QTest::newRow("salesmen by sales, lowest first")
            << march << endOfApril << "ComOK6"
            << ""
            << "" << Grid{{"业务员", "销售额", "利润额", "毛利率"}, {"李四", "50", "11", "22%"}, {"赵六", "60", "12", "20%"}}
            << bothMonths;
        // Text2 matches part of a customer's name: "张" keeps 张三, whose only March sale is 30 with
        // profit 6.
        QTest::newRow("a customer's name in part")
            << march << endOfMarch << "ComOK5"
            << ""
            << "张" << Grid{{"客户", "销售额", "利润额", "毛利率"}, {"张三", "30", "6", "20%"}} << QStringList{"30.00", "6.00"};
        // A category typed into the editable combo also matches in part, so "饮" keeps every line.
        QTest::newRow("a typed category in part") << march << endOfApril << "ComOK"
                                                  << "饮"
                                                  << "" << goods << bothMonths;
        // 食品 exists as a category but no line has it: the grid keeps only its header, and the
        // totals show 0.00 rather than staying empty.
        QTest::newRow("a category no line has") << march << endOfApril << "ComOK"
                                                << "食品"
                                                << "" << Grid{goods[0]} << QStringList{"0.00", "0.00"};
        // A first day after the last is not swapped; the grid keeps only its header and the totals
        // are zero.
        QTest::newRow("first day after the last")
            << endOfApril << march << "ComOK5"
            << ""
            << "" << Grid{{"客户", "销售额", "利润额", "毛利率"}} << QStringList{"0.00", "0.00"};
    }

    void groupedAnalyses()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, button);
        QFETCH(QString, category);
        QFETCH(QString, customer);
        // All filters are in place before the button is clicked; the category is typed into the
        // combo's line edit rather than chosen from the list.
        frmGoodsSum* form = openForm();
        setPeriod(form, first, last);
        typeText(childOf<QComboBox>(form, "CobType")->lineEdit(), category);
        typeText(box(form, "Text2"), customer);
        click(form, qPrintable(button));
        QTEST(gridRows(form, "MSHFlexGrid1"), "grid");
        QTEST((QStringList{text(form, "Text4"), text(form, "Text5")}), "totals");
    }

    // A group or month whose sum passes the books' limit says so in its
    // cells, as the total box does; its margin is the ratio of its exact sums.
    void aGroupPastTheLimitIsToldNotShownAsZero()
    {
        // Two 60,000,000,000 sales of 大单 sum to 120,000,000,000, past the limit, while 可乐 stays
        // small so an ordinary row shows beside the out-of-range one.
        for (const AnalysisBook::Line& line :
             {AnalysisBook::Line{"出库", "2024-03-05", "大单", "饮料", "王五", "小李", 60'000'000'000.0, 1, 1},
              AnalysisBook::Line{"出库", "2024-03-06", "大单", "饮料", "王五", "小李", 60'000'000'000.0, 1, 1},
              AnalysisBook::Line{"出库", "2024-03-06", "可乐", "饮料", "王五", "小李", 10, 3, 1}})
            AnalysisBook::addLine(line);
        // No openForm here, so only these three lines are in the book.
        frmGoodsSum* form = open<frmGoodsSum>();
        setPeriod(form, QDate(2024, 3, 1), QDate(2024, 3, 31));
        click(form, "ComOK");
        // Rows go by profit, so 可乐 (3) sits above 大单 (2). 大单's margin is 2 / 120,000,000,000,
        // which rounds to 0%, and the profit total is 1+1+3 = 5.
        QCOMPARE(gridRows(form, "MSHFlexGrid1"),
                 (Grid{{"商品名称", "销售额", "利润额", "毛利率"}, {"可乐", "10", "3", "30%"}, {"大单", "超出范围", "2", "0%"}}));
        QCOMPARE((QStringList{text(form, "Text4"), text(form, "Text5")}), (QStringList{"合计超出范围", "5.00"}));
        click(form, "ComOK3");
        QCOMPARE(gridRows(form, "MSHFlexGrid2"), (Grid{{"年月", "销售额", "利润额"}, {"2024-03", "超出范围", "5"}}));
        // Out-of-range sums are shown in cells and boxes, not through a message box.
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // 毛利率 is the ratio of two sums within range, exact: out of range only
    // where the percentage itself is, never because profit x 100 would be.
    void aMarginIsOutOfRangeOnlyWhenItIs_data()
    {
        // Each of the three grouped analyses fills MSHFlexGrid1 under its own first header.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("header");
        QTest::newRow("goods") << "ComOK"
                               << "商品名称";
        QTest::newRow("customers") << "ComOK5"
                                   << "客户";
        QTest::newRow("salesmen") << "ComOK7"
                                  << "业务员";
    }
    void aMarginIsOutOfRangeOnlyWhenItIs()
    {
        QFETCH(QString, button);
        QFETCH(QString, header);
        // 90 x 999,999,999.99 sold at a cost of 9,999.99 each; a cent sold
        // for a profit of 99,999,999.99.
        for (const AnalysisBook::Line& line :
             {AnalysisBook::Line{"出库", "2024-03-05", "甲", "饮料", "甲", "甲", 89'999'999'999.1, 89'999'100'000, 90},
              AnalysisBook::Line{"出库", "2024-03-06", "乙", "饮料", "乙", "乙", 0.01, 99'999'999.99, 1}})
            AnalysisBook::addLine(line);
        frmGoodsSum* form = open<frmGoodsSum>();
        setPeriod(form, QDate(2024, 3, 1), QDate(2024, 3, 31));
        click(form, qPrintable(button));
        // 甲's margin is 89,999,100,000 / 89,999,999,999.1, just under 100%, and shows 100% even
        // though profit times 100 would pass the limit. 乙's margin is 99,999,999.99 / 0.01, a
        // ratio of 9,999,999,999, so it shows 超出范围. Sales of 0.01 show as 0 at whole-number
        // precision.
        QCOMPARE(gridRows(form, "MSHFlexGrid1"), (Grid{{header, "销售额", "利润额", "毛利率"},
                                                       {"甲", "89999999999", "89999100000", "100%"},
                                                       {"乙", "0", "100000000", "超出范围"}}));
    }

    void monthTrendFillsTheGridAndTheChart()
    {
        frmGoodsSum* form = openForm();
        setPeriod(form, QDate(2024, 3, 1), QDate(2024, 4, 30));
        click(form, "ComOK3");
        // There is one row per month: March is 30+20 and 20+... no, March is 30+20 = 50 sales with
        // 6+5 = 11 profit, and April is the 60 and 12 of 雪碧.
        QCOMPARE(gridRows(form, "MSHFlexGrid2"),
                 (Grid{{"年月", "销售额", "利润额"}, {"2024-03", "50", "11"}, {"2024-04", "60", "12"}}));
        // The chart holds two line series, red for sales and green for profit; each point's x is
        // the month's row index and its y the month's figure.
        const QList<QAbstractSeries*> series = childOf<QChartView>(form, "MSChart1")->chart()->series();
        QCOMPARE(series.size(), 2);
        const QColor colours[] = {Qt::red, Qt::green};
        const QList<QPointF> points[] = {{{0, 50}, {1, 60}}, {{0, 11}, {1, 12}}};
        for (int s = 0; s < 2; ++s) {
            auto* line = qobject_cast<QLineSeries*>(series[s]);
            QVERIFY(line);
            QCOMPARE(line->color(), colours[s]);
            QCOMPARE(line->points(), points[s]);
        }
        // The trend leaves the total box untouched.
        QCOMPARE(text(form, "Text4"), QString());

        // The dates are not swapped: nothing lies between them.
        setPeriod(form, QDate(2024, 4, 30), QDate(2024, 3, 1));
        click(form, "ComOK3");
        QCOMPARE(gridRows(form, "MSHFlexGrid2"), (Grid{{"年月", "销售额", "利润额"}}));
        // Every series on the chart is left with no points.
        for (QAbstractSeries* line : childOf<QChartView>(form, "MSChart1")->chart()->series())
            QVERIFY(qobject_cast<QLineSeries*>(line)->points().isEmpty());
    }

    void salesCountListsEveryGoodsAndExportsTheGrid()
    {
        frmGoodsSum* form = openForm();
        // Exported before it is filled: the header row alone.
        click(form, "CommOK11");
        // CommOK11 exports the count grid as it stands; before CommOK9 has run, it holds only the
        // header.
        QJsonObject book = exportedBook();
        QCOMPARE(cell(book, "A1").toString(), QStringLiteral("商品名称"));
        QVERIFY(cell(book, "A2").isNull());

        setPeriod(form, QDate(2024, 3, 1), QDate(2024, 3, 31));
        // The goods box is no filter of the count.
        typeText(box(form, "Text1"), QStringLiteral("雪碧"));
        // Counts are quantities over the period: 可乐 has 10+5 = 15 in March, while the return's 3
        // is left out. 雪碧 and 果汁 list 0, so every seeded goods appears.
        click(form, "CommOK9");
        const Grid march{{"商品名称", "销量"}, {"可乐", "15"}, {"雪碧", "0"}, {"果汁", "0"}};
        QCOMPARE(gridRows(form, "MSHFlexGrid4"), march);

        click(form, "CommOK11");
        // Each export hands a new file to the desktop, so two are recorded.
        QCOMPARE(DesktopOpener::recorded().size(), 2);
        book = exportedBook();
        for (int r = 0; r < march.size(); ++r) {
            const QByteArray row = QByteArray::number(r + 1);
            QCOMPARE(cell(book, "A" + row).toString(), march[r][0]);
            QCOMPARE(cell(book, "B" + row).toString(), march[r][1]);
        }
        QVERIFY(cell(book, "A5").isNull());
        // Counts sum; the selector column is not written.
        for (const char* count : {"B2", "B3", "B4"})
            QVERIFY2(isFigure(book, count), count);
        QVERIFY(cell(book, "C1").isNull());
        QVERIFY(MessageBox::shown().isEmpty());

        // With the first day after the last, every goods is still listed, each at 0.
        setPeriod(form, QDate(2024, 3, 31), QDate(2024, 3, 1));
        click(form, "CommOK9");
        QCOMPARE(gridRows(form, "MSHFlexGrid4"), (Grid{march[0], {"可乐", "0"}, {"雪碧", "0"}, {"果汁", "0"}}));
    }

    void customerPointsIgnoreTheFiltersAndExport()
    {
        // Points are given as text. The grid lists customers by points, highest first, and shows
        // 120.4 as 120.
        SlipBooks::putCustomer(QStringLiteral("王五"), QStringLiteral("5"));
        SlipBooks::putCustomer(QStringLiteral("张三"), QStringLiteral("120.4"));
        SlipBooks::putCustomer(QStringLiteral("李四"), QStringLiteral("30"));
        frmGoodsSum* form = openForm();
        // Neither the Text2 customer filter nor the swapped period narrows this list.
        typeText(box(form, "Text2"), QStringLiteral("王"));
        setPeriod(form, QDate(2024, 4, 30), QDate(2024, 3, 1));
        click(form, "CommOK7");
        QCOMPARE(gridRows(form, "MSHFlexGrid3"), (Grid{{"客户", "积分"}, {"张三", "120"}, {"李四", "30"}, {"王五", "5"}}));

        // Its own query, grid or not, under the grid's headers; points in
        // full as numbers, no selector column.
        click(form, "CommOK8");
        const QJsonObject book = exportedBook();
        QCOMPARE(cell(book, "A1").toString(), QStringLiteral("客户"));
        QCOMPARE(cell(book, "B1").toString(), QStringLiteral("积分"));
        QCOMPARE(cell(book, "A2").toString(), QStringLiteral("张三"));
        // The grid's rounding does not reach the file: B2 holds 120.4 as a number.
        QCOMPARE(cell(book, "B2").toDouble(), 120.4);
        QCOMPARE(cell(book, "A4").toString(), QStringLiteral("王五"));
        QCOMPARE(cell(book, "B4").toDouble(), 5.0);
        QVERIFY(cell(book, "A5").isNull());
        for (const char* points : {"B2", "B3", "B4"})
            QVERIFY2(isFigure(book, points), points);
        QVERIFY(cell(book, "C1").isNull());
    }

    void enterRunsTheGoodsAnalysisAndEscCloses()
    {
        QPointer<frmGoodsSum> form = openForm();
        setPeriod(form, QDate(2024, 3, 1), QDate(2024, 4, 30));
        // Another analysis first, so Enter's own shows.
        click(form, "ComOK7");
        auto* customer = box(form, "Text2");
        customer->setFocus();
        typeText(customer, QStringLiteral("王"));
        // Return in the customer box runs the goods analysis with "王" as filter, leaving only 王五's
        // 可乐 sale: 20 sales, profit 5, 25%.
        QTest::keyClick(customer, Qt::Key_Return);
        QCOMPARE(gridRows(form, "MSHFlexGrid1"), (Grid{{"商品名称", "销售额", "利润额", "毛利率"}, {"可乐", "20", "5", "25%"}}));
        QCOMPARE(text(form, "Text4"), QStringLiteral("20.00"));

        // Escape on a child closes the form. Its deletion arrives as a posted DeferredDelete
        // event, so those events are sent before the QPointer is checked.
        QTest::keyClick(childOf<QDateEdit>(form, "DTPicker1"), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
    }

    void aFailedQueryIsReportedAndTheFormGoesOn()
    {
        frmGoodsSum* form = openForm();
        setPeriod(form, QDate(2024, 3, 1), QDate(2024, 3, 31));
        // A first successful run fills MSHFlexGrid1 and Text4, so the failures are seen to clear
        // them.
        click(form, "ComOK");
        // The hook fails, with error 10, every statement that names a sales-totals table or 出库单明细,
        // and lets other statements through.
        Database::setFailureHook([](const QString& sql) -> std::optional<DbError> {
            const QStringList sales = SalesTotals::tables() + QStringList{QStringLiteral("出库单明细")};
            if (std::any_of(sales.cbegin(), sales.cend(), [&sql](const QString& table) { return sql.contains(table); }))
                return DbError{10, QStringLiteral("disk I/O error")};
            return std::nullopt;
        });
        // One OK answer is queued per button, since each failure shows one message box.
        for (const char* button : {"ComOK5", "ComOK3", "CommOK9"}) {
            MessageBox::setNextAnswer(QMessageBox::Ok);
            click(form, button);
        }
        QCOMPARE(MessageBox::shownTexts(), QStringList(3, QStringLiteral("Error 10: disk I/O error")));
        // The failed analyses leave MSHFlexGrid1 with only its header and Text4 empty.
        QCOMPARE(gridRows(form, "MSHFlexGrid1").size(), 1);
        QCOMPARE(text(form, "Text4"), QString());

        // An empty hook removes the failure, and the same form then analyses normally: the header
        // plus 可乐, with profit 11.00.
        Database::setFailureHook({});
        click(form, "ComOK");
        QCOMPARE(gridRows(form, "MSHFlexGrid1").size(), 2);
        QCOMPARE(text(form, "Text5"), QStringLiteral("11.00"));
    }
};

VARNHOLT_TEST(TestFrmGoodsSum)
#include "tst_frmgoodssum.moc"
