/*
 * Drives the stock-in slip form through its PageDown save and checks what ends up in the books and
 * in the form afterwards. Each test puts goods and slips into the test database, fills the form's
 * boxes and queues the answers the message box will give. It then reads back the header, line and
 * stock rows through SlipBooks. Failures are forced through a Database hook that sees each SQL
 * text, and that hook is cleared before the checks run their own queries. An answer has to be
 * queued before the key press that raises its message box.
 */
#include "clock.h"
#include "fixture.h"
#include "messagebox.h"
#include "stockindrive.h"

#include <QDateEdit>

using namespace SlipEntryDrive;
using SlipBooks::rowsOf;

class TestSlipEntrySave : public VarnholtTestCase {
    Q_OBJECT

    // A slip of two lines, 2 @ 12.5 and 3 @ 4 at a discount of 90, from a supplier.
    frmIn1* enteredSlip()
    {
        putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
        putGoods(QStringLiteral("SP000002"), QStringLiteral("雪碧"), QStringLiteral("XB"));
        // SP000002 starts with 10 on hand, worth 40 at 4 each, so the save adds to an existing
        // stock row while SP000001 gets its first one.
        SlipBooks::putStock(QStringLiteral("SP000002"), QStringLiteral("10"), QStringLiteral("40"), QStringLiteral("4"));
        // With R0000041 already taken, the form proposes R0000042 for this slip.
        SlipBooks::execute(QStringLiteral("insert into 入库单 (单号, 类别) values ('R0000041', '入库')"));
        auto* form = open();
        fill(control(form, "TextDiscount"), QStringLiteral("90"));
        fill(control(form, "TextProvider"), QStringLiteral("长江商行"));
        fill(control(form, "TextBZ"), QStringLiteral("补货"));
        // At a discount of 90, the lines come to 2 × 12.5 × 0.9 = 22.5 and 3 × 4 × 0.9 = 10.8, so
        // 33.3 in all over a quantity of 5.
        enterLine(form, QStringLiteral("SP000001"), QStringLiteral("2"), QStringLiteral("12.5"));
        enterLine(form, QStringLiteral("SP000002"), QStringLiteral("3"), QStringLiteral("4"));
        return form;
    }

private slots:
    void confirmedSlipIsSavedAndTheFormStartsTheNext()
    {
        auto* form = enteredSlip();
        control<QDateEdit>(form, "DTPicker0")->setDate(QDate(2024, 3, 1));
        // Paying 30 against 33.3 leaves 30 − 33.3 = −3.30, the figure later stored as both 欠款金额
        // and 尚欠金额.
        fill(control(form, "Text3"), QStringLiteral("30"));
        QCOMPARE(text(form, "Text4"), QStringLiteral("-3.30"));
        // The saved time comes from the clock but the date comes from the date box, so the header
        // reads 2024-03-01 with 10:15:30.
        Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("确认要保存该信息吗？"));
        QCOMPARE(MessageBox::shown().last().buttons, QMessageBox::Ok | QMessageBox::Cancel);

        QCOMPARE(rowsOf(QStringLiteral("select * from 入库单 where 单号 = 'R0000042'")),
                 QStringList{QStringLiteral(
                     "R0000042 | 2024-03-01 | 10:15:30 | 管理员 | 90 | 长江商行 | 5 | 33.3 | -3.3 | -3.3 | 入库 | 补货 | 0")});
        // Each line row repeats the slip number, the date and its month, together with the goods'
        // details and the discounted amount.
        QCOMPARE(rowsOf(QStringLiteral("select * from 入库单明细")),
                 (QStringList{
                     QStringLiteral(
                         "R0000042 | 2024-03-01 | 2024-03 | SP000001 | 可乐 | 500ml | 瓶 | 2 | 12.5 | 90 | 22.5 | 饮料 | 入库"),
                     QStringLiteral(
                         "R0000042 | 2024-03-01 | 2024-03 | SP000002 | 雪碧 | 500ml | 瓶 | 3 | 4 | 90 | 10.8 | 饮料 | 入库")}));
        // SP000001 had no stock and now holds 2 worth 22.50; SP000002 moves from 10 / 40 to 13 /
        // 52.
        QCOMPARE(SlipBooks::stockOf(QStringLiteral("SP000001")), QStringLiteral("2.00 / 22.50 / 12.50"));
        QCOMPARE(SlipBooks::stockOf(QStringLiteral("SP000002")), QStringLiteral("13.00 / 52.00 / 4.00"));

