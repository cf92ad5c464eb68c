/*
 * Runs the editing side of the configurator: a table of levels with buttons in each row, and slots
 * that move chosen files, colours and fonts into the form or into members. The levels live in
 * m_choices, and the table model works on that same list through a pointer, so every change to the
 * list is followed by a refresh of the rows it touches. Rows are reused: deleting a level hides
 * the last visible row, and adding one shows it again before a new row is made. New levels go
 * through appendChoice, which enforces the cap, whether they come from the user or from the file
 * reader. Column widths are worked out again whenever the dialog or the table is resized.
 */
#include "games/caterpillar/game1dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/pictures/rowarrows.h"
#include "games/caterpillar/game1choosers.h"
#include "games/caterpillar/game1dialogimages.h"
#include "games/caterpillar/game1dialogmodel.h"
#include "games/caterpillar/game1dialogspeedpreview.h"
#include "games/caterpillar/game1dialogtext.h"
#include "templates/header/gameheaderdialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace zt {

namespace {

// Name of the property that holds a button's row, set in addChoiceRow and read in senderRow.
// QVariant turns a missing property into 0, so a sender without it would pass for row 0.
const char *const kGame1ChoiceProperty = "game1";

} // namespace

// An invalid colour leaves the button as it was painted before. The name has six digits, so the
// alpha of a colour does not show on the button.
void paintGame1ColorButton(QPushButton *button, const QColor &colour)
{
    if (colour.isValid())
        button->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

Game1Dialog::Game1Dialog(const QDir &gameDir, QWidget *parent)
    : GameConfigDialog(1, gameDir, parent), m_ui(new Ui_Game1Dialog), m_gameDir(gameDir)
{
    // Has to come first, since everything below works on widgets that this call creates.
    m_ui->setupUi(this);
    m_headerDialog = new GameHeaderDialog(gameDir, this);
    // The model keeps the address of m_choices, so the list must stay the same object for as long
    // as the model is in use. Its contents may change freely.
    m_model = new Game1DialogModel(&m_choices);
    m_model->setParent(this);
    m_font = QFont(QStringLiteral("Sans"));
    m_table = m_ui->tableView;
    // The model supplies the columns, so it is set before any width: setColumnWidth has no effect
    // on a column that does not exist yet.
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    // The narrow button columns are narrower than the style's least width.
    m_table->horizontalHeader()->setMinimumSectionSize(1);
    m_table->setColumnWidth(0, 24);
    m_table->setColumnWidth(7, 24);
    m_table->setColumnWidth(8, 24);
    m_table->installEventFilter(this);
    makeRowArrowPixmaps(&m_arrowUp, &m_arrowDown);
    m_backgroundColor = Qt::white;
    m_headerColor = QColor(QStringLiteral("#FF000000"));
    m_headerBackgroundColor = QColor(QStringLiteral("#FFFFFFFF"));
    m_headerFont = QFont(QStringLiteral("Arial"), 45);
    m_fontColor = Qt::white;
    // The speed slots use the previews without a null check, so no speed box may change its value
    // before all four exist. They have no parent here and get one when they are added to the
    // layouts below.
    m_customPreview = new Game1DialogSpeedPreview();
    m_customPreview->setObjectName(QStringLiteral("customPreview"));
    QSpinBox *speeds[3] = {m_ui->sbSpeed1, m_ui->sbSpeed2, m_ui->sbSpeed3};
    for (int i = 0; i < 3; ++i) {
        m_speedPreviews[i] = new Game1DialogSpeedPreview();
        m_speedPreviews[i]->setObjectName(QStringLiteral("speedPreview%1").arg(i + 1));
        // Takes over the value the box already holds, because a preview is otherwise updated only
        // when that value changes.
        m_speedPreviews[i]->setSpeed(speeds[i]->value());
    }
    m_ui->hlCustomSpeed->addWidget(m_customPreview);
    for (int i = 0; i < 3; ++i)
        m_ui->glSpeeds->addWidget(m_speedPreviews[i], i + 1, 1);
    // One of the two speed groups is shown at a time. on_cbShowMenu_toggled swaps them when the
    // box changes.
    m_ui->gbCustomSpeed->hide();
}

Game1Dialog::~Game1Dialog()
{
    // A dialog deleted while shown hides its table on the way out, and the
    // table would ask the model about levels that are already gone.
    m_table->setModel(nullptr);
    // Frees only the struct of pointers. The widgets it points to are not touched by this.
    delete m_ui;
}

// Numbers run from 1 to 3 like the names of the speed boxes. Any other number gives a null
// pointer.
Game1DialogSpeedPreview *Game1Dialog::speedPreview(int number) const
{
    return number >= 1 && number <= 3 ? m_speedPreviews[number - 1] : nullptr;
}

void Game1Dialog::presetGridSize(int width, int height)
{
    // A spin box limits the value to its own range, so the size shown can differ from the one
    // passed in.
    m_ui->sbGridWidth->setValue(width);
    m_ui->sbGridHeight->setValue(height);
}

void Game1Dialog::resizeEvent(QResizeEvent *event)
{
    GameConfigDialog::resizeEvent(event);
    fitTableColumns();
}

bool Game1Dialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table && event->type() == QEvent::Resize)
        fitTableColumns();
    // The event is passed on and not swallowed, so the table still handles its own resize.
    return GameConfigDialog::eventFilter(watched, event);
}

