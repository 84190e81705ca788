/*
 * Serves a folder over HTTP on loopback with busybox httpd for as long as the object lives. host()
 * gives the address, or an empty string when the server never answered.
 */
#include "loopbackhttpd.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

LoopbackHttpd::LoopbackHttpd(const QString& folder)
{
    // A configuration of its own, so that none of the machine's applies.
    const QString configuration = folder + QStringLiteral(".httpd.conf");
    QFile(configuration).open(QIODevice::WriteOnly);
    // Listening on port 0 lets the system pick a free port, which is closed again and handed to
    // httpd.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return;
    const quint16 port = probe.serverPort();
    probe.close();
    // The child gets SIGKILL when its parent dies, so an ended benchmark leaves no server behind.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(QStringLiteral("busybox"), {QStringLiteral("httpd"), QStringLiteral("-f"), QStringLiteral("-p"),
                                                QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-h"), folder,
                                                QStringLiteral("-c"), configuration});
    const QDeadlineTimer deadline(5000);
    // Polls for up to five seconds until a connection succeeds. If httpd fails to start,
    // waitForStarted returns false, the loop ends at once and no port is stored.
    while (m_process.waitForStarted(100) && !deadline.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(200)) {
            m_port = port;
            return;
        }
        QThread::msleep(20);
    }
}

LoopbackHttpd::~LoopbackHttpd()
{
    m_process.terminate();
    m_process.waitForFinished(3000);
}

QString LoopbackHttpd::host() const { return m_port ? QStringLiteral("127.0.0.1:%1").arg(m_port) : QString(); }
