#pragma once
#include <QProcess>
#include <QString>

// busybox httpd serving a folder on loopback, byte ranges included, for the
// network restore's benchmark; it ends with the bench.
class LoopbackHttpd {
public:
    explicit LoopbackHttpd(const QString& folder);
    ~LoopbackHttpd();
    LoopbackHttpd(const LoopbackHttpd&) = delete;
    LoopbackHttpd& operator=(const LoopbackHttpd&) = delete;

    // "127.0.0.1:<port>", empty when the server did not start.
    QString host() const;

private:
    QProcess m_process;
    quint16 m_port = 0;
};
