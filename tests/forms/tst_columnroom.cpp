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
        QTest::newRow("the widest gives alone")
            << QList<int>{300, 200, 100} << QList<int>{80, 80, -1} << 500 << QList<int>{200, 200, 100};
        QTest::newRow("two down to one level")
            << QList<int>{300, 250, 100} << QList<int>{80, 80, -1} << 400 << QList<int>{150, 150, 100};
        QTest::newRow("an odd pixel") << QList<int>{300, 250} << QList<int>{80, 80} << 401 << QList<int>{200, 201};
        QTest::newRow("a floor stops one") << QList<int>{300, 250, 100} << QList<int>{200, 80, -1} << 400
                                           << QList<int>{200, 100, 100};
        QTest::newRow("narrower than its floor") << QList<int>{60, 300} << QList<int>{100, 100} << 200 << QList<int>{60, 140};
        QTest::newRow("even the floors pass")
            << QList<int>{300, 250, 500} << QList<int>{120, 80, -1} << 400 << QList<int>{120, 80, 500};
    }
    void theWidestElidableColumnsGiveTheRoomBackFirst()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, floors);
        QFETCH(int, room);
        QFETCH(QList<int>, shown);
        QCOMPARE(ColumnsWithinRoom(widths, floors, room), shown);
    }
};

VARNHOLT_TEST(TestColumnRoom)
#include "tst_columnroom.moc"
