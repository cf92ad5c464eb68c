// Property editing of pictures, animated pictures and SVG pictures.

#include "dialogs/itempropertyeditors.h"

#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "common/paths/localfilemissing.h"
#include "dialogs/itemprop.h"
#include "document/records/fileitemcache.h"
#include "document/records/itemprops.h"
#include "document/regions/imagemaptext.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/itemimages.h"
#include "scene/items/media/animgifitem.h"
#include "scene/items/media/svgitem.h"
#include "scene/items/timeline/timelineitem.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <memory>

namespace zt {

namespace {

const char *const imagesNoFill = "NoFill";
// Doubles as the folder name handed to the chooser and as the first segment of stored paths: a
// chosen "a.png" is stored as "images/a.png". Both uses have to stay the same word.
const char *const imagesKind = "images";

// A row not flagged as home still counts as home when its file is reported missing locally. The
// lookup is skipped for rows that carry the flag.
bool imagesHomeFor(const FileItem &row, const QString &path)
{
    return row.home || isLocalFileMissing(path, row.createdBy);
}

// The absolute folder of a media path of the row.
QString imagesFolderOf(const FileItem &row, const QString &path, bool home)
{
    // The base folder and the path are joined without a separator, so mediaBaseDir has to end with
    // one. A path "images/sub/a.png" yields the "images/sub" folder below the base.
    return QFileInfo(mediaBaseDir(home) + QDir::fromNativeSeparators(path)).absolutePath();
}

// Scales the item's image maps (when a list is given, it is stored) and the
// image-map regions of its region text by (sx, sy), answer boxes with their answers.
void imagesScaleImageMaps(int itemId, QList<Region> *maps, QString &region, double sx, double sy)
{
    // Without a document nothing is scaled, so the lists in memory never run ahead of the store.
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    if (maps && !maps->isEmpty()) {
        for (int i = maps->size() - 1; i >= 0; --i)
            (*maps)[i].scaleCycles(sx, sy);
        document->saveImageMaps(itemId, *maps);
    }
    // The region text is a list of parts separated by "|". Empty parts are dropped here, so "a||b"
    // is written back as "a|b", but only if some part really changed.
    QStringList parts = region.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    bool changed = false;
    for (QString &part : parts) {
        ImageMapTextRegion typed;
        // Parts that are not image-map text are left exactly as they are and keep their place in
        // the list.
        if (!parseImageMapText(typed, part))
            continue;
        // An answer box takes its answer pictures along to its new size.
        typed.scale(sx, sy);
        const QString text = imageMapText(typed);
        // Comparing the texts rather than the factors avoids a store write when scaling leaves the
        // written form the same.
        if (text != part) {
            part = text;
            changed = true;
        }
    }
    if (changed) {
        region = parts.join(QLatin1Char('|'));
        document->setItemRegion(itemId, region);
    }
}

// Stops at the first part that parses. The caller uses the answer to decide whether the old
// picture has to be measured at all before it is replaced.
bool imagesHasImageMapText(const QString &region)
{
    for (const QString &part : region.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        ImageMapTextRegion typed;
        if (parseImageMapText(typed, part))
            return true;
    }
    return false;
}

} // namespace

// Edits a copy of the given row and returns before any write when the dialog is cancelled. After
// acceptance the order is geometry and flags, then the picture file with its image maps, then
// snapping, and last applyImageRow with the finished row. The item may be null; the stored row is
// then the only thing changed.
void ItemPropertyEditors::editImageItemProp(const FileItem &given, GraphicsFileItem *item)
{
    // Animated pictures have their own file filter and playback settings, so they branch off
    // before the dialog for still pictures is built.
    if (auto *gif = dynamic_cast<AnimGifItem *>(item)) {
        editAnimGifProp(given, gif);
        return;
    }
    // Null both for a missing item and for an item of another class, such as a TimeLineItem. The
    // code below therefore tests image and item separately.
    auto *image = dynamic_cast<GraphicsFileProxyImageItem *>(item);
    FileItem row = given;
    std::unique_ptr<ItemProp> dialog(
        new ItemProp(row.id, QLatin1String(imagesKind), &lastImageFolder(), QObject::tr("Obrázky (*.png *.PNG *.jpg *.JPG)")));
    dialog->setNameVisible(true);
    dialog->setName(row.name);
    fillItemPropGeometry(dialog.get(), row);

    // Picks the file whose name the user sees. A picture row with src "images/a_small.png" and
    // highresImg "images/a.png" shows "a.png"; a timeline shows its src even if highresImg is set;
    // a type that is not a picture shows its preview.
    const QString shown = FileItemCache::isPictureType(row.type)
                              ? (row.type == QLatin1String("timeline") || row.highresImg.isEmpty() ? row.src
                                                                                                 : row.highresImg)
                              : row.prevImg;
    dialog->setSrcVisible(true);
    dialog->setSrc(QFileInfo(shown).fileName(), 0, imagesFolderOf(row, shown, imagesHomeFor(row, shown)));
    dialog->enableHeight();

    if (row.type == QLatin1String("image")) {
        // The picture's own size is looked for in the full-size file first, then in the live item,
        // then in the shown file, so that resizing refers to the best source available.
        bool pending = false;
        QSize size(-1, -1);
        if (!row.highresImg.isEmpty())
            size = itemImageSize(&pending, 0x4000000, row.pgId, row.id, row.home, row.highresImg, row.createdBy);
        else if (image)
            size = image->itemImage(&pending, 0, 0, true, true).size();
        else
            size = itemImageSize(&pending, 0x4000000, row.pgId, row.id, row.home, shown, row.createdBy);
        // A picture that could not be read has a size of 0 or -1. The row's current size then
        // stands in, and the last argument tells the dialog that it is not the picture's real
        // size.
        if (size.width() > 0 && size.height() > 0)
            dialog->enableResizeProp(size.width(), size.height(), true);
        else
            dialog->enableResizeProp(row.width, row.height, false);
        dialog->setSnapProps(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    } else if (row.type == QLatin1String("timeline")) {
        dialog->setZoomVisible(true);
        dialog->setZoom(row.zoom, 0.01, 4);
    } else if (row.type == QLatin1String("text")) {
        dialog->setSnapProps(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    }
    if (propHas(row.prop, QLatin1String(imagesNoFill)))
        dialog->setNoFill();

    if (!runItemPropDialog(dialog.get(), item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    row.name = dialog->getName();
    if (row.type == QLatin1String("timeline"))
        row.zoom = dialog->getZoom();
    // Only the presence of the flag counts, its value is empty. It is touched just when the check
    // box differs from it, so an unchanged choice leaves the property text as it was.
    const bool hasNoFill = propHas(row.prop, QLatin1String(imagesNoFill));
    if (dialog->isNoFill() && !hasNoFill)
        propSet(row.prop, QLatin1String(imagesNoFill), QString());
    else if (!dialog->isNoFill() && hasNoFill)
        propRemove(row.prop, QLatin1String(imagesNoFill));

    ScrivoFile *document = currentDocument();
    if (dialog->isSrcChanged() && document) {
        // Declared outside the branch because maps may point to it until imagesScaleImageMaps has
        // run. The live item's list is preferred, as scaling it in place also updates what the
        // item holds.
        QList<Region> storedMaps;
        QList<Region> *maps = nullptr;
        if (image && !image->imageMaps.isEmpty()) {
            maps = &image->imageMaps;
        } else {
            storedMaps = ScrivoFile::imageMapsOfImage(row.id);
            if (!storedMaps.isEmpty())
                maps = &storedMaps;
        }
        // The old picture must be measured now, while the row still names it: home and the paths
        // are overwritten right below. If there are no maps to scale, the size stays at -1 and the
        // scaling step further down is skipped.
        QSize oldSize(-1, -1);
        bool pending = false;
        if (maps || imagesHasImageMapText(row.region))
            oldSize = itemImageSize(&pending, 0x4000000, row.pgId, row.id, row.home, row.pictureFile(), row.createdBy);
        // The new file belongs to the folder mode in force now, which may differ from the mode the
        // row was stored with. It has to be set before the picture is loaded.
        row.home = homeFolderMode() != 0;
        QString path = QLatin1String(imagesKind) + QLatin1Char('/') + QDir::fromNativeSeparators(dialog->getSrc());
        const QImage picture =
            loadItemImage(&pending, 0x4000000, row.pgId, row.id, row.home, path, row.createdBy);
        QSize newSize = picture.size();
        if (FileItemCache::isPictureType(row.type)) {
            if (row.type == QLatin1String("timeline")) {
                row.src = path;
                row.highresImg.clear();
            } else {
                QString scaled;
                QString fullSize;
                QImage copy;
                // Fills in the path of a scaled copy, the path of the full-size file and the copy
                // itself. With no scaled path, the chosen file itself becomes the source.
                scaledImageCopy(&scaled, &fullSize, document->pageSize(row.pgId),
                                row.home || homeFolderState(row.createdBy) == 1, path, picture, &copy);
                row.src = scaled.isEmpty() ? path : scaled;
                row.highresImg = fullSize;
                // Image maps are laid over the copy that is shown, so its size counts: for a
                // 4000x3000 picture with a 1000x750 copy, the new size is 1000x750.
                if (!fullSize.isEmpty() && !copy.isNull())
                    newSize = copy.size();
            }
            document->setItemSourceAndHighres(row.id, row.home, row.src, row.highresImg);
        } else {
            // A type that is not a picture keeps its src; the chosen file replaces only its
            // preview.
            row.prevImg = path;
            document->setItemPrevImg(row.id, row.home, row.prevImg);
        }
        if (image) {
            image->home = row.home;
            image->src = row.src;
            image->prevImg = row.prevImg;
            image->highresImg = row.highresImg;
            // The picture is loaded afresh at the new size on its next use.
            image->invalidateScaledImage();
        } else if (auto *strip = dynamic_cast<TimeLineItem *>(item)) {
            // A strip shows its new picture at once, at its own zoom.
            strip->home = row.home;
            strip->src = row.src;
            strip->prevImg = row.prevImg;
            strip->highresImg = row.highresImg;
            strip->reloadPicture();
        }
        // Both sizes must be known and differ. This also rules out a division by zero when an old
        // or new picture could not be read.
        if (oldSize.width() > 0 && oldSize.height() > 0 && newSize.width() > 0 && newSize.height() > 0
            && oldSize != newSize) {
            // The axes scale independently: going from 800x600 to 400x600 gives factors 0.5 and 1.
            // The conversion to double matters, since 400 / 800 in integers would be 0.
            imagesScaleImageMaps(row.id, maps, row.region, double(newSize.width()) / oldSize.width(),
                                 double(newSize.height()) / oldSize.height());
            // The scaling rewrote row.region in place, so the live item needs the new text too.
            if (item)
                item->region = row.region;
        }
    }
    // Only these two types had their snap settings put into the dialog. For others the values read
    // back would not be the row's.
    if (row.type == QLatin1String("image") || row.type == QLatin1String("text")) {
        if (takeItemPropSnap(dialog.get(), row))
            writeItemSnap(row, item);
    }
    applyImageRow(row, item, true);
}

// The zoom field of an animated picture holds its playback settings as text. They are unpacked
// into four controls and packed again after acceptance.
void ItemPropertyEditors::editAnimGifProp(const FileItem &given, AnimGifItem *item)
{
    FileItem row = given;
    std::unique_ptr<ItemProp> dialog(
        new ItemProp(row.id, QLatin1String(imagesKind), &lastImageFolder(), QObject::tr("Obrázky (*.gif *.GIF)")));
    dialog->setNameVisible(true);
    dialog->setName(row.name);
    fillItemPropGeometry(dialog.get(), row);
    const bool home = row.home || homeFolderState(row.createdBy) == 1 || isLocalFileMissing(row.src, row.createdBy);
    dialog->setSrcVisible(true);
    dialog->setSrc(QFileInfo(row.src).fileName(), 0, imagesFolderOf(row, row.src, home));
    dialog->enableHeight();
    dialog->setSnapProps(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    int endMode = 2, repeatCount = 0, startMode = 0, clickToggles = 0;
    parseGifSettings(row.zoom, &endMode, &repeatCount, &startMode, &clickToggles);
    dialog->setGifOptionsVisible(true);
    dialog->setRepeat(endMode, repeatCount);
    dialog->setGifStart(startMode);
    dialog->setGifOnClick(clickToggles);
    if (!runItemPropDialog(dialog.get(), item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    row.name = dialog->getName();
    ScrivoFile *document = currentDocument();
    if (dialog->isSrcChanged() && document) {
        // The folder mode and the path are stored and copied to the item as a pair before
        // reloadMovie, because the path means a different file under the other base folder.
        row.home = homeFolderMode() != 0;
        row.src = QLatin1String(imagesKind) + QLatin1Char('/') + QDir::fromNativeSeparators(dialog->getSrc());
        document->setItemSource(row.id, row.home, row.src);
        if (item) {
            item->home = row.home;
            item->src = row.src;
            item->reloadMovie();
        }
    }
    // Rebuilt from all four controls, so a change to one of them writes the other three along with
    // it.
    row.zoom = gifSettingsText(dialog->getRepeatMode(), dialog->getRepeatCount(), dialog->getGifStart(),
                               dialog->getGifOnClick());
    if (takeItemPropSnap(dialog.get(), row))
        writeItemSnap(row, item);
    if (item)
        item->applyRow(row, true);
    else
        applyImageRow(row, nullptr, true);
}

// Geometry is applied before the file is dealt with, so it is kept even if importing the newly
// chosen drawing fails.
void ItemPropertyEditors::editSvgProp(const FileItem &given, SVGItem *item)
{
    FileItem row = given;
    std::unique_ptr<ItemProp> dialog(
        new ItemProp(row.id, QLatin1String(imagesKind), nullptr, QObject::tr("SVG soubory (*.svg *.SVG)")));
    fillItemPropGeometry(dialog.get(), row);
    bool home = row.home;
    // A negative homeState means the item has not settled on a folder; only then, or without an
    // item, does the file lookup decide.
    if (!home)
        home = item && item->homeState() >= 0 ? item->homeState() != 0 : isLocalFileMissing(row.src, row.createdBy);
    // The drawing's size as the item shows it; without a live item the row's.
    QSize natural(row.width, row.height);
    // Rounds to the nearest pixel: a width of 120.6 becomes 121, where a plain conversion would
    // give 120.
    if (item)
        natural = QSize(int(std::lround(item->boundingRect().width())), int(std::lround(item->boundingRect().height())));
    dialog->enableResizeProp(natural.width(), natural.height(), true);
    dialog->setSrcVisible(true);
    dialog->setSrc(QFileInfo(row.src).fileName(), 1, imagesFolderOf(row, row.src, home));
    dialog->disableSrc();
    dialog->enableHeight();
    if (!runItemPropDialog(dialog.get(), item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    applySvgRow(row, item, true);
    ScrivoFile *document = currentDocument();
    if (dialog->isSrcChanged() && document) {
        // The file as it was opened when chosen, never its name again.
        const OpenedUserFile chosen = dialog->chosenSourceFile();
        const QString stored = chosen.isOpen() ? importIntoUserFolder(chosen, QLatin1String(imagesKind))
                                               : importIntoUserFolder(dialog->getSrc(), QLatin1String(imagesKind));
        const bool mode = homeFolderMode() != 0;
        // An empty result means nothing was imported, and the old source stays. The same path
        // under the same folder mode needs no write or reload, but the same path under the other
        // mode is a different file.
        if (!stored.isEmpty() && (stored != row.src || mode != row.home)) {
            row.src = stored;
            row.home = mode;
            document->setItemSource(row.id, row.home, row.src);
            if (item) {
                item->setHomeState(mode ? 1 : 0);
                item->home = mode;
                item->src = stored;
                item->loadSvg();
            }
        }
    }
}

} // namespace zt
