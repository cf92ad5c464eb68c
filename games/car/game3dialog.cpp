/*
 * Runs the settings dialog of the car game: colours, pictures, fonts, number ranges and a table of
 * questions edited in place. A question has the same index in m_questions, in m_rowEdits and in
 * the table, and the widgets of its row carry that index as a property, so one slot serves all
 * rows. Deleting hides the last shown row and moves the contents up, and adding takes hidden rows
 * back before it makes new ones. runGame3Dialog() builds the dialog, loads the configuration and
 * then runs it modally.
 */
#include "games/car/game3dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "dialogs/anycasefilechooser.h"
#include "games/car/game3dialoganswers.h"
#include "games/car/game3dialogmodel.h"
#include "scene/items/graphicsfileitem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <memory>

namespace zt {

namespace {

// Set on each row's widgets by addQuestionRow() and read back by senderRow().
const char *const kGame3RowProperty = "game3";

} // namespace

QString game3ColourName(const QColor &colour)
{
    // An unset colour becomes black, so the style sheet built from it has a value. name() leaves
    // out the transparency.
    return colour.isValid() ? colour.name() : QStringLiteral("#000000");
}

void paintGame3ColorButton(QPushButton *button, const QColor &colour)
{
    button->setStyleSheet(QStringLiteral("background: ") + game3ColourName(colour));
}

Game3Dialog::Game3Dialog(const QDir &folder, QWidget *parent)
    : GameConfigDialog(3, folder, parent), m_ui(new Ui_Game3Dialog), m_folder(folder)
{
    // Also connects the on_ slots below by their names, so renaming a slot or its widget cuts the
    // link without a compile error.
    m_ui->setupUi(this);
    m_backgroundColor = QColor(Qt::darkGreen);
    paintGame3ColorButton(m_ui->btnBgColor, m_backgroundColor);
    // The toggled signals come only on a change, so the groups and tabs start in the state that
    // belongs to unticked boxes.
    m_ui->wgMath->hide();
    m_ui->wgQuestions->hide();
    for (QWidget *tab : {m_ui->tabAdd, m_ui->tabSubtract, m_ui->tabMultiply, m_ui->tabDivide})
        tab->setEnabled(false);
    // The model works on the dialog's own list, so m_questions must stay in place while the model
    // lives.
    m_model = new Game3DialogModel(&m_questions);
    m_model->setParent(this);
    QTableView *table = m_ui->tvQuestions;
    table->setModel(m_model);
    table->verticalHeader()->hide();
    // The narrow button columns are narrower than the style's least width.
    table->horizontalHeader()->setMinimumSectionSize(1);
    // Columns 0, 1 and 3 are fixed; fitQuestionColumn() gives the rest to column 2.
    table->setColumnWidth(0, 24);
    table->setColumnWidth(1, 24);
    table->setColumnWidth(3, 64);
    // The table can change size or appear without the dialog being resized, so its own events are
    // watched too.
    table->installEventFilter(this);
    m_ui->answerImage->hide();
    m_ui->btnAnswerImageAdd->hide();
    m_answerColor = QColor(Qt::yellow);
    m_menuColor = QColor(Qt::white);
    m_headerColor = m_todoColor = m_playColor = QColor(Qt::black);
    paintGame3ColorButton(m_ui->btnAnswerColor, m_answerColor);
    paintGame3ColorButton(m_ui->btnMenuColor, m_menuColor);
    paintGame3ColorButton(m_ui->btnHeaderColor, m_headerColor);
    paintGame3ColorButton(m_ui->btnTodoColor, m_todoColor);
    paintGame3ColorButton(m_ui->btnPlayColor, m_playColor);
}

Game3Dialog::~Game3Dialog()
{
    // Frees only the structure of pointers; the widgets are children of the dialog and go with it.
    delete m_ui;
}

void Game3Dialog::resizeEvent(QResizeEvent *event)
{
    GameConfigDialog::resizeEvent(event);
    fitQuestionColumn();
}

bool Game3Dialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->tvQuestions && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fitQuestionColumn();
    // Passed on, so the table still handles the event itself.
    return GameConfigDialog::eventFilter(watched, event);
}

