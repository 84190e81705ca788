/*
 * Drives line entry on the slip form: a goods code, a quantity and a price entered in turn become
 * a line in ListView1, and the totals, the cash box Text3 and the difference label lblDedt follow
 * it. The tests check the Enter chain between boxes, line merging, and how a typed or pasted text
 * becomes a figure: full-width folding, four decimals kept, and separate limits for box values and
 * for values in the books. They also cover the cash difference and its payment prompts, and what a
 * save with PageDown writes to the 入库单 tables. Message boxes are answered ahead with setNextAnswer
 * and read back with shown or shownTexts; SlipBooks reads and writes the books directly.
 */
#include "figuretexts.h"
#include "focushighlight.h"
#include "fixture.h"
#include "messagebox.h"
#include "stockindrive.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>

using namespace SlipEntryDrive;

namespace {
// A box counts as lit when its base color equals the color FocusHighlight::lit() returns.
bool isLit(const QLineEdit* box) { return box->palette().color(QPalette::Base) == FocusHighlight::lit(); }

// F5, then Enter in the cash box.
void cmdMoneyAndEnter(QWidget* form)
{
    // F5 moves the focus to the cash box, as theCashTellsTheDifference checks; the Enter there
    // confirms the cash paid before a save.
    press(form, Qt::Key_F5);
    QTest::keyClick(control(form, "Text3"), Qt::Key_Return);
}
}

// Each test opens its own form, most through openWithGoods, which seeds two goods before opening
// in the given mode.
class TestLineEntry : public VarnholtTestCase {
    Q_OBJECT

