/*
 * Drives the goods lookup of the slip form through its controls: four option radio buttons choose
 * which code the filter box TextName2 searches, the barcode box TextName3 lists the goods sharing
 * a barcode, and TextName loads a goods by its code. Each test seeds goods and stock with putShop
 * and opens a form. It then reads ListView2 back through listed, which keeps only the code and
 * stock columns. The chosen option is stored as four ini sections, which searchSetting reads back,
 * so the tests check both what a click writes and what the form restores at open. Each message box
 * is answered ahead with setNextAnswer, before the action that raises it.
 */
#include "fixture.h"
#include "inifile.h"
#include "mdlini.h"
#include "messagebox.h"
#include "stockindrive.h"

#include <QRadioButton>
#include <cerrno>

using namespace SlipEntryDrive;

namespace {
// Reads the name key of sections option1 to option4 in that order, so index i holds the stored
// state of Option(i+1); the no-setting row expects four empty strings when nothing was written.
QStringList searchSetting()
{
    QStringList values;
    for (const char* section : {"option1", "option2", "option3", "option4"})
        values << mdlINI::ReadIni(QString::fromLatin1(section), QStringLiteral("name"));
    return values;
}

// Returns the object name of the first checked button among Option1 to Option4, or an empty string
// when none is checked.
QString chosenOption(const QWidget* form)
{
    for (const char* name : {"Option1", "Option2", "Option3", "Option4"}) {
        if (control<QRadioButton>(form, name)->isChecked())
            return QString::fromLatin1(name);
    }
    return {};
}

// Code and stock of each listed goods.
QStringList listed(const QWidget* form)
{
    QStringList goods;
    // Each row is its columns joined by " | "; column 0 is taken as the code and column 2 as the
    // stock, so a row "A | B | 12.5 | ..." gives "A 12.5". value() yields an empty string for a
    // missing column instead of failing.
    for (const QString& row : rows(form, "ListView2")) {
        const QStringList cells = row.split(QStringLiteral(" | "));
        goods << cells.value(0) + QLatin1Char(' ') + cells.value(2);
    }
    return goods;
}
}

// Each slot seeds its own data, through putShop or direct ini writes, before it opens a form.
class TestGoodsLookup : public VarnholtTestCase {
    Q_OBJECT

    void putShop()
    {
        // SP000001 and SP000002 share barcode 690001, SP000003 has no barcode and a value for
        // column 8, and SP000004 is put with an empty third argument; only SP000001 gets a stock
        // row, so the others list 0.
        putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("690001"));
        putGoods(QStringLiteral("SP000002"), QStringLiteral("雪碧"), QStringLiteral("XB"), QStringLiteral("690001"),
                 QStringLiteral("3"));
        putGoods(QStringLiteral("SP000003"), QStringLiteral("可乐零度"), QStringLiteral("KLLD"), {}, QStringLiteral("4"),
                 QStringLiteral("二号架"));
        putGoods(QStringLiteral("SP000004"), QStringLiteral("无码"), {});
        SlipBooks::putStock(QStringLiteral("SP000001"), QStringLiteral("12.5"), QStringLiteral("100"));
    }

