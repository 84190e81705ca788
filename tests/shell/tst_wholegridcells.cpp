// Run on a 1024x768 screen under the font a C locale gives (DejaVu) and the
// one a Chinese desktop gives (WenQuanYi); CTest runs it under both.
#include "clock.h"
#include "driving.h"
#include "fixture.h"
#include "frmCheckDetail.h"
#include "frmCustomer.h"
#include "frmGoodsSum.h"
#include "frmInDetail.h"
#include "frmOperation.h"
#include "frmOthersDetail.h"
#include "frmOutDetail.h"
#include "frmStock.h"
#include "frmpay.h"
#include "itemviews.h"
#include "recordsdrive.h"
#include "slipbooks.h"
#include "uidriver.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTreeView>

#include <functional>

using namespace UiDriver;
using SlipBooks::execute;

// Opens the window a grid is in and hands each grid to the check.
using GridReach = std::function<void(const std::function<void(QTreeView*)>&)>;
Q_DECLARE_METATYPE(GridReach)
// What a person does in a window before its grid shows the rows.
using Prepare = std::function<void(QWidget*)>;

namespace {
Prepare press(const char* button)
{
    return [button](QWidget* form) { QTest::mouseClick(childOf<QPushButton>(form, button), Qt::LeftButton); };
}

// The widest date a shop writes this century in the program's font: the
// widest month, then its widest day.
QDate widestDate()
{
    const QFontMetricsF metrics(QApplication::font());
    const auto widest = [&metrics](const QList<QDate>& days, const QString& format) {
        QDate best;
        qreal bestWidth = -1;
        for (const QDate& day : days) {
            const qreal width = metrics.horizontalAdvance(day.toString(format));
            if (width > bestWidth) {
                best = day;
                bestWidth = width;
            }
        }
        return best;
    };
    QList<QDate> months;
    for (int year = 2000; year < 2100; ++year) {
        for (int month = 1; month <= 12; ++month)
            months << QDate(year, month, 1);
    }
    const QDate month = widest(months, QStringLiteral("yyyy-MM"));
    QList<QDate> days;
    for (int day = 1; day <= month.daysInMonth(); ++day)
        days << QDate(month.year(), month.month(), day);
    return widest(days, QStringLiteral("yyyy-MM-dd"));
}

// A shop's books on one day: a goods with its stock, a customer who bought
// and introduced a buyer, a salesman who sold and took a return, an
// expense, a slip of each kind and a repayment, with figures as large as a
// shop writes them.
void putBooks(const QDate& day)
{
    const QString date = day.toString(Qt::ISODate);
    execute(QStringLiteral("insert into 商品信息 values ('SP000001', '特级陈年绍兴花雕酒礼盒', '500ml×6', '箱', '酒水饮料', "
                           "123456.78, 130000, 128000, 150000, 1000, 10, 'A区3排12号', 'TJCNSXHDJLH', 'TXBEQ', 'K100001', "
                           "'6901234567892')"));
    SlipBooks::putStock(QStringLiteral("SP000001"), QStringLiteral("1234"), QStringLiteral("987654.32"),
                        QStringLiteral("800.37"));
    execute(QStringLiteral("update 库存 set 库存上限 = 150000, 库存下限 = 10"));
    execute(QStringLiteral("insert into 客户 values ('KH000001', 12345678, '王五', '13800138000', '010-66668888', '上海', "
                           "'王先生', '123456789', '中国银行', '6013820000123456', '老客户', ?, 'WW', 'GG')"),
            {date});
    execute(QStringLiteral("insert into 业务员 values ('YW000001', '李明', '男', '销售部', '经理', '110101199003071234', "
                           "'13912345678', '北京', ?, '-', 'LM', 'SJ')"),
            {date});
    execute(QStringLiteral("insert into 日常支出 values ('Z0000001', ?, '管理员', 12000, 350.5, 1280, 99.9, 45000, 3000, "
                           "1500, 63230.4, '办公用品')"),
            {date});
    const QString line = QStringLiteral(
        "insert into 出库单明细 (单号, 日期, 年月, 商品编号, 商品名称, 类别, 客户, 业务员, 介绍人, 金额, 利润金额, 数量, "
        "类别2) values (?, ?, substr(?, 1, 7), 'SP000001', '特级陈年绍兴花雕酒礼盒', '酒水饮料', ?, '李明', ?, ?, ?, 1, ?)");
    execute(line, {"C0000002", date, date, "王五", "-", 9876543210.98, -1234567890.12, "出库"});
    execute(line, {"C0000003", date, date, "赵六", "王五", 98765432.1, 12345678.9, "出库"});
    execute(line, {"C0000004", date, date, "王五", "-", 87654321.09, 7654321.08, "退货"});

    SlipLine goods = SlipBooks::line(QStringLiteral("SP000001"), QStringLiteral("120"), QStringLiteral("800.37"));
    goods.goodsName = QStringLiteral("特级陈年绍兴花雕酒礼盒");
    const auto header = [&date](const char* number) {
        return RecordsDrive::headerOf(QString::fromLatin1(number), date, QStringLiteral("王五"), QStringLiteral("管理员"),
                                      QStringLiteral("节前备货"), QStringLiteral("-96044.40"));
    };
    RecordsDrive::saveSlip(SlipDesigns::StockIn, header("R0000001"), {goods});
    RecordsDrive::saveSlip(SlipDesigns::Sale, header("C0000001"), {goods});
    SlipLine counted = goods;
    counted.bookQuantity = SlipBooks::amount(QStringLiteral("1234"));
    counted.gain = counted.quantity - counted.bookQuantity;
    RecordsDrive::saveSlip(SlipDesigns::Stocktake, header("P0000001"), {counted});
    RecordsDrive::saveSlip(SlipDesigns::Loss, header("L0000001"), {goods});
    for (const double paid : {48022.2, 9876543210.98})
        execute(QStringLiteral("insert into 入库单明细1 values ('R0000001', ?, '管理员', ?, '20:08:08')"), {paid, date});
}

// The text a cell's delegate draws at its column's present width: the
// whole text where it fits the room the style leaves for text, else the
// text cut with "…".
QString elidedInItsColumn(QTreeView* grid, const QModelIndex& index)
{
    QStyleOptionViewItem cell;
    cell.initFrom(grid->viewport());
    cell.rect = grid->visualRect(index);
    cell.font = grid->font();
    cell.text = index.data().toString();
    cell.features = QStyleOptionViewItem::HasDisplay;
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QRect room = grid->style()->subElementRect(QStyle::SE_ItemViewItemText, &cell, grid).adjusted(margin, 0, -margin, 0);
    return QFontMetricsF(cell.font).elidedText(cell.text, Qt::ElideRight, room.width());
}

// Every cell of the columns under these headers is drawn whole, and would
// be at its column's width.
void checkWhole(QTreeView* grid, const QStringList& headers)
{
    QVERIFY(grid);
    QVERIFY2(grid->model()->rowCount() > 0, qPrintable(grid->objectName()));
    const QStringList shown = shownHeaders(grid);
    for (const QString& header : headers) {
        const int column = int(shown.indexOf(header));
        QVERIFY2(column >= 0 && !grid->isColumnHidden(column), qPrintable(header));
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QModelIndex index = grid->model()->index(r, column);
            const QString text = index.data().toString();
            const QString where =
                QStringLiteral("%1 %2 \"%3\" in %4 px").arg(grid->objectName(), header, text).arg(grid->columnWidth(column));
            QVERIFY2(!text.isEmpty(), qPrintable(where));
            QVERIFY2(paintedText(grid, index) == text, qPrintable(where + QStringLiteral(": drawn ") + paintedText(grid, index)));
            QVERIFY2(elidedInItsColumn(grid, index) == text, qPrintable(where));
        }
    }
}

