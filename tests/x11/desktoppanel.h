#pragma once
#include <QProcess>
#include <QRect>
#include <QString>

// A desktop's task bar on the test's own server: tint2 along the screen's
// bottom, keeping its height from the work area the window manager
// publishes, as a panel on a shop's desktop does.
class DesktopPanel {
public:
    static constexpr int Height = 30;

    // Its settings and home go into the folder, which must outlive it.
    explicit DesktopPanel(const QString& folder);
    ~DesktopPanel();
    DesktopPanel(const DesktopPanel&) = delete;
    DesktopPanel& operator=(const DesktopPanel&) = delete;

    // Waits until the window manager publishes the work area the panel
    // leaves: the whole screen but the panel's height at its bottom.
    bool waitUntilUp(const QRect& screen);

private:
    QProcess m_process;
};
