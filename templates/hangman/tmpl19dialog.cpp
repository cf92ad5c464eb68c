/*
 * Runs the configurator's window: the page settings above and the table of questions below. Each
 * question is a heap record in m_questions, and the cell widgets work directly on its fields, so
 * config() only has to copy the records to get the current state. Widgets and buttons are made for
 * a fixed row number, so after a row is deleted or moved setupRowWidgets makes them anew for the
 * rows affected. Files pass through Tmpl19Config in both directions, with reading in
 * readConfigFile and writing in buildConfigXml.
 */
#include "templates/hangman/tmpl19dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/rowarrows.h"
#include "common/widgets/fileselect.h"
#include "common/widgets/lineeditval.h"
#include "templates/frame/tmpl11answervaluecombobox.h"
#include "templates/hangman/tmpl19form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <memory>

namespace zt {

namespace {

// The values are the column indexes in the view. Tmpl19Columns must stay last, because it gives
// the model its column count, here 7.
enum Tmpl19Column {
    Tmpl19ColDelete,
    Tmpl19ColLimit,
    Tmpl19ColAnswer,
    Tmpl19ColImage,
    Tmpl19ColHint,
    Tmpl19ColUp,
    Tmpl19ColDown,
    Tmpl19Columns
};

// Name of the property in which each row button carries its row number; setupRowWidgets sets it
// and the button slots read it through cellWidgetRow.
const char tmpl19dialogRowProperty[] = "r";

} // namespace

Tmpl19DialogModel::Tmpl19DialogModel(QList<Tmpl19Question *> *questions)
    : CellWidgetTableModel<Tmpl19Question>(questions, Tmpl19Columns)
{
}

// The delete, up and down columns fall to the default case and keep a blank heading.
QVariant Tmpl19DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Tmpl19ColLimit:
        return tr("Body");
    case Tmpl19ColAnswer:
        return tr("Odpověď");
    case Tmpl19ColImage:
        return tr("Obrázek");
    case Tmpl19ColHint:
        return tr("Nápovědný text");
    default:
        return QVariant();
    }
}

// The order of the steps matters: the form must exist before its widgets are handed on, the file
// is read before the model is made, and row widgets come last because they need the model, the
// arrow pixmaps and the image texts.
Tmpl19Dialog::Tmpl19Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigPageDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl19"), QStringLiteral("tmpl19_sample.xml"),
                            QStringLiteral("pages/instmpl19cfg.html"), parent)
{
    // Without a file the heading and task fonts are those of a fresh Tmpl19Config, 24 and 18
    // points.
    const Tmpl19Config defaults;
    m_hdrFont = defaults.headerFont;
    m_todoFont = defaults.taskFont;
    m_form.reset(new Ui_Tmpl19Dialog);
    m_form->setupUi(this);
    // The page fields and buttons up to saveButton are members inherited from the frame. They have
    // to point at the form's widgets before the frame's set-up calls and colour setters below run.
    bgImg = m_form->bgImg;
    hdrText = m_form->hdrText;
    todoText = m_form->todoText;
    selBgCol = m_form->selBgCol;
    selHdrCol = m_form->selHdrCol;
    selTodoCol = m_form->selTodoCol;
    keybButton = m_form->keybButton;
    prevButton = m_form->prevButton;
    saveButton = m_form->saveButton;
    cbPic = m_form->cbPic;
    cbTime = m_form->cbTime;
    cbScore = m_form->cbScore;
    m_table = m_form->tableView;
    // The item data is the value stored in the file, the text is only for show. The entry without
    // a picture must stay first, as readConfigFile falls back to index 0.
    cbPic->addItem(tr("Bez obrázku"), QString());
    cbPic->addItem(tr("Kytka"), QStringLiteral("img1"));
    cbPic->addItem(tr("Oběšenec"), QStringLiteral("img2"));
    cbPic->setCurrentIndex(0);
    connectFrameButtons();
    setupFrameButtons(keybButton, prevButton);
    setWriteFailure(tr("Nemohu zapsat soubor %1:\n%2."), false);

    setBgColor(Qt::white);
    setHdrColor(Qt::black);
    setTodoColor(Qt::black);
    m_imageTitle = QCoreApplication::translate("QObject", "Zvol obrázek");
    m_imageFilter = QCoreApplication::translate("QObject", "Obrázky (*.png *.PNG *.jpg *.JPG)");

    // A missing file is no error: the defaults stay, no message appears and the table starts
    // empty.
    if (QFile::exists(configPath()))
        readConfigFile();

    m_model = new Tmpl19DialogModel(&m_questions);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    // The narrow button columns are narrower than the style's least width.
    m_table->horizontalHeader()->setMinimumSectionSize(10);
    m_table->setColumnWidth(Tmpl19ColDelete, 18);
    m_table->setColumnWidth(Tmpl19ColLimit, 42);
    m_table->setColumnWidth(Tmpl19ColUp, 18);
    m_table->setColumnWidth(Tmpl19ColDown, 18);
    // The range changes when rows are added or removed, and with it whether a scroll bar takes
    // width from the columns.
    connect(m_table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl19Dialog::slot_vsbRangeChanged);

    // The two images are owned here after the call. Pixmaps and faded variants are made from them
    // before they are deleted.
    QImage *up = nullptr;
    QImage *down = nullptr;
    makeRowArrowImages(&up, &down);
    m_upArrow = QPixmap::fromImage(*up);
    m_downArrow = QPixmap::fromImage(*down);
    m_upArrowFaded = QPixmap::fromImage(fadedGrayImage(*up));
    m_downArrowFaded = QPixmap::fromImage(fadedGrayImage(*down));
    delete up;
    delete down;

    // The model supplies no cell data, so a row shows nothing until its widgets are set.
    for (int row = 0; row < m_questions.size(); ++row)
        setupRowWidgets(row);
}

