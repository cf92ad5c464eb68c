/*
 * Combines the alternative addresses into one network request and hands it to the scene behind the
 * ChapterFileRequest interface. A small adapter becomes the request's parent, so deleting the
 * adapter deletes the request; it relays the notif signal and passes reads straight through.
 */
#include "net/transport/networkchapterfetch.h"

#include "net/transport/netobjalter.h"

#include <QNetworkRequest>
#include <QPointer>

namespace zt {

namespace {

class NetworkChapterRequest : public ChapterFileRequest {
public:
    explicit NetworkChapterRequest(NetObjAlter *request) : m_request(request)
    {
        request->setParent(this);
        connect(request, &NetObjAlter::notif, this, &ChapterFileRequest::notif);
    }
    const char *data() const override { return m_request ? m_request->data() : nullptr; }
    bool continueRead() override { return m_request && m_request->continueRead(); }

private:
    // Becomes null if the request is destroyed before this object; data() then gives nullptr and
    // continueRead() false.
    QPointer<NetObjAlter> m_request;
};

} // namespace

ChapterFileRequest *NetworkChapterFetch::createGet(const QList<QUrl> &alternatives)
{
    QList<QNetworkRequest> requests;
    for (const QUrl &url : alternatives)
        requests.append(QNetworkRequest(url));
    QString errorText;
    NetObjAlter *request = NetObjAlter::createGet(errorText, requests, 0);
    return request ? new NetworkChapterRequest(request) : nullptr;
}

NetworkChapterFetch &networkChapterFetch()
{
    static NetworkChapterFetch fetch;
    return fetch;
}

} // namespace zt
