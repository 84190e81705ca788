/*
 * Starts a task bar process on the test's own X server from a settings file in a temporary folder,
 * and keeps a second client connection to read what the server publishes. The constructor writes
 * the settings and starts the process, the destructor stops it, and waitUntilUp checks the work
 * area first on the server, then in the program's own screen. When the server check fails or the
 * folder cannot be written, the constructor returns before starting anything, and waitUntilUp then
 * returns false because the process never started.
 */
#include "desktoppanel.h"
#include "ownserver.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>

DesktopPanel::DesktopPanel()
    : m_connection(OwnServer::connect())
{
    const QString display = OwnServer::display();
    const QString folder = m_folder.path();
    const QString settings = folder + QStringLiteral("/tint2rc");
    QFile file(settings);
    if (display.isEmpty() || !m_folder.isValid() || !QDir(folder).mkpath(QStringLiteral("home"))
        || !file.open(QIODevice::WriteOnly))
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
    // All three point at the temporary home, so whatever the panel reads or writes under them
    // stays inside the temporary folder.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(name), folder + QStringLiteral("/home"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("tint2"), {QStringLiteral("-c"), settings});
}

DesktopPanel::~DesktopPanel()
{
    // Nothing to stop when the process never started or has already ended.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // terminate asks the process to quit; if it has not ended within 5 s, kill forces it, and the
    // second wait reaps it.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool DesktopPanel::waitUntilUp()
{
    if (!m_connection || !m_process.waitForStarted(10000))
        return false;
    // First the window manager's _NET_WORKAREA on the root must equal the screen less the 30-pixel
    // strip (1024x738), for up to 20 s; only then is the application's available geometry checked,
    // for up to 10 s more.
    return QTest::qWaitFor([this] { return ServerWindows::workArea(m_connection.get()) == WorkArea; }, 20000)
           // The program reads the work area from the server as it changes.
           && QTest::qWaitFor([] { return QGuiApplication::primaryScreen()->availableGeometry() == WorkArea; }, 10000);
}
