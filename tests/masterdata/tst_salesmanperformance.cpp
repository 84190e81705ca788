/*
 * Checks ReadSalesmanPerformance against a fixed set of sale and return lines written into 出库单明细,
 * and how SalesmanPerformance turns its exact sums into shown money. Each data row of
 * figuresOfOneSalesman inserts every line, reads one salesman with an optional period, and
 * compares the listed date-and-goods pairs and six totals: sales, profit, returns, profit given
 * back, net sales and net profit. sumsKeepTheExactAmounts sets the ExactSum fields by hand to show
 * the rounding, and failureIsAnError makes every statement on the lines table fail.
 */
#include "dbsession.h"
#include "fixture.h"
#include "salesmanperformance.h"

namespace {
// One row of 出库单明细: amount and profit as stored doubles, and kind telling a sale (出库) from a
// return (退货).
struct Line {
    const char* date;
    const char* goods;
    double amount;
    double profit;
    const char* salesman;
    const char* kind;
};

// Lines of 2024-03 for 李明 and his colleague 李; dates out of order on purpose.
const Line Lines[] = {
    {"2024-03-02", "可乐", 10.4, 2.1, "李", "出库"},
    {"2024-03-05", "雪碧", 89.6, 20.0, "李", "出库"},
    {"2024-03-01", "芬达", 50.0, 5.0, "李明", "出库"},
    {"2024-03-03", "雪碧", 30.0, 6.5, "李", "退货"},
    {"2024-03-04", "可乐", 7.0, 1.0, "李明", "退货"},
    {"2024-03-02", "橙汁", 5.0, 1.0, "O'Brien", "出库"},
    {"2024-03-02", "矿泉水", 3.0, 0.5, "", "出库"},
    // Added as doubles these give 432.92.
    {"2024-03-06", "可乐", 30.28, 1.0, "张", "出库"},
    {"2024-03-06", "雪碧", 402.645, 2.0, "张", "出库"},
    // Two sales past the limit together, less a return within it.
    {"2024-03-07", "可乐", 99999999999.0, 1.0, "王", "出库"},
    {"2024-03-07", "雪碧", 99999999999.0, 1.0, "王", "出库"},
    {"2024-03-08", "可乐", 99999999999.0, 1.0, "王", "退货"},
};
}

class TestSalesmanPerformance : public VarnholtTestCase {
    Q_OBJECT

    void addLines()
    {
        // Each line goes in under the same order number C0000001.
        auto conn = Mod1::OpenConn();
        QVERIFY(conn);
        for (const Line& line : Lines) {
            auto done = conn->insert(QStringLiteral("出库单明细"), {{"单号", QStringLiteral("C0000001")},
                                                                    {"日期", QString::fromUtf8(line.date)},
                                                                    {"商品名称", QString::fromUtf8(line.goods)},
                                                                    {"金额", line.amount},
                                                                    {"利润金额", line.profit},
                                                                    {"业务员", QString::fromUtf8(line.salesman)},
                                                                    {"类别2", QString::fromUtf8(line.kind)}});
            QVERIFY2(done, qPrintable(done ? QString() : done.error().text()));
        }
    }

