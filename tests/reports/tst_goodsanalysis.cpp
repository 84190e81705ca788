/*
 * Tests the sales analysis reads against small books of lines: goods grouped by profit, the month
 * trend, goods counts, the splitting of a period into whole months and edge days, and the query
 * plans behind them. Most tests add lines through AnalysisBook, read through Database::read with a
 * SalesFilter, and compare the result rendered as text. The helpers in the anonymous namespace
 * wrap the two reads used most and turn groups into comparable rows. Data-driven tests pair a
 * _data function, whose rows fill named columns, with a body that fetches those columns and checks
 * against them.
 */
#include "analysisbook.h"
#include "fixture.h"
#include "goodsanalysis.h"
#include "salesperiod.h"

namespace {
// A whole calendar month, the period most tests filter on; lines dated outside it, such as
// 2024-02-29, must drop out of every read that uses it.
const DatePeriod March{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

// Each group as "name sales profit margin", the sums whole, the margin "" when none.
QStringList shown(const SalesGroups& groups)
{
    // One row per group in the order the read returned them, so comparing the lists also checks
    // the sort order.
    QStringList rows;
    for (const SalesGroup& group : groups.groups) {
        // An absent margin renders as an empty last field, so such a row ends in a space, as in
        // "赠品 0 -3 ".
        const auto& margin = group.marginPercent;
        rows << QStringList{group.name.toString(), group.sales.toPlainText(), group.profit.toPlainText(),
                            margin ? margin->toPlainText() : QString()}
                    .join(QLatin1Char(' '));
    }
    return rows;
}

// The result is a DbResult, so callers check it for success before dereferencing the series.
DbResult<ReportSeries> monthTrend(const SalesFilter& filter)
{
    return Database::read([&](DbSession& s) { return ReadMonthTrend(s, filter); });
}

DbResult<SalesGroups> goodsByProfit(const SalesFilter& filter)
{
    return Database::read([&](DbSession& s) {
        // The third field is the descending flag, as the customers lambda further down names it:
        // goods sorted by profit, highest first.
        return ReadSalesGroups(s, {SalesGroupBy::Goods, SalesOrder::ByProfit, true}, filter);
    });
}
}

class TestGoodsAnalysis : public VarnholtTestCase {
    Q_OBJECT

private slots:
    // Each row gives the four filter texts in SalesFilter order and the groups expected for the
    // fixed lines added in the test body.
    void filtersAreBoundContainsMatches_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<QStringList>("groups");

        // Rows in descending profit order, 16, 4, 2; margins are profit over sales times 100, so
        // 16 of 80 gives 20. 可乐 never appears because its line has no customer, and the February
        // 雪碧 line falls outside March.
        const QStringList all{"雪碧 80 16 20", "50%果汁 20 4 20", "O'Neil 10 2 20"};
        QTest::newRow("empty filters leave out lines without a customer") << ""
                                                                          << ""
                                                                          << ""
                                                                          << "" << all;
        // Only O'Neil holds a quote, so a match on it shows the quote is taken as a plain
        // character of the filter text.
        QTest::newRow("a quote is a character") << ""
                                                << "'"
                                                << ""
                                                << "" << QStringList{all[2]};
        QTest::newRow("a typed % matches anything") << ""
                                                    << "%"
                                                    << ""
                                                    << "" << all;
        // Only 50%果汁 contains the three characters "0%果" in a row, so the % here matches only
        // itself.
        QTest::newRow("a typed % inside a text") << ""
                                                 << "0%果"
                                                 << ""
                                                 << "" << QStringList{all[1]};
        // 饮 is part of 饮料, held by O'Neil and 50%果汁; 雪碧 is 食品, and 可乐 stays out for lacking a
        // customer.
        QTest::newRow("category in part") << "饮"
                                          << ""
                                          << ""
                                          << "" << QStringList{all[1], all[2]};
        // 张 is part of 张三, the customer of the O'Neil line and of the March 雪碧 line.
        QTest::newRow("customer in part") << ""
                                          << ""
                                          << "张"
                                          << "" << QStringList{all[0], all[2]};
        QTest::newRow("salesman in part") << ""
                                          << ""
                                          << ""
                                          << "赵" << QStringList{all[0]};
        // Each filter narrows by containment: 饮料, a goods holding "N", customer 张三 and salesman 李四
        // together leave only O'Neil.
        QTest::newRow("all four") << "饮"
                                  << "N"
                                  << "张"
                                  << "李" << QStringList{all[2]};
    }

