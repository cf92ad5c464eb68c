#pragma once
// One HTTP request of the program (GET, POST or HEAD) whose reply reaches its
// owner in chunks of at most 64 KiB through one signal, notif(n):
//   n > 0  the first n bytes of buffer() hold the next part of the body; nothing
//          more comes until the owner calls continueRead();
//   n = 0  the body is complete (an empty body gives one notif(0));
//   n = -1 the request failed; error() and errorText() say why, nothing follows.
// Notifications always come from the event loop, never from inside a factory
// or continueRead().
//
// Qt Network carries the request. Around it the object tries the proxy
// candidates in turn (the remembered good one first): a candidate that fails
// before any data arrived is replaced by the next one without the owner seeing
// it; only when every candidate failed does the owner get notif(-1), with the
// last candidate's error. Every request carries the program's TLS trust and a
// transfer time-out of 30 s without data. A GET (a file transfer) and a POST (a
// web-service exchange, its sent body counted with its answer) also end as a
// time-out when, averaged over a window (60 s), less than a minimum rate
// (1 KiB/s) arrives: zt.ini "minTransferRate" (bytes per second, 0 turns the
// rule off) and "minTransferRateWindow" (seconds, at least 5).
//
// Error codes: 0 none, 1 time-out, 2 the data are not on the server (404),
// 3 any other unexpected HTTP status, 4 a connection, transfer or read error,
// 5 an invalid request (errorText is then a whole sentence).

#include "net/transport/proxycandidates.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace zt {

class NetObj : public QObject {
    Q_OBJECT
public:
    enum { Get = 0, Post = 1, Head = 2 };
    static constexpr int kBufferSize = 65536;

    NetObj(int method, const QNetworkRequest &request, const QByteArray &body);
    ~NetObj() override;

    // A new request, or null with the failed object's errorText("") in
    // errorText (on this transport a request always starts).
    static NetObj *create(QString &errorText, int method, const QNetworkRequest &request,
                          const QByteArray &body);
    static NetObj *createGet(QString &errorText, const QNetworkRequest &request);
    static NetObj *createPost(QString &errorText, const QNetworkRequest &request, const QByteArray &body);

    const char *buffer() const { return m_buffer; }
    bool continueRead();
    bool hasError() const { return m_errorCode != 0; }
    int error() const { return m_errorCode; }
    int httpStatus() const { return m_status; }
    QUrl url() const;
    qint64 contentLength() const;
    QDateTime lastModified() const;
    // A header of the reply; empty without a reply or without the header.
    QByteArray rawHeader(const QByteArray &name) const;
    // The prefix, or "Požadavek <url> skončil", completed by the error fragment,
    // the bytes read, the sends and the proxy used; code 5 stands alone.
    QString errorText(const QString &prefix) const;

    // Test seam: the time-out without data, in milliseconds (0 restores 30 s;
    // the staged program reads ZT_TEST_TRANSFER_TIMEOUT_MS once).
    static void setTransferTimeoutForTest(int ms);
    static int transferTimeout();
    // The slow-transfer rule: bytes per second (0: off) over a window in
    // milliseconds. The test seam replaces zt.ini's values (0, 0 restores them).
    struct RateRule {
        qint64 bytesPerSecond = 0;
        int windowMs = 0;
    };
    static RateRule minimumTransferRate();
    static void setMinimumTransferRateForTest(qint64 bytesPerSecond, int windowMs);

signals:
    void notif(int bytesCnt);

private slots:
    void slot_netReply();

private:
    void startCandidate();
    bool takeNextCandidate();
    void candidateFailed();
    void deliver(int count);
    void qtFailure(int error);
    void fail(int code, const QString &message);
    void releaseReply();
    void startRateWatch();
    void checkRate();
    void setError(int code, const QString &message);

    char m_buffer[kBufferSize];
    int m_method;
    QNetworkRequest m_request;
    QByteArray m_body;
    QPointer<QNetworkReply> m_reply;
    QNetworkAccessManager *m_manager = nullptr;
    int m_errorCode = 0;
    QString m_errorMessage;
    int m_status = 0;
    QUrl m_replyUrl;
    bool m_awaitingRead = false;
    bool m_delivered = false; // a chunk or the end reached the owner
    bool m_aborting = false;
    // The proxy candidates: 0 none chosen, 1 the remembered one, 2 the list built.
    int m_proxyState = 0;
    ProxyCandidate m_candidate;
    QList<ProxyCandidate> m_candidates;
    int m_sendCount = 0;
    quint64 m_bytesRead = 0;
    quint64 m_bytesSent = 0; // of a POST's body, for the rate rule
    // The slow-transfer rule: received bytes sampled on a timer.
    QTimer *m_rateTimer = nullptr;
    QElapsedTimer m_rateClock;
    QList<QPair<qint64, quint64>> m_rateSamples; // (ms since the start, bytes)
};

// The English name of a Qt network error code; empty for codes without one.
QString networkErrorName(int code);

} // namespace zt