    frmIn1* openWithGoods(const QString& mode = {})
    {
        putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
        putGoods(QStringLiteral("SP000002"), QStringLiteral("雪碧"), QStringLiteral("XB"));
        return open(mode);
    }

private slots:
    // Each slip kind fills its price from a stored price with a fifth decimal
    // at the cent: each route stores 1.00.
    void aStoredFifthDecimalStoresTheCent_data()
    {
        // Each row pairs one of the two slip kinds, stock-in or purchase return, with one of three
        // price routes: Enter at once, Tab then Enter, or a changed quantity, giving six rows.
        storedFifthDecimalRows({{QString(), "stock-in"}, {QStringLiteral("退货"), "purchase return"}},
                               {PriceRoute::EnterAtOnce, PriceRoute::TabThenEnter, PriceRoute::ChangedQuantity});
    }
    void aStoredFifthDecimalStoresTheCent()
    {
        QFETCH(QString, mode);
        QFETCH(PriceRoute, route);
        putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
        // A stock row for SP000001 is needed so that the purchase-return rows accept the goods,
        // which aReturnTakesOnlyGoodsInStock shows is refused without one.
        SlipBooks::putStock(QStringLiteral("SP000001"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("10"));
        saveAStoredFifthDecimal(open(mode), QStringLiteral("SP000001"), "TextQty", route, QStringLiteral("入库单明细"),
                                QStringLiteral("frmIn15"));
    }

    void linesMergeByCodeAndExactPriceText()
    {
        auto* form = openWithGoods();
        // The loaded price stands as read, the quantity as formatted on leaving its box.
        fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("12.5"));
        fillAndEnter(form, "TextQty", QStringLiteral("2"));
        QCOMPARE(text(form, "TextQty"), QStringLiteral("2.00"));
        // Enter on the price with a quantity set adds the line: 2.00 x 12.5 = 25.00.
        QTest::keyClick(control(form, "TextPrice"), Qt::Key_Return);
        QCOMPARE(rows(form, "ListView1"),
                 QStringList{QStringLiteral("SP000001 | 可乐 | 500ml | 瓶 | 2.00 | 12.5 | 25.00 | 饮料 | 100 | 5")});
        QCOMPARE(totals(form), QStringLiteral("2.00 / 25.00"));
        QCOMPARE(text(form, "Text3"), QStringLiteral("25.00"));
        // The cash box takes the total, so the difference is 0.00, shown in black as full
        // settlement.
        QCOMPARE(difference(form, "lblDedt"), QStringLiteral("0.00 [全额结算] black"));
        // Ready for the next goods.
        QCOMPARE(text(form, "TextName"), QString());
        QCOMPARE(text(form, "TextQty"), QStringLiteral("0.00"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("0.00"));
        // After a line the focus returns to the barcode box for the next goods.
        QCOMPARE(focusedName(form), QStringLiteral("TextName3"));

        // The same code with the same price text 12.5 merges into the first line: 2 + 3 = 5.00 for
        // 62.50.
        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("3"), QStringLiteral("12.5"));
        QCOMPARE(lineFigures(form), QStringList{QStringLiteral("5.00 / 12.5 / 62.50")});
        QCOMPARE(totals(form), QStringLiteral("5.00 / 62.50"));
        // 12.50 is a different price text from 12.5, so it opens a second line although the value
        // is equal; the totals add 62.50 + 12.50 = 75.00.
        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("12.50"));
        QCOMPARE(lineFigures(form), (QStringList{QStringLiteral("5.00 / 12.5 / 62.50"), QStringLiteral("1.00 / 12.50 / 12.50")}));
        QCOMPARE(totals(form), QStringLiteral("6.00 / 75.00"));
        QCOMPARE(text(form, "Text3"), QStringLiteral("75.00"));
    }

    void aLineTakesTheDiscountInItsBoxWhenEntered()
    {
        auto* form = openWithGoods();
        // The discount is read when the line is entered: 90 gives 1 x 10 x 90% = 9.00, and setting
        // it back to 100 afterwards leaves the line unchanged.
        fill(control(form, "TextDiscount"), QStringLiteral("90"));
        enterLine(form, QStringLiteral("SP000002"), QStringLiteral("1"), QStringLiteral("10"));
        fill(control(form, "TextDiscount"), QStringLiteral("100"));
        QCOMPARE(lineFigures(form), QStringList{QStringLiteral("1.00 / 10 / 9.00")});
        QCOMPARE(totals(form), QStringLiteral("1.00 / 9.00"));
    }

    void theEnterChainRefusesEmptyBoxes()
    {
        auto* form = openWithGoods();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // An empty discount stops the chain with a prompt and keeps the focus; a filled one moves
        // to the provider and then to the barcode box.
        fillAndEnter(form, "TextDiscount", QString());
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("请输入折扣。"));
        QCOMPARE(focusedName(form), QStringLiteral("TextDiscount"));
        fillAndEnter(form, "TextDiscount", QStringLiteral("100"));
        QCOMPARE(focusedName(form), QStringLiteral("TextProvider"));
        fillAndEnter(form, "TextProvider", QStringLiteral("长江商行"));
        QCOMPARE(focusedName(form), QStringLiteral("TextName3"));

        fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // A quantity or price of 0.00 is treated as not filled in and adds no line.
        fillAndEnter(form, "TextQty", QStringLiteral("0.00"));
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("请填上数量。"));
        QCOMPARE(focusedName(form), QStringLiteral("TextQty"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fillAndEnter(form, "TextPrice", QStringLiteral("0.00"));
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("请填上单价。"));
        QCOMPARE(form->lines()->rowCount(), 0);

        // A discount of exactly 0 answers every key in the price box.
        fill(control(form, "TextDiscount"), QStringLiteral("0"));
        control(form, "TextPrice")->setFocus();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // With the discount at 0, the key "7" raises the discount prompt instead of being taken,
        // so the price stays 0.00.
        QTest::keyClick(control(form, "TextPrice"), '7');
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("请填上折扣。"));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("0.00"));
        // Four prompts in all: the discount, the quantity, the price, then this discount prompt.
        QCOMPARE(MessageBox::shown().size(), 4);
    }

    void theCashTellsTheDifference()
    {
        auto* form = openWithGoods();
        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("5"), QStringLiteral("12.5"));
        // F5 selects the digits before the point in the cash box, 62 of 62.50.
        QTest::keyClick(focused(form), Qt::Key_F5);
        QCOMPARE(focusedName(form), QStringLiteral("Text3"));
        QCOMPARE(control(form, "Text3")->selectedText(), QStringLiteral("62"));

        fill(control(form, "Text3"), QStringLiteral("100"));
        // 100 - 62.50 = 37.50 paid beyond the total, shown in blue.
        QCOMPARE(difference(form, "lblDedt"), QStringLiteral("37.50 [预付现金] blue"));
        QTest::keyClick(control(form, "Text3"), Qt::Key_Return);
        QCOMPARE(focusedName(form), QStringLiteral("ComPD"));
        // Enter formats the cash to two decimals and moves the focus on to ComPD.
        QCOMPARE(text(form, "Text3"), QStringLiteral("100.00"));

        fill(control(form, "Text3"), QStringLiteral("50"));
        // 50 - 62.50 = -12.50, shown in red.
        QCOMPARE(difference(form, "lblDedt"), QStringLiteral("-12.50 [现金差额] red"));
        MessageBox::setNextAnswer(QMessageBox::No);
        // A short payment asks Yes or No: No keeps the focus in the cash box, and Yes accepts the
        // debt, moves on and keeps the red difference.
        QTest::keyClick(control(form, "Text3"), Qt::Key_Return);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("付款金额小于实付金额, 是否允许欠款？"));
        QCOMPARE(MessageBox::shown().last().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(focusedName(form), QStringLiteral("Text3"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::keyClick(control(form, "Text3"), Qt::Key_Return);
        QCOMPARE(focusedName(form), QStringLiteral("ComPD"));
        QCOMPARE(difference(form, "lblDedt"), QStringLiteral("-12.50 [现金差额] red"));
    }

    // The difference follows the total even when the cash box is set to the
    // text it holds: after a line is deleted, and after a slip on credit is saved.
    void theDifferenceFollowsTheTotal()
    {
        auto* form = openWithGoods();
        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("10"));
        enterLine(form, QStringLiteral("SP000002"), QStringLiteral("1"), QStringLiteral("7"));
        fill(control(form, "Text3"), QStringLiteral("10"));
        QCOMPARE(difference(form, "lblDedt"), QStringLiteral("-7.00 [现金差额] red"));
        // Selects the second line, SP000002 at 7, and F4 deletes it after a Yes, so the total
        // drops from 17.00 to 10.00.
        clickRow(form, "ListView1", 1);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        press(form, Qt::Key_F4);
        QCOMPARE(text(form, "TextMoneys"), QStringLiteral("10.00"));
        // The cash box is reformatted to 10.00, and the difference follows to 0.00 even though the
        // value of its text, 10, did not change.
        QCOMPARE(text(form, "Text3"), QStringLiteral("10.00"));
        QCOMPARE(difference(form, "lblDedt"), QStringLiteral("0.00 [全额结算] black"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // PageDown saves after the confirmation, and the lines are emptied.
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("确认要保存该信息吗？"));
        QCOMPARE(form->lines()->rowCount(), 0);

        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("10"));
        fill(control(form, "Text3"), QStringLiteral("0"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::keyClick(control(form, "Text3"), Qt::Key_Return);
        // Cash 0 against a total of 10 is accepted on credit with Yes, leaving -10.00.
        QCOMPARE(difference(form, "lblDedt"), QStringLiteral("-10.00 [现金差额] red"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        // The first saved slip was settled in full and owes 0; the second owes -10.
        QCOMPARE(SlipBooks::rowsOf(QStringLiteral("select 欠款金额 from 入库单 order by 单号")), (QStringList{"0", "-10"}));
        // After the save the cash and the difference start again for an empty slip.
        QCOMPARE(text(form, "Text3"), QStringLiteral("0.00"));
        QCOMPARE(difference(form, "lblDedt"), QStringLiteral("0.00 [全额结算] black"));
    }

    // A figure past what a box takes, or a line amount past what the books
    // hold, adds no line, however the box is left.
    void figuresPastTheLimitsAddNoLine_data()
    {
        // key leaves the box, box is the one whose refusal is checked, and message is the expected
        // prompt.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        const QString tooLargeQuantity = QStringLiteral("数量不能大于[999999999.99]。");
        const QString tooLargePrice = QStringLiteral("单价不能大于[999999999.99]。");
        const QString amount = QStringLiteral("金额不能大于[99999999999.99]。");
        // 2000000000000000 is past the quantity limit of 999999999.99.
        QTest::newRow("quantity, Enter") << "2000000000000000"
                                         << "" << int(Qt::Key_Return) << "TextQty" << tooLargeQuantity;
        QTest::newRow("quantity, Tab") << "99999999999999999999"
                                       << "" << int(Qt::Key_Tab) << "TextQty" << tooLargeQuantity;
        // 1000000000 is the first whole number past 999999999.99.
        QTest::newRow("just past the box") << "1000000000"
                                           << "" << int(Qt::Key_Return) << "TextQty" << tooLargeQuantity;
        // 1e300 is read as a figure and refused as too large, not as text that is no number.
        QTest::newRow("price, Enter") << "1"
                                      << "1e300" << int(Qt::Key_Return) << "TextPrice" << tooLargePrice;
        QTest::newRow("price, Tab") << "1"
                                    << "2000000000000000" << int(Qt::Key_Tab) << "TextPrice" << tooLargePrice;
        // Each box is within its own limit, but 999999999 x 1000000 is past the amount limit of
        // 99999999999.99, so the refusal falls on the price box.
        QTest::newRow("amount") << "999999999"
                                << "1000000" << int(Qt::Key_Return) << "TextPrice" << amount;
    }
    void figuresPastTheLimitsAddNoLine()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(int, key);
        QFETCH(QString, box);
        QFETCH(QString, message);
        auto* form = openWithGoods();
        const QStringList before = SlipBooks::wholeBooks();
        fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
        fill(control(form, "TextQty"), quantity);
        QString typed = quantity;
        // A price row first confirms the quantity with Enter and then fills the price, so the text
        // checked is the price text.
        if (!price.isEmpty()) {
            QTest::keyClick(control(form, "TextQty"), Qt::Key_Return);
            fill(control(form, "TextPrice"), price);
            typed = price;
        }
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key(key));
        checkRefused(form, qPrintable(box), typed, message);
        QCOMPARE(form->lines()->rowCount(), 0);
        QCOMPARE(totals(form), QStringLiteral("0.00 / 0.00"));
        // The books compare equal to the snapshot taken before entry, so the refusal wrote
        // nothing.
        QCOMPARE(SlipBooks::wholeBooks(), before);
    }

    // The cash paid is a payment: the books' limit holds it, not the box limit.
    void aCashPastTheBooksLimitIsRefused()
    {
        auto* form = openWithGoods();
        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("10"));
        const QStringList before = SlipBooks::wholeBooks();
        // 2000000000000000 is past the payment limit of 99999999999.99.
        fill(control(form, "Text3"), QStringLiteral("2000000000000000"));
        // Clears the messages from entering the line, so the checks count only this attempt.
        MessageBox::clear();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::keyClick(control(form, "Text3"), Qt::Key_Return);
        checkRefused(form, "Text3", QStringLiteral("2000000000000000"), QStringLiteral("现金支付不能大于[99999999999.99]。"));
        MessageBox::clear();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // PageDown repeats the refusal instead of saving.
        press(form, Qt::Key_PageDown);
        checkRefused(form, "Text3", QStringLiteral("2000000000000000"), QStringLiteral("现金支付不能大于[99999999999.99]。"));
        QCOMPARE(SlipBooks::wholeBooks(), before);
    }

    // After a refused Enter the user works in another window and comes back:
    // the activation moving the focus is no leaving of the refused box, and
    // tells nothing again. Saving tells it once more.
    void aRefusalIsNotToldAgainAcrossAnotherWindow()
    {
        auto* form = openWithGoods();
        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("10"));
        const QString typed = QStringLiteral("2000000000000000");
        fill(control(form, "Text3"), typed);
        MessageBox::clear();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::keyClick(control(form, "Text3"), Qt::Key_Return);
        QCOMPARE(MessageBox::shown().size(), 1);

        // A separate window with its own line edit takes the activation and a keystroke.
        QWidget other;
        auto* elsewhere = new QLineEdit(&other);
        other.show();
        QApplication::setActiveWindow(&other);
        elsewhere->setFocus();
        QTest::keyClicks(elsewhere, QStringLiteral("x"));
        // Activating the slip puts the focus in the goods input.
        QApplication::setActiveWindow(form);
        QCOMPARE(focusedName(form), QStringLiteral("TextName3"));
        // Still one notice: coming back moved the focus without the cash box counting as left, and
        // its too-large text stays.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(text(form, "Text3"), typed);

        MessageBox::clear();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Saving checks the cash again and tells the refusal a second time.
        press(form, Qt::Key_PageDown);
        checkRefused(form, "Text3", typed, QStringLiteral("现金支付不能大于[99999999999.99]。"));
    }

    // A total past the box limit fills the cash paid, which takes it: the slip is saved as paid.
    void aTotalPastTheBoxIsPaidAndSaved()
    {
        auto* form = openWithGoods();
        // 999999999 x 2 = 1999999998.00, past the box limit of 999999999.99 but within the books'
        // limit of 99999999999.99.
        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("999999999"), QStringLiteral("2"));
        QCOMPARE(totals(form), QStringLiteral("999999999.00 / 1999999998.00"));
        QCOMPARE(text(form, "Text3"), QStringLiteral("1999999998.00"));
        // Confirming the cash raises nothing, because the cash paid is held to the books' limit.
        cmdMoneyAndEnter(form);
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(focusedName(form), QStringLiteral("ComPD"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("确认要保存该信息吗？")});
        // Stored as a total of 1999999998 with 0 in both other columns.
        QCOMPARE(SlipBooks::rowsOf(QStringLiteral("select 合计金额, 欠款金额, 尚欠金额 from 入库单")),
                 QStringList{QStringLiteral("1999999998 | 0 | 0")});
    }

    // Enter and PageDown each tell a discount past the box limit once; a line
    // is never priced at it (1 x 0.01 would be 10,000,000.00).
    void aDiscountPastTheBoxIsRefused()
    {
        auto* form = openWithGoods();
        const QStringList before = SlipBooks::wholeBooks();
        // 99999999999 is past the discount box limit of 999999999.99.
        const QString discount = QStringLiteral("99999999999");
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fillAndEnter(form, "TextDiscount", discount);
        checkRefused(form, "TextDiscount", discount, QStringLiteral("折扣不能大于[999999999.99]。"));
        MessageBox::clear();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        checkRefused(form, "TextDiscount", discount, QStringLiteral("折扣不能大于[999999999.99]。"));

        // Put there by a paste the box was never left after.
        form->close();
        // A fresh form whose discount is set directly, so the box is never left and only the line
        // entry can catch the figure.
        form = open();
        control(form, "TextDiscount")->setText(discount);
        fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
        fillAndEnter(form, "TextQty", QStringLiteral("1"));
        MessageBox::clear();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Entering the price would price the line from that discount; the refusal falls on the
        // discount box instead and no line is added.
        fillAndEnter(form, "TextPrice", QStringLiteral("0.01"));
        checkRefused(form, "TextDiscount", discount, QStringLiteral("折扣不能大于[999999999.99]。"));
        QCOMPARE(form->lines()->rowCount(), 0);
        QCOMPARE(SlipBooks::wholeBooks(), before);
    }

    // A box kept as typed shows the figure it feeds: no digit past the
    // fourth decimal is taken, and the line and the book hold what it shows.
    void aFigureStandsAsTypedToTheFourthDecimal_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shown"); // the box, as the line takes it
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("stored"); // 单价 | 折扣 | 金额
        QTest::newRow("decimals") << "100"
                                  << "1000"
                                  << "12.6"
                                  << "12.6"
                                  << "12600.00"
                                  << "12.6 | 100 | 12600";
        // 1000 x 0.0049 = 4.90; all four decimals stay in the box, the line and the stored price.
        QTest::newRow("four decimals") << "100"
                                       << "1000"
                                       << "0.0049"
                                       << "0.0049"
                                       << "4.90"
                                       << "0.0049 | 100 | 4.9";
        // 1000 x 0.005 = 5.00.
        QTest::newRow("half a cent") << "100"
                                     << "1000"
                                     << "0.005"
                                     << "0.005"
                                     << "5.00"
                                     << "0.005 | 100 | 5";
        // The fifth decimal of 1.00005 is dropped while typing, leaving 1.0000; 1000 x 1 =
        // 1000.00, and the book stores 1.
        QTest::newRow("a fifth decimal is not taken") << "100"
                                                      << "1000"
                                                      << "1.00005"
                                                      << "1.0000"
                                                      << "1000.00"
                                                      << "1 | 100 | 1000";
        // The group separator stays in the box text, but the figure is 1234.5: 1000 x 1234.5 =
        // 1234500.00.
        QTest::newRow("grouped") << "100"
                                 << "1000"
                                 << "1,234.5"
                                 << "1,234.5"
                                 << "1234500.00"
                                 << "1234.5 | 100 | 1234500";
        QTest::newRow("under one") << "100"
                                   << "1000"
                                   << "0.4"
                                   << "0.4"
                                   << "400.00"
                                   << "0.4 | 100 | 400";
        // A price exactly at the box limit is taken, giving an amount of 999999999.99.
        QTest::newRow("at the box limit") << "100"
                                          << "1"
                                          << "999999999.99"
                                          << "999999999.99"
                                          << "999999999.99"
                                          << "999999999.99 | 100 | 999999999.99";
        // The discount box drops the fifth decimal, leaving 99.9999; 1000 x 1000 x 99.9999% =
        // 999999.00.
        QTest::newRow("a discount's fifth decimal is not taken") << "99.99999"
                                                                 << "1000"
                                                                 << "1000"
                                                                 << "1000"
                                                                 << "999999.00"
                                                                 << "1000 | 99.9999 | 999999";
    }
    // The cases a new user met, each through the stock-in slip: a text that
    // is no number feeds nothing (the prompt, no line); what an edit drops
    // never changes the figure; a paste past four decimals is refused whole.
    void aBoxFeedsItsWholeTextOrNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("put");
        QTest::addColumn<QString>("shown");   // the box's text before Enter
        QTest::addColumn<QString>("outcome"); // the line, or the prompt
        QTest::addColumn<QString>("stored");  // 单价 | 折扣 | 金额, empty when nothing is saved
        // Typed key by key, the final 3 would make a fifth decimal, 0.00495, so it is not taken;
        // "4.95e-" is no number, and Enter asks for the price.
        QTest::newRow("an exponent typed loses its fifth decimal") << "TextPrice" << false << "4.95e-3"
                                                                   << "4.95e-"
                                                                   << "请填上单价。" << QString();
        // Pasted whole, the same text is refused, the loaded 12.5 stays, and 2 x 12.5 = 25.00.
        QTest::newRow("the same pasted is refused whole") << "TextPrice" << true << "4.95e-3"
                                                          << "12.5"
                                                          << "2.00 / 12.5 / 25.00"
                                                          << "12.5 | 100 | 25";
        // -1e-5 would be past four decimals, so the 5 is not taken and "-1e-" is left as no
        // number.
        QTest::newRow("a tiny negative price typed") << "TextPrice" << false << "-1e-5"
                                                     << "-1e-"
                                                     << "请填上单价。" << QString();
        QTest::newRow("a tiny negative quantity typed") << "TextQty" << false << "-1e-5"
                                                        << "-1e-"
                                                        << "请填上数量。" << QString();
        // Characters that are not shown are dropped from a paste, leaving a discount of 100.
        QTest::newRow("a zero-width space in a pasted discount") << "TextDiscount" << true << "1\u200B00"
                                                                 << "100"
                                                                 << "2.00 / 12.5 / 25.00"
                                                                 << "12.5 | 100 | 25";
        QTest::newRow("a direction mark in a pasted discount") << "TextDiscount" << true << "\u200F1\u200E00"
                                                               << "100"
                                                               << "2.00 / 12.5 / 25.00"
                                                               << "12.5 | 100 | 25";
        // The price is read while its box still has the focus: 2 x 100 = 200.00.
        QTest::newRow("a zero-width space in a pasted price, Enter straight from it") << "TextPrice" << true << "1\u200B00"
                                                                                      << "100"
                                                                                      << "2.00 / 100 / 200.00"
                                                                                      << "100 | 100 | 200";
        QTest::newRow("a fifth decimal pasted is refused, never rounded") << "TextPrice" << true << "1.00495"
                                                                          << "12.5"
                                                                          << "2.00 / 12.5 / 25.00"
                                                                          << "12.5 | 100 | 25";
        // Typed, the fifth decimal digit is simply not taken: 2 x 1.0049 = 2.0098, shown and
        // stored as 2.01.
        QTest::newRow("a fifth decimal typed is refused") << "TextPrice" << false << "1.00495"
                                                          << "1.0049"
                                                          << "2.00 / 1.0049 / 2.01"
                                                          << "1.0049 | 100 | 2.01";
        // U+2212 folds to an ASCII minus: 2 x -3 = -6.00.
        QTest::newRow("the minus sign folds") << "TextPrice" << true << "\u22123"
                                              << "-3"
                                              << "2.00 / -3 / -6.00"
                                              << "-3 | 100 | -6";
    }
    void aBoxFeedsItsWholeTextOrNothing()
    {
        QFETCH(QString, box);
        QFETCH(bool, pasted);
        QFETCH(QString, put);
        QFETCH(QString, shown);
        QFETCH(QString, outcome);
        QFETCH(QString, stored);
        auto* form = openWithGoods();
        // Selecting all first lets the put text replace the box, by a clipboard paste or key by
        // key, and the box must then read shown.
        const auto putInto = [&](QLineEdit* into) {
            into->setFocus();
            into->selectAll();
            if (pasted) {
                QApplication::clipboard()->setText(put);
                into->paste();
            } else {
                typeText(into, put);
            }
            QCOMPARE(into->text(), shown);
        };
        // A discount case is put in before the goods, since the chain starts at the discount.
        if (box == QLatin1String("TextDiscount")) {
            putInto(control(form, "TextDiscount"));
            QTest::keyClick(control(form, "TextDiscount"), Qt::Key_Return);
        }
        fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
        // A quantity case ends at its prompt, and no price is entered.
        if (box == QLatin1String("TextQty")) {
            putInto(control(form, "TextQty"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            QTest::keyClick(control(form, "TextQty"), Qt::Key_Return);
            QCOMPARE(MessageBox::shownTexts(), QStringList{outcome});
            QCOMPARE(focusedName(form), QStringLiteral("TextQty"));
            return;
        }
        fillAndEnter(form, "TextQty", QStringLiteral("2"));
        if (box == QLatin1String("TextPrice"))
            putInto(control(form, "TextPrice"));
        // An empty stored value marks a case where no line is added, so the answer to the prompt
        // is queued.
        if (stored.isEmpty())
            MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::keyClick(control(form, "TextPrice"), Qt::Key_Return);
        if (stored.isEmpty()) {
            QCOMPARE(MessageBox::shownTexts(), QStringList{outcome});
            QVERIFY(lineFigures(form).isEmpty());
            QCOMPARE(totals(form), QStringLiteral("0.00 / 0.00"));
            return;
        }
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(lineFigures(form), QStringList{outcome});
        // The cash is confirmed and then the slip saved, so the detail row can be read back.
        cmdMoneyAndEnter(form);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        QCOMPARE(SlipBooks::rowsOf(QStringLiteral("select 单价, 折扣, 金额 from 入库单明细")), QStringList{stored});
    }

    // Cash past the books' limit against a smaller total is paid beyond it.
    void cashPastTheLimitIsPrepaid()
    {
        auto* form = openWithGoods();
        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("2"), QStringLiteral("12.5"));
        press(form, Qt::Key_F5);
        fill(control(form, "Text3"), QStringLiteral("100000000000"));
        QCOMPARE(difference(form, "lblDedt"), QStringLiteral("超出范围 [预付现金] blue"));
        fill(control(form, "Text3"), QStringLiteral("-100000000000"));
        QCOMPARE(difference(form, "lblDedt"), QStringLiteral("超出范围 [现金差额] red"));
    }

    // A seeded sample of generated texts pasted over the goods' price: Enter
    // straight from 单价 takes the figure while focused (four decimals);
    // leaving the box first takes it formatted once. The line shows, the
    // totals preview and the book stores that one figure, or the text is no
    // number everywhere: no line, "请填上单价。".
    void aGeneratedPriceFeedsOneFigureEverywhere()
    {
        using namespace FigureTexts;
        // The seed goes into every failure message, so a failing sample can be run again.
        const quint32 seed = seedOfRun();
        QRandomGenerator random(seed);
        putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
        // Units are ten-thousandths: plain formats a signed unit count at the given decimals, so
        // 125000 at 2 decimals reads 12.50.
        const auto plain = [](qint64 units, int decimals) {
            return fixedText({units < 0, QString::number(units < 0 ? -units : units), 4}, decimals);
        };
        // shortest drops trailing zeros and then a bare point from the four-decimal text: 125000
        // gives 12.5000, then 12.5, the form the stored values are compared in.
        const auto shortest = [&plain](qint64 units) {
            QString text = plain(units, 4);
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
            return text;
        };
        // Twelve generated texts, each tried in both ways.
        for (int n = 0; n < 12; ++n) {
            const QString pasted = generated(random);
            // kept is the text expected in the box after the paste, and put is its figure, absent
            // when the text is no number.
            const QString kept = keptOf(pasted);
            const std::optional<Value> put = numberOf(kept);
            // A figure past the box limit is refused on its own terms.
            if (put && !unitsOf(*put, 4, 9'999'999'999'900))
                continue;
            // Enter either straight from the price box, or after leaving it and coming back.
            for (const bool leftFirst : {false, true}) {
                const QByteArray where = QStringLiteral("seed %1, text %2%3")
                                             .arg(seed)
                                             .arg(shownText(pasted), leftFirst ? QStringLiteral(", left first") : QString())
                                             .toUtf8();
                auto* form = open();
                fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
                fillAndEnter(form, "TextQty", QStringLiteral("2"));
                QLineEdit* price = control(form, "TextPrice");
                price->selectAll();
                QApplication::clipboard()->setText(pasted);
                price->paste();
                // A figure past four decimals is refused whole, so the loaded 12.5 stays.
                QString entered = put && put->decimals() > 4 ? QStringLiteral("12.5") : kept;
                QVERIFY2(price->text() == entered, where);
                if (leftFirst) {
                    control(form, "TextQty")->setFocus();
                    // Leaving formats the box to two decimals, and that text becomes the figure
                    // entered.
                    entered = fixedText(numberOf(entered).value_or(Value{}), 2);
                    QVERIFY2(price->text() == entered, where);
                    price->setFocus();
                }
                const std::optional<Value> figure = numberOf(entered);
                // No number, or a figure formatted as 0.00, counts as no price.
                if (!figure || entered == QLatin1String("0.00")) {
                    MessageBox::setNextAnswer(QMessageBox::Ok);
                    QTest::keyClick(price, Qt::Key_Return);
                    QVERIFY2(MessageBox::shownTexts() == QStringList{QStringLiteral("请填上单价。")}, where);
                    QVERIFY2(lineFigures(form).isEmpty(), where);
                    QVERIFY2(totals(form) == QStringLiteral("0.00 / 0.00"), where);
                } else {
                    const qint64 units = *unitsOf(*figure, 4, 9'999'999'999'900);
                    // The quantity is 2, so the amount is twice the price units, shown at two
                    // decimals.
                    const QString amount = plain(2 * units, 2);
                    // The amount is reread at the books' amount limit, 99999999999.99 or
                    // 999'999'999'999'900 units, to give the units it is stored with.
                    const qint64 amountUnits = *unitsOf(*numberOf(amount), 4, 999'999'999'999'900);
                    QTest::keyClick(price, Qt::Key_Return);
                    QVERIFY2(MessageBox::shown().isEmpty(), where);
                    QVERIFY2(lineFigures(form)
                                 == QStringList{QStringLiteral("2.00 / ") + entered + QStringLiteral(" / ") + amount},
                             where + " " + lineFigures(form).join(',').toUtf8());
                    QVERIFY2(totals(form) == QStringLiteral("2.00 / ") + amount, where);
                    QVERIFY2(text(form, "Text3") == amount, where);
                    // A slip of no amount is not saved ("请先确认金额。").
                    if (amountUnits != 0) {
                        cmdMoneyAndEnter(form);
                        MessageBox::setNextAnswer(QMessageBox::Ok);
                        press(form, Qt::Key_PageDown);
                        QVERIFY2(MessageBox::shownTexts() == QStringList{QStringLiteral("确认要保存该信息吗？")},
                                 where + " " + MessageBox::shownTexts().join(',').toUtf8());
                        QVERIFY2(SlipBooks::rowsOf(QStringLiteral("select 单价, 金额 from 入库单明细"))
                                     == QStringList{shortest(units) + QStringLiteral(" | ") + shortest(amountUnits)},
                                 where + " "
                                     + SlipBooks::rowsOf(QStringLiteral("select 单价, 金额 from 入库单明细")).join(',').toUtf8());
                        // Emptying the detail table lets the next sample's query see only its own
                        // row.
                        SlipBooks::execute(QStringLiteral("delete from 入库单明细"));
                    }
                }
                MessageBox::clear();
                // Each attempt opens its own form and deletes it at the end.
                delete form;
            }
        }
    }

    void aFigureStandsAsTypedToTheFourthDecimal()
    {
        QFETCH(QString, discount);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        QFETCH(QString, stored);
        auto* form = openWithGoods();
        fill(control(form, "TextDiscount"), discount);
        fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
        // Leaving the discount box changes only 99.99999, whose fifth decimal is dropped.
        QCOMPARE(text(form, "TextDiscount"), discount == QLatin1String("99.99999") ? QStringLiteral("99.9999") : discount);
        fillAndEnter(form, "TextQty", quantity);
        fill(control(form, "TextPrice"), price);
        QCOMPARE(text(form, "TextPrice"), shown);
        QTest::keyClick(control(form, "TextPrice"), Qt::Key_Return);
        QVERIFY(MessageBox::shown().isEmpty());
        // The quantity shows with .00 added, the price as shown, then the amount.
        QCOMPARE(lineFigures(form), QStringList{quantity + QStringLiteral(".00 / ") + shown + QStringLiteral(" / ") + amount});
        cmdMoneyAndEnter(form);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("确认要保存该信息吗？")});
        QCOMPARE(SlipBooks::rowsOf(QStringLiteral("select 单价, 折扣, 金额 from 入库单明细")), QStringList{stored});
    }

    // Full-width figures fold as they are typed; a minus over a box of zeros starts a negative figure.
    void figuresFoldAndTakeASign()
    {
        auto* form = openWithGoods();
        fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
        // Full-width digits and point fold to 2.5, which is formatted as 2.50 on leaving the box.
        fillAndEnter(form, "TextQty", QStringLiteral("２．５"));
        QCOMPARE(text(form, "TextQty"), QStringLiteral("2.50"));
        auto* price = control(form, "TextPrice");
        fill(price, QString());
        QCOMPARE(price->text(), QString());
        // The full-width minus and digit fold as they are typed into the empty box.
        typeText(price, QStringLiteral("－４"));
        QCOMPARE(price->text(), QStringLiteral("-4"));
        QTest::keyClick(price, Qt::Key_Return);
        // 2.50 x -4 = -10.00.
        QCOMPARE(lineFigures(form), QStringList{QStringLiteral("2.50 / -4 / -10.00")});
    }

    void aReturnWarnsOfAStockOfAFifthDecimalAtTheCent()
    {
        // The stock 10.00495 carries a fifth decimal; the warning text holds %1 where the stock
        // figure goes.
        SlipBooks::putStock(QStringLiteral("SP000001"), QStringLiteral("10.00495"), QStringLiteral("50"));
        checkStockWarnedAtTheCent(openWithGoods(QStringLiteral("退货")), QStringLiteral("SP000001"),
                                  QStringLiteral("退货数量不能大于库存量[%1]。"));
    }

    void aReturnWarnsOfAQuantityBeyondTheStock()
    {
        SlipBooks::putStock(QStringLiteral("SP000001"), QStringLiteral("5"), QStringLiteral("50"));
        auto* form = openWithGoods(QStringLiteral("退货"));
        // A line of 3 is already entered against a stock of 5.
        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("3"), QStringLiteral("10"));
        fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
        // 3 already entered + 2 = 5, within the stock, so there is no warning; the 3 below makes
        // 6, which is past it.
        fill(control(form, "TextQty"), QStringLiteral("2"));
        QVERIFY(MessageBox::shown().isEmpty());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fill(control(form, "TextQty"), QStringLiteral("3"));
        // The warning comes while the quantity is typed, before any Enter.
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("退货数量不能大于库存量[5.00]。")});
        // A warning only: the quantity stands.
        QCOMPARE(text(form, "TextQty"), QStringLiteral("3"));
    }

    void boxesLightUpWhileFocused()
    {
        auto* form = openWithGoods();
        fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
        auto* quantity = control(form, "TextQty");
        auto* price = control(form, "TextPrice");
        QVERIFY(isLit(quantity));
        // Entering the box selects the integer part of 0.00.
        QCOMPARE(quantity->selectedText(), QStringLiteral("0"));
        // "abc" gives no figure, and on leaving the quantity reads 0.00.
        QTest::keyClicks(quantity, QStringLiteral("abc"));
        price->setFocus();
        QCOMPARE(quantity->text(), QStringLiteral("0.00"));
        QVERIFY(!isLit(quantity));
        QVERIFY(isLit(price));
        // The integer part of the loaded price 12.5 is selected.
        QCOMPARE(price->selectedText(), QStringLiteral("12"));

        // A message taking the activation leaves the box as it is.
        QTest::keyClicks(price, QStringLiteral("7"));
        // The typed 7 replaced the selected 12, giving 7.5; a message box taking the activation
        // does not count as leaving, so 7.5 is not reformatted to 7.50.
        QMessageBox message;
        message.show();
        QApplication::setActiveWindow(&message);
        QCOMPARE(price->text(), QStringLiteral("7.5"));
        QVERIFY(isLit(price));
        QApplication::setActiveWindow(form);
        QCOMPARE(price->text(), QStringLiteral("7.5"));

        // The cash box is formatted on leaving and stays lit.
        auto* cash = control(form, "Text3");
        // The cash box is formatted to 50.00 on leaving; unlike the quantity box it keeps its
        // highlight, while the provider box is lit as well.
        fill(cash, QStringLiteral("50"));
        control(form, "TextProvider")->setFocus();
        QCOMPARE(cash->text(), QStringLiteral("50.00"));
        QVERIFY(isLit(cash));
        QVERIFY(isLit(control(form, "TextProvider")));
    }
};

VARNHOLT_TEST(TestLineEntry)
#include "tst_lineentry.moc"
