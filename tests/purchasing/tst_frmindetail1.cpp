/*
 * Drives the repayment dialog frmInDetail1, which the records window's ComF9 button opens for the
 * chosen slip. Each slot seeds a slip, most through openOnADebt, then registers the dialog's
 * actions with whenModal before clicking. It then checks the four boxes, the payment history, the
 * stored slip figures and the window's row and totals. wholeBooks snapshots taken before and after
 * show that a refused payment changes nothing in the books. The cases cover the upper limit,
 * reading the amount at the cent, confirmation and cancellation, settled, unchosen and deleted
 * slips, and how the window follows a payment.
 */
#include "fixture.h"
#include "messagebox.h"
#include "stockindrive.h"

#include <QGroupBox>

using namespace RecordsDrive;
using SlipBooks::execute;
using SlipBooks::wholeBooks;

namespace {
// A slip of 500.00 paid nothing: -500.00 open.
frmInDetail* openOnADebt()
{
    // Five at 100 totals 500, and the difference of −500 is both the debt and the open balance.
    save({.number = QStringLiteral("R0000001"),
          .difference = QStringLiteral("-500"),
          .lines = {SlipBooks::line(QStringLiteral("SP000001"), QStringLiteral("5"), QStringLiteral("100"))}});
    auto* form = openRecords();
    clickRow(form, "ListView1", 0);
    return form;
}

// Opens the repayment dialog and acts on it.
void repay(frmInDetail* form, std::function<void(QDialog*)> act)
{
    // The action is registered before the click so it runs on the dialog the click opens.
    whenModal(std::move(act));
    control<QPushButton>(form, "ComF9")->click();
}

// Types the amount and presses Enter, answering the confirmation.
void pay(QDialog* dialog, const QString& amount, QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    // The answer is set before Enter, since Enter raises the confirmation question.
    MessageBox::setNextAnswer(answer);
    fillAndEnter(dialog, "Text3", amount);
}

QString boxes(const QDialog* dialog)
{
    // Joins supplier, balance, typed amount and previewed balance, for example
    // "张三/-500.00/0.00/0.00" on a fresh debt.
    return QStringList{text(dialog, "Text1"), text(dialog, "Text2"), text(dialog, "Text3"), text(dialog, "Text4")}.join(
        QLatin1Char('/'));
}
}

class TestFrmInDetail1 : public VarnholtTestCase {
    Q_OBJECT
private slots:
    // A payment is held to the books' limit.
    void anAmountPastTheBooksLimitBooksNothing()
    {
        auto* form = openOnADebt();
        const QStringList before = wholeBooks();
        repay(form, [](QDialog* dialog) {
            MessageBox::setNextAnswer(QMessageBox::Ok);
            // The amount is refused with a message naming the limit 99999999999.99; Escape then
            // closes the dialog.
            fillAndEnter(dialog, "Text3", QStringLiteral("2000000000000000"));
            checkRefused(dialog, "Text3", QStringLiteral("2000000000000000"),
                         QStringLiteral("现在还款金额不能大于[99999999999.99]。"));
            QTest::keyClick(control(dialog, "Text3"), Qt::Key_Escape);
        });
        QCOMPARE(wholeBooks(), before);
    }

