// "Detail položky" following the document: item changes passed on by the main
// window, the ids it shows, and the answers, sound and editing buttons.

#include "mainwindow/previews/detail/itemdetail.h"

#include "dialogs/lists/showmedialist.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/detail/itemdetailcontent.h"
#include "mainwindow/previews/detail/itemdetailentry.h"
#include "mainwindow/previews/detail/itemdetailform.h"
#include "mainwindow/previews/detail/itemdetailgroup.h"
#include "mainwindow/previews/detail/itemdetailscene.h"
#include "scene/freehand/answeroverlay.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/media/abstractaudioplayer.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/timeline/timelineitem.h"
#include "scene/mirrorutils.h"

#include <QGraphicsItem>
#include <QPushButton>

namespace zt {

bool ShowItemDetail::isCurrentContent(const ItemDetailContent *content) const
{
    return m_currentEntry && m_currentEntry->content == content;
}

// Starts over after the source changed: the resolution step goes back to 0, so an image is first
// loaded within the reduced size again. A web item gets its HTML only when it is created, so it is
// deleted here and renderWebContent makes a new one. A picture's scene item can stay, because
// renderPicture replaces it on each drawing.
void ShowItemDetail::reloadContent(ItemDetailEntry *entry, ItemDetailContent *content)
{
    content->resolutionState = 0;
    if (content->kind == 't' && content->sceneItem) {
        delete content->sceneItem;
        content->sceneItem = nullptr;
        // The empty size makes the next rendering see a changed size and create the drawing
        // surface for the new page.
        content->shownSize = QSizeF(0, 0);
        entry->zoomed = false;
        entry->zoom = 1.0;
        if (entry == m_currentEntry)
            takeZoomFactor(1.0);
    }
    content->load();
}

// One item can appear in several entries, so all matches are returned with their entries. Groups
// have no content and are passed over, and so are contents marked as deleted or undone away, which
// the change handlers using this list therefore leave untouched.
QList<QPair<ItemDetailEntry *, ItemDetailContent *>> ShowItemDetail::matchingContents(int itemId) const
{
    QList<QPair<ItemDetailEntry *, ItemDetailContent *>> found;
    for (ItemDetailEntry *entry : m_entries) {
        if (ItemDetailContent *content = entry->content; content && content->id == itemId && !content->isExcluded())
            found.append(qMakePair(entry, content));
    }
    return found;
}

void ShowItemDetail::itemTypeChanged(int id, const QString &type)
{
    // Only the type is stored; kind and the picture stay as they are until the next load().
    for (const auto &[entry, content] : matchingContents(id))
        content->type = type;
}

void ShowItemDetail::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    for (const auto &[entry, content] : matchingContents(id))
    {
        content->home = home;
        content->prevImg = prevImg;
        // A formula is drawn from its source and colours, so a new preview image changes nothing
        // for it.
        if (content->kind == 'm')
            continue;
        // load() is called directly, without the reset in reloadContent, so an image already at
        // full resolution is loaded at full resolution again.
        content->load();
        if (isCurrentContent(content))
            queueMainProc();
    }
}

void ShowItemDetail::itemAlbumChanged(int id, int albumId)
{
    for (const auto &[entry, content] : matchingContents(id))
    {
        content->albumId = albumId;
        // Being in an album decides whether label() strips the index from the name, so the title
        // and the caption drawn under the picture both need a refresh.
        if (isCurrentContent(content)) {
            updateWindowTitle();
            queueMainProc();
        }
    }
}

void ShowItemDetail::itemNameChanged(int id, const QString &name)
{
    for (const auto &[entry, content] : matchingContents(id))
    {
        content->name = name;
        if (isCurrentContent(content)) {
            updateWindowTitle();
            // The name is painted into the picture as its caption, so a new title alone would
            // leave the old caption on show.
            queueMainProc();
        }
    }
}

void ShowItemDetail::itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg)
{
    for (const auto &[entry, content] : matchingContents(id))
    {
        content->home = home;
        content->src = src;
        content->highresImg = highresImg;
        // A formula is only emptied here. renderPicture lets an empty picture pass for this kind
        // and has it drawn for the width available.
        if (content->kind == 'm')
            content->picture = QPixmap();
        else
            reloadContent(entry, content);
        if (isCurrentContent(content))
            queueMainProc();
    }
}

void ShowItemDetail::itemBrushColorChanged(int id, const QString &colour)
{
    for (const auto &[entry, content] : matchingContents(id))
    {
        content->brushColor = colour;
        // Colours are used for drawing formulas only; for other kinds the new value is just
        // stored.
        if (content->kind == 'm') {
            content->picture = QPixmap();
            if (isCurrentContent(content))
                queueMainProc();
        }
    }
}

