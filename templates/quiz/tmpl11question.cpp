/*
 * Edits the list of answers of one question in a table of live widgets, one row per answer. The
 * constructor copies the answers into heap records, and the cell widgets hold pointers into these
 * records, so most edits land there without passing through the model, which supplies only counts
 * and headers. Buttons carry their row number as a property, which the slots read back; after a
 * row is added, removed or moved, the cells concerned are therefore built again. Only the OK
 * button writes the records back to the caller's list; cancelling leaves that list as it was.
 */
#include "templates/quiz/tmpl11question.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/widgets/centerwidget.h"
#include "common/widgets/checkboxval.h"
#include "common/widgets/fileselect.h"
#include "common/widgets/lineeditval.h"
#include "dialogs/dialogwindowhost.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace zt {

namespace {

// The order fixes the column positions on screen, and the widths array in the constructor follows
// it entry by entry. Tmpl11QColumns must stay last, because it serves as the column count.
enum Tmpl11QuestionColumn {
    Tmpl11QColDelete,
    Tmpl11QColRight,
    Tmpl11QColText,
    Tmpl11QColImage,
    Tmpl11QColSound,
    Tmpl11QColVideo,
    Tmpl11QColUp,
    Tmpl11QColDown,
    Tmpl11QColumns
};

// The row number goes into the property "r", which tmpl11SenderRow reads on a click. It is a
// snapshot: when the row moves, the button must be rebuilt or it acts on the wrong answer.
QPushButton *tmpl11questionCellButton(int row)
{
    auto *button = new QPushButton;
    button->setMinimumHeight(26);
    button->setMaximumWidth(26);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("r", row);
    return button;
}

} // namespace

// QColor::name() yields #rrggbb, so the alpha part is not shown: red at half opacity still paints
// the button #ff0000.
void setColorButtonStyle(QWidget *button, const QColor &colour)
{
    button->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

// Empties the cells of one row while the row still exists in the model, since the widgets are
// looked up by index. The parameter clicked is the widget whose signal is being handled, or null.
void clearTmpl11RowWidgets(QTableView *table, int row, QObject *clicked)
{
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        const QModelIndex index = table->model()->index(row, column);
        // Taking the widget out of the view may already destroy it; the QPointer then turns null
        // and the second check prevents a double delete.
        QPointer<QWidget> widget = table->indexWidget(index);
        if (!widget)
            continue;
        table->setIndexWidget(index, nullptr);
        if (!widget)
            continue;
        // The clicked button is still inside its own signal emission, so its deletion waits for
        // the event loop. The others go at once, because they point into a record that the caller
        // may free next.
        if (widget == clicked)
            widget->deleteLater();
        else
            delete widget;
    }
}

// Brings a row into view by making it current. Selection is normally switched off in the table, so
// a selecting mode is lent for the one call and the highlight is removed afterwards.
void showTmpl11Row(QTableView *table, int row)
{
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->selectRow(row);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->clearSelection();
}

// Returns -1 for no sender, for a sender without a numeric "r" and for a number outside the list.
// With count 3, "r" = 2 gives 2 and "r" = 3 gives -1.
int tmpl11SenderRow(const QObject *sender, int count)
{
    if (!sender)
        return -1;
    bool ok = false;
    const int row = sender->property("r").toInt(&ok);
    return ok && row >= 0 && row < count ? row : -1;
}

// The model keeps a pointer to the dialog's own list, not a copy, so the list must outlive it and
// each insertion or removal must be bracketed by the begin and end calls.
Tmpl11QuestionModel::Tmpl11QuestionModel(const QList<Tmpl11AnswerRow *> *rows) : m_rows(rows) {}

QModelIndex Tmpl11QuestionModel::index(int row, int column, const QModelIndex &) const
{
    // No range check is made here and no pointer is stored; callers pass rows and columns that
    // exist.
    return createIndex(row, column, nullptr);
}

QModelIndex Tmpl11QuestionModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int Tmpl11QuestionModel::rowCount(const QModelIndex &) const
{
    return m_rows->size();
}

int Tmpl11QuestionModel::columnCount(const QModelIndex &) const
{
    return Tmpl11QColumns;
}

// Stays empty for all roles because the index widgets draw the cells' content.
QVariant Tmpl11QuestionModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

