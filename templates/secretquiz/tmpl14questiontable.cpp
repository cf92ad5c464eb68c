/*
 * Puts live widgets into the cells of a table and keeps them in step with a list of question
 * records that the caller keeps. The model supplies the row and column counts, the headings and
 * the order numbers, while the texts and buttons are cell widgets that setupRow builds and ties to
 * one record and one row number. After an insert, a removal or a swap, the rows whose record,
 * number or arrows changed are therefore built again. Changes go out through solutionChanged, so
 * that the owner can refresh what depends on them.
 */
#include "templates/secretquiz/tmpl14questiontable.h"

#include "common/dialogs/modaldialogs.h"
#include "common/widgets/lineeditval.h"

#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace zt {

namespace {

const char tmpl14questiontableRowProperty[] = "r";

} // namespace

Tmpl14DialogModel::Tmpl14DialogModel(QList<Tmpl14QuestionData *> *questions) : m_questions(questions) {}

int Tmpl14DialogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_questions->size();
}

int Tmpl14DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Tmpl14QuestionTable::Columns;
}

QVariant Tmpl14DialogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_questions->size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // Order is the only column drawn from the model; the other cells are covered by widgets and
    // give no text.
    if (role != Qt::DisplayRole || index.column() != Tmpl14QuestionTable::Order)
        return QVariant();
    if (tmpl14IsGap(*m_questions->at(index.row())))
        return QVariant();
    // The number counts the questions with text above this row, plus one. With the rows text, gap,
    // text the column reads "1.", nothing, "2.".
    int number = 1;
    for (int row = 0; row < index.row(); ++row)
        if (!tmpl14IsGap(*m_questions->at(row)))
            ++number;
    return QString::number(number) + QLatin1Char('.');
}

QVariant Tmpl14DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == Tmpl14QuestionTable::Order)
        return tr("Pořadí");
    if (section == Tmpl14QuestionTable::Text)
        return tr("Otázka");
    return QVariant();
}

void Tmpl14DialogModel::layoutChangedNow()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void Tmpl14DialogModel::numbersChanged()
{
    // One text that becomes empty shifts every number below it, so the whole column is announced.
    // An empty list has no last row to name, hence the test.
    if (!m_questions->isEmpty())
        emit dataChanged(index(0, Tmpl14QuestionTable::Order),
                         index(m_questions->size() - 1, Tmpl14QuestionTable::Order));
}

// Becomes a child of the owner and is destroyed with it. No cell widgets are made here: records
// already in the list need a call to setupRows.
Tmpl14QuestionTable::Tmpl14QuestionTable(QTableView *table, Tmpl14DialogModel *model,
                                         QList<Tmpl14QuestionData *> *questions, QWidget *owner)
    : QObject(owner), m_table(table), m_model(model), m_questions(questions), m_owner(owner),
      m_arrows(Tmpl14RowArrows::make())
{
}

void Tmpl14QuestionTable::setupRows()
{
    for (int row = 0; row < m_questions->size(); ++row)
        setupRow(row);
}

void Tmpl14QuestionTable::clearRow(int row)
{
    // The Order cell has no widget, so the cast gives null there and nothing is unbound.
    for (int column = 0; column < Columns; ++column) {
        const QModelIndex index = m_model->index(row, column);
        // The view deletes the old widget later: unbind it now.
        if (auto *field = qobject_cast<LineEditVal *>(m_table->indexWidget(index)))
            field->setValue(nullptr);
        m_table->setIndexWidget(index, nullptr);
    }
}

void Tmpl14QuestionTable::setupRow(int row)
{
    Tmpl14QuestionData *question = m_questions->at(row);
    const QString n = QString::number(row);
    const auto place = [this, row](int column, QWidget *widget) {
        m_table->setIndexWidget(m_model->index(row, column), widget);
    };

    // On a rebuild the old field is still bound to a record and outlives this call, so it must let
    // go before a new field takes over the cell. A row built for the first time has no field here.
    if (auto *old = qobject_cast<LineEditVal *>(m_table->indexWidget(m_model->index(row, Text))))
        old->setValue(nullptr);
    auto *text = new LineEditVal(&question->text);
    text->setObjectName(QStringLiteral("question_") + n);
    // Connected after construction, so whatever text the field starts with is not announced as a
    // change.
    connect(text, &QLineEdit::textChanged, this, &Tmpl14QuestionTable::solutionChanged);

    auto *answers = new QToolButton;
    answers->setText(tr("Odpovědi"));
    answers->setObjectName(QStringLiteral("answers_") + n);
    auto *up = new QToolButton;
    up->setObjectName(QStringLiteral("up_") + n);
    const bool first = row == 0;
    up->setEnabled(!first);
    up->setIcon(QIcon(first ? m_arrows.upDisabled : m_arrows.up));
    auto *down = new QToolButton;
    down->setObjectName(QStringLiteral("down_") + n);
    const bool last = row + 1 == m_questions->size();
    down->setEnabled(!last);
    down->setIcon(QIcon(last ? m_arrows.downDisabled : m_arrows.down));
    auto *del = new QToolButton;
    del->setText(QStringLiteral("\u00d7"));
    del->setObjectName(QStringLiteral("delete_") + n);
    // The row number is stored on the buttons and not looked up at click time. Any step that
    // shifts rows must rebuild them, or their buttons would act on the wrong question.
    for (QToolButton *button : {answers, up, down, del})
        button->setProperty(tmpl14questiontableRowProperty, row);
    connect(answers, &QToolButton::clicked, this, &Tmpl14QuestionTable::rowButAnswers);
    connect(up, &QToolButton::clicked, this, &Tmpl14QuestionTable::rowButUp);
    connect(down, &QToolButton::clicked, this, &Tmpl14QuestionTable::rowButDw);
    connect(del, &QToolButton::clicked, this, &Tmpl14QuestionTable::rowButDel);

    place(Text, text);
    place(Delete, del);
    place(Answers, answers);
    place(Up, up);
    place(Down, down);
}