    void aPaymentIsBookedThenShown_data()
    {
        QTest::addColumn<QStringList>("payments");
        QTest::newRow("200") << QStringList{"200"};
        QTest::newRow("twice 100") << QStringList{"100", "100"};
    }
    void aPaymentIsBookedThenShown()
    {
        QFETCH(QStringList, payments);
        auto* form = openOnADebt();
        QCOMPARE(listTotals(form), QStringLiteral("500.00 / -500.00"));
        repay(form, [&](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmInDetail1"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("入库还款操作及记录"));
            QCOMPARE(control<QGroupBox>(dialog, "Frame1")->title(), QStringLiteral("还款操作"));
            QCOMPARE(control<QPushButton>(dialog, "ComOK")->text(), QStringLiteral("确认还款 ENTER"));
            QCOMPARE(focusedName(dialog), QStringLiteral("Text3"));
            QCOMPARE(boxes(dialog), QStringLiteral("张三/-500.00/0.00/0.00"));
            fill(control(dialog, "Text3"), payments.first());
            // The preview adds the typed amount to the balance, unformatted: −500 + 200 = −300 and
            // −500 + 100 = −400.
            QCOMPARE(text(dialog, "Text4"), payments.size() == 1 ? QStringLiteral("-300") : QStringLiteral("-400"));
            for (const QString& amount : payments) {
                pay(dialog, amount);
                QCOMPARE(MessageBox::shown().last().text, QStringLiteral("确认要还款吗？"));
                QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
            }
            // After 200 in all, the balance reads −300.00, the amount box resets to 0.00 and the
            // preview keeps −300.
            QCOMPARE(boxes(dialog), QStringLiteral("张三/-300.00/0.00/-300"));
            QCOMPARE(rows(dialog, "ListView1").size(), payments.size());
            QCOMPARE(rows(dialog, "ListView1").last(),
                     QStringLiteral("R0000001 | %1.00 | 管理员 | 2024-03-05 | 09:00:00").arg(payments.last()));
            QVERIFY(dialog->isVisible());
        });
        QCOMPARE(MessageBox::shown().size(), payments.size());
        QStringList history;
        for (const QString& amount : payments)
            history << QStringLiteral("R0000001 | %1 | 管理员 | 2024-03-05 | 09:00:00").arg(amount);
        QCOMPARE(SlipBooks::rowsOf(QStringLiteral("select * from 入库单明细1")), history);
        // Repaid becomes 200 and still owed −300, while the debt keeps its −500.
        QCOMPARE(stored(QStringLiteral("R0000001"), QStringLiteral("还款金额, 尚欠金额, 欠款金额")),
                 QStringLiteral("200 | -300 | -500"));
        // Columns 1 to 4 are total, debt, repaid and still owed.
        QCOMPARE(rows(form, "ListView1").first().section(QStringLiteral(" | "), 1, 4),
                 QStringLiteral("500.00 | -500.00 | 200.00 | -300.00"));
        QCOMPARE(listTotals(form), QStringLiteral("500.00 / -300.00"));
    }

    void theFiguresAreShownOnlyAndTheAmountIsTyped()
    {
        auto* form = openOnADebt();
        // The window's sums only show figures; in the dialog only Text3 takes typing.
        QCOMPARE(boxLooks(control(form, "TextSum1")), QStringLiteral("read-only, right"));
        QCOMPARE(boxLooks(control(form, "TextSum2")), QStringLiteral("read-only, right"));
        repay(form, [](QDialog* dialog) {
            QCOMPARE(boxLooks(control(dialog, "Text1")), QStringLiteral("read-only, left"));
            QCOMPARE(boxLooks(control(dialog, "Text2")), QStringLiteral("read-only, right"));
            QCOMPARE(boxLooks(control(dialog, "Text3")), QStringLiteral("typed, right"));
            QCOMPARE(boxLooks(control(dialog, "Text4")), QStringLiteral("read-only, right"));
        });
    }

    // A balance the program did not write (a fifth decimal) is shown rounded
    // once, as the list shows it; the preview and the payment add to what is shown.
    void aStoredBalanceIsRoundedOnce()
    {
        auto* form = openOnADebt();
        // The balance is set to a fifth decimal after the window read it.
        execute(QStringLiteral("update 入库单 set 尚欠金额 = -500.00495 where 单号 = 'R0000001'"));
        repay(form, [](QDialog* dialog) {
            QCOMPARE(text(dialog, "Text2"), QStringLiteral("-500.00"));
            fill(control(dialog, "Text3"), QStringLiteral("100"));
            QCOMPARE(text(dialog, "Text4"), QStringLiteral("-400"));
            pay(dialog, QStringLiteral("100"));
            QCOMPARE(text(dialog, "Text2"), QStringLiteral("-400.00"));
        });
        // The payment is added to the shown −500.00, so the book holds −400, not −400.00495.
        QCOMPARE(stored(QStringLiteral("R0000001"), QStringLiteral("还款金额, 尚欠金额")), QStringLiteral("100 | -400"));
    }

    // After a payment the slip's row and the totals show the slip as the book
    // holds it, with what else changed it since the list was read.
    void thePaidSlipIsReadBackFromTheBook()
    {
        auto* form = openOnADebt();
        // The slip grows to 600 behind the window's back, and after paying 200 the row and totals
        // read 600 and −600 + 200 = −400.
        execute(QStringLiteral("update 入库单 set 合计金额 = 600, 欠款金额 = -600, 尚欠金额 = -600 where 单号 = 'R0000001'"));
        repay(form, [](QDialog* dialog) { pay(dialog, QStringLiteral("200")); });
        QCOMPARE(rows(form, "ListView1").first().section(QStringLiteral(" | "), 1, 4),
                 QStringLiteral("600.00 | -600.00 | 200.00 | -400.00"));
        QCOMPARE(listTotals(form), QStringLiteral("600.00 / -400.00"));
    }

