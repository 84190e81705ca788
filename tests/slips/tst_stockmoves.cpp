/*
 * Checks how saving and deleting slips moves the 库存 row of one goods. Each data-driven case seeds
 * a stock level with putStock, saves a slip of the given design through write and SaveSlip, and
 * compares stockOf or storedStockOf with the expected quantity, value and average. Deletion cases
 * run DeleteSlipWithRollback on the same number and expect the seeded quantity and value back,
 * with the average recomputed from them. Sales cases pass a form cost that the expected figures
 * replace with the stored average. The last test calls RecalcAverageCost directly to fix its
 * rounding and the cases where it gives no average.
 */
#include "fixture.h"
#include "slipbooks.h"
#include "slipdelete.h"
#include "slipsave.h"
#include "stocklevel.h"

using namespace SlipBooks;

// Lets the design column of the data tables carry a SlipDesign pointer through QFETCH and QTEST.
Q_DECLARE_METATYPE(const SlipDesign*)

namespace {
// The one goods code that every test here seeds and reads.
const QString Goods = QStringLiteral("SP000001");
}

class TestStockMoves : public VarnholtTestCase {
    Q_OBJECT
private slots:
    // Stock before -> one saved line -> stock after (库存量 / 金额 / 均价).
    // A line is "quantity @ price" with its amount (sales: its unit cost).
    void savedLineMovesStock_data()
    {
        QTest::addColumn<const SlipDesign*>("design");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amountOrCost");
        QTest::addColumn<QString>("after");
        // These point into SlipDesigns; savedLineMovesStock dereferences them and branches on
        // their family.
        const SlipDesign* in = &SlipDesigns::StockIn;
        const SlipDesign* back = &SlipDesigns::PurchaseReturn;
        const SlipDesign* sale = &SlipDesigns::Sale;
        const SlipDesign* saleBack = &SlipDesigns::SalesReturn;
        const SlipDesign* count = &SlipDesigns::Stocktake;
        const SlipDesign* loss = &SlipDesigns::Loss;

        // With no row, the new row takes the line amount 45 as its value but the price 5 as its
        // average, not 45 / 10 = 4.5.
        QTest::newRow("stock-in, new row takes the discounted amount") << in << "none"
                                                                       << "10"
                                                                       << "5"
                                                                       << "45"
                                                                       << "10.00 / 45.00 / 5.00";
        // With a row, the value moves by 10 x 5 = 50 and the amount 45 is ignored: 40 + 50 = 90
        // over 20 units gives 4.50.
        QTest::newRow("stock-in moves by quantity x price") << in << "10/40/4"
                                                            << "10"
                                                            << "5"
                                                            << "45"
                                                            << "20.00 / 90.00 / 4.50";
        // 50 - 5 x 4 = 30 over 5 units gives an average of 6.00.
        QTest::newRow("purchase return") << back << "10/50/5"
                                         << "5"
                                         << "4"
                                         << "20"
                                         << "5.00 / 30.00 / 6.00";
        // At quantity zero no average can be divided out, so the stored 4.40 stays.
        QTest::newRow("purchase return to zero keeps the average") << back << "5/20/4.4"
                                                                   << "5"
                                                                   << "4"
                                                                   << "20"
                                                                   << "0.00 / 0.00 / 4.40";
        // A return with no row creates one that goes negative: -5 units, a value of -20 and an
        // average of 4.
        QTest::newRow("purchase return without a row") << back << "none"
                                                       << "5"
                                                       << "4"
                                                       << "20"
                                                       << "-5.00 / -20.00 / 4.00";
        // The sale takes out 2 at the stored average of 8, that is 16, not the form's cost of 7:
        // 80 - 16 = 64 over 8 units keeps 8.00.
        QTest::newRow("sale at the average cost") << sale << "10/80/8"
                                                  << "2"
                                                  << "9.9"
                                                  << "7"
                                                  << "8.00 / 64.00 / 8.00";
        QTest::newRow("sale to zero keeps the average") << sale << "2/16/8"
                                                        << "2"
                                                        << "9.9"
                                                        << "8"
                                                        << "0.00 / 0.00 / 8.00";
        // Selling 3 out of 1 takes out 3 x 10 = 30, which leaves -20 over -2 units, so the average
        // stays 10.00.
        QTest::newRow("sale below zero") << sale << "1/10/10"
                                         << "3"
                                         << "12"
                                         << "10"
                                         << "-2.00 / -20.00 / 10.00";
        // With no row there is no average to cost at, so the row starts at -2 units with zero
        // value and zero average.
        QTest::newRow("sale without a row creates it at no cost") << sale << "none"
                                                                  << "2"
                                                                  << "12"
                                                                  << "8"
                                                                  << "-2.00 / 0.00 / 0.00";
        // A sales return puts back 2 at the average of 8: 80 + 16 = 96 over 12 units.
        QTest::newRow("sales return") << saleBack << "10/80/8"
                                      << "2"
                                      << "9.9"
                                      << "7"
                                      << "12.00 / 96.00 / 8.00";
        QTest::newRow("sales return without a row creates it at no cost") << saleBack << "none"
                                                                          << "2"
                                                                          << "12"
                                                                          << "8"
                                                                          << "2.00 / 0.00 / 0.00";
        // 3.335 is rounded once to 3.34, so the value is 10 + 3.34 = 13.34, and 13.34 / 3 =
        // 4.4466… rounds to 4.45.
        QTest::newRow("average recomputed to the cent") << in << "2/10/5"
                                                        << "1"
                                                        << "3.335"
                                                        << "3.335"
                                                        << "3.00 / 13.34 / 4.45";
        // A count sets the row to the counted 7 at price 2, giving a value of 14, rather than
        // moving it by the amount -6, which would give 25 - 6 = 19.
        QTest::newRow("count") << count << "10/25/2.5"
                               << "7"
                               << "2"
                               << "-6"
                               << "7.00 / 14.00 / 2.00";
        // Counting zero empties the row but keeps 2.50, because a zero quantity gives no average.
        QTest::newRow("count of zero keeps the average") << count << "10/25/2.5"
                                                         << "0"
                                                         << "2"
                                                         << "-20"
                                                         << "0.00 / 0.00 / 2.50";
        // With no row, the count of -3 @ 2 becomes the row, -3 and -6, with the price as its
        // average.
        QTest::newRow("count without a row") << count << "none"
                                             << "-3"
                                             << "2"
                                             << "-6"
                                             << "-3.00 / -6.00 / 2.00";
        // A loss takes out 4 x 2 = 8, not the amount 7.2, so 25 - 8 = 17, while the average is
        // left at 2.50 instead of being recomputed to 17 / 6.
        QTest::newRow("loss by quantity x price, average untouched") << loss << "10/25/2.5"
                                                                     << "4"
                                                                     << "2"
                                                                     << "7.2"
                                                                     << "6.00 / 17.00 / 2.50";
        // Losing 2 x 5 = 10 from a value of 2 leaves -8 with no units, and the average is
        // untouched.
        QTest::newRow("loss beyond the value") << loss << "2/2/1"
                                               << "2"
                                               << "5"
                                               << "10"
                                               << "0.00 / -8.00 / 1.00";
        // This is the one design that creates no row, which is why the column check at the end
        // skips the Loss family.
        QTest::newRow("loss without a row moves nothing") << loss << "none"
                                                          << "4"
                                                          << "2"
                                                          << "8"
                                                          << "none";
    }
    // before, unless it is none, holds quantity/value/average for putStock; after is compared with
    // stockOf, which shows each figure to two decimals.
    void savedLineMovesStock()
    {
        QFETCH(const SlipDesign*, design);
        QFETCH(QString, before);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amountOrCost);
        if (before != QLatin1String("none")) {
            const QStringList level = before.split(QLatin1Char('/'));
            putStock(Goods, level[0], level[1], level[2]);
        }
        SlipLine l = line(Goods, quantity, price, amountOrCost);
        // A sales slip needs a salesLine whose cost comes from amountOrCost, and a stocktake line
        // needs a book quantity, fixed here at 10 for every count row.
        if (design->family == SlipFamily::Sales)
            l = salesLine(Goods, quantity, price, {}, amountOrCost);
        else if (design->family == SlipFamily::Stocktake)
            l.bookQuantity = amount(QStringLiteral("10"));
        // Each design saves under its own letter followed by 0000001, so each row writes a fresh
        // slip.
        const SlipOutcome outcome = write(
            [&](DbSession& s) { return SaveSlip(s, *design, header(design->letter + "0000001"), {l}); });
        QCOMPARE(outcomeText(outcome), QStringLiteral("done"));
        QTEST(stockOf(Goods), "after");
        // When the save created the row, the row must also carry the goods' category, name, spec,
        // unit and stock limits, not just the figures.
        if (before == QLatin1String("none") && design->family != SlipFamily::Loss) {
            QCOMPARE(rowsOf(QStringLiteral("select 类别, 商品名称, 规格, 单位, 库存上限, 库存下限 from 库存")),
                     QStringList{QStringLiteral("饮料 | 商品SP000001 | 500ml | 瓶 | 100 | 5")});
        }
    }

    // Each line of a goods moves its stock from where the line before left it.
    void linesOfOneGoodsMoveItInTurn()
    {
        // Two identical stock-in lines of 10 @ 5 each add 50: 40 + 100 = 140 over 30 units, and
        // 140 / 30 = 4.666… shows as 4.67.
        putStock(Goods, QStringLiteral("10"), QStringLiteral("40"), QStringLiteral("4"));
        const SlipLine l = line(Goods, QStringLiteral("10"), QStringLiteral("5"));
        QVERIFY(write([&](DbSession& s) {
            return SaveSlip(s, SlipDesigns::StockIn, header(QStringLiteral("R0000001")), {l, l});
        }));
        QCOMPARE(stockOf(Goods), QStringLiteral("30.00 / 140.00 / 4.67"));

        // For counts the later line wins: the row is set to 3 @ 2 and then to 5 @ 3, ending at 5 /
        // 15 / 3, not at a sum of the two.
        SlipLine counted = line(Goods, QStringLiteral("3"), QStringLiteral("2"));
        SlipLine recounted = line(Goods, QStringLiteral("5"), QStringLiteral("3"));
        QVERIFY(write([&](DbSession& s) {
            return SaveSlip(s, SlipDesigns::Stocktake, header(QStringLiteral("P0000001")), {counted, recounted});
        }));
        QCOMPARE(stockOf(Goods), QStringLiteral("5.00 / 15.00 / 3.00"));
    }

    // Stock-in of 10 @ 10, then of a line at three or four decimals: its
    // quantity and its quantity x price move the row, each rounded once to the
    // cent, and the deletion takes back the same figures.
    void aValueIsRoundedOnce_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("lineAmount");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("deleted");
        // 7.52 x 11.3238 = 85.154976 rounds to 85.15, so the value is 185.15 over 17.52 units,
        // which gives 10.57.
        QTest::newRow("four decimals of price") << "7.52"
                                                << "11.3238"
                                                << "85.15"
                                                << "17.52 / 185.15 / 10.57"
                                                << "10.00 / 100.00 / 10.00";
        // The quantity 0.165 rounds to 0.17, and 0.165 x 0.03 = 0.00495 rounds to 0.00, so the
        // average is 100 / 10.17 = 9.83.
        QTest::newRow("three decimals of quantity") << "0.165"
                                                    << "0.03"
                                                    << "0.00"
                                                    << "10.17 / 100.00 / 9.83"
                                                    << "10.00 / 100.00 / 10.00";
        // 1.2345 x 6.7891 = 8.3811… gives 8.38 from the unrounded quantity; 1.23 x 6.7891 would
        // have given 8.35.
        QTest::newRow("four decimals of both") << "1.2345"
                                               << "6.7891"
                                               << "8.38"
                                               << "11.23 / 108.38 / 9.65"
                                               << "10.00 / 100.00 / 10.00";
    }
    // The first save of 10 @ 10 sets the row to 10/100/10; the second slip is then deleted by
    // number, and the row must return exactly to those figures.
    void aValueIsRoundedOnce()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, lineAmount);
        // Runs one SaveSlip inside write and turns its outcome into text so it can be compared
        // with done.
        const auto save = [](const QString& number, const SlipLine& l) {
            return outcomeText(write([&](DbSession& s) { return SaveSlip(s, SlipDesigns::StockIn, header(number), {l}); }));
        };
        QCOMPARE(save(QStringLiteral("R0000001"), line(Goods, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("100"))),
                 QStringLiteral("done"));
        QCOMPARE(save(QStringLiteral("R0000002"), line(Goods, quantity, price, lineAmount)), QStringLiteral("done"));
        QTEST(stockOf(Goods), "saved");
        QCOMPARE(outcomeText(write(
                     [](DbSession& s) { return DeleteSlipWithRollback(s, SlipDesigns::StockIn, QStringLiteral("R0000002")); })),
                 QStringLiteral("done"));
        QTEST(stockOf(Goods), "deleted");
    }

    // A save and its deletion: the line moves 库存.金额 by one figure rounded
    // once at the cent, the deletion takes back that figure, and the row comes
    // back to its stored digits; 均价 is recomputed from them to the cent.
    // before and saved are 库存量 / 金额 / 均价 as stored; a sales line's cost
    // is its quantity at the stored 均价.
    void aSaveAndItsDeletionLeaveTheRow_data()
    {
        // averageAfter is the 均价 after deletion; the quantity and value must come back to the
        // before figures exactly as written.
        QTest::addColumn<const SlipDesign*>("design");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("averageAfter");
        const SlipDesign* in = &SlipDesigns::StockIn;
        const SlipDesign* back = &SlipDesigns::PurchaseReturn;
        const SlipDesign* sale = &SlipDesigns::Sale;
        const SlipDesign* saleBack = &SlipDesigns::SalesReturn;
        const SlipDesign* loss = &SlipDesigns::Loss;
        // Names each row as kind, figure, so the same four figures can be read across designs.
        const auto row = [](const char* kind, const char* figure) -> QTestData& { return QTest::addRow("%s, %s", kind, figure); };

        // 0.005 rounds half up to 0.01, so 10.01 over 11 gives 0.91; after deletion, 10 / 10
        // recomputes to 1.
        row("stock-in", "1 x 0.0050") << in << "10/10/1"
                                      << "1"
                                      << "0.005"
                                      << "11/10.01/0.91"
                                      << "1";
        // 3 x 0.335 = 1.005 rounds to 1.01, and 11.01 / 13 = 0.8469… gives 0.85.
        row("stock-in", "3 x 0.335") << in << "10/10/1"
                                     << "3"
                                     << "0.335"
                                     << "13/11.01/0.85"
                                     << "1";
        row("stock-in", "1000 x 0.1234") << in << "10/10/1"
                                         << "1000"
                                         << "0.1234"
                                         << "1010/133.4/0.13"
                                         << "1";
        // The stored value 8.991 keeps its third decimal through the move: 9.891 / 11 = 0.8991 is
        // stored as 0.9, and storedStockOf shows the figures as stored.
        row("stock-in", "a value of four decimals") << in << "10/8.991/0.9"
                                                    << "1"
                                                    << "0.9"
                                                    << "11/9.891/0.9"
                                                    << "0.9";
        row("purchase return", "1 x 0.0050") << back << "10/10/1"
                                             << "1"
                                             << "0.005"
                                             << "9/9.99/1.11"
                                             << "1";
        row("purchase return", "3 x 0.335") << back << "10/10/1"
                                            << "3"
                                            << "0.335"
                                            << "7/8.99/1.28"
                                            << "1";
        // Taking out 123.4 leaves 176.6 over 1000 units, so 0.1766 becomes 0.18; deletion
        // recomputes 300 / 2000 = 0.15.
        row("purchase return", "1000 x 0.1234") << back << "2000/300/0.15"
                                                << "1000"
                                                << "0.1234"
                                                << "1000/176.6/0.18"
                                                << "0.15";
        row("purchase return", "a value of four decimals") << back << "10/8.991/0.9"
                                                           << "1"
                                                           << "0.9"
                                                           << "9/8.091/0.9"
                                                           << "0.9";
        // The cost is 1 unit at the stored 0.005, rounded to 0.01, whatever the form's cost of 7;
        // 0.04 / 9 = 0.0044 is stored as 0, and deletion recomputes 0.05 / 10 as 0.01 rather than
        // restoring 0.005.
        row("sale", "1 x 0.0050") << sale << "10/0.05/0.005"
                                  << "1"
                                  << "1"
                                  << "9/0.04/0"
                                  << "0.01";
        // 3 x 0.335 = 1.005 goes out as 1.01: 2.34 / 7 = 0.334 gives 0.33, and deletion gives 3.35
        // / 10, which rounds to 0.34.
        row("sale", "3 x 0.335") << sale << "10/3.35/0.335"
                                 << "3"
                                 << "1"
                                 << "7/2.34/0.33"
                                 << "0.34";
        // Selling all 1000 leaves no units, so the four-decimal average 0.1234 stays until
        // deletion recomputes 123.4 / 1000 as 0.12.
        row("sale", "1000 x 0.1234") << sale << "1000/123.4/0.1234"
                                     << "1000"
                                     << "1"
                                     << "0/0/0.1234"
                                     << "0.12";
        row("sale", "a value of four decimals") << sale << "10/8.991/0.9"
                                                << "1"
                                                << "1"
                                                << "9/8.091/0.9"
                                                << "0.9";
        // The return adds 0.01, and 0.06 / 11 = 0.0054… rounds to 0.01.
        row("sales return", "1 x 0.0050") << saleBack << "10/0.05/0.005"
                                          << "1"
                                          << "1"
                                          << "11/0.06/0.01"
                                          << "0.01";
        row("sales return", "3 x 0.335") << saleBack << "10/3.35/0.335"
                                         << "3"
                                         << "1"
                                         << "13/4.36/0.34"
                                         << "0.34";
        row("sales return", "1000 x 0.1234") << saleBack << "1000/123.4/0.1234"
                                             << "1000"
                                             << "1"
                                             << "2000/246.8/0.12"
                                             << "0.12";
        row("sales return", "a value of four decimals") << saleBack << "10/8.991/0.9"
                                                        << "1"
                                                        << "1"
                                                        << "11/9.891/0.9"
                                                        << "0.9";
        // A loss moves the value by the rounded quantity x price but leaves the average as stored,
        // so 1 stays even at 9.99 over 9 units.
        row("loss", "1 x 0.0050") << loss << "10/10/1"
                                  << "1"
                                  << "0.005"
                                  << "9/9.99/1"
                                  << "1";
        row("loss", "3 x 0.335") << loss << "10/10/1"
                                 << "3"
                                 << "0.335"
                                 << "7/8.99/1"
                                 << "1";
        row("loss", "1000 x 0.1234") << loss << "2000/300/0.15"
                                     << "1000"
                                     << "0.1234"
                                     << "1000/176.6/0.15"
                                     << "0.15";
        row("loss", "a value of four decimals") << loss << "10/8.991/0.9"
                                                << "1"
                                                << "0.9"
                                                << "9/8.091/0.9"
                                                << "0.9";
    }
    // Seeds the row from before, saves one line, checks the stored row, deletes the slip by
    // number, and then expects the seeded quantity and value with averageAfter.
    void aSaveAndItsDeletionLeaveTheRow()
    {
        QFETCH(const SlipDesign*, design);
        QFETCH(QString, before);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        const QStringList level = before.split(QLatin1Char('/'));
        putStock(Goods, level[0], level[1], level[2]);
        const QString number = design->letter + QStringLiteral("0000001");
        // The form's cost is what the save must not take on trust.
        const SlipLine l = design->family == SlipFamily::Sales ? salesLine(Goods, quantity, price, {}, QStringLiteral("7"))
                                                               : line(Goods, quantity, price);
        QCOMPARE(outcomeText(write([&](DbSession& s) { return SaveSlip(s, *design, header(number), {l}); })),
                 QStringLiteral("done"));
        QTEST(storedStockOf(Goods), "saved");
        QCOMPARE(outcomeText(write([&](DbSession& s) { return DeleteSlipWithRollback(s, *design, number); })),
                 QStringLiteral("done"));
        QFETCH(QString, averageAfter);
        // Only the average may differ from before, because deletion recomputes it from the
        // restored quantity and value.
        QCOMPARE(storedStockOf(Goods), (QStringList{level[0], level[1], averageAfter}.join(QLatin1Char('/'))));
    }

    // A sale stores as its cost what its stock move took, line by line: two
    // lines of one goods at a two-decimal average (3 units worth 100.00).
    void theHeaderAddsTheStoredCosts()
    {
        // 100 over 3 is stored as 33.33, so the first unit costs 33.33. That leaves 66.67 over 2,
        // which recomputes to 33.335 and rounds to 33.34, so the second unit costs 33.34.
        putStock(Goods, QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("33.33"));
        SlipHeader h = header(QStringLiteral("C0000001"));
        // What a form showing 33.33 a unit would send.
        h.totalAmount = amount(QStringLiteral("100"));
        // These totals assume a cost of 33.33 twice; the saved header must instead add up the
        // stored line costs.
        h.totalCost = amount(QStringLiteral("66.66"));
        h.totalProfit = amount(QStringLiteral("33.34"));
        const SlipLine first = salesLine(Goods, QStringLiteral("1"), QStringLiteral("50"), {}, QStringLiteral("33.33"));
        const SlipLine second = salesLine(Goods, QStringLiteral("1"), QStringLiteral("50.00"), {}, QStringLiteral("33.33"));
        QVERIFY(write([&](DbSession& s) { return SaveSlip(s, SlipDesigns::Sale, h, {first, second}); }));
        // Each line's profit is 50 minus its stored cost: 16.67 and 16.66.
        QCOMPARE(rowsOf(QStringLiteral("select 成本金额, 利润金额 from 出库单明细 order by rowid")),
                 (QStringList{QStringLiteral("33.33 | 16.67"), QStringLiteral("33.34 | 16.66")}));
        // 33.33 + 33.34 = 66.67 and 100 - 66.67 = 33.33, which replace the header's 66.66 and
        // 33.34.
        QCOMPARE(rowsOf(QStringLiteral("select 合计成本, 合计利润 from 出库单")), QStringList{QStringLiteral("66.67 | 33.33")});
        // One unit is left, with a value of 100 - 66.67 = 33.33.
        QCOMPARE(storedStockOf(Goods), QStringLiteral("1/33.33/33.33"));
        QVERIFY(write([](DbSession& s) { return DeleteSlipWithRollback(s, SlipDesigns::Sale, QStringLiteral("C0000001")); }));
        // Deletion restores 3/100, and 100 / 3 recomputes to 33.33.
        QCOMPARE(storedStockOf(Goods), QStringLiteral("3/100/33.33"));
    }

    // average is the expected money text, or keeps when RecalcAverageCost gives no value; this
    // matches the rows above where a zero quantity leaves the stored average.
    void averageCostRule_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("average");
        // 46 / 3 = 15.333… gives 15.33, and two negatives give a positive 2.50.
        QTest::newRow("value over quantity") << "3"
                                             << "46"
                                             << "15.33";
        QTest::newRow("below zero too") << "-4"
                                        << "-10"
                                        << "2.50";
        QTest::newRow("no quantity") << "0"
                                     << "5"
                                     << "keeps";
        // The quantity is judged at the cent: 0.004 counts as zero and gives no average, while
        // 0.005 reaches a hundredth, so 0.05 / 0.005 gives 10.00.
        QTest::newRow("less than half a hundredth") << "0.004"
                                                    << "5"
                                                    << "keeps";
        QTest::newRow("half a hundredth counts") << "0.005"
                                                 << "0.05"
                                                 << "10.00";
    }
    void averageCostRule()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, value);
        // Both inputs are wrapped as ExactSum before the call, and the result is checked for
        // presence before it is formatted as money.
        const auto average = RecalcAverageCost(ExactSum::of(amount(quantity)), ExactSum::of(amount(value)));
        QTEST(average ? average->toMoneyText() : QStringLiteral("keeps"), "average");
    }
};

VARNHOLT_TEST(TestStockMoves)
#include "tst_stockmoves.moc"