// The delete, up and down columns fall to the default case and get no title.
QVariant Tmpl11QuestionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Tmpl11QColRight:
        return tr("Ok");
    case Tmpl11QColText:
        return tr("Text");
    case Tmpl11QColImage:
        return tr("Obrázek");
    case Tmpl11QColSound:
        return tr("Zvuk");
    case Tmpl11QColVideo:
        return tr("Video");
    default:
        return QVariant();
    }
}

Tmpl11Question::Tmpl11Question(bool multiple, QList<Tmpl11AnswerData> *answers, const QString &imageCaption,
                               const QString &imageFilter, const QString &soundCaption, const QString &soundFilter,
                               const QString &videoCaption, const QString &videoFilter, const QPixmap &upPixmap,
                               const QPixmap &downPixmap, const QPixmap &upDisabledPixmap,
                               const QPixmap &downDisabledPixmap, const QDir &exerciseFolder, QWidget *parent)
    : QDialog(parent), m_help(QStringLiteral("pages/instmpl11cfg.html#answer")), m_multiple(multiple),
      m_answers(answers), m_imageCaption(imageCaption), m_imageFilter(imageFilter), m_soundCaption(soundCaption),
      m_soundFilter(soundFilter), m_videoCaption(videoCaption), m_videoFilter(videoFilter), m_up(upPixmap),
      m_down(downPixmap), m_upDisabled(upDisabledPixmap), m_downDisabled(downDisabledPixmap),
      m_folder(exerciseFolder)
{
    // Each record is a copy, so edits do not reach the caller's list before OK. The radio pointer
    // stays null until setRowWidgets fills it.
    for (const Tmpl11AnswerData &answer : *answers)
        m_rows.append(new Tmpl11AnswerRow{answer, nullptr});
    // The form comes first: connectSlotsByName finds the buttons by the object names given there,
    // and the table and keybButton must exist for the lines that follow.
    setupForm();
    QMetaObject::connectSlotsByName(this);
    setupDialogKeybButton(keybButton, false);

    m_model = new Tmpl11QuestionModel(&m_rows);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    // Lowered before the widths are set, as a larger minimum would widen the 17 pixel columns.
    m_table->horizontalHeader()->setMinimumSectionSize(10);
    const int widths[Tmpl11QColumns] = {17, 25, 172, 170, 170, 170, 17, 17};
    for (int column = 0; column < Tmpl11QColumns; ++column)
        m_table->setColumnWidth(column, widths[column]);
    connect(m_table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl11Question::slot_vsbRangeChanged);
    for (int row = 0; row < m_rows.size(); ++row)
        setRowWidgets(row);
}

Tmpl11Question::~Tmpl11Question()
{
    // The cell widgets point into the rows: they go first.
    m_table->setModel(nullptr);
    qDeleteAll(m_rows);
    m_rows.clear();
    // The model was created without a parent and a view does not own its model, so it is deleted
    // by hand.
    delete m_model;
}