// --- The question table -----------------------------------------------------

void Game3Dialog::addQuestionRow(const QString &text)
{
    QTableView *table = m_ui->tvQuestions;
    // The new row goes right behind the shown ones. The caller has already added the question, so
    // both have the same index.
    const int row = m_model->shownRows;
    ++m_model->shownRows;
    // Rows hidden by a deletion are used first: with 5 rows in total and 3 shown, row 3 is shown
    // again, and a row is added only when all 5 are in use.
    if (m_model->totalRows < row + 1)
        m_model->addTotalRow();
    else
        table->setRowHidden(row, false);

    auto *remove = new QToolButton(table);
    remove->setObjectName(QStringLiteral("game3row_%1_delete").arg(row));
    remove->setText(QString(QChar(0x00D7)));
    remove->setProperty(kGame3RowProperty, row);
    connect(remove, &QToolButton::clicked, this, &Game3Dialog::rowDelete);
    // The table takes the widget over and deletes one left in this cell from before the row was
    // hidden.
    table->setIndexWidget(m_model->index(row, 0), remove);

    auto *edit = new QLineEdit(table);
    edit->setObjectName(QStringLiteral("game3row_%1_text").arg(row));
    edit->setText(text);
    edit->setProperty(kGame3RowProperty, row);
    // Connected after the text and the row property are set, so that filling the field does not
    // call rowTextChanged().
    connect(edit, &QLineEdit::textChanged, this, &Game3Dialog::rowTextChanged);
    table->setIndexWidget(m_model->index(row, 2), edit);
    // The position in this list has to equal the row, as shiftRowTexts() relies on it.
    m_rowEdits << edit;

    auto *answers = new QToolButton(table);
    answers->setObjectName(QStringLiteral("game3row_%1_answers").arg(row));
    answers->setText(tr("Odpovědi"));
    answers->setProperty(kGame3RowProperty, row);
    connect(answers, &QToolButton::clicked, this, &Game3Dialog::rowAnswers);
    table->setIndexWidget(m_model->index(row, 3), answers);
    // One more row can bring up the scroll bar, which narrows the space for the text.
    fitQuestionColumn();
}

void Game3Dialog::fitQuestionColumn()
{
    QTableView *table = m_ui->tvQuestions;
    int width = table->contentsRect().width() - table->columnWidth(0) - table->columnWidth(1)
                - table->columnWidth(3);
    // A maximum other than 0 means that the rows do not fit and the bar takes its share. A table
    // 400 wide leaves 400 - 24 - 24 - 64 = 288, and 272 beside a bar of 16.
    if (table->verticalScrollBar()->maximum() != 0)
        width -= table->verticalScrollBar()->sizeHint().width();
    // A very narrow table would give a negative width.
    table->setColumnWidth(2, qMax(0, width));
}

void Game3Dialog::clearQuestions()
{
    // The rows are only hidden and stay in the model, where addQuestionRow() finds them again.
    for (int row = 0; row < m_model->shownRows; ++row)
        m_ui->tvQuestions->setRowHidden(row, true);
    m_model->shownRows = 0;
    m_questions.clear();
    // Drops the pointers only; the fields still belong to the table.
    m_rowEdits.clear();
}

int Game3Dialog::senderRow() const
{
    // sender() is set only while a signal is calling a slot, so this works only from such a slot
    // and gives -1 otherwise.
    const QObject *widget = sender();
    return widget ? widget->property(kGame3RowProperty).toInt() : -1;
}

void Game3Dialog::on_btnAddQuestion_clicked()
{
    // Added before the row is made, so that the row's index already has its question.
    m_questions << Game3Question();
    addQuestionRow(QString());
}

void Game3Dialog::rowTextChanged(const QString &text)
{
    const int row = senderRow();
    // Also reached from shiftRowTexts(), whose setText() sends the same signal.
    if (row >= 0 && row < m_questions.size())
        m_questions[row].text = text;
}

