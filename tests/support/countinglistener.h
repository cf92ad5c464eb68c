#pragma once
// An HTTP listener on 127.0.0.1 that records the path of every request it gets
// and answers each at once with "404 Not Found" (or the answer it is given),
// so that a page asking it finishes loading. Tests of web views see through
// it what a page sent out, and by its count of connections whether anything
// reached it at all.

#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>

namespace zt::test {

class CountingListener : public QTcpServer {
    Q_OBJECT
public:
    explicit CountingListener(QObject *parent = nullptr);
    // On every address of the machine (IPv6 and IPv4, or IPv4 alone where the
    // machine has no IPv6): any spelling of this machine reaches it.
    struct OnEveryAddress {};
    explicit CountingListener(OnEveryAddress, QObject *parent = nullptr);

    // "http://127.0.0.1:<port>/" followed by the path.
    QString url(const QString &path = QString()) const;
    // The request lines' paths (with their queries), in order of arrival.
    const QStringList &paths() const { return m_paths; }
    // The bodies of the requests that carried one.
    const QList<QByteArray> &bodies() const { return m_bodies; }
    // The request heads (request line and headers), in order of arrival.
    const QList<QByteArray> &heads() const { return m_heads; }
    // The connections accepted so far, whether a request came on them or not.
    int connections() const { return m_connections; }
    // What every request gets from now on, as sent (head and body).
    void setAnswer(const QByteArray &answer) { m_answer = answer; }

private:
    void answer();

    QStringList m_paths;
    QList<QByteArray> m_bodies;
    QList<QByteArray> m_heads;
    int m_connections = 0;
    QByteArray m_answer = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
};

} // namespace zt::test