// The names newAnswerButton, selAllFont, cancelButton and saveButton are bound to the
// on_..._clicked slots; renaming one disconnects its button without a compile error.
void Tmpl11Question::setupForm()
{
    setObjectName(QStringLiteral("Tmpl11Question"));
    setWindowTitle(tr("Odpovědi"));
    resize(800, 300);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setShowGrid(false);
    verticalLayout->addWidget(m_table);

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *newAnswer = new QPushButton(tr("Nová odpověď"));
    newAnswer->setObjectName(QStringLiteral("newAnswerButton"));
    horizontalLayout->addWidget(newAnswer);
    selAllFont = new QPushButton;
    selAllFont->setObjectName(QStringLiteral("selAllFont"));
    selAllFont->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/text.png")));
    selAllFont->setIconSize(QSize(22, 22));
    selAllFont->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    selAllFont->setMaximumSize(26, 26);
    // Disabled while there are no answers; setRowWidgets enables it and rowButDel disables it
    // again after the last removal.
    selAllFont->setEnabled(false);
    horizontalLayout->addWidget(selAllFont);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    horizontalLayout->addWidget(keybButton);
    auto *cancel = new QPushButton(tr("Storno"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    horizontalLayout->addWidget(cancel);
    auto *save = new QPushButton(tr("OK"));
    save->setObjectName(QStringLiteral("saveButton"));
    horizontalLayout->addWidget(save);
    verticalLayout->addLayout(horizontalLayout);
}

// Builds all eight cells of a row, replacing those already there. Row number, object names, record
// pointers and arrow states are fixed at this moment, so it must run again whenever the row's
// position, or its being first or last, changes.
void Tmpl11Question::setRowWidgets(int row)
{
    Tmpl11AnswerRow *record = m_rows.at(row);
    const QString n = QString::number(row);
    const auto place = [this, row](int column, QWidget *widget) {
        m_table->setIndexWidget(m_model->index(row, column), widget);
    };
    selAllFont->setEnabled(true);

    QWidget *mark = nullptr;
    // With several right answers allowed, the check box works directly on the record's flag.
    // Otherwise a radio button is used and slot_radioButton_toggled keeps at most one answer right
    // when one is switched on.
    if (m_multiple) {
        mark = new CheckBoxVal(&record->answer.right);
        record->radio = nullptr;
    } else {
        auto *radio = new QRadioButton;
        // Automatic exclusivity works only among children of one parent, and each radio sits in
        // its own cell. It would also refuse to uncheck a lone button, which the toggled slot has
        // to do.
        radio->setAutoExclusive(false);
        // Set before the signal is connected, so that building a row does not run the slot and
        // clear the other answers.
        radio->setChecked(record->answer.right);
        record->radio = radio;
        connect(radio, &QRadioButton::toggled, this, &Tmpl11Question::slot_radioButton_toggled);
        mark = radio;
    }
    mark->setObjectName(QStringLiteral("right_") + n);
    place(Tmpl11QColRight, new CenterWidget(mark, 0));

    auto *textCell = new QWidget;
    auto *textLayout = new QHBoxLayout(textCell);
    textLayout->setSpacing(0);
    textLayout->setContentsMargins(0, 0, 0, 0);
    auto *text = new LineEditVal(&record->answer.text);
    text->setObjectName(QStringLiteral("text_") + n);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    textLayout->addWidget(text);
    QPushButton *font = tmpl11questionCellButton(row);
    font->setObjectName(QStringLiteral("font_") + n);
    font->setIcon(QIcon(*textIconPixmap()));
    font->setIconSize(QSize(22, 22));
    connect(font, &QPushButton::clicked, this, &Tmpl11Question::rowButSelFont);
    textLayout->addWidget(font);
    QPushButton *colour = tmpl11questionCellButton(row);
    colour->setObjectName(QStringLiteral("color_") + n);
    setColorButtonStyle(colour, record->answer.color);
    connect(colour, &QPushButton::clicked, this, &Tmpl11Question::rowButSelCol);
    textLayout->addWidget(colour);
    QPushButton *background = tmpl11questionCellButton(row);
    background->setObjectName(QStringLiteral("bgColor_") + n);
    setColorButtonStyle(background, record->answer.bgColor);
    connect(background, &QPushButton::clicked, this, &Tmpl11Question::rowButSelBgCol);
    textLayout->addWidget(background);
    place(Tmpl11QColText, textCell);

    auto *image = new FileSelect(&record->answer.image, m_imageCaption, &lastImageFolder(), m_imageFilter, m_folder,
                                 QStringLiteral("images"), 1600, 1200);
    image->setObjectName(QStringLiteral("image_") + n);
    place(Tmpl11QColImage, image);
    auto *sound = new FileSelect(&record->answer.audio, m_soundCaption, &lastAudioFolder(), m_soundFilter, m_folder,
                                 QStringLiteral("audio"), 0, 0);
    sound->setObjectName(QStringLiteral("sound_") + n);
    place(Tmpl11QColSound, sound);
    auto *video = new FileSelect(&record->answer.video, m_videoCaption, &lastVideoFolder(), m_videoFilter, m_folder,
                                 QStringLiteral("video"), 0, 0);
    video->setObjectName(QStringLiteral("video_") + n);
    place(Tmpl11QColVideo, video);

    // The ends of the list cannot move further. With three rows, row 0 has no up and row 2 no
    // down; a single row has neither.
    const bool first = row == 0;
    const bool last = row + 1 == m_rows.size();
    auto *up = new QToolButton;
    up->setObjectName(QStringLiteral("up_") + n);
    up->setProperty("r", row);
    up->setIcon(QIcon(first ? m_upDisabled : m_up));
    up->setEnabled(!first);
    connect(up, &QToolButton::clicked, this, &Tmpl11Question::rowButUp);
    place(Tmpl11QColUp, up);
    auto *down = new QToolButton;
    down->setObjectName(QStringLiteral("down_") + n);
    down->setProperty("r", row);
    down->setIcon(QIcon(last ? m_downDisabled : m_down));
    down->setEnabled(!last);
    connect(down, &QToolButton::clicked, this, &Tmpl11Question::rowButDw);
    place(Tmpl11QColDown, down);
    auto *del = new QToolButton;
    del->setObjectName(QStringLiteral("delete_") + n);
    del->setProperty("r", row);
    del->setText(QStringLiteral("\u00d7"));
    connect(del, &QToolButton::clicked, this, &Tmpl11Question::rowButDel);
    place(Tmpl11QColDelete, del);
}

// The radio pointer is reset because the button is gone, and slot_radioButton_toggled would
// otherwise compare with it or call it.
void Tmpl11Question::clearRowWidgets(int row)
{
    clearTmpl11RowWidgets(m_table, row, sender());
    m_rows.at(row)->radio = nullptr;
}

void Tmpl11Question::showRow(int row)
{
    showTmpl11Row(m_table, row);
}

int Tmpl11Question::senderRow() const
{
    return tmpl11SenderRow(sender(), m_rows.size());
}

// The help object sees each event first, but its result is not used, so QDialog handles the event
// in any case.
bool Tmpl11Question::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void Tmpl11Question::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitColumns();
}

// The range changes when rows come or go, which may show or hide the scroll bar and so alter the
// width left for the columns.
void Tmpl11Question::slot_vsbRangeChanged(int, int)
{
    fitColumns();
}

// Shares the width left by the four narrow columns among text, image, sound and video. At 786
// pixels with no scroll bar and narrow columns of 17, 25, 17 and 17, 710 remain: three columns get
// 177 and the text gets 179, including the remainder of the division.
void Tmpl11Question::fitColumns()
{
    QHeaderView *header = m_table->horizontalHeader();
    int free = m_table->contentsRect().width();
    for (int column : {Tmpl11QColDelete, Tmpl11QColRight, Tmpl11QColUp, Tmpl11QColDown})
        free -= header->sectionSize(column);
    // A maximum of 0 means that all rows fit and no scroll bar takes up space.
    if (m_table->verticalScrollBar()->maximum() != 0)
        free -= m_table->verticalScrollBar()->sizeHint().width();
    const int quarter = free >> 2;
    header->resizeSection(Tmpl11QColImage, quarter);
    header->resizeSection(Tmpl11QColSound, quarter);
    header->resizeSection(Tmpl11QColVideo, quarter);
    header->resizeSection(Tmpl11QColText, free - 3 * quarter);
}

void Tmpl11Question::on_newAnswerButton_clicked()
{
    const int n = m_rows.size();
    m_model->beginAddRow(n);
    m_rows.append(new Tmpl11AnswerRow);
    m_model->endAddRow();
    // The former last row is rebuilt because its down arrow must become active. With two answers
    // before the click, row 1 is rebuilt and row 2 is new.
    if (n > 0)
        setRowWidgets(n - 1);
    setRowWidgets(n);
    showRow(n);
}

void Tmpl11Question::rowButDel()
{
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const int row = senderRow();
    if (row < 0)
        return;
    // Must precede the removal: afterwards the same index would address the next answer's widgets,
    // or none.
    clearRowWidgets(row);
    m_model->beginTakeRow(row);
    // The record lives until the function returns, past the model update and the rebuilding of the
    // cells.
    std::unique_ptr<Tmpl11AnswerRow> removed(m_rows.takeAt(row));
    m_model->endTakeRow();
    if (m_rows.isEmpty()) {
        // Only rows whose number or end position changed are rebuilt. Of three rows, removing row
        // 2 rebuilds row 1, now the last; removing row 0 rebuilds both remaining rows, now 0 and
        // 1.
        selAllFont->setEnabled(false);
    } else if (row == m_rows.size()) {
        setRowWidgets(row - 1);
    } else {
        for (int r = row; r < m_rows.size(); ++r)
            setRowWidgets(r);
    }
}

// Only the record pointers are swapped, so the answers themselves stay where they are in memory.
// Both rows are rebuilt to show their new record and arrow states. The first row and an unknown
// sender, -1, are ignored.
void Tmpl11Question::rowButUp()
{
    const int row = senderRow();
    if (row <= 0)
        return;
    m_rows.swapItemsAt(row - 1, row);
    setRowWidgets(row - 1);
    setRowWidgets(row);
}

void Tmpl11Question::rowButDw()
{
    const int row = senderRow();
    if (row < 0 || row + 1 >= m_rows.size())
        return;
    m_rows.swapItemsAt(row, row + 1);
    setRowWidgets(row);
    setRowWidgets(row + 1);
}

void Tmpl11Question::rowButSelFont()
{
    const int row = senderRow();
    // The record's font is handed over directly, so the choice is stored without a further step
    // here.
    if (row >= 0)
        chooseFont(m_rows.at(row)->answer.font, this);
}

void Tmpl11Question::rowButSelCol()
{
    const int row = senderRow();
    if (row < 0)
        return;
    Tmpl11AnswerData &answer = m_rows.at(row)->answer;
    const QColor chosen =
        modalGetColor(answer.color, this, tr("Zvol barvu textu odpovědi č. ") + QString::number(row + 1));
    // An invalid colour means that nothing was chosen, and the old one stays. A valid one goes
    // into the record and onto the clicked button, so the row needs no rebuilding.
    if (!chosen.isValid())
        return;
    answer.color = chosen;
    setColorButtonStyle(qobject_cast<QWidget *>(sender()), chosen);
}

void Tmpl11Question::rowButSelBgCol()
{
    const int row = senderRow();
    if (row < 0)
        return;
    Tmpl11AnswerData &answer = m_rows.at(row)->answer;
    const QColor chosen =
        modalGetColor(answer.bgColor, this, tr("Zvol barvu pozadí odpovědi č. ") + QString::number(row + 1));
    if (!chosen.isValid())
        return;
    answer.bgColor = chosen;
    setColorButtonStyle(qobject_cast<QWidget *>(sender()), chosen);
}

// The chooser starts from the common font if all answers share one, otherwise from the default
// QFont. Answers at 12, 12 and 14 points thus start from the default. No record changes unless
// both the question and the chooser are confirmed.
void Tmpl11Question::on_selAllFont_clicked()
{
    if (m_rows.isEmpty())
        return;
    if (modalWarning(this, tr("Nastavení fontu"), tr("Nastavit font všech odpovědí?"),
                     QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QFont font = m_rows.first()->answer.font;
    for (const Tmpl11AnswerRow *row : qAsConst(m_rows)) {
        if (row->answer.font != font) {
            font = QFont();
            break;
        }
    }
    if (!chooseFont(font, this))
        return;
    for (Tmpl11AnswerRow *row : qAsConst(m_rows))
        row->answer.font = font;
}

void Tmpl11Question::on_cancelButton_clicked()
{
    reject();
}

// Replaces the caller's whole list with the records in their present table order, so that list
// must still exist at this point. Answers left blank are written too.
void Tmpl11Question::on_saveButton_clicked()
{
    m_answers->clear();
    for (const Tmpl11AnswerRow *row : qAsConst(m_rows))
        m_answers->append(row->answer);
    accept();
}

// Switching one answer on clears the flag and button of all others: checking row 2 while row 0 is
// right leaves only row 2. Switching the right one off touches that row alone, so no answer may be
// right.
void Tmpl11Question::slot_radioButton_toggled(bool checked)
{
    const QObject *from = sender();
    for (Tmpl11AnswerRow *row : qAsConst(m_rows)) {
        if (row->radio == from) {
            row->answer.right = checked;
        } else if (checked) {
            row->answer.right = false;
            if (row->radio) {
                // Signals are blocked so that unchecking the other buttons does not enter this
                // slot again from within the loop.
                const QSignalBlocker quiet(row->radio);
                row->radio->setChecked(false);
            }
        }
    }
}

} // namespace zt
