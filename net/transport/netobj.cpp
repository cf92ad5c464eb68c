#include "netobj.h"

#include "config/iniconfig.h"
#include "config/inikeys.h"
#include "net/transport/httpdate.h"
#include "net/transport/tlstrust.h"
#include "net/media/netutils.h"

#include <QCoreApplication>
#include <QThread>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace zt {

namespace {

const int kDefaultTransferTimeoutMs = 30000;
int g_transferTimeoutForTest = 0;

constexpr int kLeastRateWindowS = 5;
NetObj::RateRule g_rateRuleForTest;

NetObj::RateRule rateRuleFromIni()
{
    // The defaults are those of zt.ini's key table (1 KiB/s over 60 s).
    NetObj::RateRule rule{iniDefaultInt(QStringLiteral("minTransferRate")),
                          iniDefaultInt(QStringLiteral("minTransferRateWindow")) * 1000};
    bool ok = false;
    const qint64 rate = iniValue(QStringLiteral("minTransferRate")).toLongLong(&ok);
    if (ok && rate >= 0)
        rule.bytesPerSecond = rate;
    const int window = iniValue(QStringLiteral("minTransferRateWindow")).toInt(&ok);
    if (ok && window > 0)
        rule.windowMs = qMin(qMax(window, kLeastRateWindowS), 24 * 3600) * 1000;
    return rule;
}

int transferTimeoutFromEnvironment()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("ZT_TEST_TRANSFER_TIMEOUT_MS", &ok);
    return ok && ms > 0 ? ms : 0;
}

} // namespace

QString networkErrorName(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Connection Refused");
    case 2: return QStringLiteral("Remote Host Closed");
    case 3: return QStringLiteral("Host Not Found");
    case 4: return QStringLiteral("Timeout");
    case 5: return QStringLiteral("Operation Canceled");
    case 6: return QStringLiteral("SSL Handshake Failed");
    case 7: return QStringLiteral("Temporary Network Failure");
    case 8: return QStringLiteral("Network Session Failed");
    case 9: return QStringLiteral("Background Request Not Allowed");
    case 10: return QStringLiteral("Too Many Redirects");
    case 11: return QStringLiteral("Insecure Redirect");
    case 99: return QStringLiteral("Unknown Network");
    case 101: return QStringLiteral("Proxy Connection Refused");
    case 102: return QStringLiteral("Proxy Connection Closed");
    case 103: return QStringLiteral("Proxy Not Found");
    case 104: return QStringLiteral("Proxy Timeout");
    case 105: return QStringLiteral("Proxy Authentication Required");
    case 199: return QStringLiteral("Unknown Proxy");
    case 201: return QStringLiteral("Content Access");
    case 202: return QStringLiteral("Content Operation Not Permitted");
    case 204: return QStringLiteral("Authentication Required");
    case 205: return QStringLiteral("Content Re-Send");
    case 206: return QStringLiteral("Content Conflict");
    case 207: return QStringLiteral("Content Gone");
    case 299: return QStringLiteral("Unknown Content");
    case 301: return QStringLiteral("Protocol Unknown");
    case 302: return QStringLiteral("Protocol Invalid Operation");
    case 399: return QStringLiteral("Protocol Failure");
    case 401: return QStringLiteral("Internal Server Error");
    case 402: return QStringLiteral("Operation Not Implemented");
    case 403: return QStringLiteral("Service Unavailable");
    case 499: return QStringLiteral("Unknown Server");
    default: return QString();
    }
}

void NetObj::setTransferTimeoutForTest(int ms)
{
    g_transferTimeoutForTest = ms > 0 ? ms : 0;
}

int NetObj::transferTimeout()
{
    if (g_transferTimeoutForTest > 0)
        return g_transferTimeoutForTest;
    static const int fromEnvironment = transferTimeoutFromEnvironment();
    return fromEnvironment > 0 ? fromEnvironment : kDefaultTransferTimeoutMs;
}

NetObj::RateRule NetObj::minimumTransferRate()
{
    if (g_rateRuleForTest.windowMs > 0)
        return g_rateRuleForTest;
    static const RateRule fromIni = rateRuleFromIni();
    return fromIni;
}

void NetObj::setMinimumTransferRateForTest(qint64 bytesPerSecond, int windowMs)
{
    g_rateRuleForTest = RateRule{qMax<qint64>(0, bytesPerSecond), qMax(0, windowMs)};
}

NetObj::NetObj(int method, const QNetworkRequest &request, const QByteArray &body)
    : m_method(method), m_request(request), m_body(body)
{
    m_request.setSslConfiguration(programSslConfiguration());
    m_request.setTransferTimeout(transferTimeout());
    m_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    ProxyCandidate remembered;
    if (rememberedGoodCandidate(remembered)) {
        m_candidate = remembered;
        m_proxyState = 1;
    } else if (!takeNextCandidate()) {
        return;
    }
    startCandidate();
}

NetObj::~NetObj()
{
    releaseReply();
}

NetObj *NetObj::create(QString &errorText, int method, const QNetworkRequest &request, const QByteArray &body)
{
    auto *object = new NetObj(method, request, body);
    if (object->hasError()) {
        errorText = object->errorText(QString());
        delete object;
        return nullptr;
    }
    return object;
}