void Game3Dialog::rowDelete()
{
    const int row = senderRow();
    if (row < 0 || row >= m_model->shownRows || row >= m_questions.size())
        return;
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The last shown row disappears, not the one clicked; the texts behind it move up instead, so
    // the row numbers stored in the widgets stay right.
    --m_model->shownRows;
    m_ui->tvQuestions->setRowHidden(m_model->shownRows, true);
    // Has to come before the shift, because each setText() there writes into m_questions. Deleting
    // A from A, B, C first leaves B, C, and the shift writes the same B and C. The other way round
    // the list would become B, C, C and then lose its B.
    m_questions.removeAt(row);
    shiftRowTexts(row);
    // Only after the shift, which still reads the text of this last field.
    m_rowEdits.removeLast();
}

void Game3Dialog::shiftRowTexts(int row)
{
    // Only the texts are moved: the answers are not held in the row's widgets and have moved with
    // m_questions.
    for (int r = row; r + 1 < m_rowEdits.size(); ++r)
        m_rowEdits.at(r)->setText(m_rowEdits.at(r + 1)->text());
}

void Game3Dialog::rowAnswers()
{
    const int row = senderRow();
    if (row < 0 || row >= m_questions.size())
        return;
    // Has a parent and an owner: the pointer deletes the editor at the end of the slot, which also
    // takes it off the parent's list, so it is not deleted twice.
    std::unique_ptr<Game3DialogAnswers> editor(new Game3DialogAnswers(m_ui->sbLanes->value(), this));
    editor->setAnswers(m_questions.at(row).answers);
    // The editor's answers are taken back only on acceptance, so cancelling leaves the question as
    // it was.
    if (execModalDialog(editor.get()) == QDialog::Accepted)
        m_questions[row].answers = editor->answers();
}

// --- Buttons, colours and fonts -----------------------------------------------

void Game3Dialog::on_btnOk_clicked()
{
    // Written as it stands (arithmetic without an operation too); a file that
    // cannot be written keeps the dialog open.
    storeAndAccept();
}

void Game3Dialog::on_btnCancel_clicked()
{
    reject();
}

