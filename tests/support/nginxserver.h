#pragma once
// nginx started by a test as the document server, update server or product web
// site: it serves a fixture folder as static files over TLS with the test CA's
// certificate (GET, HEAD, Content-Length, Last-Modified, Range with 206, 404 as
// nginx itself answers them), answers "/status/<code>" with 204, 302, 403, 500
// and 503, and writes every request to an access log the test reads. A second,
// plain-HTTP listener on loopback is there for the fault relay only.
//
// Its prefix, configuration, PID file and logs lie in a temporary folder of its
// own; it runs in the foreground as a child of the test and is stopped by its
// process id when the object goes (also when the test fails).

#include "support/serverprocess.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace zt::test {

class NginxServer {
public:
    // root: the folder served as "/".
    explicit NginxServer(const QString &root);
    ~NginxServer();
    NginxServer(const NginxServer &) = delete;
    NginxServer &operator=(const NginxServer &) = delete;

    // Lines added to both server blocks before start() (a location that passes
    // requests on to a stand-in, say).
    void addServerLines(const QString &lines) { m_extra += lines + QLatin1Char('\n'); }

    // Picks free loopback ports (again when nginx finds one taken) and starts
    // nginx. False with nginx's own error output in *error.
    bool start(QString *error = nullptr);
    void stop();
    bool isRunning() const;

    quint16 port() const { return m_port; }
    quint16 plainPort() const { return m_plainPort; }
    QString root() const { return m_root; }
    // "https://127.0.0.1:<port>" followed by the path.
    QString url(const QString &path = QString()) const;

    struct Request {
        QString method;
        QString path;  // with its query
        QString range; // the request's Range header, empty without one
        int status = 0;
        qint64 bytes = 0; // body bytes sent
    };
    // The access log as it stands.
    QList<Request> requests() const;
    // The requests whose path is the given one.
    QList<Request> requestsFor(const QString &path) const;
    QString errorLog() const;

private:
    bool writeConfig(QString *error) const;

    QString m_root;
    QString m_extra;
    QTemporaryDir m_dir;
    ServerProcess m_process;
    quint16 m_port = 0;
    quint16 m_plainPort = 0;
};

} // namespace zt::test
