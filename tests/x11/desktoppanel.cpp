#include "desktoppanel.h"
#include "ownserver.h"
#include "serverwindows.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include <memory>

DesktopPanel::DesktopPanel(const QString& folder)
{
    const QString display = OwnServer::display();
    const QString settings = folder + QStringLiteral("/tint2rc");
    QFile file(settings);
    if (display.isEmpty() || !QDir(folder).mkpath(QStringLiteral("home")) || !file.open(QIODevice::WriteOnly))
        return;
    // A clock alone: nothing on it depends on the windows it would list.
    file.write(QStringLiteral("panel_items = C\n"
                              "panel_size = 100% %1\n"
                              "panel_position = bottom center horizontal\n"
                              "panel_layer = top\n"
                              "panel_monitor = all\n"
                              "strut_policy = follow_size\n"
                              "autohide = 0\n"
                              "time1_format = %H:%M\n")
                   .arg(Height)
                   .toUtf8());
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/home"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("tint2"), {QStringLiteral("-c"), settings});
}

DesktopPanel::~DesktopPanel()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool DesktopPanel::waitUntilUp(const QRect& screen)
{
    if (!m_process.waitForStarted(10000))
        return false;
    const std::unique_ptr<xcb_connection_t, ServerWindows::Disconnect> connection(OwnServer::connect());
    if (!connection)
        return false;
    const QRect expected = screen.adjusted(0, 0, 0, -Height);
    return QTest::qWaitFor([&] { return ServerWindows::workArea(connection.get()) == expected; }, 20000);
}
