/*
 * Tests deleting a saved slip, which undoes what its save moved: the stock quantity and value of
 * each line, its rows in the slip tables and, for sales slips, the points of the customer and the
 * introducer. Each test builds the books with putStock, putCustomer and saveSlip, then often
 * overwrites the stock or the stored figures with raw SQL to set up the situation at deletion
 * time. It then compares deleteSlip's outcome text and the books. A refusal or a "not found" must
 * leave wholeBooks() exactly as it was.
 */
#include "fixture.h"
#include "module2.h"
#include "slipbooks.h"
#include "slipdelete.h"
#include "slippayment.h"
#include "slipsave.h"

using namespace SlipBooks;

Q_DECLARE_METATYPE(const SlipDesign*)

namespace {
const QString A = QStringLiteral("SP000001");
const QString B = QStringLiteral("SP000002");

// Fails the calling test unless the outcome reads "done"; the QCOMPARE returns only from this
// helper.
void saveSlip(const SlipDesign& design, const SlipHeader& h, const QList<SlipLine>& lines)
{
    const SlipOutcome saved = write([&](DbSession& s) { return SaveSlip(s, design, h, lines); });
    QCOMPARE(outcomeText(saved), QStringLiteral("done"));
}

QString deleteSlip(const SlipDesign& design, const QString& number)
{
    // Returns the outcome as text, such as "done", "not found" or "refused: " followed by the
    // message, so data rows can compare it as a string.
    return outcomeText(write([&](DbSession& s) { return DeleteSlipWithRollback(s, design, number); }));
}

void setStock(const QString& code, const QString& quantity, const QString& value)
{
    // Sets only the quantity and the value, leaving the stored average as putStock wrote it. The
    // refusal rows of takeBack therefore show that average unchanged.
    execute(QStringLiteral("update 库存 set 库存量 = ?, 金额 = ? where 商品编号 = ?"),
            {amount(quantity).toDouble(), amount(value).toDouble(), code});
}
}

