/*
 * Answers the web service's requests over a minimal HTTP exchange. incomingConnection gathers
 * bytes until head and body are complete, hands the body to answerBody and wraps the result as the
 * set fault demands. answerBody decodes the calls, logs them, checks the login and builds one
 * reply field per call from the installed answers. Accounts, answers, faults and logs are shared
 * with the test's thread under one mutex, which stays held while an answer function runs.
 */
#include "webservicestandin.h"

#include "bufferedconnection.h"

#include "common/accounts/authhash.h"
#include "net/service/fieldencoding.h"

#include <QDate>
#include <QDateTime>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace zt::test {

WebServiceStandIn::WebServiceStandIn(QObject *parent) : StandInServer(parent)
{
    setProxy(QNetworkProxy::NoProxy);
    m_anonymousOperations = {QStringLiteral("echo"), QStringLiteral("getTime"), QStringLiteral("getLastUpdates"),
                             QStringLiteral("chkTitleListUpdate"), QStringLiteral("login2")};
}

WebServiceStandIn::~WebServiceStandIn()
{
    stopOwnThread();
}

QString WebServiceStandIn::nginxLocation() const
{
    // Needs a started server, as serverPort() is 0 until it listens. The body limit is written in
    // kilobytes: 1048576 / 1024 gives "1024k".
    return QStringLiteral("    location /ztws-0.1/ {\n"
                          "      proxy_pass http://127.0.0.1:%1;\n"
                          "      client_max_body_size %2;\n"
                          "      proxy_http_version 1.1;\n"
                          "      proxy_set_header Connection \"\";\n"
                          "      proxy_buffering off;\n"
                          "      proxy_request_buffering off;\n"
                          "      proxy_read_timeout 300s;\n"
                          "    }")
        .arg(QString::number(serverPort()), QString::number(maxBodyBytes / 1024) + QLatin1Char('k'));
}

void WebServiceStandIn::setSelfRegistration(qint32 createResult, const QByteArray &adminAccount)
{
    {
        QMutexLocker lock(&m_mutex);
        m_anonymousOperations << QStringLiteral("createAccount") << QStringLiteral("getAdminAccount");
    }
    setAnswer(QStringLiteral("createAccount"), [createResult](const Call &) { return int32Field(createResult); });
    setAnswer(QStringLiteral("getAdminAccount"), [adminAccount](const Call &) { return adminAccount; });
}

QList<WebServiceStandIn::Call> WebServiceStandIn::callsOf(const QString &operation) const
{
    QMutexLocker lock(&m_mutex);
    QList<Call> result;
    for (const Call &call : m_calls) {
        if (call.operation == operation)
            result.append(call);
    }
    return result;
}

