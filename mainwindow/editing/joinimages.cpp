// Joining the selected pictures of the page into one new picture item, and
// re-rendering a single rotated picture upright. Nothing is changed before every
// check has passed; the originals go only once the joined picture is written,
// read back and stored as its row.
#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "common/paths/localfilemissing.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/safefilename.h"
#include "document/records/fileitem.h"
#include "document/files/joinimages.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/editcommands.h"
#include "mainwindow/editing/editinghost.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/items/graphicsitemextension.h"
#include "scene/items/media/imageitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scrivoscene.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <climits>
#include <memory>
#include <vector>

namespace zt {

namespace {

// Saves the picture and reads its size back: false (and no file) when the
// written file is not the picture.
bool mwjoinSaveVerified(const QImage &image, const QString &path)
{
    if (!saveImageGrantingAccess(image, path, "PNG", -1) || QImageReader(path).size() != image.size()) {
        QFile::remove(path);
        return false;
    }
    return true;
}

// Takes the page item off the scene with its selection frame and destroys it.
void mwjoinDropItem(QGraphicsScene *scene, QGraphicsItem *item)
{
    item->setSelected(false);
    if (auto *extension = dynamic_cast<GraphicsItemExtension *>(item))
        extension->deleteTransformFrame();
    scene->removeItem(item);
    delete item;
}

} // namespace

void EditCommands::joinSelectedImages()
{
    ScrivoFile *document = currentDocument();
    ScrivoScene *scene = m_panels.pageScene();
    if (!document || !scene)
        return;
    QWidget *parent = dialogParentWindow();
    const QString me = document->currentCreatedBy();
    std::vector<std::unique_ptr<JoinImageEntry>> owned;
    QList<JoinImageEntry *> entries;
    QList<FileItem> rows;
    int highestLayer = INT_MIN;
    int firstActionType = -1;
    for (QGraphicsItem *selected : scene->selectedItems()) {
        auto *imageItem = dynamic_cast<ImageItem *>(selected);
        if (!imageItem)
            continue;
        const FileItem row = ScrivoFile::selectItemsById(imageItem->id);
        if (row.type == QLatin1String("text"))
            continue;
        if (row.type == QLatin1String("image") && row.prevImg != QLatin1String("N"))
            continue;
        QString picture, display;
        if (row.type == QLatin1String("image")) {
            picture = row.src;
            if (!row.highresImg.isEmpty()) {
                display = row.src;
                picture = row.highresImg;
            }
        } else {
            picture = row.prevImg;
        }
        if (picture.isEmpty())
            continue;
        for (const QString &part : row.region.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            if (part.startsWith(QLatin1String("ImageMap:"))) {
                modalCritical(parent, tr("Neimplementováno"),
                              tr("Slučování obrázků majících mapy cvičení není implementováno."));
                return;
            }
        }
        // Only pictures the user may change are joined: the originals are deleted.
        if (!row.createdBy.isEmpty() && row.createdBy != me) {
            modalCritical(parent, tr("Nelze sloučit"), tr("Jeden z obrázků patří jinému uživateli."));
            return;
        }
        highestLayer = qMax(highestLayer, row.layer);
        const bool fromHome = row.home || isLocalFileMissing(picture, row.createdBy);
        const QString base = mediaBaseDir(fromHome);
        auto entry = std::make_unique<JoinImageEntry>();
        entry->item = selected;
        entry->left = row.left;
        entry->top = row.top;
        entry->width = row.width;
        entry->rotation = -double(row.angle);
        entry->path = base + picture;
        entry->layer = row.layer;
        entry->imageMaps = ScrivoFile::imageMapsOfImage(row.id);
        if (!entry->imageMaps.isEmpty() && !display.isEmpty()) {
            const QSize size = readImageSize(base + display);
            if (size.width() < 1 || size.height() < 1) {
                modalCritical(parent, tr("Chyba"),
                              tr("Nepodařilo se zjistit velikost obrázku %1.").arg(QDir::toNativeSeparators(base + display)));
                return;
            }
            entry->referenceWidth = size.width();
            entry->referenceHeight = size.height();
        }
        if (!entry->imageMaps.isEmpty()) {
            const int actionType = entry->imageMaps.first().actionType;
            if (firstActionType >= 0 && actionType != firstActionType) {
                modalCritical(parent, tr("Nelze sloučit"),
                              tr("Jedna obrázková mapa má akci \"click\", jiná obrázková mapa má akci \"drop\"."));
                return;
            }
            firstActionType = actionType;
        }
        entries.append(entry.get());
        owned.push_back(std::move(entry));
        rows.append(row);
    }
    if (entries.isEmpty())
        return;

    QSize limit = document->pageSize(document->actPageId());
    if (entries.size() == 1) {
        const double angle = entries.first()->rotation;
        const int whole = int(angle);
        if (whole == angle && whole % 90 == 0) {
            modalInformation(parent, tr("Žádná akce"),
                             tr("Je vybrán pouze jeden obrázek a ten není pootočený.\nAkce stornována."));
            return;
        }
        if (modalWarning(parent, tr("Nevratná změna"),
                         tr("Je vybrán pouze jeden obrázek a ten je pootočený.\nBude jemně vyhlazen a uložen s "
                            "průhlednými rohy\na s úhlem 0. Id položky zůstane nezměněno.\n\nOpakovaným prováděním "
                            "této akce dochází k postupné\nnenávratné degradaci kvality obrázku. Pokračovat?"),
                         QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        if (rows.first().type != QLatin1String("image"))
            limit = QSize(INT_MAX, INT_MAX);
    }

    QString error;
    QRect covered;
    QList<Region> maps;
    QSize shownSize;
    const QImage merged = joinImages(error, covered, maps, shownSize, limit, entries);
    if (merged.isNull()) {
        modalCritical(parent, tr("Chyba"), error);
        return;
    }
    const bool home = homeFolderMode() != 0;
    const QString folder = mediaBaseDir(home) + QStringLiteral("images/user_images");
    if (!makePathOrWarn(folder))
        return;
    const QString mergedPath = withSafeFileName(folder + QStringLiteral("/j%1i.png").arg(entries.size()));
    if (!mwjoinSaveVerified(merged, mergedPath)) {
        modalCritical(parent, tr("Chyba"),
                      tr("Nepodařilo se zapsat soubor %1.").arg(QDir::toNativeSeparators(mergedPath)));
        return;
    }
    QString src = QStringLiteral("images/user_images/") + QFileInfo(mergedPath).fileName();
    QString highres;
    QString displayPath;
    if (merged.size() != shownSize) {
        displayPath = withSafeFileName(folder + QStringLiteral("/%3_%1x%2.png")
                                                    .arg(shownSize.width())
                                                    .arg(shownSize.height())
                                                    .arg(QFileInfo(mergedPath).completeBaseName()));
        const QImage scaled = merged.scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!mwjoinSaveVerified(scaled, displayPath)) {
            QFile::remove(mergedPath);
            modalCritical(parent, tr("Chyba"),
                          tr("Nepodařilo se zapsat soubor %1.").arg(QDir::toNativeSeparators(displayPath)));
            return;
        }
        highres = src;
        src = QStringLiteral("images/user_images/") + QFileInfo(displayPath).fileName();
    }
    const int level = highres.isEmpty() ? 0 : 1;

    if (entries.size() == 1) {
        // The picture keeps its id: its row takes the upright picture.
        const int id = rows.first().id;
        document->setItemPos(id, covered.left(), covered.top());
        document->setItemSize(id, covered.width(), covered.height());
        document->setItemAngle(id, 0);
        document->saveImageMaps(id, maps);
        FileItem row = ScrivoFile::selectItemsById(id);
        mwjoinDropItem(scene, entries.first()->item);
        QGraphicsItem *item = nullptr;
        if (row.type == QLatin1String("image")) {
            document->setItemSourceAndHighres(id, home, src, highres);
            row = ScrivoFile::selectItemsById(id);
            item = new ImageItem(scene->view(), row, merged, level);
            scene->addItem(item);
        } else {
            QString prevImg = highres.isEmpty() ? src : highres;
            document->setItemPrevImg(id, home, prevImg);
            item = createSceneItem(scene, ScrivoFile::selectItemsById(id));
        }
        if (item)
            item->setSelected(true);
        PreviewDock::refreshMedia(false);
        return;
    }

    FileItem row = FileItem::newRow(QStringLiteral("image"), covered, src);
    row.layer = highestLayer;
    row.prevImg = QStringLiteral("N");
    row.home = home;
    row.highresImg = highres;
    if (!m_editing.storeNewItemRow(row)) {
        // The originals stay; so does nothing of the joined picture.
        QFile::remove(mergedPath);
        if (!displayPath.isEmpty())
            QFile::remove(displayPath);
        modalCritical(parent, tr("Chyba"), tr("Sloučený obrázek se nepodařilo uložit."));
        return;
    }
    if (!maps.isEmpty())
        document->saveImageMaps(row.id, maps);
    for (int i = 0; i < entries.size(); ++i) {
        if (!document->deleteItem(rows.at(i).id)) {
            // The row is still there, so is its page item.
            modalCritical(parent, tr("Cannot delete item"),
                          tr("Položku %1 se nepodařilo smazat.").arg(rows.at(i).id));
            continue;
        }
        mwjoinDropItem(scene, entries.at(i)->item);
    }
    auto *item = new ImageItem(scene->view(), row, merged, level);
    scene->addItem(item);
    item->setSelected(true);
    // The media tab lists the joined picture instead of the originals.
    PreviewDock::refreshMedia(false);
}

} // namespace zt