void Game3Dialog::choosePicture(QLineEdit *edit, const QString &title, const QString &startFolder, bool remember)
{
    const QString file =
        chooseFileAnyCase(this, title, startFolder, tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    // Stored before the import, so the folder is remembered even if the picture is then not taken.
    if (remember)
        lastImageFolder() = QFileInfo(file).absolutePath();
    // A file that does not load as a picture is not taken: the import opens
    // it once and decodes it through that descriptor.
    const QString stored = importImage(file, m_folder, QSize(1600, 1200), Qt::KeepAspectRatio);
    // An empty result keeps the picture chosen before.
    if (!stored.isEmpty())
        edit->setText(stored);
}

void Game3Dialog::on_btnBgAdd_clicked()
{
    choosePicture(m_ui->leBg, tr("Zvol obrázek pozadí"), lastImageFolder(), true);
}

void Game3Dialog::on_btnBgReset_clicked()
{
    m_ui->leBg->clear();
}

void Game3Dialog::on_btnAnswerImageAdd_clicked()
{
    // The start folder is worked out from the current document each time, so the folder chosen is
    // not remembered.
    choosePicture(m_ui->answerImage, tr("Zvol obrázek odpovědí"),
                  currentDocumentDir() + QDir::separator() + imagesDirName(), false);
}

void Game3Dialog::on_btnMenuBgAdd_clicked()
{
    choosePicture(m_ui->menuBg, tr("Zvol obrázek pozadí"),
                  currentDocumentDir() + QDir::separator() + imagesDirName(), false);
}

void Game3Dialog::on_btnMenuBgReset_clicked()
{
    m_ui->menuBg->clear();
}

void Game3Dialog::chooseColour(QColor &colour, QPushButton *button, const QString &title)
{
    // Cancelling gives an invalid colour, and then both the member and the button stay as they
    // are.
    const QColor chosen = modalGetColor(colour, this, title);
    if (!chosen.isValid())
        return;
    colour = chosen;
    paintGame3ColorButton(button, colour);
}

void Game3Dialog::on_btnBgColor_clicked()
{
    chooseColour(m_backgroundColor, m_ui->btnBgColor, tr("Zvol barvu pozadí"));
}

void Game3Dialog::on_btnAnswerColor_clicked()
{
    chooseColour(m_answerColor, m_ui->btnAnswerColor, tr("Zvol barvu odpovědí"));
}

void Game3Dialog::on_btnMenuColor_clicked()
{
    chooseColour(m_menuColor, m_ui->btnMenuColor, tr("Zvol barvu pozadí"));
}

void Game3Dialog::on_btnHeaderColor_clicked()
{
    chooseColour(m_headerColor, m_ui->btnHeaderColor, tr("Zvol barvu textu"));
}

void Game3Dialog::on_btnTodoColor_clicked()
{
    chooseColour(m_todoColor, m_ui->btnTodoColor, tr("Zvol barvu textu"));
}

void Game3Dialog::on_btnPlayColor_clicked()
{
    chooseColour(m_playColor, m_ui->btnPlayColor, tr("Zvol barvu textu"));
}

void Game3Dialog::on_btnHeaderFont_clicked()
{
    chooseFont(m_headerFont, this);
}

void Game3Dialog::on_btnTodoFont_clicked()
{
    chooseFont(m_todoFont, this);
}

void Game3Dialog::on_btnPlayFont_clicked()
{
    chooseFont(m_playFont, this);
}

// --- Linked settings ----------------------------------------------------------

void Game3Dialog::on_sbRoadSpeedMin_valueChanged(int value)
{
    // Keeps minimum, speed and maximum in order. A spin box raises its value to a new minimum, so
    // with the speed at 30, raising the lower limit to 40 sets the speed to 40.
    m_ui->sbRoadSpeed->setMinimum(value);
    m_ui->sbRoadSpeedMax->setMinimum(value);
}

void Game3Dialog::on_sbRoadSpeedMax_valueChanged(int value)
{
    // The counterpart: it lowers the speed where needed and keeps the lower limit from passing the
    // upper one.
    m_ui->sbRoadSpeed->setMaximum(value);
    m_ui->sbRoadSpeedMin->setMaximum(value);
}

void Game3Dialog::on_cbMath_toggled(bool on)
{
    m_ui->wgMath->setVisible(on);
}

void Game3Dialog::on_cbQuestions_toggled(bool on)
{
    // In an open dialog this also sends the table a Show event, after which eventFilter() fits the
    // text column.
    m_ui->wgQuestions->setVisible(on);
}

void Game3Dialog::on_cbAdd_toggled(bool on)
{
    // Only disabled, not cleared, so the numbers are still there when the operation is switched on
    // again.
    m_ui->tabAdd->setEnabled(on);
}

void Game3Dialog::on_cbSubtract_toggled(bool on)
{
    m_ui->tabSubtract->setEnabled(on);
}

void Game3Dialog::on_cbMultiply_toggled(bool on)
{
    m_ui->tabMultiply->setEnabled(on);
}

void Game3Dialog::on_cbDivide_toggled(bool on)
{
    m_ui->tabDivide->setEnabled(on);
}

void Game3Dialog::on_cbAnswerType_currentIndexChanged(int index)
{
    // Entry 0 means a picture and any other a colour; the two sets of controls are never shown
    // together.
    const bool image = index == 0;
    m_ui->btnAnswerColor->setVisible(!image);
    m_ui->answerImage->setVisible(image);
    m_ui->btnAnswerImageAdd->setVisible(image);
}

// --- Running it ---------------------------------------------------------------

int runGame3Dialog(const QString &configPath, GraphicsFileItem *item)
{
    QWidget *main = mainWindowForDialogs();
    // The folder of the configuration file is also the one choosePicture() imports into.
    std::unique_ptr<Game3Dialog> dialog(new Game3Dialog(QFileInfo(configPath).dir(), main ? main : dialogParentWindow()));
    dialog->loadConfig();
    // The dialog is only lent to either call; the pointer deletes it on return, after the result
    // has been taken.
    return item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
}

} // namespace zt
