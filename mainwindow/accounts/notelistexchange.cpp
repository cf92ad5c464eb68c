// The note-list exchange of the open title: who it asks as, starting it,
// applying what it brought (the notes shared with the user, the content
// blocks, the QR link information) and starting it again once the server
// answers after it found the server away.

#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "document/content/qrlinks.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "net/service/getnotelistcall.h"
#include "net/service/gettavikblockscall.h"
#include "dialogs/lists/showmedialist.h"
#include "mainwindow/navigation/navigpanel.h"
#include "scene/items/action/linkitem.h"
#include "scene/scrivoscene.h"

#include <QGraphicsView>

namespace zt {

MainWindow::NoteIdentity MainWindow::noteIdentity() const
{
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

QList<QByteArray> MainWindow::documentQrLinkCodes()
{
    QList<QByteArray> codes;
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return codes;
    for (const FileItem &item : ScrivoFile::findItems(-1, -1, QStringLiteral("link"), QString(), QString())) {
        const QByteArray code = qrLinkCode(item.href.toUtf8());
        if (!code.isEmpty() && !codes.contains(code))
            codes.append(code);
    }
    return codes;
}

void MainWindow::startNoteListCall(bool force, const QList<QByteArray> &qrTokens)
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

void MainWindow::onNoteListCallFinished()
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
            m_contentBlocks.set(identity.login, key, call->blocks());
            redrawContentBlocks();
        }
        // The page is built again with the notes.
        if (notesChanged) {
            rebuildUserLayersMenu(true);
            writeStateProbe();
        }
    }
    // What the service says of the link codes holds whoever asked; the link
    // items show the titles it gave.
    if (updateQrLinks(call->qrTokens(), call->urlInfos(), call->titlePath()))
        refreshLinkItems();
    m_noteListCall = nullptr;
    call->deleteLater();
}

void MainWindow::refreshLinkItems()
{
    ScrivoFile *document = currentDocument();
    auto *view = qobject_cast<QGraphicsView *>(m_view);
    ScrivoScene *scene = pageScene();
    if (!document || !document->isOpen() || !view || !scene || view->scene() != scene)
        return;
    for (QGraphicsItem *item : scene->items())
        if (auto *link = dynamic_cast<LinkItem *>(item))
            link->updateToolTip();
    for (ShowMediaList *list : searchWindows())
        list->reload(true, true, false);
    if (navigPanelController)
        navigPanelController->refreshLists();
}

void MainWindow::retryNoteListCall()
{
    if (!m_noteListCall || m_noteListCall->flags() != GetNoteListCall::Unreachable)
        return;
    if (m_noteListCall->matches(noteIdentity().accountId, currentDocumentRelativePath()) && m_noteListCall->start())
        return;
    delete m_noteListCall;
    m_noteListCall = nullptr;
}

void MainWindow::takeTavikBlocks(GetTavikBlocksCall *call)
{
    if (call->sameIdentity()) {
        m_contentBlocks.set(call->identity().login, call->identity().titlePath, call->blocks());
        redrawContentBlocks();
    }
}

} // namespace zt