void Tmpl14QuestionTable::makeRowCurrent(int row)
{
    // The view selects nothing in NoSelection mode, so the mode is lifted for the call. Clearing
    // the selection afterwards leaves the current index on the row.
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->selectRow(row);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->clearSelection();
}

int Tmpl14QuestionTable::senderRow() const
{
    // Works only inside a slot called by a button's signal. A direct call, a missing property or a
    // number outside the list gives -1.
    const QObject *from = sender();
    if (!from)
        return -1;
    bool ok = false;
    const int row = from->property(tmpl14questiontableRowProperty).toInt(&ok);
    return ok && row >= 0 && row < m_questions->size() ? row : -1;
}

void Tmpl14QuestionTable::addQuestion()
{
    const int n = m_questions->size();
    m_model->beginAddRow(n);
    m_questions->append(new Tmpl14QuestionData);
    m_model->endAddRow();
    // The former last row can now move down, so it is rebuilt to enable its down button.
    if (n > 0)
        setupRow(n - 1);
    setupRow(n);
    makeRowCurrent(n);
}

void Tmpl14QuestionTable::rowButDel()
{
    // Read before the question is asked, because the sender is known only while this slot handles
    // the click. The row is tested after the dialog, whose event loop may have let the list
    // change.
    const int row = senderRow();
    if (modalWarning(m_owner, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (row < 0 || row >= m_questions->size())
        return;
    // The widgets bound to the record go before the record does.
    clearRow(row);
    m_model->beginTakeRow(row);
    Tmpl14QuestionData *removed = m_questions->takeAt(row);
    m_model->endTakeRow();
    const int n = m_questions->size();
    // After the last row goes, only the new last one changes: its down button turns grey.
    // Otherwise the rows from the gap on have moved up by one and need new numbers: deleting row 1
    // of 4 rebuilds rows 1 and 2, while row 0 stays as it is.
    if (row == n) {
        if (row > 0)
            setupRow(row - 1);
    } else {
        for (int r = row; r < n; ++r)
            setupRow(r);
    }
    delete removed;
    emit solutionChanged();
}

void Tmpl14QuestionTable::rowButUp()
{
    const int row = senderRow();
    if (row <= 0)
        return;
    // Only the pointers trade places, without a model signal, so both rows get new widgets bound
    // to their new records. The order numbers are repainted when the owner reacts to
    // solutionChanged with numbersChanged.
    m_questions->swapItemsAt(row - 1, row);
    setupRow(row - 1);
    setupRow(row);
    emit solutionChanged();
}

void Tmpl14QuestionTable::rowButDw()
{
    const int row = senderRow();
    if (row < 0 || row + 1 >= m_questions->size())
        return;
    m_questions->swapItemsAt(row, row + 1);
    setupRow(row + 1);
    setupRow(row);
    emit solutionChanged();
}

void Tmpl14QuestionTable::rowButAnswers()
{
    const int row = senderRow();
    if (row < 0)
        return;
    // The editor keeps references to the answers and to the arrow pictures; both outlive it, as it
    // ends with this slot.
    Tmpl14Question editor(m_questions->at(row)->answers, m_arrows.up, m_arrows.down, m_arrows.upDisabled,
                          m_arrows.downDisabled, m_owner);
    execModalDialog(&editor);
    // Sent whatever the dialog returned, so a cancelled edit causes one harmless refresh.
    emit solutionChanged();
}

void Tmpl14QuestionTable::fitColumns()
{
    QHeaderView *header = m_table->horizontalHeader();
    // This width still includes the vertical scroll bar, which is taken off below when there is
    // something to scroll. With 400 pixels and the others at 18, 60, 74, 18 and 18, the text gets
    // 212; it never gets less than 20.
    int w = m_table->contentsRect().width();
    for (int column : {Delete, Order, Answers, Up, Down})
        w -= header->sectionSize(column);
    if (m_table->verticalScrollBar()->maximum() != 0)
        w -= m_table->verticalScrollBar()->sizeHint().width();
    header->resizeSection(Text, qMax(w, 20));
}

} // namespace zt
