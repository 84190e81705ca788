/*
 * Checks Amount, a decimal figure with ten-thousandths as its unit, against text, stored doubles
 * and database values, and against Module2's FormatMoney and FormatInt. The data rows fix its
 * rules: four decimals kept, with halves rounded away from zero. Money text has two decimals and
 * whole text none. Sums stay exact where doubles drift, and products and quotients round once.
 * Past the book limit a figure is out of range and stays so through every later operation.
 */
#include "amount.h"
#include "fixture.h"
#include "module2.h"

#include <QLocale>
#include <QRandomGenerator>
#include <cmath>
#include <limits>

class TestAmount : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("whole") << "12"
                               << "12";
        // Plain text drops trailing zeros: -30.00 gives -30.
        QTest::newRow("money text") << "-30.00"
                                    << "-30";
        // Reading stops at the first character that is no part of a number, so the sign after 12.5
        // is ignored.
        QTest::newRow("leading number") << "12.5元"
                                        << "12.5";
        QTest::newRow("grouping commas") << "1,234.5"
                                         << "1234.5";
        // Blanks anywhere are dropped before reading, so " 7 5" reads as 75.
        QTest::newRow("blanks dropped") << " 7 5"
                                        << "75";
        QTest::newRow("no number") << "abc"
                                   << "0";
        QTest::newRow("empty") << ""
                               << "0";
        // The fifth decimal is a 5, so the fourth moves away from zero: -3.45675 gives -3.4568.
        QTest::newRow("fifth decimal rounds half away") << "-3.45675"
                                                        << "-3.4568";
        QTest::newRow("exponent") << "1.5e-2"
                                  << "0.015";
        // 1e30 reads as out of range rather than as a figure.
        QTest::newRow("beyond the range") << "1e30" << Amount::outOfRangeText();
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(Amount::fromText(text).toPlainText(), plain);
    }

    // The shortest text of a stored double is what rounds, as FormatMoney rounds it.
    void fromNumber_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("money");
        // The double 2.675 lies just below 2.675, but its shortest text is 2.675, so it rounds up
        // to 2.68.
        QTest::newRow("half on the decimal text") << 2.675 << "2.68";
        QTest::newRow("negative half") << -2.675 << "-2.68";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; to cents it is 0.30.
        QTest::newRow("sum of doubles") << 0.1 + 0.2 << "0.30";
        // -0.004 rounds to zero and shows 0.00, never -0.00.
        QTest::newRow("small negative") << -0.004 << "0.00";
        QTest::newRow("half a cent from zero") << -0.005 << "-0.01";
        // 9.995 rounds up and carries into the integer: 10.00.
        QTest::newRow("carry") << 9.995 << "10.00";
        QTest::newRow("large") << 1234567.891 << "1234567.89";
        QTest::newRow("not a number") << std::nan("") << "0.00";
    }
    void fromNumber()
    {
        QFETCH(double, number);
        QFETCH(QString, money);
        QCOMPARE(Amount::fromNumber(number).toMoneyText(), money);
        // Both the Amount route and FormatMoney must give the same text for the same double.
        QCOMPARE(Amount::fromNumber(number).toMoneyText(), Module2::FormatMoney(number));
    }

    // Read from its digits, a stored double keeps four decimals exactly as
    // its shortest text read back does, in fixed and in exponent form.
    void fromNumberKeepsFourDecimalsOfItsText_data()
    {
        QTest::addColumn<double>("number");
        // A half on the fifth decimal makes the fourth depend on reading the shortest text rather
        // than the binary value.
        QTest::newRow("half on the fifth decimal") << 2.67505;
        QTest::newRow("negative half on the fifth") << -2.67505;
        QTest::newRow("below half") << 0.00004;
        // The shortest text of 5e-05 is in exponent form, which has to read as 0.0001.
        QTest::newRow("exponent, half") << 5e-05;
        QTest::newRow("exponent, whole") << 100000.0;
        QTest::newRow("carry into the integer") << 9.99995;
        QTest::newRow("sum of doubles") << 0.1 + 0.2;
        QTest::newRow("many integer digits") << 12345678901234.5;
        QTest::newRow("beyond the quick reading") << 123456789012345.6;
        QTest::newRow("negative zero") << -0.0;
    }
    void fromNumberKeepsFourDecimalsOfItsText()
    {
        QFETCH(double, number);
        // The expected value comes from the shortest round-trip text, and both must agree to the
        // ten-thousandth.
        const Amount expected = Amount::fromText(QString::number(number, 'g', QLocale::FloatingPointShortest));
        QCOMPARE(Amount::fromNumber(number).tenThousandths(), expected.tenThousandths());
    }

    // Stored amounts of every size and up to six decimals, halves included:
    // each keeps the four decimals of its shortest text.
    void fromNumberAgreesWithItsTextEverywhere()
    {
        // A fixed seed makes every run check the same 200000 numbers.
        QRandomGenerator random(20261210);
        for (int i = 0; i < 200000; ++i) {
            // From -10^15 to just below 10^15 millionths, that is, amounts up to a billion with
            // six decimals.
            const qint64 millionths = qint64(random.generate64() % 2000000000000000ULL) - 1000000000000000LL;
            // NOLINTNEXTLINE(bugprone-integer-division): the division drops digits on purpose
            const double number = double(millionths / qint64(std::pow(10, random.bounded(10)))) / 1e6;
            const Amount expected = Amount::fromText(QString::number(number, 'g', QLocale::FloatingPointShortest));
            QCOMPARE(Amount::fromNumber(number).tenThousandths(), expected.tenThousandths());
        }
    }

    void fromValue()
    {
        // A null QVariant reads as 0; integer, double and string values each keep their figure.
        QCOMPARE(Amount::fromValue(QVariant()).toPlainText(), QStringLiteral("0"));
        QCOMPARE(Amount::fromValue(QVariant(qint64(42))).toPlainText(), QStringLiteral("42"));
        QCOMPARE(Amount::fromValue(QVariant(12.5)).toPlainText(), QStringLiteral("12.5"));
        QCOMPARE(Amount::fromValue(QVariant(QStringLiteral("8.25"))).toPlainText(), QStringLiteral("8.25"));
    }

    void sumsAreExact()
    {
        Amount sum;
        double doubles = 0;
        // A thousand times 0.10 sums to exactly 100, while the double sum misses 100.
        for (int i = 0; i < 1000; ++i) {
            sum += Amount::fromText(QStringLiteral("0.10"));
            doubles += 0.1;
        }
        QVERIFY(doubles != 100.0);
        QCOMPARE(sum, Amount::whole(100));
        // 100 - 100.01 shows -0.01.
        QCOMPARE((sum - Amount::fromText(QStringLiteral("100.01"))).toMoneyText(), QStringLiteral("-0.01"));
        QCOMPARE((-sum).toPlainText(), QStringLiteral("-100"));
        QVERIFY(Amount::fromText(QStringLiteral("-0.01")) < Amount());
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("plain");
        // Money keeps two decimals, whole text rounds .50 up to 124, and plain text drops the
        // trailing zero.
        QTest::newRow("points of a total") << "123.50"
                                           << "123.50"
                                           << "124"
                                           << "123.5";
        // Whole text rounds -2.5 away from zero to -3.
        QTest::newRow("negative half") << "-2.5"
                                       << "-2.50"
                                       << "-3"
                                       << "-2.5";
        // -0.0049 is below half a cent, so money and whole texts show zero without a sign, while
        // plain text keeps all four decimals.
        QTest::newRow("never minus zero") << "-0.0049"
                                          << "0.00"
                                          << "0"
                                          << "-0.0049";
        // 10.005 is a half cent: money text goes up to 10.01, whole text down to 10.
        QTest::newRow("half a cent") << "10.005"
                                     << "10.01"
                                     << "10"
                                     << "10.005";
        QTest::newRow("zero") << "0"
                              << "0.00"
                              << "0"
                              << "0";
    }
    void texts()
    {
        QFETCH(QString, text);
        const Amount amount = Amount::fromText(text);
        QTEST(amount.toMoneyText(), "money");
        QTEST(amount.toWholeText(), "whole");
        QTEST(amount.toPlainText(), "plain");
        // Both texts must match Module2's formatting of the same text.
        QCOMPARE(amount.toMoneyText(), Module2::FormatMoney(text));
        QCOMPARE(amount.toWholeText(), Module2::FormatInt(text));
    }

    void productAndQuotient_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("expected");
        const auto a = [](const char* text) { return Amount::fromText(QString::fromLatin1(text)); };
        QTest::newRow("quantity times price") << Amount::product(a("2"), a("12.5")).toPlainText() << "25";
        // Rounded once, 0.99 × 0.05 × 0.1 = 0.00495 gives 0.00; rounding 0.0495 to 0.05 first
        // would give 0.005 and then 0.01.
        QTest::newRow("one rounding of three factors")
            << Amount::product(a("0.99"), a("0.05"), a("0.1"), 2).toMoneyText() << "0.00";
        // Without a decimal count the product keeps four decimals: 0.0495.
        QTest::newRow("four decimals kept") << Amount::product(a("0.99"), a("0.05")).toPlainText() << "0.0495";
        QTest::newRow("negative product") << Amount::product(a("-5"), a("4.25"), 2).toMoneyText() << "-21.25";
        // 1000 × 100 × 12.345 / 100 = 12345.00, rounded only at the end.
        QTest::newRow("a percentage, rounded once")
            << Amount::percentOf(a("1000"), a("100"), a("12.345"), 2).toMoneyText() << "12345.00";
        // 46 / 3 = 15.333…, to two decimals 15.33.
        QTest::newRow("average cost") << Amount::quotient(a("46"), a("3"), 2).toMoneyText() << "15.33";
        QTest::newRow("negative quotient") << Amount::quotient(a("-1"), a("3"), 2).toMoneyText() << "-0.33";
        // 0.01 / 2 = 0.005, a half cent, goes up to 0.01.
        QTest::newRow("half a cent up") << Amount::quotient(a("0.01"), a("2"), 2).toMoneyText() << "0.01";
        // Division by zero gives zero rather than an error.
        QTest::newRow("by zero") << Amount::quotient(a("5"), a("0"), 2).toMoneyText() << "0.00";
        // Rounded to whole, -7.5 goes away from zero to -8.
        QTest::newRow("rounded to whole") << a("-7.5").rounded(0).toPlainText() << "-8";
    }
    void productAndQuotient()
    {
        QFETCH(QString, result);
        QFETCH(QString, expected);
        QCOMPARE(result, expected);
    }

    // A box's text against the box limit, or the book limit where named.
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bookLimit");
        QTest::addColumn<Amount::Reading::State>("state");
        QTest::addColumn<QString>("plain");
        using State = Amount::Reading::State;
        // The box limit is 999999999.99; any text past it, even by a thousandth, is TooLarge and
        // its value is 0.
        QTest::newRow("box limit") << "999999999.99" << false << State::Number << "999999999.99";
        QTest::newRow("negative box limit") << "-999,999,999.99" << false << State::Number << "-999999999.99";
        QTest::newRow("a fraction past the box limit") << "999999999.991" << false << State::TooLarge << "0";
        QTest::newRow("past the box limit") << "1000000000" << false << State::TooLarge << "0";
        // With the book limit, texts up to 99999999999.99 are figures.
        QTest::newRow("book limit") << "99999999999.99" << true << State::Number << "99999999999.99";
        QTest::newRow("past the book limit") << "100000000000" << true << State::TooLarge << "0";
        // Digits beyond a 64-bit integer are TooLarge, not NoNumber.
        QTest::newRow("more than a 64-bit integer") << "99999999999999999999" << false << State::TooLarge << "0";
        QTest::newRow("exponent") << "1e300" << false << State::TooLarge << "0";
        // -1e309 overflows a double and so is NoNumber, while 1e300 is TooLarge.
        QTest::newRow("more than a double is no number") << "-1e309" << true << State::NoNumber << "0";
        QTest::newRow("letters") << "abc" << false << State::NoNumber << "0";
        QTest::newRow("empty") << "" << false << State::NoNumber << "0";
        QTest::newRow("not a number") << "NaN" << false << State::NoNumber << "0";
        QTest::newRow("infinity") << "inf" << false << State::NoNumber << "0";
        // Unlike fromText, read needs the whole text to be a number: 12abc is none.
        QTest::newRow("a leading number is none") << "12abc" << false << State::NoNumber << "0";
        QTest::newRow("an exponent cut short") << "4.95e-" << false << State::NoNumber << "0";
        QTest::newRow("a sign inside") << "12-.3" << false << State::NoNumber << "0";
        // Full-width sign, digits, comma and point read like their ASCII forms.
        QTest::newRow("full-width") << "－１，２３４．５" << false << State::Number << "-1234.5";
        QTest::newRow("full-width past the limit") << "１０００００００００" << false << State::TooLarge << "0";
    }
    void read()
    {
        QFETCH(QString, text);
        QFETCH(bool, bookLimit);
        const auto reading = bookLimit ? Amount::read(text, Amount::bookLimit()) : Amount::read(text);
        QTEST(reading.state, "state");
        QTEST(reading.value.toPlainText(), "plain");
        // A text that read finds past the book limit must also be out of range through fromText.
        if (reading.state == Amount::Reading::State::TooLarge && bookLimit)
            QVERIFY(Amount::fromText(text).isOutOfRange());
    }

    // Sums and products at the edges of the book limit; past it a figure is
    // out of range, and stays so through whatever follows.
    void bookLimit_data()
    {
        QTest::addColumn<Amount>("result");
        QTest::addColumn<QString>("plain");
        const auto a = [](const char* text) { return Amount::fromText(QString::fromLatin1(text)); };
        const Amount cent = a("0.01");
        const Amount limit = Amount::bookLimit();
        // The limit plus one cent is the smallest figure past it.
        const Amount past = limit + cent;
        const QString out = Amount::outOfRangeText();
        QTest::newRow("limit") << limit << "99999999999.99";
        QTest::newRow("a cent past") << past << out;
        QTest::newRow("a cent below the negative limit") << -limit - cent << out;
        // Left to right, limit - cent + cent never passes the limit, so the figure stays.
        QTest::newRow("back below the limit") << limit - cent + cent << "99999999999.99";
        // 50000000000 + 50000000000 = 10^11, a cent past the limit.
        QTest::newRow("two halves of a wrapped total") << a("50000000000") + a("50000000000") << out;
        QTest::newRow("box limit squared") << Amount::product(Amount::boxLimit(), Amount::boxLimit()) << out;
        // 99999.99 × 999999.99 = 99999989000.0001, under the limit with four decimals kept.
        QTest::newRow("product in range") << Amount::product(a("99999.99"), a("999999.99")) << "99999989000.0001";
        // 1000000000 × 100 = 10^11, one cent past the limit.
        QTest::newRow("product reaching 10^11") << Amount::product(a("1000000000"), a("100"), 2) << out;
        // 9999999999.999 × 10 = 99999999999.99, right at the limit.
        QTest::newRow("product a cent below") << Amount::product(a("9999999999.999"), a("10"), 2) << "99999999999.99";
        // In ten-thousandths the limit is about 10^15 and its cube about 10^45, far past what 128
        // bits hold; the result must be out of range, not wrapped.
        QTest::newRow("three factors past 128 bits") << Amount::product(limit, limit, -limit) << out;
        // 1000 × 1000 × 99999.99 = 99999990000, in range.
        QTest::newRow("three factors in range") << Amount::product(a("1000"), a("1000"), a("99999.99")) << "99999990000";
        QTest::newRow("percentage past 128 bits") << Amount::percentOf(limit, limit, limit, 2) << out;
        // 10^9 × 1000 × 1000 / 100 = 10^13, past the limit.
        QTest::newRow("percentage past the limit") << Amount::percentOf(a("1000000000"), a("1000"), a("1000"), 2) << out;
        // Dividing the limit by 0.5 doubles it.
        QTest::newRow("quotient past") << Amount::quotient(limit, a("0.5")) << out;
        // past - past would be 0, yet out of range stays out of range.
        QTest::newRow("sticky sum") << past - past << out;
        QTest::newRow("sticky negation") << -past << out;
        QTest::newRow("sticky product by zero") << Amount::product(past, Amount()) << out;
        QTest::newRow("sticky quotient") << Amount::quotient(Amount::whole(1), past) << out;
        QTest::newRow("sticky rounding") << past.rounded(2) << out;
        // Rounded to whole, the limit becomes 100000000000, beyond the limit yet still shown as a
        // figure.
        QTest::newRow("limit rounded whole stays a figure") << limit.rounded(0) << "100000000000";
        // BookLimitUnits is the limit in ten-thousandths; one unit more is out of range.
        QTest::newRow("units past") << Amount::fromTenThousandths(Amount::BookLimitUnits + 1) << out;
        QTest::newRow("whole past") << Amount::whole(std::numeric_limits<qint64>::max()) << out;
    }
    void bookLimit()
    {
        QFETCH(Amount, result);
        QFETCH(QString, plain);
        QCOMPARE(result.toPlainText(), plain);
        // isOutOfRange must be true exactly when the text is the out-of-range text.
        QCOMPARE(result.isOutOfRange(), plain == Amount::outOfRangeText());
    }

    // Out of range shows no figure and binds no figure: NaN is stored as NULL.
    void outOfRangeShowsNoFigure()
    {
        const Amount past = Amount::bookLimit() + Amount::whole(1);
        QCOMPARE(past.toMoneyText(), Amount::outOfRangeText());
        QCOMPARE(past.toWholeText(), Amount::outOfRangeText());
        QVERIFY(std::isnan(past.toDouble()));
        // The limit itself still converts to the double 99999999999.99.
        QCOMPARE(Amount::bookLimit().toDouble(), 99999999999.99);
    }

    void storedValuesPastTheLimit_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("plain");
        const QString out = Amount::outOfRangeText();
        // A stored 1e15 is past the book limit and reads as out of range.
        QTest::newRow("a sale of 1e15") << QVariant(1e15) << out;
        QTest::newRow("1e300") << QVariant(1e300) << out;
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << out;
        QTest::newRow("negative infinity") << QVariant(-std::numeric_limits<double>::infinity()) << out;
        // A stored NaN reads as 0, as a NULL would.
        QTest::newRow("NaN, as NULL") << QVariant(std::nan("")) << "0";
        QTest::newRow("the limit") << QVariant(99999999999.99) << "99999999999.99";
        // 2^62, stored as an integer, is far past the limit.
        QTest::newRow("large integer") << QVariant(qint64(1) << 62) << out;
        // A digit string too long for 64 bits reads as out of range, not as 0.
        QTest::newRow("digits past 64 bits") << QVariant(QStringLiteral("99999999999999999999")) << out;
    }
    void storedValuesPastTheLimit()
    {
        QFETCH(QVariant, stored);
        QTEST(Amount::fromValue(stored).toPlainText(), "plain");
    }
};

VARNHOLT_TEST(TestAmount)
#include "tst_amount.moc"
