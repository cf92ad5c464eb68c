#pragma once
// The stand-in of the maker's web service for the tests and the demo school
// of scripts/start.sh: plain HTTP on a
// loopback port, reached by the program only through nginx ("/ztws-0.1/" is
// passed on to it unbuffered, so its chunks and pauses reach the program as it
// sends them). It decodes requests with the program's own field decoding,
// checks a login's daily hash against fixture accounts and its own clock
// (which a test can move), answers one result per call, and can be switched to
// the faults a real service or what stands in front of it shows. It logs every
// request and every call (operation and arguments), never a hash.

#include "standinserver.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace zt::test {

class WebServiceStandIn : public StandInServer {
    Q_OBJECT
public:
    struct Call {
        QString operation;
        QList<QByteArray> arguments;
        QString login; // empty for an anonymous request
    };
    enum class Fault {
        None,
        Delay,                // the answer after delayMs
        StallAfterFirstChunk, // half the body, then nothing
        NoAnswer,
        OneResultTooFew,
        EmptyBody,
        ErrorStatus, // the status "bad"
        Status503,
        HtmlPage, // a 200 whose body is an HTML page
    };

    // The most a request's head and body may hold; the body's limit is the
    // one nginx keeps (client_max_body_size in nginxLocation()).
    static constexpr int maxHeadBytes = 64 * 1024;
    static constexpr qint64 maxBodyBytes = 1024 * 1024;

    explicit WebServiceStandIn(QObject *parent = nullptr);
    ~WebServiceStandIn() override;
    // The nginx lines that pass "/ztws-0.1/" on to the stand-in.
    QString nginxLocation() const;

    void addAccount(const QString &login, const QString &digest)
    {
        QMutexLocker lock(&m_mutex);
        m_accounts.insert(login, digest);
    }
    // The stand-in's clock: now plus the offset.
    void setClockOffset(qint64 ms)
    {
        QMutexLocker lock(&m_mutex);
        m_clockOffset = ms;
    }
    // The result of an operation, made from the call.
    void setAnswer(const QString &operation, std::function<QByteArray(const Call &)> answer)
    {
        QMutexLocker lock(&m_mutex);
        m_answers.insert(operation, std::move(answer));
    }
    // The answer installed for an operation (empty when none), so that a
    // test's own answer can pass on what it does not handle.
    std::function<QByteArray(const Call &)> answer(const QString &operation) const
    {
        QMutexLocker lock(&m_mutex);
        return m_answers.value(operation);
    }
    // The reply of getLastUpdates: the newest builds as the publisher's
    // service names them ("A#B#md5A#md5B#sizeA#sizeB"), or a faulty text.
    void setLatestBuilds(const QByteArray &reply)
    {
        setAnswer(QStringLiteral("getLastUpdates"), [reply](const Call &) { return reply; });
    }
    // The operation is answered for a request without a login too.
    void allowAnonymous(const QString &operation)
    {
        QMutexLocker lock(&m_mutex);
        m_anonymousOperations.insert(operation);
    }
    // The status text that Fault::ErrorStatus sends ("bad" unless set).
    void setErrorStatusText(const QByteArray &text)
    {
        QMutexLocker lock(&m_mutex);
        m_errorStatus = text;
    }
    void setFault(Fault fault, int delayMs = 0)
    {
        QMutexLocker lock(&m_mutex);
        m_fault = fault;
        m_delayMs = delayMs;
    }
    // Rejects every request with a login, whatever its hash (the time it
    // sends is the stand-in's own).
    void setRejectAll(bool on)
    {
        QMutexLocker lock(&m_mutex);
        m_rejectAll = on;
    }

    // Self-registration, which comes without a level-1 login: createAccount
    // answers the new account's id (a value below 1 is the service's error
    // code) and getAdminAccount the administrator's "login:digest:sign-in
    // name" (empty: none).
    void setSelfRegistration(qint32 createResult, const QByteArray &adminAccount);

    // The operations called without an answer installed (getTime answers
    // itself), in the order they came; each got an empty result.
    QStringList unansweredCalls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_unanswered;
    }
    // Told of each such call as it comes (in the stand-in's thread).
    void setUnansweredHandler(std::function<void(const QString &operation)> handler)
    {
        QMutexLocker lock(&m_mutex);
        m_onUnanswered = std::move(handler);
    }

    QList<Call> calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    QList<Call> callsOf(const QString &operation) const;
    int requestCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }
    void clearLog()
    {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
        m_unanswered.clear();
        m_requests = 0;
    }

    // The daily hash the stand-in expects for the login at its clock.
    QString expectedHash(const QString &login) const; // the mutex held
    // Its clock as the service sends it: "yyyy-MM-dd hh:mm:ss" (UTC).
    QString timeText() const;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QByteArray answerBody(const QByteArray &body);

    QHash<QString, QString> m_accounts;
    QHash<QString, std::function<QByteArray(const Call &)>> m_answers;
    QSet<QString> m_anonymousOperations;
    qint64 m_clockOffset = 0;
    Fault m_fault = Fault::None;
    QByteArray m_errorStatus = "bad";
    int m_delayMs = 0;
    bool m_rejectAll = false;
    QList<Call> m_calls;
    QStringList m_unanswered;
    std::function<void(const QString &)> m_onUnanswered;
    int m_requests = 0;
    // Recursive: an answer may change the accounts (a password change).
    mutable QRecursiveMutex m_mutex;
};

} // namespace zt::test
