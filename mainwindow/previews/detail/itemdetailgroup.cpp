/*
 * Reads the rows of the group's ids and recreates them as page items in a given scene, with most
 * of their input switched off so that they serve for viewing. Each call starts from an empty
 * scene, and buildState and label are worked out anew.
 */
#include "mainwindow/previews/detail/itemdetailgroup.h"

#include "document/scrivofile.h"
#include "mainwindow/previews/albumindex.h"
#include "mainwindow/previews/detail/itemdetail.h"
#include "scene/freehand/freehandscene.h"
#include "scene/freehand/answeroverlay.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsitemextension.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/codeqritem.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/loading/pageitemfactory.h"

#include <QGraphicsItem>

namespace zt {

ItemDetailGroup::ItemDetailGroup(const QList<int> &ids_) : ids(ids_) {}

void ItemDetailGroup::build(FreeHandScene *scene, ShowItemDetail *window)
{
    buildState = 1;
    label.clear();
    if (!scene)
        return;
    scene->clear();
    {
        const ImmediateModeScope immediate;
        for (int id : qAsConst(ids)) {
            FileItem row = ScrivoFile::selectItemsById(id);
            // A row that is not found or has no type is skipped, and the other ids are still
            // built.
            if (row.id < 0 || row.type.isEmpty())
                continue;
            // One item with answers is enough: the 2 stays when later items have none.
            if (AnswerOverlay::hasAnswers(row.type, row.region))
                buildState = 2;
            // Only a group of one item gets a label; several items leave it empty.
            if (ids.size() == 1)
                label = row.albumId > 0 ? labelWithoutIndex(row.name) : row.name;
            // The row is a local copy, and build() itself stores none of these values in the
            // document.
            row.locked = true;
            row.visible = true;
            row.groupId = 0;
            QGraphicsItem *item = createSceneItem(scene, row);
            if (!item)
                continue;
            if (auto *extension = dynamic_cast<GraphicsItemExtension *>(item)) {
                extension->setOutsidePage(true);
                extension->setImageMaps({});
            }
            // A 3D model skips the restrictions below and keeps its own mouse, hover and touch
            // settings.
            if (row.type == QLatin1String("model3d"))
                continue;
            if (auto *qr = dynamic_cast<CodeQRItem *>(item)) {
                // Without a window the code is still built, only nothing closes when it is done.
                if (window)
                    QObject::connect(qr, &CodeQRItem::done, window, &QWidget::close);
                item->setAcceptedMouseButtons(Qt::LeftButton);
            } else if (dynamic_cast<SvgTextItem *>(item)) {
                item->setAcceptedMouseButtons(Qt::LeftButton);
            } else {
                item->setAcceptedMouseButtons(Qt::NoButton);
            }
            item->setAcceptHoverEvents(false);
            item->setAcceptTouchEvents(false);
            item->setAcceptDrops(false);
        }
    }
    scene->showFreeHand(0);
}

} // namespace zt