class TestSlipDelete : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void stockInTakenBackWithItsPayments()
    {
        // Stock is 3 / 46. R0000001 adds 5 @ 10 and R0000002 adds 1 @ 10, giving 9 / 106 and an
        // average of 106 / 9 = 11.78.
        putStock(A, QStringLiteral("3"), QStringLiteral("46"), QStringLiteral("15.33"));
        saveSlip(SlipDesigns::StockIn, header(QStringLiteral("R0000001")), {line(A, QStringLiteral("5"), QStringLiteral("10"))});
        saveSlip(SlipDesigns::StockIn, header(QStringLiteral("R0000002")), {line(A, QStringLiteral("1"), QStringLiteral("10"))});
        QCOMPARE(stockOf(A), QStringLiteral("9.00 / 106.00 / 11.78"));
        QVERIFY(write([](DbSession& s) {
            return PaySlip(s, SlipDesigns::StockIn, QStringLiteral("R0000001"), amount(QStringLiteral("10")),
                           QStringLiteral("管理员"), VarnholtTestCase::defaultNow());
        }));

        // Deleting the newer slip takes back 1 / 10, which leaves 8 / 96 at an average of 12.
        // Deleting R0000001 too, even though 10 was paid on it, returns the stock to its first 3 /
        // 46 / 15.33.
        QCOMPARE(deleteSlip(SlipDesigns::StockIn, QStringLiteral("R0000002")), QStringLiteral("done"));
        QCOMPARE(stockOf(A), QStringLiteral("8.00 / 96.00 / 12.00"));
        QCOMPARE(deleteSlip(SlipDesigns::StockIn, QStringLiteral("R0000001")), QStringLiteral("done"));
        QCOMPARE(stockOf(A), QStringLiteral("3.00 / 46.00 / 15.33"));
        // All three stock-in tables end up empty, including the rows of the paid slip, so a second
        // deletion of the same number finds nothing.
        for (const QString& table : {QStringLiteral("入库单"), QStringLiteral("入库单明细"), QStringLiteral("入库单明细1")})
            QCOMPARE(rowsOf(QStringLiteral("select * from ") + table), QStringList());
        QCOMPARE(deleteSlip(SlipDesigns::StockIn, QStringLiteral("R0000001")), QStringLiteral("not found"));
    }

    // A slip of another kind under the number is not this kind's to delete.
    void onlySlipsOfTheKind()
    {
        putStock(A, QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("2.5"));
        // This row is written straight into 调失单 with the category 调拔, not through a save, so the
        // Loss design must not take it for one of its own slips.
        execute(QStringLiteral("insert into 调失单 (单号, 类别) values ('L0000050', '调拔')"));
        execute(QStringLiteral("insert into 调失单明细 (单号, 商品编号, 数量, 单价) values ('L0000050', ?, 4, 2)"), {A});
        saveSlip(SlipDesigns::PurchaseReturn, header(QStringLiteral("T0000001")),
                 {line(A, QStringLiteral("1"), QStringLiteral("2"))});
        const QStringList before = wholeBooks();
        QCOMPARE(deleteSlip(SlipDesigns::Loss, QStringLiteral("L0000050")), QStringLiteral("not found"));
        // T0000001 was saved as a purchase return, so the stock-in design finds nothing under that
        // number.
        QCOMPARE(deleteSlip(SlipDesigns::StockIn, QStringLiteral("T0000001")), QStringLiteral("not found"));
        QCOMPARE(wholeBooks(), before);
    }

    // Stock when the slip is deleted -> what the deletion leaves or its refusal.
    void takeBack_data()
    {
        QTest::addColumn<const SlipDesign*>("design");
        QTest::addColumn<QString>("stockThen");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("stockAfter");
        const QString shortStock = QStringLiteral("refused: 库存量与库存金额已小于该单号数值，不符合删除条件！");
        // The slip holds one line of 5 @ 10 (sales: costing 50).
        QTest::newRow("stock-in") << &SlipDesigns::StockIn << "8/96"
                                  << "done"
                                  << "3.00 / 46.00 / 15.33";
        // Taking 5 / 50 from 5 / 49.5 brings the quantity to zero, and the value and the average
        // go to 0 with it rather than to -0.5.
        QTest::newRow("stock-in to nothing") << &SlipDesigns::StockIn << "5/49.5"
                                             << "done"
                                             << "0.00 / 0.00 / 0.00";
        // A stock of 3 cannot give back the slip's 5. In the refused rows the stock stays as
        // setStock left it, with the average 10 from putStock.
        QTest::newRow("stock-in sold since") << &SlipDesigns::StockIn << "3/30" << shortStock << "3.00 / 30.00 / 10.00";
        // Taking 5 / 50 from 8 / 50 would leave 3 units worth 0, and that is refused too.
        QTest::newRow("stock left without value") << &SlipDesigns::StockIn << "8/50" << shortStock << "8.00 / 50.00 / 10.00";
        // Deleting a return brings its 5 / 50 back, so -2 / -20 becomes 3 / 30.
        QTest::newRow("purchase return") << &SlipDesigns::PurchaseReturn << "-2/-20"
                                         << "done"
                                         << "3.00 / 30.00 / 10.00";
        QTest::newRow("sale") << &SlipDesigns::Sale << "3/30"
                              << "done"
                              << "8.00 / 80.00 / 10.00";
        // Deleting a sale adds back 5 at its cost of 50. From -5 / -50 that reaches 0 / 0, but
        // from -8 / -80 it would only reach -3 / -30, which is refused.
        QTest::newRow("sale from below zero to nothing") << &SlipDesigns::Sale << "-5/-50"
                                                         << "done"
                                                         << "0.00 / 0.00 / 0.00";
        QTest::newRow("sale far below zero") << &SlipDesigns::Sale << "-8/-80" << shortStock << "-8.00 / -80.00 / 10.00";
        // Deleting a sales return takes 5 / 50 out: 7 / 70 leaves 2 / 20, while 1 / 10 is too
        // little to allow it.
        QTest::newRow("sales return") << &SlipDesigns::SalesReturn << "7/70"
                                      << "done"
                                      << "2.00 / 20.00 / 10.00";
        QTest::newRow("sales return sold since") << &SlipDesigns::SalesReturn << "1/10" << shortStock << "1.00 / 10.00 / 10.00";
        QTest::newRow("loss") << &SlipDesigns::Loss << "1/10"
                              << "done"
                              << "6.00 / 60.00 / 10.00";
        // Deleting a loss adds 5 / 50 back and goes ahead even while the stock stays below zero:
        // -9 / -90 becomes -4 / -40.
        QTest::newRow("loss from below zero") << &SlipDesigns::Loss << "-9/-90"
                                              << "done"
                                              << "-4.00 / -40.00 / 10.00";
        // -5 / -48 plus 5 / 50 gives 0 / 2. The quantity reaches zero, but the value 2 and the
        // average 10 stay, unlike the stock-in row that empties.
        QTest::newRow("loss back to nothing keeps the average") << &SlipDesigns::Loss << "-5/-48"
                                                                << "done"
                                                                << "0.00 / 2.00 / 10.00";
    }
    void takeBack()
    {
        QFETCH(const SlipDesign*, design);
        QFETCH(QString, stockThen);
        // Stock starts at 0 / 0 with an average of 10. The sales line costs 10 each, and the other
        // line is 5 @ 10 with an amount of 45, so each slip moves 5 / 50; the amount 45 is not
        // what the stock moves by.
        putStock(A, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("10"));
        const SlipLine l = design->family == SlipFamily::Sales
                               ? salesLine(A, QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("60.00"),
                                           QStringLiteral("10"))
                               : line(A, QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("45"));
        const QString number = design->letter + QStringLiteral("0000001");
        saveSlip(*design, header(number), {l});
        const QStringList level = stockThen.split(QLatin1Char('/'));
        // The stock is overwritten after the save, so the deletion sees the data row's level
        // rather than what the save left.
        setStock(A, level[0], level[1]);
        const QStringList before = wholeBooks();

        const QString outcome = deleteSlip(*design, number);
        QTEST(outcome, "outcome");
        QTEST(stockOf(A), "stockAfter");
        // A refusal must change nothing in the books, and a deletion must leave the design's line
        // table empty.
        if (outcome.startsWith(QLatin1String("refused")))
            QCOMPARE(wholeBooks(), before);
        else
            QCOMPARE(rowsOf(QStringLiteral("select * from ") + design->lineTable), QStringList());
    }

    // Stored figures with a fifth decimal (as books of the first version
    // hold): the deletion takes back the line's figure rounded once to the
    // cent (a product reads its factors at four decimals), and the row keeps
    // its own digits; the stock query rounds them once.
    void aStoredFifthDecimalIsRoundedOnce_data()
    {
        QTest::addColumn<const SlipDesign*>("design");
        QTest::addColumn<QString>("line");      // 数量 x 单价, or a sales line's 数量 and 成本金额
        QTest::addColumn<QString>("stockThen"); // 库存量 / 金额 as stored
        QTest::addColumn<QString>("stored");    // 库存量/金额/均价 after, as stored
        QTest::addColumn<QString>("stockAfter");
        // 0.00495 rounded to the cent is 0.00, so deleting the sale adds 1 unit and no value to 1
        // / 1, which gives 2 / 1.
        QTest::newRow("sale's cost amount") << &SlipDesigns::Sale << "1 0.00495"
                                            << "1/1"
                                            << "2/1/0.5"
                                            << "2.00 / 1.00 / 0.50";
        // 0.00496 also takes back 0.00. 3 / 1.00995 becomes 2 / 1.00995 as stored, and the stock
        // query shows the value as 1.01.
        QTest::newRow("sales return's cost amount") << &SlipDesigns::SalesReturn << "1 0.00496"
                                                    << "3/1.00995"
                                                    << "2/1.00995/0.5"
                                                    << "2.00 / 1.01 / 0.50";
        // Deleting the stock-in takes back 1 / 1 from 2 / 2.00495. The stored value keeps its
        // digits as 1.00495, and the query shows 1.00.
        QTest::newRow("stock value") << &SlipDesigns::StockIn << "1 1"
                                     << "2/2.00495"
                                     << "1/1.00495/1"
                                     << "1.00 / 1.00 / 1.00";
        // Deleting the loss adds 1 / 1 to a quantity of 1.00495. The stored 2.00495 is shown as
        // 2.00.
        QTest::newRow("stock quantity") << &SlipDesigns::Loss << "1 1"
                                        << "1.00495/1"
                                        << "2.00495/2/1"
                                        << "2.00 / 2.00 / 1.00";
        // 1 x 2.0001 takes back 2.00.
        QTest::newRow("a product of a fifth decimal at four") << &SlipDesigns::StockIn << "1 2.00005"
                                                              << "3/3.00505"
                                                              << "2/1.00505/0.5"
                                                              << "2.00 / 1.01 / 0.50";
    }
    void aStoredFifthDecimalIsRoundedOnce()
    {
        QFETCH(const SlipDesign*, design);
        QFETCH(QString, line);
        QFETCH(QString, stockThen);
        putStock(A, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"));
        const QString number = design->letter + QStringLiteral("0000001");
        // The slip is saved with a plain 1 @ 1 line. Its stored line figures and the stock are
        // then overwritten with the data row's values.
        saveSlip(*design, header(number), {SlipBooks::line(A, QStringLiteral("1"), QStringLiteral("1"))});
        const QStringList figures = line.split(QLatin1Char(' '));
        execute(QStringLiteral("update %1 set 数量 = ?, %2 = ?")
                    .arg(design->lineTable,
                         design->family == SlipFamily::Sales ? QStringLiteral("成本金额") : QStringLiteral("单价")),
                {Module2::Val(figures[0]), Module2::Val(figures[1])});
        const QStringList level = stockThen.split(QLatin1Char('/'));
        execute(QStringLiteral("update 库存 set 库存量 = ?, 金额 = ?"), {Module2::Val(level[0]), Module2::Val(level[1])});

        QCOMPARE(deleteSlip(*design, number), QStringLiteral("done"));
        QTEST(storedStockOf(A), "stored");
        QTEST(stockOf(A), "stockAfter");
    }

    // A save moves a stored value with a fifth decimal by the line's figure,
    // and keeps its digits.
    void aSaveRoundsTheStoredValueOnce()
    {
        putStock(A, QStringLiteral("1"), QStringLiteral("1.00495"), QStringLiteral("1"));
        // 1 @ 1 adds 1 / 1 to 1 / 1.00495. The stored value keeps 2.00495, and only the stock
        // query shows 2.00.
        saveSlip(SlipDesigns::StockIn, header(QStringLiteral("R0000001")), {line(A, QStringLiteral("1"), QStringLiteral("1"))});
        QCOMPARE(storedStockOf(A), QStringLiteral("2/2.00495/1"));
        QCOMPARE(stockOf(A), QStringLiteral("2.00 / 2.00 / 1.00"));
    }

    // Deleting a slip takes back what its save moved, a discounted line included.
    void saveThenDeleteLeavesTheStock_data()
    {
        QTest::addColumn<const SlipDesign*>("design");
        QTest::newRow("stock-in") << &SlipDesigns::StockIn;
        QTest::newRow("purchase return") << &SlipDesigns::PurchaseReturn;
        QTest::newRow("sale") << &SlipDesigns::Sale;
        QTest::newRow("sales return") << &SlipDesigns::SalesReturn;
        QTest::newRow("loss") << &SlipDesigns::Loss;
    }
    void saveThenDeleteLeavesTheStock()
    {
        QFETCH(const SlipDesign*, design);
        putStock(A, QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("2.5"));
        // A discount of 90 makes the line amounts 7.2 for 4 @ 2 and 10.80 for 4 @ 3. The deletion
        // must still take back exactly what the save moved, leaving 10 / 25 / 2.5.
        SlipHeader h = header(design->letter + QStringLiteral("0000001"));
        h.discount = amount(QStringLiteral("90"));
        const SlipLine l = design->family == SlipFamily::Sales
                               ? salesLine(A, QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("10.80"),
                                           QStringLiteral("2.5"))
                               : line(A, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("7.2"));
        saveSlip(*design, h, {l});
        QCOMPARE(deleteSlip(*design, h.number), QStringLiteral("done"));
        QCOMPARE(stockOf(A), QStringLiteral("10.00 / 25.00 / 2.50"));
    }

    // Every line is checked, a later line of a goods from the earlier one's
    // result, before anything is written.
    void laterLineRefusesTheWholeSlip_data()
    {
        QTest::addColumn<QString>("secondGoods");
        QTest::newRow("other goods short") << B;
        QTest::newRow("same goods, short after the first line") << A;
    }
    void laterLineRefusesTheWholeSlip()
    {
        QFETCH(QString, secondGoods);
        putStock(A, QStringLiteral("0"), QStringLiteral("0"));
        putStock(B, QStringLiteral("0"), QStringLiteral("0"));
        saveSlip(SlipDesigns::StockIn, header(QStringLiteral("R0000001")),
                 {line(A, QStringLiteral("5"), QStringLiteral("10")),
                  line(secondGoods, QStringLiteral("5"), QStringLiteral("10"))});
        // After the save, A holds 5 / 50, or 10 / 100 when both lines are A's. With B as the
        // second goods, B's 2 cannot give back 5. With A twice, 8 less the first line's 5 leaves
        // 3, which is short of the second line's 5.
        setStock(A, secondGoods == A ? QStringLiteral("8") : QStringLiteral("5"), QStringLiteral("80"));
        setStock(B, QStringLiteral("2"), QStringLiteral("20"));
        const QStringList before = wholeBooks();
        QCOMPARE(deleteSlip(SlipDesigns::StockIn, QStringLiteral("R0000001")),
                 QStringLiteral("refused: 库存量与库存金额已小于该单号数值，不符合删除条件！"));
        QCOMPARE(wholeBooks(), before);
    }

    void goodsWithoutStockRowRefuses_data()
    {
        QTest::addColumn<const SlipDesign*>("design");
        QTest::addColumn<QString>("message");
        QTest::newRow("stock-in") << &SlipDesigns::StockIn << "该商品已无库存";
        QTest::newRow("sale") << &SlipDesigns::Sale << "该商品库存已无记录,不符合删除条件！";
        QTest::newRow("loss") << &SlipDesigns::Loss << "该商品库存已无记录,不符合删除条件！";
    }
    void goodsWithoutStockRowRefuses()
    {
        QFETCH(const SlipDesign*, design);
        QFETCH(QString, message);
        putStock(A, QStringLiteral("20"), QStringLiteral("200"), QStringLiteral("10"));
        putCustomer(QStringLiteral("王五"), QStringLiteral("100"));
        SlipHeader h = header(design->letter + QStringLiteral("0000001"));
        h.partner = QStringLiteral("王五");
        h.totalAmount = amount(QStringLiteral("20"));
        saveSlip(*design, h,
                 {line(A, QStringLiteral("1"), QStringLiteral("10")), line(B, QStringLiteral("1"), QStringLiteral("10"))});
        // B's stock row is removed after the save, so the deletion meets a line whose goods have
        // no stock row. The stock-in design refuses with a different message from the sale and the
        // loss.
        execute(QStringLiteral("delete from 库存 where 商品编号 = ?"), {B});
        const QStringList before = wholeBooks();
        QCOMPARE(deleteSlip(*design, h.number), QStringLiteral("refused: ") + message);
        QCOMPARE(wholeBooks(), before);
    }

    // The points a sales slip moved go back, from whoever its header names.
    void salesPointsTakenBack_data()
    {
        QTest::addColumn<const SlipDesign*>("design");
        QTest::addColumn<QString>("customerAfter");
        QTest::addColumn<QString>("introducerAfter");
        QTest::newRow("sale") << &SlipDesigns::Sale << "89"
                              << "39";
        QTest::newRow("sales return") << &SlipDesigns::SalesReturn << "111"
                                      << "61";
    }
    void salesPointsTakenBack()
    {
        QFETCH(const SlipDesign*, design);
        putStock(A, QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("10"));
        putCustomer(QStringLiteral("王五"), QStringLiteral("100"));
        putCustomer(QStringLiteral("赵六"), QStringLiteral("50"));
        SlipHeader h = header(design->letter + QStringLiteral("0000001"));
        h.partner = QStringLiteral("王五");
        h.introducer = QStringLiteral("赵六");
        // The total 10.60 counts as 11 points. After the points are reset to 100 and 50, deleting
        // the sale takes 11 from each, giving 89 and 39; deleting a sales return adds 11, giving
        // 111 and 61.
        h.totalAmount = amount(QStringLiteral("10.60"));
        saveSlip(*design, h,
                 {salesLine(A, QStringLiteral("2"), QStringLiteral("5.3"), QStringLiteral("10.60"), QStringLiteral("10"))});
        // Points of the save counted as they stand when the slip is deleted.
        execute(QStringLiteral("update 客户 set 积分 = case 名称 when '王五' then 100 else 50 end"));
        QCOMPARE(deleteSlip(*design, h.number), QStringLiteral("done"));
        QTEST(pointsOf(QStringLiteral("王五")), "customerAfter");
        QTEST(pointsOf(QStringLiteral("赵六")), "introducerAfter");
        QCOMPARE(stockOf(A), QStringLiteral("5.00 / 50.00 / 10.00"));
        // Sales and sales returns both keep their lines in 出库单明细, which must be empty after either
        // deletion.
        QCOMPARE(rowsOf(QStringLiteral("select count(*) from 出库单明细")), QStringList{QStringLiteral("0")});
    }
};

VARNHOLT_TEST(TestSlipDelete)
#include "tst_slipdelete.moc"
