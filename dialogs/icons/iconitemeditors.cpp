// Property editing of the navigation icons: notes, jumps, scripts, links,
// external files and linked documents. Each fills its dialog from the row,
// and once it is accepted (and the store allows the change) writes only the
// columns that changed and applies them to the live item, which may be null.

#include "dialogs/itempropertyeditors.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "dialogs/icons/ztitemprop.h"
#include "dialogs/itemprop.h"
#include "document/content/webitemfiles.h"
#include "document/records/fileitemcache.h"
#include "document/scrivofile.h"
#include "scene/items/action/extappitem.h"
#include "scene/items/action/jumpitem.h"
#include "scene/items/action/linkitem.h"
#include "scene/items/action/noteitem.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/action/ztitem.h"
#include "scene/scenehost.h"
#include "common/pictures/importimage.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace zt {

namespace {

// The dialog with the common fields and the preview picture of the row.
std::unique_ptr<ItemProp> iconeditorsDialog(const FileItem &row, const QString &kind = QString())
{
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, kind, nullptr, QString()));
    fillItemPropGeometry(dialog.get(), row);
    return dialog;
}

void iconeditorsFillPreview(ItemProp *dialog, const FileItem &row)
{
    dialog->setPrevImg(row.home, row.prevImg, row.createdBy);
    dialog->enableHeight();
}

// The live item shows its new picture file, or the kind's plain symbol when
// the picture was cleared.
void iconeditorsShowPreview(GraphicsFilePixmapItem *item, const FileItem &row, const QString &plainIcon)
{
    if (!item)
        return;
    item->home = row.home;
    item->prevImg = row.prevImg;
    if (row.prevImg.isEmpty())
        item->setIconPixmap(QPixmap(plainIcon));
    else
        item->invalidateScaledPixmap();
}

// The preview picture as the dialog gives it back: the home flag follows the
// home-folder mode for an existing new file. Written, and shown on the item,
// only when it changed; whether it did.
bool iconeditorsTakePreview(int code, const QString &relative, FileItem &row, GraphicsFilePixmapItem *item,
                            const QString &plainIcon)
{
    if (code == 0)
        return false;
    const bool home = code < 0 ? homeFolderMode() != 0 : row.home;
    if (relative == row.prevImg && home == row.home)
        return false;
    row.home = home;
    row.prevImg = relative;
    if (ScrivoFile *document = currentDocument())
        document->setItemPrevImg(row.id, row.home, row.prevImg);
    iconeditorsShowPreview(item, row, plainIcon);
    return true;
}

bool iconeditorsTakePreview(const ItemProp *dialog, FileItem &row, GraphicsFilePixmapItem *item,
                            const QString &plainIcon)
{
    QString relative;
    QString absolute;
    const int code = dialog->prevImgChange(&relative, &absolute);
    return iconeditorsTakePreview(code, relative, row, item, plainIcon);
}

// The title's preview picture of the row copied into "images/user_images" of
// the home copy: as the fill tool painted it, when it did, else the file. The
// copy's path relative to the media folder; empty when it failed.
QString iconeditorsCopyPreviewHome(const FileItem &row, const QString &preview)
{
    SceneHost *host = sceneHost();
    const QImage filled = host ? host->filledImage(row.id, false, row.prevImg, nullptr) : QImage();
    if (filled.isNull())
        return importIntoUserFolder(preview, QStringLiteral("images"));
    const QString folder = mediaBaseDir(true) + QStringLiteral("images/user_images");
    if (!makePathOrWarn(folder))
        return QString();
    const QString saved = saveImageCopyAsPng(QFileInfo(row.prevImg).fileName(), filled, QDir(folder));
    return saved.isEmpty() ? QString() : QStringLiteral("images/user_images/") + QFileInfo(saved).fileName();
}

// Runs the dialog; each write after it passes the store's owner rule on its
// own, and the item takes the new values whatever the writes report.
bool iconeditorsAccepted(ItemProp *dialog, const FileItem &, GraphicsFilePixmapItem *item)
{
    return runItemPropDialog(dialog, item);
}

} // namespace