private slots:

    void theFilterListsGoodsByTheChosenCodeWithTheirStock()
    {
        putShop();
        auto* form = open();
        // The first fill is by barcode, before the setting is restored.
        QCOMPARE(listed(form), (QStringList{QStringLiteral("SP000001 12.5"), QStringLiteral("SP000002 0")}));
        control<QRadioButton>(form, "Option1")->click();
        fill(control(form, "TextName2"), QStringLiteral("kl"));
        // The lower-case "kl" matches KL and KLLD but not XB, so the filter ignores case and
        // matches by prefix.
        QCOMPARE(listed(form), (QStringList{QStringLiteral("SP000001 12.5"), QStringLiteral("SP000003 0")}));
        // Column 8 of the last row, SP000003, carries the last argument given to putGoods.
        QCOMPARE(rows(form, "ListView2").last().split(QStringLiteral(" | ")).value(8), QStringLiteral("二号架"));
        // A quote is just a character.
        fill(control(form, "TextName2"), QStringLiteral("k'"));
        QCOMPARE(listed(form), QStringList());
        // Blanks are trimmed; a goods without a pinyin code is not listed.
        fill(control(form, "TextName2"), QStringLiteral(" "));
        QCOMPARE(listed(form).size(), 3);
    }

    // A click writes the ini at once but does not refilter the list: after Option2 the XB result
    // still shows, and only the Backspace that leaves "X" searches by the new option and finds
    // nothing.
    void anOptionIsWrittenAtOnceAndSearchedFromTheNextKeystroke()
    {
        putShop();
        auto* form = open();
        control<QRadioButton>(form, "Option1")->click();
        fill(control(form, "TextName2"), QStringLiteral("XB"));
        QCOMPARE(listed(form), QStringList{QStringLiteral("SP000002 0")});
        control<QRadioButton>(form, "Option2")->click();
        // The clicked option is written as True and the other three as False.
        QCOMPARE(searchSetting(), (QStringList{QStringLiteral("False"), QStringLiteral("True"), QStringLiteral("False"),
                                               QStringLiteral("False")}));
        QCOMPARE(listed(form), QStringList{QStringLiteral("SP000002 0")});
        QTest::keyClick(control(form, "TextName2"), Qt::Key_Backspace);
        QCOMPARE(listed(form), QStringList());
    }

    // A disk that refuses the setting costs one notice; the search still
    // takes the chosen code.
    void anOptionThatCannotBeSavedIsToldOnceAndStillSearches()
    {
        putShop();
        auto* form = open();
        // Makes the next ini write fail with ENOSPC; the answer to the notice is queued before the
        // click that raises it.
        IniFile::setWriteFailure(ENOSPC);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        control<QRadioButton>(form, "Option1")->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().last().text.startsWith(QStringLiteral("设置未能保存：")));
        fill(control(form, "TextName2"), QStringLiteral("XB"));
        // The failed save did not undo the choice in the form: the filter still searches the code
        // chosen by Option1.
        QCOMPARE(listed(form), QStringList{QStringLiteral("SP000002 0")});
    }

    // The four options are one rewrite: a write failing at the second
    // section keeps the old choice whole.
    void anOptionGroupThatCannotBeSavedKeepsTheOldChoice()
    {
        putShop();
        auto* form = open();
        control<QRadioButton>(form, "Option1")->click();
        // Only writes to section option2 fail, after the first click has already stored Option1 as
        // True.
        IniFile::setWriteFailure(ENOSPC, QStringLiteral("option2"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        control<QRadioButton>(form, "Option3")->click();
        // The setting still reads Option1 alone, so no section shows Option3 chosen even though
        // only option2 failed.
        QCOMPARE(searchSetting(), (QStringList{QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("False"),
                                               QStringLiteral("False")}));
    }

    // stored is what is written to option1 to option4 before open (an empty list writes nothing),
    // chosen the button checked after load, and after the four values read back after load.
    void theSettingIsRestoredAtLoad_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("after");
        const QString t = QStringLiteral("True");
        const QString f = QStringLiteral("False");
        QTest::newRow("wubi") << QStringList{f, t, f, f} << QStringLiteral("Option2") << QStringList{f, t, f, f};
        // With two True values option3 wins over option1, and the load rewrites the setting so
        // that only option3 stays True.
        QTest::newRow("the last True wins") << QStringList{t, f, t, f} << QStringLiteral("Option3") << QStringList{f, f, t, f};
        // All False falls back to Option4, the barcode option, and no True is written.
        QTest::newRow("none True keeps barcode")
            << QStringList{f, f, f, f} << QStringLiteral("Option4") << QStringList{f, f, f, f};
        // With nothing stored, Option4 is chosen and nothing is written, so every key still reads
        // empty.
        QTest::newRow("no setting") << QStringList{} << QStringLiteral("Option4") << QStringList{{}, {}, {}, {}};
    }
    void theSettingIsRestoredAtLoad()
    {
        putShop();
        QFETCH(QStringList, stored);
        QFETCH(QString, chosen);
        QFETCH(QStringList, after);
        // Writes only as many sections as the row gives, so the empty row leaves the ini
        // untouched.
        for (int i = 0; i < stored.size(); ++i)
            mdlINI::WriteIni(QStringLiteral("option%1").arg(i + 1), QStringLiteral("name"), stored[i]);
        auto* form = open();
        QCOMPARE(chosenOption(form), chosen);
        QCOMPARE(searchSetting(), after);
        // Option4 puts the focus in the barcode box TextName3; any other option puts it in the
        // filter box TextName2.
        QCOMPARE(focusedName(form),
                 chosen == QStringLiteral("Option4") ? QStringLiteral("TextName3") : QStringLiteral("TextName2"));
        // The list always has a column to search.
        fill(control(form, "TextName2"), QStringLiteral("无"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void filterEnterLoadsTheFirstGoods()
    {
        putShop();
        auto* form = open();
        control<QRadioButton>(form, "Option1")->click();
        // Enter in the filter loads the first listed row, SP000001, into the entry boxes with its
        // price, and moves the focus to the quantity.
        fillAndEnter(form, "TextName2", QStringLiteral("KL"));
        QCOMPARE(text(form, "TextName"), QStringLiteral("SP000001"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("12.5"));
        QCOMPARE(focusedName(form), QStringLiteral("TextQty"));
        // Nothing listed: the focus stays.
        fillAndEnter(form, "TextName2", QStringLiteral("QQ"));
        QCOMPARE(focusedName(form), QStringLiteral("TextName2"));
        // A double-click on a row loads it.
        fill(control(form, "TextName2"), QStringLiteral("KL"));
        // Row 1 of the "KL" list is SP000003, and the price 4 it loads is the fifth putGoods
        // argument.
        doubleClickRow(control<QTreeView>(form, "ListView2"), 1);
        QCOMPARE(text(form, "TextName"), QStringLiteral("SP000003"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("4"));
    }

    void aBarcodeListsItsGoodsAndLoadsTheFirst()
    {
        putShop();
        auto* form = open();
        // The barcode is trimmed before the lookup; both goods with 690001 are listed, the first
        // is loaded and the barcode box is emptied for the next scan.
        fillAndEnter(form, "TextName3", QStringLiteral(" 690001 "));
        QCOMPARE(listed(form), (QStringList{QStringLiteral("SP000001 12.5"), QStringLiteral("SP000002 0")}));
        QCOMPARE(text(form, "TextName"), QStringLiteral("SP000001"));
        QCOMPARE(text(form, "TextName3"), QString());
        QCOMPARE(focusedName(form), QStringLiteral("TextQty"));

        MessageBox::setNextAnswer(QMessageBox::Ok);
        // An unknown barcode empties the list, clears the box and keeps the focus there once the
        // notice is answered.
        fillAndEnter(form, "TextName3", QStringLiteral("123"));
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("无此商品信息！"));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Varnholt"));
        QCOMPARE(listed(form), QStringList());
        QCOMPARE(text(form, "TextName3"), QString());
        QCOMPARE(focusedName(form), QStringLiteral("TextName3"));

        // With Option1 chosen the barcode box does not search: it asks for the barcode option
        // first and still clears its text.
        control<QRadioButton>(form, "Option1")->click();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        fillAndEnter(form, "TextName3", QStringLiteral("690001"));
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("请先选择<条形码>"));
        QCOMPARE(text(form, "TextName3"), QString());
    }

    void aCodeThatIsNoGoodsForgetsTheGoodsBefore()
    {
        putShop();
        auto* form = open();
        fillAndEnter(form, "TextName", QStringLiteral("SP000002"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("3"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // The leading blank makes the code unknown: the price of the SP000002 loaded before is
        // reset to 0, the typed text stays, and the focus still moves to the quantity.
        fillAndEnter(form, "TextName", QStringLiteral(" SP000001"));
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("无该商品信息,请先在期初设置录入。"));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("0"));
        QCOMPARE(text(form, "TextName"), QStringLiteral(" SP000001"));
        QCOMPARE(focusedName(form), QStringLiteral("TextQty"));
        fillAndEnter(form, "TextQty", QStringLiteral("2"));
        fillAndEnter(form, "TextPrice", QStringLiteral("5"));
        // With no goods loaded, completing the quantity and the price adds no line.
        QCOMPARE(form->lines()->rowCount(), 0);
    }

    // stock is what putStock stores for SP000002 before the return form opens, where empty means
    // no stock row; taken says whether the goods is accepted.
    void aReturnTakesOnlyGoodsInStock_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("taken");
        QTest::newRow("no stock row") << QString() << false;
        QTest::newRow("rounds to 0.00") << QStringLiteral("0.004") << false;
        // Rounded once from what is stored, never through 0.0050.
        QTest::newRow("a fifth decimal that rounds to 0.00") << QStringLiteral("0.00495") << false;
        // 0.005 rounds to 0.01 at two decimals and counts as stock; -2 is accepted as well, since
        // the refusal covers only a missing row or a stock rounding to 0.00.
        QTest::newRow("half a cent") << QStringLiteral("0.005") << true;
        QTest::newRow("below zero") << QStringLiteral("-2") << true;
    }
    void aReturnTakesOnlyGoodsInStock()
    {
        putShop();
        QFETCH(QString, stock);
        QFETCH(bool, taken);
        if (!stock.isEmpty())
            SlipBooks::putStock(QStringLiteral("SP000002"), stock, QStringLiteral("0"));
        // A mode of 退货 opens the form as a purchase return.
        auto* form = open(QStringLiteral("退货"));
        if (!taken)
            MessageBox::setNextAnswer(QMessageBox::Ok);
        fillAndEnter(form, "TextName", QStringLiteral("SP000002"));
        if (taken) {
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(text(form, "TextName"), QStringLiteral("SP000002"));
            QCOMPARE(focusedName(form), QStringLiteral("TextQty"));
            return;
        }
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("库存中无此商品或该商品库存为0，不能进行入库退货。")});
        // A refused goods clears the code, resets the quantity and price to 0.00 and moves the
        // focus to the filter box.
        QCOMPARE(text(form, "TextName"), QString());
        QCOMPARE(text(form, "TextQty"), QStringLiteral("0.00"));
        QCOMPARE(text(form, "TextPrice"), QStringLiteral("0.00"));
        QCOMPARE(focusedName(form), QStringLiteral("TextName2"));
        // No goods is left to enter.
        fillAndEnter(form, "TextPrice", QStringLiteral("5"));
        QCOMPARE(form->lines()->rowCount(), 0);
    }
};

VARNHOLT_TEST(TestGoodsLookup)
#include "tst_goodslookup.moc"
