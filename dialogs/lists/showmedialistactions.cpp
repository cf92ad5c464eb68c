// What the rows of the media list do: the buttons of a page row, clicks on
// its cells, the visibility boxes, and the textbook-text hits shown on their
// page with yellow marks. Also the services the main window and the panels
// call, and the document's notifications that keep the rows up to date.

#include "dialogs/lists/showmedialist.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/webviews/openfiles.h"
#include "dialogs/exercises/exercisehost.h"
#include "dialogs/lists/itemhighlight.h"
#include "dialogs/lists/medialisthost.h"
#include "dialogs/lists/searchlettercoords.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "dialogs/lists/showmedialistdata.h"
#include "dialogs/lists/showmedialisttv.h"
#include "document/records/fileitem.h"
#include "document/records/pagecacherecord.h"
#include "document/records/pagevalues.h"
#include "document/scrivofile.h"
#include "scene/exerciseeditor.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemdialogs.h"
#include "scene/items/action/jumpitem.h"
#include "scene/items/action/linkitem.h"
#include "scene/items/action/noteitem.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/media/abstractaudioplayer.h"
#include "scene/items/media/audioitem.h"
#include "scene/items/media/flashitem.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/media/model3ditem.h"
#include "scene/items/media/svgitem.h"
#include "scene/items/media/videoitem.h"
#include "scene/items/media/webitem.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/items/text/textitem.h"
#include "scene/mirrorutils.h"
#include "scene/shapes/arcitem.h"
#include "scene/shapes/ellipseitem.h"
#include "scene/shapes/lineitem.h"
#include "scene/shapes/pathitem.h"
#include "scene/shapes/pointitem.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/polylineitem.h"
#include "scene/shapes/rectitem.h"
#include "scripting/scriptfunc.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace zt {

namespace {

// Translates under the fixed context "ShowMediaList", so strings used in the free functions here
// are looked up in the same place as the class's own texts. Without a matching translation Qt
// returns the source text, which is Czech.
QString showmedialistactionsTr(const char *text)
{
    return QCoreApplication::translate("ShowMediaList", text);
}

// Gives the scene of the page on display, or null while no exercise host exists. Callers have to
// test the result, since the list can be used without a page behind it.
FreeHandScene *showmedialistactionsScene()
{
    ExerciseHost *host = exerciseHost();
    return host ? host->pageScene() : nullptr;
}

// Looks an item up by id in the displayed scene. A null result is an ordinary case: it covers a
// missing scene as well as an item that the scene does not hold.
GraphicsFileItem *showmedialistactionsSceneItem(int id)
{
    FreeHandScene *scene = showmedialistactionsScene();
    return scene ? scene->fileItemById(id) : nullptr;
}

// Returns true at once when the page is already the current one, so a second hit on the same page
// causes no page switch. Otherwise the host does the switch, and without a host the answer is
// false.
bool showmedialistactionsGotoPage(int pageId)
{
    ScrivoFile *document = currentDocument();
    if (document && document->actPageId() == pageId)
        return true;
    ExerciseHost *host = exerciseHost();
    return host && host->gotoPageById(pageId);
}

} // namespace

// Entry point for the row buttons and for the cell clicks passed on below. The meaning of pageRow
// depends on the mode: in text mode it indexes textHitRows directly and the column is ignored;
// otherwise it is a row of the visible page of 20.
void ShowMediaList::rowAction(int pageRow, int column)
{
    if (textMode()) {
        textHitAction(pageRow);
        return;
    }
    if (pageRow < 0 || pageRow >= 20)
        return;
    // Two steps lead from the page to the data: the page offset gives a position in the sorted,
    // filtered order, and the order gives an index into rows. With offset 40 and page row 3,
    // position 43 is read, and order.at(43) names the row. Both bounds are tested because the last
    // page may be partly empty.
    const int position = model->pageOffset + pageRow;
    if (position >= model->order.size())
        return;
    const int index = model->order.at(position);
    if (index >= rows.size())
        return;
    ShowMediaListData *row = rows.at(index);
    switch (column) {
    case 0:
        deleteRow(row);
        break;
    case 10:
        showOrPlay(row);
        break;
    case 11:
        editRow(row);
        break;
    case 12:
        rowProperties(row);
        break;
    case 13:
    case 14: {
        // currentRow holds an index into rows, not a page row, so it still names the same entry
        // when the order or the page changes. The table is repainted before the highlighting
        // starts.
        model->currentRow = index;
        model->refreshAll();
        QString text = row->src;
        // Columns 13 and 14 share this call. Column 14 passes the row's home flag and a true
        // switch, column 13 passes false for both. The members highlightedItem and highlightState
        // carry the result on to clearRows, which uses them to restore the item.
        highlightListItem(row->placementId, column == 14 ? row->home : false, row->pageId, text, searchEdit,
                          column == 14, this, &highlightedItem, &highlightState);
        break;
    }
    case 15: {
        ScrivoFile *document = currentDocument();
        if (!document || !document->touchItem(row->itemId))
            break;
        // The record is read back after the write, so the message shows the date the document
        // really stored rather than one computed here.
        const FileItem stored = ScrivoFile::selectItemsById(row->itemId);
        modalInformation(this, showmedialistactionsTr("Datum změněno"),
                         showmedialistactionsTr("Datum položky %1 bylo nastaveno na ").arg(row->itemId) + stored.updatedOn,
                         QMessageBox::Ok);
        break;
    }
    default:
        break;
    }
}

