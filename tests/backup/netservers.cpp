/*
 * Starts throwaway servers on loopback for the network tests and stops them again. BusyboxHttpd
 * and PyFtpd run external processes. Each one is tied to the test process by a parent-death signal
 * and stopped by end() in its destructor. Each reports a port only once the server has been seen
 * to answer, so isRunning() means the server can be reached. ScriptedHttpd serves from this
 * process's event loop: it hands each request's Range header to a script and writes back the
 * script's raw reply, which answer(), rangeOf() and hangUp() help to build. Ports come from asking
 * the system for a free one, so a port taken in the meantime has to be retried.
 */
#include "netservers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {
const QHostAddress loopback(QHostAddress::LocalHost);

// Binding port 0 lets the system choose a free port. The probe closes when it goes out of scope,
// so the port is free again for the caller, though nothing holds it. Gives 0 when even the probe
// cannot listen.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(loopback, 0) ? probe.serverPort() : 0;
}

// True once a TCP connection to the port succeeds within 200 ms, which tells a server that has
// bound apart from one still starting.
bool accepts(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(loopback, port);
    return socket.waitForConnected(200);
}

// A server goes with the test that started it, also when a failed check
// or a sanitizer's report ends the test without its destructors.
void endWithThisTest(QProcess& process)
{
    // The modifier runs in the child between fork and exec, and PR_SET_PDEATHSIG makes the kernel
    // send the child SIGKILL when its parent dies.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void end(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // SIGTERM comes first and gives the server three seconds to exit; only then comes SIGKILL,
    // with a further wait so the process is gone before the QProcess is.
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

QString hostText(quint16 port) { return QStringLiteral("127.0.0.1:%1").arg(port); }
}

NetServers::BusyboxHttpd::BusyboxHttpd(const QString& folder)
{
    // An empty configuration of its own, so none of the machine's applies.
    const QString configuration = folder + QStringLiteral(".httpd.conf");
    QFile(configuration).open(QIODevice::WriteOnly);
    // The port is free when probed; another process may take it before
    // busybox binds, so a start that does not answer is tried again.
    endWithThisTest(m_process);
    // Up to five attempts, stopping as soon as one yields a port; after five failures m_port stays
    // 0 and isRunning() is false.
    for (int attempt = 0; attempt < 5 && m_port == 0; ++attempt) {
        const quint16 port = freePort();
        // -f keeps httpd in the foreground so the QProcess owns it, -h serves folder, and -c
        // points at the empty configuration.
        m_process.start(QStringLiteral("busybox"),
                        {QStringLiteral("httpd"), QStringLiteral("-f"), QStringLiteral("-p"), hostText(port),
                         QStringLiteral("-h"), folder, QStringLiteral("-c"), configuration});
        if (!m_process.waitForStarted(3000))
            continue;
        const QDeadlineTimer deadline(5000);
        // Polls every 20 ms for up to five seconds and gives up early if busybox exits.
        while (m_process.state() == QProcess::Running && !deadline.hasExpired() && !accepts(port))
            QThread::msleep(20);
        // Both conditions are checked again because the loop may have ended on the deadline or on
        // an exit rather than on an answer.
        if (m_process.state() == QProcess::Running && accepts(port))
            m_port = port;
        else
            end(m_process);
    }
}

NetServers::BusyboxHttpd::~BusyboxHttpd() { end(m_process); }

QString NetServers::BusyboxHttpd::host() const { return hostText(m_port); }

