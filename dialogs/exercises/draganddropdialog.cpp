/*
 * Lets the user collect target fields and draggable items from the selection, tick which items
 * belong to which field, and then turns this into an exercise. m_fields and m_items run parallel
 * to the rows of the two list widgets, and a field refers to its items by their position in
 * m_items, so rows and entries must be added and removed together. generateExercise() prepares the
 * stored items, their copies and the marks, and builds two scripts along the way: one for the item
 * that evaluates, one for the item that hides the result. All its changes go through one
 * ExerciseRun, whose finish() decides whether the dialog closes.
 */
#include "dialogs/exercises/draganddropdialog.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/exercises/draganddropscripts.h"
#include "dialogs/exercises/exerciserun.h"
#include "dialogs/exercises/exerciseselection.h"
#include "dialogs/lists/itemhighlight.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/loading/pageitemfactory.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zt {

namespace {

QString draganddropRowText(const GraphicsFileItem *item)
{
    return QLatin1Char('(') + QString::number(item->id) + QStringLiteral(") ") + item->name;
}

// Tells whether a lookup found the item asked for. Text that is no number parses as 0, which the
// test for a positive id turns down whatever the row contains.
bool draganddropExists(const FileItem &row, int id)
{
    return id > 0 && row.id == id;
}

} // namespace

DragAndDropDialog::DragAndDropDialog(QWidget *parent)
    : QDialog(parent), m_help(QStringLiteral("pages/insgen.html#dragdrop"))
{
    ui.setupUi(this, QStringLiteral("DragAndDropDialog"), tr("Konfigurátor Drag&Drop cvičení"));
    // Qt deletes the dialog when it closes, so it has to be created with new and not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
}

DragAndDropDialog::~DragAndDropDialog()
{
    // Takes the highlight off the page however the dialog was ended.
    restoreHighlightedItem(m_highlightedId, m_highlightedReplaced);
}

bool DragAndDropDialog::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void DragAndDropDialog::on_btnFieldAdd_clicked()
{
    for (GraphicsFileItem *item : selectedStoredItems()) {
        bool known = false;
        for (const DragAndDropField &field : qAsConst(m_fields))
            known = known || field.id == item->id;
        // A field is listed once only; selecting it again together with new ones adds just the new
        // ones.
        if (known)
            continue;
        DragAndDropField field;
        field.id = item->id;
        m_fields.append(field);
        ui.lwFieldList->addItem(draganddropRowText(item));
    }
}

void DragAndDropDialog::on_btnFieldRemove_clicked()
{
    const int row = ui.lwFieldList->currentRow();
    if (row < 0)
        return;
    // takeItem() hands the row over to the caller, hence the delete.
    delete ui.lwFieldList->takeItem(row);
    if (row < m_fields.size())
        m_fields.removeAt(row);
}

void DragAndDropDialog::on_btnItemAdd_clicked()
{
    for (GraphicsFileItem *item : selectedStoredItems()) {
        auto *row = new QListWidgetItem(draganddropRowText(item));
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // The check box appears because a check state is set; new rows start unticked, as no field
        // refers to them yet.
        row->setCheckState(Qt::Unchecked);
        ui.lwItemList->addItem(row);
        DragAndDropItem entry;
        entry.id = item->id;
        m_items.append(entry);
    }
}

void DragAndDropDialog::on_btnItemRemove_clicked()
{
    const int field = ui.lwFieldList->currentRow();
    const int row = ui.lwItemList->currentRow();
    if (field < 0 || field >= m_fields.size() || row < 0 || row >= m_items.size())
        return;
    delete ui.lwItemList->takeItem(row);
    m_items.removeAt(row);
    // Every field keeps naming the same items: the positions after the removed
    // one move down by one.
    for (DragAndDropField &entry : m_fields) {
        // The removed position has to go before the others move. With the ticks 0, 2, 3 and row 2
        // removed, 0 and 3 remain and become 0 and 2; in the other order the shifted 3 would be
        // taken out as well.
        entry.items.removeAll(row);
        for (int &position : entry.items) {
            if (position > row)
                --position;
        }
    }
}

void DragAndDropDialog::on_btnEvalSel_clicked()
{
    takeFirstSelectedId(ui.evalId);
}

void DragAndDropDialog::on_btnBackSel_clicked()
{
    takeFirstSelectedId(ui.backId);
}

void DragAndDropDialog::on_btnCorrectSel_clicked()
{
    takeFirstSelectedId(ui.correct);
}

void DragAndDropDialog::on_btnWrongSel_clicked()
{
    takeFirstSelectedId(ui.wrong);
}

