/*
 * Shows one page of a DataTableModel in a table view and puts check boxes and detail buttons into
 * its cells. User actions go to the model, and its signals come back to the slots here:
 * objectsRefresh creates boxes for new rows, freshCheckBoxes matches the widgets to the records
 * now shown, pageChanged rewrites the label and actualized recomputes the size. Boxes and buttons
 * carry their page row as a property, which the shared click slots read from the sender.
 */
#include "common/widgets/datatable.h"

#include "common/widgets/datatablemodel.h"
#include "config/resourceinit.h"
#include "common/widgets/tabledetaildialog.h"
#include "common/parsing/texthelpers.h"

#include "ui_tableform.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

namespace zt {

DataTable::DataTable(DataTableModel *model, TableDetailDialog *detailDialog, QWidget *parent)
    : QScrollArea(parent)
    , m_form(new Ui::TableForm)
    , m_model(model)
    , m_detailDialog(detailDialog)
{
    ensureResources();
    m_form->setupUi(this);
    m_view = m_form->tableView;
    m_view->setSortingEnabled(true);

    // Decided once, here. hasRows() reports a valid model, so an empty record list still makes the
    // table ready.
    m_ready = m_model && m_model->hasRows();
    if (m_ready)
        init();

    if (m_model) {
        connect(m_model, &DataTableModel::pageChanged, this, &DataTable::setPageLabelText);
        connect(m_model, &DataTableModel::objectsRefresh, this, &DataTable::createCellsObject);
        connect(m_model, &DataTableModel::freshCheckBoxes, this, &DataTable::checkBoxesRefresh);
        connect(m_model, &DataTableModel::actualized, this, &DataTable::recountSize);
    }
    connect(m_form->lineEditFind, &QLineEdit::returnPressed, this, &DataTable::findClicked);
}

DataTable::~DataTable()
{
    delete m_form;
}

void DataTable::setColumnHidden(int column, bool hide)
{
    m_view->setColumnHidden(column, hide);
}

QSize DataTable::preferredSize() const
{
    return m_preferredSize;
}

// The model paginated itself in its own constructor, before this table was connected to its
// signals, so the first boxes and the first size come from direct calls.
void DataTable::init()
{
    m_view->setModel(m_model);
    if (m_model && m_detailDialog) {
        m_checkBoxes = QVector<QPointer<QCheckBox>>(m_model->pageSize());
        createCellsObject(0, m_model->shownRowCount());
    } else {
        m_view->setColumnHidden(0, true);
    }
    recountSize();
}

QCheckBox *DataTable::checkBoxOfRow(int row) const
{
    return row >= 0 && row < m_checkBoxes.size() ? m_checkBoxes.at(row).data() : nullptr;
}

void DataTable::createCellsObject(int from, int count)
{
    if (!m_ready || !m_detailDialog)
        return;
    for (int r = from; r < from + count; ++r) {
        if (r < 0 || r >= m_checkBoxes.size())
            continue;
        auto *box = new QCheckBox;
        // The number stays right because the model's page changes add and remove rows only at the
        // end of the page.
        box->setProperty("r", r);
        connect(box, &QCheckBox::clicked, this, &DataTable::slot_checkBoxClicked);
        m_checkBoxes[r] = box;
        m_view->setIndexWidget(m_model->index(r, 0), box);
    }
    checkBoxesRefresh(from, count);
}

void DataTable::checkBoxesRefresh(int from, int count)
{
    // The rows may show other records now, so a Shift range must not start from a row clicked
    // earlier.
    m_lastClickedRow = -1;
    if (!m_ready || !m_detailDialog)
        return;
    const int firstDetail = m_model->firstDetailColumn();
    for (int r = from; r < from + count; ++r) {
        // setChecked() does not emit clicked(), so this refresh cannot run slot_checkBoxClicked()
        // and flip marks in the model.
        if (QCheckBox *box = checkBoxOfRow(r))
            box->setChecked(m_model->isRowChecked(r));
        for (int n = m_model->detailColumnCount() - 1; n >= 0; --n) {
            const QModelIndex cell = m_model->index(r, firstDetail + n);
            if (!cell.isValid())
                continue;
            if (!m_detailDialog->showDetailButton(r, n)) {
                m_view->setIndexWidget(cell, nullptr);
                continue;
            }
            // A button already in the cell is reused, as its row and column stay the same; this
            // also keeps clicked() from being connected twice.
            auto *button = qobject_cast<QPushButton *>(m_view->indexWidget(cell));
            if (!button) {
                button = new QPushButton;
                // Named by its cell, for the program tests that press it.
                button->setObjectName(QStringLiteral("detail%1_%2").arg(r).arg(n));
                button->setProperty("r", r);
                button->setProperty("c", n);
                connect(button, &QPushButton::clicked, this, &DataTable::clickedDetail);
                m_view->setIndexWidget(cell, button);
            }
            button->setEnabled(m_detailDialog->detailButtonEnabled(r, n));
            button->setText(m_detailDialog->detailButtonText(r, n));
        }
    }
}

void DataTable::slot_checkBoxClicked()
{
    if (!m_ready || !m_detailDialog)
        return;
    auto *box = qobject_cast<QCheckBox *>(sender());
    if (!box)
        return;
    const int r = box->property("r").toInt();
    if (r != m_lastClickedRow) {
        QCheckBox *last = checkBoxOfRow(m_lastClickedRow);
        const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        // The range is filled only when both ends now have the same state. If row 2 was checked
        // last and a Shift click checks row 6, rows 3, 4 and 5 become checked; the ends are left
        // out because their own clicks toggled them.
        if (last && shift && box->isChecked() == last->isChecked()) {
            const bool state = box->isChecked();
            for (int i = qMin(r, m_lastClickedRow) + 1; i < qMax(r, m_lastClickedRow); ++i) {
                QCheckBox *between = checkBoxOfRow(i);
                // toggleRowChecked() flips and does not set, so boxes already in the wanted state
                // are passed over to keep box and mark equal.
                if (between && between->isChecked() != state) {
                    between->setChecked(state);
                    m_model->toggleRowChecked(i);
                }
            }
        }
        m_lastClickedRow = r;
    }
    m_model->toggleRowChecked(r);
    emit checkBoxClicked(m_model->rowId(r), m_model->isRowChecked(r));
}

void DataTable::clickedDetail()
{
    if (!m_ready || !m_detailDialog || !sender())
        return;
    const int r = sender()->property("r").toInt();
    const int c = sender()->property("c").toInt();
    m_detailDialog->setDetail(m_model->rowId(r), r, c);
    emit detailIdSet();
}

void DataTable::findClicked()
{
    if (!m_ready)
        return;
    // Listeners run while the old filter and check marks still exist; find() clears the marks.
    emit beforeFind();
    m_model->find(m_form->lineEditFind->text());
}

void DataTable::resetClicked()
{
    if (!m_ready)
        return;
    m_form->lineEditFind->clear();
    // Clearing the field emits no returnPressed(), so the find is started here, and beforeFind()
    // goes out as well.
    findClicked();
}

// The page slots need no test for the first or last page: the model returns unchanged there.
void DataTable::RClicked()
{
    if (m_ready)
        m_model->nextPage();
}

void DataTable::RRClicked()
{
    if (m_ready)
        m_model->lastPage();
}

void DataTable::LClicked()
{
    if (m_ready)
        m_model->previousPage();
}

void DataTable::LLClicked()
{
    if (m_ready)
        m_model->firstPage();
}

void DataTable::setPageLabelText(int firstDataNum, int lastDataNum)
{
    if (!m_ready)
        return;
    // An empty result arrives as 1 and 0.
    if (lastDataNum < firstDataNum) {
        m_form->labelPages->setText(QStringLiteral("         "));
        return;
    }
    const int total = m_model->filteredRowCount();
    const QString of = needsSeBeforeNumber(total) ? tr(" ze ") : tr(" z ");
    m_form->labelPages->setText(QString::number(firstDataNum) + tr(" - ") + QString::number(lastDataNum) + of
                                + QString::number(total));
}

void DataTable::recountSize()
{
    m_view->resizeColumnsToContents();
    int width = 70;
    int height = 100;
    if (m_model) {
        // Without a dialog the check-box and detail columns are left out: with 3 data columns,
        // columns 1 to 3 are summed. A hidden column has width 0.
        const int firstColumn = m_detailDialog ? 0 : 1;
        const int endColumn = m_detailDialog ? m_model->columnCount() : 1 + m_model->dataColumnCount();
        for (int c = firstColumn; c < endColumn; ++c)
            width += m_view->columnWidth(c);
        // Runs over a full page, but rows the view does not have count 0, so a short page gives a
        // smaller height.
        for (int r = 0; r < m_model->pageSize(); ++r)
            height += m_view->rowHeight(r);
    }
    width = qBound(minimumWidth(), width, maximumWidth());
    height = qBound(minimumHeight(), height, maximumHeight());
    m_preferredSize = QSize(width, height);
}

void DataTable::keyPressEvent(QKeyEvent *event)
{
    // Every key is taken here so nothing reaches the window around the table.
    event->accept();
    if (!m_ready)
        return;
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    // Return in the find field has already run the find through returnPressed.
    if (focusWidget() == m_form->lineEditFind)
        return;
    findClicked();
}

} // namespace zt