// Defined in this file because the unique_ptr member needs the complete Ui_Tmpl19Dialog to delete
// it.
Tmpl19Dialog::~Tmpl19Dialog()
{
    // The cell widgets point into the records: they go first.
    m_table->setModel(nullptr);
    qDeleteAll(m_questions);
    m_questions.clear();
    delete m_model;
}

// Makes all seven widgets of one row, replacing any that are there. The record must already be in
// m_questions and the row known to the model. Object names end in the row number, such as
// "answer_2", so they too are right only while the row keeps its place.
void Tmpl19Dialog::setupRowWidgets(int row)
{
    Tmpl19Question *question = m_questions.at(row);
    const QString n = QString::number(row);
    const auto place = [this, row](int column, QWidget *widget) {
        const QModelIndex index = m_model->index(row, column);
        // The view deletes the replaced widget later; until then it is no
        // longer this cell's.
        if (QWidget *old = m_table->indexWidget(index)) {
            old->setObjectName(QString());
            old->hide();
        }
        m_table->setIndexWidget(index, widget);
    };

    // The editors get the record's fields themselves, not copies. This works because the list
    // holds pointers: when rows move or the list grows, the records keep their addresses.
    auto *limit = new Tmpl11AnswerValueComboBox(question->wrongLimit, tmpl19LimitMin, tmpl19LimitMax, 1);
    limit->setObjectName(QStringLiteral("limit_") + n);
    auto *answer = new LineEditVal(&question->answer, m_table);
    answer->setObjectName(QStringLiteral("answer_") + n);
    auto *image = new FileSelect(&question->image, m_imageTitle, &lastImageFolder(), m_imageFilter, exerciseDir(),
                                 QStringLiteral("images"), 1600, 1200);
    image->setObjectName(QStringLiteral("image_") + n);
    image->lineEdit()->setObjectName(QStringLiteral("imagePath_") + n);
    image->selectButton()->setObjectName(QStringLiteral("imageSelect_") + n);
    auto *hint = new LineEditVal(&question->hint, m_table);
    hint->setObjectName(QStringLiteral("hint_") + n);
    place(Tmpl19ColLimit, limit);
    place(Tmpl19ColAnswer, answer);
    place(Tmpl19ColImage, image);
    place(Tmpl19ColHint, hint);

    auto *del = new QToolButton(m_table);
    del->setText(QStringLiteral("\u00d7"));
    del->setObjectName(QStringLiteral("delete_") + n);
    auto *up = new QToolButton(m_table);
    up->setObjectName(QStringLiteral("up_") + n);
    // The arrows at the ends of the table are disabled and faded. A single row is both first and
    // last, so both of its arrows are off.
    const bool first = row == 0;
    up->setEnabled(!first);
    up->setIcon(QIcon(first ? m_upArrowFaded : m_upArrow));
    auto *down = new QToolButton(m_table);
    down->setObjectName(QStringLiteral("down_") + n);
    const bool last = row == m_questions.size() - 1;
    down->setEnabled(!last);
    down->setIcon(QIcon(last ? m_downArrowFaded : m_downArrow));
    for (QToolButton *button : {del, up, down})
        button->setProperty(tmpl19dialogRowProperty, row);
    connect(up, &QToolButton::clicked, this, &Tmpl19Dialog::rowButUp);
    connect(down, &QToolButton::clicked, this, &Tmpl19Dialog::rowButDw);
    connect(del, &QToolButton::clicked, this, &Tmpl19Dialog::rowButDel);
    place(Tmpl19ColDelete, del);
    place(Tmpl19ColUp, up);
    place(Tmpl19ColDown, down);
}

void Tmpl19Dialog::showRow(int row)
{
    showCellWidgetRow(m_table, row);
}

// A new width need not change the scroll bar's range, so the columns are shared out again here
// with the current maximum.
void Tmpl19Dialog::resizeEvent(QResizeEvent *event)
{
    ConfigPageDialogFrame::resizeEvent(event);
    slot_vsbRangeChanged(0, m_table->verticalScrollBar()->maximum());
}

// The records are copied by value, so the result stays as it is when the table is edited later.
Tmpl19Config Tmpl19Dialog::config() const
{
    Tmpl19Config c;
    putPageLook(c);
    for (const Tmpl19Question *question : m_questions)
        c.questions.append(*question);
    c.showTimer = cbTime->isChecked();
    c.showScore = cbScore->isChecked();
    c.pictures = cbPic->currentData().toString();
    return c;
}