NetServers::PyFtpd::PyFtpd(const QString& folder, const QString& user, const QString& password, qint64 dropAfter, Renames renames)
{
    // The script binds port 0 and prints the port it got as its first line. The small input buffer
    // keeps each upload read short, so a dropping server exits soon after dropAfter bytes; it
    // flushes the file first, and os._exit skips all cleanup. A refused rename raises EEXIST, and
    // auth_failed_timeout 0 answers a wrong password without delay.
    static const QString script = QStringLiteral(R"(
import errno, logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user(sys.argv[1], sys.argv[2], sys.argv[3], perm="elradfmw")
drop_after = int(sys.argv[4])
renames = sys.argv[5]
class RefusingFS(AbstractedFS):
    def rename(self, src, dst):
        if (renames == "onto-existing" and os.path.exists(dst)) or (renames == "from-part" and src.endswith(".part")):
            raise OSError(errno.EEXIST, "rename refused")
        return super().rename(src, dst)
FTPHandler.abstracted_fs = RefusingFS
class DroppingDTPHandler(DTPHandler):
    ac_in_buffer_size = 512
    def handle_read(self):
        super().handle_read()
        if drop_after and self.tot_bytes_received >= drop_after:
            self.file_obj.flush()
            os._exit(0)
    handle_read_event = handle_read
FTPHandler.dtp_handler = DroppingDTPHandler
FTPHandler.authorizer = authorizer
FTPHandler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)");
    // Stdout carries only the port line, so keeping stderr apart lets the port be parsed and the
    // error text be shown on failure.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    endWithThisTest(m_process);
    // With -c, sys.argv[0] is "-c", so user, password, folder, dropAfter and the rename mode
    // arrive as argv[1] to argv[5], in the order the script reads them.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), script, user, password, folder, QString::number(dropAfter),
                     renames == Renames::OntoExistingRefused ? QStringLiteral("onto-existing")
                     : renames == Renames::FromPartRefused   ? QStringLiteral("from-part")
                                                             : QStringLiteral("allowed")});
    if (!m_process.waitForStarted(3000))
        return;
    const QDeadlineTimer deadline(10000);
    // Waits up to ten seconds, in 100 ms steps, for the port line, and stops early if python
    // exits, for instance on a failed import.
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running && !deadline.hasExpired())
        m_process.waitForReadyRead(100);
    if (m_process.canReadLine())
        m_port = quint16(m_process.readLine().trimmed().toUInt());
    if (m_port == 0)
        qWarning("pyftpdlib did not start: %s", m_process.readAllStandardError().constData());
}

NetServers::PyFtpd::~PyFtpd() { end(m_process); }

QString NetServers::PyFtpd::host() const { return hostText(m_port); }

NetServers::ScriptedHttpd::ScriptedHttpd(Script script, bool endless)
    : m_script(std::move(script))
{
    m_server.listen(loopback, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this, endless] {
        // One newConnection signal may stand for several queued sockets, so every pending one is
        // taken.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, endless] {
                // A request can arrive in pieces. The bytes so far live in a dynamic property on
                // the socket until the blank line that ends the headers is seen.
                QByteArray request = socket->property("request").toByteArray() + socket->readAll();
                socket->setProperty("request", request);
                // Only the first request on a connection is answered; later bytes are still
                // gathered but trigger nothing.
                if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                QByteArray range;
                // The header name is matched case-insensitively. With no Range line the script
                // gets an empty range, and with several the last one wins.
                for (const QByteArray& line : request.split('\n')) {
                    if (line.toLower().startsWith("range:"))
                        range = line.mid(6).trimmed();
                }
                // Recorded before the script runs, so a request answered by silence or a hang-up
                // still counts in ranges().
                m_ranges.append(range);
                const QByteArray reply = m_script(range);
                if (reply.isEmpty())
                    return;
                // hangUp() is a sentinel compared by content: the connection closes without a byte
                // written.
                if (reply == hangUp()) {
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(reply);
                // Without endless the connection closes after the reply; disconnectFromHost lets
                // the written bytes go out first.
                if (!endless) {
                    socket->disconnectFromHost();
                    return;
                }
                // Once what was written has gone, more follows, for as long as the client reads.
                connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
                    if (socket->bytesToWrite() == 0)
                        socket->write(QByteArray(16384, 'x'));
                });
            });
        }
    });
}

QString NetServers::ScriptedHttpd::host() const { return hostText(m_server.serverPort()); }

QByteArray NetServers::answer(int status, const QByteArray& reason, const QList<QByteArray>& headers, const QByteArray& body)
{
    // For example, answer(404, "Not Found") gives the status line, Content-Length: 0 and
    // Connection: close, then the blank line and no body.
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    text += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n";
    for (const QByteArray& header : headers)
        text += header + "\r\n";
    return text + "\r\n" + body;
}

QByteArray NetServers::rangeOf(const QByteArray& file, const QByteArray& range)
{
    // For "bytes=2-5" on a 10-byte file, ends is 2 and 5 and last is min(5, 9) = 5, giving 206
    // with Content-Range bytes 2-5/10 and the four bytes from offset 2. A first byte at 10 or
    // beyond gives 416.
    const QList<QByteArray> ends = range.mid(range.indexOf('=') + 1).split('-');
    const qint64 first = ends.value(0).toLongLong();
    const qint64 last = std::min<qint64>(ends.value(1).toLongLong(), file.size() - 1);
    if (first >= file.size())
        return answer(416, "Range Not Satisfiable");
    return answer(206, "Partial Content",
                  {"Content-Range: bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/'
                   + QByteArray::number(file.size())},
                  file.mid(first, last - first + 1));
}

QByteArray NetServers::hangUp() { return QByteArrayLiteral("\0hang up"); }

// A port that was free when probed; nothing listens on it once freePort's probe has closed.
quint16 NetServers::closedPort() { return freePort(); }
