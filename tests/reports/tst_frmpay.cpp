/*
 * Tests the daily-expense form frmpay through its widgets and keys: the list of stored entries,
 * amount boxes that rewrite every edit as money, and adding, modifying and deleting rows of 日常支出.
 * Each test seeds rows with putExpense and opens a form, as 管理员 unless another operator is passed.
 * It types with fill and typeKeys and queues message-box answers with MessageBox::setNextAnswer.
 * It then compares the boxes, the grid and the rows read back by stored(). AmountBoxes lists the
 * seven item boxes and the TextMoneys total; Text7 holds the description and Textid the entry
 * number.
 */
#include "amount.h"
#include "dbsession.h"
#include "reportdrive.h"
#include "fixture.h"
#include "frmpay.h"
#include "recordgrid.h"
#include "messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace ReportDrive;

namespace {
// This is the stored column order: number, date, operator, seven items, the total and the
// description. Rows from stored() index the same way, with items at 3 to 9 and the total at 10.
const QStringList Columns{"单号",     "日期",     "操作员",   "铺租", "水费",     "电费",
                          "物品价格", "人员工资", "业务提成", "税费", "费用总额", "物品购置"};
// The seven item boxes come in column order, then the total, so index i here matches stored column
// i + 3.
const char* const AmountBoxes[] = {"Text4", "Text5", "Text6", "Text8", "Text9", "Text10", "Text11", "TextMoneys"};
const QString NoRecord = QStringLiteral("没有这条记录或该记录已删除！");

void putExpense(const QVariantList& values) { insertRow(QStringLiteral("日常支出"), Columns, values); }

QList<QStringList> stored()
{
    // Rows come back in number order, so the first add is row 0; NULL values read as "NULL".
    return storedTexts(QStringLiteral("select * from 日常支出 order by 单号"), QStringLiteral("NULL"));
}

QStringList amounts(const frmpay* form)
{
    QStringList texts;
    for (const char* name : AmountBoxes)
        texts << text(form, name);
    return texts;
}

RecordGrid* grid(const frmpay* form) { return childOf<RecordGrid>(form, "MSHFlexGrid1"); }
QPushButton* button(const frmpay* form, const char* name) { return childOf<QPushButton>(form, name); }
// Clicks with a synthesized mouse press and release, as a user would, rather than calling the
// button's slot.
void click(const frmpay* form, const char* name) { QTest::mouseClick(button(form, name), Qt::LeftButton); }
}