NetObj *NetObj::createGet(QString &errorText, const QNetworkRequest &request)
{
    return create(errorText, Get, request, QByteArray());
}

NetObj *NetObj::createPost(QString &errorText, const QNetworkRequest &request, const QByteArray &body)
{
    return create(errorText, Post, request, body);
}

void NetObj::setError(int code, const QString &message)
{
    m_errorCode = code;
    m_errorMessage = message;
}

bool NetObj::takeNextCandidate()
{
    if (m_proxyState != 2) {
        // No remembered candidate, or the remembered one failed for this request.
        m_candidates = proxyListFor(m_proxyState == 1 ? &m_candidate : nullptr);
        m_proxyState = 2;
    }
    if (m_candidates.isEmpty()) {
        if (m_errorCode == 0)
            setError(5, tr("Není k dispozici žádný způsob použítí proxy a není definována chyba."));
        return false;
    }
    m_candidate = m_candidates.takeFirst();
    return true;
}

void NetObj::startCandidate()
{
    m_manager = new QNetworkAccessManager;
    // Always a proxy of its own: the process's socket rule stops any socket
    // that was not handed one.
    m_manager->setProxy(m_candidate.networkProxy(m_request.url()));
    // A proxy that asks for authentication gets the candidate's credentials
    // once, from Qt itself (they travel with the proxy); nothing answers a
    // further challenge, so it gives the candidate up as a repeated 407. An
    // answered challenge is no re-send: the count stays at one send.
    m_sendCount = 1;
    m_awaitingRead = false;
    m_status = 0;
    QNetworkReply *reply = nullptr;
    if (m_method == Get)
        reply = m_manager->get(m_request);
    else if (m_method == Post)
        reply = m_manager->post(m_request, m_body);
    else
        reply = m_manager->head(m_request);
    m_reply = reply;
    startRateWatch();
    if (m_method == Post)
        connect(reply, &QNetworkReply::uploadProgress, this, [this, reply](qint64 sent, qint64) {
            if (reply == m_reply && sent > 0)
                m_bytesSent = quint64(sent);
        });
    connect(reply, &QNetworkReply::finished, this, &NetObj::slot_netReply, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::readyRead, this, &NetObj::slot_netReply, Qt::QueuedConnection);
}

void NetObj::startRateWatch()
{
    m_rateSamples.clear();
    const RateRule rule = minimumTransferRate();
    m_bytesSent = 0;
    // File transfers and web-service exchanges alike: a server that answers a
    // byte now and then holds neither. A HEAD brings no body to measure.
    if (m_method == Head || rule.bytesPerSecond <= 0 || rule.windowMs <= 0) {
        if (m_rateTimer)
            m_rateTimer->stop();
        return;
    }
    if (!m_rateTimer) {
        m_rateTimer = new QTimer(this);
        connect(m_rateTimer, &QTimer::timeout, this, &NetObj::checkRate);
    }
    m_rateClock.start();
    m_rateSamples.append(qMakePair(qint64(0), m_bytesRead));
    m_rateTimer->start(qMax(100, rule.windowMs / 12));
}

// A transfer that brought less than the rule's rate over its last window ends
// as a time-out: a server that trickles a byte now and then never trips the
// time-out without data, and would hold the download for ever.
void NetObj::checkRate()
{
    QNetworkReply *reply = m_reply;
    if (!reply || reply->isFinished()) {
        m_rateTimer->stop();
        return;
    }
    const RateRule rule = minimumTransferRate();
    const qint64 now = m_rateClock.elapsed();
    // What a POST sends counts with what comes back: a large request body on a
    // slow line is progress too.
    const quint64 received = m_bytesRead + quint64(qMax<qint64>(0, reply->bytesAvailable())) + m_bytesSent;
    m_rateSamples.append(qMakePair(now, received));
    while (m_rateSamples.size() > 1 && m_rateSamples.at(1).first <= now - rule.windowMs)
        m_rateSamples.removeFirst();
    const QPair<qint64, quint64> &first = m_rateSamples.first();
    const qint64 span = now - first.first;
    if (span < rule.windowMs)
        return;
    const double expected = double(rule.bytesPerSecond) * double(span) / 1000.0;
    if (double(received - first.second) >= expected)
        return;
    m_rateTimer->stop();
    fail(1, tr(" vypršením času."));
}

void NetObj::slot_netReply()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant attribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    bool numeric = false;
    const int status = attribute.toInt(&numeric);
    // The bytes that arrived before a failure reach the owner first.
    const bool dataFirst = numeric && (status == 200 || status == 206) && reply->bytesAvailable() > 0;
    if (error != QNetworkReply::NoError && !dataFirst) {
        qtFailure(int(error));
        return;
    }
    if (!attribute.isValid() && reply->isRunning())
        return;
    if (!numeric) {
        fail(4, tr(" chybou při zjišťování návratového kódu."));
        return;
    }
    m_status = status;
    if (status != 200 && status != 206) {
        // Qt gives the error of a status (500 as "Internal Server Error")
        // only when the reply has finished.
        if (reply->isRunning())
            return;
        fail(status == 404 ? 2 : 3,
             tr(" stavovým kódem %1 síťového komunikačního protokolu HTTP.").arg(status));
        return;
    }
    if (m_awaitingRead)
        return;
    if (reply->bytesAvailable() <= 0) {
        if (reply->isRunning())
            return;
        deliver(0);
        return;
    }
    const qint64 count = reply->read(m_buffer, kBufferSize);
    if (count < 1 || count > kBufferSize) {
        fail(4, tr(" chybou při čtení dat."));
        return;
    }
    m_bytesRead += quint64(count);
    deliver(int(count));
}

