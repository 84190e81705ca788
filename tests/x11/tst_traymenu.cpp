#include "fixture.h"
#include "ownserver.h"
#include "traydrive.h"
#include "waitdrive.h"

#include <QAction>
#include <QMenu>

// The tray icon in a real XEmbed notification area (trayer), right-clicked
// as a person does: Qt opens the icon's menu on the press, and the program
// shows no menu of its own after it, however the menu went; the item picked
// acts once. These tests wait in real time for the X server.
namespace {
bool clickAt(const QPoint& at, const char* button)
{
    return OwnServer::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                               QStringLiteral("click"), QLatin1String(button)});
}
}

class TestTrayMenu : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void oneMenuPerRightClick_data()
    {
        QTest::addColumn<bool>("overABox");
        // The item picked; none: the menu is dismissed with Escape.
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("menuShows");
        QTest::newRow("no box open, 注销 picked") << false << QStringLiteral("zhuxiao") << true;
        // Qt drops the press, as on every window of the program behind an
        // application-modal box: nothing shows, then or once it is answered.
        QTest::newRow("a box open") << true << QString() << false;
        QTest::newRow("the menu dismissed with Escape") << false << QString() << true;
    }

    void oneMenuPerRightClick()
    {
        QFETCH(bool, overABox);
        QFETCH(QString, item);
        QFETCH(bool, menuShows);
        QVERIFY(TrayDrive::logIn());
        QMenu* menu = TrayDrive::menu();
        const QRect icon = TrayDrive::dockedIcon();
        QVERIFY(menu && !icon.isEmpty());
        TrayDrive::MenuWatch watch(menu);

        const auto rightClick = [&] {
            QVERIFY(clickAt(icon.center(), "3"));
            if (!menuShows) {
                WaitDrive::settle();
                return;
            }
            QTRY_VERIFY(menu->isVisible());
            if (item.isEmpty()) {
                QVERIFY(OwnServer::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
            } else {
                QAction* picked = menu->findChild<QAction*>(item);
                QVERIFY(clickAt(menu->mapToGlobal(menu->actionGeometry(picked).center()), "1"));
            }
            QTRY_VERIFY(!menu->isVisible());
        };
        if (overABox)
            WaitDrive::insideABox(rightClick);
        else
            rightClick();
        if (!item.isEmpty())
            QTRY_VERIFY(TrayDrive::loggedOff());
        WaitDrive::settle();
        QCOMPARE(watch.shows, menuShows ? 1 : 0);
        QVERIFY(!menu->isVisible());
        QCOMPARE(watch.triggered, item.isEmpty() ? QStringList() : QStringList{item});
        QCOMPARE(TrayDrive::loggedOff(), !item.isEmpty());
    }
};

VARNHOLT_TEST(TestTrayMenu)
#include "tst_traymenu.moc"
