/*
 * Lets the user edit the answers of one question as a table of widgets, on copies that go back to
 * the caller's list only with OK. The model supplies nothing but the row count and headings; each
 * visible cell is a widget that setupRow places and that writes straight into its row record.
 * Buttons and radio buttons carry their row number as a property, so any change of order or count
 * must be followed by setupRow for the rows concerned. Widgets bound to a record have to be
 * released through clearRow before the record is deleted.
 */
#include "templates/secretquiz/tmpl14question.h"

#include "common/dialogs/modaldialogs.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/rowarrows.h"
#include "common/widgets/centerwidget.h"
#include "common/widgets/lineeditval.h"
#include "dialogs/dialogwindowhost.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The values are the column numbers of the view, and the last one is their count. The widths in
// the constructor follow this order, so a new column needs an entry there too.
enum Tmpl14AnswerColumn {
    Tmpl14AnsDelete,
    Tmpl14AnsRight,
    Tmpl14AnsLetter,
    Tmpl14AnsText,
    Tmpl14AnsUp,
    Tmpl14AnsDown,
    Tmpl14AnsColumns
};

// Name of the property that setupRow sets on the row's buttons and senderRow reads back.
const char tmpl14questionRowProperty[] = "r";

} // namespace

// Converts the two images into pixmaps for the normal state and makes greyed ones for the ends of
// the table. The images belong to this function once they are made and are deleted after the
// pixmaps have been built from them.
Tmpl14RowArrows Tmpl14RowArrows::make()
{
    QImage *up = nullptr;
    QImage *down = nullptr;
    makeRowArrowImages(&up, &down);
    Tmpl14RowArrows arrows;
    arrows.up = QPixmap::fromImage(*up);
    arrows.down = QPixmap::fromImage(*down);
    arrows.upDisabled = QPixmap::fromImage(fadedGrayImage(*up));
    arrows.downDisabled = QPixmap::fromImage(fadedGrayImage(*down));
    delete up;
    delete down;
    return arrows;
}

// Keeps the pointer to the dialog's list and owns none of it, so the list must outlive the model's
// use.
Tmpl14QuestionModel::Tmpl14QuestionModel(QList<Tmpl14AnswerRow *> *rows, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
}

// A valid parent means a cell, and cells of a table have no children, so the count there is 0.
int Tmpl14QuestionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows->size();
}

int Tmpl14QuestionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Tmpl14AnsColumns;
}

// Empty for every cell, as the widgets on top show the content; any text given here would be
// painted beneath them.
QVariant Tmpl14QuestionModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

// Only the three columns with content have a heading; the delete and arrow columns stay blank.
QVariant Tmpl14QuestionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Tmpl14AnsRight:
        return tr("OK");
    case Tmpl14AnsLetter:
        return tr("Znak");
    case Tmpl14AnsText:
        return tr("Text");
    default:
        return QVariant();
    }
}

