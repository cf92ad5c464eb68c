/*
 * Loads title icons with at most three requests at a time; the objects share one counter and one
 * queue for this. The constructor starts the request or puts the object in the queue. Each
 * notification of the request then lands in slot_netObj, which gathers the bytes and, at the end,
 * decodes, shrinks and hands over the pixmap. A running request is let go through finish, which
 * frees its place and starts waiting objects. The destructor calls it too, so an object may be
 * deleted while it waits or runs.
 */
#include "titles/catalogue/titlecatalogicondownload.h"

#include "document/content/titleserverbaseurls.h"
#include "net/transport/netobjalter.h"

#include <QList>
#include <QNetworkRequest>
#include <QPixmap>
#include <QUrl>

namespace zt {

namespace {

QList<TitleCatalogIconDownload *> &titlecatalogiconQueue()
{
    static QList<TitleCatalogIconDownload *> queue;
    return queue;
}

quint16 titlecatalogiconRunning = 0;

} // namespace

TitleCatalogIconDownload::TitleCatalogIconDownload(QObject *owner_, QPixmap *target_, const QString &iconPath_,
                                                   int maxWidth_, int maxHeight_, int id_, quint8 priority_,
                                                   const char *cancelFlag_)
    : owner(owner_), target(target_), iconPath(iconPath_), maxWidth(maxWidth_), maxHeight(maxHeight_), id(id_),
      priority(priority_), cancelFlag(cancelFlag_)
{
    if (titlecatalogiconRunning > 2)
        titlecatalogiconQueue().append(this);
    else
        start();
}

TitleCatalogIconDownload::~TitleCatalogIconDownload()
{
    finish();
}

int TitleCatalogIconDownload::queuedCount()
{
    return titlecatalogiconQueue().size();
}

int TitleCatalogIconDownload::runningCount()
{
    return titlecatalogiconRunning;
}

void TitleCatalogIconDownload::start()
{
    if (cancelFlag && *cancelFlag)
        return;
    QList<QNetworkRequest> requests;
    for (const QString &base : TitleServerBaseUrls())
        requests << QNetworkRequest(QUrl(base + iconPath, QUrl::TolerantMode));
    QString error;
    request = NetObjAlter::createGet(error, requests, 0);
    if (!request)
        return;
    // Counted only once a request exists: a start that returned earlier holds no place, so finish
    // has none to give back for it.
    ++titlecatalogiconRunning;
    buffer.clear();
    connect(request, &NetObjAlter::notif, this, &TitleCatalogIconDownload::slot_netObj, Qt::DirectConnection);
}

void TitleCatalogIconDownload::slot_netObj(int n)
{
    if (!request || sender() != request)
        return;
    if (cancelFlag && *cancelFlag) {
        finish();
        return;
    }
    if (n > 0) {
        // An icon is small; a reply that keeps growing is not one.
        if (buffer.size() + qint64(n) > maxIconBytes) {
            buffer.clear();
            finish();
            return;
        }
        buffer.append(request->data(), n);
        if (!request->continueRead())
            finish();
        return;
    }
    finish();
    if (n != 0)
        return;
    QPixmap icon;
    const bool decoded = icon.loadFromData(buffer, "PNG");
    buffer.clear();
    if (!decoded || icon.isNull())
        return;
    // Shrinks, never enlarges: 200x100 within limits of 100x65 becomes 100x50.
    if (icon.width() > maxWidth || icon.height() > maxHeight)
        icon = icon.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (target)
        *target = icon;
    if (owner)
        QMetaObject::invokeMethod(owner, "iconDownloaded", Qt::QueuedConnection, Q_ARG(int, id));
}

void TitleCatalogIconDownload::finish()
{
    if (!request) {
        titlecatalogiconQueue().removeAll(this);
        return;
    }
    NetObjAlter *ending = request;
    request = nullptr;
    ending->disconnect(this);
    // finish can run inside the request's own signal, where deleting it at once would destroy the
    // sender during its emission.
    ending->deleteLater();
    --titlecatalogiconRunning;
    QList<TitleCatalogIconDownload *> &queue = titlecatalogiconQueue();
    // A start that gives up leaves the counter as it was, so the loop goes on to the next waiting
    // object. Of the priorities 1, 3, 3 the strict comparison takes index 1.
    while (titlecatalogiconRunning < 3 && !queue.isEmpty()) {
        int best = 0;
        for (int k = 1; k < queue.size(); ++k)
            if (queue[k]->priority > queue[best]->priority)
                best = k;
        TitleCatalogIconDownload *next = queue.takeAt(best);
        next->start();
    }
}

} // namespace zt
