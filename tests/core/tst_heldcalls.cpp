#include "fixture.h"
#include "openboxes.h"
#include "workevents.h"

#include <QCoreApplication>

// A call held by a long work is released after it through the same check:
// a second work begun straight after holds it again, whichever way it came.
class TestHeldCalls : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aCallHeldByAWorkWaitsForTheNextOneToo_data()
    {
        QTest::addColumn<bool>("fromOutside");
        QTest::newRow("a queued call of a window") << false;
        QTest::newRow("an actor from outside") << true;
    }

    void aCallHeldByAWorkWaitsForTheNextOneToo()
    {
        QFETCH(bool, fromOutside);
        QObject context;
        QStringList ran;
        const auto call = [&ran] { ran << (WorkEvents::handling() ? QStringLiteral("inside a work") : QStringLiteral("after")); };
        const auto nothing = [] {};
        WorkEvents::setHandler(nothing);
        if (fromOutside)
            WorkEvents::fromOutside(&context, call);
        else
            WorkEvents::whenIdle(&context, call);
        WorkEvents::setHandler({});
        WorkEvents::runWaiting();
        // The second work answers the window system, which runs what was posted.
        WorkEvents::setHandler(nothing);
        QCoreApplication::processEvents();
        QCOMPARE(ran, QStringList());
        WorkEvents::setHandler({});
        WorkEvents::runWaiting();
        QTRY_COMPARE(ran, QStringList{QStringLiteral("after")});
    }

    // A box that opened meanwhile holds the outside actor again; a call of
    // the window on top still runs under it.
    void anOutsideActorReleasedByAWorkWaitsForABoxOpenedMeanwhile()
    {
        QObject context;
        QStringList ran;
        WorkEvents::setHandler([] {});
        WorkEvents::fromOutside(&context, [&ran] { ran << QStringLiteral("outside"); });
        WorkEvents::whenIdle(&context, [&ran] { ran << QStringLiteral("the window's own"); });
        WorkEvents::setHandler({});
        WorkEvents::runWaiting();
        OpenBoxes::opened();
        QCoreApplication::processEvents();
        QCOMPARE(ran, QStringList{QStringLiteral("the window's own")});
        OpenBoxes::closed();
        QCOMPARE(ran, QStringList{QStringLiteral("the window's own")});
        QTRY_COMPARE(ran, (QStringList{QStringLiteral("the window's own"), QStringLiteral("outside")}));
    }
};

VARNHOLT_TEST(TestHeldCalls)
#include "tst_heldcalls.moc"