Tmpl14Question::Tmpl14Question(QList<Tmpl14AnswerData> &answers, const QPixmap &upPixmap, const QPixmap &downPixmap,
                               const QPixmap &upDisabledPixmap, const QPixmap &downDisabledPixmap, QWidget *parent)
    : QDialog(parent), m_answers(answers), m_up(upPixmap), m_down(downPixmap), m_upDisabled(upDisabledPixmap),
      m_downDisabled(downDisabledPixmap), m_help(QStringLiteral("pages/instmpl14cfg.html#answer"))
{
    // Each answer gets a record of its own on the heap. The edit fields keep pointers into the
    // record, and these stay valid when the list of pointers grows or is reordered.
    for (const Tmpl14AnswerData &answer : answers) {
        auto *row = new Tmpl14AnswerRow;
        row->answer = answer;
        m_rows.append(row);
    }

    setObjectName(QStringLiteral("Tmpl14Question"));
    setWindowTitle(tr("Odpovědi"));
    resize(800, 300);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setShowGrid(false);
    verticalLayout->addWidget(tableView);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *newAnswerButton = new QPushButton(tr("Nová odpověď"), this);
    newAnswerButton->setObjectName(QStringLiteral("newAnswerButton"));
    horizontalLayout->addWidget(newAnswerButton);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    horizontalLayout->addWidget(keybButton);
    auto *cancelButton = new QPushButton(tr("Storno"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    horizontalLayout->addWidget(cancelButton);
    auto *saveButton = new QPushButton(tr("OK"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    horizontalLayout->addWidget(saveButton);
    verticalLayout->addLayout(horizontalLayout);
    // Connects the on_..._clicked slots by object name, so the buttons must exist and be named by
    // now, and renaming one cuts it off from its slot.
    QMetaObject::connectSlotsByName(this);
    setupDialogKeybButton(keybButton, false);

    m_model = new Tmpl14QuestionModel(&m_rows, this);
    tableView->setModel(m_model);
    tableView->verticalHeader()->hide();
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->horizontalHeader()->setMinimumSectionSize(10);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl14Question::slot_vsbRangeChanged);
    // Start widths in the order of the column enum; fitColumns later replaces the one for the
    // text.
    const int widths[Tmpl14AnsColumns] = {17, 25, 40, 172, 17, 17};
    for (int column = 0; column < Tmpl14AnsColumns; ++column)
        tableView->setColumnWidth(column, widths[column]);
    // Comes after setModel, because a cell widget is placed by an index of the view's model.
    for (int row = 0; row < m_rows.size(); ++row)
        setupRow(row);
}

// The child widgets are destroyed later, by the base class, when the records are already gone;
// unbinding the fields here keeps them from writing into freed memory.
Tmpl14Question::~Tmpl14Question()
{
    // The cell widgets write into the rows: they go first.
    for (int row = 0; row < m_rows.size(); ++row)
        clearRow(row);
    qDeleteAll(m_rows);
}

// The help sees each event first, and the dialog handles it as usual afterwards, whatever the help
// did with it.
bool Tmpl14Question::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void Tmpl14Question::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitColumns();
}

void Tmpl14Question::slot_vsbRangeChanged(int, int)
{
    fitColumns();
}

// Gives the text column what the other columns leave over. With a content width of 780 and the
// start widths 17, 25, 40, 17 and 17, which add up to 116, the text gets 664. It does not go below
// 20, even if the columns then need more room than there is.
void Tmpl14Question::fitColumns()
{
    QHeaderView *header = tableView->horizontalHeader();
    int free = tableView->contentsRect().width();
    for (int column : {Tmpl14AnsDelete, Tmpl14AnsRight, Tmpl14AnsLetter, Tmpl14AnsUp, Tmpl14AnsDown})
        free -= header->sectionSize(column);
    // A maximum other than 0 means there is something to scroll, so the bar takes its part of the
    // width.
    if (tableView->verticalScrollBar()->maximum() != 0)
        free -= tableView->verticalScrollBar()->sizeHint().width();
    header->resizeSection(Tmpl14AnsText, qMax(free, 20));
}

// Releases all widgets of one row and drops the pointer to its radio button, which the toggle slot
// would otherwise still use. The record itself stays.
void Tmpl14Question::clearRow(int row)
{
    for (int column = 0; column < Tmpl14AnsColumns; ++column) {
        const QModelIndex index = m_model->index(row, column);
        // The view deletes the old widget later: unbind it now.
        if (auto *field = qobject_cast<LineEditVal *>(tableView->indexWidget(index)))
            field->setValue(nullptr);
        tableView->setIndexWidget(index, nullptr);
    }
    if (row >= 0 && row < m_rows.size())
        m_rows.at(row)->radio = nullptr;
}

// Builds all widgets of a row afresh and replaces the ones there. The row number, the bindings and
// the state of the arrows are fixed at this point, so it has to be called again when the row's
// position or its being first or last changes.
void Tmpl14Question::setupRow(int row)
{
    Tmpl14AnswerRow *record = m_rows.at(row);
    const auto place = [this, row](int column, QWidget *widget) {
        tableView->setIndexWidget(m_model->index(row, column), widget);
    };
    const QString n = QString::number(row);

    auto *radio = new QRadioButton;
    radio->setObjectName(QStringLiteral("right_") + n);
    // Being exclusive is handled in slot_radioButton_toggled, across the rows. It also means that
    // a click on the checked button clears it, so a question can be left without a right answer.
    radio->setAutoExclusive(false);
    // Set before the signal is connected, so that building a row does not run the slot.
    radio->setChecked(record->answer.right);
    radio->setProperty(tmpl14questionRowProperty, row);
    record->radio = radio;
    connect(radio, &QRadioButton::toggled, this, &Tmpl14Question::slot_radioButton_toggled);
    place(Tmpl14AnsRight, new CenterWidget(radio, 0));

    auto *letter = new LineEditVal(&record->answer.letter);
    letter->setObjectName(QStringLiteral("letter_") + n);
    // Two characters leave room for "ch"; any other pair is taken as "_" when the word is built.
    letter->setMaxLength(2);
    letter->setAlignment(Qt::AlignCenter);
    // Queued, so the text is selected after the field has dealt with the focus or mouse event,
    // which could otherwise undo the selection.
    connect(letter, &LineEditVal::signal_focusIn, letter, &QLineEdit::selectAll, Qt::QueuedConnection);
    connect(letter, &LineEditVal::signal_mouseReleased, letter, &QLineEdit::selectAll, Qt::QueuedConnection);
    place(Tmpl14AnsLetter, letter);

    auto *text = new LineEditVal(&record->answer.text);
    text->setObjectName(QStringLiteral("text_") + n);
    place(Tmpl14AnsText, text);

    auto *up = new QToolButton;
    up->setObjectName(QStringLiteral("up_") + n);
    // The first row cannot go up and the last cannot go down; a single row has both arrows
    // disabled.
    const bool first = row == 0;
    up->setIcon(QIcon(first ? m_upDisabled : m_up));
    up->setEnabled(!first);
    auto *down = new QToolButton;
    down->setObjectName(QStringLiteral("down_") + n);
    const bool last = row + 1 == m_rows.size();
    down->setIcon(QIcon(last ? m_downDisabled : m_down));
    down->setEnabled(!last);
    auto *del = new QToolButton;
    del->setObjectName(QStringLiteral("delete_") + n);
    del->setText(QStringLiteral("\u00d7"));
    for (QToolButton *button : {up, down, del})
        button->setProperty(tmpl14questionRowProperty, row);
    connect(up, &QToolButton::clicked, this, &Tmpl14Question::rowButUp);
    connect(down, &QToolButton::clicked, this, &Tmpl14Question::rowButDw);
    connect(del, &QToolButton::clicked, this, &Tmpl14Question::rowButDel);
    place(Tmpl14AnsUp, up);
    place(Tmpl14AnsDown, down);
    place(Tmpl14AnsDelete, del);
}

// Gives the row of the button whose signal is being handled, or -1 when there is no sender, no
// number or a number outside the list. Works only inside a slot called by a signal.
int Tmpl14Question::senderRow() const
{
    const QObject *from = sender();
    if (!from)
        return -1;
    bool ok = false;
    const int row = from->property(tmpl14questionRowProperty).toInt(&ok);
    return ok && row >= 0 && row < m_rows.size() ? row : -1;
}

// Checking one button clears the flag and the button in all other rows, while unchecking touches
// just its own row. The row is found by the button itself and not by its number.
void Tmpl14Question::slot_radioButton_toggled(bool checked)
{
    const QObject *from = sender();
    for (Tmpl14AnswerRow *row : m_rows) {
        if (row->radio == from) {
            row->answer.right = checked;
        } else if (checked) {
            row->answer.right = false;
            if (row->radio && row->radio->isChecked()) {
                // Without the blocker, clearing this button would enter the slot again for the
                // other row.
                const QSignalBlocker quiet(row->radio);
                row->radio->setChecked(false);
            }
        }
    }
}

void Tmpl14Question::on_newAnswerButton_clicked()
{
    const int n = m_rows.size();
    // The model has to announce the new row before the list grows and close the change after it,
    // or the view's idea of the rows would not match the list.
    m_model->beginAddRow(n);
    m_rows.append(new Tmpl14AnswerRow);
    m_model->endAddRow();
    // The former last row needs its down arrow enabled, now that a row follows it.
    if (n > 0)
        setupRow(n - 1);
    setupRow(n);
    // Selecting is allowed just long enough to go to the new row, then switched off and cleared so
    // that no row stays highlighted.
    tableView->setSelectionMode(QAbstractItemView::ContiguousSelection);
    tableView->selectRow(n);
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    tableView->clearSelection();
}

void Tmpl14Question::rowButDel()
{
    // Taken before the question box opens, while the sender is certain to be the clicked button.
    const int row = senderRow();
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (row < 0 || row >= m_rows.size())
        return;
    // The widgets bound to the row go before the row does.
    clearRow(row);
    m_model->beginTakeRow(row);
    Tmpl14AnswerRow *removed = m_rows.takeAt(row);
    m_model->endTakeRow();
    // With the last row gone, the one before it becomes last and loses its down arrow. Otherwise
    // the rows from here on have moved up by one and need new numbers: deleting row 0 of three
    // rebuilds rows 0 and 1. When the only row goes, nothing is rebuilt.
    if (row == m_rows.size()) {
        if (row > 0)
            setupRow(row - 1);
    } else {
        for (int r = row; r < m_rows.size(); ++r)
            setupRow(r);
    }
    // Deleted at the very end, when no widget and no list entry refers to it any more.
    delete removed;
}

// Stops for the first row as well as for the -1 of an unknown sender.
void Tmpl14Question::rowButUp()
{
    const int row = senderRow();
    if (row <= 0)
        return;
    // Only the pointers change places and the row count stays, so the model needs no notice;
    // rebuilding both rows puts the records under their new positions.
    m_rows.swapItemsAt(row - 1, row);
    setupRow(row - 1);
    setupRow(row);
}

// The mirror of rowButUp; the test against the next index keeps the last row where it is.
void Tmpl14Question::rowButDw()
{
    const int row = senderRow();
    if (row < 0 || row + 1 >= m_rows.size())
        return;
    m_rows.swapItemsAt(row, row + 1);
    setupRow(row);
    setupRow(row + 1);
}

// The caller's list has not been touched up to here, so dropping the dialog drops all edits.
void Tmpl14Question::on_cancelButton_clicked()
{
    reject();
}

// Replaces the whole list with the rows in their present order, which carries over edits, moves,
// additions and deletions at once. This is done before accept, so the list is complete when the
// caller learns of the result.
void Tmpl14Question::on_saveButton_clicked()
{
    m_answers.clear();
    for (const Tmpl14AnswerRow *row : m_rows)
        m_answers.append(row->answer);
    accept();
}

} // namespace zt
