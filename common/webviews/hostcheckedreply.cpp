/*
 * Holds a request back until its host name is looked up, then either fails by itself or creates
 * the real reply and passes that one's signals, data and metadata on. The constructor starts the
 * lookup, lookedUp decides, and from then on m_sent tells the two phases apart: null means nothing
 * has gone out, so abort, reads and the SSL configuration are answered here, otherwise they go to
 * the sent reply. The end is reported through fail when no reply was sent, else through the sent
 * reply's finished signal.
 */
#include "common/webviews/hostcheckedreply.h"

#include "common/webviews/localaddresses.h"

#include <QHostInfo>
#include <QSslConfiguration>

namespace zt {

namespace {

// The attributes a reply of Qt sets (HttpStatusCodeAttribute and the rest);
// the numbers below QNetworkRequest::User that Qt 5 uses.
constexpr int hostcheckedreplyAttributes = 64;

} // namespace

HostCheckedReply::HostCheckedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, Sender send,
                                   QObject *parent, AddressCheck leadsHere)
    : QNetworkReply(parent), m_send(std::move(send)),
      m_leadsHere(leadsHere ? std::move(leadsHere) : AddressCheck(isThisMachinesAddress))
{
    setRequest(request);
    setOperation(op);
    setUrl(request.url());
    // Unbuffered, so reads go straight to readData and bytes stay in the sent reply instead of
    // being copied into a second buffer here.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_lookup = QHostInfo::lookupHost(request.url().host(), this, &HostCheckedReply::lookedUp);
}

HostCheckedReply::~HostCheckedReply()
{
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(m_lookup);
}

void HostCheckedReply::lookedUp(const QHostInfo &info)
{
    // The lookup is over, so neither abort nor the destructor may cancel this id any more.
    m_lookup = -1;
    if (isFinished())
        return;
    if (info.error() == QHostInfo::NoError) {
        // One matching address is enough: a name with an outside address and one of this machine
        // is refused as a whole.
        for (const QHostAddress &address : info.addresses()) {
            if (m_leadsHere(address)) {
                emit hostRefused(url());
                fail(QNetworkReply::ContentAccessDenied, tr("Adresa vede na tento počítač."));
                return;
            }
        }
    }
    m_sent = m_send ? m_send() : nullptr;
    // The sender is used once; clearing it also frees whatever it captured.
    m_send = nullptr;
    if (!m_sent) {
        fail(QNetworkReply::ProtocolFailure, tr("Požadavek nebyl odeslán."));
        return;
    }
    m_sent->setParent(this);
    // Passes on a limit that was set while the lookup was still running; 0 means no limit.
    if (m_readBufferSize > 0)
        m_sent->setReadBufferSize(m_readBufferSize);
    QNetworkReply *sent = m_sent;
    // Metadata is copied before the signal goes on, so that a slot reading headers or the status
    // from this reply finds them already there.
    connect(sent, &QNetworkReply::metaDataChanged, this, [this] {
        takeMetaData();
        emit metaDataChanged();
    });
    connect(sent, &QIODevice::readyRead, this, &QIODevice::readyRead);
    connect(sent, &QNetworkReply::downloadProgress, this, &QNetworkReply::downloadProgress);
    connect(sent, &QNetworkReply::uploadProgress, this, &QNetworkReply::uploadProgress);
    connect(sent, &QNetworkReply::encrypted, this, &QNetworkReply::encrypted);
    connect(sent, &QNetworkReply::sslErrors, this, &QNetworkReply::sslErrors);
    connect(sent, &QNetworkReply::redirected, this, &QNetworkReply::redirected);
    connect(sent, &QNetworkReply::errorOccurred, this, [this](QNetworkReply::NetworkError code) {
        takeMetaData();
        setError(code, m_sent ? m_sent->errorString() : QString());
        emit errorOccurred(code);
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        emit error(code);
        QT_WARNING_POP
    });
    connect(sent, &QNetworkReply::finished, this, [this] {
        takeMetaData();
        setFinished(true);
        emit finished();
    });
}

void HostCheckedReply::takeMetaData()
{
    if (!m_sent)
        return;
    setUrl(m_sent->url());
    // Attributes the sent reply lacks are skipped, since setting an invalid value would remove one
    // already stored here.
    for (int i = 0; i < hostcheckedreplyAttributes; ++i) {
        const auto attribute = QNetworkRequest::Attribute(i);
        const QVariant value = m_sent->attribute(attribute);
        if (value.isValid())
            setAttribute(attribute, value);
    }
    const QList<RawHeaderPair> headers = m_sent->rawHeaderPairs();
    for (const RawHeaderPair &header : headers)
        setRawHeader(header.first, header.second);
}

void HostCheckedReply::fail(QNetworkReply::NetworkError code, const QString &text)
{
    // Error and finished state are set before the signals, so slots see a reply that has ended;
    // the error is reported before finished.
    setError(code, text);
    setFinished(true);
    emit errorOccurred(code);
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    emit error(code);
    QT_WARNING_POP
    emit finished();
}

void HostCheckedReply::abort()
{
    // Once sent, the inner reply is aborted and its own error and finished signals come back
    // through the connections.
    if (m_sent) {
        m_sent->abort();
        return;
    }
    if (isFinished())
        return;
    if (m_lookup >= 0) {
        QHostInfo::abortHostLookup(m_lookup);
        m_lookup = -1;
    }
    m_send = nullptr;
    fail(QNetworkReply::OperationCanceledError, tr("Požadavek byl zrušen."));
}

void HostCheckedReply::close()
{
    abort();
    QNetworkReply::close();
}

qint64 HostCheckedReply::bytesAvailable() const
{
    return QNetworkReply::bytesAvailable() + (m_sent ? m_sent->bytesAvailable() : 0);
}

qint64 HostCheckedReply::readData(char *data, qint64 maxSize)
{
    // 0 means no data yet, -1 the end. If the sent reply has finished with 300 bytes unread, these
    // are still delivered first, and only the next read gives -1.
    const qint64 read = m_sent ? m_sent->read(data, maxSize) : 0;
    if (read <= 0 && isFinished())
        return -1;
    return read;
}

qint64 HostCheckedReply::writeData(const char *data, qint64 maxSize)
{
    Q_UNUSED(data)
    Q_UNUSED(maxSize)
    return -1;
}

void HostCheckedReply::setReadBufferSize(qint64 size)
{
    QNetworkReply::setReadBufferSize(size);
    m_readBufferSize = size;
    if (m_sent)
        m_sent->setReadBufferSize(size);
}

void HostCheckedReply::sslConfigurationImplementation(QSslConfiguration &configuration) const
{
    configuration = m_sent ? m_sent->sslConfiguration() : request().sslConfiguration();
}

} // namespace zt
