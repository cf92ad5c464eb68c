/*
 * Runs one request at a time out of a list of alternatives and passes its notifications on, so
 * that the owner sees a single transfer. startNext() takes a request through takeBestRequest() and
 * makes it m_current; slot_netObj() counts a failure against the host and calls startNext() again
 * while alternatives remain. The first chunk, or the end of an empty body, clears the list and so
 * fixes the choice.
 */
#include "netobjalter.h"

#include <QHash>

#include <limits>

namespace zt {

namespace {

QHash<QString, quint64> &hostFailureTable()
{
    static QHash<QString, quint64> table;
    return table;
}

QString requestHost(const QNetworkRequest &request)
{
    return request.url().host(QUrl::FullyDecoded);
}

void countHostFailure(const QString &host)
{
    QHash<QString, quint64> &table = hostFailureTable();
    auto it = table.find(host);
    if (it == table.end()) {
        // Adding one to the largest value would wrap to 0 and make this host look like the best,
        // so the whole table starts over.
        table.insert(host, 1);
    } else if (it.value() == std::numeric_limits<quint64>::max()) {
        table.clear();
        table.insert(host, 1);
    } else {
        ++it.value();
    }
}

} // namespace

NetObjAlter::NetObjAlter(int method, const QList<QNetworkRequest> &alternatives, int preferFirst,
                         const QByteArray &body)
    : m_method(method), m_body(body), m_alternatives(alternatives), m_preferFirst(preferFirst)
{
    startNext();
}

NetObjAlter::~NetObjAlter()
{
    // Deferred, since an owner may delete this object from within notif(), while the NetObj below
    // it is still emitting.
    if (m_current)
        m_current->deleteLater();
}

NetObjAlter *NetObjAlter::create(QString &errorText, int method, const QList<QNetworkRequest> &alternatives,
                                 int preferFirst, const QByteArray &body)
{
    auto *object = new NetObjAlter(method, alternatives, preferFirst, body);
    if (!object->m_current || object->m_current->hasError()) {
        errorText = object->errorText(QString());
        delete object;
        return nullptr;
    }
    return object;
}

NetObjAlter *NetObjAlter::createGet(QString &errorText, const QList<QNetworkRequest> &alternatives,
                                    int preferFirst)
{
    return create(errorText, NetObj::Get, alternatives, preferFirst, QByteArray());
}

NetObjAlter *NetObjAlter::createHead(QString &errorText, const QList<QNetworkRequest> &alternatives,
                                     int preferFirst)
{
    return create(errorText, NetObj::Head, alternatives, preferFirst, QByteArray());
}

QString NetObjAlter::errorText(const QString &prefix) const
{
    if (!m_current)
        return tr("Není specifikován žádný požadavek.");
    return m_current->errorText(prefix);
}

RemoteFileState NetObjAlter::remoteInfo() const
{
    RemoteFileState state;
    if (!m_current)
        return state;
    // After a failure the NetObj has released its reply: the size is then -1 and the date invalid,
    // while the host still comes from the URL it kept.
    state.size = contentLength();
    state.lastModified = lastModified();
    state.host = url().host(QUrl::FullyDecoded);
    return state;
}

bool NetObjAlter::preferHost(QList<QNetworkRequest> &alternatives, const QString &host)
{
    QList<QNetworkRequest> front;
    QList<QNetworkRequest> back;
    for (const QNetworkRequest &request : alternatives)
        (requestHost(request) == host ? front : back).append(request);
    if (front.isEmpty())
        return false;
    alternatives = front + back;
    return true;
}

quint64 NetObjAlter::hostFailures(const QString &host)
{
    return hostFailureTable().value(host, 0);
}

void NetObjAlter::clearHostFailuresForTest()
{
    hostFailureTable().clear();
}

QNetworkRequest NetObjAlter::takeBestRequest()
{
    // A non-zero m_preferFirst keeps the list's order for each pick, not just the first. The list
    // must not be empty here, which startNext() checks.
    if (m_preferFirst != 0)
        return m_alternatives.takeFirst();
    int best = 0;
    quint64 bestCount = std::numeric_limits<quint64>::max();
    for (int i = 0; i < m_alternatives.size(); ++i) {
        const quint64 count = hostFailures(requestHost(m_alternatives.at(i)));
        if (count == 0) {
            best = i;
            break;
        }
        // Strictly less, so that the earlier request wins a tie: counts of 2, 1, 1 pick index 1.
        if (count < bestCount) {
            bestCount = count;
            best = i;
        }
    }
    return m_alternatives.takeAt(best);
}

bool NetObjAlter::startNext()
{
    while (!m_alternatives.isEmpty()) {
        auto *next = new NetObj(m_method, takeBestRequest(), m_body);
        if (!next->hasError()) {
            m_current = next;
            connect(next, &NetObj::notif, this, &NetObjAlter::slot_netObj);
            return true;
        }
        if (m_alternatives.isEmpty()) {
            // Kept so that error() and errorText() tell why.
            m_current = next;
            return false;
        }
        delete next;
    }
    return false;
}

void NetObjAlter::slot_netObj(int bytesCnt)
{
    if (sender() != m_current)
        return;
    if (bytesCnt >= 0) {
        // The owner may now hold part of the body, and another mirror would begin again at its
        // first byte; a later failure therefore goes straight to the owner as -1.
        m_alternatives.clear();
        emit notif(bytesCnt);
        return;
    }
    countHostFailure(m_current->url().host(QUrl::FullyDecoded));
    if (m_alternatives.isEmpty()) {
        emit notif(-1);
        return;
    }
    // This slot runs inside that NetObj's own emit, so the object has to outlive the call.
    m_current->deleteLater();
    m_current = nullptr;
    if (!startNext())
        emit notif(-1);
}

} // namespace zt
