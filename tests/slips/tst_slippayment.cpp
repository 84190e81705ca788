/*
 * Tests paying a saved slip's balance with PaySlip. Each payment adds to the amount paid and moves
 * the amount owed towards zero, while the first debt is kept as stored, and each payment writes
 * one row to the design's payment table. Slips are saved without lines, so only the header figures
 * matter. A number that is not saved under the paying design gives "not found" and leaves the
 * books as they were.
 */
#include "fixture.h"
#include "slipbooks.h"
#include "slippayment.h"
#include "slipsave.h"

using namespace SlipBooks;

Q_DECLARE_METATYPE(const SlipDesign*)

class TestSlipPayment : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void paymentsComeTowardsZero_data()
    {
        QTest::addColumn<const SlipDesign*>("design");
        QTest::newRow("repayment to the supplier") << &SlipDesigns::StockIn;
        QTest::newRow("repayment of a purchase return") << &SlipDesigns::PurchaseReturn;
        QTest::newRow("collection from the customer") << &SlipDesigns::Sale;
    }
    void paymentsComeTowardsZero()
    {
        QFETCH(const SlipDesign*, design);
        SlipHeader h = header(design->letter + QStringLiteral("0000001"));
        h.totalAmount = amount(QStringLiteral("800"));
        h.difference = amount(QStringLiteral("-500.00"));
        // A total of 800 with a difference of -500 stores a debt of -500, for each of the three
        // designs.
        QVERIFY(write([&](DbSession& s) { return SaveSlip(s, *design, h, {}); }));

        const QDateTime when = VarnholtTestCase::defaultNow();
        const SlipOutcome first = write([&](DbSession& s) {
            return PaySlip(s, *design, h.number, amount(QStringLiteral("200")), QStringLiteral("收银员"), when);
        });
        // A debt of -500 with 200 paid leaves -300 owed; the second payment of 100.5 brings it to
        // -199.50.
        QCOMPARE(outcomeText(first), QStringLiteral("done"));
        QCOMPARE(first.balance.paid.toMoneyText(), QStringLiteral("200.00"));
        QCOMPARE(first.balance.owed.toMoneyText(), QStringLiteral("-300.00"));
        const SlipOutcome second = write([&](DbSession& s) {
            return PaySlip(s, *design, h.number, amount(QStringLiteral("100.5")), QStringLiteral("管理员"), when.addSecs(60));
        });
        QCOMPARE(second.balance.owed.toMoneyText(), QStringLiteral("-199.50"));

        // The header keeps the first -500 in 欠款金额 beside the running totals of 300.5 paid and
        // -199.5 owed. The payment rows hold the number, amount, operator, date and time in the
        // order they were written.
        QCOMPARE(rowsOf(QStringLiteral("select 还款金额, 尚欠金额, 欠款金额 from ") + design->headerTable),
                 QStringList{QStringLiteral("300.5 | -199.5 | -500")});
        QCOMPARE(rowsOf(QStringLiteral("select * from %1 order by rowid").arg(design->paymentTable)),
                 (QStringList{h.number + QStringLiteral(" | 200 | 收银员 | 2024-03-05 | 09:00:00"),
                              h.number + QStringLiteral(" | 100.5 | 管理员 | 2024-03-05 | 09:01:00")}));
    }

    // A stored balance with a fifth decimal (as books of the first version
    // hold) is read once at the cent, as the dialog shows it, then paid.
    void aStoredFifthDecimalIsReadOnce_data()
    {
        QTest::addColumn<double>("paidThen");
        QTest::addColumn<double>("owedThen");
        QTest::addColumn<QString>("paying");
        QTest::addColumn<QString>("stored");
        // -0.00495 reads as 0.00, so paying -9 stores -9 paid and -9 owed. A paid 0.00495 also
        // reads as 0.00, so 10 paid on -100 stores 10 and -90.
        QTest::newRow("owed") << 0.0 << -0.00495 << "-9"
                              << "-9 | -9";
        QTest::newRow("paid") << 0.00495 << -100.0 << "10"
                              << "10 | -90";
    }
    void aStoredFifthDecimalIsReadOnce()
    {
        QFETCH(double, paidThen);
        QFETCH(double, owedThen);
        QFETCH(QString, paying);
        QVERIFY(write([](DbSession& s) { return SaveSlip(s, SlipDesigns::Sale, header(QStringLiteral("C0000001")), {}); }));
        // The balance is overwritten after the save with the data row's raw doubles.
        execute(QStringLiteral("update 出库单 set 还款金额 = ?, 尚欠金额 = ?"), {paidThen, owedThen});
        QVERIFY(write([&](DbSession& s) {
            return PaySlip(s, SlipDesigns::Sale, QStringLiteral("C0000001"), amount(paying), QStringLiteral("管理员"),
                           VarnholtTestCase::defaultNow());
        }));
        QTEST(rowsOf(QStringLiteral("select 还款金额, 尚欠金额 from 出库单")).join(QString()), "stored");
    }

    // Only a slip of the kind is paid: nothing is written for another.
    void slipNotInItsBook()
    {
        SlipHeader h = header(QStringLiteral("T0000001"));
        h.difference = amount(QStringLiteral("-50"));
        QVERIFY(write([&](DbSession& s) { return SaveSlip(s, SlipDesigns::PurchaseReturn, h, {}); }));
        const QStringList before = wholeBooks();
        // The purchase return's number and a number that was never saved both give "not found"
        // under the stock-in design.
        for (const QString& number : {QStringLiteral("T0000001"), QStringLiteral("R0000009")}) {
            const SlipOutcome outcome = write([&](DbSession& s) {
                return PaySlip(s, SlipDesigns::StockIn, number, amount(QStringLiteral("10")), QStringLiteral("管理员"),
                               VarnholtTestCase::defaultNow());
            });
            QCOMPARE(outcomeText(outcome), QStringLiteral("not found"));
        }
        QCOMPARE(wholeBooks(), before);
    }
};

VARNHOLT_TEST(TestSlipPayment)
#include "tst_slippayment.moc"
