#include "scene/items/action/ztitem.h"

#include "common/paths/documentpaths.h"
#include "common/parsing/packedtext.h"
#include "common/files/pathtests.h"
#include "config/debuglog.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"
#include "scene/scenehost.h"

#include <QDir>

namespace zt {

namespace {

ActionIconSet &ztitemSet()
{
    static ActionIconSet *set = new ActionIconSet;
    return *set;
}

// Rebuilds the list with the first token of the prefix replaced (or appended)
// by the given one, the other tokens of the prefix dropped; an empty
// replacement drops them all.
void ztitemRebuild(QString &tokens, const QString &prefix, const QString &replacement)
{
    const QStringList parts = tokens.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList kept;
    bool found = false;
    for (const QString &part : parts) {
        if (part.startsWith(prefix)) {
            if (!found && !replacement.isEmpty())
                kept << replacement;
            found = true;
            continue;
        }
        kept << part;
    }
    if (!found && !replacement.isEmpty())
        kept << replacement;
    tokens = kept.join(QLatin1Char('|'));
}

QString ztitemFirstToken(const QString &tokens, const QString &prefix)
{
    for (const QString &part : tokens.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (part.startsWith(prefix))
            return part.mid(prefix.size());
    }
    return QString();
}

// A document of the data store: ".zt" (a "#" and page number after it set
// aside) inside the data store's or the home documents folder.
bool ztitemIsStoreDocument(const QString &fullPath)
{
    if (fullPath.isEmpty())
        return false;
    QString path = fullPath;
    const int hash = path.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0) {
        bool ok = false;
        path.mid(hash + 1).toInt(&ok, 10);
        if (ok)
            path.truncate(hash);
    }
    if (!path.endsWith(QLatin1String(".zt"), Qt::CaseInsensitive))
        return false;
    const QString clean = normalizeSlashPath(path);
    return isInsideDir(clean, QDir(dataDocumentsPath())) || isInsideDir(clean, QDir(homeDocumentsPath()));
}

} // namespace

void ZTItem::initIcons()
{
    makeActionIconSet(ztitemSet(), QStringLiteral(":/general/resources/images/jump_zt.png"));
}

ZTItem::ZTItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent) : ActionIconItem(view, row, parent)
{
    queuePostprocessing(this);
}

QPixmap ZTItem::defaultIcon() const
{
    initIcons();
    return actionIconFor(ztitemSet(), createdBy);
}

bool ZTItem::isOpenReplace(const QString &tokens)
{
    const QString value = ztitemFirstToken(tokens, QStringLiteral("OpenReplace:"));
    return value == QLatin1String("1");
}

QString ZTItem::openPageSyncId(const QString &tokens)
{
    const QString prefix = QStringLiteral("OpenPageSyncId:");
    for (const QString &part : tokens.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (part.startsWith(prefix))
            return part.mid(prefix.size());
    }
    return QString();
}

void ZTItem::setOpenReplace(QString &tokens, bool on)
{
    ztitemRebuild(tokens, QStringLiteral("OpenReplace:"), on ? QStringLiteral("OpenReplace:1") : QString());
}

void ZTItem::setOpenPageSyncId(QString &tokens, const QString &packedId)
{
    ztitemRebuild(tokens, QStringLiteral("OpenPageSyncId:"),
                  packedId.isEmpty() ? QString() : QStringLiteral("OpenPageSyncId:") + packedId);
}

void ZTItem::doAction(bool force)
{
    if (!mayAct(force) || src.isEmpty())
        return;
    SceneHost *host = sceneHost();
    if (!host)
        return;
    const QByteArray pageKey = unpackText6(openPageSyncId(region).toUtf8());
    QString path = src;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (isOpenReplace(region) && path.startsWith(QLatin1String("documents/"))) {
        QString title = path.mid(10);
        int page = 0;
        int pageMode = 0;
        const int hash = title.lastIndexOf(QLatin1Char('#'));
        if (hash >= 0) {
            bool ok = false;
            const int number = title.mid(hash + 1).toInt(&ok, 10);
            if (ok) {
                page = number;
                pageMode = -1;
                title.truncate(hash);
            }
        }
        host->openTitleInPlace(title, pageKey, page, pageMode);
        return;
    }
    const QString full = resolveDocumentsPath(src);
    if (!ztitemIsStoreDocument(full)) {
        debugLog(QStringLiteral("ZTItem::doAction: %1 names no document of the data store").arg(src));
        return;
    }
    host->openDocumentInSeparateProcess(full, 0, pageKey);
}

void ZTItem::addTypeMenuEntries()
{
    if (beginTypeEntries())
        addPropertiesEntry();
}

void ZTItem::editProperties(const FileItem &row, ZTItem *item)
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editZTItemProperties(row, item);
}

void ZTItem::editPropertiesWith(const FileItem &row)
{
    editProperties(row, this);
}

} // namespace zt
