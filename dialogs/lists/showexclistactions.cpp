// The row widgets of the exercise list and what they do: delete, show or
// hide, run, mark and edit the exercise shown in their line.

#include "dialogs/lists/showexclist.h"
#include "dialogs/lists/showexclistwidgets.h"

#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "dialogs/exercises/exercisehost.h"
#include "dialogs/lists/itemhighlight.h"
#include "dialogs/lists/showexclistdata.h"
#include "dialogs/lists/showmedialisttv.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/action/linkitem.h"
#include "scripting/scriptfunc.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QModelIndex>
#include <QMouseEvent>

namespace zt {

namespace {

ShowExcListEditHandler &showexclistactionsEditHandler()
{
    static ShowExcListEditHandler handler;
    return handler;
}

void showexclistactionsTabletStyle(QWidget *widget)
{
    if (!prefs().flag(PrefTabletOpt))
        return;
    const int toolsSize = prefs().tabletToolsSize > 0 ? prefs().tabletToolsSize : 64;
    widget->setStyleSheet(QStringLiteral("font-size:%1px").arg(toolsSize / 2));
}

} // namespace

void setShowExcListEditHandler(ShowExcListEditHandler handler)
{
    showexclistactionsEditHandler() = std::move(handler);
}

const ShowExcListEditHandler &showExcListEditHandler()
{
    return showexclistactionsEditHandler();
}

// The widgets

ShowExcListButton::ShowExcListButton(ShowExcList *list, int line, int column, const QString &text)
    : QPushButton(text), m_list(list), m_line(line), m_column(column)
{
    setObjectName(QStringLiteral("line%1col%2").arg(line).arg(column));
    showexclistactionsTabletStyle(this);
    connect(this, &QPushButton::clicked, this, &ShowExcListButton::ccc);
}

void ShowExcListButton::ccc()
{
    m_list->rowButtonClicked(m_line, m_column);
}

ShowExcListChBox::ShowExcListChBox(ShowExcList *list, int line, int column)
    : QCheckBox(), m_list(list), m_line(line), m_column(column)
{
    setObjectName(QStringLiteral("line%1col%2").arg(line).arg(column));
    connect(this, &QCheckBox::clicked, this, &ShowExcListChBox::ccc);
}

void ShowExcListChBox::mousePressEvent(QMouseEvent *event)
{
    m_modifiers = event->modifiers();
    QCheckBox::mousePressEvent(event);
}

void ShowExcListChBox::mouseReleaseEvent(QMouseEvent *event)
{
    m_modifiers = event->modifiers();
    QCheckBox::mouseReleaseEvent(event);
}

void ShowExcListChBox::keyReleaseEvent(QKeyEvent *event)
{
    m_modifiers = event->modifiers();
    QCheckBox::keyReleaseEvent(event);
}

void ShowExcListChBox::ccc(bool checked)
{
    m_list->visibilityBoxClicked(m_line, m_column, checked, m_modifiers);
}

// Dispatch

void ShowExcList::rowButtonClicked(int line, int column)
{
    ShowExcListData *row = rowAt(line);
    if (!row)
        return;
    switch (column) {
    case 0:
        deleteRow(row);
        break;
    case 8:
        runExercise(row);
        break;
    case 9:
        markRow(row);
        break;
    case 11:
        editExercise(row);
        break;
    default:
        break;
    }
}

void ShowExcList::slot_tableView_clicked(const QModelIndex &index)
{
    if (index.column() != 3)
        return;
    if (ShowExcListData *row = rowAt(index.row()))
        runExercise(row);
}

void ShowExcList::slot_tableView_doubleClicked(const QModelIndex &) {}

// The jump or link item goes; the exercise page and its web items stay. The
// store reports the deletion (itemDeleted), which hides the item's rows.
void ShowExcList::deleteRow(ShowExcListData *row)
{
    const int itemId = row->itemId;
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    ScrivoFile *document = currentDocument();
    if (!document || !document->deleteItem(itemId))
        return;
    ExerciseHost *host = exerciseHost();
    FreeHandScene *scene = host ? host->pageScene() : nullptr;
    if (!scene)
        return;
    for (QGraphicsItem *item : scene->items(Qt::DescendingOrder))
        if (storedItemId(item) == itemId) {
            delete item;
            break;
        }
}

void ShowExcList::markRow(ShowExcListData *row)
{
    QString text;
    highlightListItem(row->itemId, ScrivoFile::itemHome(row->itemId), row->pageId, text, this, &m_highlightedId,
                      &m_highlightedReplaced);
}

void ShowExcList::runExercise(ShowExcListData *row)
{
    ExerciseHost *host = exerciseHost();
    // The list closes first: showing the page may ask a question, which
    // lifts and gives back the stay-on-top hint of the windows still shown.
    if (row->exercisePageId != -1) {
        const int pageId = row->exercisePageId;
        accept();
        if (host)
            host->gotoPageById(pageId);
        return;
    }
    const int itemId = row->secondItemId;
    const FileItem item = ScrivoFile::selectItemsById(itemId);
    if (item.type.isEmpty()) {
        modalCritical(this, tr("Spuštění"), tr("Položka id=%1 nenalezena.").arg(itemId));
        return;
    }
    if (item.type != QLatin1String("link")) {
        accept();
        if (host)
            host->gotoPageById(item.pgId);
        return;
    }
    if (templateNumberOfSource(item.src).isEmpty())
        return;
    const bool shown = LinkItem::openExercise(item.home, item.src, item.createdBy, item.id, this, -1);
    if (shown && m_tabletMode)
        accept();
}

// "Editovat": the row's exercise item goes to the templates' exercise
// editing; the list stays open and learns of changes by notifications.
void ShowExcList::editExercise(ShowExcListData *row)
{
    const FileItem item = ScrivoFile::selectItemsById(row->secondItemId);
    if (item.type.isEmpty()) {
        modalCritical(this, tr("Editace"), tr("Položka id=%1 nenalezena.").arg(row->secondItemId));
        return;
    }
    if (const ShowExcListEditHandler &handler = showExcListEditHandler())
        handler(item, this);
}

// Visibility. The row, its box and the shown page take the new state; the
// store writes it after its owner check, and a refusal (another user's item,
// the store's own message says the change is not saved) keeps only the
// document's flag as it was.
void ShowExcList::setRowVisible(int line, bool visible)
{
    ShowExcListData *row = rowAt(line);
    if (!row)
        return;
    row->visible = visible;
    m_visibilityBoxes[line]->setChecked(visible);
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    m_ownChange = true;
    document->setItemHidden(row->itemId, visible);
    m_ownChange = false;
    if (row->pageId == document->actPageId()) {
        ScriptFunc script(-1);
        if (visible)
            script.show(row->itemId);
        else
            script.hide(row->itemId);
    }
}

void ShowExcList::visibilityBoxClicked(int line, int, bool checked, Qt::KeyboardModifiers modifiers)
{
    setRowVisible(line, checked);
    if (!(modifiers & Qt::ShiftModifier)) {
        m_anchorRow = line;
        return;
    }
    if (m_anchorRow < 0 || m_visibilityBoxes[m_anchorRow]->isChecked() != checked)
        return;
    const int from = qMin(m_anchorRow, line) + 1;
    const int to = qMax(m_anchorRow, line);
    for (int other = from; other < to; ++other) {
        // Lines hidden by their counters stand for deleted items.
        if (m_tableView->isRowHidden(other) || m_visibilityBoxes[other]->isChecked() == checked)
            continue;
        const ShowExcListData *row = rowAt(other);
        if (!row || !row->isListed())
            continue;
        m_visibilityBoxes[other]->setChecked(checked);
        setRowVisible(other, checked);
    }
}

} // namespace zt