void ShowItemDetail::itemPenColorChanged(int id, const QString &colour)
{
    for (const auto &[entry, content] : matchingContents(id))
    {
        content->penColor = colour;
        if (content->kind == 'm') {
            content->picture = QPixmap();
            if (isCurrentContent(content))
                queueMainProc();
        }
    }
}

void ShowItemDetail::itemRowChanged(const FileItem &given)
{
    // A row without a type counts as carrying only an id, and the full row is read from the
    // document.
    const FileItem row = given.type.isEmpty() ? ScrivoFile::selectItemsById(given.id) : given;
    for (const auto &[entry, content] : matchingContents(given.id))
    {
        // Both comparisons have to come before the assignments below, after which old and new
        // values would be equal.
        const bool labelChanged = row.albumId != content->albumId || row.name != content->name;
        const bool pictureChanged = row.home != content->home || row.src != content->src
                                    || row.highresImg != content->highresImg || row.prevImg != content->prevImg;
        content->type = row.type;
        content->home = row.home;
        content->src = row.src;
        content->highresImg = row.highresImg;
        content->prevImg = row.prevImg;
        content->albumId = row.albumId;
        content->name = row.name;
        content->brushColor = row.brushColor;
        content->penColor = row.penColor;
        // A formula is drawn again on any row change, which also covers the colours that
        // pictureChanged leaves out.
        if (content->kind == 'm') {
            content->picture = QPixmap();
            if (isCurrentContent(content))
                queueMainProc();
            continue;
        }
        if (pictureChanged)
            reloadContent(entry, content);
        if (isCurrentContent(content)) {
            if (labelChanged)
                updateWindowTitle();
            if (pictureChanged || labelChanged)
                queueMainProc();
        }
    }
}

// exclusionCount is signed: deletions count up from 0 and removed rows count down from 0. Each
// pair of handlers moves only on its own side, so an undelete cannot cancel a removed row. Two
// deletions go 0, 1, 2 and take two undeletes to return to 0; at 1 the content is still excluded.
void ShowItemDetail::itemDeleted(int id)
{
    for (ItemDetailEntry *entry : qAsConst(m_entries)) {
        ItemDetailContent *content = entry->content;
        if (!content || content->id != id || content->exclusionCount < 0)
            continue;
        // The old value is tested, so the buttons and the overlay are updated only on the step
        // from 0 to 1.
        if (content->exclusionCount++ == 0) {
            updateButtons();
            hideEditOverlay();
        }
    }
}

// The negative side of the count: the first removal goes from 0 to -1, and a content already
// counted as deleted is skipped.
void ShowItemDetail::itemRowRemoved(int id)
{
    for (ItemDetailEntry *entry : qAsConst(m_entries)) {
        ItemDetailContent *content = entry->content;
        if (!content || content->id != id || content->exclusionCount > 0)
            continue;
        if (content->exclusionCount-- == 0) {
            updateButtons();
            hideEditOverlay();
        }
    }
}

void ShowItemDetail::itemUndeleted(int id)
{
    for (ItemDetailEntry *entry : qAsConst(m_entries)) {
        ItemDetailContent *content = entry->content;
        if (!content || content->id != id || content->exclusionCount <= 0)
            continue;
        // The new value is tested here, so the buttons come back only when the last deletion is
        // taken back.
        if (--content->exclusionCount == 0)
            updateButtons();
    }
}

void ShowItemDetail::itemRowRestored(int id)
{
    for (ItemDetailEntry *entry : qAsConst(m_entries)) {
        ItemDetailContent *content = entry->content;
        // A count of 0 or more has no removed row to restore, so a stray call cannot push it to
        // the positive side.
        if (!content || content->id != id || content->exclusionCount >= 0)
            continue;
        if (++content->exclusionCount == 0)
            updateButtons();
    }
}

// Brings in files that were pending when the entries were loaded. A content simply loads again; a
// group first tries to refresh its live items and is rebuilt only when the item is not in its
// scene.
void ShowItemDetail::itemFilesArrived(int id)
{
    for (ItemDetailEntry *entry : qAsConst(m_entries)) {
        if (ItemDetailContent *content = entry->content) {
            if (content->id != id || content->isExcluded() || content->kind == 'm')
                continue;
            content->load();
            if (entry == m_currentEntry)
                queueMainProc();
        } else if (ItemDetailGroup *group = entry->group) {
            // A group that is not built needs nothing, since build() reads its rows from the
            // document anyway.
            if (group->buildState == 0 || !group->ids.contains(id) || !entry->scene)
                continue;
            bool found = false;
            // The search goes on after a hit, so each file item with this id in the scene is
            // refreshed.
            for (QGraphicsItem *item : entry->scene->items()) {
                if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item); fileItem && fileItem->id == id) {
                    fileItem->refresh();
                    found = true;
                }
            }
            if (!found) {
                // The rebuild clears the scene, its drawing layer with it: the
                // next rendering sets that up again, also for an entry shown later.
                group->buildState = 0;
                group->drawn = false;
                if (entry == m_currentEntry) {
                    // Only the entry on show is rebuilt at once; others keep buildState 0 as the
                    // mark that they need building.
                    group->build(entry->scene, this);
                    queueMainProc();
                }
            }
        }
    }
}