// A grid of a window, once the window was made to fill it.
template <typename Form>
GridReach inWindow(const char* grid, const Prepare& prepare = {})
{
    return [grid, prepare](const auto& check) {
        QWidget* form = openAsAdministrator([] { return new Form; });
        QVERIFY(form);
        if (prepare)
            prepare(form);
        QCoreApplication::processEvents();
        check(childOf<QTreeView>(form, grid));
    };
}

// A grid of the dialog a window opens at a press of a button, or at a
// double-click on the first row of its list (once a button filled it).
template <typename Form>
GridReach inDialog(const char* grid, const QString& fill, const QString& press = {})
{
    return [grid, fill, press](const auto& check) {
        QWidget* form = openAsAdministrator([] { return new Form; });
        QVERIFY(form);
        if (!fill.isEmpty())
            QTest::mouseClick(form->findChild<QPushButton*>(fill), Qt::LeftButton);
        bool checked = false;
        whenModal([&](QDialog* dialog) {
            QCoreApplication::processEvents();
            check(childOf<QTreeView>(dialog, grid));
            checked = true;
        });
        if (press.isEmpty())
            doubleClickRow(childOf<QTreeView>(form, "ListView1"), 0);
        else
            QTest::mouseClick(form->findChild<QPushButton*>(press), Qt::LeftButton);
        QVERIFY(checked);
    };
}
}