void NetObj::deliver(int count)
{
    m_awaitingRead = true;
    if (!m_delivered)
        rememberGoodCandidate(m_candidate);
    m_delivered = true;
    setError(0, QString());
    emit notif(count);
}

void NetObj::qtFailure(int qtError)
{
    const auto error = QNetworkReply::NetworkError(qtError);
    if (error == QNetworkReply::ContentNotFoundError) {
        fail(2, tr(" nenalezením požadovaných dat na serveru."));
    } else if (error == QNetworkReply::TimeoutError
               || (error == QNetworkReply::OperationCanceledError && !m_aborting)) {
        // Qt ends a request whose transfer time-out fired as "cancelled".
        fail(1, tr(" vypršením času."));
    } else if (error == QNetworkReply::ProxyAuthenticationRequiredError) {
        fail(4, tr(" opakovaně stavovým kódem 407 síťového komunikačního protokolu HTTP."));
    } else {
        const QString name = networkErrorName(int(error));
        if (!name.isEmpty())
            fail(4, tr(" chybou síťového spojení \"%1\".").arg(name));
        else
            fail(4, tr(" chybou síťového spojení (QNetworkReply %1).").arg(int(error)));
    }
}

void NetObj::fail(int code, const QString &message)
{
    setError(code, message);
    if (m_reply)
        m_replyUrl = m_reply->url();
    releaseReply();
    candidateFailed();
}

void NetObj::candidateFailed()
{
    // Once data reached the owner there is no fall-over any more.
    if (!m_delivered && takeNextCandidate()) {
        startCandidate();
        return;
    }
    emit notif(-1);
}

bool NetObj::continueRead()
{
    if (!m_reply) {
        setError(5, tr("Pokus číst data internetové komunikace z neplatného požadavku."));
        return false;
    }
    m_awaitingRead = false;
    QMetaObject::invokeMethod(this, &NetObj::slot_netReply, Qt::QueuedConnection);
    return true;
}

QUrl NetObj::url() const
{
    if (m_reply)
        return m_reply->url();
    if (!m_replyUrl.isEmpty())
        return m_replyUrl;
    return m_request.url();
}

qint64 NetObj::contentLength() const
{
    if (!m_reply || !m_reply->hasRawHeader("Content-Length"))
        return -1;
    bool ok = false;
    const qint64 length = m_reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok && length >= 0 ? length : -1;
}

QDateTime NetObj::lastModified() const
{
    if (!m_reply)
        return QDateTime();
    return parseHttpDate(QString::fromLatin1(m_reply->rawHeader("Last-Modified")));
}

QByteArray NetObj::rawHeader(const QByteArray &name) const
{
    return m_reply ? m_reply->rawHeader(name) : QByteArray();
}

QString NetObj::errorText(const QString &prefix) const
{
    if (m_errorCode == 5)
        return m_errorMessage;
    QString text = prefix.isEmpty() ? tr("Požadavek %1 skončil").arg(url().toDisplayString()) : prefix;
    text += m_errorCode != 0 ? m_errorMessage : tr(" bez chyby.");
    if (m_bytesRead != 0)
        text += tr(" Přečteno bylo %1 bytů.").arg(m_bytesRead);
    if (m_sendCount > 1)
        text += (m_sendCount <= 4 ? tr(" Byly %1 requesty.") : tr(" Bylo %1 requestů.")).arg(m_sendCount);
    // The proxy of the attempt the text describes, by its host and port only,
    // never its credentials; an attempt without a named proxy names none.
    if (m_proxyState != 0 && !m_candidate.name.isEmpty())
        text += tr(" Byla použita proxy %1.").arg(m_candidate.name);
    return text;
}

void NetObj::releaseReply()
{
    if (m_rateTimer)
        m_rateTimer->stop();
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        m_aborting = true;
        reply->abort();
        m_aborting = false;
        // With the window's download manager there, the reply and then its
        // manager go through its one deferred deletion.
        if (m_manager && reply->parent() == m_manager && NetUtils::instance()
            && reply->thread() == QCoreApplication::instance()->thread()) {
            disconnect(m_manager, nullptr, this, nullptr);
            m_manager = nullptr;
            NetUtils::scheduleReplyDeletion(reply);
            return;
        }
    }
    if (m_manager) {
        disconnect(m_manager, nullptr, this, nullptr);
        // The reply is the manager's child and goes with it, from the event loop.
        m_manager->deleteLater();
        m_manager = nullptr;
    }
}

} // namespace zt