// An invalid colour changes neither the member nor the button. readRootAttributes depends on this
// when the background of an old file is a picture and not a colour name.
void Game1Dialog::setBackgroundColor(const QColor &colour)
{
    if (!colour.isValid())
        return;
    m_backgroundColor = colour;
    paintGame1ColorButton(m_ui->selBgColor, colour);
}

// --- The levels -----------------------------------------------------------

void Game1Dialog::appendChoice(const Game1Choice &choice)
{
    // Levels beyond the cap are dropped without a message, so adding a long list of words keeps
    // only those that still fit.
    if (m_choices.size() >= game1MaxCount)
        return;
    // The level is stored before its row is shown, because refreshing the row needs the level to
    // be in the list already.
    m_choices << choice;
    addChoiceRow();
}

// Semicolons alone separate the levels, so a level may contain spaces. For "pes; kočka" the first
// word ends at 3 and the search goes on at 4. The space is skipped, no further semicolon is found,
// and the rest from 5 to 10 becomes "kočka".
void Game1Dialog::addTextChoices(const QString &input)
{
    QString text = input;
    int length = -1;
    // One pass only halves a run of spaces, so it is repeated until the length stays the same.
    // Four spaces become two, then one, and a last pass finds nothing to change.
    while (length != text.size()) {
        length = text.size();
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    int at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char(';')))
            ++at;
        int end = text.indexOf(QLatin1Char(';'), at);
        if (end < 0)
            end = text.size();
        const QString word = text.mid(at, end - at);
        at = end + 1;
        // Empty when only separators were left, as after the semicolon in "pes; ".
        if (word.isEmpty())
            continue;
        Game1Choice choice;
        choice.type = QStringLiteral("text");
        choice.text = word;
        game1SplitText(choice);
        appendChoice(choice);
    }
}