class TestWholeGridCells : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void initTestCase() { requireScreen1024AndItsFont(); }

    // Dates, slip numbers, codes and figures are never cut, in the grids
    // that fit their columns and in those that keep their designed widths.
    void datesNumbersCodesAndFiguresShowWhole_data()
    {
        QTest::addColumn<GridReach>("reach");
        QTest::addColumn<QStringList>("headers");
        const QStringList history{"日期", "销售额", "利润额"};
        QTest::newRow("customer's own purchases") << inDialog<frmCustomer>("MSHFlexGrid1", "ComAll") << history;
        QTest::newRow("purchases he introduced") << inDialog<frmCustomer>("MSHFlexGrid2", "ComAll") << history;
        QTest::newRow("salesman's sales") << inDialog<frmOperation>("MSHFlexGrid1", {}) << history;
        QTest::newRow("salesman's returns") << inDialog<frmOperation>("MSHFlexGrid2", {}) << history;
        QTest::newRow("customers") << inWindow<frmCustomer>("ListView1", press("ComAll"))
                                   << QStringList{"编号", "积分", "维护日期"};
        QTest::newRow("salesmen") << inWindow<frmOperation>("ListView1") << QStringList{"编号", "入职日期"};

        const QStringList paidSlips{"单据编号", "合计金额", "欠款金额", "还款金额", "尚欠金额", "日期", "时间"};
        const QStringList goodsLines{"商品编号", "数量", "单价", "折扣", "金额"};
        const QStringList countedSlips{"单据编号", "合计数量", "合计金额", "日期", "时间"};
        QTest::newRow("stock-in slips") << inWindow<frmInDetail>("ListView1") << paidSlips;
        QTest::newRow("stock-in lines") << inWindow<frmInDetail>("ListView2") << goodsLines;
        QTest::newRow("stock-in repayments")
            << inDialog<frmInDetail>("ListView1", {}, "ComF9") << QStringList{"单据编号", "还款金额", "日期", "时间"};
        QTest::newRow("sales slips") << inWindow<frmOutDetail>("ListView1") << paidSlips;
        QTest::newRow("sales lines") << inWindow<frmOutDetail>("ListView2") << goodsLines + QStringList{"成本金额"};
        QTest::newRow("stocktaking slips") << inWindow<frmCheckDetail>("ListView1") << countedSlips;
        QTest::newRow("stocktaking lines") << inWindow<frmCheckDetail>("ListView2")
                                           << QStringList{"商品编号", "盘前数量", "盘后数量", "盈亏", "单价", "金额"};
        QTest::newRow("loss slips") << inWindow<frmOthersDetail>("ListView1") << countedSlips;
        QTest::newRow("loss lines") << inWindow<frmOthersDetail>("ListView2") << goodsLines;

        QTest::newRow("stock query") << inWindow<frmStock>("ListView1")
                                     << QStringList{"商品编号", "均价", "库存金额", "库存上限", "库存下限", "现有库存"};
        QTest::newRow("expenses") << inWindow<frmpay>("MSHFlexGrid1")
                                  << QStringList{"单号",     "日期",     "铺租",     "水费", "电费",
                                                 "物品价格", "人员工资", "业务提成", "税费", "费用总额"};
        QTest::newRow("analysis by goods") << inWindow<frmGoodsSum>("MSHFlexGrid1", press("ComOK"))
                                           << QStringList{"销售额", "利润额", "毛利率"};
        QTest::newRow("month trend") << inWindow<frmGoodsSum>("MSHFlexGrid2", [](QWidget* form) {
            childOf<QTabWidget>(form, "SSTab1")->setCurrentIndex(1);
            press("ComOK3")(form);
        }) << QStringList{"年月", "销售额", "利润额"};
        QTest::newRow("customer points") << inWindow<frmGoodsSum>("MSHFlexGrid3", press("CommOK7")) << QStringList{"积分"};
        QTest::newRow("goods counts") << inWindow<frmGoodsSum>("MSHFlexGrid4", press("CommOK9")) << QStringList{"销量"};
    }
    void datesNumbersCodesAndFiguresShowWhole()
    {
        QFETCH(GridReach, reach);
        QFETCH(QStringList, headers);
        const QDate day = widestDate();
        Clock::useTestClock(QDateTime(day, QTime(20, 8, 8)));
        putBooks(day);
        bool reached = false;
        reach([&](QTreeView* grid) {
            reached = true;
            checkWhole(grid, headers);
            if (!QTest::currentTestFailed() && headers.contains(QStringLiteral("日期")))
                QCOMPARE(grid->model()->index(0, int(shownHeaders(grid).indexOf(QStringLiteral("日期")))).data().toString(),
                         day.toString(Qt::ISODate));
        });
        QVERIFY(reached);
    }
};

VARNHOLT_TEST(TestWholeGridCells)
#include "tst_wholegridcells.moc"
