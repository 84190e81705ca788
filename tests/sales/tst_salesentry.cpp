/*
 * Tests drive the sales entry form frmOut1, opened by openSales in sale or 退货 return mode. They
 * type into its boxes and check line figures, totals, messages, focus and highlights. putCola
 * stores goods at a retail price of 12.5 with stock valued at 8 each, and most tests build on it.
 * Each expected message box needs an answer queued first with MessageBox::setNextAnswer, and its
 * text is then read back through MessageBox::shownTexts. Tests that must store nothing compare
 * SlipBooks::wholeBooks before and after. salesFigures reports each line as quantity / price /
 * amount / cost / cost amount / profit, and salesTotals reports quantity / amount / cost / profit.
 */
#include "fixture.h"
#include "focushighlight.h"
#include "mdlini.h"
#include "messagebox.h"
#include "salesdrive.h"

#include <QCheckBox>
#include <QPushButton>
#include <QMessageBox>

using namespace SalesDrive;
using SlipBooks::putStock;

namespace {
const QString Cola = QStringLiteral("SP000001");
const QString Soda = QStringLiteral("SP000002");

// A box counts as highlighted when its Base palette colour equals FocusHighlight::lit().
bool isLit(const QWidget* form, const char* name)
{
    return control(form, name)->palette().color(QPalette::Base) == FocusHighlight::lit();
}
}

class TestSalesEntry : public VarnholtTestCase {
    Q_OBJECT

    // 可乐 at a retail price of 12.5, with a stock of 10 at an average cost of 8.00.
    void putCola(const QString& stock = QStringLiteral("10"))
    {
        putSalesGoods(Cola, QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("690001"), QStringLiteral("12.5"));
        // The stock amount is the quantity × 8, so the average stays 8, for example 5 in stock is
        // worth 40.
        putStock(Cola, stock, QString::number(stock.toDouble() * 8), QStringLiteral("8"));
    }

private slots:
    // A sale and a return fill their price from a stored retail price with a
    // fifth decimal at the cent: each route stores 1.00.
    void aStoredFifthDecimalStoresTheCent_data()
    {
        // A null mode is a sale, and 退货 is a return.
        storedFifthDecimalRows({{QString(), "sale"}, {QStringLiteral("退货"), "sales return"}});
    }
    void aStoredFifthDecimalStoresTheCent()
    {
        QFETCH(QString, mode);
        QFETCH(PriceRoute, route);
        putCola();
        saveAStoredFifthDecimal(openSales(mode), Cola, "TextQty", route, QStringLiteral("出库单明细"),
                                QStringLiteral("frmOut15"));
    }

