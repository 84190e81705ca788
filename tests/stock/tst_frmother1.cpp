/*
 * Tests the loss-slip form: the tests fill its inputs by name, answer message boxes in advance,
 * and check the slip's lines, totals and saved books. Each test opens the form through openLoss,
 * which first stores two goods and optionally a stock row for the first. Message-box answers must
 * be queued with setNextAnswer before the key or click that raises the box. The shared helpers
 * take over the purchase-price rounding, number-clash and stock-warning checks that other slip
 * forms also run. A confirmed slip writes the head and detail tables and lowers the stock.
 */
#include "clock.h"
#include "fixture.h"
#include "frmOther1.h"
#include "messagebox.h"
#include "recordgrid.h"
#include "slipentrydrive.h"

#include <QDateEdit>
#include <QPointer>
#include <QRadioButton>

using namespace SlipEntryDrive;
using SlipBooks::rowsOf;

namespace {
// Goods code stored with stock by openLoss whenever a stock figure is given.
const QString Cola = QStringLiteral("SP000001");
// Goods code stored without stock; tests give it stock themselves when they need it.
const QString Sprite = QStringLiteral("SP000002");
// Slip category used to open the form and to number and save its slips.
const QString Loss = QStringLiteral("报损");
}

class TestFrmOther1 : public VarnholtTestCase {
    Q_OBJECT

    // Two goods at a purchase price of 10, the first one in stock as given,
    // and the loss slip opened as the main window opens it.
    frmOther1* openLoss(const QString& stock, const QString& operatorName = QStringLiteral("管理员"))
    {
        // Both goods get a stored purchase price of 10, which is the price the form fills in once
        // a goods is chosen.
        putGoods(Cola, QStringLiteral("可乐"), QStringLiteral("KL"), {}, QStringLiteral("10"));
        putGoods(Sprite, QStringLiteral("雪碧"), QStringLiteral("XB"), {}, QStringLiteral("10"));
        // An empty stock leaves the first goods without any stock row, so the form refuses it as
        // goods not in stock.
        if (!stock.isEmpty())
            SlipBooks::putStock(Cola, stock, QStringLiteral("25"), QStringLiteral("2.5"));
        // The stock row above has value 25 and average 2.5, which confirmedLossLowersTheStock
        // traces.
        auto* form = open<frmOther1>(Loss, operatorName);
        control<QRadioButton>(form, "Option1")->click();
        return form;
    }

private slots:
    // The loss fills its price from a stored 进价 with a fifth decimal at the
    // cent: each route stores 1.00.
    void aStoredFifthDecimalStoresTheCent_data() { storedFifthDecimalRows({{Loss, "loss"}}); }
    void aStoredFifthDecimalStoresTheCent()
    {
        QFETCH(PriceRoute, route);
        // The quantity box and the detail table are named so the shared helper can enter a line
        // and read back the stored price.
        saveAStoredFifthDecimal(openLoss(QStringLiteral("10")), Cola, "TextQty", route, QStringLiteral("调失单明细"),
                                QStringLiteral("frmOther15"));
    }

    void aPricePastTheBoxAddsNoLine()
    {
        auto* form = openLoss(QStringLiteral("10"));
        const QStringList before = SlipBooks::wholeBooks();
        fillAndEnter(form, "TextName", Cola);
        fillAndEnter(form, "TextQty", QStringLiteral("1"));
        // Twenty digits is far past the largest accepted price of 999999999.99.
        fill(control(form, "TextPrice"), QStringLiteral("99999999999999999999"));
        // The refusal box is answered before Tab moves focus and triggers the check.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_Tab);
        checkRefused(form, "TextPrice", QStringLiteral("99999999999999999999"), QStringLiteral("单价不能大于[999999999.99]。"));
        QCOMPARE(form->lines()->rowCount(), 0);
        // Neither the slip lines nor the stored books change after the refusal.
        QCOMPARE(SlipBooks::wholeBooks(), before);
    }

