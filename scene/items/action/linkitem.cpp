/*
 * Opens what a link's src stands for. doAction gives a title link with a usable path to the host
 * and leaves the rest to openLink: an exercise goes to a page of the local server, an address of
 * the QR link service is exchanged for its target, and an address is opened by openAddress after
 * an optional question. openAddress confines local files to the document's folder and passes other
 * addresses to the system. A source typed in edit is normalized first, then stored by setSource,
 * which also renews the tooltip.
 */
#include "scene/items/action/linkitem.h"

#include "scene/exerciseeditor.h"

#include "document/content/qrlinks.h"

#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/webviews/openfiles.h"
#include "common/webviews/loopbackserver.h"
#include "common/paths/itemmediafiles.h"
#include "document/content/webitemfiles.h"
#include "common/parsing/packedtext.h"
#include "common/files/pathtests.h"
#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "config/sitesettings.h"
#include "document/records/fileitemcache.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QUrl>

namespace zt {

namespace {

ActionIconSet &linkitemWebSet()
{
    static ActionIconSet *set = new ActionIconSet;
    return *set;
}

ActionIconSet &linkitemExerciseSet()
{
    static ActionIconSet *set = new ActionIconSet;
    return *set;
}

const char linkitemWebIcon[] = ":/general/resources/images/weblink_gray.png";

} // namespace

void LinkItem::initIcons()
{
    makeActionIconSet(linkitemWebSet(), QLatin1String(linkitemWebIcon));
    makeActionIconSet(linkitemExerciseSet(), QStringLiteral(":/general/resources/images/exc.png"));
}

LinkItem::LinkItem(QGraphicsView *view, const FileItem &row, bool confirm, bool offerProperties,
                   int exerciseFilesState, QGraphicsItem *parent)
    : ActionIconItem(view, row, parent),
      m_confirm(confirm),
      m_offerProperties(offerProperties),
      m_exerciseFilesState(exerciseFilesState)
{
    queuePostprocessing(this);
    updateToolTip();
}

// Resolves the -1 of an unknown state to 1 (files present) or 0 (absent) on first need and keeps
// the answer in the member. A home item counts as 1 without any lookup.
int LinkItem::exerciseFilesState()
{
    if (home)
        return 1;
    if (m_exerciseFilesState == -1) {
        // A copy is passed, so src stays as stored whatever the call does to its argument.
        QString source = src;
        m_exerciseFilesState = webItemFilesPresent(source, false, createdBy, id) ? 1 : 0;
    }
    return m_exerciseFilesState;
}

bool LinkItem::isExerciseLink() const
{
    return !templateNumberOfSource(src).isEmpty();
}

QPixmap LinkItem::defaultIcon() const
{
    initIcons();
    if (isExerciseLink()) {
        ActionIconSet set = linkitemExerciseSet();
        set.plain = *exerciseIconPixmap();
        return actionIconFor(set, createdBy);
    }
    return actionIconFor(linkitemWebSet(), createdBy);
}

QStringList LinkItem::titleLinkPrefixes()
{
    const QString site = textbookSiteUrl(QString());
    return {site + QStringLiteral("/tavik/index.php?"), site + QStringLiteral("/tavik/?")};
}

// Reads the parts after the prefix in any order: "opentitle=a/b.zt&pageid=12" gives titlePath
// "a/b.zt" and pageId 12. Unknown parts and unusable values are skipped, and the last usable one
// of a repeated part wins. isTitleLink depends on the prefix alone, so callers must test titlePath
// too.
TitleLink LinkItem::parseTitleLink(const QString &src)
{
    TitleLink link;
    QString rest;
    for (const QString &prefix : titleLinkPrefixes()) {
        if (src.startsWith(prefix)) {
            rest = src.mid(prefix.size());
            link.isTitleLink = true;
            break;
        }
    }
    if (!link.isTitleLink)
        return link;
    const QStringList parts = rest.split(QLatin1Char('&'));
    for (const QString &part : parts) {
        if (part.startsWith(QLatin1String("opentitle="))) {
            const QString value = part.mid(10);
            // The slash is searched from index 1, so a name has to stand before it: "a/b.zt"
            // passes, "/b.zt" and "b.zt" do not. The ending may be in capitals.
            if (value.indexOf(QLatin1Char('/'), 1) > 0 && value.right(3).toLower() == QLatin1String(".zt"))
                link.titlePath = value;
        } else if (part.startsWith(QLatin1String("pagesyncid="))) {
            const QByteArray key = unpackText6(part.mid(11).toUtf8());
            if (!key.isEmpty())
                link.pageKey = key;
        } else if (part.startsWith(QLatin1String("pageid="))) {
            bool ok = false;
            const int pageId = part.mid(7).toInt(&ok);
            if (ok && pageId > 0)
                link.pageId = pageId;
        }
    }
    return link;
}

// An address of up to 36 characters is shown whole; one of 40 is cut to its first 32 and three
// dots. The cut comes before the escaping, so it cannot split an entity such as &amp;.
QString LinkItem::confirmationText(const QString &title, const QString &description, const QString &address)
{
    // The name and the address come from the document: they are shown as they
    // are written, never read as markup (no outside pictures, no false headings).
    const QString shown = (address.size() > 36 ? address.left(32) + QStringLiteral("...") : address).toHtmlEscaped();
    QString text;
    if (!title.isEmpty())
        text += QStringLiteral("<h2>") + title.toHtmlEscaped() + QStringLiteral("</h2>");
    if (!description.isEmpty())
        text += QStringLiteral("<div>") + description.toHtmlEscaped() + QStringLiteral("</div><br/>");
    text += QStringLiteral("<div><b>") + tr("Odkaz:") + QStringLiteral("</b>&nbsp;") + shown
            + QStringLiteral("</div><br/>");
    text += tr("Spustit www prohlížeč?") + QStringLiteral("<br/>");
    return text;
}

QString LinkItem::normalizeLinkSource(const QString &text)
{
    // An exercise source is no address to complete, so it is kept exactly as typed.
    if (!templateNumberOfSource(text).isEmpty())
        return text;
    return QString::fromLatin1(QUrl::fromUserInput(text).toEncoded(QUrl::FullyEncoded));
}

QString LinkItem::askSource(const QString &current, QWidget *parent)
{
    bool ok = false;
    const QString text = modalGetText(parent, tr("Zdroj"), tr("Zdroj:"), QLineEdit::Normal, current, &ok);
    // A null string stands for a cancelled dialog; edit tests for it with isNull.
    return ok ? text : QString();
}

bool LinkItem::openAddress(const QString &address)
{
    const QUrl url(address);
    // The prefix test also holds file addresses that QUrl cannot parse in this branch, so they do
    // not reach the system handler.
    if (url.isLocalFile() || address.startsWith(QLatin1String("file://"))) {
        // Local pages of the document's media only (showFileInBrowser judges
        // where the file really lies), and only in the program's browser.
        const QString folder = currentDocumentDir();
        const QString path = normalizeSlashPath(url.toLocalFile());
        // The order matters: an empty folder or path is refused first, and showFileInBrowser is
        // called only for a path inside the folder. Its own refusal leads to the same message.
        if (folder.isEmpty() || path.isEmpty() || !isInsideDir(path, QDir(folder)) || !showFileInBrowser(path, true)) {
            modalServerText(dialogParentWindow(), tr("Odkaz nelze otevřít"),
                            tr("Soubor %1 neleží ve složce dokumentu.").arg(QDir::toNativeSeparators(path)),
                            QMessageBox::Warning);
            return false;
        }
        return true;
    }
    return openWithSystemHandler(url);
}

// Returns false when the source names no template or the local server gives no address; otherwise
// the browser is started. The caller's source is not touched, as the slashes are changed in the
// by-value copy.
bool LinkItem::openExercise(bool home, QString source, const QString &author, int itemId, QWidget *parent,
                            int exerciseFilesState)
{
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString page = templateNumberOfSource(source);
    if (page.isEmpty())
        return false;
    int mode = 1;
    // A home item keeps mode 1. Otherwise -1 asks for a lookup, giving 1 or 0, and any other state
    // is used as handed in.
    if (!home)
        mode = exerciseFilesState == -1 ? (webItemFilesPresent(source, false, author, itemId) ? 1 : 0) : exerciseFilesState;
    const QString address = localServerUrl(mode, page, source);
    if (address.isEmpty()) {
        debugLog(QStringLiteral("LinkItem::openExercise: the local server gives no address for %1").arg(source));
        return false;
    }
    execBrowser(QUrl(address), parent);
    return true;
}

void LinkItem::openLink(LinkItem *item)
{
    if (!item || item->src.isEmpty())
        return;
    if (item->isExerciseLink()) {
        // The state of a home item may stay unresolved, since openExercise ignores it then. For
        // others it is resolved through the member, which spares openExercise a second lookup.
        const int state = item->home ? item->m_exerciseFilesState : item->exerciseFilesState();
        openExercise(item->home, item->src, item->createdBy, item->id, dialogParentWindow(), state);
        return;
    }
    // An address of the QR link service goes where the service says, and is
    // asked about under the texts the service gave it for this document.
    QString address = item->src;
    QString title;
    QString description;
    const QByteArray code = qrLinkCode(item->src.toUtf8());
    if (!code.isEmpty()) {
        const QrLink link = findQrLink(code);
        // When the lookup knows no target, the address stays src, but texts it may have are still
        // used.
        if (!link.url.isEmpty())
            address = link.url;
        title = link.text1;
        description = link.text2;
    }
    if (item->m_confirm) {
        if (title.isEmpty() && description.isEmpty()) {
            // The question should show the current name, so it is read again from the document; an
            // item without a positive id, or whose row is not found, keeps the name it has.
            if (item->id > 0) {
                const FileItem stored = ScrivoFile::selectItemsById(item->id);
                if (stored.id == item->id)
                    item->name = stored.name;
            }
            // The first # parts title and description: "Atlas#Mapy#2" gives "Atlas" and "Mapy#2".
            // Without a # the whole name is the title.
            const int hash = item->name.indexOf(QLatin1Char('#'));
            title = hash < 0 ? item->name : item->name.left(hash);
            description = hash < 0 ? QString() : item->name.mid(hash + 1);
        }
        // The question shows the address that will really be opened, after the exchange above; any
        // answer but Yes opens nothing.
        if (modalInformation(dialogParentWindow(), tr("Spuštění www prohlížeče"),
                             confirmationText(title, description, address), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    openAddress(address);
}

void LinkItem::doAction(bool force)
{
    if (!mayAct(force))
        return;
    const TitleLink link = parseTitleLink(src);
    SceneHost *host = sceneHost();
    // A title link without a usable path, or with no host to take it, falls through to openLink
    // and is treated as an ordinary web address.
    if (link.isTitleLink && !link.titlePath.isEmpty() && host) {
        host->openLinkItemTitle(id, link.titlePath, link.pageKey, link.pageId);
        return;
    }
    openLink(this);
}

void LinkItem::updateToolTip()
{
    // An address of the QR link service shows the title the service gave it.
    const QByteArray code = qrLinkCode(src.toUtf8());
    if (!code.isEmpty()) {
        const QrLink link = findQrLink(code);
        if (!link.text1.isEmpty()) {
            setToolTip(link.text1);
            return;
        }
    }
    const int hash = name.indexOf(QLatin1Char('#'));
    setToolTip(hash < 0 ? name : name.left(hash));
}

void LinkItem::addTypeMenuEntries()
{
    if (!beginTypeEntries())
        return;
    if (isExerciseLink()) {
        // Editable once the template's configurator is part of the program.
        QAction *exercise = m_menu->addAction(tr("Upravit cvičení"), this, SLOT(editExc()));
        ExerciseEditor *editor = exerciseEditor();
        // Without an editor the entry is still shown, but disabled. This is settled here once, as
        // beginTypeEntries lets the code run a single time per item.
        exercise->setEnabled(editor && editor->canEditExercise(*this));
    }
    if (m_offerProperties)
        addPropertiesEntry();
}

void LinkItem::setSource(const QString &text)
{
    // src changes before updateToolTip, which reads it. Without an open document only the item
    // takes the new source.
    src = text;
    if (ScrivoFile *doc = currentDocument()) {
        QString source = text;
        doc->setItemSource(id, home, source);
    }
    updateToolTip();
}

void LinkItem::edit()
{
    const QString text = askSource(src, dialogParentWindow());
    if (text.isNull())
        return;
    const QString normal = normalizeLinkSource(text);
    // Comparing the normalized text means that confirming the dialog without a real change writes
    // nothing to the document.
    if (!normal.isEmpty() && normal != src)
        setSource(normal);
}

void LinkItem::editExc()
{
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id == id)
        editExercise(row);
}

void LinkItem::editExercise(const FileItem &row)
{
    // Checked again on the fresh row, because the source may have changed since the menu entry was
    // made.
    if (templateNumberOfSource(row.src).isEmpty()) {
        modalWarning(dialogParentWindow(), tr("Není cvičení"), tr("Tato položka přestala být cvičením."));
        return;
    }
    if (ExerciseEditor *editor = exerciseEditor())
        editor->editWebExercise(row, nullptr);
}

void LinkItem::editProperties(const FileItem &row, LinkItem *item)
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editLinkProperties(row, item);
}

void LinkItem::editPropertiesWith(const FileItem &row)
{
    // Reached from editProp with a row just read; the item goes along so that the dialog can work
    // with the live link too.
    editProperties(row, this);
}

} // namespace zt