    void filtersAreBoundContainsMatches()
    {
        QFETCH(QString, category);
        QFETCH(QString, goods);
        QFETCH(QString, customer);
        QFETCH(QString, salesman);
        // Fields run type, date, goods, category, customer, salesman, sales, profit, then the
        // quantity that the goods counts sum as 销量; nullptr stands for a line without a customer.
        const AnalysisBook::Line lines[] = {
            {"出库", "2024-03-01", "O'Neil", "饮料", "张三", "李四", 10, 2, 1},
            {"出库", "2024-03-02", "50%果汁", "饮料", "王五", "李四", 20, 4, 2},
            {"出库", "2024-03-03", "可乐", "饮料", nullptr, "李四", 40, 8, 4},
            {"出库", "2024-03-04", "雪碧", "食品", "张三", "赵六", 80, 16, 8},
            {"出库", "2024-02-29", "雪碧", "食品", "张三", "赵六", 1000, 100, 1},
        };
        for (const auto& line : lines)
            AnalysisBook::addLine(line);
        // Filter fields are the period, then category, goods, customer and salesman texts, with an
        // empty text filtering nothing.
        const auto groups = goodsByProfit({March, category, goods, customer, salesman});
        QVERIFY(groups);
        QTEST(shown(*groups), "groups");
    }

    // Sums must be exact and margins rounded from those exact sums: 可乐 adds to 11.5 and 4.6, so
    // 4.6 / 11.5 * 100 gives exactly 40.
    void sumsAreExactAndMarginsRoundOnThem()
    {
        const AnalysisBook::Line lines[] = {
            // 11.5 in all, which adding the stored doubles makes 11.499999999999998.
            {"出库", "2024-03-01", "可乐", "饮料", "张三", "李四", 2.4, 1, 1},
            {"出库", "2024-03-01", "可乐", "饮料", "张三", "李四", 3.21, 1, 1},
            {"出库", "2024-03-01", "可乐", "饮料", "张三", "李四", 2.45, 1, 1},
            {"出库", "2024-03-01", "可乐", "饮料", "张三", "李四", 3.44, 1.6, 1},
            // 29 of 200 is 14.5 hundredths, where 29.0 / 200 * 100 gives 14.499999999999998.
            {"出库", "2024-03-02", "雪碧", "饮料", "张三", "李四", 200, 29, 1},
            // Sold and given back within the sales: nothing sold, a loss.
            {"出库", "2024-03-03", "赠品", "饮料", "张三", "李四", 10, -1, 1},
            {"出库", "2024-03-04", "赠品", "饮料", "张三", "李四", -10, -2, -1},
            {"出库", "2024-03-05", "果汁", "饮料", "张三", "李四", 20, -5, 1},
        };
        for (const auto& line : lines)
            AnalysisBook::addLine(line);
        const auto groups = goodsByProfit({March, {}, {}, {}, {}});
        QVERIFY(groups);
        // Descending profit order 29, 4.6, -3, -5. 赠品 nets 10 - 10 = 0 sales and -1 - 2 = -3
        // profit, so with nothing sold it has no margin; 果汁 gives -5 / 20 * 100 = -25.
        QCOMPARE(shown(*groups), (QStringList{"雪碧 200 29 14.5", "可乐 11.5 4.6 40", "赠品 0 -3 ", "果汁 20 -5 -25"}));
        // Totals over all groups: 200 + 11.5 + 0 + 20 = 231.5 sales and 29 + 4.6 - 3 - 5 = 25.6
        // profit.
        QCOMPARE(groups->sales.toMoneyText(), QStringLiteral("231.50"));
        QCOMPARE(groups->profit.toMoneyText(), QStringLiteral("25.60"));
    }

