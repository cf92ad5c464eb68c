// Property editing of the icon items of sounds, videos, Flash animations and
// albums: geometry, the preview picture and, for sounds and videos, the file.

#include "dialogs/itempropertyeditors.h"

#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "common/paths/localfilemissing.h"
#include "dialogs/itemprop.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/media/albumitem.h"
#include "scene/items/media/audioitem.h"
#include "scene/items/media/flashitem.h"
#include "scene/items/media/iconmediarow.h"
#include "scene/items/media/videoitem.h"
#include "scene/items/media/videoitem2qtav.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace zt {

namespace {

// Holds what differs between the icon kinds that share mediaEdit. An empty folder means the kind
// has no file to choose, as with Flash, and it also selects the Flash branch when the item moves
// into the home folder.
struct MediaKind {
    QString folder;          // "audio", "video", or empty
    QString filter;
    QString *chooserFolder;  // may be null
    bool source;             // the source section is shown
    bool snap;
};

// The new source when the dialog changed it to an existing file of the media
// folder, else empty.
QString mediaNewSource(const ItemProp *dialog, const MediaKind &kind)
{
    if (kind.folder.isEmpty() || !dialog->isSrcChanged())
        return QString();
    // The chosen name is relative to the media folder: "b.mp3" for a sound becomes "audio/b.mp3".
    // It is looked up under the folder mode in force now, and a name that is not an existing file
    // counts as no change.
    const QString path = kind.folder + QLatin1Char('/') + QDir::fromNativeSeparators(dialog->getSrc());
    const QString file = mediaBaseDir(homeFolderMode() != 0) + path;
    return QFileInfo(file).isFile() ? path : QString();
}

// The cached picture is dropped only after the fields are set, so that the next drawing uses the
// new paths.
void mediaShowPreview(GraphicsFilePixmapItem *item, const FileItem &row)
{
    if (!item)
        return;
    item->home = row.home;
    item->prevImg = row.prevImg;
    item->src = row.src;
    item->invalidateScaledPixmap();
}

// The common editing of Flash, sound and video icons.
void mediaEdit(FileItem &row, GraphicsFilePixmapItem *item, const MediaKind &kind, bool centreRefPoint)
{
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, kind.folder, kind.chooserFolder, kind.filter));
    fillItemPropGeometry(dialog.get(), row);
    if (kind.snap)
        dialog->setSnapProps(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    dialog->setPrevImg(row.home, row.prevImg, row.createdBy);
    if (kind.source) {
        const bool home = row.home || isLocalFileMissing(row.src, row.createdBy);
        const QString folder = QFileInfo(mediaBaseDir(home) + QDir::fromNativeSeparators(row.src)).absolutePath();
        dialog->setSrc(QFileInfo(row.src).fileName(), 0, folder);
        dialog->setSrcVisible(true);
    }
    dialog->enableHeight();
    if (!runItemPropDialog(dialog.get(), item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    // Has to follow takeItemPropGeometry, which has just written the dialog's own reference point
    // into the row.
    if (centreRefPoint)
        row.refPoint = 4;
    if (kind.snap && takeItemPropSnap(dialog.get(), row))
        writeItemSnap(row, item);

    // The file changes below and the final applyIconMediaRow are reached only with an open
    // document.
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    QString previewRelative;
    QString previewAbsolute;
    // 0 means the preview is unchanged. Of the two kinds of change, -1 makes a title's item move
    // into the home folder in home mode, while 1 only replaces the path and leaves the row's home
    // flag alone.
    const int previewChange = dialog->prevImgChange(&previewRelative, &previewAbsolute);
    const QString newSource = mediaNewSource(dialog.get(), kind);
    const bool homeMode = homeFolderMode() != 0;
    // Outside home mode, or with a row already in the home folder, the item stays where it is:
    // preview and source are written separately, and only if changed.
    if (!homeMode || row.home) {
        if (previewChange != 0) {
            row.prevImg = previewRelative;
            document->setItemPrevImg(row.id, row.home, row.prevImg);
        }
        if (!newSource.isEmpty()) {
            row.src = newSource;
            document->setItemSource(row.id, row.home, row.src);
        }
    } else if (previewChange == -1 || !newSource.isEmpty()) {
        // The title's media stay where they are; the edited item moves into
        // the home folder with copies of what it keeps.
        row.home = true;
        // The home flag covers both src and prevImg. Once it is set, whatever the user did not
        // replace has to be copied into the home folder as well, or its path would point to
        // nothing there. The three branches cover the Flash file, an unchanged sound or video, and
        // a kept preview.
        if (kind.folder.isEmpty() && !row.src.isEmpty()) {
            // Flash: its file goes along into "swf/user_swf" of the home folder
            // unless it is there already.
            if (!QFileInfo(mediaBaseDir(true) + row.src).isFile()) {
                const QString copied = copyFileIntoDir(mediaBaseDir(false) + row.src,
                                                       QDir(mediaBaseDir(true) + QStringLiteral("swf/user_swf")));
                // copyFileIntoDir returns just the file name, so the folder is put in front:
                // "clip.swf" becomes "swf/user_swf/clip.swf". If copying fails, src keeps its old
                // path.
                if (!copied.isEmpty())
                    row.src = QStringLiteral("swf/user_swf/") + copied;
            }
        } else if (newSource.isEmpty() && !kind.folder.isEmpty()) {
            // Reached when only the preview was changed: the sound or video itself still lies in
            // the title's folder and is imported from there.
            const QString current = mediaBaseDir(false) + row.src;
            if (QFileInfo(current).isFile()) {
                const QString copied = importIntoUserFolder(current, kind.folder);
                if (!copied.isEmpty())
                    row.src = copied;
            }
        } else if (!newSource.isEmpty()) {
            row.src = newSource;
            // Paths starting with ":/" are Qt resources built into the program, which need no
            // copy.
            if (previewChange == 0 && !row.prevImg.isEmpty() && !row.prevImg.startsWith(QLatin1String(":/"))) {
                const QString preview = mediaBaseDir(false) + row.prevImg;
                if (QFileInfo(preview).isFile()) {
                    const QString copied = importIntoUserFolder(preview, QStringLiteral("images"));
                    if (!copied.isEmpty())
                        row.prevImg = copied;
                }
            }
        }
        // Comes after the copying, so a preview picked in the dialog takes precedence over the old
        // one.
        if (previewChange != 0)
            row.prevImg = previewRelative;
        // Both paths are written even if one kept its text, because the home flag now applies to
        // both.
        document->setItemSource(row.id, row.home, row.src);
        document->setItemPrevImg(row.id, row.home, row.prevImg);
    } else if (previewChange == 1) {
        // Home mode with a row of the title: the new preview is stored, and the row stays outside
        // the home folder.
        row.prevImg = previewRelative;
        document->setItemPrevImg(row.id, row.home, row.prevImg);
    }
    mediaShowPreview(item, row);
    applyIconMediaRow(row, item, true);
}

} // namespace

// With no folder and no source section, only the geometry and the preview can be edited here. The
// file path changes just when the item moves into the home folder.
void ItemPropertyEditors::editFlashItemProp(FileItem &row, FlashItem *item)
{
    mediaEdit(row, item, {QString(), QString(), nullptr, false, false}, false);
}

// Sounds take part in snapping and keep the reference point chosen in the dialog.
void ItemPropertyEditors::editAudioItemProp(FileItem &row, AudioItem *item)
{
    mediaEdit(row, item,
              {QStringLiteral("audio"), QObject::tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"),
               &lastAudioFolder(), true, true},
              false);
}

// Videos have no snap settings here, and their reference point is set to 4 whatever the dialog
// says.
void ItemPropertyEditors::editVideoItemProp(FileItem &row, VideoItem *item)
{
    mediaEdit(row, item,
              {QStringLiteral("video"), QObject::tr("Video soubory (*.avi *.AVI *.mpg *.MPG)"), &lastVideoFolder(),
               true, false},
              true);
}

// Does not go through mediaEdit: the geometry is copied by hand because the angle is hidden, so
// the row's angle and reference point stay untouched.
void ItemPropertyEditors::editVideoProperties(FileItem &row, VideoItem2QtAV *item)
{
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, QStringLiteral("video"), &lastVideoFolder(),
                                                  QObject::tr("Video soubory (*.webm *.WEBM)")));
    dialog->setLeft(row.left);
    dialog->setTop(row.top);
    dialog->setWidth(row.width);
    dialog->setHeight(row.height);
    dialog->setLayer(row.layer);
    dialog->hideAngle();
    dialog->enableHeight();
    dialog->enableResizeProp(row.width, row.height, false);
    dialog->setSrcVisible(true);
    // A source containing "://" is an address, not a file. It is shown whole and has no folder;
    // treating it as a path would put the media folder in front of it.
    if (row.src.contains(QLatin1String("://"))) {
        dialog->setSrc(row.src, 3, QString());
    } else {
        // A live item knows which folder it plays from; the row and the file lookup are asked only
        // without one.
        const bool home =
            item ? item->useHomeFolder() : (row.home || isLocalFileMissing(row.src, row.createdBy));
        const QString folder = QFileInfo(mediaBaseDir(home) + QDir::fromNativeSeparators(row.src)).absolutePath();
        dialog->setSrc(row.src, 3, folder);
    }
    if (!runItemPropDialog(dialog.get(), item))
        return;
    row.left = dialog->getLeft();
    row.top = dialog->getTop();
    row.width = dialog->getWidth();
    row.height = dialog->getHeight();
    row.layer = dialog->getLayer();
    // Geometry is applied first and does not depend on the source, which is handed over only if it
    // was changed.
    VideoItem2QtAV::applyVideoGeometry(row, item, true);
    if (dialog->isSrcChanged())
        VideoItem2QtAV::applyVideoSource(row, item, dialog->getSrc(), dialog->chosenSourceFile());
}

