#include "fixture.h"
#include "ownserver.h"
#include "traydrive.h"
#include "waitdrive.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

// The tray icon in a real XEmbed notification area (trayer), right-clicked
// as a person does: Qt opens the icon's menu on the press, and the program
// shows no menu of its own after it, however the menu went and whatever
// waited meanwhile. These tests wait in real time for the X server.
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
        QTest::newRow("no box open, 注销 picked") << false << QStringLiteral("zhuxiao");
        QTest::newRow("a box open, 注销 picked") << true << QStringLiteral("zhuxiao");
        QTest::newRow("the menu dismissed with Escape") << false << QString();
    }

    void oneMenuPerRightClick()
    {
        QFETCH(bool, overABox);
        QFETCH(QString, item);
        QVERIFY(TrayDrive::logIn());
        QMenu* menu = TrayDrive::menu();
        QSystemTrayIcon* icon = TrayDrive::icon();
        QVERIFY(menu && icon);
        // Docked once the area has taken the icon's window in: it stood at
        // the screen's origin before.
        QTRY_VERIFY_WITH_TIMEOUT(icon->geometry().topLeft() != QPoint(0, 0), 10000);
        TrayDrive::MenuWatch watch(menu);

        const auto rightClick = [&] {
            QVERIFY(clickAt(icon->geometry().center(), "3"));
            QTRY_VERIFY(menu->isVisible());
            if (item.isEmpty()) {
                QVERIFY(OwnServer::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
            } else {
                QAction* picked = menu->findChild<QAction*>(item);
                QVERIFY(clickAt(menu->mapToGlobal(menu->actionGeometry(picked).center()), "1"));
            }
            QTRY_VERIFY(!menu->isVisible());
            WaitDrive::settle();
            // The item waits for the box.
            if (overABox)
                QVERIFY(!TrayDrive::loggedOff());
        };
        if (overABox)
            WaitDrive::insideABox(rightClick);
        else
            rightClick();
        if (!item.isEmpty())
            QTRY_VERIFY(TrayDrive::loggedOff());
        WaitDrive::settle();
        QCOMPARE(watch.shows, 1);
        QVERIFY(!menu->isVisible());
        QCOMPARE(watch.triggered, item.isEmpty() ? QStringList() : QStringList{item});
        QCOMPARE(TrayDrive::loggedOff(), !item.isEmpty());
    }
};

VARNHOLT_TEST(TestTrayMenu)
#include "tst_traymenu.moc"