    // A group's sums, the totals of the groups and a month of the trend
    // pass the limit on the way without being out of range: only a figure
    // whose own value passes it is, whether the lines or the totals give it.
    void onlyAFigureWhoseOwnValuePassesTheLimitIsOutOfRange_data()
    {
        QTest::addColumn<QString>("last");
        // A last day of 03-05 makes March an edge read from the lines; 03-31 makes it a whole
        // month read from the totals.
        QTest::newRow("a day, from the lines") << QStringLiteral("2024-03-05");
        QTest::newRow("a month, from the totals") << QStringLiteral("2024-03-31");
    }
    // 可乐 sums to three times 99999999999 in sales, out of range, and 2 × 99999999995 - 99999999999
    // = 99999999991 in profit, a margin of 33.3333. 雪碧 sums to -199999999998, also out of range.
    // The sales total comes back to 299999999997 - 199999999998 = 99999999999, which is in range.
    void onlyAFigureWhoseOwnValuePassesTheLimitIsOutOfRange()
    {
        QFETCH(QString, last);
        // Three sales near the limit, one below cost; and sales given back.
        const AnalysisBook::Line lines[] = {
            {"出库", "2024-03-05", "可乐", "饮料", "张三", "李四", 99999999999, 99999999995, 1},
            {"出库", "2024-03-05", "可乐", "饮料", "张三", "李四", 99999999999, 99999999995, 1},
            {"出库", "2024-03-05", "可乐", "饮料", "张三", "李四", 99999999999, -99999999999, 1},
            {"出库", "2024-03-05", "雪碧", "饮料", "张三", "李四", -99999999999, 0, -1},
            {"出库", "2024-03-05", "雪碧", "饮料", "张三", "李四", -99999999999, 0, -1},
        };
        for (const auto& line : lines)
            AnalysisBook::addLine(line);
        const SalesFilter filter{{QStringLiteral("2024-03-01"), last}, {}, {}, {}, {}};
        const auto groups = goodsByProfit(filter);
        QVERIFY(groups);
        QCOMPARE(shown(*groups), (QStringList{"可乐 超出范围 99999999991 33.3333", "雪碧 超出范围 0 0"}));
        QCOMPARE(groups->sales.toMoneyText(), QStringLiteral("99999999999.00"));
        QCOMPARE(groups->profit.toMoneyText(), QStringLiteral("99999999991.00"));
        const auto trend = monthTrend(filter);
        QVERIFY(trend);
        // The series holds sales, then profit, one value per month; here only March, carrying the
        // same totals as the groups.
        QCOMPARE(trend->series, (QList<QList<double>>{{99999999999.0}, {99999999991.0}}));
    }

    // 乙 and 甲 tie at 10 while 丙 has 20, so only the tie-break decides where 乙 and 甲 fall.
    void equalSumsKeepTheOrderOfTheirNames()
    {
        for (const char* customer : {"乙", "丙", "甲"})
            AnalysisBook::addLine(
                {"出库", "2024-03-01", "可乐", "饮料", customer, "李四", customer == QByteArray("丙") ? 20.0 : 10.0, 1, 1});
        auto customers = [](bool descending) {
            const auto read = Database::read([&](DbSession& s) {
                return ReadSalesGroups(s, {SalesGroupBy::Customer, SalesOrder::BySales, descending}, {March, {}, {}, {}, {}});
            });
            QStringList names;
            // A failed read yields no names, so the comparison fails rather than dereferencing an
            // error.
            for (const SalesGroup& group : read ? read->groups : QList<SalesGroup>{})
                names << group.name.toString();
            return names;
        };
        // 乙 before 甲 in the engine's order of texts.
        QCOMPARE(customers(true), (QStringList{"丙", "乙", "甲"}));
        // Ascending puts 丙 last, yet the tied names keep the same order as in the descending read.
        QCOMPARE(customers(false), (QStringList{"乙", "甲", "丙"}));
    }

    // March sums 30 + 20.5 = 50.5 sales and 6 + 5 = 11 profit. The 退货 line dated 03-20 adds
    // nothing, May lies outside the period, and months appear in date order though the lines were
    // added out of it.
    void monthTrendRunsByMonth()
    {
        const AnalysisBook::Line lines[] = {
            {"出库", "2024-04-02", "雪碧", "饮料", "张三", "赵六", 60, 12, 12},
            {"出库", "2024-03-01", "可乐", "饮料", "张三", "李四", 30, 6, 10},
            {"出库", "2024-05-01", "可乐", "饮料", "张三", "李四", 7, 1, 1},
            {"退货", "2024-03-20", "可乐", "饮料", "张三", "李四", 10, 2, 3},
            {"出库", "2024-03-31", "可乐", "饮料", "王五", "李四", 20.5, 5, 5},
        };
        for (const auto& line : lines)
            AnalysisBook::addLine(line);
        const SalesFilter filter{{QStringLiteral("2024-03-01"), QStringLiteral("2024-04-30")}, {}, {}, {}, {}};
        const auto trend = monthTrend(filter);
        QVERIFY(trend);
        QCOMPARE(trend->categories, (QStringList{"2024-03", "2024-04"}));
        QCOMPARE(trend->series, (QList<QList<double>>{{50.5, 60}, {11, 12}}));
    }

