/*
 * Lets the teacher assign symbols to fields and writes the resulting exercise into the document
 * and the scene. The slots keep m_fields in step with the field list, row for row, and store ticks
 * as item ids in the current field's entry. OK runs generateExercise, which gives the fields their
 * own instances of the symbols, links these into circles and builds the evaluation and back
 * scripts. Its changes go through one ExerciseRun; when finish reports failure, m_fields gets its
 * earlier content back and the dialog stays open.
 */
#include "dialogs/exercises/symbolselectdialog.h"

#include "dialogs/exercises/draganddropscripts.h"
#include "dialogs/exercises/exerciserun.h"
#include "dialogs/exercises/exerciseselection.h"
#include "dialogs/lists/itemhighlight.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zt {

namespace {

// An id typed or remembered here may name nothing in the document, so a row counts as found only
// when it carries the positive id that was asked for.
bool symbolselectExists(const FileItem &row, int id)
{
    return id > 0 && row.id == id;
}

QString symbolselectRowText(const GraphicsFileItem *item)
{
    return QLatin1Char('(') + QString::number(item->id) + QStringLiteral(") ") + item->name;
}

// The row centred on the field and hidden, with the script when one is given,
// in the document and on the scene.
bool symbolselectCentre(ExerciseRun &run, FileItem &row, const FileItem &field, bool withScript,
                        const QString &script)
{
    // Half the difference in size is the margin: a field at left 100 with width 200 puts a row of
    // width 50 at 100 + 75 = 175. The cast drops any fraction.
    row.left = int(field.left + (field.width - row.width) * 0.5);
    row.top = int(field.top + (field.height - row.height) * 0.5);
    row.visible = false;
    // Symbols pass a script; marks pass none, keep the script they have and are locked instead.
    if (withScript)
        row.script = script;
    else
        row.locked = true;
    // The scene follows only once the document has taken the row. A row without a scene item still
    // counts as success.
    if (!run.update(row))
        return false;
    if (GraphicsFileItem *item = run.sceneItem(row.id)) {
        item->left = row.left;
        item->top = row.top;
        item->visible = false;
        if (withScript)
            item->script = script;
        else
            item->locked = true;
        QGraphicsItem *graphics = item->graphicsItem();
        graphics->setPos(row.left, row.top);
        if (!withScript)
            graphics->setFlag(QGraphicsItem::ItemIsSelectable, false);
        graphics->setVisible(false);
    }
    return true;
}

} // namespace