// Works on the stored row rather than on one passed in, and does nothing if the album has no row
// in the store.
void ItemPropertyEditors::editAlbumProperties(AlbumItem *item)
{
    FileItem row;
    if (!storedRowOf(item, row))
        return;
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, QString(), nullptr, QString()));
    fillItemPropGeometry(dialog.get(), row);
    dialog->setPrevImg(row.home, row.prevImg, row.createdBy);
    dialog->enableHeight();
    if (!runItemPropDialog(dialog.get(), item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    QString previewRelative;
    QString previewAbsolute;
    const int previewChange = dialog->prevImgChange(&previewRelative, &previewAbsolute);
    if (previewChange != 0) {
        // Read again to compare with: the store is written only if the path or the home flag
        // really differs. A change of -1 takes over the current folder mode, 1 keeps the row's.
        const FileItem stored = ScrivoFile::selectItemsById(row.id);
        row.prevImg = previewRelative;
        if (previewChange == -1)
            row.home = homeFolderMode() != 0;
        if ((row.prevImg != stored.prevImg || row.home != stored.home) && currentDocument())
            currentDocument()->setItemPrevImg(row.id, row.home, row.prevImg);
        mediaShowPreview(item, row);
    }
    applyIconMediaRow(row, item, true);
}

} // namespace zt
