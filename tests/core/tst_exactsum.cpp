#include "exactsum.h"
#include "fixture.h"

#include <cmath>

// Stored figures summed as their shortest texts give them, the sum rounded
// once: never a row rounded to four decimals or to the cent first.
class TestExactSum : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aSumIsRoundedOnce_data()
    {
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("sum"); // plain text, or 超出范围
        QTest::newRow("a fifth decimal at the cent") << QVariantList{1.00495} << 2 << "1";
        QTest::newRow("a fifth decimal at four") << QVariantList{1.00495} << 4 << "1.005";
        QTest::newRow("two halves of a cent") << QVariantList{0.125, 0.125} << 2 << "0.25";
        QTest::newRow("fifth decimals that make a cent") << QVariantList{0.00495, 0.00495} << 2 << "0.01";
        QTest::newRow("below zero, half away from zero") << QVariantList{-0.005} << 2 << "-0.01";
        QTest::newRow("signs that meet") << QVariantList{-1.00495, 0.00001} << 2 << "-1";
        QTest::newRow("a tiny figure tips a half") << QVariantList{0.00499999, 1e-20, 0.00000001} << 2 << "0.01";
        QTest::newRow("a tiny figure below") << QVariantList{0.005, -1e-20} << 2 << "0";
        QTest::newRow("the shortest text, not the binary value") << QVariantList{2.675} << 2 << "2.68";
        // The doubles next to whole ten-thousandths are figures of their own.
        QTest::newRow("a hair below a half cent") << QVariantList{std::nextafter(0.005, 0.0)} << 2 << "0";
        QTest::newRow("a hair below a half cent, a large figure")
            << QVariantList{std::nextafter(1234567.125, 0.0)} << 2 << "1234567.12";
        QTest::newRow("a hair inside a half cent, below zero") << QVariantList{std::nextafter(-0.125, 0.0)} << 2 << "-0.12";
        QTest::newRow("decimals past the eighteenth")
            << QVariantList{QStringLiteral("12.0049999999999999999999"), 1e-22} << 2 << "12.01";
        QTest::newRow("NULL adds nothing") << QVariantList{QVariant(), 3} << 2 << "3";
        QTest::newRow("a stored text, its leading number")
            << QVariantList{QStringLiteral("12.345元"), QStringLiteral("x")} << 2 << "12.35";
        QTest::newRow("the book limit") << QVariantList{99999999999.99} << 2 << "99999999999.99";
        QTest::newRow("a figure past it") << QVariantList{100000000000.0, -100000000000.0} << 2 << "超出范围";
        QTest::newRow("a sum past it") << QVariantList{99999999999.99, 0.01} << 2 << "超出范围";
        QTest::newRow("a sum past it on the way only") << QVariantList{99999999999.99, 0.01, -0.02} << 2 << "99999999999.98";
        QTest::newRow("an infinity") << QVariantList{std::numeric_limits<double>::infinity()} << 2 << "超出范围";
    }
    void aSumIsRoundedOnce()
    {
        QFETCH(QVariantList, stored);
        QFETCH(int, decimals);
        ExactSum sum;
        for (const QVariant& value : stored)
            sum += value.typeId() == QMetaType::Double ? ExactSum::of(value.toDouble()) : ExactSum::of(value);
        QTEST(sum.rounded(decimals).toPlainText(), "sum");
    }

    // Report sums in ten-thousandths pass the limit on the way; only a final
    // figure is held to it, also one made of sums rounded at the cent.
    void onlyTheFinalFigureIsHeldToTheLimit()
    {
        ExactSum profit;
        for (qint64 units : {999'999'999'950'000LL, 999'999'999'950'000LL, -999'999'999'990'000LL})
            profit.addUnits(units);
        QCOMPARE(profit.rounded(2).toPlainText(), QStringLiteral("99999999991"));
        profit.addUnits(999'999'999'990'000LL);
        QCOMPARE(profit.rounded(2).toPlainText(), QStringLiteral("超出范围"));

        ExactSum net = profit.roundedSum(2);
        net -= ExactSum::of(99999999999.005).roundedSum(2);
        QCOMPARE(net.rounded(2).toPlainText(), QStringLiteral("99999999990.99"));
        QCOMPARE(ExactSum::of(0.125).roundedSum(2).rounded(4).toPlainText(), QStringLiteral("0.13"));
    }

    // A row taken back leaves the sum as if it was never added.
    void aRowTakenBackLeavesNoTrace()
    {
        ExactSum sum = ExactSum::of(0.125);
        sum += ExactSum::of(1e-30);
        sum -= ExactSum::of(1e-30);
        sum += ExactSum::of(0.125);
        QCOMPARE(sum.rounded(2).toPlainText(), QStringLiteral("0.25"));
        sum -= ExactSum::of(0.125);
        QCOMPARE(sum.rounded(2).toPlainText(), QStringLiteral("0.13"));
    }

    // A sum written back as a column stores it keeps every digit of its
    // parts, so taking a part back gives the stored figure again.
    void aSumIsStoredToItsLastDigit_data()
    {
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<double>("written");
        QTest::newRow("a fifth decimal and a cent") << QVariantList{1.00495, 0.01} << 1.01495;
        QTest::newRow("a cent taken back") << QVariantList{1.01495, -0.01} << 1.00495;
        QTest::newRow("below zero") << QVariantList{-113.4, 0.0001} << -113.3999;
        QTest::newRow("the binary neighbours of a text") << QVariantList{0.1, 0.2} << 0.3;
        QTest::newRow("nothing") << QVariantList{} << 0.0;
    }
    void aSumIsStoredToItsLastDigit()
    {
        QFETCH(QVariantList, stored);
        ExactSum sum;
        for (const QVariant& value : stored)
            sum += ExactSum::of(value.toDouble());
        QTEST(sum.toDouble(), "written");
        QVERIFY(std::isnan((ExactSum::of(99999999999.99) += ExactSum::of(0.01)).toDouble()));
    }

    // A quotient of two stored figures rounded once, half away from zero.
    void aQuotientIsRoundedOnce_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<QString>("quotient");
        QTest::newRow("a fifth decimal over two") << 1.00995 << 2.0 << "0.5";
        QTest::newRow("a half cent, away from zero") << 0.05 << 10.0 << "0.01";
        QTest::newRow("below zero") << -113.4 << 990.0 << "-0.11";
        QTest::newRow("both below zero") << -113.4 << -990.0 << "0.11";
        QTest::newRow("over nothing") << 5.0 << 0.0 << "0";
        QTest::newRow("past the limit") << 99999999999.99 << 0.001 << "超出范围";
    }
    void aQuotientIsRoundedOnce()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QTEST(ExactSum::quotient(ExactSum::of(a), ExactSum::of(b), 2).toPlainText(), "quotient");
    }
};

VARNHOLT_TEST(TestExactSum)
#include "tst_exactsum.moc"
