/*
 * Tests ColumnsWithinRoom, which narrows fitted widths until their sum fits the room. Wider
 * columns give first, a floor of -1 keeps a column untouched, and no column is narrowed below its
 * floor. A list of turns decides which columns give before which.
 */
#include "columnroom.h"
#include "fixture.h"

#include <QTest>

class TestColumnRoom : public VarnholtTestCase {
    Q_OBJECT
private slots:
    // Fitted widths, floors (-1: never narrowed) and the room, in pixels.
    void theWidestElidableColumnsGiveTheRoomBackFirst_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("floors");
        QTest::addColumn<int>("room");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("fits") << QList<int>{100, 200, 50} << QList<int>{-1, 80, -1} << 350 << QList<int>{100, 200, 50};
        // 600 against 500: the 300 alone comes down by 100 and meets the 200.
        QTest::newRow("the widest gives alone")
            << QList<int>{300, 200, 100} << QList<int>{80, 80, -1} << 500 << QList<int>{200, 200, 100};
        // 250 over: the 300 drops 50 to meet the 250, then both share the other 200 and end at 150
        // each.
        QTest::newRow("two down to one level")
            << QList<int>{300, 250, 100} << QList<int>{80, 80, -1} << 400 << QList<int>{150, 150, 100};
        // 149 over: after the 300 meets the 250, the remaining 99 splits as 50 from the first and
        // 49 from the second, giving 200 and 201.
        QTest::newRow("an odd pixel") << QList<int>{300, 250} << QList<int>{80, 80} << 401 << QList<int>{200, 201};
        // Both shrink together until the first reaches its floor of 200, then the second alone
        // gives the last 100.
        QTest::newRow("a floor stops one") << QList<int>{300, 250, 100} << QList<int>{200, 80, -1} << 400
                                           << QList<int>{200, 100, 100};
        // A column already narrower than its floor keeps its width, so the other gives all 160.
        QTest::newRow("narrower than its floor") << QList<int>{60, 300} << QList<int>{100, 100} << 200 << QList<int>{60, 140};
        // With every floor reached the sum is still 700, above 400, and the result stops at the
        // floors rather than going lower.
        QTest::newRow("even the floors pass")
            << QList<int>{300, 250, 500} << QList<int>{120, 80, -1} << 400 << QList<int>{120, 80, 500};
    }
    void theWidestElidableColumnsGiveTheRoomBackFirst()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, floors);
        QFETCH(int, room);
        QFETCH(QList<int>, shown);
        // Every turn is 0 here, so width alone orders the columns.
        QCOMPARE(ColumnsWithinRoom(widths, floors, QList<int>(widths.size(), 0), room), shown);
    }

    // Codes (turn 1) beside a name (turn 3), as a goods list holds them, and
    // a note (turn 2) between.
    void theEarlierTurnsGiveTheRoomBackFirst_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("floors");
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<int>("room");
        QTest::addColumn<QList<int>>("shown");
        // 200 over: the two turn-1 codes give it all, 100 each, while the wider turn-3 name keeps
        // its 300.
        QTest::newRow("the codes alone give") << QList<int>{300, 250, 250, 100} << QList<int>{100, 100, 100, -1}
                                              << QList<int>{3, 1, 1, 0} << 700 << QList<int>{300, 150, 150, 100};
        // 350 over: the codes reach their floors after giving 300, and the turn-2 note gives the
        // last 50.
        QTest::newRow("the codes at their floor, the note gives")
            << QList<int>{300, 250, 250, 200} << QList<int>{100, 100, 100, 100} << QList<int>{3, 1, 1, 2} << 650
            << QList<int>{300, 100, 100, 150};
        QTest::newRow("the name gives last") << QList<int>{300, 250, 250, 200} << QList<int>{100, 100, 100, 100}
                                             << QList<int>{3, 1, 1, 2} << 450 << QList<int>{150, 100, 100, 100};
        // 90 over, all of it taken from the turn-1 column, 300 down to 210.
        QTest::newRow("a narrower name of a later turn waits")
            << QList<int>{120, 300} << QList<int>{100, 100} << QList<int>{3, 1} << 330 << QList<int>{120, 210};
        QTest::newRow("even the floors pass")
            << QList<int>{300, 250, 500} << QList<int>{120, 80, -1} << QList<int>{3, 1, 0} << 400 << QList<int>{120, 80, 500};
    }
    void theEarlierTurnsGiveTheRoomBackFirst()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, floors);
        QFETCH(QList<int>, turns);
        QFETCH(int, room);
        QFETCH(QList<int>, shown);
        QCOMPARE(ColumnsWithinRoom(widths, floors, turns, room), shown);
    }
};

VARNHOLT_TEST(TestColumnRoom)
#include "tst_columnroom.moc"