class TestFrmpay : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void opensWithEveryEntryNewestFirst()
    {
        putExpense({"Z0000001", "2024-01-02", "小王", 100, 0, 0, 0, 0, 0, 0, 100, "-"});
        putExpense({"Z0000002", "2024-02-03", "管理员", 0, 12.5, 0, 3, 0, 0, 0, 15.5, "灯泡"});
        auto* form = open<frmpay>();
        QCOMPARE(form->windowTitle(), QStringLiteral("日常支出"));
        QCOMPARE(childOf<QLabel>(form, "LabelTips")->text(), QStringLiteral("点击列表中的项目即可进行修改"));
        QCOMPARE(shownHeaders(grid(form)), QStringList{QString()} + Columns);
        // Rows are listed with Z0000002 first; amounts show two decimals, and the leading empty
        // column is the selector.
        QCOMPARE(shownRows(grid(form)), (QList<QStringList>{{"", "Z0000002", "2024-02-03", "管理员", "0.00", "12.50", "0.00",
                                                             "3.00", "0.00", "0.00", "0.00", "15.50", "灯泡"},
                                                            {"", "Z0000001", "2024-01-02", "小王", "100.00", "0.00", "0.00",
                                                             "0.00", "0.00", "0.00", "0.00", "100.00", "-"}}));
        // Every column shows its header and what it lists whole.
        for (int c = 1; c < 13; ++c)
            QVERIFY(showsColumnWhole(grid(form), c));

        // The boxes start at 0.00 with no description, the logged-in operator, and 2024-03-05, the
        // date that adds in these tests book.
        QCOMPARE(amounts(form), QStringList(8, "0.00"));
        QCOMPARE(text(form, "Text7"), QString());
        QCOMPARE(text(form, "TextOperator"), QStringLiteral("管理员"));
        QCOMPARE(childOf<QDateEdit>(form, "DTPicker0")->date(), QDate(2024, 3, 5));
        QStringList captions;
        for (const char* name : {"ComPD", "ComAlter", "ComDel", "ComClear", "ComRtn"})
            captions << button(form, name)->text();
        QCOMPARE(captions, (QStringList{"新增 PageDown", "修 改 F5", "删除 F4", "清空F6", "返回 ESC"}));
        // The administrator can modify, delete and change the date.
        for (const char* name : {"ComAlter", "ComDel"})
            QVERIFY(button(form, name)->isEnabled());
        QVERIFY(childOf<QDateEdit>(form, "DTPicker0")->isEnabled());
    }

    // Amounts line up on their decimals; the texts around them stay left.
    void theAmountsStandRightAligned()
    {
        putExpense({"Z0000001", "2024-01-02", "小王", 100, 0, 0, 0, 0, 0, 0, 100, "-"});
        auto* form = open<frmpay>();
        const QAbstractItemModel* list = grid(form)->model();
        // Column 0 is the selector; columns 4 to 11 are the seven items and the total.
        for (int c = 1; c < list->columnCount(); ++c) {
            const bool amount = c >= 4 && c <= 11;
            const auto alignment = list->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            QCOMPARE(bool(alignment & Qt::AlignRight), amount);
        }
    }

    // Every change rewrites the box as money; the caret stays where the
    // typing goes on ("⇤" Home, "⇥" End, "⌫" Backspace, "⌦" Delete).
    void amountTyping_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << "12"
                                << "12.00";
        QTest::newRow("decimals after the point") << "12.5"
                                                  << "12.50";
        // The second point is skipped, not the digits after it: 5.5.5 becomes 5.55.
        QTest::newRow("a second point is passed over") << "5.5.5"
                                                       << "5.55";
        QTest::newRow("a point first") << ".5"
                                       << "0.50";
        QTest::newRow("letters") << "abc"
                                 << "0.00";
        QTest::newRow("a letter after digits is refused") << "1a"
                                                          << "1.00";
        QTest::newRow("a minus first") << "-30"
                                       << "-30.00";
        // ⇤ moves the caret to the start, where a minus is taken.
        QTest::newRow("a minus at the start") << "100⇤-"
                                              << "-100.00";
        // A minus typed twice at the start leaves the figure unsigned.
        QTest::newRow("a second minus") << "100⇤--"
                                        << "100.00";
        // The caret sits after the typed 2, so Backspace removes it: 12.00 becomes 1.00.
        QTest::newRow("backspace") << "12⌫"
                                   << "1.00";
        QTest::newRow("emptied, then typed") << "12⌫⌫7"
                                             << "7.00";
        // From the end, three Backspaces pass over the two decimals and the point, and the box
        // still shows 1200.00; only a fourth reaches a whole digit.
        QTest::newRow("decimals erased from the end") << "1200⇥⌫⌫⌫"
                                                      << "1200.00";
        QTest::newRow("then a whole digit") << "1200⇥⌫⌫⌫⌫"
                                            << "120.00";
        // Delete at the point, after 12, leaves the figure as it is.
        QTest::newRow("deleting at the point") << "12⌦⌦"
                                               << "12.00";
        QTest::newRow("grouping commas") << "1,234.5"
                                         << "1234.50";
    }
    void amountTyping()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        auto* form = open<frmpay>();
        // Text5 holds 1 throughout, so TextMoneys must equal the shown figure plus one; Amount
        // works out that sum at the cent, so any drift in the total would show.
        fill(form, "Text5", "1");
        fill(form, "Text9", keys);
        QCOMPARE(text(form, "Text9"), shown);
        QCOMPARE(text(form, "TextMoneys"), (Amount::fromText(shown) + Amount::whole(1)).toMoneyText());
    }

    // A refund keeps its sign by every key order, and so does a figure
    // pasted after a minus: in each item the box, the total and the stored
    // row agree.
    void aRefundKeepsItsSign_data()
    {
        // stored is the text the database gives back, so -0.50 is stored as -0.5 and -5.00 as -5.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("-0.5") << "-0.5" << QString() << "-0.50"
                              << "-0.5";
        QTest::newRow("-.5") << "-.5" << QString() << "-0.50"
                             << "-0.5";
        QTest::newRow("-0.05") << "-0.05" << QString() << "-0.05"
                               << "-0.05";
        QTest::newRow("-5") << "-5" << QString() << "-5.00"
                            << "-5";
        // A minus typed alone, then a figure pasted after it, keeps the sign.
        QTest::newRow("- then 0.5 pasted") << "-"
                                           << "0.5"
                                           << "-0.50"
                                           << "-0.5";
    }
    void aRefundKeepsItsSign()
    {
        QFETCH(QString, keys);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        auto* form = open<frmpay>();
        // These are the seven item boxes, Text4 to Text11 without Text7, each tried in an add of
        // its own.
        constexpr int items = 7;
        for (int item = 0; item < items; ++item) {
            const char* name = AmountBoxes[item];
            fill(form, name, keys);
            if (!pasted.isEmpty()) {
                QApplication::clipboard()->setText(pasted);
                QTest::keySequence(box(form, name), QKeySequence::Paste);
            }
            QCOMPARE(text(form, name), shown);
            // The other boxes are at 0.00, so the total equals the typed box.
            QCOMPARE(text(form, "TextMoneys"), shown);
            MessageBox::setNextAnswer(QMessageBox::Yes);
            // Each add resets the boxes to 0.00 and writes one row, so the next item again stands
            // alone.
            click(form, "ComPD");
            // The seven items, then the total.
            QStringList expected(items + 1, QStringLiteral("0"));
            // Row item holds stored in its own column and in the total, with "0" elsewhere; mid(3,
            // 8) takes the seven items and the total.
            expected[item] = expected[items] = stored;
            QCOMPARE(::stored().value(item).mid(3, items + 1), expected);
        }
        QCOMPARE(MessageBox::shownTexts(), QStringList(items, QStringLiteral("确定要添加该项记录？")));
    }

    // An item is read once at the cent: a digit typed past the second
    // decimal is not taken, so typing never rounds; what is stored is what
    // the box shows, and an item that shows nothing is no expense.
    void anItemIsReadAtTheCent_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored"); // empty: refused as no expense
        QTest::newRow("decimals") << "12.6"
                                  << "12.60"
                                  << "12.6";
        // 0.0049 shows 0.00, so the add is refused rather than rounded up to a cent.
        QTest::newRow("four decimals") << "0.0049"
                                       << "0.00" << QString();
        // 0.005 would round to 0.01, but its third decimal is never taken.
        QTest::newRow("half a cent") << "0.005"
                                     << "0.00" << QString();
        // The trailing digits never enter, so 1.00 is stored as 1.
        QTest::newRow("a fifth decimal") << "1.00005"
                                         << "1.00"
                                         << "1";
        QTest::newRow("grouped") << "1,234.5"
                                 << "1234.50"
                                 << "1234.5";
        QTest::newRow("under one") << "0.4"
                                   << "0.40"
                                   << "0.4";
        // 999999999.99 is the highest figure a box takes.
        QTest::newRow("the box limit") << "999999999.99"
                                       << "999999999.99"
                                       << "999999999.99";
        // A third decimal is refused whole, never pushed out nor rounded (0.519 is not 0.52).
        QTest::newRow("a digit typed among the decimals") << "0.19⇤.5"
                                                          << "0.19"
                                                          << "0.19";
    }
    void anItemIsReadAtTheCent()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        auto* form = open<frmpay>();
        fill(form, "Text4", keys);
        QCOMPARE(text(form, "Text4"), shown);
        QCOMPARE(text(form, "TextMoneys"), shown);
        // A refused add shows an OK-only notice, while an accepted one asks Yes or No, so the
        // queued answer depends on the case.
        MessageBox::setNextAnswer(stored.isEmpty() ? QMessageBox::Ok : QMessageBox::Yes);
        click(form, "ComPD");
        if (stored.isEmpty()) {
            QCOMPARE(MessageBox::shownTexts(), QStringList{"请填写项目费用"});
            QVERIFY(::stored().isEmpty());
            return;
        }
        QCOMPARE(MessageBox::shownTexts(), QStringList{"确定要添加该项记录？"});
        // The item in column 3 and the total in column 10 both equal the shown figure.
        QCOMPARE(::stored().value(0).value(3), stored);
        QCOMPARE(::stored().value(0).value(10), stored);
    }

    // A selection across the point, erased or typed over, keeps the point
    // where decimals follow it.
    void aSelectionKeepsThePoint_data()
    {
        // Positions count characters of 1234.56 as shown: (3, 3) selects "4.5" and (3, 4) selects
        // "4.56".
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("erased") << 3 << 3 << "⌫"
                                << "123.60";
        QTest::newRow("deleted") << 3 << 3 << "⌦"
                                 << "123.60";
        // Typing 9 over "4.5" puts the 9 before the kept point, so 123, 9 and .6 make 1239.60.
        QTest::newRow("typed over") << 3 << 3 << "9"
                                    << "1239.60";
        // With no decimal left after the selection, the point goes too and the box shows 123.00.
        QTest::newRow("to the end") << 3 << 4 << "⌫"
                                    << "123.00";
    }
    void aSelectionKeepsThePoint()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        auto* form = open<frmpay>();
        fill(form, "Text4", "1234.56");
        box(form, "Text4")->setSelection(start, length);
        typeKeys(box(form, "Text4"), keys);
        QCOMPARE(text(form, "Text4"), shown);
        QCOMPARE(text(form, "TextMoneys"), shown);
    }

    // Leaving an amount past the box, or adding with it from the last box,
    // is refused and stores nothing.
    void anAmountPastTheBoxIsRefused()
    {
        auto* form = open<frmpay>();
        // Twenty nines, far past 999999999.99.
        const QString typed = QStringLiteral("99999999999999999999");
        fill(form, "Text4", typed);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_Return);
        QCoreApplication::processEvents(); // Enter moves on; the box is told once the move is done
        // The message names the item's column and the limit.
        QCOMPARE(MessageBox::shownTexts(), QStringList{"铺租不能大于[999999999.99]。"});
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
        // Focus returns to the box, and the figure is kept rather than cut to the limit.
        QCOMPARE(focused(form)->objectName(), QStringLiteral("Text4"));
        QCOMPARE(text(form, "Text4"), typed + ".00");
        fill(form, "Text4", QStringLiteral("5"));
        // Text11 is the last box, where Return adds, yet its figure over the limit is refused
        // before any confirmation.
        fill(form, "Text11", typed);
        // Clearing drops the first message, so only the second one is compared.
        MessageBox::clear();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(MessageBox::shownTexts(), QStringList{"税费不能大于[999999999.99]。"});
        QCOMPARE(focused(form)->objectName(), QStringLiteral("Text11"));
        // Neither refusal wrote a row.
        QVERIFY(stored().isEmpty());
    }

    // What an input method or a paste brings is read as typed: a full-width
    // point, a minus over a selected or emptied box, a pasted figure whole.
    void typedAndPastedFigures()
    {
        auto* form = open<frmpay>();
        // Full-width digits and point are read as ASCII, so １２．５ shows 12.50.
        fill(form, "Text4", QStringLiteral("１２．５"));
        QCOMPARE(text(form, "Text4"), QStringLiteral("12.50"));
        fill(form, "Text5", "7");
        QTest::keyClick(box(form, "Text5"), Qt::Key_A, Qt::ControlModifier);
        // After Ctrl+A the minus replaces the whole selection rather than being refused.
        typeKeys(box(form, "Text5"), "-5");
        QCOMPARE(text(form, "Text5"), QStringLiteral("-5.00"));
        fill(form, "Text6", "9");
        QTest::keyClick(box(form, "Text6"), Qt::Key_A, Qt::ControlModifier);
        // Delete first empties the selected box, then a full-width minus and digit follow.
        typeKeys(box(form, "Text6"), QStringLiteral("⌦－５"));
        QCOMPARE(text(form, "Text6"), QStringLiteral("-5.00"));
        fill(form, "Text8", "3");
        QTest::keyClick(box(form, "Text8"), Qt::Key_A, Qt::ControlModifier);
        // An emptied box shows 0.00.
        QTest::keyClick(box(form, "Text8"), Qt::Key_Delete);
        QCOMPARE(text(form, "Text8"), QStringLiteral("0.00"));
        QApplication::clipboard()->setText(QStringLiteral("-1,234.5"));
        // The pasted figure is read whole, with its minus and its grouping comma.
        QTest::keySequence(box(form, "Text8"), QKeySequence::Paste);
        QCOMPARE(text(form, "Text8"), QStringLiteral("-1234.50"));
        // The total is 12.5 - 5 - 5 - 1234.5 = -1232.00.
        QCOMPARE(text(form, "TextMoneys"), QStringLiteral("-1232.00"));
        QVERIFY(MessageBox::shown().isEmpty());
        MessageBox::setNextAnswer(QMessageBox::Yes);
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shownTexts(), QStringList{"确定要添加该项记录？"});
        // With no description typed, "-" is stored; the number, operator and date come from the
        // form.
        QCOMPARE(stored(), (QList<QStringList>{{"Z0000001", "2024-03-05", "管理员", "12.5", "-5", "-5", "-1234.5", "0", "0", "0",
                                                "-1232", "-"}}));
    }

    // A figure written with an exponent is that figure, never the digits after it;
    // typed key by key, the "e" that would leave no number is refused.
    void anExponentIsReadWhole()
    {
        auto* form = open<frmpay>();
        // Typed key by key, the "e" is refused, leaving 12.
        fill(form, "Text9", "1e2");
        QCOMPARE(text(form, "Text9"), QStringLiteral("12.00"));
        QApplication::clipboard()->setText(QStringLiteral("1e20"));
        box(form, "Text9")->selectAll();
        QTest::keySequence(box(form, "Text9"), QKeySequence::Paste);
        // Pasted, 1e20 becomes its full value, which is past the limit.
        QCOMPARE(text(form, "Text9"), QStringLiteral("100000000000000000000.00"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Return shows the limit message and keeps both the focus and the figure.
        press(form, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(MessageBox::shownTexts(), QStringList{"人员工资不能大于[999999999.99]。"});
        QCOMPARE(focused(form)->objectName(), QStringLiteral("Text9"));
        QCOMPARE(text(form, "Text9"), QStringLiteral("100000000000000000000.00"));
        QApplication::clipboard()->setText(QStringLiteral("2.5e3"));
        box(form, "Text9")->selectAll();
        QTest::keySequence(box(form, "Text9"), QKeySequence::Paste);
        // 2500 is within the limit, so Return moves on without a second message.
        press(form, Qt::Key_Return);
        QCOMPARE(text(form, "Text9"), QStringLiteral("2500.00"));
        QCOMPARE(text(form, "TextMoneys"), QStringLiteral("2500.00"));
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    // Each item takes up to the box limit; their total is held to the books' limit.
    void twoLargeItemsAddUpPastTheBoxLimit()
    {
        auto* form = open<frmpay>();
        fill(form, "Text4", "600000000");
        fill(form, "Text5", "600000000");
        // 600,000,000 + 600,000,000 = 1,200,000,000.00, above the 999999999.99 a single box takes,
        // yet accepted as a total.
        QCOMPARE(text(form, "TextMoneys"), QStringLiteral("1200000000.00"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shownTexts(), QStringList{"确定要添加该项记录？"});
        QCOMPARE(stored(), (QList<QStringList>{{"Z0000001", "2024-03-05", "管理员", "600000000", "600000000", "0", "0", "0", "0",
                                                "0", "1200000000", "-"}}));
    }

    void theProgramsTextsAreRewrittenToo()
    {
        auto* form = open<frmpay>();
        // Text set by the program is rewritten as typing is, but here a third decimal is rounded
        // (2.675 shows 2.68), and a lone minus or no text shows 0.00.
        for (const auto& [set, shown] : {std::pair{"abc", "0.00"}, std::pair{"-", "0.00"}, std::pair{"", "0.00"},
                                         std::pair{"2.675", "2.68"}, std::pair{"1,234.5", "1234.50"}}) {
            box(form, "Text4")->setText(QString::fromUtf8(set));
            QCOMPARE(text(form, "Text4"), QString::fromUtf8(shown));
            QCOMPARE(text(form, "TextMoneys"), QString::fromUtf8(shown));
        }
    }

    void addsTheFirstEntryAsZ0000001()
    {
        auto* form = open<frmpay>();
        fill(form, "Text4", "100");
        QCOMPARE(text(form, "TextMoneys"), QStringLiteral("100.00"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        click(form, "ComPD");
        const MessageBoxRecord question = MessageBox::shown().value(0);
        QCOMPARE(MessageBox::shownTexts(), QStringList{"确定要添加该项记录？"});
        QCOMPARE(question.title, QStringLiteral("提示"));
        QCOMPARE(question.icon, QMessageBox::Information);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        // An empty table gives Z0000001, and the empty description is stored as "-".
        QCOMPARE(stored(),
                 (QList<QStringList>{{"Z0000001", "2024-03-05", "管理员", "100", "0", "0", "0", "0", "0", "0", "100", "-"}}));
        // The new row is listed first; the boxes are reset, and Textid keeps the number just
        // added.
        QCOMPARE(shownRows(grid(form)).value(0).value(1), QStringLiteral("Z0000001"));
        QCOMPARE(amounts(form), QStringList(8, "0.00"));
        QCOMPARE(text(form, "Text7"), QString());
        QCOMPARE(text(form, "Textid"), QStringLiteral("Z0000001"));
    }

    void aZeroTotalIsRefusedAndANegativeAmountCounts()
    {
        auto* form = open<frmpay>();
        fill(form, "Text4", "100");
        fill(form, "Text5", "-100");
        // 100 + -100 = 0, and a zero total counts as no expense whatever the items are.
        QCOMPARE(text(form, "TextMoneys"), QStringLiteral("0.00"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "ComPD");
        QCOMPARE(MessageBox::shownTexts(), QStringList{"请填写项目费用"});
        // This notice carries the Varnholt title, unlike the 提示 confirmations.
        QCOMPARE(MessageBox::shown().value(0).title, QStringLiteral("Varnholt"));
        QVERIFY(stored().isEmpty());
        // The refusal sets the description to "-".
        QCOMPARE(text(form, "Text7"), QStringLiteral("-"));

        fill(form, "Text5", "-30");
        // 100 - 30 = 70, and the -30 item is stored as typed.
        QCOMPARE(text(form, "TextMoneys"), QStringLiteral("70.00"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        press(form, Qt::Key_PageDown);
        QCOMPARE(stored(),
                 (QList<QStringList>{{"Z0000001", "2024-03-05", "管理员", "100", "-30", "0", "0", "0", "0", "0", "70", "-"}}));
    }

    void answeringNoStoresNothing()
    {
        putExpense({"Z0000007", "2024-01-02", "小王", 5, 0, 0, 0, 0, 0, 0, 5, "-"});
        auto* form = open<frmpay>();
        fill(form, "Text11", "8");
        MessageBox::setNextAnswer(QMessageBox::No);
        click(form, "ComPD");
        // Textid already shows the next number, one past the highest stored Z0000007, even though
        // the add was declined.
        QCOMPARE(text(form, "Textid"), QStringLiteral("Z0000008"));
        QCOMPARE(stored().size(), 1);
        // Declining keeps what was typed.
        QCOMPARE(text(form, "Text11"), QStringLiteral("8.00"));
    }

    void enterMovesOnAndAddsFromTheLastBox()
    {
        auto* form = open<frmpay>();
        fill(form, "Text4", "9");
        // Return walks the boxes in this order, through the description box Text7, with Text11
        // last.
        const QStringList order{"Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11"};
        for (const QString& next : order) {
            press(form, Qt::Key_Return);
            QCOMPARE(focused(form)->objectName(), next);
        }
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Return in Text11 adds, after the usual confirmation.
        press(form, Qt::Key_Return);
        QCOMPARE(MessageBox::shownTexts(), QStringList{"确定要添加该项记录？"});
        QCOMPARE(stored().size(), 1);
    }

    void deletingTheHighestEntryLetsTheNextAddReuseItsNumber()
    {
        putExpense({"Z0000001", "2024-01-02", "小王", 100, 0, 0, 0, 0, 0, 0, 100, "-"});
        putExpense({"Z0000002", "2024-02-03", "小王", 0, 20, 0, 0, 0, 0, 0, 20, "-"});
        auto* form = open<frmpay>();
        // Row 0 is Z0000002, since the grid lists the highest number first.
        clickRow(grid(form), 0);
        QCOMPARE(text(form, "Textid"), QStringLiteral("Z0000002"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Two answers are queued: Yes for the confirmation and Ok for the success notice.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "ComDel");
        QCOMPARE(MessageBox::shownTexts(), (QStringList{"确定要删除该项记录？", "删除成功"}));
        QCOMPARE(MessageBox::shown().value(0).title, QStringLiteral("提示"));
        QCOMPARE(stored().size(), 1);
        QCOMPARE(grid(form)->rowCount(), 1);
        // The boxes keep the deleted entry.
        QCOMPARE(text(form, "Text5"), QStringLiteral("20.00"));

        MessageBox::setNextAnswer(QMessageBox::Yes);
        click(form, "ComPD");
        // The next number is one past the highest left, Z0000001, so Z0000002 is reused. The add
        // takes the deleted entry's amounts and date, with the current operator 管理员.
        QCOMPARE(stored().value(1).mid(0, 5), (QStringList{"Z0000002", "2024-02-03", "管理员", "0", "20"}));
    }

    // A modification writes the amounts and the description; the number,
    // date and operator stay, and a box left as clicked keeps its stored value.
    void modifyWritesTheAmountsAndDescriptionOnly()
    {
        putExpense({"Z0000001", "2024-01-02", "小王", 100, 0, 0.125, 0, 0, 0, 0, 100.125, "灯泡"});
        auto* form = open<frmpay>();
        clickRow(grid(form), 0);
        // A stored 0.125 shows as 0.13, and the total as 100.13.
        QCOMPARE(amounts(form), (QStringList{"100.00", "0.00", "0.13", "0.00", "0.00", "0.00", "0.00", "100.13"}));
        QCOMPARE(text(form, "Text7"), QStringLiteral("灯泡"));
        QCOMPARE(text(form, "TextOperator"), QStringLiteral("小王"));
        QCOMPARE(childOf<QDateEdit>(form, "DTPicker0")->date(), QDate(2024, 1, 2));

        // This date change is not written.
        childOf<QDateEdit>(form, "DTPicker0")->setDate(QDate(2024, 2, 2));
        fill(form, "Text5", "20");
        box(form, "Text7")->clear();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_F5);
        QCOMPARE(MessageBox::shownTexts(), (QStringList{"确定要修改该项记录？", "修改成功"}));
        QCOMPARE(MessageBox::shown().value(0).icon, QMessageBox::Information);
        // The date and operator are unchanged, and 0.125 keeps its stored value because its box
        // was not edited. The total is 100 + 20 + 0.125 = 120.125, and the cleared description is
        // stored as empty text.
        QCOMPARE(stored(), (QList<QStringList>{
                               {"Z0000001", "2024-01-02", "小王", "100", "20", "0.125", "0", "0", "0", "0", "120.125", ""}}));
        // Unchanged boxes: the stored values, and success all the same.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "ComAlter");
        QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("修改成功"));
    }

    // The total a modification writes is the exact sum of the items it
    // writes, the untouched ones as stored: never a sum of the boxes' cents.
    void modifyTotalsTheItemsAsWritten()
    {
        putExpense({"Z0000001", "2024-01-02", "小王", 0.505, 0.505, 0, 0, 0, 0, 0, 1.01, "灯泡"});
        auto* form = open<frmpay>();
        clickRow(grid(form), 0);
        fill(form, "Text6", "2");
        // 0.505 + 0.505 + 2 = 3.01, with the untouched items entering at their stored three
        // decimals.
        QCOMPARE(text(form, "TextMoneys"), QStringLiteral("3.01"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "ComAlter");
        QCOMPARE(stored(), (QList<QStringList>{
                               {"Z0000001", "2024-01-02", "小王", "0.505", "0.505", "2", "0", "0", "0", "0", "3.01", "灯泡"}}));
    }

    void modifyOrDeleteWithoutTheEntry_data()
    {
        // Textid is overwritten after the click, so the action looks up a number with no row, or
        // no number at all.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("number");
        QTest::newRow("modify, unknown number") << "ComAlter"
                                                << "Z9999999";
        QTest::newRow("modify, no number") << "ComAlter"
                                           << "";
        QTest::newRow("delete, unknown number") << "ComDel"
                                                << "Z9999999";
    }
    void modifyOrDeleteWithoutTheEntry()
    {
        QFETCH(QString, action);
        QFETCH(QString, number);
        putExpense({"Z0000001", "2024-01-02", "小王", 100, 0, 0, 0, 0, 0, 0, 100, "-"});
        auto* form = open<frmpay>();
        clickRow(grid(form), 0);
        // An amount is changed so that a modification would have something to write.
        fill(form, "Text4", "1");
        box(form, "Textid")->setText(number);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, action.toLatin1().constData());
        QCOMPARE(MessageBox::shownTexts(), QStringList{NoRecord});
        QCOMPARE(MessageBox::shown().value(0).title, QStringLiteral("Varnholt"));
        // The stored item is still 100.
        QCOMPARE(stored().value(0).value(3), QStringLiteral("100"));
    }

    void onlyTheAdministratorModifiesDeletesAndDates()
    {
        putExpense({"Z0000001", "2024-01-02", "管理员", 100, 0, 0, 0, 0, 0, 0, 100, "-"});
        // Opened as 小王, not as the administrator.
        auto* form = open<frmpay>(QStringLiteral("小王"));
        QVERIFY(!button(form, "ComAlter")->isEnabled());
        QVERIFY(!button(form, "ComDel")->isEnabled());
        QVERIFY(!childOf<QDateEdit>(form, "DTPicker0")->isEnabled());
        clickRow(grid(form), 0);
        box(form, "Text4")->setFocus();
        // F4 and F5 do nothing for this operator: no confirmation appears and the row stays.
        press(form, Qt::Key_F4);
        press(form, Qt::Key_F5);
        QVERIFY(MessageBox::shownTexts().isEmpty());
        QCOMPARE(stored().size(), 1);
    }

    // An add after a click takes the clicked amounts under a new number;
    // only the administrator books it on the clicked entry's date.
    void addAfterAClick_data()
    {
        // operatorName is both the logged-in operator and the operator the new row records; date
        // is the date that row books.
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("date");
        QTest::newRow("administrator") << "管理员"
                                       << "2024-01-02";
        QTest::newRow("another operator") << "小王"
                                          << "2024-03-05";
    }
    void addAfterAClick()
    {
        QFETCH(QString, operatorName);
        QFETCH(QString, date);
        putExpense({"Z0000001", "2024-01-02", "小李", 100, 0, 0, 0, 0, 0, 0, 100, "房租"});
        auto* form = open<frmpay>(operatorName);
        clickRow(grid(form), 0);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        click(form, "ComPD");
        // The clicked amounts and the description 房租 are copied under Z0000002, with the logged-in
        // operator rather than 小李.
        QCOMPARE(stored().value(1),
                 (QStringList{"Z0000002", date, operatorName, "100", "0", "0", "0", "0", "0", "0", "100", "房租"}));
    }

    void f6ClearsTheBoxesAndEscCloses()
    {
        QPointer<frmpay> form = open<frmpay>();
        fill(form, "Text4", "3");
        fill(form, "Text7", "灯");
        fill(form, "Text11", "4");
        press(form, Qt::Key_F6);
        QCOMPARE(amounts(form), QStringList(8, "0.00"));
        // F6 resets the description to "-", not to the empty text a fresh form has.
        QCOMPARE(text(form, "Text7"), QStringLiteral("-"));
        // Enter on a focused button presses it.
        fill(form, "Text6", "5");
        button(form, "ComClear")->setFocus();
        // Return with a button focused presses ComClear instead of moving between boxes.
        press(form, Qt::Key_Return);
        QCOMPARE(text(form, "Text6"), QStringLiteral("0.00"));
        // Escape closes the form, and the deletion is posted, so DeferredDelete events are sent
        // before the QPointer is checked.
        press(form, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
    }

    void aFailedAddStoresNothingAndKeepsTheBoxes()
    {
        auto* form = open<frmpay>();
        fill(form, "Text4", "100");
        Database::setFailureHook([](const QString& sql) -> std::optional<DbError> {
            // Only insert statements fail, with error 5, so the reads that fill the form and
            // stored() still succeed.
            if (sql.startsWith(QLatin1String("insert")))
                return DbError{5, QStringLiteral("database is locked")};
            return std::nullopt;
        });
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Ok answers the error message that follows the confirmation.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "ComPD");
        Database::setFailureHook({});
        QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("Error 5: database is locked"));
        QVERIFY(stored().isEmpty());
        // A failed add keeps the box, unlike a successful one, which resets it to 0.00.
        QCOMPARE(text(form, "Text4"), QStringLiteral("100.00"));
    }
};

VARNHOLT_TEST(TestFrmpay)
#include "tst_frmpay.moc"
