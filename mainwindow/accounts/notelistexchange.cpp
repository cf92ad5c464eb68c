// The note-list exchange of the open title: who it asks as, starting it,
// applying what it brought (the notes shared with the user, the content
// blocks, the QR link information) and starting it again once the server
// answers after it found the server away.

#include "mainwindow/accounts/accountcommands.h"

#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "document/content/contentblocks.h"
#include "document/content/qrlinks.h"
#include "document/scrivofile.h"
#include "mainwindow/accounts/accountcommandshost.h"
#include "net/service/getnotelistcall.h"
#include "net/service/gettavikblockscall.h"
#include "dialogs/lists/showmedialist.h"
#include "mainwindow/navigation/navigpanel.h"
#include "scene/items/action/linkitem.h"
#include "scene/scrivoscene.h"

#include <QGraphicsView>

namespace zt {

AccountCommands::NoteIdentity AccountCommands::noteIdentity() const
{
    const LoginSession &session = m_host->session();
    NoteIdentity identity;
    if (session.id > 0 && !isAnonymousLogin(session.login)) {
        identity.login = session.login;
        identity.passwordDigest = session.passwd;
        identity.accountId = currentUser().login == session.login ? 0 : session.id;
    } else {
        const CurrentLogin user = currentUser();
        identity.login = user.login;
        identity.passwordDigest = user.password;
    }
    return identity;
}

QList<QByteArray> AccountCommands::documentQrLinkCodes()
{
    QList<QByteArray> codes;
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return codes;
    // A link item holds the service's address as its link (src), as the
    // items and the lists read it; one kept as the item's web link (href)
    // counts too.
    for (const FileItem &item : ScrivoFile::findItems(-1, -1, QStringLiteral("link"), QString(), QString())) {
        for (const QString &address : {item.src, item.href}) {
            const QByteArray code = qrLinkCode(address.toUtf8());
            if (!code.isEmpty() && !codes.contains(code))
                codes.append(code);
        }
    }
    return codes;
}

void AccountCommands::startNoteListCall(bool force, const QList<QByteArray> &qrTokens)
{
    const QString key = currentDocumentRelativePath();
    if (key.isEmpty())
        return;
    const NoteIdentity identity = noteIdentity();
    if (m_noteListCall) {
        if (!force && m_noteListCall->matches(identity.accountId, key)) {
            bool held = true;
            for (const QByteArray &token : qrTokens)
                held = held && m_noteListCall->qrTokens().contains(token);
            if (held)
                return;
        }
        delete m_noteListCall;
        m_noteListCall = nullptr;
    }
    m_noteListCall = new GetNoteListCall(identity.login, identity.passwordDigest, identity.accountId, key, qrTokens);
    if (!m_noteListCall->start()) {
        delete m_noteListCall;
        m_noteListCall = nullptr;
    }
}

void AccountCommands::onNoteListCallFinished()
{
    GetNoteListCall *call = m_noteListCall;
    if (!call)
        return;
    // Nothing but "unreachable": kept, so that the same title and user are not
    // asked again until the server answers.
    if ((call->flags() & ~GetNoteListCall::Unreachable) == 0)
        return;
    const NoteIdentity identity = noteIdentity();
    const QString key = currentDocumentRelativePath();
    ScrivoFile *document = currentDocument();
    // A reply for a user or title no longer current is not applied.
    if (call->matches(identity.accountId, key) && document && document->isOpen()) {
        bool notesChanged = false;
        if (call->flags() & GetNoteListCall::NotesRead)
            notesChanged = document->recordTables.merge(identity.accountId, key, call->notes(), document->actPageId());
        if (call->flags() & GetNoteListCall::BlocksRead) {
            m_host->setContentBlocks(identity.login, key, call->blocks());
            m_host->redrawContentBlocks();
        }
        // The page is built again with the notes.
        if (notesChanged) {
            rebuildUserLayersMenu(true, true);
            m_host->writeStateProbe();
            // The link rows of the panel's media list are read again.
            if (NavigPanel *panel = m_host->navigPanel())
                panel->linksChanged();
        }
    }
    // What the service says of the link codes holds whoever asked; the link
    // items show the titles it gave.
    if (updateQrLinks(call->qrTokens(), call->urlInfos(), call->titlePath()))
        refreshLinkItems();
    m_noteListCall = nullptr;
    call->deleteLater();
}

void AccountCommands::refreshLinkItems()
{
    ScrivoFile *document = currentDocument();
    auto *view = qobject_cast<QGraphicsView *>(m_host->view());
    ScrivoScene *scene = m_host->pageScene();
    if (!document || !document->isOpen() || !view || !scene || view->scene() != scene)
        return;
    for (QGraphicsItem *item : scene->items())
        if (auto *link = dynamic_cast<LinkItem *>(item))
            link->updateToolTip();
    for (ShowMediaList *list : m_host->searchWindows())
        list->reload(true, true, false);
    if (NavigPanel *panel = m_host->navigPanel()) {
        panel->refreshLists();
        panel->linksChanged();
    }
}

void AccountCommands::retryNoteListCall()
{
    if (!m_noteListCall || m_noteListCall->flags() != GetNoteListCall::Unreachable)
        return;
    if (m_noteListCall->matches(noteIdentity().accountId, currentDocumentRelativePath()) && m_noteListCall->start())
        return;
    delete m_noteListCall;
    m_noteListCall = nullptr;
}

void AccountCommands::takeTavikBlocks(GetTavikBlocksCall *call)
{
    if (call->sameIdentity()) {
        m_host->setContentBlocks(call->identity().login, call->identity().titlePath, call->blocks());
        m_host->redrawContentBlocks();
    }
}

void AccountCommands::dropNoteListCall()
{
    delete m_noteListCall;
    m_noteListCall = nullptr;
}

} // namespace zt