// Reads the item afresh, as it may have been deleted since it was listed. In that case the
// previous highlight is undone and -1 records that nothing is highlighted; otherwise
// highlightListItem() gets pointers to the two members that remember the highlight for the next
// call.
void DragAndDropDialog::showOnPage(int itemId)
{
    const FileItem row = ScrivoFile::selectItemsById(itemId);
    if (!draganddropExists(row, itemId)) {
        restoreHighlightedItem(m_highlightedId, m_highlightedReplaced);
        m_highlightedId = -1;
        return;
    }
    QString text = row.src;
    highlightListItem(row.id, row.home, row.pgId, text, this, &m_highlightedId, &m_highlightedReplaced);
}

void DragAndDropDialog::on_lwFieldList_currentRowChanged(int row)
{
    ui.btnFieldRemove->setEnabled(row >= 0);
    if (row < 0 || row >= m_fields.size())
        return;
    const DragAndDropField &field = m_fields.at(row);
    // The ticks show the selected field only and are redrawn from its positions; the lasting
    // record is in m_fields.
    for (int i = 0; i < ui.lwItemList->count(); ++i)
        ui.lwItemList->item(i)->setCheckState(field.items.contains(i) ? Qt::Checked : Qt::Unchecked);
    showOnPage(field.id);
}

void DragAndDropDialog::on_lwItemList_currentRowChanged(int row)
{
    ui.btnItemRemove->setEnabled(row >= 0);
    if (row >= 0 && row < m_items.size())
        showOnPage(m_items.at(row).id);
}

void DragAndDropDialog::on_lwFieldList_clicked(const QModelIndex &index)
{
    // A click on the row that is already current emits no currentRowChanged, so the handler is
    // called here to show the item again.
    on_lwFieldList_currentRowChanged(index.row());
}

void DragAndDropDialog::on_lwItemList_clicked(const QModelIndex &index)
{
    const int row = index.row();
    on_lwItemList_currentRowChanged(row);
    const int fieldRow = ui.lwFieldList->currentRow();
    if (fieldRow < 0 || fieldRow >= m_fields.size() || row < 0)
        return;
    // The click may have hit the check box or just the text. The state of the row is copied into
    // the field instead of being toggled, so a click on the text changes nothing, and contains()
    // keeps a position from being entered twice.
    QList<int> &ticked = m_fields[fieldRow].items;
    if (ui.lwItemList->item(row)->checkState() == Qt::Checked) {
        if (!ticked.contains(row))
            ticked.append(row);
    } else {
        ticked.removeAll(row);
    }
}

void DragAndDropDialog::on_btnOk_clicked()
{
    // The dialog stays open with its lists when generating did not succeed.
    if (generateExercise())
        accept();
}

void DragAndDropDialog::on_btnCancel_clicked()
{
    reject();
}

