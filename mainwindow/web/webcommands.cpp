// The commands that hand the user to the textbook site in the system browser
// (the web search, the administration page, the group and content-block
// panels), the pupil's choice of the teacher whose content blocks apply, and
// the content blocks fetched again and drawn on the page.

#include "mainwindow/web/webcommands.h"

#include "mainwindow/web/webhost.h"
#include "mainwindow/web/webpanels.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/openfiles.h"
#include "config/currentlogin.h"
#include "document/content/contentblocks.h"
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

WebHost::~WebHost() = default;

WebCommands::WebCommands(std::unique_ptr<WebHost> host) : m_host(std::move(host)) {}

WebCommands::~WebCommands() = default;

WebPanelContext WebCommands::webPanelContext() const
{
    WebPanelContext context;
    const ScrivoFile *document = currentDocument();
    context.documentOpen = document && document->isOpen() && !currentDocumentDir().isEmpty();
    if (context.documentOpen) {
        context.mainTitlePath = m_host->mainTitlePath();
        context.openTitle = currentDocumentRelativePath();
        context.pageId = document->actPageId();
        if (context.pageId > 0)
            if (const PageCacheRecord *page = document->pageRecord(context.pageId))
                context.pageSyncId = page->syncId;
    }
    const LoginSession session = m_host->loginSession();
    context.signedIn = !isAnonymousLogin(session.login);
    if (context.signedIn) {
        context.login = session.login;
        context.login2 = session.login2;
        context.passwordDigest = session.passwd;
    }
    return context;
}

void WebCommands::searchWWW()
{
    openUrl(webSearchUrl());
}

void WebCommands::administration()
{
    const WebPanelContext context = webPanelContext();
    webcommandsOpen(administrationPageUrl(context.signedIn, context.login, context.login2));
}

void WebCommands::openWebPanel(const QString &page)
{
    webcommandsOpen(webPanelUrl(page, webPanelContext()));
    // The browser's window stays in front.
    QMetaObject::invokeMethod(m_host->window(), "lower", Qt::QueuedConnection);
}

void WebCommands::groupZTWV()
{
    openWebPanel(QStringLiteral("index.php?groupPanel"));
}

void WebCommands::pubTestMan()
{
    // The published tests are managed in the group panel.
    groupZTWV();
}

void WebCommands::tavikBlocksZTWV()
{
    if (!m_host->isStudentUser()) {
        openWebPanel(QStringLiteral("index.php?blockPanel"));
        return;
    }
    QString titleKey;
    if (const ScrivoFile *document = currentDocument()) {
        const QFileInfo file(document->fileName());
        titleKey = file.dir().dirName() + QLatin1Char('/') + file.fileName();
    }
    const QStringList teachers = m_host->contentBlocks().teachersForTitle(titleKey);
    if (teachers.isEmpty()) {
        modalInformation(dialogParentWindow(), tr("Chyba"), tr("Učitelé zatím nemají v titulu přizpůsoben obsah."));
        return;
    }
    bool accepted = false;
    const QString chosen = modalGetItem(dialogParentWindow(), tr("Vyberte učitele"), tr("Vyberte učitele: "), teachers,
                                        teachers.size() >= 2 ? 1 : 0, false, &accepted);
    // A cancelled choice leaves the teacher as it was.
    if (accepted && !chosen.isEmpty()) {
        m_host->setBlocksTeacher(chosen);
        m_host->showCurrentPage();
    } else {
        modalInformation(dialogParentWindow(), tr("Chyba"), tr("Učitel nebyl vybrán."));
    }
}

void WebCommands::refreshTavikBlocks()
{
    if (m_host->contentBlocks().login().isEmpty())
        return;
    bool sent = false;
    auto *call = new GetTavikBlocksCall(&sent);
    if (!sent)
        delete call;
}

void WebCommands::redrawContentBlocks()
{
    ScrivoScene *scene = m_host->pageScene();
    const ScrivoFile *document = currentDocument();
    // A scene the view does not show is left alone: the page loader lays the
    // blocks over the page scene whenever it puts the page on it.
    if (!scene || !document || !m_host->pageSceneShown())
        return;
    removeBlockOverlays(scene);
    m_host->contentBlocks().drawOnPage(scene, document->actPageId());
}

} // namespace zt