    // A deletion leaves the totals until the next query, the rows below
    // moving up; a payment or an edit of the slip below then moves them by
    // that slip's own stored figures, read exactly.
    void aDeletionThenAChangeBelowMovesTheTotalsByThatSlip_data()
    {
        QTest::addColumn<bool>("pays");
        QTest::addColumn<QString>("totals");
        // Before the deletion the totals are 50 + 30 + 7 = 87.00 and −50 − 30.00495 − 0.00495 =
        // −80.0099, shown as −80.01. Deleting R0000001 leaves them. Paying 20 on R0000002 then
        // moves still owed from −30.00495 to −30.00 + 20 = −10, so −80.0099 + 30.00495 − 10 =
        // −60.00495, shown as −60.00.
        QTest::newRow("a payment") << true << QStringLiteral("87.00 / -60.00");
        // An unchanged edit of R0000002 leaves the totals where the deletion left them.
        QTest::newRow("an edit") << false << QStringLiteral("87.00 / -80.01");
    }
    void aDeletionThenAChangeBelowMovesTheTotalsByThatSlip()
    {
        QFETCH(bool, pays);
        const auto slip = [](const char* number, const char* quantity, const char* difference) {
            save({.number = QString::fromLatin1(number),
                  .difference = QString::fromLatin1(difference),
                  .lines = {SlipBooks::line(QStringLiteral("SP000001"), QString::fromLatin1(quantity), QStringLiteral("10"))}});
        };
        slip("R0000001", "5", "-50");
        slip("R0000002", "3", "-30");
        // 0.7 at 10 totals 7.
        slip("R0000003", "0.7", "0");
        execute(QStringLiteral("update 入库单 set 尚欠金额 = -30.00495 where 单号 = 'R0000002'"));
        execute(QStringLiteral("update 入库单 set 尚欠金额 = -0.00495 where 单号 = 'R0000003'"));
        auto* form = openRecords();
        QCOMPARE(listTotals(form), QStringLiteral("87.00 / -80.01"));
        clickRow(form, "ListView1", 0);
        pressDelete(form, QMessageBox::Yes);
        QCOMPARE(numbers(form), (QStringList{"R0000002", "R0000003"}));
        clickRow(form, "ListView1", 0);
        if (pays) {
            repay(form, [](QDialog* dialog) { pay(dialog, QStringLiteral("20")); });
        } else {
            QDialog* dialog = openEditDialog(form, 0, "frmInDetail2");
            QVERIFY(dialog);
            saveEdit(dialog);
        }
        QTEST(listTotals(form), "totals");
    }