    // With a discount of 90, 2 at 12.5 is 25 × 0.9 = 22.50. The cost is 2 × 8 = 16.00, which
    // leaves a profit of 6.50.
    void aLineTakesTheRetailPriceItsCostAndItsProfit()
    {
        putCola();
        auto* form = openSales();
        fill(control(form, "TextDiscount1"), QStringLiteral("90"));
        pickByFilter(form, QStringLiteral("KL"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("12.5"));
        QCOMPARE(text(form, "TextPrice2"), QStringLiteral("8.00"));
        QCOMPARE(focusedName(form), QStringLiteral("TextQty"));
        fillAndEnter(form, "TextQty", QStringLiteral("2"));
        QTest::keyClick(control(form, "TextPrice"), Qt::Key_Return);
        QCOMPARE(rows(form, "ListView1"),
                 QStringList{QStringLiteral(
                     "SP000001 | 可乐 | 500ml | 瓶 | 2.00 | 12.5 | 22.50 | 饮料 | 100 | 5 | 8.00 | 16.00 | 6.50")});
        QCOMPARE(salesTotals(form), QStringLiteral("2.00 / 22.50 / 16.00 / 6.50"));
        // The cash box follows the total, so nothing is owed and no change is due.
        QCOMPARE(difference(form, "lbl"), QStringLiteral("0.00 [无需找零] black"));
        QCOMPARE(text(form, "Text3"), QStringLiteral("22.50"));
        // Ready for the next goods.
        QCOMPARE(text(form, "TextQty") + text(form, "TextPrice") + text(form, "TextPrice2"), QStringLiteral("1.000.000.00"));
        QCOMPARE(focusedName(form), QStringLiteral("TextName2"));

        // The same price text merges, another one makes a line of its own.
        pickByFilter(form, QStringLiteral("KL"));
        fillAndEnter(form, "TextQty", QStringLiteral("1"));
        QTest::keyClick(control(form, "TextPrice"), Qt::Key_Return);
        pickByFilter(form, QStringLiteral("KL"));
        fillAndEnter(form, "TextQty", QStringLiteral("1"));
        fillAndEnter(form, "TextPrice", QStringLiteral("12.50"));
        QCOMPARE(salesFigures(form), (QStringList{QStringLiteral("3.00 / 12.5 / 33.75 / 8.00 / 24.00 / 9.75"),
                                                  QStringLiteral("1.00 / 12.50 / 11.25 / 8.00 / 8.00 / 3.25")}));
        QCOMPARE(salesTotals(form), QStringLiteral("4.00 / 45.00 / 32.00 / 13.00"));
    }

    // The stock check counts what earlier lines already take. With 3 of 5 entered, typing 3 more
    // exceeds it, and the quantity falls back to 1.00.
    void aSaleIsCheckedAgainstTheStockAtEveryQuantity()
    {
        putCola(QStringLiteral("5"));
        auto* form = openSales();
        enterLine(form, Cola, QStringLiteral("3"), QStringLiteral("12.5"));
        fillAndEnter(form, "TextName", Cola);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fill(control(form, "TextQty"), QStringLiteral("3"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("销售数量大于库存量[5.00]。")});
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
        QCOMPARE(text(form, "TextQty"), QStringLiteral("1.00"));
        // What is left passes.
        fillAndEnter(form, "TextQty", QStringLiteral("2"));
        QTest::keyClick(control(form, "TextPrice"), Qt::Key_Return);
        QCOMPARE(salesFigures(form), QStringList{QStringLiteral("5.00 / 12.5 / 62.50 / 8.00 / 40.00 / 22.50")});
        QCOMPARE(MessageBox::shown().size(), 1);

        // With nothing left, the quantity put back is refused once more.
        MessageBox::clear();
        fillAndEnter(form, "TextName", Cola);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fill(control(form, "TextQty"), QStringLiteral("1"));
        QCOMPARE(MessageBox::shownTexts(), QStringList(2, QStringLiteral("销售数量大于库存量[5.00]。")));
        QCOMPARE(text(form, "TextQty"), QStringLiteral("1.00"));
    }

    void aStockOfAFifthDecimalIsWarnedAtTheCent()
    {
        putCola(QStringLiteral("10.00495"));
        checkStockWarnedAtTheCent(openSales(), Cola, QStringLiteral("销售数量大于库存量[%1]。"));
    }

    void goodsWithoutStockAreRefusedForASaleOnly_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("stock"); // empty: no stock row
        QTest::addColumn<QString>("line");  // empty: refused
        QTest::newRow("sale, no stock row") << QString() << QString() << QString();
        // A stock of 0.004 counts as none for a sale.
        QTest::newRow("sale, stock 0") << QString() << QStringLiteral("0.004") << QString();
        // A return needs no stock. Without a stock row the cost is 0, so the profit is the whole
        // 6.00.
        QTest::newRow("return, no stock row")
            << QStringLiteral("退货") << QString() << QStringLiteral("2.00 / 3 / 6.00 / 0.00 / 0.00 / 6.00");
        // A stock row of 0 still carries its average of 6, so the return costs 2 × 6 = 12.00 and
        // the profit is -6.00.
        QTest::newRow("return, stock 0") << QStringLiteral("退货") << QStringLiteral("0")
                                         << QStringLiteral("2.00 / 3 / 6.00 / 6.00 / 12.00 / -6.00");
    }
    void goodsWithoutStockAreRefusedForASaleOnly()
    {
        QFETCH(QString, mode);
        QFETCH(QString, stock);
        QFETCH(QString, line);
        putCola();
        putSalesGoods(Soda, QStringLiteral("雪碧"), QStringLiteral("XB"), {}, QStringLiteral("3"));
        if (!stock.isEmpty())
            putStock(Soda, stock, QStringLiteral("0"), QStringLiteral("6"));
        auto* form = openSales(mode);
        // A goods picked before and left unfinished lends nothing to the next.
        fillAndEnter(form, "TextName", Cola);
        QCOMPARE(text(form, "TextPrice2"), QStringLiteral("8.00"));

        if (line.isEmpty()) {
            MessageBox::setNextAnswer(QMessageBox::Ok);
            fillAndEnter(form, "TextName", Soda);
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("库存中无此商品，不能进行销售。")});
            QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
            // The price box does not keep the 8.00 cost or the price of the goods picked before,
            // and the name box is emptied.
            QCOMPARE(text(form, "TextPrice"), QStringLiteral("0.00"));
            QCOMPARE(text(form, "TextName"), QString());
            // No goods is left to enter, whatever price is typed.
            fillAndEnter(form, "TextPrice", QStringLiteral("3"));
            QCOMPARE(form->lines()->rowCount(), 0);
            return;
        }
        fillAndEnter(form, "TextName", Soda);
        QVERIFY(MessageBox::shown().isEmpty());
        fillAndEnter(form, "TextQty", QStringLiteral("2"));
        QTest::keyClick(control(form, "TextPrice"), Qt::Key_Return);
        QCOMPARE(salesFigures(form), QStringList{line});
    }

    // A stored average cost with a fifth decimal is shown rounded once to the
    // cent (never 1.0050, then 1.01); the line costs its quantity at the
    // average the save reads, at four decimals (2 x 1.0050), rounded once.
    void aStoredAverageCostIsRoundedOnce()
    {
        putSalesGoods(Soda, QStringLiteral("雪碧"), QStringLiteral("XB"), {}, QStringLiteral("3"));
        putStock(Soda, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("1.00495"));
        auto* form = openSales();
        fillAndEnter(form, "TextName", Soda);
        QCOMPARE(text(form, "TextPrice2"), QStringLiteral("1.00"));
        fillAndEnter(form, "TextQty", QStringLiteral("2"));
        QTest::keyClick(control(form, "TextPrice"), Qt::Key_Return);
        // The profit is 6.00 - 2.01 = 3.99.
        QCOMPARE(salesFigures(form), QStringList{QStringLiteral("2.00 / 3 / 6.00 / 1.00 / 2.01 / 3.99")});
    }

    void anUnknownCodeOrAFailedReadLeavesNoGoodsToEnter()
    {
        putCola();
        auto* form = openSales();
        fillAndEnter(form, "TextName", Cola);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // An unknown code after a good pick leaves the old price in the box, but pressing Enter on
        // it adds no line.
        fillAndEnter(form, "TextName", QStringLiteral("SP999999"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("该商品不存在。")});
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("12.5"));
        fillAndEnter(form, "TextPrice", QStringLiteral("12.5"));
        QCOMPARE(form->lines()->rowCount(), 0);

        fillAndEnter(form, "TextName", Cola);
        // Every statement that touches 商品信息 fails with error 10 while the hook is set, so the
        // goods read fails. The hook is removed right after so the later steps read normally.
        Database::setFailureHook([](const QString& sql) -> std::optional<DbError> {
            if (sql.contains(QStringLiteral("商品信息")))
                return DbError{10, QStringLiteral("disk I/O error")};
            return std::nullopt;
        });
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fillAndEnter(form, "TextName", Cola);
        Database::setFailureHook({});
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Error 10: disk I/O error"));
        fillAndEnter(form, "TextPrice", QStringLiteral("12.5"));
        QCOMPARE(form->lines()->rowCount(), 0);
    }

    // The stock is only 2, yet three scans add 3 without a message, because quick entry skips the
    // stock check.
    void quickEntryAddsEachScanAtOnceUnchecked()
    {
        putCola(QStringLiteral("2"));
        QPointer<frmOut1> form = openSales();
        auto* quick = control<QCheckBox>(form, "Check1");
        QCOMPARE(quick->text(), QStringLiteral("快速录入模式"));
        QVERIFY(!quick->isChecked());
        quick->click();
        // Ticking the box writes 1 under check1/name, and the next form opens with it ticked, as
        // the test checks after reopening.
        QCOMPARE(mdlINI::ReadIni(QStringLiteral("check1"), QStringLiteral("name")), QStringLiteral("1"));

        for (int i = 0; i < 3; ++i)
            scan(form, QStringLiteral("690001"));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(salesFigures(form), QStringList{QStringLiteral("3.00 / 12.5 / 37.50 / 8.00 / 24.00 / 13.50")});
        // The cash box follows the running total, and the scan box is emptied and keeps the focus
        // for the next scan.
        QCOMPARE(text(form, "Text3"), QStringLiteral("37.50"));
        QCOMPARE(text(form, "TextName3"), QString());
        QCOMPARE(focusedName(form), QStringLiteral("TextName3"));

        form->close();
        form = openSales();
        QVERIFY(control<QCheckBox>(form, "Check1")->isChecked());
        control<QCheckBox>(form, "Check1")->click();
        QCOMPARE(mdlINI::ReadIni(QStringLiteral("check1"), QStringLiteral("name")), QStringLiteral("0"));
    }

    // The discount keeps what is typed while it has the focus; once left it
    // shows the whole number that prices the line. A discount of 0 is asked
    // for at the save, from the discount box as from the button.
    void theDiscountIsAWholeNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyped");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("amount"); // of 2 at 12.5
        // 12.6 rounds to 13, so 2 at 12.5 is 25 × 0.13 = 3.25. In the same way 1235 gives 308.75,
        // 1 gives 0.25, and 0 gives 0.00.
        QTest::newRow("decimals round") << "12.6"
                                        << "12.6"
                                        << "13"
                                        << "3.25";
        QTest::newRow("grouped") << "1,234.5"
                                 << "1,234.5"
                                 << "1235"
                                 << "308.75";
        // While typed, the box keeps only four decimals, 1.0000, before rounding it to 1.
        QTest::newRow("a fifth decimal is not taken") << "1.00005"
                                                      << "1.0000"
                                                      << "1"
                                                      << "0.25";
        QTest::newRow("below a half") << "0.4"
                                      << "0.4"
                                      << "0"
                                      << "0.00";
        QTest::newRow("far below a half") << "0.0049"
                                          << "0.0049"
                                          << "0"
                                          << "0.00";
        QTest::newRow("half a cent") << "0.005"
                                     << "0.005"
                                     << "0"
                                     << "0.00";
    }
    void theDiscountIsAWholeNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, whileTyped);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        putCola();
        auto* form = openSales();
        // The books are read before anything is typed, to prove below that a refused save stores
        // nothing.
        const QStringList before = SlipBooks::wholeBooks();
        fill(control(form, "TextDiscount1"), typed);
        QCOMPARE(text(form, "TextDiscount1"), whileTyped);
        pickByFilter(form, QStringLiteral("KL"));
        QCOMPARE(text(form, "TextDiscount1"), shown);
        fillAndEnter(form, "TextQty", QStringLiteral("2"));
        QTest::keyClick(control(form, "TextPrice"), Qt::Key_Return);
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(salesFigures(form).value(0).section(QStringLiteral(" / "), 0, 2), QStringLiteral("2.00 / 12.5 / ") + amount);
        // Only a discount that shows 0 goes on to the save check.
        if (shown != QLatin1String("0"))
            return;
        // Saved from the discount box before it is left, then by the button.
        const QString noDiscount = QStringLiteral("请填上折扣。");
        // The typed text is entered again so the save starts while the discount box still has the
        // focus and its raw text.
        fill(control(form, "TextDiscount1"), typed);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // PageDown saves. The refusal returns the focus to the discount box, and the ComPD button
        // is refused the same way.
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shownTexts(), QStringList{noDiscount});
        QCOMPARE(focusedName(form), QStringLiteral("TextDiscount1"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        control<QPushButton>(form, "ComPD")->click();
        QCOMPARE(MessageBox::shownTexts(), QStringList(2, noDiscount));
        QCOMPARE(SlipBooks::wholeBooks(), before);
    }

    // 999999999.99 rounds past the whole limit of 999999999, so leaving the box by Tab is refused.
    // The focus comes back and the text is kept.
    void aDiscountPastTheWholeLimitIsRefused()
    {
        auto* form = openSales();
        fill(control(form, "TextDiscount1"), QStringLiteral("999999999.99"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::keyClick(control(form, "TextDiscount1"), Qt::Key_Tab);
        // The check runs only after the pending events are handled.
        QCoreApplication::processEvents();
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("折扣不能大于[999999999]。")});
        QCOMPARE(focusedName(form), QStringLiteral("TextDiscount1"));
        QCOMPARE(text(form, "TextDiscount1"), QStringLiteral("999999999.99"));
    }

    void enterWalksTheHeaderAndRefusesEmptyBoxes()
    {
        auto* form = openSales();
        // Text that is not a number is kept while it is typed.
        fill(control(form, "TextDiscount1"), QStringLiteral("abc"));
        QCOMPARE(text(form, "TextDiscount1"), QStringLiteral("abc"));
        fillAndEnter(form, "TextDiscount1", QStringLiteral("95"));
        QCOMPARE(focusedName(form), QStringLiteral("TextOperation"));

        const struct {
            const char* box;
            const char* refusal;
            const char* text;
            const char* next;
        } chain[] = {{"TextOperation", "请填上业务员。", "小李", "TextProvider"},
                     {"TextProvider", "请填上客户。", "张三", "TextProvider2"},
                     {"TextProvider2", "请填上客户。", "李四", "TextName3"}};
        // Each header box refuses an empty Enter with a message, keeps the focus and is
        // highlighted. Once filled, Enter moves on to the next box in the chain.
        for (const auto& step : chain) {
            MessageBox::setNextAnswer(QMessageBox::Ok);
            fillAndEnter(form, step.box, QString());
            QCOMPARE(MessageBox::shown().last().text, QString::fromUtf8(step.refusal));
            QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
            QCOMPARE(focusedName(form), QString::fromLatin1(step.box));
            QVERIFY(isLit(form, step.box));
            fillAndEnter(form, step.box, QString::fromUtf8(step.text));
            QCOMPARE(text(form, step.box), QString::fromUtf8(step.text));
            QCOMPARE(focusedName(form), QString::fromLatin1(step.next));
        }
        // With Option1 chosen, Enter on the second customer box leads to TextName2 instead of the
        // scan box TextName3.
        control<QRadioButton>(form, "Option1")->click();
        fillAndEnter(form, "TextProvider2", QStringLiteral("李四"));
        QCOMPARE(focusedName(form), QStringLiteral("TextName2"));
    }

    void theCashTellsTheChangeOrTheShortfall()
    {
        putSalesGoods(Soda, QStringLiteral("雪碧"), QStringLiteral("XB"), {}, QStringLiteral("85.5"));
        putStock(Soda, QStringLiteral("10"), QStringLiteral("600"), QStringLiteral("60"));
        auto* form = openSales();
        enterLine(form, Soda, QStringLiteral("1"), QStringLiteral("85.5"));
        fill(control(form, "Text3"), QStringLiteral("100"));
        // Paying 100 for 85.5 gives 14.50 of change in blue, and paying 80 falls 5.50 short in
        // red.
        QCOMPARE(difference(form, "lbl"), QStringLiteral("14.50 [现金找零] blue"));
        fill(control(form, "Text3"), QStringLiteral("80"));
        QCOMPARE(difference(form, "lbl"), QStringLiteral("-5.50 [现金差额] red"));
        QCOMPARE(control<QLabel>(form, "lbl2")->text(), QStringLiteral("[现金支付]"));
        // Enter with a shortfall asks whether to allow debt. Answering Yes moves the focus to
        // ComPD and leaves the shortfall shown.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::keyClick(control(form, "Text3"), Qt::Key_Return);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("付款金额小于实付金额, 是否允许欠款？"));
        QCOMPARE(focusedName(form), QStringLiteral("ComPD"));
        QCOMPARE(difference(form, "lbl"), QStringLiteral("-5.50 [现金差额] red"));
    }

    void aPricePastTheBoxAddsNoLine()
    {
        putCola();
        auto* form = openSales();
        const QStringList before = SlipBooks::wholeBooks();
        fillAndEnter(form, "TextName", Cola);
        fillAndEnter(form, "TextQty", QStringLiteral("1"));
        fill(control(form, "TextPrice"), QStringLiteral("2000000000000000"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_Return);
        // The price is over the limit of 999999999.99, so no line is added and the books are
        // unchanged.
        checkRefused(form, "TextPrice", QStringLiteral("2000000000000000"), QStringLiteral("单价不能大于[999999999.99]。"));
        QCOMPARE(form->lines()->rowCount(), 0);
        QCOMPARE(SlipBooks::wholeBooks(), before);
    }

    void theTotalsAndCostsShowTheLargestFigureWhole()
    {
        auto* form = openSales();
        // Every total and cost box must show the widest negative figure without cutting it off.
        for (const char* name : {"TextQtys", "TextMoneys", "TextMoneys2", "TextMoneys3", "Text3", "Text4"})
            QVERIFY2(showsWhole(control(form, name), QStringLiteral("-99999999999.99")), name);
    }
};

VARNHOLT_TEST(TestSalesEntry)
#include "tst_salesentry.moc"
