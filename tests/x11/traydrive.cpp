/*
 * Drives the program's tray from tests. It logs in with the platform's own answer on whether a
 * tray exists, and finds the tray's menu and icon through the application state. It waits for the
 * icon to settle in the notification area, and records how often the menu shows and which items
 * are triggered.
 */
#include "traydrive.h"
#include "appstate.h"
#include "environment.h"
#include "trayavailability.h"
#include "../shell/uidriver.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

bool TrayDrive::logIn()
{
    // Clearing the override lets the real notification area decide whether a tray exists.
    MachineState::setSystemTrayOverride(std::nullopt);
    return UiDriver::logIn(QStringLiteral("管理员"), QStringLiteral("admin")) && TrayRecord::isIconShown();
}

// Found by their names: the assistant's tray form has the same file name.
QMenu* TrayDrive::menu()
{
    QObject* tray = appState().trayForm;
    return tray ? tray->findChild<QMenu*>(QStringLiteral("menu1")) : nullptr;
}

QSystemTrayIcon* TrayDrive::icon()
{
    QObject* tray = appState().trayForm;
    return tray ? tray->findChild<QSystemTrayIcon*>() : nullptr;
}

QRect TrayDrive::dockedIcon()
{
    QSystemTrayIcon* shown = icon();
    QRect last;
    // Before it is docked the icon stands at the screen's origin.
    for (int tries = 0; shown && tries < 50; ++tries) {
        const QRect now = shown->geometry();
        // Two equal readings 200 ms apart, away from the origin, count as docked; up to 50 tries,
        // about 10 s in all.
        if (now == last && now.topLeft() != QPoint(0, 0))
            return now;
        last = now;
        QTest::qWait(200);
    }
    return {};
}

TrayDrive::MenuWatch::MenuWatch(QMenu* menu)
{
    menu->installEventFilter(this);
    for (QAction* item : menu->actions())
        connect(item, &QAction::triggered, this, [this, item] { triggered << item->objectName(); });
}

bool TrayDrive::MenuWatch::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show)
        ++shows;
    // Returning false lets the menu handle every event as usual.
    return false;
}

bool TrayDrive::loggedOff()
{
    return UiDriver::window(QStringLiteral("frm_xtdl")) && !UiDriver::window(QStringLiteral("MDIF_main"));
}
