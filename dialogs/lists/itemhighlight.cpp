#include "dialogs/lists/itemhighlight.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/exercises/exercisehost.h"
#include "dialogs/lists/searchmarks.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/action/noteitem.h"
#include "scene/items/text/textitem.h"
#include "scene/loading/pageitemfactory.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace zt {

namespace {

FreeHandScene *itemhighlightScene()
{
    ExerciseHost *host = exerciseHost();
    return host ? host->pageScene() : nullptr;
}

} // namespace

int storedItemId(QGraphicsItem *item)
{
    auto *stored = dynamic_cast<GraphicsFileItem *>(item);
    return stored ? stored->id : -1;
}

void highlightListItem(int itemId, bool home, int pageId, QString &text, QWidget *parent, int *highlightedId,
                       bool *highlightedReplaced)
{
    highlightListItem(itemId, home, pageId, text, nullptr, false, parent, highlightedId, highlightedReplaced);
}

void highlightListItem(int itemId, bool home, int pageId, QString &text, QLineEdit *searchEdit, bool replace,
                       QWidget *parent, int *highlightedId, bool *highlightedReplaced)
{
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return;
    if (pageId == doc->actPageId()) {
        restoreHighlightedItem(*highlightedId, *highlightedReplaced);
    } else {
        ExerciseHost *host = exerciseHost();
        if (!host || !host->gotoPageById(pageId))
            return;
    }
    *highlightedId = -1;
    FreeHandScene *scene = itemhighlightScene();
    if (!scene)
        return;
    GraphicsFileItem *item = scene->fileItemById(itemId);
    if (!item) {
        const FileItem row = ScrivoFile::selectItemsById(itemId);
        if (row.id == itemId && itemId > 0)
            item = dynamic_cast<GraphicsFileItem *>(createSceneItem(scene, row));
        if (!item)
            return;
    }
    QGraphicsItem *graphics = item->graphicsItem();
    graphics->setZValue(1000);
    graphics->setVisible(true);
    *highlightedId = itemId;
    *highlightedReplaced = false;
    bool frame = true;
    const QString search = searchEdit ? searchEdit->text() : QString();
    if (!search.isEmpty()) {
        auto *textItem = dynamic_cast<TextItem *>(item);
        if (!replace) {
            if (textItem) {
                textItem->setHtml(markSearchHits(text, search, 0, QString()));
                *highlightedReplaced = true;
            }
        } else {
            bool ok = false;
            const QString replacement =
                modalGetText(parent, QCoreApplication::translate("ShowMediaList", "Náhrada"),
                             search + QCoreApplication::translate("ShowMediaList", " změň na:"), QLineEdit::Normal,
                             QString(), &ok);
            if (!ok) {
                frame = false;
            } else {
                QString replaced = replaceSearchHits(text, search, replacement);
                // The store checks the owner and tells of a refusal; the item
                // shows the new text either way until its page is built again.
                doc->setItemSource(itemId, home, replaced);
                text = replaced;
                if (textItem)
                    textItem->setHtml(replaced);
                else if (auto *note = dynamic_cast<NoteItem *>(item))
                    note->src = replaced;
            }
        }
    }
    if (frame)
        item->showOverstrikeFrame(5, true);
}

void restoreHighlightedItem(int itemId, bool replaced)
{
    if (itemId == -1)
        return;
    FreeHandScene *scene = itemhighlightScene();
    if (!scene)
        return;
    GraphicsFileItem *item = scene->fileItemById(itemId);
    if (!item)
        return;
    const FileItem row = ScrivoFile::selectItemsById(itemId);
    QGraphicsItem *graphics = item->graphicsItem();
    if (row.id != itemId || !row.visible) {
        delete graphics;
    } else if (replaced) {
        delete graphics;
        createSceneItem(scene, row);
    } else {
        item->removeOverstrikeFrame();
        graphics->setZValue(row.layer);
    }
}

} // namespace zt