// Relies on the level being the last one in the list and on liveRows still being one short of the
// list's size. The new row then has the same index as the level.
void Game1Dialog::addChoiceRow()
{
    const int row = m_model->liveRows;
    ++m_model->liveRows;
    // Rows once made are hidden on deletion and not removed. With five rows made and four in use,
    // the next level shows row 4 again, and only a sixth makes a new one.
    if (m_model->liveRows > m_model->madeRows)
        m_model->addMadeRow();
    else
        m_table->setRowHidden(row, false);
    m_model->refreshRow(row);
    struct RowButton {
        int column;
        QString text;
        const QPixmap *icon;
        void (Game1Dialog::*slot)();
    };
    const RowButton buttons[] = {
        {0, QString(QChar(0x00D7)), nullptr, &Game1Dialog::rowDelete},
        {5, tr("Zvuk"), nullptr, &Game1Dialog::rowSound},
        {6, tr("Upravit"), nullptr, &Game1Dialog::rowEdit},
        {7, QString(), &m_arrowUp, &Game1Dialog::rowUp},
        {8, QString(), &m_arrowDown, &Game1Dialog::rowDw},
    };
    for (const RowButton &b : buttons) {
        auto *button = new QToolButton(m_table);
        button->setObjectName(QStringLiteral("game1row_%1_%2").arg(row).arg(b.column));
        // The button remembers its row in the table, not its level. When levels move, the data
        // shifts under the buttons, which go on acting on whatever their row shows.
        button->setProperty(kGame1ChoiceProperty, row);
        if (b.icon)
            button->setIcon(QIcon(*b.icon));
        else
            button->setText(b.text);
        connect(button, &QToolButton::clicked, this, b.slot);
        // Qt deletes the widget that was set on this index before, so the buttons of a reused row
        // are replaced and do not pile up.
        m_table->setIndexWidget(m_model->index(row, b.column), button);
    }
}

void Game1Dialog::fitTableColumns()
{
    int free = m_table->contentsRect().width() - m_table->columnWidth(0) - m_table->columnWidth(7)
               - m_table->columnWidth(8);
    if (m_table->verticalScrollBar()->maximum() != 0)
        free -= m_table->verticalScrollBar()->sizeHint().width();
    free = qMax(0, free);
    // The free width is cut into eleven shares: 1, 2, 3, 3, 1 and 1 for columns 1 to 6. With 628
    // pixels free a share is 57 and 1 pixel is left over. If "Upravit" needs 70, column 3 gets 171
    // + 1 - 13 = 159, and the six widths again add up to 628.
    const int d = free / 11;
    // The row buttons show their whole text ("Upravit", "Zvuk"); what they
    // need beyond their share comes from the text column.
    const QFontMetrics metrics(m_table->font());
    const int sound = qMax(d, metrics.horizontalAdvance(tr("Zvuk")) + 16);
    const int edit = qMax(d, metrics.horizontalAdvance(tr("Upravit")) + 16);
    m_table->setColumnWidth(1, d);
    m_table->setColumnWidth(2, 2 * d);
    // Never narrower than one share, so in a very narrow table the columns can add up to more than
    // the free width.
    m_table->setColumnWidth(3, qMax(d, 3 * d + (free - 11 * d) - (sound - d) - (edit - d)));
    m_table->setColumnWidth(4, 3 * d);
    m_table->setColumnWidth(5, sound);
    m_table->setColumnWidth(6, edit);
}

// Usable only in a slot started by a row button. Otherwise there is no sender and the result is
// -1, which the range checks of all the row slots reject.
int Game1Dialog::senderRow() const
{
    const QObject *button = sender();
    return button ? button->property(kGame1ChoiceProperty).toInt() : -1;
}

void Game1Dialog::on_newText_clicked()
{
    Game1DialogText editor(this);
    if (execModalDialog(&editor) == QDialog::Accepted)
        addTextChoices(editor.plainText());
}

// All the pictures chosen at once form a single level, one part each, up to the cap. Each gets an
// empty sound, so that both lists have the same length.
void Game1Dialog::on_newImage_clicked()
{
    const QStringList pictures = game1ChooseImageFiles(this, m_gameDir);
    if (pictures.isEmpty())
        return;
    Game1Choice choice;
    choice.type = QStringLiteral("image");
    choice.headerIsImage = true;
    for (const QString &picture : pictures) {
        if (choice.parts.size() >= game1MaxCount)
            break;
        choice.parts << picture;
        choice.partSounds << QString();
    }
    appendChoice(choice);
}