QString WebServiceStandIn::timeText() const
{
    // Called with the mutex held, or from the test's own thread.
    return QDateTime::currentDateTimeUtc().addMSecs(m_clockOffset).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString WebServiceStandIn::expectedHash(const QString &login) const
{
    // The day is counted in UTC from the moved clock: 172800000 / 86400000 is day 2, so the text
    // ends in 19700103. The login enters as it is spelled, the digest in upper case, and
    // answerBody compares the upper-case hash exactly.
    const qint64 now = QDateTime::currentMSecsSinceEpoch() + m_clockOffset;
    const QDate day = QDate(1970, 1, 1).addDays(now / 86400000);
    const QString text = authSalt() + login + QLatin1Char('-') + m_accounts.value(login).toUpper() + QLatin1Char('-')
                         + day.toString(QStringLiteral("yyyyMMdd"));
    return QString::fromLatin1(md5Hex(text)).toUpper();
}

// The body's fields are the hash, the login and then one record per call: the operation first, its
// arguments after it. The lock lasts until the reply is built, so an answer must not wait for
// another thread that needs the mutex.
QByteArray WebServiceStandIn::answerBody(const QByteArray &body)
{
    QMutexLocker lock(&m_mutex);
    const QList<QByteArray> fields = decodeFields(body, 1);
    const QString hash = fieldText(fields.value(0));
    const QString login = fieldText(fields.value(1));
    QList<Call> calls;
    bool needsLogin = false;
    for (int i = 2; i < fields.size(); ++i) {
        QList<QByteArray> record = decodeFields(fields.at(i), 3);
        Call call;
        call.operation = fieldText(record.value(0));
        if (!record.isEmpty())
            record.removeFirst();
        call.arguments = record;
        call.login = login;
        calls.append(call);
        if (!m_anonymousOperations.contains(call.operation))
            needsLogin = true;
    }
    // Logged before the login is judged, so refused requests appear in the log as well.
    m_calls += calls;
    const bool loginKnown = !login.isEmpty() && m_accounts.contains(login);
    if (m_rejectAll || (!login.isEmpty() && (!loginKnown || hash != expectedHash(login)))
        || (login.isEmpty() && needsLogin))
        return encodeFields({QByteArray(1, '\x01'), timeText().toUtf8()}, 1);

    // Field 0 is the status, empty for success. The results follow in the order of the calls, so
    // an operation without an answer still takes its place with an empty field.
    QList<QByteArray> reply{m_fault == Fault::ErrorStatus ? m_errorStatus : QByteArray()};
    for (const Call &call : calls) {
        if (m_answers.contains(call.operation))
            reply.append(m_answers.value(call.operation)(call));
        else if (call.operation == QLatin1String("getTime"))
            reply.append(timeText().toUtf8());
        else {
            m_unanswered.append(call.operation);
            if (m_onUnanswered)
                m_onUnanswered(call.operation);
            reply.append(QByteArray());
        }
    }
    // Two calls make three fields, of which two are left; a reply of the status alone is not
    // shortened.
    if (m_fault == Fault::OneResultTooFew && reply.size() > 1)
        reply.removeLast();
    return encodeFields(reply, 1);
}

void WebServiceStandIn::incomingConnection(qintptr socketDescriptor)
{
    acceptBufferedConnection(this, socketDescriptor, [this](QTcpSocket *socket, QByteArray *buffer) {
        // A refused request's connection only waits to close: what still
        // comes is dropped unread.
        if (socket->property("refused").toBool()) {
            socket->readAll();
            return;
        }
        // disconnectFromHost() closes after the status has been written; until then the property
        // keeps later arrivals out of the buffer.
        const auto refuse = [socket, buffer](const QByteArray &status) {
            buffer->clear();
            socket->readAll();
            socket->setProperty("refused", true);
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        };
        // Never more than a head and a body of their limits (and one read).
        *buffer += socket->read(maxHeadBytes + maxBodyBytes + 4 - buffer->size());
        const int headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (buffer->size() > maxHeadBytes)
                refuse("431 Request Header Fields Too Large");
            return;
        }
        // Without the header the body is taken as empty. mid(15) steps over "content-length:", and
        // trimmed() also drops the carriage return that splitting at line feeds leaves.
        qint64 length = 0;
        for (const QByteArray &line : buffer->left(headEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:")) {
                bool ok = false;
                length = line.mid(15).trimmed().toLongLong(&ok);
                if (!ok || length < 0) {
                    refuse("400 Bad Request");
                    return;
                }
            }
        }
        if (headEnd > maxHeadBytes) {
            refuse("431 Request Header Fields Too Large");
            return;
        }
        if (length > maxBodyBytes) {
            refuse("413 Payload Too Large");
            return;
        }
        // The next arrival parses the head anew. A head of 100 bytes and a body of 50 need 154;
        // the longest accepted request needs 65536 + 4 + 1048576, exactly what the buffer may
        // hold.
        if (buffer->size() < headEnd + 4 + length)
            return;
        const QByteArray body = buffer->mid(headEnd + 4, int(length));
        buffer->clear();
        Fault fault;
        int delayMs;
        {
            // Copied under the lock, as the test may change them from its own thread meanwhile.
            QMutexLocker lock(&m_mutex);
            ++m_requests;
            fault = m_fault;
            delayMs = m_delayMs;
        }
        // answerBody runs for its log and the unanswered handler; its result is dropped and the
        // connection stays open.
        if (fault == Fault::NoAnswer) {
            answerBody(body);
            return;
        }
        QByteArray status = "200 OK";
        QByteArray reply;
        if (fault == Fault::Status503) {
            answerBody(body);
            status = "503 Service Unavailable";
        } else if (fault == Fault::HtmlPage) {
            answerBody(body);
            reply = "<html><body><h1>Přihlášení k síti</h1><p>Pro pokračování se přihlaste.</p></body></html>";
        } else if (fault == Fault::EmptyBody) {
            answerBody(body);
        } else {
            reply = answerBody(body);
        }
        const QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Type: "
                                + (fault == Fault::HtmlPage ? QByteArray("text/html; charset=utf-8")
                                                              : QByteArray("application/octet-stream"))
                                + "\r\nContent-Length: " + QByteArray::number(reply.size())
                                + "\r\nConnection: close\r\n\r\n";
        QPointer<QTcpSocket> guarded(socket);
        auto send = [guarded, head, reply, fault] {
            if (!guarded)
                return;
            // The head announces the full length, so the other side keeps waiting: of a reply of 9
            // bytes, 4 are sent. A reply of one byte or none cannot be halved and goes out whole.
            if (fault == Fault::StallAfterFirstChunk && reply.size() > 1) {
                guarded->write(head + reply.left(reply.size() / 2));
                guarded->flush();
                return;
            }
            guarded->write(head + reply);
            guarded->disconnectFromHost();
        };
        if (fault == Fault::Delay && delayMs > 0)
            QTimer::singleShot(delayMs, this, send);
        else
            send();
    });
}

} // namespace zt::test
