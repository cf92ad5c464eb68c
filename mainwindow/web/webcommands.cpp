// The commands that hand the user to the textbook site in the system browser
// (the web search, the administration page, the group and content-block
// panels), the pupil's choice of the teacher whose content blocks apply, and
// the content blocks fetched again and drawn on the page.

#include "mainwindow/mainwindow.h"

#include "mainwindow/web/webpanels.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/openfiles.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "net/localserver/onetimeredirect.h"
#include "net/service/gettavikblockscall.h"
#include "scene/scrivoscene.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zt {

namespace {

// The address as the browser gets it; the values in it are encoded already.
QUrl webcommandsUrl(const QString &address)
{
    QUrl url(address, QUrl::StrictMode);
    return url.isValid() ? url : QUrl(address, QUrl::TolerantMode);
}

void webcommandsOpen(const QString &address)
{
    QUrl url = webcommandsUrl(address);
    // The day's hash stays out of the browser's command line: the browser gets
    // a one-time address of this program that sends it on to the full one.
    if (address.contains(QLatin1String("&hash="))) {
        url = oneTimeRedirectAddress(url);
        if (url.isEmpty())
            return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(url);
    QApplication::restoreOverrideCursor();
}

} // namespace

WebPanelContext MainWindow::webPanelContext() const
{
    WebPanelContext context;
    const ScrivoFile *document = currentDocument();
    context.documentOpen = document && document->isOpen() && !currentDocumentDir().isEmpty();
    if (context.documentOpen) {
        context.mainTitlePath = m_mainTitlePath;
        context.openTitle = currentDocumentRelativePath();
        context.pageId = document->actPageId();
        if (context.pageId > 0)
            if (const PageCacheRecord *page = document->pageRecord(context.pageId))
                context.pageSyncId = page->syncId;
    }
    context.signedIn = !isAnonymousLogin(session.login);
    if (context.signedIn) {
        context.login = session.login;
        context.login2 = session.login2;
        context.passwordDigest = session.passwd;
    }
    return context;
}

void MainWindow::on_actionSearchWWW_triggered()
{
    openUrl(webSearchUrl());
}

void MainWindow::on_actionAdministration_triggered()
{
    const WebPanelContext context = webPanelContext();
    webcommandsOpen(administrationPageUrl(context.signedIn, context.login, context.login2));
}

void MainWindow::openWebPanel(const QString &page)
{
    webcommandsOpen(webPanelUrl(page, webPanelContext()));
    // The browser's window stays in front.
    QMetaObject::invokeMethod(this, "lower", Qt::QueuedConnection);
}

void MainWindow::on_actionGroupZTWV_triggered()
{
    openWebPanel(QStringLiteral("index.php?groupPanel"));
}

void MainWindow::on_actionPubTestMan_triggered()
{
    // The published tests are managed in the group panel.
    on_actionGroupZTWV_triggered();
}

void MainWindow::on_actionTavikBlocksZTWV_triggered()
{
    if (!isStudentUser()) {
        openWebPanel(QStringLiteral("index.php?blockPanel"));
        return;
    }
    QString titleKey;
    if (const ScrivoFile *document = currentDocument()) {
        const QFileInfo file(document->fileName());
        titleKey = file.dir().dirName() + QLatin1Char('/') + file.fileName();
    }
    const QStringList teachers = m_contentBlocks.teachersForTitle(titleKey);
    if (teachers.isEmpty()) {
        modalInformation(dialogParentWindow(), tr("Chyba"), tr("Učitelé zatím nemají v titulu přizpůsoben obsah."));
        return;
    }
    bool accepted = false;
    const QString chosen = modalGetItem(dialogParentWindow(), tr("Vyberte učitele"), tr("Vyberte učitele: "), teachers,
                                        teachers.size() >= 2 ? 1 : 0, false, &accepted);
    // A cancelled choice leaves the teacher as it was.
    if (accepted && !chosen.isEmpty()) {
        m_blocksTeacher = chosen;
        showCurrentPage();
    } else {
        modalInformation(dialogParentWindow(), tr("Chyba"), tr("Učitel nebyl vybrán."));
    }
}

void MainWindow::refreshTavikBlocks()
{
    if (m_contentBlocks.login().isEmpty())
        return;
    bool sent = false;
    auto *call = new GetTavikBlocksCall(&sent);
    if (!sent)
        delete call;
}

void MainWindow::redrawContentBlocks()
{
    ScrivoScene *scene = pageScene();
    const ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    removeBlockOverlays(scene);
    m_contentBlocks.drawOnPage(scene, document->actPageId());
}

} // namespace zt