    // Lists each line as its date and goods joined by a space, in the order the read returned
    // them, so the data rows check the order too.
    static QStringList dates(const SalesLines& lines)
    {
        QStringList result;
        for (const SalesLine& line : lines.lines)
            result << line.date + QLatin1Char(' ') + line.goods;
        return result;
    }

private slots:
    void figuresOfOneSalesman_data()
    {
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("sales");
        QTest::addColumn<QStringList>("returns");
        QTest::addColumn<QStringList>("totals");

        // Lines of the longer name that starts with the same character are not counted: sales 10.4
        // + 89.6 = 100.00, returns 30.00, net 70.00.
        QTest::newRow("all dates, newest first; 李明's lines not counted for 李")
            << "李" << QString() << QString() << QStringList{"2024-03-05 雪碧", "2024-03-02 可乐"}
            << QStringList{"2024-03-03 雪碧"} << QStringList{"100.00", "22.10", "30.00", "6.50", "70.00", "15.60"};
        QTest::newRow("the longer name only its own")
            << "李明" << QString() << QString() << QStringList{"2024-03-01 芬达"} << QStringList{"2024-03-04 可乐"}
            << QStringList{"50.00", "5.00", "7.00", "1.00", "43.00", "4.00"};
        // Both ends of the period count: a sale of 10.40 on the first day and a return of 30.00 on
        // the second give net −19.60 and net profit 2.10 − 6.50 = −4.40.
        QTest::newRow("a period, both ends included")
            << "李"
            << "2024-03-02"
            << "2024-03-03" << QStringList{"2024-03-02 可乐"} << QStringList{"2024-03-03 雪碧"}
            << QStringList{"10.40", "2.10", "30.00", "6.50", "-19.60", "-4.40"};
        QTest::newRow("one day") << "李"
                                 << "2024-03-05"
                                 << "2024-03-05" << QStringList{"2024-03-05 雪碧"} << QStringList{}
                                 << QStringList{"89.60", "20.00", "0.00", "0.00", "89.60", "20.00"};
        // A period whose first day lies after its last lists nothing and gives zero totals.
        QTest::newRow("first day after the last")
            << "李"
            << "2024-03-05"
            << "2024-03-01" << QStringList{} << QStringList{} << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        // The line stored with an empty salesman is not matched by an empty name.
        QTest::newRow("an empty name counts nothing") << "" << QString() << QString() << QStringList{} << QStringList{}
                                                      << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        // The quote in the name is matched as an ordinary character.
        QTest::newRow("a quote is a character") << "O'Brien" << QString() << QString() << QStringList{"2024-03-02 橙汁"}
                                                << QStringList{} << QStringList{"5.00", "1.00", "0.00", "0.00", "5.00", "1.00"};
        // 30.28 + 402.645 is 432.925 in decimal; summed as doubles it rounds to 432.92, so 432.93
        // shows the stored amounts are summed exactly.
        QTest::newRow("the stored amounts summed exactly")
            << "张" << QString() << QString() << QStringList{"2024-03-06 可乐", "2024-03-06 雪碧"} << QStringList{}
            << QStringList{"432.93", "3.00", "0.00", "0.00", "432.93", "3.00"};
        // The two sales sum to 199999999998, past the limit, and show 超出范围; returns and net,
        // 99999999999 each, still fit, so net is worked from the sums and not from the text shown.
        QTest::newRow("only a figure whose own value passes the limit is out of range")
            << "王" << QString() << QString() << QStringList{"2024-03-07 可乐", "2024-03-07 雪碧"}
            << QStringList{"2024-03-08 可乐"}
            << QStringList{"超出范围", "2.00", "99999999999.00", "1.00", "99999999999.00", "1.00"};
        QTest::newRow("no lines") << "王五" << QString() << QString() << QStringList{} << QStringList{}
                                  << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
    }

    void figuresOfOneSalesman()
    {
        QFETCH(QString, salesman);
        QFETCH(QString, first);
        QFETCH(QString, last);
        addLines();
        std::optional<DatePeriod> period;
        // An empty first date means no period at all, so every date is read.
        if (!first.isEmpty())
            period = DatePeriod{first, last};
        auto conn = Mod1::OpenConn();
        auto read = ReadSalesmanPerformance(*conn, salesman, period);
        QVERIFY(read);
        QTEST(dates(read->sales), "sales");
        QTEST(dates(read->returns), "returns");
        QTEST((QStringList{read->salesTotal(), read->profitTotal(), read->returnsTotal(), read->profitBack(), read->netSales(),
                           read->netProfit()}),
              "totals");
    }

    void sumsKeepTheExactAmounts()
    {
        SalesmanPerformance figures;
        figures.sales.lines.append({"2024-03-01", "可乐", 10.4, 0.4});
        // 10.4 as an exact sum shows 10.40, with no trace of the double's error.
        figures.sales.amount = ExactSum::of(10.4);
        figures.sales.profit = ExactSum::of(0.4);
        QCOMPARE(figures.salesTotal(), QStringLiteral("10.40"));
        QCOMPARE(figures.profitTotal(), QStringLiteral("0.40"));

        // The net figures are the shown totals less the shown returns.
        figures.sales.amount = ExactSum::of(10.004);
        // 10.004 shows 10.00 and 0.006 shows 0.01, so net sales is 10.00 − 0.01 = 9.99, where the
        // unrounded 9.998 would have shown 10.00.
        figures.returns.amount = ExactSum::of(0.006);
        QCOMPARE(figures.salesTotal(), QStringLiteral("10.00"));
        QCOMPARE(figures.returnsTotal(), QStringLiteral("0.01"));
        QCOMPARE(figures.netSales(), QStringLiteral("9.99"));
        figures.sales.amount = ExactSum::of(0.3);
        figures.returns.amount = ExactSum::of(0.1);
        QCOMPARE(figures.netSales(), QStringLiteral("0.20"));
    }

    void failureIsAnError()
    {
        // Every statement naming 出库单明细 fails with code 10, so the read cannot reach its lines.
        Database::setFailureHook([](const QString& sql) -> std::optional<DbError> {
            if (sql.contains(QStringLiteral("出库单明细")))
                return DbError{10, QStringLiteral("disk I/O error")};
            return std::nullopt;
        });
        auto conn = Mod1::OpenConn();
        auto read = ReadSalesmanPerformance(*conn, QStringLiteral("李"));
        QVERIFY(!read);
        // The failure comes back as an error whose text is built from the code and the message.
        QCOMPARE(read.error().text(), QStringLiteral("Error 10: disk I/O error"));
    }
};

VARNHOLT_TEST(TestSalesmanPerformance)
#include "tst_salesmanperformance.moc"
