// An image map made from the selected items: each selected stored item and
// item group becomes one rectangular region over a picture the user chooses,
// which is put on the page at its origin in its own size; the items are hidden
// once the picture's row and its regions are stored.
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/files/userfiles.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/editcommands.h"
#include "mainwindow/editing/editinghost.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/items/itemimages.h"
#include "scene/items/media/imageitem.h"
#include "scene/scrivoscene.h"
#include "scene/selection/selectionregions.h"
#include "scripting/scriptfunc.h"

#include <QImage>

namespace zt {

void EditCommands::createImageMapFromSelection()
{
    ScrivoScene *scene = m_panels.pageScene();
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    QList<Region> regions = regionsOfSelection(scene->selectedItems());
    if (regions.isEmpty())
        return;
    QWidget *parent = dialogParentWindow();
    const QString path = m_editing.askImageFile(parent);
    if (path.isEmpty())
        return;
    // Opened once: the size check and the copy read the same file.
    const OpenedUserFile file = openUserFileOrWarn(path);
    if (!file.isOpen() || warnIfImageTooLarge(readImageSize(file)))
        return;
    const QString stored = storeImageInUserImages(file, maxImageSize(), Qt::KeepAspectRatio);
    const QString media = QStringLiteral("images/") + stored;
    const bool home = homeFolderMode() != 0;
    const QImage picture = stored.isEmpty() ? QImage() : QImage(mediaBaseDir(home) + media);
    if (picture.width() < 1 || picture.height() < 1) {
        modalCritical(parent, tr("Chyba"), tr("Neplatný obrázek."));
        return;
    }

    FileItem row = FileItem::newRow(QStringLiteral("image"), QRect(0, 0, picture.width(), picture.height()));
    row.prevImg = QStringLiteral("N");
    row.home = home;
    QImage copy;
    scaledImageCopy(&row.src, &row.highresImg, document->pageSize(document->actPageId()), home, media, picture,
                    &copy);
    // A map's points are pixels of the row's source. Where that is a copy
    // scaled to fit the page, the items' places are scaled with it, so that
    // each region still covers the picture where its item lay.
    if (!row.highresImg.isEmpty() && !copy.isNull()) {
        for (Region &region : regions)
            region.scaleCycles(double(copy.width()) / picture.width(), double(copy.height()) / picture.height());
    }
    // The row and its regions first: the items are hidden only under a map
    // that was stored whole, and a map that failed leaves no picture behind.
    const int id = row.src.isEmpty() ? -1 : document->insertItem(row, -1);
    if (id <= 0) {
        modalCritical(parent, tr("Chyba"), tr("Uložení změn do databáze skončilo chybou."));
        return;
    }
    const QList<int> rows = document->saveImageMaps(id, regions);
    bool allStored = rows.size() == regions.size();
    for (int rowId : rows)
        allStored = allStored && rowId > 0;
    if (!allStored) {
        // The store has shown what went wrong.
        document->deleteItem(id);
        return;
    }
    row.setId(id);
    row.pgId = document->actPageId();
    row.setCreatedBy(m_panels.userLogin());

    ScriptFunc script(0);
    for (const Region &region : regions) {
        const RegionAction &target = region.actions.first();
        if (target.group == 1) {
            document->setGroupHidden(target.targetId, false);
            script.hideGroup(target.targetId);
        } else {
            document->setItemHidden(target.targetId, false);
            script.hide(target.targetId);
        }
    }
    // The item shows the picture itself, also where the row's source is a copy
    // scaled to the page: it is the high-resolution picture of that row.
    auto *item = new ImageItem(scene->view(), row, picture, row.highresImg.isEmpty() ? 0 : 1);
    scene->addItem(item);
    PreviewDock::mediaChanged(row.type);
}

} // namespace zt