    void opensOnTheNextLossNumber()
    {
        // The higher number L0000050 belongs to another category and is ignored, so the next loss
        // number follows L0000003.
        SlipBooks::execute(QStringLiteral("insert into 调失单 (单号, 类别) values ('L0000003', '报损'), ('L0000050', '调拔')"));
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        QPointer<frmOther1> form = openLoss(QStringLiteral("10"), QStringLiteral("小王"));
        QCOMPARE(form->windowTitle(), QStringLiteral("商品报损"));
        QCOMPARE(text(form, "Textid"), QStringLiteral("L0000004"));
        QCOMPARE(text(form, "TextOperator"), QStringLiteral("小王"));
        QVERIFY(!control<QDateEdit>(form, "DTPicker0")->isEnabled());
        // The defaults are discount 100, quantity 0.00 and price 0.00.
        QCOMPARE(text(form, "TextDiscount") + text(form, "TextQty") + text(form, "TextPrice"), QStringLiteral("1000.000.00"));
        // Inputs belonging to other slip kinds of the same form class are not created for a loss.
        for (const char* absent : {"TextProvider", "ComEnd", "TextQty1", "Text3", "TextName3"})
            QVERIFY2(!form->findChild<QWidget*>(QString::fromLatin1(absent)), absent);
        // Enter in the discount goes on to the goods input.
        fillAndEnter(form, "TextDiscount", QStringLiteral("95"));
        QCOMPARE(focusedName(form), QStringLiteral("TextName2"));

        press(form, Qt::Key_Escape);
        // Escape closes an empty slip without asking.
        QVERIFY(MessageBox::shown().isEmpty());
        QTRY_VERIFY(!form);
        // Closing clears the slip mode held in the shared application state.
        QCOMPARE(appState().slipMode, QString());
    }

