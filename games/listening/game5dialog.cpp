/*
 * Edits a game made of levels with cards, four answer boxes, pictures and colours. The levels live
 * in m_levels, which the table model reads through a pointer, so a change to the list has to be
 * announced through the model. Picture names stay in the line edits until they are read, while
 * chosen colours are kept in members because the buttons only show them. A deleted level's table
 * row is hidden, not removed, and the next level added uses it again. runGame5Dialog builds the
 * dialog, has the file read and runs it.
 */
#include "games/listening/game5dialog.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "games/items/webgameitem.h"
#include "games/listening/game5dialogedit.h"
#include "games/listening/game5dialogmodel.h"
#include "games/items/gameclasses.h"
#include "scene/items/graphicsfileitem.h"
#include "templates/frame/configchooser.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <memory>

namespace zt {

namespace {

// Each row's buttons carry their row number under this property, and the slots read it back from
// sender().
const char *const kGame5RowProperty = "game5";

// The answer boxes of a new game, in order.
const QRgb kGame5BoxColours[4] = {qRgb(0xfb, 0xe3, 0xd7), qRgb(0xe1, 0xf0, 0xf6), qRgb(0xea, 0xf2, 0xe9),
                                  qRgb(0xfe, 0xfa, 0xe9)};

} // namespace

// QColor::name leaves out the alpha, so a translucent colour looks opaque on the button; an
// invalid one shows as black.
QString Game5Dialog::colourButtonStyle(const QColor &colour)
{
    return QStringLiteral("background: ") + (colour.isValid() ? colour.name() : QStringLiteral("#000000"));
}

Game5Dialog::Game5Dialog(const QDir &gameFolder, QWidget *parent, bool load)
    : GameConfigDialog(5, gameFolder, parent), m_ui(new Ui_Game5Dialog), m_folder(gameFolder)
{
    m_ui->setupUi(this);
    m_header = new GameHeaderDialog(gameFolder, this);
    m_backgroundColor = QColor(Qt::white);
    m_fontColor = QColor(Qt::black);
    m_ui->btnBgColor->setStyleSheet(colourButtonStyle(m_backgroundColor));
    for (const QRgb colour : kGame5BoxColours)
        m_boxes << Game5DialogBox{QString(), QString(), QColor(colour)};
    showBoxes();

    m_model = new Game5DialogModel(&m_levels);
    m_model->setParent(this);
    QTableView *table = m_ui->tableView;
    table->setModel(m_model);
    table->verticalHeader()->hide();
    // The button columns are narrower than the style's least section width.
    table->horizontalHeader()->setMinimumSectionSize(1);
    // Columns 0 and 3 hold the delete and edit buttons. Column 2, the preview, gets no width here
    // because stretchPreviewColumn gives it what is left.
    table->setColumnWidth(0, 24);
    table->setColumnWidth(1, 24);
    table->setColumnWidth(3, 96);
    table->installEventFilter(this);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (load)
        loadConfig();
}

Game5Dialog::~Game5Dialog()
{
    delete m_ui;
}

void Game5Dialog::resizeEvent(QResizeEvent *event)
{
    GameConfigDialog::resizeEvent(event);
    stretchPreviewColumn();
}

bool Game5Dialog::eventFilter(QObject *watched, QEvent *event)
{
    // The table settles its size after the dialog's own resize.
    if (watched == m_ui->tableView && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        stretchPreviewColumn();
    return GameConfigDialog::eventFilter(watched, event);
}

void Game5Dialog::stretchPreviewColumn()
{
    QTableView *table = m_ui->tableView;
    // With 600 pixels inside the frame, the fixed columns of 24, 24 and 96 leave 456 for the
    // preview. A scroll bar is counted as soon as there is something to scroll, and a very narrow
    // table stops at 0.
    int width = table->contentsRect().width() - table->columnWidth(0) - table->columnWidth(1)
                - table->columnWidth(3);
    if (table->verticalScrollBar()->maximum() != 0)
        width -= table->verticalScrollBar()->sizeHint().width();
    table->setColumnWidth(2, qMax(0, width));
}

// --- Boxes ----------------------------------------------------------------

void Game5Dialog::ensureFourBoxes()
{
    // chooseBoxColour takes a reference into the list by index, so four entries must exist before
    // it does.
    while (m_boxes.size() < 4)
        m_boxes << Game5DialogBox{QString(), QString(), QColor(Qt::white)};
}

void Game5Dialog::showBoxes()
{
    for (int i = 0; i < 4 && i < m_boxes.size(); ++i) {
        m_ui->boxIcon[i]->setText(m_boxes.at(i).icon);
        m_ui->btnBoxBg[i]->setStyleSheet(colourButtonStyle(m_boxes.at(i).colour));
        m_ui->boxBg[i]->setText(m_boxes.at(i).background);
    }
}

QList<Game5DialogBox> Game5Dialog::currentBoxes() const
{
    // Colours come from m_boxes, where chooseColour has put them, and the two texts from the form.
    // Only the copy is padded, so reading the boxes changes nothing in the dialog.
    QList<Game5DialogBox> boxes = m_boxes;
    while (boxes.size() < 4)
        boxes << Game5DialogBox{QString(), QString(), QColor(Qt::white)};
    for (int i = 0; i < 4; ++i) {
        boxes[i].icon = m_ui->boxIcon[i]->text();
        boxes[i].background = m_ui->boxBg[i]->text();
    }
    return boxes;
}

// --- The level table ------------------------------------------------------

void Game5Dialog::appendTableRow()
{
    QTableView *table = m_ui->tableView;
    // The new row's number is the count before useRow raises it. When useRow returns false the row
    // exists already, hidden by a deletion, and is shown again; the white clears any mark left on
    // it.
    const int row = m_model->rowsInUse();
    m_model->setRowColor(row, QColor(Qt::white));
    if (!m_model->useRow())
        table->setRowHidden(row, false);
    m_model->colorsChanged();

    auto *remove = new QToolButton(table);
    remove->setObjectName(QStringLiteral("game5row_%1_delete").arg(row));
    remove->setText(QString(QChar(0x00D7)));
    remove->setProperty(kGame5RowProperty, row);
    connect(remove, &QToolButton::clicked, this, &Game5Dialog::rowDelete);
    // setIndexWidget deletes the widget that stood at the index before, so a reused row does not
    // gather buttons.
    table->setIndexWidget(m_model->index(row, 0), remove);

    auto *edit = new QPushButton(tr("Odpovědi"), table);
    edit->setObjectName(QStringLiteral("game5row_%1_edit").arg(row));
    edit->setProperty(kGame5RowProperty, row);
    connect(edit, &QPushButton::clicked, this, &Game5Dialog::rowEditClicked);
    table->setIndexWidget(m_model->index(row, 3), edit);
    stretchPreviewColumn();
}

void Game5Dialog::on_btnAdd_clicked()
{
    Game5DialogLevel level;
    level.type = QStringLiteral("text");
    // rowEdit needs a level that is already in the list, so the empty one goes in first and comes
    // out again when the editor is not accepted. The table row follows only after acceptance.
    m_levels << level;
    if (rowEdit(m_levels.size() - 1))
        appendTableRow();
    else
        m_levels.removeLast();
}

void Game5Dialog::rowEditClicked()
{
    rowEdit(-1);
}

bool Game5Dialog::rowEdit(int row)
{
    // A row of -1 means that a button was clicked. rowEditClicked calls this directly, so sender()
    // still names that button; without a sender or a row number ok is false and nothing is edited.
    if (row == -1) {
        const QObject *button = sender();
        bool ok = false;
        row = button ? button->property(kGame5RowProperty).toInt(&ok) : -1;
        if (!ok)
            return false;
    }
    if (row < 0 || row >= m_levels.size())
        return false;
    std::unique_ptr<Game5DialogEdit> editor(new Game5DialogEdit(m_levels.at(row), m_folder, this));
    editor->setGameType(m_ui->rbSelect->isChecked() ? QStringLiteral("select") : QStringLiteral("memory"));
    if (execModalDialog(editor.get()) != QDialog::Accepted)
        return false;
    m_levels[row] = editor->level();
    m_model->colorsChanged();
    // A level being added may have no table row yet, so the preview is announced only for a row
    // that has been created.
    if (m_model->createdRows() > row) {
        const QModelIndex preview = m_model->index(row, 2);
        emit m_model->dataChanged(preview, preview, {Qt::DisplayRole});
    }
    return true;
}

void Game5Dialog::rowDelete()
{
    const QObject *button = sender();
    bool ok = false;
    const int row = button ? button->property(kGame5RowProperty).toInt(&ok) : -1;
    if (!ok || row < 0 || row >= m_model->rowsInUse())
        return;
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    // The last row is given up, whichever was clicked, and the levels move up. Deleting row 1 of
    // A, B, C leaves A, C; the count falls to 2, view row 2 is hidden and the buttons in row 1 now
    // serve C. So the numbers on the buttons stay right, and the clicked button is not destroyed
    // inside its own slot.
    m_model->releaseRow();
    m_ui->tableView->setRowHidden(m_model->rowsInUse(), true);
    if (row < m_levels.size()) {
        m_levels.removeAt(row);
        // The red mark belongs to the level, not to the row it stood in.
        m_model->removeRowColor(row);
        if (m_model->createdRows() > 0)
            emit m_model->dataChanged(m_model->index(0, 1), m_model->index(m_model->createdRows() - 1, 2),
                                      {Qt::DisplayRole});
    }
}

void Game5Dialog::markIncompleteLevels(bool memory)
{
    // In memory mode no card may lack a hint; otherwise only the correct cards need one. A level
    // whose only card without a hint is a wrong one is red in the first case and white in the
    // second. A level without cards is white.
    for (int i = 0; i < m_levels.size(); ++i) {
        bool incomplete = false;
        for (const Game5DialogCard &card : m_levels.at(i).cards) {
            if ((memory || card.correct) && card.hint.isEmpty())
                incomplete = true;
        }
        m_model->setRowColor(i, incomplete ? QColor(Qt::red) : QColor(Qt::white));
    }
    m_model->colorsChanged();
}

void Game5Dialog::on_rbMemory_toggled(bool checked)
{
    markIncompleteLevels(checked);
}

// --- Options --------------------------------------------------------------

void Game5Dialog::on_btnHeader_clicked()
{
    // Opening the header settings switches the header on, whatever the dialog returns. The same
    // dialog object is used each time.
    m_ui->cbShowHeader->setChecked(true);
    execModalDialog(m_header);
}

void Game5Dialog::on_btnOk_clicked()
{
    // A file that cannot be written keeps the dialog open.
    storeAndAccept();
}

void Game5Dialog::on_cbKeepCards_toggled(bool checked)
{
    // The spin box is only disabled and keeps its number.
    m_ui->sbMinAnswers->setEnabled(!checked);
}

void Game5Dialog::on_cbStyle_currentIndexChanged(int index)
{
    QComboBox *alignment = m_ui->cbAlignment;
    // Styles 0 and 2 offer left to right, style 1 top to bottom; other indexes, such as -1 for no
    // selection, change nothing. The rebuilt list starts at its first entry, so an alignment has
    // to be set after the style.
    if (index == 0 || index == 2) {
        alignment->clear();
        alignment->addItems({tr("Vlevo"), tr("Na střed"), tr("Vpravo")});
    } else if (index == 1) {
        alignment->clear();
        alignment->addItems({tr("Nahoru"), tr("Na střed"), tr("Dolů")});
    } else {
        return;
    }
    alignment->setCurrentIndex(0);
    alignment->setEnabled(true);
}

// --- Pictures -------------------------------------------------------------

void Game5Dialog::chooseImage(QLineEdit *field, const QString &title)
{
    // The field gets the name importImage returns, not the path picked; a cancelled choice comes
    // back empty and changes nothing.
    const QString file =
        chooseConfigFile(this, title, lastImageFolder(), tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    // A file that cannot be taken (no picture, no copy) keeps the former entry.
    const QString stored = importImage(file, m_folder, QSize(1600, 1200), Qt::KeepAspectRatio);
    if (!stored.isEmpty())
        field->setText(stored);
}

void Game5Dialog::on_btnBgAdd_clicked()
{
    chooseImage(m_ui->bg, tr("Zvol obrázek pozadí"));
}

void Game5Dialog::on_btnSpeakerAdd_clicked()
{
    chooseImage(m_ui->speaker, tr("Zvol obrázek"));
}

void Game5Dialog::on_btnCorrectAdd_clicked()
{
    chooseImage(m_ui->correct, tr("Zvol obrázek"));
}

void Game5Dialog::on_btnWrongAdd_clicked()
{
    chooseImage(m_ui->wrong, tr("Zvol obrázek"));
}

void Game5Dialog::on_btnNextAdd_clicked()
{
    chooseImage(m_ui->btnNext, tr("Zvol obrázek"));
}

void Game5Dialog::on_btnFinalImageAdd_clicked()
{
    chooseImage(m_ui->finalImage, tr("Zvol obrázek"));
}

// The buttons are numbered from 1, the fields they fill from 0.
void Game5Dialog::on_btnBoxBgAdd1_clicked()
{
    chooseImage(m_ui->boxBg[0], tr("Zvol pozadí"));
}

void Game5Dialog::on_btnBoxBgAdd2_clicked()
{
    chooseImage(m_ui->boxBg[1], tr("Zvol pozadí"));
}

void Game5Dialog::on_btnBoxBgAdd3_clicked()
{
    chooseImage(m_ui->boxBg[2], tr("Zvol pozadí"));
}

void Game5Dialog::on_btnBoxBgAdd4_clicked()
{
    chooseImage(m_ui->boxBg[3], tr("Zvol pozadí"));
}

void Game5Dialog::on_btnIconAdd1_clicked()
{
    chooseImage(m_ui->boxIcon[0], tr("Zvol obrázek"));
}

void Game5Dialog::on_btnIconAdd2_clicked()
{
    chooseImage(m_ui->boxIcon[1], tr("Zvol obrázek"));
}

void Game5Dialog::on_btnIconAdd3_clicked()
{
    chooseImage(m_ui->boxIcon[2], tr("Zvol obrázek"));
}

void Game5Dialog::on_btnIconAdd4_clicked()
{
    chooseImage(m_ui->boxIcon[3], tr("Zvol obrázek"));
}

// A reset empties the field alone; a picture already imported is not deleted here.
void Game5Dialog::on_btnBgReset_clicked()
{
    m_ui->bg->clear();
}

void Game5Dialog::on_btnSpeakerReset_clicked()
{
    m_ui->speaker->clear();
}

void Game5Dialog::on_btnCorrectReset_clicked()
{
    m_ui->correct->clear();
}

void Game5Dialog::on_btnWrongReset_clicked()
{
    m_ui->wrong->clear();
}

void Game5Dialog::on_btnNextReset_clicked()
{
    m_ui->btnNext->clear();
}

void Game5Dialog::on_btnFinalImageReset_clicked()
{
    m_ui->finalImage->clear();
}

void Game5Dialog::on_btnBoxBgReset1_clicked()
{
    m_ui->boxBg[0]->clear();
}

void Game5Dialog::on_btnBoxBgReset2_clicked()
{
    m_ui->boxBg[1]->clear();
}

void Game5Dialog::on_btnBoxBgReset3_clicked()
{
    m_ui->boxBg[2]->clear();
}

void Game5Dialog::on_btnBoxBgReset4_clicked()
{
    m_ui->boxBg[3]->clear();
}

void Game5Dialog::on_btnIconReset1_clicked()
{
    m_ui->boxIcon[0]->clear();
}

void Game5Dialog::on_btnIconReset2_clicked()
{
    m_ui->boxIcon[1]->clear();
}

void Game5Dialog::on_btnIconReset3_clicked()
{
    m_ui->boxIcon[2]->clear();
}

void Game5Dialog::on_btnIconReset4_clicked()
{
    m_ui->boxIcon[3]->clear();
}

// --- Colours --------------------------------------------------------------

void Game5Dialog::chooseColour(QColor &colour, QPushButton *button, const QString &title, bool alpha)
{
    // The colour is changed through the reference, so the caller's member and the button change
    // together. A cancelled dialog gives an invalid colour and leaves both alone; an invalid
    // starting colour opens it on white.
    const QColor chosen = modalGetColor(colour.isValid() ? colour : QColor(Qt::white), this, title,
                                        alpha ? QColorDialog::ShowAlphaChannel : QColorDialog::ColorDialogOptions());
    if (!chosen.isValid())
        return;
    colour = chosen;
    button->setStyleSheet(colourButtonStyle(colour));
}

void Game5Dialog::on_btnBgColor_clicked()
{
    chooseColour(m_backgroundColor, m_ui->btnBgColor, tr("Zvol barvu pozadí"), true);
}

void Game5Dialog::on_btnFontColor_clicked()
{
    chooseColour(m_fontColor, m_ui->btnFontColor, tr("Zvol barvu písma"), false);
}

void Game5Dialog::chooseBoxColour(int box)
{
    ensureFourBoxes();
    chooseColour(m_boxes[box].colour, m_ui->btnBoxBg[box], tr("Zvol barvu boxu"), true);
}

void Game5Dialog::on_btnBoxBg1_clicked()
{
    chooseBoxColour(0);
}

void Game5Dialog::on_btnBoxBg2_clicked()
{
    chooseBoxColour(1);
}

void Game5Dialog::on_btnBoxBg3_clicked()
{
    chooseBoxColour(2);
}

void Game5Dialog::on_btnBoxBg4_clicked()
{
    chooseBoxColour(3);
}

// --- Running it -----------------------------------------------------------

int runGame5Dialog(const QString &configPath, GraphicsFileItem *item)
{
    const QDir folder = QFileInfo(configPath).dir();
    // The game page hands the configurator the window in front, which reads
    // the file as it is made; the native game and the icon stand it over the
    // main window and read the file before the run.
    if (dynamic_cast<WebGameItem *>(item)) {
        // The cast also fails for a null item, so item can be used here without a test.
        std::unique_ptr<Game5Dialog> dialog(new Game5Dialog(folder, dialogParentWindow(), true));
        return item->execItemDialog(dialog.get());
    }
    std::unique_ptr<Game5Dialog> dialog(new Game5Dialog(folder, gameConfiguratorParent(), false));
    dialog->loadConfig();
    // Without an item the dialog runs through execModalDialog; either way the caller gets the
    // dialog's result unchanged.
    return item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

} // namespace zt
