// Putting the small interactive items on the current page: internet links,
// script items and the icon of a photo album made of selected items.
#include "common/paths/documentpaths.h"
#include "common/parsing/linkurl.h"
#include "common/dialogs/modaldialogs.h"
#include "dialogs/codeedit/codeedit.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/panelhost.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"

#include <QGraphicsItem>
#include <QMainWindow>
#include <climits>
#include <cmath>

namespace zt {

namespace {

// A 32 x 32 icon row at the position given.
FileItem mwinsertitemsIconRow(const QString &type, const QPoint &topLeft, const QString &src)
{
    return FileItem::newRow(type, QRect(topLeft, QSize(32, 32)), src);
}

// Icon position: the view centre less half the icon, the fraction dropped.
QPoint mwinsertitemsIconPos(const QPointF &centre)
{
    // The cast drops the fraction towards zero: a centre of 400.7 gives 384, and 10.5 gives -5.
    return QPoint(int(centre.x() - 16), int(centre.y() - 16));
}

} // namespace

// Asks for an address, normalises it and puts a link icon in the middle of the view. Every early
// return comes before the store, so a cancelled or refused link leaves the document unchanged.
void InsertCommands::insertWebLink()
{
    bool ok = false;
    const QString typed = modalGetText(dialogParentWindow(), tr("Webový Odkaz"), tr("Webový odkaz:"),
                                       QLineEdit::Normal, QStringLiteral("https://"), &ok);
    if (!ok || typed.isEmpty())
        return;
    LinkUrlKind kind = LinkUrlKind::Refused;
    const QString address = normalizeUrl(typed, &kind);
    if (kind == LinkUrlKind::Refused) {
        modalCritical(dialogParentWindow(), tr("Neplatný odkaz"),
                      tr("Odkaz musí být webová adresa (http, https) nebo e-mail (mailto)."));
        return;
    }
    // A link to a file needs an explicit Yes; the question shows the normalised address, the same
    // one that is stored.
    if (kind == LinkUrlKind::File
        && modalQuestion(dialogParentWindow(), tr("Odkaz na soubor"),
                         tr("Odkaz vede na soubor %1.\nVložit ho přesto?").arg(address),
                         QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    FileItem row = mwinsertitemsIconRow(QStringLiteral("link"), mwinsertitemsIconPos(m_window.viewCenterInScene()), address);
    // The icon joins the scene after its row has been stored, so a failed store leaves no icon
    // without a record.
    if (storeNewItemRow(row))
        addNewRowItem(row);
}

// The item is stored with an empty script first, because the editor is opened on an item id. When
// the store fails there is no id and no editor opens.
void InsertCommands::insertScript()
{
    const int id = insertScriptItem(QString(), true);
    if (id < 0)
        return;
    // Cancelled before its first save, the editor takes the new item away
    // again; the first save hands the editor to the item.
    auto *editor = new CodeEdit(m_window.mainWindow(), QString(), CodeEditSource, id, false, CodeEditJavaScript, false);
    editor->setNewItem(true);
    editor->show();
    editor->raise();
    editor->activateWindow();
}

// Returns the new item's id, or -1 when the store fails. With visible false the row is saved but
// nothing is added to the scene; the id is still returned.
int InsertCommands::insertScriptItem(const QString &script, bool visible)
{
    FileItem row = mwinsertitemsIconRow(QStringLiteral("script"), mwinsertitemsIconPos(m_window.viewCenterInScene()), script);
    row.visible = visible;
    if (!storeNewItemRow(row))
        return -1;
    if (visible)
        addNewRowItem(row);
    return row.id;
}

int InsertCommands::insertAlbumItem(int albumId, const QPointF &centre)
{
    // Rounded to the nearest pixel, unlike mwinsertitemsIconPos(): a centre of 400.7 gives 385
    // here and 384 there.
    const QPoint topLeft(int(std::round(centre.x() - 16)), int(std::round(centre.y() - 16)));
    FileItem row = mwinsertitemsIconRow(QStringLiteral("album"), topLeft, QString());
    row.albumId = albumId;
    if (!storeNewItemRow(row))
        return -1;
    addNewRowItem(row);
    return row.id;
}

int InsertCommands::insertAlbumItemAtCenter(int albumId)
{
    return insertAlbumItem(albumId, m_window.viewCenterInScene());
}

// Sorts the selection into items that can join an album and items that cannot, creates the album,
// takes the pictures and models off the scene and puts the album's icon in the middle of the view.
void InsertCommands::createAlbum()
{
    ScrivoFile *document = currentDocument();
    ScrivoScene *scene = m_window.pageScene();
    if (!document || !scene)
        return;
    const QString me = document->currentCreatedBy();
    QList<int> ids;
    QList<QGraphicsItem *> leaving;
    // selectedItems() returns a list of its own, so deselecting items inside the loop does not
    // disturb it.
    for (QGraphicsItem *item : scene->selectedItems()) {
        auto *pageItem = dynamic_cast<GraphicsFileItem *>(item);
        // Items without a recorded creator count as the user's own; those of another creator, and
        // scene items that are no page items, are deselected and skipped.
        if (!pageItem || !(pageItem->createdBy.isEmpty() || pageItem->createdBy == me)) {
            item->setSelected(false);
            continue;
        }
        const QString &type = pageItem->type;
        bool taken = false;
        // Images and 3D models go into the album and leave the scene. Videos and jumps are added
        // by id but stay where they are.
        if (type == QLatin1String("image") || type == QLatin1String("model3d")) {
            leaving.append(item);
            taken = true;
        } else if (type.startsWith(QLatin1String("video"))) {
            taken = true;
        } else if (type == QLatin1String("jump")) {
            bool isNumber = false;
            const int ord = pageItem->src.toInt(&isNumber);
            // A jump qualifies when its src is a number that leads to a page of category 3. Text
            // such as "abc" gives -1, as do the two excluded numbers, and the item is then
            // deselected.
            const int pageId = isNumber && ord != -999 && ord != -1 ? document->pageIdByOrd(ord) : -1;
            taken = pageId > 0 && document->pageCatId(pageId) == 3;
        }
        if (!taken) {
            item->setSelected(false);
            continue;
        }
        ids.append(pageItem->id);
    }
    // By now whatever did not qualify has lost its selection, so the message appears with nothing
    // left selected.
    if (ids.isEmpty()) {
        modalInformation(dialogParentWindow(), tr("Chyba"), tr("Nebyly vybrány položky."));
        return;
    }
    // The album is made first: when the store refuses it, every item stays.
    const int albumId = document->createPhotoAlbum(ids, QString());
    if (albumId <= 0) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Album se nepodařilo vytvořit."));
        return;
    }
    // The list holds nothing but items that passed the cast above, so the pointer is not null
    // here.
    for (QGraphicsItem *item : leaving) {
        auto *pageItem = dynamic_cast<GraphicsFileItem *>(item);
        document->setItemHidden(pageItem->id, false);
        item->setSelected(false);
        pageItem->deleteTransformFrame();
        // removeItem() hands ownership back to the caller, hence the delete. It comes last, since
        // the id, the selection and the transform frame are reached through the item.
        scene->removeItem(item);
        delete item;
    }
    insertAlbumItemAtCenter(albumId);
}

} // namespace zt