void ItemPropertyEditors::editNoteProperties(const FileItem &stored, NoteItem *item)
{
    FileItem row = stored;
    std::unique_ptr<ItemProp> dialog = iconeditorsDialog(row);
    iconeditorsFillPreview(dialog.get(), row);
    if (!iconeditorsAccepted(dialog.get(), row, item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    iconeditorsTakePreview(dialog.get(), row, item, QStringLiteral(":/general/resources/images/note.png"));
    ActionIconItem::applyRowTo(row, item, true);
}

void ItemPropertyEditors::editJumpProperties(const FileItem &stored, JumpItem *item)
{
    FileItem row = stored;
    std::unique_ptr<ItemProp> dialog = iconeditorsDialog(row);
    iconeditorsFillPreview(dialog.get(), row);
    bool isNumber = false;
    const int target = row.src.toInt(&isNumber, 10);
    dialog->setJumpPageVisible(true);
    dialog->setJumpTarget(isNumber ? target : 0);
    if (!iconeditorsAccepted(dialog.get(), row, item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    const QString source = QString::number(dialog->getJumpTarget());
    if (source != row.src) {
        row.src = source;
        if (ScrivoFile *document = currentDocument())
            document->setItemSource(row.id, row.home, row.src);
    }
    if (item)
        item->src = row.src;
    iconeditorsTakePreview(dialog.get(), row, item, QStringLiteral(":/general/resources/images/jump.png"));
    ActionIconItem::applyRowTo(row, item, true);
}

void ItemPropertyEditors::editScriptProperties(const FileItem &stored, ScriptItem *item)
{
    FileItem row = stored;
    std::unique_ptr<ItemProp> dialog = iconeditorsDialog(row);
    dialog->setName(row.name);
    dialog->setNameVisible(true);
    dialog->setSnapProps(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    iconeditorsFillPreview(dialog.get(), row);
    if (!iconeditorsAccepted(dialog.get(), row, item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    row.name = dialog->getName();
    if (takeItemPropSnap(dialog.get(), row))
        writeItemSnap(row, item);
    iconeditorsTakePreview(dialog.get(), row, item, QStringLiteral(":/general/resources/images/script.png"));
    ScriptItem::applyRowWithName(row, item, true);
}

void ItemPropertyEditors::editLinkProperties(const FileItem &stored, LinkItem *item)
{
    FileItem row = stored;
    const bool exercise = !templateNumberOfSource(row.src).isEmpty();
    // Where the exercise's files are: a home row's in the home copy, a title
    // row's where the item found them (or as counted now without an item).
    QString counted = row.src;
    const bool filesHome = row.home || (exercise && (item ? item->exerciseFilesState() == 1
                                                          : webItemFilesPresent(counted, false, row.createdBy, row.id)));
    std::unique_ptr<ItemProp> dialog = iconeditorsDialog(row);
    dialog->setSrcVisible(true);
    dialog->setSelSrcVisible(false);
    QString folder;
    if (exercise) {
        dialog->disableSrc();
        folder = QFileInfo(mediaBaseDir(filesHome) + QDir::fromNativeSeparators(row.src)).absolutePath();
    }
    // An address is text, not a file of the media folder: it is taken as typed.
    dialog->setSrc(row.src, 4, folder);
    const int hash = row.name.indexOf(QLatin1Char('#'));
    dialog->setName(hash < 0 ? row.name : row.name.left(hash));
    dialog->setNameVisible(true);
    dialog->setDesc(hash < 0 ? QString() : row.name.mid(hash + 1));
    dialog->setDescVisible(true);
    iconeditorsFillPreview(dialog.get(), row);
    if (!iconeditorsAccepted(dialog.get(), row, item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    QString source = LinkItem::normalizeLinkSource(dialog->getSrc());
    QString relative;
    QString absolute;
    const int code = dialog->prevImgChange(&relative, &absolute);

    bool home = row.home;
    if (code < 0 && homeFolderMode() != 0 && !row.home) {
        home = true;
        // The exercise goes along into the home copy when its files are not there.
        if (source == row.src && exercise && !filesHome) {
            const QString name = ScrivoFile::newUserExerciseFolder(mediaBaseDir(true));
            const QFileInfo page(mediaBaseDir(false) + QDir::fromNativeSeparators(row.src));
            QString error;
            if (!name.isEmpty()
                && copyDirRecursive(page.absolutePath(), mediaBaseDir(true) + QStringLiteral("swf/") + name, &error) >= 0)
                source = QStringLiteral("swf/") + name + QLatin1Char('/') + page.fileName();
        }
    }
    const QString name = dialog->getName() + QLatin1Char('#') + dialog->getDesc();
    ScrivoFile *document = currentDocument();
    if (code != 0 && (relative != row.prevImg || home != row.home)) {
        row.prevImg = relative;
        row.home = home;
        if (document)
            document->setItemPrevImg(row.id, row.home, row.prevImg);
        iconeditorsShowPreview(item, row, QStringLiteral(":/general/resources/images/weblink_gray.png"));
    }
    if (source != row.src) {
        row.src = source;
        if (document)
            document->setItemSource(row.id, home, row.src);
    }
    if (name != row.name) {
        row.name = name;
        if (document)
            document->setItemName(row.id, row.name);
    }
    if (item) {
        item->src = row.src;
        item->name = row.name;
    }
    ActionIconItem::applyRowTo(row, item, true);
}

void ItemPropertyEditors::editExtAppProperties(const FileItem &stored, ExtAppItem *item)
{
    FileItem row = stored;
    std::unique_ptr<ItemProp> dialog = iconeditorsDialog(row, QStringLiteral("ext"));
    const QString resolved = ExtAppItem::resolveExtPath(row.home, row.src, row.createdBy);
    dialog->setSrc(row.src, 2, QFileInfo(resolved).absolutePath());
    dialog->setSrcVisible(true);
    iconeditorsFillPreview(dialog.get(), row);
    if (!iconeditorsAccepted(dialog.get(), row, item))
        return;
    takeItemPropGeometry(dialog.get(), row);

    const bool homeMode = homeFolderMode() != 0;
    QString relative;
    QString absolute;
    int code = dialog->prevImgChange(&relative, &absolute);
    const bool sourceChanged = dialog->isSrcChanged();
    const QString newSource = sourceChanged ? QDir::fromNativeSeparators(dialog->getSrc()) : QString();
    const bool newSourceExists =
        sourceChanged && QFileInfo(ExtAppItem::resolveExtPath(homeMode, newSource)).isFile();
    bool home = row.home;
    QString sourceToWrite = sourceChanged ? newSource : QString();
    if (homeMode && !home && (code < 0 || newSourceExists)) {
        // The title's files stay where they are; the item moves into the home
        // copy with copies of what it keeps.
        home = true;
        if (!newSourceExists) {
            // Documents made on Windows may write "ext\".
            const QString old = QString(row.src).replace(QLatin1Char('\\'), QLatin1Char('/'));
            const QString file = mediaBaseDir(false) + old;
            if (old.startsWith(QLatin1String("ext/")) && QFileInfo(file).isFile()) {
                const QString copied = importIntoUserFolder(file, QStringLiteral("ext"));
                if (!copied.isEmpty())
                    sourceToWrite = copied;
            }
        } else if (code == 0 && !row.prevImg.isEmpty() && !row.prevImg.startsWith(QLatin1String(":/"))) {
            const QString preview = mediaBaseDir(false) + row.prevImg;
            if (QFileInfo(preview).isFile()) {
                const QString copied = iconeditorsCopyPreviewHome(row, preview);
                if (!copied.isEmpty()) {
                    relative = copied;
                    code = -1;
                }
            }
        }
    }
    ScrivoFile *document = currentDocument();
    if (code != 0 || home != row.home) {
        if (code != 0)
            row.prevImg = relative;
        row.home = home;
        if (document)
            document->setItemPrevImg(row.id, row.home, row.prevImg);
        iconeditorsShowPreview(item, row, QStringLiteral(":/general/resources/images/extapp.png"));
    }
    if (!sourceToWrite.isEmpty() && sourceToWrite != row.src) {
        row.src = sourceToWrite;
        if (document)
            document->setItemSource(row.id, row.home, row.src);
        if (item) {
            item->home = row.home;
            item->src = row.src;
        }
    }
    ActionIconItem::applyRowTo(row, item, true);
}

void ItemPropertyEditors::editZTItemProperties(const FileItem &stored, ZTItem *item)
{
    FileItem row = stored;
    std::unique_ptr<ZTItemProp> dialog(new ZTItemProp(row.id, row.src, row.region));
    fillItemPropGeometry(dialog.get(), row);
    dialog->setName(row.name);
    dialog->setPreview(row.home, row.prevImg, row.createdBy);
    const int result = item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
    if (result != QDialog::Accepted)
        return;
    row.left = dialog->left();
    row.top = dialog->top();
    row.width = dialog->width();
    row.height = dialog->height();
    row.layer = dialog->layer();
    row.angle = dialog->angle();
    row.refPoint = dialog->refPoint();
    QString relative;
    QString absolute;
    const int code = dialog->previewResult(&relative, &absolute);
    QString source;
    QString tokens = row.region;
    dialog->getResult(source, tokens);
    const QString name = dialog->name();

    ScrivoFile *document = currentDocument();
    iconeditorsTakePreview(code, relative, row, item, QStringLiteral(":/general/resources/images/jump_zt.png"));
    // Documents made on Windows may write "\" in the source.
    if (QString(source).replace(QLatin1Char('\\'), QLatin1Char('/'))
        != QString(row.src).replace(QLatin1Char('\\'), QLatin1Char('/'))) {
        row.src = source;
        if (document)
            document->setItemSource(row.id, row.home, row.src);
    }
    if (tokens != row.region) {
        row.region = tokens;
        if (document)
            document->setItemRegion(row.id, row.region);
    }
    if (name != row.name) {
        row.name = name;
        if (document)
            document->setItemName(row.id, row.name);
    }
    if (item) {
        item->src = row.src;
        item->region = row.region;
        item->name = row.name;
    }
    ActionIconItem::applyRowTo(row, item, true);
}

} // namespace zt
