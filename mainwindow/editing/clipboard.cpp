// Copy, cut, paste and duplicate of page items, undo and redo of document
// changes, and the bitmaps of edited pictures that undo takes back.

#include "mainwindow/editing/editcommands.h"

#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "common/files/safefilename.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/editinghost.h"
#include "mainwindow/editing/itemcache.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/previews/detail/detaildialog.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/editedpicture.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/itemimages.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/text/svgtextlabels.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>

namespace zt {

void EditCommands::copy()
{
    ScrivoScene *scene = m_panels.pageScene();
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    // Without stored items in the selection the page's glyph texts are copied.
    QString text = scene->copySelectionText();
    if (text.isEmpty())
        text = collectSvgTextByPosition(scene);
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void EditCommands::cut()
{
    ScrivoScene *scene = m_panels.pageScene();
    if (scene && !scene->selectedItems().isEmpty())
        modalInformation(dialogParentWindow(), tr("Nepodporováno"), tr("Vyjmutí (CTRL+X) není podporováno."));
}

void EditCommands::paste(int offset)
{
    ScrivoFile *document = currentDocument();
    ScrivoScene *scene = m_panels.pageScene();
    if (!document || !scene)
        return;
    const int first = document->pasteItems(QApplication::clipboard()->text(QClipboard::Clipboard), offset);
    if (first < 1)
        return;
    QList<double> horizontal, vertical;
    scene->getGuideLines(horizontal, vertical);
    m_panels.showCurrentPage();
    scene->setGuideLines(horizontal, vertical);
    // Pasted pictures, sounds and videos join the media tab.
    PreviewDock::refreshMedia(false);
    scene->selectItemsFromId(first);
    if (QGraphicsView *view = scene->view())
        view->setFocus();
}

void EditCommands::duplicate()
{
    ScrivoScene *scene = m_panels.pageScene();
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    if (selected.size() != 1)
        return;
    auto *source = dynamic_cast<GraphicsFileItem *>(selected.first());
    if (!source)
        return;
    FileItem row = ScrivoFile::selectItemsById(source->id);
    if (row.type != QLatin1String("image")) {
        modalInformation(dialogParentWindow(), tr("Informace"),
                         tr("Pro typ %1 není duplikace podporována.").arg(row.type));
        return;
    }
    if (!dynamic_cast<ImageItem *>(source))
        return;
    row.left += 5;
    row.top += 5;

    const bool highres = !row.highresImg.isEmpty();
    bool pending = false;
    const QImage picture = loadItemImage(&pending, betterPicturePriority, row.pgId, row.id, row.home,
                                         highres ? row.highresImg : row.src, row.createdBy);
    if (picture.isNull()) {
        if (pending)
            modalWarning(dialogParentWindow(), tr("Nyní ještě nelze"),
                         tr("Obrázek ještě není stažen. Zkuste to později."));
        return;
    }

    // The copy lies beside the source's file, inside the document's media.
    const bool home = homeFolderMode() != 0;
    const QString base = mediaBaseDir(home);
    const QString path = withSafeFileName(QDir::cleanPath(base + row.src));
    if (row.src.isEmpty() || !isInsideDir(path, QDir(base)) || QFileInfo(path).isDir()
        || !QDir().mkpath(QFileInfo(path).absolutePath())
        || !saveImageGrantingAccess(picture, path, QFileInfo(path).suffix().toLatin1().constData(), 0)) {
        modalInformation(dialogParentWindow(), tr("Chyba"), tr("Nepodařilo se vytvořit soubor %1").arg(path));
        return;
    }
    const QString folder = QFileInfo(row.src).path();
    const QString newSrc = (folder == QLatin1String(".") ? QString() : folder + QLatin1Char('/'))
                           + QFileInfo(path).fileName();
    QString shown;
    QString fullSize;
    scaledImageCopy(&shown, &fullSize, document->pageSize(document->actPageId()), home, newSrc, picture);
    row.src = shown;
    row.highresImg = fullSize;

    const int newId = document->insertItem(row, -1);
    if (newId <= 0)
        return;
    document->copyImageMaps(source->id, newId);
    row.id = newId;
    row.home = home;
    row.createdBy = m_panels.userLogin();
    auto *copy = new ImageItem(scene->view(), row, picture, highres ? 1 : 0);
    source->graphicsItem()->setSelected(false);
    scene->addItem(copy);
    rotateItemKeepingCenter(copy, -row.angle);
    copy->setSelected(true);
    PreviewDock::mediaChanged(QStringLiteral("image"));
}

void EditCommands::undo(bool fromScript)
{
    // Right after working in a detail window the undo is that window's.
    if (!fromScript) {
        if (DetailDialog *detail = m_editing.detailWindowInUse()) {
            detail->undoAndRaise();
            return;
        }
    }
    // Another scene in the view (a slide show) takes back its own last stroke;
    // the document is not touched.
    if (auto *graphicsView = qobject_cast<QGraphicsView *>(m_panels.view())) {
        auto *shown = qobject_cast<FreeHandScene *>(graphicsView->scene());
        if (shown && shown != m_panels.pageScene()) {
            shown->undoFreeHand();
            return;
        }
    }
    // The free-hand layer's unsaved strokes come first once they exist; until
    // then every other undo is the document's.
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    const int pageBefore = document->actPageId();
    refreshAfterUndo(pageBefore, document->undoStep(fromScript));
}

void EditCommands::redo()
{
    // A detail window has no redo: it is only brought up.
    if (DetailDialog *detail = m_editing.detailWindowInUse()) {
        detail->raiseAndActivate();
        return;
    }
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    const int pageBefore = document->actPageId();
    refreshAfterUndo(pageBefore, document->redoStep());
}

void EditCommands::refreshAfterUndo(int pageBefore, int result)
{
    if (result == 0)
        return;
    rebuildQuickLaunchPanel();
    m_panels.showCurrentPage();
    // A step that took the window to another page (a page put back or taken
    // away) changes what the page strips list.
    const ScrivoFile *document = currentDocument();
    if (document && document->actPageId() != pageBefore)
        if (NavigPanel *panel = m_panels.navigPanel())
            panel->refreshLists();
    PreviewDock::refreshAll();
}

void EditCommands::recordFillUndo(const EditedPicture &picture)
{
    ScrivoFile *document = currentDocument();
    if (document)
        document->markActPageChanged();
    if (m_editing.itemCache().record(picture.image, picture.naturalSize.width(), picture.naturalSize.height(), picture.itemId,
                           picture.path, picture.author, picture.type, picture.src, picture.highresImg,
                           picture.prevImg, picture.home, m_panels.userLogin()))
        m_editing.unsavedChangeChanged();
    if (document)
        document->logUndoStatement(QStringLiteral("FILL_UNDO"));
}

QImage EditCommands::filledImage(int itemId, bool home, const QString &path, QSize *size) const
{
    return m_editing.itemCache().filledImage(itemId, home, path, size);
}

void EditCommands::undoLastFill()
{
    bool ownerTest = false;
    const int id = m_editing.itemCache().undoLast(m_panels.userLogin(), &ownerTest);
    if (id < 0)
        return;
    if (ScrivoFile *document = currentDocument())
        document->markActPageChanged();
    if (ownerTest)
        m_editing.unsavedChangeChanged();
    if (GraphicsFileItem *item = findItem(id)) {
        if (auto *proxy = dynamic_cast<GraphicsFileProxyImageItem *>(item))
            proxy->invalidateScaledImage();
        else if (auto *pixmap = dynamic_cast<GraphicsFilePixmapItem *>(item))
            pixmap->invalidateScaledPixmap();
        // A picture strip keeps its own copy of the picture: it reads it again.
        if (auto *strip = dynamic_cast<TimeLineItem *>(item))
            strip->reloadPicture();
        item->graphicsItem()->update();
    }
}

void EditCommands::clearFillHistory()
{
    m_editing.itemCache().trimHistory();
}

void EditCommands::clearItemCache()
{
    if (ScrivoFile *document = currentDocument())
        if (document->isOpen())
            document->markActPageChanged();
    m_editing.itemCache().clear();
}

void EditCommands::resetItemCache()
{
    m_editing.itemCache().setFillSequence(0);
    if (!m_editing.itemCache().isEmpty())
        clearItemCache();
}

} // namespace zt
