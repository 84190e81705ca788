#pragma once
#include "serverwindows.h"

#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <memory>

// A desktop's task bar on the test's own server: tint2 along the bottom of
// the 1024x768 screen, keeping its height from the work area the window
// manager publishes, as a panel on a shop's desktop does; with a connection
// of another client, to read what the server holds.
class DesktopPanel {
public:
    static constexpr int Height = 30;
    static constexpr QRect Screen{0, 0, 1024, 768};
    static constexpr QRect WorkArea{0, 0, 1024, 768 - Height};

    DesktopPanel();
    ~DesktopPanel();
    DesktopPanel(const DesktopPanel&) = delete;
    DesktopPanel& operator=(const DesktopPanel&) = delete;

    // Waits until the window manager publishes the work area the panel
    // leaves and the program has read it.
    bool waitUntilUp();

    xcb_connection_t* connection() const { return m_connection.get(); }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    std::unique_ptr<xcb_connection_t, ServerWindows::Disconnect> m_connection;
};
