#pragma once
// One request over a list of mirror requests for the same file, towards its
// owner a single NetObj (the same buffer, notif(int) protocol and accessors).
// It picks the mirror whose host failed least often so far in this process
// (earlier ones win ties) and, when that request fails before any data
// arrived, quietly starts the next one. Failures are counted per host for the
// whole process.

#include "net/transport/netobj.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

namespace zt {

// What a remote file looked like: its size (-1 unknown), its Last-Modified
// (invalid unknown) and the host that served it.
struct RemoteFileState {
    qint64 size = -1;
    QDateTime lastModified;
    QString host;
};

class NetObjAlter : public QObject {
    Q_OBJECT
public:
    NetObjAlter(int method, const QList<QNetworkRequest> &alternatives, int preferFirst,
                const QByteArray &body);
    ~NetObjAlter() override;

    // Null, with the failed request's errorText("") in errorText, when no
    // alternative could start; an empty list gives "Není specifikován žádný
    // požadavek.".
    static NetObjAlter *create(QString &errorText, int method, const QList<QNetworkRequest> &alternatives,
                               int preferFirst, const QByteArray &body);
    static NetObjAlter *createGet(QString &errorText, const QList<QNetworkRequest> &alternatives,
                                  int preferFirst);
    static NetObjAlter *createHead(QString &errorText, const QList<QNetworkRequest> &alternatives,
                                   int preferFirst);

    const char *data() const { return m_current ? m_current->buffer() : nullptr; }
    bool continueRead() { return m_current && m_current->continueRead(); }
    int error() const { return m_current ? m_current->error() : 0; }
    int httpStatus() const { return m_current ? m_current->httpStatus() : 0; }
    QString errorText(const QString &prefix) const;
    QUrl url() const { return m_current ? m_current->url() : QUrl(); }
    qint64 contentLength() const { return m_current ? m_current->contentLength() : -1; }
    QDateTime lastModified() const { return m_current ? m_current->lastModified() : QDateTime(); }
    RemoteFileState remoteInfo() const;
    QByteArray rawHeader(const QByteArray &name) const
    {
        return m_current ? m_current->rawHeader(name) : QByteArray();
    }

    // Moves the requests for the host to the front (a stable partition); true
    // when one matched.
    static bool preferHost(QList<QNetworkRequest> &alternatives, const QString &host);

    // The process's host failure counts (tests read and clear them).
    static quint64 hostFailures(const QString &host);
    static void clearHostFailuresForTest();

signals:
    void notif(int bytesCnt);

private slots:
    void slot_netObj(int bytesCnt);

private:
    QNetworkRequest takeBestRequest();
    // Starts alternatives until one runs; false when the last one failed.
    bool startNext();

    int m_method;
    QByteArray m_body;
    QPointer<NetObj> m_current;
    QList<QNetworkRequest> m_alternatives;
    int m_preferFirst;
};

} // namespace zt
