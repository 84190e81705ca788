/*
 * Drives the stocktaking form frmCheck1 through its widgets by name. Each test seeds a goods with
 * stock through openCounting, types codes, counts and prices with Enter, presses function keys and
 * answers scripted message boxes, then reads the line list, totals, focus and database rows. A
 * line shows the book quantity, the count, their difference, the price and the difference times
 * the price. A confirmed save writes the 盘点单 header and detail rows and sets 库存 to the count.
 * Refusals, cancels and failing writes are checked by comparing SlipBooks::wholeBooks before and
 * after.
 */
#include "clock.h"
#include "fixture.h"
#include "frmCheck1.h"
#include "messagebox.h"
#include "recordgrid.h"
#include "slipentrydrive.h"

#include <QDateEdit>
#include <QPointer>
#include <QRadioButton>

using namespace SlipEntryDrive;
using SlipBooks::rowsOf;

namespace {
// The goods that openCounting seeds; tests that need a second goods add SP000002.
const QString Cola = QStringLiteral("SP000001");

// 盘前, 盘后, 盈亏, 单价 and 金额 of each line.
QStringList countFigures(const QWidget* form)
{
    // Takes columns 4 to 8 of each ListView1 row, in the header order checked when the form opens,
    // joined with slashes.
    QStringList figures;
    for (const QString& row : rows(form, "ListView1"))
        figures << row.split(QStringLiteral(" | ")).mid(4, 5).join(QStringLiteral(" / "));
    return figures;
}

// Loads a goods by its code, then types its count and price, each with Enter.
void countLine(const QWidget* form, const QString& code, const QString& counted, const QString& price)
{
    fillAndEnter(form, "TextName", code);
    fillAndEnter(form, "TextQty2", counted);
    // The price goes last because Enter on the price is what adds the line in these tests.
    fillAndEnter(form, "TextPrice", price);
}
}

class TestFrmCheck1 : public VarnholtTestCase {
    Q_OBJECT

    // A goods with 10 in stock at a purchase price of 2, and the stocktaking slip.
    frmCheck1* openCounting(const QString& operatorName = QStringLiteral("管理员"))
    {
        // A purchase price of 2 differs from the stored average of 2.5, so the tests can tell
        // which one the form offers: it offers 2.
        putGoods(Cola, QStringLiteral("可乐"), QStringLiteral("KL"), {}, QStringLiteral("2"));
        SlipBooks::putStock(Cola, QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("2.5"));
        // The operator name defaults to 管理员 and ends up in the saved header.
        auto* form = open<frmCheck1>({}, operatorName);
        // Goods are searched by their pinyin code.
        control<QRadioButton>(form, "Option1")->click();
        return form;
    }

private slots:
    // The count fills its price from a stored 进价 with a fifth decimal at
    // the cent: each route stores 1.00.
    void aStoredFifthDecimalStoresTheCent_data() { storedFifthDecimalRows({{QString(), "count"}}); }
    void aStoredFifthDecimalStoresTheCent()
    {
        QFETCH(PriceRoute, route);
        // frmCheck15 is the dialog name also passed for the F7 and F8 line dialogs below.
        saveAStoredFifthDecimal(openCounting(), Cola, "TextQty2", route, QStringLiteral("盘点单明细"),
                                QStringLiteral("frmCheck15"));
    }