// Works in a fixed order: check the two script items, hide the back item, prepare the items and
// their copies, prepare the fields with their marks, store both scripts. The items come before the
// fields because the script lists the ids of their copies. Where an item is also in the scene, the
// change is made there as well as in the stored row.
bool DragAndDropDialog::generateExercise()
{
    bool evalOk = false, backOk = false;
    const int evalId = ui.evalId->text().toInt(&evalOk);
    const int backId = ui.backId->text().toInt(&backOk);
    const FileItem evalRow = evalOk ? ScrivoFile::selectItemsById(evalId) : FileItem();
    const FileItem backRow0 = backOk ? ScrivoFile::selectItemsById(backId) : FileItem();
    // This check comes before the run is created, so returning here leaves the document unchanged.
    if (!draganddropExists(evalRow, evalId) || !draganddropExists(backRow0, backId)) {
        // The lists stay as they are, so the teacher only mends the ids.
        modalWarning(this, windowTitle(),
                     tr("Zadejte čísla existujících položek pro řešení (Řešení:) a pro jeho skrytí (Skrýt:)."));
        return false;
    }

    ExerciseRun run;
    // A run that was taken back leaves nothing in the entries either.
    for (DragAndDropItem &item : m_items)
        item.copies.clear();
    for (DragAndDropField &field : m_fields)
        field.correctId = field.wrongId = -1;

    // Both scripts begin with the same line; after that the evaluating one grows by the data and
    // the hiding one by the marks to hide.
    QString evalScript = dragdropscript::switchLine(evalId, backId);
    QString backScript = evalScript;

    FileItem backRow = backRow0;
    backRow.visible = false;
    run.update(backRow);
    if (GraphicsFileItem *back = run.sceneItem(backId)) {
        back->visible = false;
        back->graphicsItem()->setVisible(false);
    }

    // With three fields each item gets four copies, five pieces together with the original.
    const int copyCount = m_fields.size() + 1;
    for (DragAndDropItem &entry : m_items) {
        FileItem row = ScrivoFile::selectItemsById(entry.id);
        // A deleted item is skipped but keeps its entry, as removing it would shift the positions
        // the fields refer to.
        if (!run.ok() || !draganddropExists(row, entry.id))
            continue;
        // The row is changed before the loop below, so that insertCopy() is given the new snap
        // settings and not the old ones.
        row.snapMark = 2;
        row.snapAccept = QStringLiteral("1");
        row.snapRevoke = QStringLiteral("2");
        row.ignoreMove = true;
        run.update(row);
        if (GraphicsFileItem *item = run.sceneItem(entry.id)) {
            item->snapMark = 2;
            item->snapAccept = row.snapAccept;
            item->snapRevoke = row.snapRevoke;
            item->ignoreMove = true;
        }
        for (int c = 0; c < copyCount && run.ok(); ++c) {
            const int copyId = run.insertCopy(row);
            // A negative id means the copy failed; it must not get into the list that goes into
            // the script.
            if (copyId < 0)
                break;
            entry.copies.append(copyId);
            if (run.scene())
                createSceneItem(run.scene(), ScrivoFile::selectItemsById(copyId));
        }
    }

    // The two marks are optional: an empty or unknown number only means that the fields get no
    // such mark.
    const FileItem correctRow = ScrivoFile::selectItemsById(ui.correct->text().toInt());
    const FileItem wrongRow = ScrivoFile::selectItemsById(ui.wrong->text().toInt());
    const bool correctExists = correctRow.id > 0;
    const bool wrongExists = wrongRow.id > 0;

    evalScript += dragdropscript::dataHeader();
    for (int k = 0; k < m_fields.size() && run.ok(); ++k) {
        DragAndDropField &field = m_fields[k];
        FileItem fieldRow = ScrivoFile::selectItemsById(field.id);
        if (!draganddropExists(fieldRow, field.id))
            continue;
        fieldRow.snapMark = 1;
        fieldRow.snapAccept = QStringLiteral("1");
        fieldRow.snapRevoke = QStringLiteral("2");
        fieldRow.locked = true;
        if (!run.update(fieldRow))
            break;
        if (GraphicsFileItem *item = run.sceneItem(field.id)) {
            item->snapMark = 1;
            item->snapAccept = fieldRow.snapAccept;
            item->snapRevoke = fieldRow.snapRevoke;
            item->locked = true;
            item->graphicsItem()->setFlag(QGraphicsItem::ItemIsSelectable, false);
        }
        // The first field uses the original marks and the later ones get copies, so three fields
        // need two copies of each. -1 stands for a missing mark and keeps placeMark() from being
        // called.
        if (k == 0) {
            field.correctId = correctExists ? correctRow.id : -1;
            field.wrongId = wrongExists ? wrongRow.id : -1;
        } else {
            field.correctId = correctExists ? run.insertCopy(correctRow) : -1;
            field.wrongId = wrongExists ? run.insertCopy(wrongRow) : -1;
        }
        evalScript += dragdropscript::fieldOpening(field.id, field.correctId, field.wrongId);
        backScript += dragdropscript::hideLines(field.correctId, field.wrongId);
        if (field.correctId > 0)
            run.placeMark(field.correctId, fieldRow);
        if (field.wrongId > 0)
            run.placeMark(field.wrongId, fieldRow);
        // Stays true until an item is really written, so skipping a deleted one does not make the
        // next one count as a later entry.
        bool first = true;
        for (int position : qAsConst(field.items)) {
            if (position < 0 || position >= m_items.size())
                continue;
            const DragAndDropItem &entry = m_items.at(position);
            if (!draganddropExists(ScrivoFile::selectItemsById(entry.id), entry.id))
                continue;
            evalScript += dragdropscript::fieldItem(first, entry.id, entry.copies);
            first = false;
        }
        evalScript += dragdropscript::fieldClosing(k == m_fields.size() - 1);
    }
    evalScript += dragdropscript::dataEnd() + dragdropscript::evaluationBlock(false);

    // Both rows are read again, because backRow0 still has the visibility from before the update
    // above and storing it could undo the hiding.
    run.storeScript(ScrivoFile::selectItemsById(evalId), evalScript);
    run.storeScript(ScrivoFile::selectItemsById(backId), backScript);
    return run.finish(this, windowTitle());
}

} // namespace zt
