/*
 * Keeps one process-wide pointer to the installed host and supplies the fallback behaviour of the
 * slots that a host need not override; signedInLogin reads through the same pointer.
 */
#include "document/documenthost.h"

#include "config/currentlogin.h"

namespace zt {

namespace {
DocumentHost *documenthostCurrent = nullptr;
} // namespace

DocumentHost::DocumentHost(QObject *parent) : QObject(parent) {}

DocumentHost::~DocumentHost()
{
    // Only the host that is still installed clears the pointer, so destroying one that was already
    // replaced leaves its successor in place.
    if (documenthostCurrent == this)
        documenthostCurrent = nullptr;
}

QList<PictureWork> DocumentHost::pendingPictureWork(const QString &)
{
    return {};
}

void DocumentHost::pictureWorkDone(const QList<int> &) {}

bool DocumentHost::hasPendingPictureEdits(const QString &)
{
    return false;
}

bool DocumentHost::saveFreeHandLayers(ScrivoFile *document)
{
    saveLayers(document);
    return true;
}

void DocumentHost::discardFreeHand() {}

int DocumentHost::insertZTLinkItem(const QString &, const QString &)
{
    return -1;
}

DocumentHost *documentHost()
{
    return documenthostCurrent;
}

void setDocumentHost(DocumentHost *host)
{
    documenthostCurrent = host;
}

QString signedInLogin()
{
    if (documenthostCurrent) {
        const QString login = documenthostCurrent->loginSession().login;
        // An empty login from the host falls through to currentUser(), just as a missing host
        // does.
        if (!login.isEmpty())
            return login;
    }
    return currentUser().login;
}

} // namespace zt
