// Property editing of web items and of web rows without an item: geometry,
// layer, background colour, the web options of the region and, for Flash and
// FLV player pages, the size, video source and poster written into the page.

#include "dialogs/itempropertyeditors.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/files/importfiles.h"
#include "common/pictures/importimage.h"
#include "common/parsing/texthelpers.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/pictures/imagesize.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/itemprop.h"
#include "document/content/playerpages.h"
#include "document/content/webitemfiles.h"
#include "document/content/webitemoptions.h"
#include "document/content/webitemtemplatepage.h"
#include "document/scrivofile.h"
#include "document/content/svgtextsymbols.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/media/webitem.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/loading/pageloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QTimer>
#include <memory>

namespace zt {

namespace {

// The file the dialog opened when it was chosen, when the text names it.
OpenedUserFile webOpenedFor(const QString &absolute, const OpenedUserFile &opened)
{
    return opened.isOpen() && opened.path() == QDir::cleanPath(absolute) ? opened : OpenedUserFile();
}

// The name a chosen file has inside the page folder: a file inside it by its
// path there, another one copied in first (the file opened when it was
// chosen, through that descriptor). Empty when the copy failed.
QString webNameInFolder(const QString &chosen, const QDir &folder, const OpenedUserFile &opened)
{
    if (chosen.isEmpty())
        return QString();
    const QString absolute = QDir(folder).absoluteFilePath(chosen);
    const QString inside = relativePathInDir(absolute, folder);
    if (!inside.isEmpty() && QFileInfo::exists(absolute))
        return inside;
    if (!QFileInfo(chosen).isAbsolute())
        return chosen;
    const OpenedUserFile file = webOpenedFor(absolute, opened);
    return file.isOpen() ? copyFileIntoDir(file, folder) : copyFileIntoDir(chosen, folder);
}

// The poster's name inside the page folder: a picture larger than the size
// limit as a scaled copy, any other file as webNameInFolder names it. Empty
// when it could not be stored.
QString webPosterInFolder(const QString &chosen, const QDir &folder, const OpenedUserFile &opened)
{
    if (chosen.isEmpty())
        return QString();
    const QString absolute = QDir(folder).absoluteFilePath(chosen);
    const OpenedUserFile file = webOpenedFor(absolute, opened);
    const QSize size = file.isOpen() ? readImageSize(file) : QImageReader(absolute).size();
    const QSize limit = dialogImageSizeLimit();
    if (!size.isValid() || (size.width() <= limit.width() && size.height() <= limit.height()))
        return webNameInFolder(chosen, folder, file);
    const QString stored = file.isOpen()
                               ? copyOrScaleImageIntoDir(file, folder, limit, Qt::KeepAspectRatio, -1, -1)
                               : copyOrScaleImageIntoDir(absolute, folder, limit, Qt::KeepAspectRatio, -1, -1);
    if (stored.isEmpty())
        return QString();
    const QString inside = relativePathInDir(stored, folder);
    return inside.isEmpty() ? QFileInfo(stored).fileName() : inside;
}

// A value counts as changed when it is neither the old text nor the old text
// resolved against the page folder.
bool webValueChanged(const QString &value, const QString &old, const QDir &folder)
{
    return value != old && value != folder.absoluteFilePath(old);
}

} // namespace

static bool webMoveRowToHome(FileItem &row, WebItem *item, bool pageFromHome, QString &path,
                             QDir &pageFolder)
{
    ScrivoFile *document = currentDocument();
    if (homeFolderMode() == 0 || row.home || !document)
        return true;
    QString source = row.src;
    if (!pageFromHome) {
        // The title's folder is not changed: the page's folder goes into a new
        // exercise folder of the home copy, and the page is written there.
        const QString homeBase = mediaBaseDir(true);
        const QString exercise = ScrivoFile::newUserExerciseFolder(homeBase);
        const QString folder = homeBase + QStringLiteral("swf/") + exercise;
        QString error;
        if (exercise.isEmpty() || copyDirRecursive(pageFolder.absolutePath(), folder, &error) != 0) {
            modalCritical(nullptr, QObject::tr("Chyba"),
                          error.isEmpty() ? QObject::tr("Složku %1 nelze vytvořit.").arg(QDir::toNativeSeparators(folder))
                                          : error);
            return false;
        }
        const QString fileName = QFileInfo(path).fileName();
        source = QStringLiteral("swf/") + exercise + QLatin1Char('/') + fileName;
        path = folder + QLatin1Char('/') + fileName;
        pageFolder = QDir(folder);
    }
    if (!document->setItemSource(row.id, true, source))
        return false;
    row.home = true;
    row.src = source;
    if (item) {
        item->home = true;
        item->src = source;
        item->setHomeMedia(true);
        item->setPageFolder(pageFolder);
    }
    return true;
}

void ItemPropertyEditors::editWebItemProps(const FileItem &given, WebItem *item, SvgTextItem *svgItem)
{
    FileItem row = given;
    if (svgItem)
        item = nullptr;
    const bool templatePage = isWebTemplatePage(QFileInfo(row.src).fileName());
    bool home = false;
    if (!item || templatePage) {
        QString source = row.src;
        home = row.home || webItemFilesPresent(source, true, row.createdBy, row.id);
    }
    else
        home = item->isHomeMedia();

    if (row.src.contains(QLatin1String("flvplay.html"))) {
        modalWarning(nullptr, QObject::tr("Nepodporováno"),
                     QObject::tr("Editace vlastností starého typu flv videa\nnení povolena."));
        return;
    }

    const WebItemOptions oldOptions = parseWebItemProp(row.region);
    QString path = itemMediaFilePath(home, row.src);
    QDir pageFolder(QFileInfo(path).absolutePath());
    // Glyph text: an item of it, or a row whose page has its drawing beside it.
    const bool glyphText = svgItem || (!item && !path.isEmpty() && !readSvgTextSymbols(path).isEmpty());
    QString sourceFolder = row.src;
    sourceFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    sourceFolder = sourceFolder.left(qMax(0, sourceFolder.lastIndexOf(QLatin1Char('/'))));

    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, sourceFolder, &lastVideoFolder(),
                                                  QObject::tr("Video soubory (*.flv *.FLV *.f4v *.F4V)")));
    fillItemPropGeometry(dialog.get(), row);
    dialog->hideAngle();
    // Glyph text draws no scroll bars, so only the offset is offered for it.
    dialog->showContent(!glyphText);
    dialog->setContent(oldOptions.x, oldOptions.y, oldOptions.hideHorizontal, oldOptions.hideVertical);
    dialog->enableHeight();
    dialog->enableResizeProp(row.width, row.height, false);
    if (!row.script.isEmpty() && !svgItem)
        dialog->setKeepAspectRatio(row.keepAspectRatio);
    dialog->setBgColorVisible(true, true);
    const QColor oldColour = textToColor(row.brushColor);
    dialog->setBgColor(oldColour.isValid() ? oldColour : QColor(Qt::white));

    QString lowerSource = row.src.toLower();
    lowerSource.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QByteArray pageBytes;
    PlayerPageFields fields;
    if (!path.isEmpty() && (lowerSource.endsWith(QLatin1String("/swfplay.html"))
                            || lowerSource.endsWith(QLatin1String("/jarisflvplayer.html")))) {
        QFile file(path);
        if (file.size() < PlayerPageSizeLimit && file.open(QIODevice::ReadOnly)) {
            pageBytes = file.readAll();
            fields = readPlayerPage(pageBytes, lowerSource);
        }
    }
    if (fields.hasSource) {
        dialog->setSrcVisible(true);
        dialog->setSrc(fields.source, 1, pageFolder.absolutePath());
    }
    if (fields.posterPossible) {
        dialog->setPosterVisible(true);
        dialog->setPoster(fields.poster);
    }

    if (!runItemPropDialog(dialog.get(), item ? static_cast<GraphicsFileItem *>(item) : svgItem))
        return;

    const int oldWidth = row.width;
    const int oldHeight = row.height;
    takeItemPropGeometry(dialog.get(), row);
    row.angle = given.angle;
    if (!row.script.isEmpty() && !svgItem)
        row.keepAspectRatio = dialog->isKeepAspectRatio();
    const QColor colour = dialog->bgColor();
    row.brushColor = colour.isValid() ? colorToText(colour) : QString();
    const QString newSource = fields.hasSource ? QDir::fromNativeSeparators(dialog->getSrc()) : QString();
    const QString newPoster = fields.posterPossible ? QDir::fromNativeSeparators(dialog->getPoster()) : QString();
    const bool sourceChanged = fields.hasSource && webValueChanged(newSource, fields.source, pageFolder);
    const bool posterChanged = fields.posterPossible && webValueChanged(newPoster, fields.poster, pageFolder);
    const bool sizeChanged = fields.sizeRead && (row.width != oldWidth || row.height != oldHeight);

    if ((sizeChanged || sourceChanged || posterChanged) && itemChangeAllowed(row.id)
        && webMoveRowToHome(row, item, home, path, pageFolder)) {
        const QString poster =
            posterChanged ? webPosterInFolder(newPoster, pageFolder, dialog->chosenPosterFile()) : QString();
        const QString source =
            sourceChanged ? webNameInFolder(newSource, pageFolder, dialog->chosenSourceFile()) : QString();
        const QByteArray rewritten =
            rewritePlayerPage(pageBytes, fields, sizeChanged, row.width, row.height,
                              sourceChanged && !source.isEmpty(), source, posterChanged, poster);
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly) && out.write(rewritten) == rewritten.size() && out.commit()) {
            if (item)
                item->setContent(QString::fromUtf8(rewritten));
        } else {
            modalCritical(nullptr, QObject::tr("Soubor nelze změnit"),
                          QObject::tr("Do souboru %1 nelze psát.").arg(QDir::toNativeSeparators(path)));
        }
    }

    WebItem::applyRowToItem(row, item, svgItem, glyphText, true);

    WebItemOptions newOptions;
    dialog->content(&newOptions.x, &newOptions.y, &newOptions.hideHorizontal, &newOptions.hideVertical);
    if (newOptions != oldOptions) {
        QString region = row.region;
        composeWebItemProp(region, newOptions.hideHorizontal, newOptions.hideVertical, newOptions.x, newOptions.y);
        ScrivoFile *document = currentDocument();
        if (document && region != row.region) {
            document->setItemRegion(row.id, region);
            // The image maps stay over the content they were drawn on: a new
            // window offset moves them by the difference.
            if (newOptions.x != oldOptions.x || newOptions.y != oldOptions.y) {
                QList<Region> maps = item      ? item->imageMapRows()
                                     : svgItem ? svgItem->imageMaps
                                               : ScrivoFile::imageMapsOfImage(row.id);
                shiftImageMaps(row.id, maps, ScrivoFile::itemRegion(row.id), oldOptions.x - newOptions.x,
                               oldOptions.y - newOptions.y);
                if (item)
                    item->setImageMapRows(maps);
                else if (svgItem)
                    svgItem->imageMaps = maps;
            }
            if (item)
                item->region = ScrivoFile::selectItemsById(row.id).region;
        }
        if (svgItem) {
            svgItem->region = ScrivoFile::selectItemsById(row.id).region;
            const WebItemOptions stored = parseWebItemProp(svgItem->region);
            svgItem->setScrollOrigin(stored.x, stored.y);
        }
        if (item) {
            const WebItemOptions stored = parseWebItemProp(item->region);
            const WebItemOptions shown = item->webOptions();
            if ((shown.hideHorizontal && !stored.hideHorizontal) || (shown.hideVertical && !stored.hideVertical)) {
                // A scroll bar comes back: the page is built again.
                QTimer::singleShot(0, [] { showActPage(); });
            } else {
                item->applyWebOptions(stored);
            }
        }
    }
}

} // namespace zt