SymbolSelectDialog::SymbolSelectDialog(QWidget *parent)
    : QDialog(parent), m_help(QStringLiteral("pages/insgen.html#gensymbsel"))
{
    ui.setupUi(this, QStringLiteral("SymbolSelectDialog"), tr("Konfigurátor přepínání znaků"));
    // The dialog deletes itself when closed, so it has to be created with new and not touched
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

SymbolSelectDialog::~SymbolSelectDialog()
{
    // The highlight lives on the page and not in the dialog, so it is undone here, whichever way
    // the dialog was closed.
    restoreHighlightedItem(m_highlightedId, m_highlightedReplaced);
}

bool SymbolSelectDialog::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

int SymbolSelectDialog::rowItemId(int row) const
{
    // A missing row or one of another class gives -1, which symbolselectExists refuses later on.
    auto *item = dynamic_cast<SymbolSelectItem *>(ui.lwItemList->item(row));
    return item ? item->id : -1;
}

void SymbolSelectDialog::on_btnFieldAdd_clicked()
{
    for (GraphicsFileItem *item : selectedStoredItems()) {
        bool known = false;
        for (const SymbolSelectField &field : qAsConst(m_fields))
            known = known || field.id == item->id;
        // A second entry for the same field would give it a second set of instances and overwrite
        // its script in generateExercise.
        if (known)
            continue;
        SymbolSelectField field;
        field.id = item->id;
        // The entry and its list row are appended together, because the row number serves as the
        // index into m_fields.
        m_fields.append(field);
        ui.lwFieldList->addItem(symbolselectRowText(item));
    }
}

void SymbolSelectDialog::on_btnFieldRemove_clicked()
{
    const int row = ui.lwFieldList->currentRow();
    if (row < 0)
        return;
    // takeItem hands the row over to the caller, so it is deleted here.
    delete ui.lwFieldList->takeItem(row);
    if (row < m_fields.size())
        m_fields.removeAt(row);
}

void SymbolSelectDialog::on_btnItemAdd_clicked()
{
    for (GraphicsFileItem *item : selectedStoredItems()) {
        auto *row = new SymbolSelectItem(symbolselectRowText(item), item->id, ui.lwItemList);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
}

void SymbolSelectDialog::on_btnItemRemove_clicked()
{
    const int field = ui.lwFieldList->currentRow();
    const int row = ui.lwItemList->currentRow();
    if (field < 0 || field >= m_fields.size() || row < 0)
        return;
    // The id has to be read before the row is deleted. It is then dropped from the ticks of all
    // fields, not just the current one.
    const int id = rowItemId(row);
    delete ui.lwItemList->takeItem(row);
    for (SymbolSelectField &entry : m_fields)
        entry.items.removeAll(id);
}

void SymbolSelectDialog::on_btnEvalSel_clicked()
{
    takeFirstSelectedId(ui.evalId);
}

void SymbolSelectDialog::on_btnBackSel_clicked()
{
    takeFirstSelectedId(ui.backId);
}

void SymbolSelectDialog::on_btnCorrectSel_clicked()
{
    takeFirstSelectedId(ui.correct);
}

void SymbolSelectDialog::on_btnWrongSel_clicked()
{
    takeFirstSelectedId(ui.wrong);
}

void SymbolSelectDialog::showOnPage(int itemId)
{
    const FileItem row = ScrivoFile::selectItemsById(itemId);
    // When the item is not found there is nothing to show, so the previous highlight is undone and
    // -1 records that none is left.
    if (!symbolselectExists(row, itemId)) {
        restoreHighlightedItem(m_highlightedId, m_highlightedReplaced);
        m_highlightedId = -1;
        return;
    }
    QString text = row.src;
    highlightListItem(row.id, row.home, row.pgId, text, this, &m_highlightedId, &m_highlightedReplaced);
}

void SymbolSelectDialog::on_lwFieldList_currentRowChanged(int row)
{
    ui.btnFieldRemove->setEnabled(row >= 0);
    if (row < 0 || row >= m_fields.size())
        return;
    const SymbolSelectField &field = m_fields.at(row);
    // Setting the check marks here only displays the field's ticks. They are saved in
    // on_lwItemList_clicked, so refilling the list for another field changes nothing in m_fields.
    for (int i = 0; i < ui.lwItemList->count(); ++i)
        ui.lwItemList->item(i)->setCheckState(field.items.contains(rowItemId(i)) ? Qt::Checked : Qt::Unchecked);
    showOnPage(field.id);
}

void SymbolSelectDialog::on_lwItemList_currentRowChanged(int row)
{
    ui.btnItemRemove->setEnabled(row >= 0);
    if (row >= 0)
        showOnPage(rowItemId(row));
}

void SymbolSelectDialog::on_lwFieldList_clicked(const QModelIndex &index)
{
    // Clicking the row that is already current emits no currentRowChanged, so the click is passed
    // on to show the field and its ticks again.
    on_lwFieldList_currentRowChanged(index.row());
}

void SymbolSelectDialog::on_lwItemList_clicked(const QModelIndex &index)
{
    const int row = index.row();
    on_lwItemList_currentRowChanged(row);
    const int fieldRow = ui.lwFieldList->currentRow();
    if (fieldRow < 0 || fieldRow >= m_fields.size() || !ui.lwItemList->item(row))
        return;
    const int id = rowItemId(row);
    QList<int> &ticked = m_fields[fieldRow].items;
    // The state is read after the click has toggled the box. The contains check keeps an id from
    // being stored twice.
    if (ui.lwItemList->item(row)->checkState() == Qt::Checked) {
        if (!ticked.contains(id))
            ticked.append(id);
    } else {
        ticked.removeAll(id);
    }
}

void SymbolSelectDialog::on_btnOk_clicked()
{
    if (generateExercise())
        accept();
}

void SymbolSelectDialog::on_btnCancel_clicked()
{
    reject();
}

bool SymbolSelectDialog::generateExercise()
{
    bool evalOk = false, backOk = false;
    const int evalId = ui.evalId->text().toInt(&evalOk);
    const int backId = ui.backId->text().toInt(&backOk);
    const bool hasEval = evalOk && symbolselectExists(ScrivoFile::selectItemsById(evalId), evalId);
    const bool hasBack = backOk && symbolselectExists(ScrivoFile::selectItemsById(backId), backId);

    ExerciseRun run;
    // The picked symbols of every field, kept so that a run taken back leaves
    // the teacher's ticks as they were.
    const QList<SymbolSelectField> before = m_fields;
    for (SymbolSelectField &field : m_fields) {
        // Instances are appended further down, so each run has to start from empty lists.
        field.instances.clear();
        field.correctId = field.wrongId = -1;
    }

    QString evalScript, backScript;
    if (hasEval || hasBack) {
        evalScript = backScript = dragdropscript::switchLine(evalId, backId);
        if (hasBack) {
            FileItem back = ScrivoFile::selectItemsById(backId);
            back.visible = false;
            run.update(back);
            if (GraphicsFileItem *item = run.sceneItem(backId)) {
                item->visible = false;
                item->graphicsItem()->setVisible(false);
            }
        }
    }

    for (int r = 0; r < ui.lwItemList->count() && run.ok(); ++r) {
        const int symbolId = rowItemId(r);
        FileItem symbol = ScrivoFile::selectItemsById(symbolId);
        if (!symbolselectExists(symbol, symbolId))
            continue;
        // The row is locked and deactivated before it is handed to insertCopy as the source for
        // the other fields.
        symbol.lock();
        symbol.deactivate();
        if (!run.update(symbol))
            break;
        if (GraphicsFileItem *item = run.sceneItem(symbolId)) {
            item->lock();
            item->deactivate();
        }
        for (int j = 0; j < m_fields.size() && run.ok(); ++j) {
            FileItem instance = symbol;
            // Field 0 takes the symbol itself and each later field a copy, so 4 symbols and 3
            // fields need 4 * 2 = 8 copies.
            if (j > 0) {
                const int copyId = run.insertCopy(symbol);
                if (copyId < 0)
                    break;
                instance = ScrivoFile::selectItemsById(copyId);
            }
            SymbolSelectField &field = m_fields[j];
            field.instances.append(instance);
            // A tick names the listed symbol, but the field shows its own instance, so the id is
            // replaced in place. If symbol 7 became copy 31 for this field, ticks 7 and 9 turn
            // into 31 and 9.
            const int at = field.items.indexOf(symbolId);
            if (at >= 0)
                field.items[at] = instance.id;
        }
    }

    // Both marks are read once before the loop, so copies for later fields start from the rows as
    // they were before field 0 centred and locked the originals. A text that is no number gives id
    // 0, which means no mark.
    const FileItem correctRow = ScrivoFile::selectItemsById(ui.correct->text().toInt());
    const FileItem wrongRow = ScrivoFile::selectItemsById(ui.wrong->text().toInt());
    evalScript += dragdropscript::dataHeader();
    for (int k = 0; k < m_fields.size() && run.ok(); ++k) {
        SymbolSelectField &field = m_fields[k];
        FileItem fieldRow = ScrivoFile::selectItemsById(field.id);
        if (!symbolselectExists(fieldRow, field.id) || field.instances.isEmpty())
            continue;
        QList<int> instanceIds;
        for (const FileItem &instance : qAsConst(field.instances))
            instanceIds.append(instance.id);
        for (int m = 0; m < field.instances.size() && run.ok(); ++m) {
            // The remainder closes the circle: instances 5, 9 and 12 lead 5 to 9, 9 to 12 and 12
            // back to 5. A single instance leads to itself.
            const int next = instanceIds.at((m + 1) % instanceIds.size());
            symbolselectCentre(run, field.instances[m], fieldRow, true,
                               dragdropscript::symbolScript(instanceIds.at(m), next));
        }
        fieldRow.script = dragdropscript::symbolFieldScript(instanceIds);
        fieldRow.locked = true;
        if (!run.update(fieldRow))
            break;
        if (GraphicsFileItem *item = run.sceneItem(field.id)) {
            item->script = fieldRow.script;
            item->locked = true;
            // Selection is switched off on the scene item as well, so that the open page matches
            // the locked row.
            item->graphicsItem()->setFlag(QGraphicsItem::ItemIsSelectable, false);
        }
        if (hasEval) {
            // The marks are centred on their field, so one pair cannot serve several: field 0 uses
            // the originals and later fields get copies.
            if (k == 0) {
                field.correctId = correctRow.id > 0 ? correctRow.id : -1;
                field.wrongId = wrongRow.id > 0 ? wrongRow.id : -1;
            } else {
                field.correctId = correctRow.id > 0 ? run.insertCopy(correctRow) : -1;
                field.wrongId = wrongRow.id > 0 ? run.insertCopy(wrongRow) : -1;
            }
            evalScript += dragdropscript::fieldOpening(field.id, field.correctId, field.wrongId);
            for (int markId : {field.correctId, field.wrongId}) {
                FileItem mark = ScrivoFile::selectItemsById(markId);
                // An absent mark has id -1, finds no row and is passed over.
                if (symbolselectExists(mark, markId))
                    symbolselectCentre(run, mark, fieldRow, false, QString());
            }
            QStringList items;
            for (int id : qAsConst(field.items))
                items << QStringLiteral("q.itemId(") + QString::number(id) + QLatin1Char(')');
            evalScript += items.join(QLatin1Char(','));
            evalScript += dragdropscript::fieldClosing(k == m_fields.size() - 1);
        }
        if (hasBack)
            backScript += dragdropscript::hideLines(field.correctId, field.wrongId);
    }
    if (hasEval) {
        evalScript += dragdropscript::dataEnd() + dragdropscript::evaluationBlock(true);
        // The row is read again here and below rather than kept from the start, since the run has
        // already changed the back item's visibility in the document.
        run.storeScript(ScrivoFile::selectItemsById(evalId), evalScript);
    }
    if (hasBack)
        run.storeScript(ScrivoFile::selectItemsById(backId), backScript);
    if (run.finish(this, windowTitle()))
        return true;
    // By now the ticks may hold ids of copies that the run has taken back, so the saved list
    // replaces the whole of m_fields.
    m_fields = before;
    return false;
}

} // namespace zt