// Asks first, then deletes the placement in the document, and last removes the graphics item from
// the displayed scene. An answer other than Yes, a missing document or a refused deletion leaves
// everything as it was.
void ShowMediaList::deleteRow(ShowMediaListData *row)
{
    if (modalWarning(this, showmedialistactionsTr("Smazání"), showmedialistactionsTr("Opravdu smazat?"),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    ScrivoFile *document = currentDocument();
    // These values are copied before the deletion, because the notice it triggers changes the list
    // while this method is still running. From the deleteItem call on, row is not used any more.
    const int placementId = row->placementId;
    const bool itself = row->placementId == row->itemId;
    const QString type = row->type;
    // The document's deletion notice reaches this list and may reorder rows.
    if (!document || !document->deleteItem(placementId))
        return;
    // Equal ids mean that the row stands for the item itself and not for a placement of another
    // item. Only then is the host told that the media of this type changed; removing a mere
    // placement leaves the medium in existence.
    if (itself)
        if (MediaListHost *host = mediaListHost())
            host->mediaChanged(type);
    if (GraphicsFileItem *item = showmedialistactionsSceneItem(placementId))
        delete item->graphicsItem();
}

// Runs the list as a modal picker in mode 6. showOrPlay fills the selected values and accepts the
// dialog, and they are copied out here before the picker goes out of scope. On cancel the function
// returns false and picked keeps its old content. An empty type sets no filter.
bool pickMediaListItem(const QString &type, PickedMediaItem *picked)
{
    ShowMediaList picker(false, 6);
    if (!type.isEmpty())
        picker.setTypeFilter(type);
    if (execModalDialog(&picker) != QDialog::Accepted)
        return false;
    picked->id = picker.selectedId;
    picked->type = picker.selectedType;
    picked->source = picker.selectedSource;
    return true;
}

// In the picking modes 2 to 6 this button chooses the row and closes the dialog. In the other
// modes it opens the content in the way its type needs: on its page, in the detail view, in a
// browser or in the audio player.
void ShowMediaList::showOrPlay(ShowMediaListData *row)
{
    if (mode >= 2 && mode <= 6) {
        // Videos (mode 2) and 3D models (mode 3) that already have an album are moved only after a
        // confirmation. This method just asks; the album itself is not changed here, and No keeps
        // the picker open with nothing selected.
        if ((mode == 2 || mode == 3) && row->albumId > 0) {
            const QString text = mode == 3 ? showmedialistactionsTr("Vybraný 3D model už je zařazen v jiném albu.")
                                           : showmedialistactionsTr("Vybrané video už je zařazeno v jiném albu.");
            if (modalWarning(this, showmedialistactionsTr("Je už jinde"),
                             text + QLatin1Char('\n') + showmedialistactionsTr("Přejete si jej přeřadit do tohoto alba?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
                != QMessageBox::Yes)
                return;
        }
        selectedId = row->itemId;
        selectedSource = row->src;
        selectedType = row->type;
        accept();
        return;
    }
    const QString &type = row->type;
    // These types are shown by going to the page they lie on. The test stands before the check for
    // an empty source, so such a row works even when it has no src. The list is static and is
    // built once.
    static const QStringList pageTypes = {QStringLiteral("svg"),  QStringLiteral("line"),     QStringLiteral("point"),
                                          QStringLiteral("rect"), QStringLiteral("poly"),     QStringLiteral("polyline"),
                                          QStringLiteral("arc"),  QStringLiteral("ellipse"), QStringLiteral("game")};
    if (pageTypes.contains(type)) {
        if (ExerciseHost *host = exerciseHost())
            host->gotoPageById(row->pageId);
        return;
    }
    if (row->src.isEmpty())
        return;
    if (type == QLatin1String("image") || type == QLatin1String("model3d") || type == QLatin1String("text")
        || type == QLatin1String("note") || type == QLatin1String("script")) {
        if (MediaListHost *host = mediaListHost()) {
            MediaListItemValues values;
            values.type = type;
            values.id = row->itemId;
            values.src = row->src;
            values.highresImg = row->highresImg;
            values.createdBy = row->createdBy;
            values.prevImg = row->prevImg;
            values.albumId = row->albumId;
            values.name = row->name;
            values.home = row->home;
            values.region = row->region;
            host->showItemDetail(values);
        }
    } else if (type == QLatin1String("video") || type == QLatin1String("flash") || type == QLatin1String("web")) {
        // In tablet mode the dialog closes after the medium opened, and it stays open when opening
        // failed. Links below follow the same rule.
        if (showMediaInBrowser(row->home, row->src, row->createdBy, row->itemId) && tabletMode)
            accept();
    } else if (type == QLatin1String("link")) {
        if (openUrl(row->sourceText) && tabletMode)
            accept();
    } else if (type == QLatin1String("jump")) {
        bool ok = false;
        // The src of a jump is read as a decimal page order number, for example "12". Text that is
        // no number ends the action before the host is asked for anything.
        const int ord = row->src.toInt(&ok, 10);
        if (!ok)
            return;
        // The switch is queued at the host before accept() closes the list. Jumps of kind 0 leave
        // the list open.
        if (MediaListHost *host = mediaListHost())
            host->queuePageSwitch(ord);
        if (row->jumpKind != 0)
            accept();
    } else if (type == QLatin1String("audio")) {
        // The previous player is deleted first, so starting another recording ends the one before.
        // The pointer is cleared between the two steps so that it does not refer to the deleted
        // object while playAudio runs.
        delete audioPlayer;
        audioPlayer = nullptr;
        playAudio(audioPlayer, row->home, row->src, row->createdBy, true, -1);
    }
}

void ShowMediaList::editRow(ShowMediaListData *row)
{
    if (row->type == QLatin1String("image")) {
        editItemImage(row->itemId, row->createdBy, row->type, row->src, row->highresImg, row->prevImg, row->home,
                      false, true);
        // The index is looked up again after the image editor returns, since the rows may have
        // changed in the meantime. The preview is filled only when the row lies on the visible
        // page, which a page row of 0 or more tells.
        const int index = rows.indexOf(row);
        const int pageRow = model->pageRowOf(index);
        if (pageRow >= 0)
            fillRowPreview(index, pageRow);
        return;
    }
    editItemContent(row->itemId, row->type, row->home, row->src, row->createdBy, this);
}

// Opens the property dialog that fits the type. Images are handled by id alone; the other types
// get the stored record together with the live item from the displayed scene, if there is one.
void ShowMediaList::rowProperties(ShowMediaListData *row)
{
    const QString &type = row->type;
    if (type == QLatin1String("image")) {
        editImageItemPropById(row->itemId);
        return;
    }
    FileItem stored = ScrivoFile::selectItemsById(row->itemId);
    // A record with a different id means that the item was not found in the document, so no dialog
    // opens on empty data.
    if (stored.id != row->itemId)
        return;
    GraphicsFileItem *live = showmedialistactionsSceneItem(row->itemId);
    // For an item outside the displayed scene this stays null, and dynamic_cast of a null pointer
    // gives null again. The dialogs below therefore receive null as the live item and have just
    // the stored record to work on.
    QGraphicsItem *graphics = live ? live->graphicsItem() : nullptr;
    ItemDialogs *dialogs = itemDialogs();
    if (type == QLatin1String("model3d")) {
        if (dialogs)
            dialogs->editModel3DItemProp(stored, dynamic_cast<Model3DItem *>(graphics));
    } else if (type == QLatin1String("audio")) {
        editAudioItemProp(stored, dynamic_cast<AudioItem *>(graphics));
    } else if (type == QLatin1String("video")) {
        editVideoItemProp(stored, dynamic_cast<VideoItem *>(graphics));
    } else if (type == QLatin1String("flash")) {
        editFlashItemProp(stored, dynamic_cast<FlashItem *>(graphics));
    } else if (type == QLatin1String("link")) {
        LinkItem::editProperties(stored, dynamic_cast<LinkItem *>(graphics));
    } else if (type == QLatin1String("text")) {
        // A text can be present on the page as an image item. The class of the live item decides
        // here, not the stored type, so such a text gets the image dialog.
        if (auto *image = dynamic_cast<ImageItem *>(graphics))
            editImageItemProp(stored, image);
        else if (dialogs)
            dialogs->editTextProperties(stored, dynamic_cast<TextItem *>(graphics));
    } else if (type == QLatin1String("note")) {
        NoteItem::editProperties(stored, dynamic_cast<NoteItem *>(graphics));
    } else if (type == QLatin1String("web")) {
        // A web item may be drawn by either of two classes. Both casts are passed on, and the one
        // that does not match the live object is null.
        if (dialogs)
            dialogs->editWebItemProps(stored, dynamic_cast<WebItem *>(graphics), dynamic_cast<SvgTextItem *>(graphics));
    } else if (type == QLatin1String("svg")) {
        editSvgProp(stored, dynamic_cast<SVGItem *>(graphics));
    } else if (type == QLatin1String("script")) {
        ScriptItem::editProperties(stored, dynamic_cast<ScriptItem *>(graphics));
    } else if (type == QLatin1String("jump")) {
        JumpItem::editProperties(stored, dynamic_cast<JumpItem *>(graphics));
    } else if (type == QLatin1String("line")) {
        LineItem::editPropDialog(stored, dynamic_cast<LineItem *>(graphics));
    } else if (type == QLatin1String("point")) {
        PointItem::editPropDialog(stored, dynamic_cast<PointItem *>(graphics));
    } else if (type == QLatin1String("rect")) {
        RectItem::editPropDialog(stored, dynamic_cast<RectItem *>(graphics));
    } else if (type == QLatin1String("poly")) {
        PolyItem::editPropDialog(stored, dynamic_cast<PolyItem *>(graphics));
    } else if (type == QLatin1String("polyline")) {
        // A curve is stored as a polyline whose script holds its points; it
        // has a dialog of its own, as the page shows it as a curve.
        if (stored.script.startsWith(QLatin1String("##PATH##")))
            PathItem::editPropDialog(stored, dynamic_cast<PathItem *>(graphics));
        else
            PolyLineItem::editPropDialog(stored, dynamic_cast<PolyLineItem *>(graphics));
    } else if (type == QLatin1String("arc")) {
        ArcItem::editPropDialog(stored, dynamic_cast<ArcItem *>(graphics));
    } else if (type == QLatin1String("ellipse")) {
        EllipseItem::editPropDialog(stored, dynamic_cast<EllipseItem *>(graphics));
    } else if (type == QLatin1String("game")) {
        if (ExerciseEditor *editor = exerciseEditor())
            editor->editGameProperties(stored, live);
    }
}

// A single click acts like a double click, so the cell actions need just one click.
void ShowMediaList::slot_tableView_clicked(const QModelIndex &index)
{
    slot_tableView_doubleClicked(index);
}

void ShowMediaList::slot_tableView_doubleClicked(const QModelIndex &index)
{
    const int row = index.row();
    const int column = index.column();
    if (textMode()) {
        // Text mode reacts to column 4 alone. The 10 has no effect on the result, as rowAction
        // hands text rows to textHitAction before it looks at the column.
        if (column == 4)
            rowAction(row, 10);
        return;
    }
    ShowMediaListData *data = model->rowAtPageRow(row);
    if (!data)
        return;
    if (column == 3) {
        rowAction(row, 10);
    } else if (column == 4) {
        renameRow(data);
    } else if (column == 5 && data->type == QLatin1String("link") && ownItem(data)) {
        // Clicking the source cell edits links only, and of these only the user's own; for other
        // rows the click does nothing.
        rowAction(row, 11);
    }
}

// Renames the page a jump leads to, or else the item itself. The document is written first and the
// row follows, so a refused write leaves the old name in the list.
void ShowMediaList::renameRow(ShowMediaListData *row)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const QString login = document->currentCreatedBy();
    if (row->type == QLatin1String("jump")) {
        bool ok = false;
        const int ord = row->src.toInt(&ok, 10);
        // A jump of kind 0 or with a src that is no number yields -1, the same as a page that was
        // not found, and ends the action. For the others the order number is turned into a page
        // id, because names and owners are kept by id.
        const int pageId = ok && row->jumpKind != 0 ? document->pageIdByOrd(ord) : -1;
        if (pageId < 0)
            return;
        const QString owner = document->pageOwner(pageId);
        // A page with no owner may be renamed by anyone; one with an owner only by that same
        // login.
        if (!owner.isEmpty() && owner != login)
            return;
        bool accepted = false;
        const QString name = modalGetText(this, showmedialistactionsTr("Název stránky"),
                                          showmedialistactionsTr("Název stránky:"), QLineEdit::Normal,
                                          document->pageName(pageId), &accepted);
        if (accepted)
            document->setPageName(pageId, name);
        refreshList();
        return;
    }
    // A row with a link title of its own is not renamed here, and neither is an item that belongs
    // to someone else.
    if (!row->linkTitle.isEmpty() || !ownItem(row))
        return;
    bool accepted = false;
    const QString text = modalGetText(this, showmedialistactionsTr("Název"), showmedialistactionsTr("Název:"),
                                      QLineEdit::Normal, row->displayText(), &accepted);
    if (!accepted)
        return;
    // The row serves as a converter: setDisplayText turns the typed text into the form kept in
    // name, which is then read out, and the old name is put back. The new one is set again only
    // once the document has accepted it, so the list does not show a name that was not stored.
    const QString before = row->name;
    row->setDisplayText(text);
    const QString name = row->name;
    row->name = before;
    if (document->setItemName(row->itemId, name)) {
        row->name = name;
        refreshList();
    }
}

// Column 1: the visibility boxes

void ShowMediaList::hiddenBoxToggled(int pageRow, int, bool checked)
{
    ShowMediaListData *clicked = model->rowAtPageRow(pageRow);
    if (!clicked)
        return;
    // The clicked row goes in first, and a Shift range is added to it. Each pair holds the
    // placement id and its page, as the page decides later whether the scene has to be updated
    // too.
    QList<QPair<int, int>> pairs{{clicked->placementId, clicked->pageId}};
    const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    // Shift extends from the last box toggled without Shift, and only if that anchor now has the
    // same state as the clicked box. With the anchor at row 2 and a click on row 6, rows 3, 4 and
    // 5 are added where their state differs. A Shift click does not move the anchor, so several
    // ranges can start from it.
    if (shift && lastToggledRow >= 0) {
        auto *anchor = qobject_cast<QCheckBox *>(hiddenBoxes[lastToggledRow]);
        if (anchor && anchor->isChecked() == checked) {
            const int from = std::min(lastToggledRow, pageRow) + 1;
            const int to = std::max(lastToggledRow, pageRow);
            for (int i = from; i < to; ++i) {
                auto *box = qobject_cast<QCheckBox *>(hiddenBoxes[i]);
                ShowMediaListData *row = model->rowAtPageRow(i);
                if (box && row && box->isChecked() != checked)
                    pairs.append({row->placementId, row->pageId});
            }
        }
    } else if (!shift) {
        lastToggledRow = pageRow;
    }
    // The box shows the stored state until the document took the write.
    if (auto *box = qobject_cast<QCheckBox *>(hiddenBoxes[pageRow]))
        box->setChecked(clicked->visible);
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    for (const auto &pair : qAsConst(pairs)) {
        if (!document->setItemHidden(pair.first, checked))
            continue;
        // Without the window's notice the list follows the write itself.
        itemHiddenChanged(pair.first, checked);
        // Only items of the displayed page have a graphic to switch at once; the others have just
        // their stored state changed. A checked box means visible, hence show() for it.
        if (pair.second == document->actPageId()) {
            if (checked)
                ScriptFunc(0).show(pair.first);
            else
                ScriptFunc(0).hide(pair.first);
        }
    }
}

// Replace is possible only when the text in the field is the one last searched for and the results
// hold at least one text or note. The field is lowercased and freed of diacritics before the
// comparison, so "Žába" matches a lastSearch of "zaba".
void ShowMediaList::slot_enabButReplace()
{
    if (!replaceButton || textMode())
        return;
    const QString text = searchEdit->text();
    bool enable = !text.isEmpty() && removeDiacritics(text.toLower()) == lastSearch;
    if (enable) {
        enable = false;
        // The order covers all pages of the list, so a text on a later page enables the button as
        // well.
        for (const int index : qAsConst(model->order)) {
            const QString &type = rows.at(index)->type;
            if (type == QLatin1String("text") || type == QLatin1String("note")) {
                enable = true;
                break;
            }
        }
    }
    replaceButton->setEnabled(enable);
}

// Text-search hits on their page

void ShowMediaList::clearSearchMarks()
{
    if (markTimerId)
        killTimer(markTimerId);
    markTimerId = 0;
    FreeHandScene *scene = showmedialistactionsScene();
    if (!scene)
        return;
    // items() returns its list by value, so deleting a mark, which also takes it out of the scene,
    // does not disturb the loop.
    for (QGraphicsItem *item : scene->items()) {
        if (auto *glyphs = dynamic_cast<SvgTextItem *>(item)) {
            glyphs->setSearchHits({});
        } else if (auto *mark = dynamic_cast<SearchLetterCoordsOverstrikeRect *>(item)) {
            delete mark;
        }
    }
}

// Also forgets the current hit, whereas clearSearchMarks alone leaves it; textHitAction needs just
// the marks gone before it sets the next hit.
void ShowMediaList::clearTextHitMarks()
{
    model->currentTextHit = -1;
    clearSearchMarks();
}

// Goes to the page of hit h and marks all hits of that page, with the clicked one blinking. Hits
// in glyph texts are collected per item and handed over at the end; hits in recognised letters are
// drawn one by one by markLetterHit.
void ShowMediaList::textHitAction(int h)
{
    ScrivoFile *document = currentDocument();
    if (h < 0 || h >= textHitRows.size() || !document)
        return;
    const int pageId = textHitRows.at(h)->pageId;
    if (document->pageCache().isEmpty() || !document->pageRecord(pageId))
        return;
    // The old marks have to go before the page changes, because they are found through the scene
    // on display.
    clearSearchMarks();
    bool glyphPageShown = false;
    QHash<int, QList<SvgTextRange>> marks;
    QHash<int, int> blinking;
    bool letterMarked = false;
    for (int i = textHitRows.size() - 1; i >= 0; --i) {
        const SearchLetterCoordsData *hit = textHitRows.at(i);
        if (hit->pageId != pageId)
            continue;
        if (!hit->letterTableHit) {
            // The page is switched at the first glyph hit only. A failed switch ends the method,
            // as the marks would otherwise land on another page.
            if (!glyphPageShown) {
                if (!showmedialistactionsGotoPage(pageId))
                    return;
                glyphPageShown = true;
                model->currentTextHit = h;
                model->refreshAll();
            }
            // For a glyph hit, ref is the id of the text item. One item can hold several hits, so
            // the ranges form a list, and the blinking one is remembered by its place there: the
            // third range appended gets index 2.
            QList<SvgTextRange> &list = marks[hit->ref];
            list.append(SvgTextRange{hit->span[0], hit->span[1], hit->span[2], hit->span[3]});
            if (i == h)
                blinking.insert(hit->ref, list.size() - 1);
        } else {
            const int marked = markLetterHit(hit, i == h, h, pageId);
            // A negative result means that letters and coordinates do not fit together, and it
            // ends the loop over the hits. Zero skips just the one hit.
            if (marked < 0) {
                // The marks made so far stay; nothing blinks.
                letterMarked = false;
                break;
            }
            letterMarked = letterMarked || marked > 0;
        }
    }
    // The scene is fetched again here, after a possible page switch. An item without the clicked
    // hit gets -1 as its current hit, so none of its ranges blinks.
    if (FreeHandScene *scene = showmedialistactionsScene()) {
        for (QGraphicsItem *item : scene->items()) {
            auto *glyphs = dynamic_cast<SvgTextItem *>(item);
            if (!glyphs || !marks.contains(glyphs->id))
                continue;
            glyphs->setSearchHits(marks.value(glyphs->id));
            glyphs->setCurrentSearchHit(blinking.value(glyphs->id, -1));
        }
    }
    // The timer serves the rectangles only, so it starts when at least one letter hit was drawn.
    // Each tick comes after about 250 ms, until clearSearchMarks stops it.
    if (letterMarked && markTimerId == 0)
        markTimerId = startTimer(250, Qt::CoarseTimer);
}

// The rectangles of a hit in the page's recognised letters.
int ShowMediaList::markLetterHit(const SearchLetterCoordsData *hit, bool blinkingHit, int h, int pageId)
{
    // Returns 1 when the hit was marked, 0 when it has to be skipped and -1 when the letters or
    // their coordinates run out. Coordinates have one entry per letter and none for spaces, so
    // most of the work is turning a position in the text into an index of entries.
    ScrivoFile *document = currentDocument();
    const PageCacheRecord *page = document->pageRecord(pageId);
    if (!page)
        return 0;
    const QString &letters = page->letters;
    const QStringList coords = page->coords.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const int ref = hit->ref;
    const int s = hit->span[0];
    if (ref >= letters.size() || letters.at(ref) == QLatin1Char(' '))
        return 0;
    // For a letter hit, ref is the index of its first letter in the text and s the number of
    // letters before it in the same word. In "ab cde f" the hit "de" has ref 4 and s 1: the loop
    // counts a and b, so firstEntry is 3, the entry of d, and firstEntry - s is 2, the entry of c,
    // where the word begins.
    int firstEntry = s;
    for (int i = 0; i < ref - s; ++i)
        if (letters.at(i) != QLatin1Char(' '))
            ++firstEntry;
    // Letters per word of the hit, the first word counting its s letters before.
    QList<int> wordLetters{s + 1};
    int position = ref;
    // textSearchLength counts letters without spaces, so spaces are stepped over and open a new
    // word each. Two spaces in a row give a word of 0 letters, which later draws nothing.
    for (int k = 1; k < textSearchLength; ++k) {
        ++position;
        while (position < letters.size() && letters.at(position) == QLatin1Char(' ')) {
            ++position;
            wordLetters.append(0);
        }
        if (position >= letters.size())
            return -1;
        ++wordLetters.last();
    }
    // The letters after the hit in its last word are included too. They give more steps for the
    // average, and the first of them shows where the mark has to end.
    int tail = 0;
    for (int i = position + 1; i < letters.size() && letters.at(i) != QLatin1Char(' '); ++i)
        ++tail;
    wordLetters.last() += tail;
    int entries = 0;
    for (int count : qAsConst(wordLetters))
        entries += count;
    // Compared before the slice is taken, because mid() would silently return fewer entries than
    // asked for.
    if (firstEntry - s + entries > coords.size())
        return -1;
    QList<QPoint> points;
    if (!parsePointList(coords.mid(firstEntry - s, entries).join(QLatin1Char(';')), points).isEmpty()
        || points.size() != entries)
        return 0;
    // The page is switched only now that the coordinates have proved readable, so a broken hit
    // does not move the user elsewhere.
    if (!showmedialistactionsGotoPage(pageId))
        return 0;
    model->currentTextHit = h;
    model->refreshAll();
    // Letter steps: per word, else the hit's, the page's, the others', 10.
    const auto averageStep = [](const QList<QPoint> &word) {
        double sum = 0;
        int n = 0;
        for (int i = 1; i < word.size(); ++i) {
            const int d = word.at(i).x() - word.at(i - 1).x();
            if (d > 0) {
                sum += d;
                ++n;
            }
        }
        return n ? sum / n : 0.0;
    };
    QList<QList<QPoint>> words;
    int at = 0;
    double hitSum = 0;
    int hitCount = 0;
    for (int count : qAsConst(wordLetters)) {
        words.append(points.mid(at, count));
        at += count;
        const QList<QPoint> &word = words.last();
        for (int i = 1; i < word.size(); ++i) {
            const int d = word.at(i).x() - word.at(i - 1).x();
            if (d > 0) {
                hitSum += d;
                ++hitCount;
            }
        }
    }
    // A step of 0 is passed on to the next, wider source. The final value of 10 keeps the marks
    // from having no width when no page offers a usable step.
    double fallback = hitCount ? hitSum / hitCount : 0.0;
    if (fallback == 0)
        fallback = page->averageLetterAdvance();
    if (fallback == 0) {
        double sum = 0;
        int n = 0;
        for (const PageCacheRecord *other : document->pageCache()) {
            if (other == page)
                continue;
            const double step = other->averageLetterAdvance();
            if (step != 0) {
                sum += step;
                ++n;
            }
        }
        fallback = n ? sum / n : 10.0;
    }
    const int tailLetters = tail;
    FreeHandScene *scene = showmedialistactionsScene();
    for (int w = 0; w < words.size(); ++w) {
        QList<QPoint> word = words.at(w);
        // Taken from the whole word, before the letters around the hit are cut off, so that a hit
        // of one letter can still use the spacing of its word.
        double step = averageStep(word);
        if (step == 0)
            step = fallback;
        int tailX = INT_MIN;
        if (w == 0)
            word = word.mid(s);
        // tailX is read before the tail is cut off, while its first letter is still in the list.
        // For a hit within a single word, the first s letters are already gone here; the size
        // counted from the end still finds the tail.
        if (w == words.size() - 1 && tailLetters > 0) {
            tailX = word.at(word.size() - tailLetters).x();
            word = word.mid(0, word.size() - tailLetters);
        }
        // Splits the word into runs in which x grows. Where x falls back the text went on to a new
        // line, and a new rectangle begins there, so a broken word gets one mark per line.
        int i = 0;
        while (i < word.size()) {
            int j = i;
            int y0 = word.at(i).y();
            int y1 = y0;
            while (j + 1 < word.size() && word.at(j + 1).x() > word.at(j).x()) {
                ++j;
                y0 = std::min(y0, word.at(j).y());
                y1 = std::max(y1, word.at(j).y());
            }
            const int n = j - i + 1;
            const int x0 = word.at(i).x();
            const int x1 = word.at(j).x();
            // The points give one position per letter, so a step is added for the width of the
            // last one. Letters at 10, 18 and 27 with step 8.5 give 17 + 8.5 = 25.5. If further
            // letters of the word follow on the same line, the mark ends exactly where they start;
            // a tail that is not to the right of the run's start is ignored.
            double width = (x1 - x0) + step;
            if (j == word.size() - 1 && tailX != INT_MIN && tailX > x0)
                width = tailX - x0;
            // The height is taken as twice the average letter width, plus the vertical spread of
            // the run: width 25.5 over 3 letters on a level line gives 17.
            const double height = (y1 - y0) + 2 * width / n;
            if (scene) {
                auto *mark = new SearchLetterCoordsOverstrikeRect;
                mark->setRect(x0, y0, width, height);
                mark->blinking = blinkingHit;
                scene->addItem(mark);
            }
            i = j + 1;
        }
    }
    return 1;
}

// Services

void ShowMediaList::refreshPageNumbers()
{
    model->refreshPageColumn();
}

void ShowMediaList::refreshRowStates()
{
    refreshPageRows();
}

void ShowMediaList::resetToCompactColumns()
{
    refreshPageRows();
    compactColumns = true;
    applyColumnVisibility();
}

void ShowMediaList::refreshList()
{
    model->refreshAll();
    refreshPageRows();
}

// The texts are renewed in text mode as well, so they are right when the normal list comes back;
// only the repainting is left out there.
void ShowMediaList::refreshLinkRows()
{
    bool any = false;
    for (ShowMediaListData *row : qAsConst(rows)) {
        if (row->type == QLatin1String("link")) {
            row->updateSourceText();
            any = true;
        }
    }
    if (any && !textMode())
        refreshList();
}

// Adds to ids without clearing it, so a caller can gather from several lists. With 45 entries and
// offset 40 the count is 5; an empty list gives 0 and the loop does not run.
void ShowMediaList::collectPageItemIds(QSet<int> &ids) const
{
    const int count = std::min(20, int(model->order.size()) - model->pageOffset);
    for (int i = 0; i < count; ++i)
        ids.insert(rows.at(model->order.at(model->pageOffset + i))->itemId);
}

// Follows a change of visibility in all rows of the placement, and in the box as well if the row
// is on the visible page. Rows whose placement is gone keep their old state.
void ShowMediaList::itemHiddenChanged(int placementId, bool visible)
{
    for (int i = rows.size() - 1; i >= 0; --i) {
        ShowMediaListData *row = rows.at(i);
        if (row->placementId != placementId || row->placementGone != 0)
            continue;
        row->visible = visible;
        const int pageRow = model->pageRowOf(i);
        if (pageRow >= 0)
            if (auto *box = qobject_cast<QCheckBox *>(hiddenBoxes[pageRow]))
                box->setChecked(visible);
    }
}

// Jumps are left out, as renaming one in the list changes the name of its target page and not that
// of the item. The loop goes on after a match, since several rows can refer to the same item.
void ShowMediaList::itemNameChanged(int itemId, const QString &name)
{
    for (ShowMediaListData *row : qAsConst(rows)) {
        if (row->itemId != itemId || row->itemGone != 0 || row->type == QLatin1String("jump"))
            continue;
        row->name = name;
        if (!textMode())
            refreshList();
    }
}

void ShowMediaList::itemAlbumChanged(int itemId, int albumId)
{
    for (ShowMediaListData *row : qAsConst(rows)) {
        if (row->itemId != itemId || row->itemGone != 0)
            continue;
        row->albumId = albumId;
        if (!textMode())
            refreshList();
    }
}

// The id may stand for a placement, an item or both. A row with equal ids gets both regions set,
// so the two tests are independent and not an either-or.
void ShowMediaList::itemRegionChanged(int id, const QString &region)
{
    for (ShowMediaListData *row : qAsConst(rows)) {
        if (row->placementId == id && row->placementGone == 0) {
            row->placementRegion = region;
            if (!textMode())
                refreshList();
        }
        if (row->itemId == id && row->itemGone == 0)
            row->region = region;
    }
}

void ShowMediaList::markDeletedItems()
{
    ScrivoFile *document = currentDocument();
    for (int i = 0; i < textHitRows.size(); ++i) {
        SearchLetterCoordsData *hit = textHitRows.at(i);
        if (document && document->pageRecord(hit->pageId))
            continue;
        // Hits on a vanished page are flagged and hidden, not removed. The table row and the index
        // into textHitRows thus stay equal, which textHitAction relies on. Without a document all
        // hits count as vanished.
        hit->mark = 1;
        if (textMode())
            tableView->setRowHidden(i, true);
    }
    // Drops what is remembered of the last type, the last text search and its snapshot, as these
    // were made with the deleted pages still present.
    lastTypeIndex = -1;
    lastTextSearch.clear();
    textSnapshotValid = false;
    refreshList();
    if (chaptersFilter)
        chaptersFilter->refillPageCombo();
}

// Takes the list apart in a fixed order: loading stops, the highlighted item gets its look back,
// the model is emptied, and only then are the rows deleted. Deleting them earlier would leave the
// model with pointers to freed rows.
void ShowMediaList::clearRows()
{
    if (rows.isEmpty())
        return;
    if (loadTimerId)
        killTimer(loadTimerId);
    loadTimerId = 0;
    model->currentRow = -1;
    restoreHighlightedItem(highlightedItem, highlightState);
    highlightedItem = -1;
    const QVector<ShowMediaListData *> old = rows;
    rows.clear();
    model->setRows(rows);
    for (int i = old.size() - 1; i >= 0; --i)
        delete old.at(i);
    rowCount = 0;
}

// Notifications

void ShowMediaList::applyCounterStep(int id, int operation)
{
    bool changed = false;
    for (int i = rows.size() - 1; i >= 0; --i) {
        ShowMediaListData *row = rows.at(i);
        const auto inRange = [operation](int value) {
            switch (operation) {
            case 0:
                return value >= 0;
            case 1:
                return value <= 0;
            case 2:
                return value >= 0;
            default:
                return value < 0;
            }
        };
        // A row takes part when one of its counters for the id lies in the
        // range; then every counter of it for the id moves.
        if (!(row->placementId == id && inRange(row->placementGone)) && !(row->itemId == id && inRange(row->itemGone)))
            continue;
        const bool before = row->isListed();
        const int step = operation == 0 || operation == 3 ? 1 : -1;
        if (row->placementId == id)
            row->placementGone += step;
        if (row->itemId == id)
            row->itemGone += step;
        // A removal matters if the row was listed before the step, a return if it is listed after
        // it. Steps on rows that stay unlisted, such as a second deletion, therefore do not
        // rebuild the list.
        if (operation <= 1 ? before : row->isListed())
            changed = true;
    }
    if (changed && !textMode()) {
        rebuildOrder();
        showPage();
    }
}

void ShowMediaList::itemDeleted(int id)
{
    applyCounterStep(id, 0);
}

void ShowMediaList::itemWithdrawn(int id)
{
    applyCounterStep(id, 1);
}

// Counterpart of itemDeleted: it lowers the counter, so an item deleted twice needs two calls to
// be back.
void ShowMediaList::itemUndeleted(int id)
{
    applyCounterStep(id, 2);
}

// Counterpart of itemWithdrawn: it raises counters below 0 and leaves rows that are not withdrawn
// alone.
void ShowMediaList::itemReturned(int id)
{
    applyCounterStep(id, 3);
}

void ShowMediaList::itemMoved(int id, int left, int top)
{
    bool listed = false;
    for (ShowMediaListData *row : qAsConst(rows)) {
        if (row->placementId != id || row->placementGone != 0)
            continue;
        row->left = left;
        row->top = top;
        // The position is stored even if the item itself is gone, so it is right when the item
        // returns; the order is rebuilt only for a row whose item is present.
        listed = listed || row->itemGone == 0;
    }
    if (listed)
        refreshAfterEdit(1);
}

void ShowMediaList::itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg)
{
    bool changed = false;
    for (int i = 0; i < rows.size(); ++i) {
        ShowMediaListData *row = rows.at(i);
        if (row->itemId != id || row->itemGone != 0)
            continue;
        row->home = home;
        row->src = src;
        row->highresImg = highresImg;
        row->updateLabel(mode);
        row->updateSourceText();
        if (!textMode()) {
            // Set only outside text mode. The order is then rebuilt once after the loop, however
            // many rows show the item.
            changed = true;
            const int pageRow = model->pageRowOf(i);
            if (pageRow >= 0)
                fillRowPreview(i, pageRow);
        }
    }
    if (changed)
        refreshAfterEdit(1);
}

// A new preview changes the label and the picture but not the order, so the table is repainted
// without a rebuild.
void ShowMediaList::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    for (int i = 0; i < rows.size(); ++i) {
        ShowMediaListData *row = rows.at(i);
        if (row->itemId != id || row->itemGone != 0)
            continue;
        row->home = home;
        row->prevImg = prevImg;
        row->updateLabel(mode);
        if (!textMode()) {
            model->refreshAll();
            const int pageRow = model->pageRowOf(i);
            if (pageRow >= 0)
                fillRowPreview(i, pageRow);
        }
    }
}

void ShowMediaList::itemTypeChanged(int id, const QString &type)
{
    for (int i = 0; i < rows.size(); ++i) {
        ShowMediaListData *row = rows.at(i);
        if (row->itemId != id || row->itemGone != 0)
            continue;
        row->setType(type, typeEntries);
        row->updateLabel(mode);
        row->updateSourceText();
        if (!textMode()) {
            model->refreshAll();
            refreshPageRows();
            const int pageRow = model->pageRowOf(i);
            if (pageRow >= 0)
                fillRowPreview(i, pageRow);
        }
    }
}

// Compares the given record with all rows that refer to it and copies what differs. Two bits
// gather what has to follow: 1 for a change that may affect the order, 2 for one that needs only a
// repaint. The refresh comes once, after the loop.
void ShowMediaList::itemChanged(const FileItem &given)
{
    int flags = 0;
    FileItem item = given;
    bool read = false;
    for (int i = rows.size() - 1; i >= 0; --i) {
        ShowMediaListData *row = rows.at(i);
        const bool placement = row->placementId == item.id && row->placementGone == 0;
        const bool itemRow = row->itemId == item.id && row->itemGone == 0;
        if (!placement && !itemRow)
            continue;
        // An empty type marks a record that was not filled in completely, so the stored one is
        // read instead. That happens once at most, and only when a row is concerned. The id stays
        // the same, so the matches found above still hold.
        if (!read && item.type.isEmpty()) {
            read = true;
            const FileItem stored = ScrivoFile::selectItemsById(item.id);
            if (stored.id == item.id)
                item = stored;
        }
        if (placement) {
            const bool wasVisible = row->visible;
            // The branches run from the strongest change to the weakest, and each copies the
            // weaker values too: a move also takes over visibility and region. One pass therefore
            // brings the placement up to date, whichever branch is taken.
            if (row->left != item.left || row->top != item.top) {
                row->left = item.left;
                row->top = item.top;
                row->visible = item.visible;
                row->placementRegion = item.region;
                if (row->itemGone == 0)
                    flags |= 1;
            } else if (row->visible != item.visible) {
                row->visible = item.visible;
                row->placementRegion = item.region;
                if (row->itemGone == 0)
                    flags |= 2;
            } else if (row->placementRegion != item.region) {
                row->placementRegion = item.region;
                if (row->itemGone == 0)
                    flags |= 2;
            }
            if (wasVisible != row->visible) {
                const int pageRow = model->pageRowOf(i);
                if (pageRow >= 0)
                    if (auto *box = qobject_cast<QCheckBox *>(hiddenBoxes[pageRow])) {
                        // The box is set from the document here, so its signals are blocked;
                        // otherwise the change could come back as if the user had toggled it.
                        const QSignalBlocker blocker(box);
                        box->setChecked(row->visible);
                    }
            }
        }
        if (itemRow) {
            const bool albumChanged = row->albumId != item.albumId;
            row->region = item.region;
            row->albumId = item.albumId;
            bool named = false;
            bool content = false;
            if (row->name != item.name && row->type != QLatin1String("jump")) {
                row->name = item.name;
                named = true;
            }
            if (row->src != item.src || row->highresImg != item.highresImg || row->home != item.home) {
                row->src = item.src;
                row->highresImg = item.highresImg;
                row->home = item.home;
                row->updateLabel(mode);
                row->updateSourceText();
                flags |= 1;
                content = true;
            }
            if (row->prevImg != item.prevImg || row->home != item.home) {
                row->home = item.home;
                row->prevImg = item.prevImg;
                row->updateLabel(mode);
                content = true;
            }
            // The type is compared only if the record has one, as it can still be empty when the
            // stored record was not found.
            if (!item.type.isEmpty() && row->type != item.type) {
                row->setType(item.type, typeEntries);
                row->updateLabel(mode);
                row->updateSourceText();
                content = true;
            }
            if ((named || content || albumChanged) && !textMode()) {
                flags |= 2;
                const int pageRow = model->pageRowOf(i);
                if (content && pageRow >= 0)
                    fillRowPreview(i, pageRow);
            }
        }
    }
    refreshAfterEdit(flags);
}

// Bit 1 asks for a new order, bit 2 for a repaint; a value of 3 takes the first way, which
// repaints as well. In text mode nothing is done, because the table then shows hits and not these
// rows.
void ShowMediaList::refreshAfterEdit(int flags)
{
    if (flags == 0 || textMode())
        return;
    if (!(flags & 1)) {
        model->refreshAll();
        refreshPageRows();
        return;
    }
    // The old order is kept for comparison. If the rebuild gives the same sequence, the rows are
    // refreshed in place, and the page is set up anew only when something really moved.
    const QList<int> before = model->order;
    rebuildOrder();
    if (before == model->order) {
        model->refreshAll();
        refreshPageRows();
    } else {
        showPage();
    }
}

} // namespace zt
