#pragma once
// An HTTP listener on 127.0.0.1 that records the path of every request it gets
// and answers each at once with "404 Not Found", so that a page asking it
// finishes loading. Tests of web views see through it what a page sent out.

#include <QStringList>
#include <QTcpServer>

namespace zt::test {

class CountingListener : public QTcpServer {
    Q_OBJECT
public:
    explicit CountingListener(QObject *parent = nullptr);

    // "http://127.0.0.1:<port>/" followed by the path.
    QString url(const QString &path = QString()) const;
    // The request lines' paths (with their queries), in order of arrival.
    const QStringList &paths() const { return m_paths; }
    // The bodies of the requests that carried one.
    const QList<QByteArray> &bodies() const { return m_bodies; }
    // The request heads (request line and headers), in order of arrival.
    const QList<QByteArray> &heads() const { return m_heads; }

private:
    void answer();

    QStringList m_paths;
    QList<QByteArray> m_bodies;
    QList<QByteArray> m_heads;
};

} // namespace zt::test