void Game1Dialog::rowDelete()
{
    const int row = senderRow();
    if (row < 0 || row >= m_choices.size())
        return;
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The last visible row is hidden, not the one clicked, and the levels after the deleted one
    // move up. Deleting row 1 of five hides row 4 and redraws rows 1 to 3. The hiding comes before
    // the removal, so the table does not show a row that has no level.
    --m_model->liveRows;
    m_table->setRowHidden(m_model->liveRows, true);
    m_choices.removeAt(row);
    for (int r = row; r < m_choices.size(); ++r)
        m_model->refreshRow(r);
}

void Game1Dialog::rowSound()
{
    const int row = senderRow();
    if (row < 0 || row >= m_choices.size())
        return;
    const QString sound = game1ChooseSoundFile(this, m_gameDir);
    if (sound.isEmpty())
        return;
    m_choices[row].sound = sound;
    m_model->refreshRow(row);
}

void Game1Dialog::rowEdit()
{
    const int row = senderRow();
    if (row < 0 || row >= m_choices.size())
        return;
    const QString type = m_choices.at(row).type;
    if (type != QLatin1String("text") && type != QLatin1String("image"))
        return;
    Game1DialogImages editor(m_choices.at(row), m_gameDir, this);
    if (execModalDialog(&editor) != QDialog::Accepted)
        return;
    // The changes are made on a copy and reach the list only after the dialog is accepted. For a
    // text level the values derived from its parts are brought up to date before it is stored.
    Game1Choice edited = editor.editedChoice();
    if (type == QLatin1String("text"))
        game1JoinParts(edited);
    m_choices[row] = edited;
    m_model->refreshRow(row);
}

// Both indexes must be valid, which rowUp and rowDw check. Only the data changes places, so
// redrawing the two rows is enough.
void Game1Dialog::swapChoices(int first, int second)
{
    m_choices.swapItemsAt(first, second);
    m_model->refreshRow(first);
    m_model->refreshRow(second);
}

void Game1Dialog::rowUp()
{
    const int row = senderRow();
    // The first row has nothing above it, so the click is ignored there. The same test also
    // rejects -1 from senderRow.
    if (row >= 1 && row < m_choices.size())
        swapChoices(row - 1, row);
}

void Game1Dialog::rowDw()
{
    const int row = senderRow();
    if (row >= 0 && row + 1 < m_choices.size())
        swapChoices(row, row + 1);
}

void Game1Dialog::on_tabWidget_currentChanged(int index)
{
    if (index == 0)
        fitTableColumns();
}

// --- Speeds ---------------------------------------------------------------

void Game1Dialog::on_cbGrow_toggled(bool checked)
{
    m_ui->sbLength->setEnabled(checked);
}

void Game1Dialog::on_cbAutoMove_toggled(bool checked)
{
    m_ui->sbDifficulty->setEnabled(checked);
    // The preview runs at the interval the box holds while the movement is on.
    m_customPreview->setSpeed(checked ? m_ui->sbDifficulty->value() : 0);
}

void Game1Dialog::on_sbDifficulty_valueChanged(int value)
{
    m_customPreview->setSpeed(value);
}

void Game1Dialog::on_cbShowMenu_toggled(bool checked)
{
    m_ui->gbSpeeds->setVisible(checked);
    m_ui->gbCustomSpeed->setVisible(!checked);
}

void Game1Dialog::on_sbSpeed1_valueChanged(int value)
{
    m_speedPreviews[0]->setSpeed(value);
}

void Game1Dialog::on_sbSpeed2_valueChanged(int value)
{
    m_speedPreviews[1]->setSpeed(value);
}

void Game1Dialog::on_sbSpeed3_valueChanged(int value)
{
    m_speedPreviews[2]->setSpeed(value);
}

// --- Files, colours and fonts ---------------------------------------------

void Game1Dialog::on_saveButton_clicked()
{
    // A file that cannot be written keeps the dialog open.
    storeAndAccept();
}