    void aCountPastTheBoxAddsNoLine()
    {
        auto* form = openCounting();
        const QStringList before = SlipBooks::wholeBooks();
        fillAndEnter(form, "TextName", Cola);
        // Twenty digits exceed the 999999999.99 limit; the Ok answer dismisses the refusal, and
        // the typed text stays in the box.
        fill(control(form, "TextQty2"), QStringLiteral("99999999999999999999"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_Return);
        checkRefused(form, "TextQty2", QStringLiteral("99999999999999999999"),
                     QStringLiteral("盘后数量不能大于[999999999.99]。"));
        // Neither the line list nor any table gains anything.
        QCOMPARE(form->lines()->rowCount(), 0);
        QCOMPARE(SlipBooks::wholeBooks(), before);
    }

    void opensOnTheNextNumberWithoutPartnerDiscountOrPayment()
    {
        // With P0000012 as the highest stored number, the form opens on P0000013.
        SlipBooks::execute(QStringLiteral("insert into 盘点单 (单号) values ('P0000012')"));
        // The fixed clock fills the date, which the user cannot change.
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        QPointer<frmCheck1> form = openCounting(QStringLiteral("小王"));
        QCOMPARE(form->windowTitle(), QStringLiteral("商品盘点"));
        QCOMPARE(text(form, "Textid"), QStringLiteral("P0000013"));
        QCOMPARE(text(form, "TextOperator"), QStringLiteral("小王"));
        auto* date = control<QDateEdit>(form, "DTPicker0");
        QCOMPARE(date->date(), QDate(2024, 3, 5));
        QVERIFY(!date->isEnabled());
        // Partner, discount, payment and similar inputs must not exist on a count form.
        for (const char* absent : {"TextProvider", "ComEnd", "TextDiscount", "TextQty", "Text3", "TextName3", "lblF7"})
            QVERIFY2(!form->findChild<QWidget*>(QString::fromLatin1(absent)), absent);
        // Both quantity boxes start at 0.00.
        QCOMPARE(text(form, "TextQty1") + text(form, "TextQty2"), QStringLiteral("0.000.00"));
        QCOMPARE(shownHeaders(control<QTreeView>(form, "ListView1")),
                 (QStringList{QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("规格"),
                              QStringLiteral("单位"), QStringLiteral("盘前数量"), QStringLiteral("盘后数量"),
                              QStringLiteral("盈亏"), QStringLiteral("单价"), QStringLiteral("金额"), QStringLiteral("类别"),
                              QStringLiteral("库存上限"), QStringLiteral("库存下限")}));
        // The goods input takes the focus; Esc on an empty slip closes at once.
        QCOMPARE(focusedName(form), QStringLiteral("TextName2"));
        press(form, Qt::Key_Escape);
        QVERIFY(MessageBox::shown().isEmpty());
        // QTRY_VERIFY waits until the guarded pointer clears, which happens once the form is
        // destroyed.
        QTRY_VERIFY(!form);
    }

    void aCountBecomesALineOfItsGainAndItsValue()
    {
        auto* form = openCounting();
        fillAndEnter(form, "TextName", Cola);
        // Loading the goods shows its stock quantity as 盘前 and its purchase price of 2.
        QCOMPARE(text(form, "TextQty1"), QStringLiteral("10.00"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("2"));
        QCOMPARE(focusedName(form), QStringLiteral("TextQty2"));
        // Enter on an empty count, and a price of 0.00, each raise a prompt that is answered Ok,
        // and neither adds a line.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::keyClick(control(form, "TextQty2"), Qt::Key_Return);
        fillAndEnter(form, "TextQty2", QStringLiteral("3"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fillAndEnter(form, "TextPrice", QStringLiteral("0.00"));
        QCOMPARE(MessageBox::shownTexts(), (QStringList{QStringLiteral("请填上数量。"), QStringLiteral("请填上单价。")}));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));

        fill(control(form, "TextBZ"), QStringLiteral("月末"));
        fillAndEnter(form, "TextPrice", QStringLiteral("2"));
        // The gain is 3 - 10 = -7, and the amount is -7 x 2 = -14.
        QCOMPARE(countFigures(form), QStringList{QStringLiteral("10.00 / 3.00 / -7.00 / 2 / -14.00")});
        // Ready for the next goods; the remark shows "-" again.
        QCOMPARE(text(form, "TextName") + text(form, "TextQty1") + text(form, "TextQty2") + text(form, "TextPrice"),
                 QStringLiteral("0.000.000.00"));
        QCOMPARE(text(form, "TextBZ"), QStringLiteral("-"));
        QCOMPARE(focusedName(form), QStringLiteral("TextName2"));

        // The same goods at the same price text adds to its count.
        countLine(form, Cola, QStringLiteral("4"), QStringLiteral("2"));
        QCOMPARE(countFigures(form), QStringList{QStringLiteral("10.00 / 7.00 / -3.00 / 2 / -6.00")});
        QCOMPARE(totals(form), QStringLiteral("-3.00 / -6.00"));
        // The price text 2.00 differs from 2, so a second line opens even for the same goods and
        // value: 12 - 10 = 2, amount 4; totals -3 + 2 and -6 + 4.
        countLine(form, Cola, QStringLiteral("12"), QStringLiteral("2.00"));
        QCOMPARE(countFigures(form), (QStringList{QStringLiteral("10.00 / 7.00 / -3.00 / 2 / -6.00"),
                                                  QStringLiteral("10.00 / 12.00 / 2.00 / 2.00 / 4.00")}));
        QCOMPARE(totals(form), QStringLiteral("-1.00 / -2.00"));
    }

    void f7AndF8KeepTheLineRuleAndF4TakesTheLineOff()
    {
        putGoods(QStringLiteral("SP000002"), QStringLiteral("雪碧"), QStringLiteral("XB"), {}, QStringLiteral("3"));
        auto* form = openCounting();
        // No line: no dialog.
        press(form, Qt::Key_F7);
        // 雪碧 has no stock, so its line is 0 / 1 / 1 @ 3 = 3, and the totals are -3 + 1 = -2 and -6
        // + 3 = -3.
        countLine(form, Cola, QStringLiteral("7"), QStringLiteral("2"));
        countLine(form, QStringLiteral("SP000002"), QStringLiteral("1"), QStringLiteral("3"));
        QCOMPARE(totals(form), QStringLiteral("-2.00 / -3.00"));
        clickRow(form, "ListView1", 0);

        // An empty answer to the quantity dialog leaves the selected line as it was.
        answerLineDialog(form, Qt::Key_F7, {}, QStringLiteral("修改数量"), QStringLiteral("frmCheck15"));
        QCOMPARE(countFigures(form).first(), QStringLiteral("10.00 / 7.00 / -3.00 / 2 / -6.00"));
        // A count of 8 makes the gain -2 and the amount -4, with totals -2 + 1 and -4 + 3.
        answerLineDialog(form, Qt::Key_F7, QStringLiteral("8"), QStringLiteral("修改数量"), QStringLiteral("frmCheck15"));
        QCOMPARE(countFigures(form).first(), QStringLiteral("10.00 / 8.00 / -2.00 / 2 / -4.00"));
        QCOMPARE(totals(form), QStringLiteral("-1.00 / -1.00"));
        // The new price reprices the same gain: -2 x 2.5 = -5, and the total is -5 + 3 = -2.
        answerLineDialog(form, Qt::Key_F8, QStringLiteral("2.5"), QStringLiteral("修改单价"), QStringLiteral("frmCheck15"));
        QCOMPARE(countFigures(form).first(), QStringLiteral("10.00 / 8.00 / -2.00 / 2.50 / -5.00"));
        QCOMPARE(totals(form), QStringLiteral("-1.00 / -2.00"));

        // After Yes, F4 removes the selected first line, leaving the 雪碧 line as the only line and
        // the only total.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        press(form, Qt::Key_F4);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("确认要删除该记录吗？"));
        QCOMPARE(countFigures(form), QStringList{QStringLiteral("0.00 / 1.00 / 1.00 / 3 / 3.00")});
        QCOMPARE(totals(form), QStringLiteral("1.00 / 3.00"));
    }

    void goodsWithoutStockOrWithoutACode()
    {
        putGoods(QStringLiteral("SP000002"), QStringLiteral("雪碧"), QStringLiteral("XB"), {}, QStringLiteral("3"));
        auto* form = openCounting();
        fill(control(form, "TextName2"), QStringLiteral("XB"));
        // The search list shows the code, the name and the stock quantity, here 0 because no stock
        // row was seeded.
        QCOMPARE(rows(form, "ListView2").first().section(QStringLiteral(" | "), 0, 2), QStringLiteral("SP000002 | 雪碧 | 0"));
        QTest::keyClick(control(form, "TextName2"), Qt::Key_Return);
        QCOMPARE(text(form, "TextName"), QStringLiteral("SP000002"));
        QCOMPARE(text(form, "TextQty1"), QStringLiteral("0.00"));

        // An unknown code holds no goods: the count it is given makes no line of the goods before.
        fill(control(form, "TextQty2"), QStringLiteral("5"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fillAndEnter(form, "TextName", QStringLiteral("SP009999"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("无该商品信息,请先在期初设置录入。")});
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("0"));
        QCOMPARE(text(form, "TextQty1"), QStringLiteral("0.00"));
        // With no goods loaded, Enter on a price adds no line.
        fillAndEnter(form, "TextPrice", QStringLiteral("3"));
        QCOMPARE(form->lines()->rowCount(), 0);
        QCOMPARE(totals(form), QStringLiteral("0.00 / 0.00"));
    }

    void confirmedSlipSetsTheStockToTheCount()
    {
        // P0000012 is taken, so the save uses P0000013; the clock supplies both the date and the
        // time of the header.
        SlipBooks::execute(QStringLiteral("insert into 盘点单 (单号) values ('P0000012')"));
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(18, 30, 5)));
        auto* form = openCounting();
        // Two counts at the same price merge into one line of 7.
        countLine(form, Cola, QStringLiteral("3"), QStringLiteral("2"));
        countLine(form, Cola, QStringLiteral("4"), QStringLiteral("2"));
        // An emptied remark is stored as "-", the last column of the header row.
        control(form, "TextBZ")->clear();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // PageDown asks for confirmation with Ok and Cancel, and the Ok answer writes the slip.
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("确认要保存该信息吗？"));
        QCOMPARE(MessageBox::shown().last().buttons, QMessageBox::Ok | QMessageBox::Cancel);

        QCOMPARE(rowsOf(QStringLiteral("select * from 盘点单 where 单号 = 'P0000013'")),
                 QStringList{QStringLiteral("P0000013 | 2024-03-05 | 18:30:05 | 管理员 | -3 | -6 | -")});
        // The detail row holds book 10, counted 7, gain -3, price 2 and amount -6.
        QCOMPARE(rowsOf(QStringLiteral("select * from 盘点单明细")),
                 QStringList{
                     QStringLiteral("P0000013 | 2024-03-05 | SP000001 | 可乐 | 500ml | 瓶 | 10 | 7 | -3 | 2 | -6 | 饮料")});
        // 库存 is set to the count: 7 units at price 2, a value of 14 and an average of 2.00.
        QCOMPARE(SlipBooks::stockOf(Cola), QStringLiteral("7.00 / 14.00 / 2.00"));

        // After the save the form moves to the next number and clears for a new slip.
        QCOMPARE(text(form, "Textid"), QStringLiteral("P0000014"));
        QCOMPARE(form->lines()->rowCount(), 0);
        QCOMPARE(totals(form), QStringLiteral("0.00 / 0.00"));
        QCOMPARE(text(form, "TextBZ"), QString());
        QCOMPARE(focusedName(form), QStringLiteral("TextName2"));
        // The goods list shows the counted stock.
        QCOMPARE(form->lookup()->list()->text(0, 2), QStringLiteral("7"));
        // Only the save confirmation appeared; no other message follows the save.
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    void aNumberTakenMeanwhileMovesToTheNextFree()
    {
        auto* form = openCounting();
        countLine(form, Cola, QStringLiteral("7"), QStringLiteral("2"));
        // P0000002 is the number the save is expected to end on once the form's own number has
        // been taken.
        saveAfterANumberClash(form, QStringLiteral("盘点单"), QString(), QStringLiteral("P0000002"));
    }

    void cancelOrAFailureWritesNothing()
    {
        auto* form = openCounting();
        // An empty slip ends silently; its remark shows "-".
        press(form, Qt::Key_PageDown);
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(text(form, "TextBZ"), QStringLiteral("-"));

        countLine(form, Cola, QStringLiteral("7"), QStringLiteral("2"));
        const QStringList books = SlipBooks::wholeBooks();
        // Cancel on the save prompt leaves every table as it was.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        press(form, Qt::Key_PageDown);
        QCOMPARE(SlipBooks::wholeBooks(), books);

        // A write failing at the statement that matches update 库存 shows its error text, and the
        // books still match the snapshot, so no partial write remains.
        QCOMPARE(confirmFailing(form, QStringLiteral("update 库存")).text, QStringLiteral("Error 13: database or disk is full"));
        QCOMPARE(SlipBooks::wholeBooks(), books);
        // The form keeps its line and its number after the failure.
        QCOMPARE(countFigures(form), QStringList{QStringLiteral("10.00 / 7.00 / -3.00 / 2 / -6.00")});
        QCOMPARE(text(form, "Textid"), QStringLiteral("P0000001"));
    }

    void quotesAreJustCharacters()
    {
        // Single quotes appear in the code, the name and the pinyin code.
        putGoods(QStringLiteral("SP'01"), QStringLiteral("老'字号"), QStringLiteral("L'ZH"), {}, QStringLiteral("4"));
        auto* form = openCounting();
        // Searching for a lone quote finds exactly that goods.
        fill(control(form, "TextName2"), QStringLiteral("'"));
        QCOMPARE(rows(form, "ListView2").size(), 1);
        QTest::keyClick(control(form, "TextName2"), Qt::Key_Return);
        fillAndEnter(form, "TextQty2", QStringLiteral("2"));
        fillAndEnter(form, "TextPrice", QStringLiteral("4"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        // Only the save prompt appeared, and the stock is set to 2 units at price 4.
        QVERIFY(MessageBox::shown().size() == 1);
        QCOMPARE(SlipBooks::stockOf(QStringLiteral("SP'01")), QStringLiteral("2.00 / 8.00 / 4.00"));
    }
};

VARNHOLT_TEST(TestFrmCheck1)
#include "tst_frmcheck1.moc"
