/*
 * Turns a click into opening a file with the program the desktop chooses. doAction sorts the
 * stored path: one outside ext/ and one of a home item go straight to openFile, the others are
 * looked for on the disk and fetched only when no file is there. Every way to open ends in
 * openFile, which asks isOpenableExtFile before the system handler gets the path.
 */
#include "scene/items/action/extappitem.h"

#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/paths/itemmediafiles.h"
#include "common/paths/localfilemissing.h"
#include "common/dialogs/modaldialogs.h"
#include "common/webviews/openfiles.h"
#include "common/files/pathtests.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zt {

namespace {

ActionIconSet &extappitemSet()
{
    // Never deleted, so its pixmaps are not destroyed at program exit, when the application object
    // they need may be gone.
    static ActionIconSet *set = new ActionIconSet;
    return *set;
}

// Download request flags of an external file.
constexpr unsigned extappitemFetchFlags = 0x4000000;

} // namespace

void ExtAppItem::initIcons()
{
    makeActionIconSet(extappitemSet(), QStringLiteral(":/general/resources/images/extapp.png"));
}

ExtAppItem::ExtAppItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : ActionIconItem(view, row, parent)
{
    queuePostprocessing(this);
}

QPixmap ExtAppItem::defaultIcon() const
{
    initIcons();
    // Works on a copy of the set: the shared picture replaces the plain icon for this call only,
    // and the tinted ones come from the cached set.
    ActionIconSet set = extappitemSet();
    set.plain = *extAppIconPixmap();
    return actionIconFor(set, createdBy);
}

QString ExtAppItem::resolveExtPath(bool home, const QString &path, const QString &author)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The test is case-sensitive and runs after the slashes are unified: "ext\a.pdf" becomes
    // "ext/a.pdf" and is placed below a media base, while "D:\a.pdf" comes back as "D:/a.pdf".
    if (!p.startsWith(QLatin1String("ext/")))
        return p;
    return itemMediaFilePath(home || isLocalFileMissing(p, author), p);
}

bool ExtAppItem::isOpenableExtFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    // The canonical path has links and ".." parts resolved, so the folder test judges where the
    // file lies and not how its path is written.
    const QString canonical = info.canonicalFilePath();
    const QFileInfo target(canonical);
    if (canonical.isEmpty() || !target.isFile())
        return false;
    bool inside = false;
    for (bool home : {false, true}) {
        const QString base = mediaBaseDir(home);
        if (base.isEmpty())
            continue;
        // The folder is resolved as well, because a resolved file path would not match a base that
        // is itself reached through a link. "ext" is appended without a separator, so the base has
        // to end with a slash.
        const QString ext = QFileInfo(base + QStringLiteral("ext")).canonicalFilePath();
        if (!ext.isEmpty() && isInsideDir(canonical, QDir(ext)) && canonical != ext)
            inside = true;
    }
    if (!inside)
        return false;
    // Nothing the desktop would run instead of open.
    if (target.isExecutable())
        return false;
    // Catches types that can be run by an interpreter or a handler without the execute permission.
    // Only the part after the last dot counts, in lower case: "list.pdf.EXE" gives "exe" and is
    // refused.
    static const QStringList refused{QStringLiteral("desktop"), QStringLiteral("sh"),   QStringLiteral("bash"),
                                     QStringLiteral("py"),      QStringLiteral("pl"),   QStringLiteral("rb"),
                                     QStringLiteral("exe"),     QStringLiteral("bat"),  QStringLiteral("cmd"),
                                     QStringLiteral("com"),     QStringLiteral("msi"),  QStringLiteral("vbs"),
                                     QStringLiteral("js"),      QStringLiteral("jar"),  QStringLiteral("run"),
                                     QStringLiteral("appimage"), QStringLiteral("lnk"), QStringLiteral("ps1")};
    return !refused.contains(target.suffix().toLower());
}

void ExtAppItem::openFile(const QString &path)
{
    // A missing file ends silently here; the message below is for a file that exists but is
    // refused.
    if (!QFileInfo::exists(path))
        return;
    if (!isOpenableExtFile(path)) {
        modalServerText(dialogParentWindow(), tr("Soubor nelze otevřít"),
                        tr("Soubor %1 nelze otevřít: otevírají se jen dokumenty ze složky ext dokumentu, "
                           "nikdy programy ani skripty.")
                            .arg(QDir::toNativeSeparators(path)), QMessageBox::Warning);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Opens the resolved path, the same form that isOpenableExtFile judged.
    openWithSystemHandler(QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath()));
    QApplication::restoreOverrideCursor();
}

void ExtAppItem::doAction(bool force)
{
    if (!mayAct(force))
        return;
    QString path = src;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1String("ext/"))) {
        // Files outside the document's ext folder are refused when opened.
        openFile(path);
        return;
    }
    if (home) {
        openFile(itemMediaFilePath(true, path));
        return;
    }
    // A file already here opens at once; a title's missing file is fetched.
    const QString local = resolveExtPath(false, path, createdBy);
    // resolveExtPath may answer with a path in the home copy without having checked that a file is
    // there, so this test decides whether the fetch can be skipped.
    if (!local.isEmpty() && QFileInfo(local).isFile()) {
        openFile(local);
        return;
    }
    const int fetched = fetchItemMediaFile(path, createdBy, extappitemFetchFlags, pgId, {id});
    // A result of 0 or more tells which folder holds the file, and anything but the document
    // folder means the home copy. Of the other results only a started download is reported; the
    // rest end without a message.
    if (fetched >= 0) {
        openFile(itemMediaFilePath(fetched != ItemFileInDocumentFolder, path));
    } else if (fetched == ItemFileDownloadStarted) {
        modalServerText(dialogParentWindow(), tr("Nyní ještě nelze"),
                        tr("Soubor %1 ještě není stažen. Zkuste to později.").arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Warning);
    }
}

void ExtAppItem::addTypeMenuEntries()
{
    if (beginTypeEntries())
        addPropertiesEntry();
}

void ExtAppItem::editProperties(const FileItem &row, ExtAppItem *item)
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editExtAppProperties(row, item);
}

void ExtAppItem::editPropertiesWith(const FileItem &row)
{
    editProperties(row, this);
}

} // namespace zt
