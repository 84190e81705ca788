#pragma once
#include <QObject>
#include <QStringList>

class QMenu;
class QSystemTrayIcon;

// The shop program's tray on a real desktop: logged in with the desktop's own
// answer on its notification area, what the tray's menu shows and does is
// recorded.
namespace TrayDrive {
// Logs the administrator in; whether the icon shows.
bool logIn();
// The tray's menu and its icon while the tray form is loaded.
QMenu* menu();
QSystemTrayIcon* icon();
// Where the icon stands once the notification area has taken it in and
// stopped moving it (it grows around the icon); empty when it never does.
QRect dockedIcon();

// Counts the times the menu shows as a window of the program, and names the
// items triggered, in order.
class MenuWatch : public QObject {
public:
    explicit MenuWatch(QMenu* menu);
    int shows = 0;
    QStringList triggered;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Whether 注销 has acted: the login form up, the main window gone.
bool loggedOff();
}