        // After the save, the form takes the next number and empties the lines, cash and text
        // boxes. It keeps the discount and the date for the next slip and returns focus to
        // TextName3; the confirmation is the only message shown.
        QCOMPARE(text(form, "Textid"), QStringLiteral("R0000043"));
        QCOMPARE(form->lines()->rowCount(), 0);
        QCOMPARE(totals(form), QStringLiteral("0.00 / 0.00"));
        QCOMPARE(text(form, "Text3") + text(form, "Text4"), QStringLiteral("0.000.00"));
        QCOMPARE(text(form, "TextProvider") + text(form, "TextBZ"), QString());
        QCOMPARE(text(form, "TextDiscount"), QStringLiteral("90"));
        QCOMPARE(control<QDateEdit>(form, "DTPicker0")->date(), QDate(2024, 3, 1));
        QCOMPARE(focusedName(form), QStringLiteral("TextName3"));
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    // The cash paid is read once at the cent by the difference and the save
    // alike: saved straight from its box or after leaving it, the debt is one.
    void theCashIsOneFigureSavedFromItsBoxOrAfterLeavingIt()
    {
        putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
        auto* form = open();
        // The same entry is saved twice: first straight from the cash box, then after tabbing out
        // of it. The second pass runs on the fresh slip that the first save leaves.
        for (const bool leaves : {false, true}) {
            enterLine(form, QStringLiteral("SP000001"), QStringLiteral("2"), QStringLiteral("5"));
            QCOMPARE(totals(form), QStringLiteral("2.00 / 10.00"));
            press(form, Qt::Key_F5);
            QCOMPARE(focusedName(form), QStringLiteral("Text3"));
            // The box keeps 4.005 as typed, but the difference already reads it at the cent: 10 −
            // 4.01 = −5.99.
            fill(control(form, "Text3"), QStringLiteral("4.005"));
            QCOMPARE(text(form, "Text3"), QStringLiteral("4.005"));
            QCOMPARE(difference(form, "lblDedt"), QStringLiteral("-5.99 [现金差额] red"));
            if (leaves) {
                // Leaving the box rewrites it as 4.01 and puts the same −5.99 into Text4.
                QTest::keyClick(control(form, "Text3"), Qt::Key_Tab);
                QCOMPARE(text(form, "Text3"), QStringLiteral("4.01"));
                QCOMPARE(text(form, "Text4"), QStringLiteral("-5.99"));
            }
            MessageBox::setNextAnswer(QMessageBox::Ok);
            press(form, Qt::Key_PageDown);
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("确认要保存该信息吗？")});
            // Clearing the record lets the next pass compare only its own confirmation.
            MessageBox::clear();
        }
        // Both headers hold −5.99, so the stored debt does not depend on whether the box was left.
        QCOMPARE(rowsOf(QStringLiteral("select 合计金额, 欠款金额, 尚欠金额 from 入库单 order by 单号")),
                 (QStringList{QStringLiteral("10 | -5.99 | -5.99"), QStringLiteral("10 | -5.99 | -5.99")}));
    }

    void aNumberTakenMeanwhileMovesToTheNextFree()
    {
        auto* form = enteredSlip();
        // Paying cash lets the save get past the amount check; R0000043 is the number after the
        // R0000042 the form shows.
        fill(control(form, "Text3"), QStringLiteral("30"));
        saveAfterANumberClash(form, QStringLiteral("入库单"), QStringLiteral("入库"), QStringLiteral("R0000043"));
    }

    void refusalsKeepTheSlip()
    {
        putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
        auto* form = open();
        // An empty slip with cash typed ends silently.
        fill(control(form, "Text3"), QStringLiteral("5"));
        press(form, Qt::Key_PageDown);
        QVERIFY(MessageBox::shown().isEmpty());
        // Empty boxes take "-" before any check.
        QCOMPARE(text(form, "TextProvider") + text(form, "TextBZ"), QStringLiteral("--"));

        // Cash of 0 is refused, with a trailing space in the message text, and focus goes back to
        // the cash box.
        fill(control(form, "Text3"), QStringLiteral("0"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("请先确认金额。 "));
        QCOMPARE(focusedName(form), QStringLiteral("Text3"));

        // A discount of 0 is refused as well, and focus goes to the discount box.
        fill(control(form, "TextDiscount"), QStringLiteral("0"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("请填上折扣。"));
        QCOMPARE(focusedName(form), QStringLiteral("TextDiscount"));
        // None of the three attempts wrote a header.
        QCOMPARE(rowsOf(QStringLiteral("select count(*) from 入库单")), QStringList{QStringLiteral("0")});
    }

    void cancelOrAFailureWritesNothing()
    {
        auto* form = enteredSlip();
        // Snapshotting the whole books shows that Cancel writes nothing at all, not merely no
        // slip.
        const QStringList books = SlipBooks::wholeBooks();
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        press(form, Qt::Key_PageDown);
        QCOMPARE(SlipBooks::wholeBooks(), books);
        QCOMPARE(form->lines()->rowCount(), 2);
        QCOMPARE(focusedName(form), QStringLiteral("TextName3"));

        // A failure on the detail table after confirming leaves the books equal to the snapshot,
        // header included. The slip keeps its number, lines and boxes for another try.
        const MessageBoxRecord error = confirmFailing(form, QStringLiteral("入库单明细"));
        QCOMPARE(error.text, QStringLiteral("Error 13: database or disk is full"));
        QCOMPARE(error.title, QStringLiteral("Varnholt"));
        QCOMPARE(SlipBooks::wholeBooks(), books);
        QCOMPARE(form->lines()->rowCount(), 2);
        QCOMPARE(text(form, "Textid"), QStringLiteral("R0000042"));
        QCOMPARE(text(form, "TextProvider"), QStringLiteral("长江商行"));
    }

    void aSavedSlipIsNeverSavedTwice()
    {
        auto* form = enteredSlip();
        // The next number cannot be read once the slip is in.
        bool saved = false;
        // Every statement passes until COMMIT has run; after that, any query reading slip numbers
        // fails. The slip is stored and only the lookup of the next number fails.
        Database::setFailureHook([&saved](const QString& sql) -> std::optional<DbError> {
            if (sql == QStringLiteral("COMMIT"))
                saved = true;
            else if (saved && sql.startsWith(QStringLiteral("select 单号")))
                return DbError{10, QStringLiteral("disk I/O error")};
            return std::nullopt;
        });
        // Two answers are queued: one for the confirmation and one for the error message that
        // follows.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        press(form, Qt::Key_PageDown);
        Database::setFailureHook({});
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Error 10: disk I/O error"));
        // The slip is in with its 2 lines and the form is emptied. Textid stays blank rather than
        // showing a number that could not be read, so the stored slip is not left open to be saved
        // again.
        QCOMPARE(rowsOf(QStringLiteral("select count(*) from 入库单明细")), QStringList{QStringLiteral("2")});
        QCOMPARE(form->lines()->rowCount(), 0);
        QCOMPARE(text(form, "Textid"), QString());
    }
};

VARNHOLT_TEST(TestSlipEntrySave)
#include "tst_slipentrysave.moc"