// Adds to the given set without clearing it. Only the current entry counts, a group only once it
// is built, and a formula or an excluded content adds nothing.
void ShowItemDetail::collectShownItemIds(QSet<int> &ids) const
{
    if (!m_currentEntry)
        return;
    if (ItemDetailGroup *group = m_currentEntry->group) {
        if (group->buildState != 0)
            for (int id : qAsConst(group->ids))
                ids.insert(id);
    } else if (ItemDetailContent *content = m_currentEntry->content) {
        if (!content->isExcluded() && content->kind != 'm')
            ids.insert(content->id);
    }
}

// Guards both the pencil button's handler and the edit overlay. It takes a loaded, still present
// content of type image or timeline, owned by the current user, and an open document.
bool ShowItemDetail::canEditPicture() const
{
    if (!m_currentEntry || !m_currentEntry->content)
        return false;
    const ItemDetailContent *content = m_currentEntry->content;
    if (content->isExcluded() || !content->valid)
        return false;
    const QString login = hostUserLogin();
    // An empty createdBy counts as the user's own item; otherwise it has to equal the login.
    if (!content->createdBy.isEmpty() && content->createdBy != login)
        return false;
    if (content->type != QLatin1String("image") && content->type != QLatin1String("timeline"))
        return false;
    return currentDocument() != nullptr;
}

void ShowItemDetail::on_butEditPencil_clicked()
{
    if (!canEditPicture())
        return;
    // This is a copy and not a pointer, so the values handed to the editor stay the same even if
    // an item change reaches the entry meanwhile.
    const ItemDetailContent content = *m_currentEntry->content;
    hide();
    if (content.type == QLatin1String("image"))
        editItemImage(content.id, content.createdBy, content.type, content.src, content.highresImg,
                      content.prevImg, content.home, false, true);
    else
        editTimelinePicture(content.id, content.createdBy, content.type, content.src, content.prevImg,
                            content.home);
    accept();
}

void ShowItemDetail::on_butEdit_clicked()
{
    if (!m_currentEntry || m_currentEntry->group || !m_currentEntry->content)
        return;
    const ItemDetailContent *content = m_currentEntry->content;
    // Only HTML stored under a positive id can be edited here; a note that exists just as src has
    // no row to open.
    if (content->kind != 't' || content->id <= 0)
        return;
    // The row is read afresh, so the editor gets the document's present values and not those kept
    // in the content. A different id in the result means the row was not found.
    const FileItem row = ScrivoFile::selectItemsById(content->id);
    if (row.id != content->id)
        return;
    editItemContent(row.id, row.type, row.home, row.src, row.createdBy, this);
}

void ShowItemDetail::on_butAudio_clicked()
{
    if (!m_currentEntry || m_currentEntry->audioItemId <= 0)
        return;
    const FileItem row = ScrivoFile::selectItemsById(m_currentEntry->audioItemId);
    // The id may no longer lead to a sound, so both the row and its type are checked before
    // playing.
    if (row.id != m_currentEntry->audioItemId || row.type != QLatin1String("audio"))
        return;
    playAudio(m_currentEntry->audioPlayer, row.home, row.src, row.createdBy, true, -1);
}

// The scene's overlay itself is the state of this toggle: if there is one, the click removes it,
// otherwise the click builds one from the group's rows. A content entry can only reach the
// removing half.
void ShowItemDetail::on_butShowAnswers_clicked()
{
    if (!m_currentEntry || !m_currentEntry->scene)
        return;
    ShowItemDetailScene *scene = m_currentEntry->scene;
    if (scene->answerOverlay()) {
        scene->setAnswerOverlay(nullptr);
        scene->update();
        m_form->butShowAnswers->setText(m_showAnswersText);
        return;
    }
    if (!m_currentEntry->group)
        return;
    QList<FileItem> rows;
    for (int id : qAsConst(m_currentEntry->group->ids))
        rows << ScrivoFile::selectItemsById(id);
    auto *overlay = new AnswerOverlay(QColor(0, 0, 255, 255), -1, QString(), rows);
    // Without any answers the overlay is dropped before the scene gets it, and the button keeps
    // its text.
    if (overlay->imageAnswers().isEmpty() && overlay->textAnswers().isEmpty()) {
        delete overlay;
        return;
    }
    scene->setAnswerOverlay(overlay);
    scene->update();
    m_form->butShowAnswers->setText(m_hideAnswersText);
}

} // namespace zt