void Game1Dialog::on_selBgImage_clicked()
{
    // A chosen file that is not taken clears the field; cancelling keeps it.
    bool chosen = false;
    const QString picture = game1ChooseImageFile(this, m_gameDir, tr("Zvol obrázek pozadí"), &chosen);
    if (chosen)
        m_ui->bgImg->setText(picture);
}

void Game1Dialog::on_clearBgImage_clicked()
{
    m_ui->bgImg->clear();
}

void Game1Dialog::on_selBgColor_clicked()
{
    setBackgroundColor(modalGetColor(m_backgroundColor, this, tr("Zvol barvu pozadí")));
}

// An empty result leaves the field as it is. A sound is removed only with the clear button, and
// the other two sounds work the same way.
void Game1Dialog::on_selCorrect_clicked()
{
    const QString sound = game1ChooseSoundFile(this, m_gameDir);
    if (!sound.isEmpty())
        m_ui->sndCorrect->setText(sound);
}

void Game1Dialog::on_selWrong_clicked()
{
    const QString sound = game1ChooseSoundFile(this, m_gameDir);
    if (!sound.isEmpty())
        m_ui->sndWrong->setText(sound);
}

void Game1Dialog::on_selCollision_clicked()
{
    const QString sound = game1ChooseSoundFile(this, m_gameDir);
    if (!sound.isEmpty())
        m_ui->sndCollision->setText(sound);
}

void Game1Dialog::on_clearCorrect_clicked()
{
    m_ui->sndCorrect->clear();
}

void Game1Dialog::on_clearWrong_clicked()
{
    m_ui->sndWrong->clear();
}

void Game1Dialog::on_clearCollision_clicked()
{
    m_ui->sndCollision->clear();
}

void Game1Dialog::on_selFinalItem_clicked()
{
    const QString picture = game1ChooseImageFile(this, m_gameDir, tr("Zvol obrázek"));
    if (!picture.isEmpty())
        m_ui->finalItem->setText(picture);
}

void Game1Dialog::on_selFailItem_clicked()
{
    const QString picture = game1ChooseImageFile(this, m_gameDir, tr("Zvol obrázek"));
    if (!picture.isEmpty())
        m_ui->failItem->setText(picture);
}

void Game1Dialog::on_clearFinalItem_clicked()
{
    m_ui->finalItem->clear();
}

void Game1Dialog::on_clearFailItem_clicked()
{
    m_ui->failItem->clear();
}

void Game1Dialog::on_selHdrColor_clicked()
{
    const QColor colour = modalGetColor(m_headerColor, this, tr("Zvol barvu pozadí"));
    if (!colour.isValid())
        return;
    m_headerColor = colour;
    paintGame1ColorButton(m_ui->selHdrColor, colour);
}

void Game1Dialog::on_selHdrBgColor_clicked()
{
    const QColor colour = modalGetColor(m_headerBackgroundColor, this, tr("Zvol barvu pozadí"));
    if (!colour.isValid())
        return;
    m_headerBackgroundColor = colour;
    paintGame1ColorButton(m_ui->selHdrBgColor, colour);
}

// Only the family of this font reaches the file. The size written there comes from sbHeaderSize.
void Game1Dialog::on_selHdrFont_clicked()
{
    chooseFont(m_headerFont, this, false, false, false, false);
}

void Game1Dialog::on_btnFontColor_clicked()
{
    const QColor colour = modalGetColor(m_fontColor, this, tr("Zvol barvu písma"));
    if (!colour.isValid())
        return;
    m_fontColor = colour;
    paintGame1ColorButton(m_ui->btnFontColor, colour);
}

void Game1Dialog::on_btnFont_clicked()
{
    chooseFont(m_font, this, false, false, false, false);
}

void Game1Dialog::on_btnHeader_clicked()
{
    // Ticked because headerXml leaves out the header while the box is off, and work done in the
    // dialog would then be missing from the file. The result of the dialog is not looked at, so
    // the box stays ticked however it is closed.
    m_ui->cbShowHeader->setChecked(true);
    execModalDialog(m_headerDialog);
}

} // namespace zt