    // The amount is read once at the cent, half away from zero, as typed and
    // paid with Enter; what rounds to nothing is no amount. The history, the
    // slip and the dialog's balance hold the same cent.
    void anAmountIsReadAtTheCent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyped");
        QTest::addColumn<QString>("paid"); // empty: no amount
        QTest::addColumn<QString>("owed");
        QTest::newRow("half a cent") << "0.005"
                                     << "0.005"
                                     << "0.01"
                                     << "-499.99";
        QTest::newRow("below half a cent") << "0.0049"
                                           << "0.0049" << QString() << "-500.00";
        QTest::newRow("a fifth decimal is not taken") << "1.00005"
                                                      << "1.0000"
                                                      << "1.00"
                                                      << "-499.00";
        QTest::newRow("decimals") << "12.6"
                                  << "12.6"
                                  << "12.60"
                                  << "-487.40";
        QTest::newRow("grouped") << "1,234.5"
                                 << "1,234.5"
                                 << "1234.50"
                                 << "734.50";
        QTest::newRow("under one") << "0.4"
                                   << "0.4"
                                   << "0.40"
                                   << "-499.60";
        // A text that is no number pays nothing, never its leading part.
        QTest::newRow("an exponent cut short") << "4.95e-3"
                                               << "4.95e-" << QString() << "-500.00";
        QTest::newRow("letters after a figure") << "12abc"
                                                << "12abc" << QString() << "-500.00";
    }
    void anAmountIsReadAtTheCent()
    {
        QFETCH(QString, typed);
        QFETCH(QString, whileTyped);
        QFETCH(QString, paid);
        QFETCH(QString, owed);
        auto* form = openOnADebt();
        const QStringList before = wholeBooks();
        repay(form, [&](QDialog* dialog) {
            fill(control(dialog, "Text3"), typed);
            QCOMPARE(text(dialog, "Text3"), whileTyped);
            MessageBox::setNextAnswer(QMessageBox::Ok);
            QTest::keyClick(control(dialog, "Text3"), Qt::Key_Return);
            // The first message either asks for an amount or confirms the payment.
            QCOMPARE(MessageBox::shownTexts().value(0),
                     paid.isEmpty() ? QStringLiteral("请输入还款金额。") : QStringLiteral("确认要还款吗？"));
            QCOMPARE(text(dialog, "Text2"), owed);
        });
        if (paid.isEmpty()) {
            QCOMPARE(wholeBooks(), before);
            return;
        }
        QCOMPARE(SlipBooks::rowsOf(QStringLiteral("select 还款金额 from 入库单明细1")),
                 QStringList{QString::number(paid.toDouble())});
        QCOMPARE(stored(QStringLiteral("R0000001"), QStringLiteral("还款金额, 尚欠金额")),
                 QString::number(paid.toDouble()) + QStringLiteral(" | ") + QString::number(owed.toDouble()));
    }

    void anAmountThatIsNoNumberIsRefused()
    {
        auto* form = openOnADebt();
        const QStringList before = wholeBooks();
        repay(form, [](QDialog* dialog) {
            // A text that is no number and an amount of zero get the same message.
            for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("0.00")}) {
                MessageBox::setNextAnswer(QMessageBox::Ok);
                fillAndEnter(dialog, "Text3", typed);
                QCOMPARE(MessageBox::shown().last().text, QStringLiteral("请输入还款金额。"));
                QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
            }
            // Cancelled at the question: the amount stays.
            pay(dialog, QStringLiteral("50"), QMessageBox::Cancel);
            QCOMPARE(text(dialog, "Text3"), QStringLiteral("50"));
            QVERIFY(rows(dialog, "ListView1").isEmpty());
        });
        // Three messages: two refusals and the cancelled question.
        QCOMPARE(MessageBox::shown().size(), 3);
        QCOMPARE(wholeBooks(), before);
        QCOMPARE(listTotals(form), QStringLiteral("500.00 / -500.00"));
    }

    void aSettledSlipShowsItsHistoryButTakesNoPayment()
    {
        save({.number = QStringLiteral("R0000001")});
        // The history is inserted out of order; the dialog lists it by date, then time.
        execute(QStringLiteral(
            "insert into 入库单明细1 values ('R0000001', 3, '小王', '2024-03-02', '10:00:00'), "
            "('R0000001', 2, '小王', '2024-03-01', '12:00:00'), ('R0000001', 1, '小王', '2024-03-01', '09:00:00')"));
        auto* form = openRecords();
        clickRow(form, "ListView1", 0);
        repay(form, [](QDialog* dialog) {
            // A slip saved with no difference owes 0.00, so the amount box and the confirm button
            // are disabled.
            QCOMPARE(boxes(dialog), QStringLiteral("张三/0.00/0.00/0.00"));
            QVERIFY(!control(dialog, "Text3")->isEnabled());
            QVERIFY(!control<QPushButton>(dialog, "ComOK")->isEnabled());
            QCOMPARE(rows(dialog, "ListView1"), (QStringList{"R0000001 | 1.00 | 小王 | 2024-03-01 | 09:00:00",
                                                             "R0000001 | 2.00 | 小王 | 2024-03-01 | 12:00:00",
                                                             "R0000001 | 3.00 | 小王 | 2024-03-02 | 10:00:00"}));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            // Return on the dialog still answers with the request for an amount.
            QTest::keyClick(dialog, Qt::Key_Return);
            QCOMPARE(MessageBox::shownTexts(), QStringList{"请输入还款金额。"});
        });
    }

    void withNoSlipChosenNothingIsPayable()
    {
        save({.number = QStringLiteral("R0000001"), .difference = QStringLiteral("-5")});
        auto* form = openRecords();
        repay(form, [](QDialog* dialog) {
            // With no slip chosen the supplier box is empty and the balance reads zero.
            QCOMPARE(boxes(dialog), QStringLiteral("/0.00/0.00/0.00"));
            QVERIFY(!control<QPushButton>(dialog, "ComOK")->isEnabled());
            QVERIFY(rows(dialog, "ListView1").isEmpty());
        });
    }

    void aSlipDeletedMeanwhileTakesNoPayment()
    {
        auto* form = openOnADebt();
        repay(form, [](QDialog* dialog) {
            // The slip is deleted after the dialog opened, so the payment finds no record, writes
            // nothing and keeps the shown balance.
            execute(QStringLiteral("delete from 入库单 where 单号 = 'R0000001'"));
            const QStringList before = wholeBooks();
            MessageBox::setNextAnswer(QMessageBox::Ok);
            pay(dialog, QStringLiteral("100"));
            QCOMPARE(MessageBox::shown().last().text, QStringLiteral("没有这条记录或该记录已删除！"));
            QCOMPARE(wholeBooks(), before);
            QVERIFY(rows(dialog, "ListView1").isEmpty());
            QCOMPARE(text(dialog, "Text2"), QStringLiteral("-500.00"));
        });
        QCOMPARE(listTotals(form), QStringLiteral("500.00 / -500.00"));
    }
};

VARNHOLT_TEST(TestFrmInDetail1)
#include "tst_frmindetail1.moc"