bool Tmpl19Dialog::buildConfigXml(QString &text)
{
    text = buildTmpl19Xml(config(), Tmpl19Writer::Dialog);
    return true;
}

bool Tmpl19Dialog::readConfigFile()
{
    // Starts from the dialog's present state, so a setting the reader does not reach keeps its
    // value. The questions are cleared first because the reader appends: with two rows in the
    // dialog and three in the file, c must end up with three, not five.
    Tmpl19Config c = config();
    c.questions.clear();
    QString message;
    const bool ok = readTmpl19Xml(configPath(), c, &message);
    // OK over a file that did not read whole would drop what was not read.
    m_readFailed = !ok;
    showPageLook(c);
    // Each question gets a record of its own, which the dialog owns until rowButDel or the
    // destructor frees it.
    for (const Tmpl19Question &question : c.questions)
        m_questions.append(new Tmpl19Question(question));
    cbTime->setChecked(c.showTimer);
    cbScore->setChecked(c.showScore);
    // findData gives -1 for a value not in the list; qMax turns that into the first entry.
    cbPic->setCurrentIndex(qMax(0, cbPic->findData(c.pictures)));
    // Null while the constructor reads the file, since the model is made after that.
    if (m_model)
        m_model->layoutChangedNow();
    if (!ok)
        modalInformation(nullptr, tr("Chyba"), message);
    return ok;
}

// n is the count before adding and so the index of the new row. With three rows, row 2 stops being
// the last and gets its down arrow switched on, then row 3 gets its widgets; the other rows stay
// untouched.
void Tmpl19Dialog::on_newQuestButton_clicked()
{
    const int n = m_questions.size();
    // The list may change only between the two model calls, so that the view and the list agree on
    // the row count.
    m_model->beginAddRow(n);
    m_questions.append(new Tmpl19Question);
    m_model->endAddRow();
    if (n > 0) {
        if (auto *down = qobject_cast<QToolButton *>(m_table->indexWidget(m_model->index(n - 1, Tmpl19ColDown)))) {
            down->setEnabled(true);
            down->setIcon(QIcon(m_downArrow));
        }
    }
    setupRowWidgets(n);
    showRow(n);
}

void Tmpl19Dialog::rowButDel()
{
    const int row = cellWidgetRow(sender(), tmpl19dialogRowProperty, m_questions.size());
    if (row < 0)
        return;
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The row's widgets go with the row; those below it carry new numbers.
    m_model->beginTakeRow(row);
    // Holds the record until the slot returns, so it outlives the removal of the row from the
    // model.
    std::unique_ptr<Tmpl19Question> removed(m_questions.takeAt(row));
    m_model->endTakeRow();
    const int n = m_questions.size();
    // Rows from the deleted one on have moved up by one and need new numbers: deleting row 1 of
    // four rebuilds rows 1 and 2. When the last row was deleted, only the one before it is
    // rebuilt, to fade its down arrow. After the only row nothing is left to do.
    if (row < n) {
        for (int r = row; r < n; ++r)
            setupRowWidgets(r);
    } else if (row == n && row > 0) {
        setupRowWidgets(row - 1);
    }
}

// Swaps the pointers and rebuilds both rows, which puts each record's values in its new place and
// sets the arrows anew if an end of the table is involved. Row 0 and an unknown sender are turned
// away.
void Tmpl19Dialog::rowButUp()
{
    const int row = cellWidgetRow(sender(), tmpl19dialogRowProperty, m_questions.size());
    if (row <= 0)
        return;
    m_questions.swapItemsAt(row - 1, row);
    setupRowWidgets(row - 1);
    setupRowWidgets(row);
}

void Tmpl19Dialog::rowButDw()
{
    const int row = cellWidgetRow(sender(), tmpl19dialogRowProperty, m_questions.size());
    // The row below must exist, so the last row is turned away as well.
    if (row < 0 || row + 1 >= m_questions.size())
        return;
    m_questions.swapItemsAt(row, row + 1);
    setupRowWidgets(row + 1);
    setupRowWidgets(row);
}

// Shares the width left by the four narrow columns among picture, hint and answer. With 760 pixels
// and narrow columns of 18, 42, 18 and 18, 664 remain: picture and hint get 221 each and the
// answer 222, taking the remainder of the division so that no gap is left.
void Tmpl19Dialog::slot_vsbRangeChanged(int, int max)
{
    QHeaderView *header = m_table->horizontalHeader();
    int w = m_table->contentsRect().width();
    for (int column : {Tmpl19ColDelete, Tmpl19ColLimit, Tmpl19ColUp, Tmpl19ColDown})
        w -= header->sectionSize(column);
    // contentsRect() still includes the scroll bar's area, so its width is taken off when there is
    // something to scroll.
    if (max != 0)
        w -= m_table->verticalScrollBar()->sizeHint().width();
    header->resizeSection(Tmpl19ColImage, w / 3);
    header->resizeSection(Tmpl19ColHint, w / 3);
    header->resizeSection(Tmpl19ColAnswer, w - 2 * (w / 3));
}

} // namespace zt