    void goodsWithoutStockAreRefused()
    {
        auto* form = openLoss({});
        // A stock of 0.004 counts as none, so this goods is refused just like one with no stock
        // row.
        SlipBooks::putStock(Sprite, QStringLiteral("0.004"), QStringLiteral("0"));
        for (const QString& code : {Cola, Sprite}) {
            MessageBox::setNextAnswer(QMessageBox::Ok);
            fillAndEnter(form, "TextName", code);
            QCOMPARE(MessageBox::shown().last().text, QStringLiteral("库存中无此商品，不能报损"));
            QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Varnholt"));
            // After the refusal the name is cleared and quantity and price read 0.00.
            QCOMPARE(text(form, "TextName") + text(form, "TextQty") + text(form, "TextPrice"), QStringLiteral("0.000.00"));
            // No goods is held: the price box takes no line.
            fillAndEnter(form, "TextPrice", QStringLiteral("10"));
            QCOMPARE(form->lines()->rowCount(), 0);
        }

        // An unknown code forgets the goods held before.
        SlipBooks::putStock(QStringLiteral("SP009999"), QStringLiteral("8"), QStringLiteral("8"));
        // Five in stock lets the second goods be taken, so the next lookup starts with a goods
        // held.
        SlipBooks::execute(QStringLiteral("update 库存 set 库存量 = 5 where 商品编号 = ?"), {Sprite});
        fillAndEnter(form, "TextName", Sprite);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fillAndEnter(form, "TextName", QStringLiteral("SP009999"));
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("该商品不存在。"));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
        // The failed lookup resets the price, and the quantity and price entered next add no line.
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("0"));
        fillAndEnter(form, "TextQty", QStringLiteral("1"));
        fillAndEnter(form, "TextPrice", QStringLiteral("10"));
        QCOMPARE(form->lines()->rowCount(), 0);
    }

    void aQuantityBeyondTheStockStartsAgain()
    {
        // Negative stock does not refuse the goods itself, as the empty message list shows.
        auto* form = openLoss(QStringLiteral("-2"));
        fillAndEnter(form, "TextName", Cola);
        QVERIFY(MessageBox::shown().isEmpty());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Two answers are queued because the quantity check runs twice.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fill(control(form, "TextQty"), QStringLiteral("1"));
        // The reset to 0.00 is checked again.
        QCOMPARE(MessageBox::shownTexts(), QStringList(2, QStringLiteral("报损数量不能大于库存量[-2.00]。")));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
        QCOMPARE(text(form, "TextQty"), QStringLiteral("0.00"));
    }

    void aStockOfAFifthDecimalIsWarnedAtTheCent()
    {
        // A stored stock of 10.00495 is shown in the warning rounded to the cent.
        checkStockWarnedAtTheCent(openLoss(QStringLiteral("10.00495")), Cola, QStringLiteral("报损数量不能大于库存量[%1]。"));
    }

    void theLinesOfTheGoodsCountAgainstItsStock()
    {
        auto* form = openLoss(QStringLiteral("5"));
        // The first line takes 3 of the 5 in stock.
        enterLine(form, Cola, QStringLiteral("3"), QStringLiteral("10"));
        fillAndEnter(form, "TextName", Cola);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fill(control(form, "TextQty"), QStringLiteral("3"));
        // Another 3 gives 6 against a stock of 5, so it is refused. The message quotes the whole
        // stock, not the 2 left.
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("报损数量不能大于库存量[5.00]。")});
        QCOMPARE(text(form, "TextQty"), QStringLiteral("0.00"));
        fillAndEnter(form, "TextQty", QStringLiteral("2"));
        fillAndEnter(form, "TextPrice", QStringLiteral("10"));
        // The 2 more join the existing line of the same goods, making 5 × 10 = 50.00 and no second
        // line.
        QCOMPARE(lineFigures(form), QStringList{QStringLiteral("5.00 / 10 / 50.00")});
        QCOMPARE(totals(form), QStringLiteral("5.00 / 50.00"));
        // Only the one refusal was shown during the whole run.
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    void theDiscountPricesEnteredLinesOnly()
    {
        auto* form = openLoss(QStringLiteral("2"));
        fill(control(form, "TextDiscount"), QStringLiteral("90"));
        enterLine(form, Cola, QStringLiteral("2"), QStringLiteral("10"));
        // The discount applies on entry: 2 × 10 × 90% = 18.00.
        QCOMPARE(lineFigures(form), QStringList{QStringLiteral("2.00 / 10 / 18.00")});
        clickRow(form, "ListView1", 0);
        // F8 answered with an empty price leaves the line unchanged.
        answerLineDialog(form, Qt::Key_F8, {}, QStringLiteral("修改单价"), QStringLiteral("frmOther15"));
        QCOMPARE(lineFigures(form), QStringList{QStringLiteral("2.00 / 10 / 18.00")});
        answerLineDialog(form, Qt::Key_F8, QStringLiteral("10"), QStringLiteral("修改单价"), QStringLiteral("frmOther15"));
        // A price set through F8 drops the discount: 2 × 10.00 = 20.00.
        QCOMPARE(lineFigures(form), QStringList{QStringLiteral("2.00 / 10.00 / 20.00")});
        QCOMPARE(totals(form), QStringLiteral("2.00 / 20.00"));
        // F7 goes beyond the stock unchecked.
        answerLineDialog(form, Qt::Key_F7, QStringLiteral("3"), QStringLiteral("修改数量"), QStringLiteral("frmOther15"));
        QCOMPARE(lineFigures(form), QStringList{QStringLiteral("3.00 / 10.00 / 30.00")});
        QCOMPARE(totals(form), QStringLiteral("3.00 / 30.00"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void aDiscountOfNothingIsRefused()
    {
        auto* form = openLoss(QStringLiteral("10"));
        fill(control(form, "TextDiscount"), QString());
        fillAndEnter(form, "TextName", Cola);
        // Choosing goods turns the empty discount into 0.
        QCOMPARE(text(form, "TextDiscount"), QStringLiteral("0"));
        fillAndEnter(form, "TextQty", QStringLiteral("1"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Typing into the price box with no discount set is refused, and the filled price of 10
        // stays.
        QTest::keyClick(control(form, "TextPrice"), '5');
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("请填上折扣。"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("10"));

        // Even an empty slip is not confirmed without a discount.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        // PageDown repeats the same refusal even though the slip has no lines.
        QCOMPARE(MessageBox::shownTexts(), QStringList(2, QStringLiteral("请填上折扣。")));
        QCOMPARE(focusedName(form), QStringLiteral("TextDiscount"));
        // The remark box keeps its default of "-" because nothing is saved.
        QCOMPARE(text(form, "TextBZ"), QStringLiteral("-"));
    }

    void aNumberTakenMeanwhileMovesToTheNextFree()
    {
        auto* form = openLoss(QStringLiteral("10"));
        fill(control(form, "TextDiscount"), QStringLiteral("90"));
        enterLine(form, Cola, QStringLiteral("4"), QStringLiteral("2.00"));
        // The shared helper takes the number before saving and checks that the save moves to the
        // next free one.
        saveAfterANumberClash(form, QStringLiteral("调失单"), Loss, QStringLiteral("L0000002"));
    }

    void confirmedLossLowersTheStock()
    {
        SlipBooks::execute(QStringLiteral("insert into 调失单 (单号, 类别) values ('L0000003', '报损'), ('L0000050', '调拔')"));
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(18, 30, 5)));
        auto* form = openLoss(QStringLiteral("10"));
        fill(control(form, "TextDiscount"), QStringLiteral("90"));
        enterLine(form, Cola, QStringLiteral("4"), QStringLiteral("2.00"));
        const QStringList books = SlipBooks::wholeBooks();
        // Cancel on the confirmation must leave the books and the line untouched.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("确认要把这些商品报废吗？"));
        QCOMPARE(MessageBox::shown().last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(SlipBooks::wholeBooks(), books);
        QCOMPARE(form->lines()->rowCount(), 1);

        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        // The head holds discount 90, quantity 4 and amount 4 × 2 × 0.9 = 7.2.
        QCOMPARE(rowsOf(QStringLiteral("select * from 调失单 where 单号 = 'L0000004'")),
                 QStringList{QStringLiteral("L0000004 | 2024-03-05 | 18:30:05 | 管理员 | 90 | 4 | 7.2 | 报损 | -")});
        QCOMPARE(rowsOf(QStringLiteral("select * from 调失单明细")),
                 QStringList{QStringLiteral("L0000004 | 2024-03-05 | SP000001 | 可乐 | 500ml | 瓶 | 4 | 2 | 90 | 7.2 | 饮料")});
        // Stock falls to 10 − 4 = 6. The value falls by quantity times the entered price, 25 − 4 ×
        // 2 = 17, undiscounted, and the third figure stays 2.50.
        QCOMPARE(SlipBooks::stockOf(Cola), QStringLiteral("6.00 / 17.00 / 2.50"));

        // After saving, the form starts the next number with an empty slip. The discount is kept
        // and the remark is cleared.
        QCOMPARE(text(form, "Textid"), QStringLiteral("L0000005"));
        QCOMPARE(form->lines()->rowCount(), 0);
        QCOMPARE(totals(form), QStringLiteral("0.00 / 0.00"));
        QCOMPARE(text(form, "TextDiscount"), QStringLiteral("90"));
        QCOMPARE(text(form, "TextBZ"), QString());
        // The goods lookup list is refreshed and shows the new stock of 6.
        QCOMPARE(form->lookup()->list()->text(0, 2), QStringLiteral("6"));
        QCOMPARE(focusedName(form), QStringLiteral("TextName2"));
        // The slip mode stays set while the form remains open.
        QCOMPARE(appState().slipMode, Loss);
    }
};

VARNHOLT_TEST(TestFrmOther1)
#include "tst_frmother1.moc"