    // Lines whose 年月 is NULL are a month of their own, named "" and first,
    // as the engine groups them, whether the day totals or the lines give
    // the months; the grouped analysis counts them by their dates.
    void aNullMonthIsAMonthOfItsOwn_data()
    {
        // Rows give the period, a customer filter and the expected months and series. All sums:
        // the NULL month holds 03-15 (20, 5) and 04-05 (4, 1); the 退货 line and the May line add
        // nothing.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QList<QList<double>>>("series");
        const QStringList all{"", "2024-03", "2024-04"};
        const QList<QList<double>> allSums{{24, 30, 60}, {6, 6, 12}};
        const QList<QList<double>> march{{20, 30}, {5, 6}};
        QTest::newRow("whole months, from the totals") << "2024-03-01"
                                                       << "2024-04-30"
                                                       << "" << all << allSums;
        QTest::newRow("days past the months") << "2024-03-01"
                                              << "2024-04-10"
                                              << "" << all << allSums;
        // Only March: the NULL month keeps just 03-15, since 04-05 lies outside.
        QTest::newRow("one month") << "2024-03-01"
                                   << "2024-03-31"
                                   << "" << QStringList{"", "2024-03"} << march;
        // February is whole but empty, and March 1 to 20 is an edge holding 03-01 (30, 6) and the
        // NULL-month 03-15 (20, 5).
        QTest::newRow("in days past a month without them") << "2024-02-01"
                                                           << "2024-03-20"
                                                           << "" << QStringList{"", "2024-03"} << march;
        // 张 drops the 王五 line of 04-05, leaving 20 and 5 in the NULL month.
        QTest::newRow("a filter text, from the lines") << "2024-03-01"
                                                       << "2024-04-30"
                                                       << "张" << all << QList<QList<double>>{{20, 30, 60}, {5, 6, 12}};
    }
    void aNullMonthIsAMonthOfItsOwn()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, customer);
        const AnalysisBook::Line lines[] = {
            {"出库", "2024-03-01", "可乐", "饮料", "张三", "李四", 30, 6, 10},
            {"出库", "2024-04-02", "雪碧", "饮料", "张三", "赵六", 60, 12, 12},
            {"出库", "2024-03-15", "可乐", "饮料", "张三", "李四", 20, 5, 5},
            {"出库", "2024-04-05", "可乐", "饮料", "王五", "李四", 4, 1, 1},
            {"退货", "2024-03-16", "可乐", "饮料", "张三", "李四", 7, 1, 1},
            {"出库", "2024-05-01", "可乐", "饮料", "张三", "李四", 9, 1, 1},
        };
        for (const auto& line : lines)
            AnalysisBook::addLine(line);
        // addLine fills 年月, so four lines are cleared afterwards to test reads that meet a NULL
        // month.
        SlipBooks::execute(QStringLiteral("update 出库单明细 set 年月 = null where 日期 in ('2024-03-15', '2024-04-05', "
                                          "'2024-03-16', '2024-05-01')"));
        const SalesFilter filter{{first, last}, {}, {}, customer, {}};
        const auto trend = monthTrend(filter);
        QVERIFY(trend);
        QTEST(trend->categories, "months");
        QTEST(trend->series, "series");

        const auto groups = goodsByProfit(filter);
        QVERIFY(groups);
        double sales = 0;
        for (double month : trend->series[0])
            sales += month;
        // The goods total must equal the sum of all trend months, the NULL month included, since
        // the grouped read places those lines by their dates.
        QCOMPARE(groups->sales.toDouble(), sales);
    }

    void countMatchesWholeNamesUnderTheFilters()
    {
        // Every goods added here is listed in this order, including those with no lines, which
        // count 0.
        for (const char* goods : {"可乐", "可%", "O'Neil", "雪碧", "冰可乐", "Cola"})
            AnalysisBook::addGoods(goods);
        const AnalysisBook::Line lines[] = {
            {"出库", "2024-03-01", "可乐", "饮料", "张三", "李四", 30, 6, 10},
            {"出库", "2024-03-02", "可乐", "饮料", "王五", "李四", 3, 1, 1.5},
            {"出库", "2024-03-03", "O'Neil", "饮料", "张三", "李四", 5, 1, 2},
            {"出库", "2024-03-04", "雪碧", "食品", "张三", "李四", 60, 12, 12},
            {"退货", "2024-03-05", "可乐", "饮料", "张三", "李四", 10, 2, 3},
            // The books compare names without regard to Latin case.
            {"出库", "2024-03-06", "COLA", "饮料", "张三", "李四", 8, 1, 4},
        };
        for (const auto& line : lines)
            AnalysisBook::addLine(line);
        auto counts = [](const SalesFilter& filter) {
            QStringList shown;
            const auto read = Database::read([&](DbSession& s) { return ReadGoodsCounts(s, filter); });
            // On a failed read the error text becomes the only row, so the failing comparison
            // shows why.
            if (!read)
                return QStringList{read.error().text()};
            for (int r = 0; r < read->count(); ++r)
                shown << read->text(r, QStringLiteral("商品名称")) + QLatin1Char(' ') + read->text(r, QStringLiteral("销量"));
            return shown;
        };
        // 可乐 counts 10 + 1.5 = 11.5 with its 退货 line left out. Names match whole, so 可% and 冰可乐
        // get nothing from 可乐's lines, and the COLA line counts 4 for Cola.
        QCOMPARE(counts({March, {}, {}, {}, {}}),
                 (QStringList{"可乐 11.5", "可% 0", "O'Neil 2", "雪碧 12", "冰可乐 0", "Cola 4"}));
        // A goods whose name has lines of another category counts only the chosen one's.
        QCOMPARE(counts({March, QStringLiteral("饮料"), {}, QStringLiteral("张"), {}}),
                 (QStringList{"可乐 10", "可% 0", "O'Neil 2", "雪碧 0", "冰可乐 0", "Cola 4"}));
    }

    // A month is read from the totals only when the period holds it whole.
    void periodsSplitAtWholeMonths_data()
    {
        // Each row gives a period and the expected parts: the whole-month span first, if any, then
        // the edge periods.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("parts");
        QTest::newRow("whole months") << "2024-01-01"
                                      << "2024-02-29"
                                      << "2024-01..2024-02";
        // December 15 to 31 and March 1 are edges around the whole months of January and February.
        QTest::newRow("edges on both sides") << "2023-12-15"
                                             << "2024-03-01"
                                             << "2024-01..2024-02 2023-12-15..2023-12-31 2024-03-01..2024-03-01";
        QTest::newRow("inside one month") << "2024-03-02"
                                          << "2024-03-30"
                                          << "2024-03-02..2024-03-30";
        // April is whole, and the days of March before it form one edge.
        QTest::newRow("across a month boundary") << "2024-03-02"
                                                 << "2024-04-30"
                                                 << "2024-04..2024-04 2024-03-02..2024-03-31";
        QTest::newRow("a day") << "2024-03-01"
                               << "2024-03-01"
                               << "2024-03-01..2024-03-01";
        // A reversed or malformed period yields no month span and is kept as one edge unchanged.
        QTest::newRow("first after last") << "2024-04-01"
                                          << "2024-03-31"
                                          << "2024-04-01..2024-03-31";
        QTest::newRow("not dates") << "2024-3-1"
                                   << "2024-03-31"
                                   << "2024-3-1..2024-03-31";
    }

    void periodsSplitAtWholeMonths()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        const PeriodParts parts = SplitPeriod({first, last});
        QStringList shown;
        // An empty firstMonth means no whole month was found, so only edges are shown.
        if (!parts.firstMonth.isEmpty())
            shown << parts.firstMonth + QStringLiteral("..") + parts.lastMonth;
        for (const DatePeriod& edge : parts.edges)
            shown << edge.first + QStringLiteral("..") + edge.last;
        QTEST(shown.join(QLatin1Char(' ')), "parts");
    }

    // The whole month from the totals and the edge days from the lines add up
    // to the lines of the period, and no line outside it.
    void periodOffMonthBoundsAddsItsEdges()
    {
        // The period spans the edge 02-29, all of March and the edge 04-01. 可乐 gets 1 + 20 = 21
        // sales and 0.5 + 2 = 2.5 profit, a margin of 11.9048. COLA and cola form one group of 7 +
        // 3 = 10 and 1 + 0.25 = 1.25, a margin of 12.5. The lines of 02-28 and 04-02 stay out.
        const AnalysisBook::Line lines[] = {
            {"出库", "2024-02-28", "可乐", "饮料", "张三", "李四", 1000, 100, 1},
            {"出库", "2024-02-29", "可乐", "饮料", "张三", "李四", 1, 0.5, 1},
            {"出库", "2024-03-15", "可乐", "饮料", "张三", "李四", 20, 2, 1},
            {"出库", "2024-03-16", "COLA", "饮料", "张三", "李四", 7, 1, 1},
            {"出库", "2024-04-01", "cola", "饮料", "张三", "李四", 3, 0.25, 1},
            {"出库", "2024-04-02", "可乐", "饮料", "张三", "李四", 2000, 200, 1},
        };
        for (const auto& line : lines)
            AnalysisBook::addLine(line);
        const auto groups = goodsByProfit({{QStringLiteral("2024-02-29"), QStringLiteral("2024-04-01")}, {}, {}, {}, {}});
        QVERIFY(groups);
        QCOMPARE(shown(*groups), (QStringList{"可乐 21 2.5 11.9048", "COLA 10 1.25 12.5"}));
    }

    // A period's whole months come from the sales totals and what they cannot
    // answer from the lines of its days: the engine sorts nothing.
    void statementsReadThePeriodAlone_data()
    {
        // Each row picks one statement by index and names what its unfiltered March plan must
        // read.
        QTest::addColumn<int>("statement");
        QTest::addColumn<QString>("totals");
        QTest::newRow("goods by profit") << 0 << "商品月计";
        QTest::newRow("customers by sales") << 1 << "客户月计";
        QTest::newRow("salesmen by sales") << 2 << "业务员月计";
        QTest::newRow("month trend") << 3 << "销售日计";
        QTest::newRow("sales count") << 4 << "商品月计";
        QTest::newRow("NULL months") << 5 << "出库单明细 USING INDEX ix_out_lines_date";
    }

    void statementsReadThePeriodAlone()
    {
        QFETCH(int, statement);
        QFETCH(QString, totals);
        // Unfiltered, a whole month must be searched in the named totals table. With every filter
        // text set, the plan must use the date index of the lines.
        const std::pair<SalesFilter, QString> filters[] = {
            {SalesFilter{March, {}, {}, {}, {}}, QStringLiteral("SEARCH ") + totals},
            {SalesFilter{March, QStringLiteral("饮"), QStringLiteral("可"), QStringLiteral("张"), QStringLiteral("李")},
             QStringLiteral("USING INDEX ix_out_lines_date")},
        };
        for (const auto& [filter, read] : filters) {
            const ReportStatement statements[] = {
                SalesGroupsStatement({SalesGroupBy::Goods, SalesOrder::ByProfit, true}, filter),
                SalesGroupsStatement({SalesGroupBy::Customer, SalesOrder::BySales, true}, filter),
                SalesGroupsStatement({SalesGroupBy::Salesman, SalesOrder::BySales, false}, filter),
                MonthTrendStatement(filter),
                GoodsCountsStatement(filter),
                UnkeyedMonthStatement({filter.period}),
            };
            // The order of this array must match the indices in the data rows; the last statement
            // takes only the period.
            const ReportStatement& chosen = statements[statement];
            const auto plan = Database::read(
                [&](DbSession& s) { return s.query(QStringLiteral("explain query plan ") + chosen.sql, chosen.params); });
            QVERIFY(plan);
            QStringList steps;
            for (int r = 0; r < plan->count(); ++r)
                steps << plan->text(r, QStringLiteral("detail"));
            const QString shown = steps.join(QLatin1Char('\n'));
            QVERIFY2(shown.contains(read), qPrintable(shown));
            // SQLite reports a temporary b-tree in its plan when it sorts or groups, so its
            // absence shows the rows come in index order.
            QVERIFY2(!shown.contains(QStringLiteral("TEMP B-TREE")), qPrintable(shown));
        }
    }
};

VARNHOLT_TEST(TestGoodsAnalysis)
#include "tst_goodsanalysis.moc"
