/*
 * Runs the configurator form for the counting exercise: it fills the widgets from the saved file
 * when first shown, and on OK collects them into a config that is written back as XML. The level
 * table drives the card rows, whose number is brought in line with the longest example when the
 * card tab opens and again before writing. The checked radio button gives the current mode, while
 * the member mode remembers the last accepted one, so that a refused change can be taken back.
 * Pictures and sounds are chosen through file dialogs that put a path into a cell or line edit.
 */
#include "templates/counting/tmpl21dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "templates/header/gameheaderdialog.h"
#include "templates/counting/tmpl21card.h"
#include "templates/counting/tmpl21form.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zt {

namespace {

enum Tmpl21Column { Tmpl21ColExample, Tmpl21ColImage, Tmpl21ColSound };

// A cell may have no item at all; it then reads as empty text.
QString tmpl21dialogCell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

Tmpl21Dialog::Tmpl21Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl21"), QStringLiteral("tmpl21_config.xml"),
                        QStringLiteral("pages/instmpl21cfg.html"), parent),
      ui(new Ui_Tmpl21Dialog)
{
    ui->setupUi(this);
    setWriteFailureCritical();
    // Made after the form has connected its slots by name: the editor's own
    // buttons are no children of this form's.
    header = new GameHeaderDialog(exerciseDir(), this);
    font.setFamily(QStringLiteral("sans-serif"));
    font.setPointSize(12);
    showFont();
    ui->tableWidget->verticalHeader()->setDragEnabled(true);
    ui->tableWidget->verticalHeader()->setSectionsMovable(true);
    // The form's initial choice counts as accepted, so the first refused change has something to
    // return to.
    mode = modeName();
    connect(ui->btnFinalImageClear, &QPushButton::clicked, ui->leFinalImage, &QLineEdit::clear);
    connect(ui->btnNextButtonClear, &QPushButton::clicked, ui->leNextButton, &QLineEdit::clear);
    ui->tableWidget->installEventFilter(this);
    ui->leQuestion->installEventFilter(this);
}

// Each row is taken out of the layout before it is deleted, so that layoutGfx is not left with a
// pointer to a dead item.
Tmpl21Dialog::~Tmpl21Dialog()
{
    for (Tmpl21DialogCard *card : cards) {
        ui->layoutGfx->removeItem(card);
        delete card;
    }
    cards.clear();
}

// Empty when no button is checked; the XML builder then writes "add".
QString Tmpl21Dialog::modeName() const
{
    if (ui->rbAdd->isChecked())
        return QStringLiteral("add");
    if (ui->rbSubtract->isChecked())
        return QStringLiteral("subtract");
    if (ui->rbWrite->isChecked())
        return QStringLiteral("write");
    return QString();
}

// setChecked() does not emit clicked(), so calling this from loading or from a refused change asks
// no question. Any name other than "subtract" and "write" selects "add". The field count shows in
// "add" only, and the cards are hidden in "write".
void Tmpl21Dialog::setMode(const QString &name)
{
    const bool subtract = name == QLatin1String("subtract");
    const bool write = name == QLatin1String("write");
    if (subtract)
        ui->rbSubtract->setChecked(true);
    else if (write)
        ui->rbWrite->setChecked(true);
    else
        ui->rbAdd->setChecked(true);
    const bool add = !subtract && !write;
    ui->sbFieldNum->setVisible(add);
    ui->lbFieldNum->setVisible(add);
    ui->gb_cards->setVisible(!write);
}

// When this runs the click has already moved the radio button: modeName() is the new mode and mode
// still the old one. Any answer but OK, closing the box included, sets the old button again and
// leaves the table alone. On OK the examples are rewritten, "3+2" becoming "3-2" for "subtract",
// and the earlier signs are lost.
bool Tmpl21Dialog::confirmModeChange()
{
    const QMessageBox::StandardButton answer =
        modalWarning(this, tr("Změna typu"),
                     tr("Chystáte se změnit typ cvičení, může dojít ke ztrátě dat v tabulce.Opravdu chcete pokračovat?"),
                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
    if (answer != QMessageBox::Ok) {
        setMode(mode);
        return false;
    }
    const QString now = modeName();
    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem *item = table->item(row, Tmpl21ColExample))
            item->setText(tmpl21ExampleForMode(item->text(), now));
    }
    mode = now;
    return true;
}

void Tmpl21Dialog::modeClicked(bool checked)
{
    // The question has to come first: it updates mode, which setMode() then uses to show or hide
    // the controls.
    if (confirmModeChange() && checked)
        setMode(mode);
}

// The three slots need not say which button they stand for, since modeName() reads it from the
// form.
void Tmpl21Dialog::on_rbAdd_clicked(bool checked)
{
    modeClicked(checked);
}

void Tmpl21Dialog::on_rbSubtract_clicked(bool checked)
{
    modeClicked(checked);
}

void Tmpl21Dialog::on_rbWrite_clicked(bool checked)
{
    modeClicked(checked);
}

// With "3+2" and "1+1+4" in the table this is 3; with no rows it is 0, and syncCards() then
// removes every card.
int Tmpl21Dialog::maxOperandCount() const
{
    int most = 0;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row)
        most = qMax(most, tmpl21OperandCount(tmpl21dialogCell(ui->tableWidget, row, Tmpl21ColExample)));
    return most;
}

void Tmpl21Dialog::addCard(const QString &caption, const QString &image, bool fillBackground)
{
    auto *card = new Tmpl21DialogCard(caption);
    // The size before the append is the new row's index. As syncCards() removes rows from the end
    // only, names and indexes stay in step.
    card->nameWidgets(cards.size());
    card->imageEdit->setText(image);
    card->fillBackground->setChecked(fillBackground);
    connect(card, &Tmpl21DialogCard::clicked, this, &Tmpl21Dialog::slot_cardAdd_clicked);
    cards.append(card);
    ui->layoutGfx->addLayout(card);
}

void Tmpl21Dialog::syncCards()
{
    // An example of very many operands makes no more rows than a file may hold.
    const int wanted = qMin(maxOperandCount(), tmpl21MaxCards);
    // A row added here is captioned with the number of rows before it (a
    // row read from the file counts from 1, so captions may repeat).
    while (cards.size() < wanted)
        addCard(QString::number(cards.size()), QString(), true);
    // Surplus rows go from the end, so the earlier cards keep their pictures. The path in a
    // removed row is gone: lengthening the example again brings back an empty row.
    while (cards.size() > wanted) {
        Tmpl21DialogCard *card = cards.takeLast();
        ui->layoutGfx->removeItem(card);
        delete card;
    }
}

// All three cells get an item even when empty, because double click and the Delete key act only on
// cells that have one.
void Tmpl21Dialog::appendLevel(const QString &example, const QString &image, const QString &sound)
{
    QTableWidget *table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, Tmpl21ColExample, new QTableWidgetItem(example));
    table->setItem(row, Tmpl21ColImage, new QTableWidgetItem(image));
    table->setItem(row, Tmpl21ColSound, new QTableWidgetItem(sound));
}

// A snapshot of the form, used for writing and also as the starting values for loading.
Tmpl21Config Tmpl21Dialog::config() const
{
    Tmpl21Config c;
    c.shuffleLevels = ui->cbShuffleLevels->isChecked();
    c.shuffleKeepFirst = ui->cbShuffleKeepFirst->isChecked();
    c.fontScale = ui->sbFontScale->value();
    c.type = modeName();
    c.fieldCount = ui->sbFieldNum->value();
    c.font = font.family();
    c.layoutVertical = ui->rbLayoutVertical->isChecked();
    c.finalImage = ui->leFinalImage->text();
    c.nextButton = ui->leNextButton->text();
    c.nextButtonWidth = ui->sbNextButtonWidth->value();
    c.nextButtonHeight = ui->sbNextButtonHeight->value();
    for (const Tmpl21DialogCard *card : cards)
        c.cards.append({card->imageEdit->text(), card->fillBackground->isChecked()});
    // The order in which the rows were added, not the one the header shows.
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row)
        c.levels.append({tmpl21dialogCell(ui->tableWidget, row, Tmpl21ColExample),
                         tmpl21dialogCell(ui->tableWidget, row, Tmpl21ColImage),
                         tmpl21dialogCell(ui->tableWidget, row, Tmpl21ColSound)});
    c.showHeader = ui->cbShowHeader->isChecked();
    return c;
}

// The header editor is asked for its fragment only when the header is switched on; otherwise its
// contents stay out of the file.
bool Tmpl21Dialog::buildConfigXml(QString &text)
{
    const Tmpl21Config c = config();
    text = buildTmpl21Xml(c, c.showHeader ? header->headerWidgetXml() : QString());
    return true;
}

bool Tmpl21Dialog::writeConfig()
{
    // The examples may have changed since the card tab was last open. With two filled cards and a
    // new "1+2+3", this adds an empty third row, and the check below then stops the writing and
    // shows the card tab.
    syncCards();
    // The cards of "write" are the digits and signs: the hidden picture rows
    // are not written and need no picture.
    if (modeName() != QLatin1String("write")) {
        for (const Tmpl21DialogCard *card : cards) {
            if (card->imageEdit->text().isEmpty()) {
                ui->tabWidget->setCurrentIndex(1);
                modalCritical(this, tr("Chyba"), tr("Prosím nastavte obsah karet."));
                return false;
            }
        }
    }
    return writeConfigFile();
}

void Tmpl21Dialog::loadConfig()
{
    // Starting from the form's values lets game attributes missing in the file keep them. The two
    // lists must be emptied, since the reader appends to them.
    Tmpl21Config c = config();
    c.cards.clear();
    c.levels.clear();
    QString message;
    const bool ok = readTmpl21Xml(configPath(), c, [this](QXmlStreamReader &reader) { header->readHeaderWidget(reader); },
                                  &message);
    if (!ok) {
        modalInformation(nullptr, tr("Chyba"), message);
        return;
    }
    ui->cbShowHeader->setChecked(c.showHeader);
    ui->cbShuffleLevels->setChecked(c.shuffleLevels);
    // Called directly because toggled() is not emitted when the box already has this state, and
    // the dependent box must be enabled or disabled either way.
    on_cbShuffleLevels_toggled(c.shuffleLevels);
    ui->cbShuffleKeepFirst->setChecked(c.shuffleKeepFirst);
    // The reader lets through 0 to 1000; the spin box cuts the value to its own range.
    ui->sbFontScale->setValue(c.fontScale);
    font.setFamily(c.font);
    ui->rbLayoutVertical->setChecked(c.layoutVertical);
    ui->rbLayoutOrig->setChecked(!c.layoutVertical);
    ui->sbFieldNum->setValue(c.fieldCount);
    setMode(c.type);
    // Taken from the form after setMode(), so loading counts as an accepted mode and no question
    // is asked.
    mode = modeName();
    ui->leFinalImage->setText(c.finalImage);
    ui->leNextButton->setText(c.nextButton);
    ui->sbNextButtonWidth->setValue(c.nextButtonWidth);
    ui->sbNextButtonHeight->setValue(c.nextButtonHeight);
    for (const Tmpl21Card &card : c.cards)
        addCard(QString::number(cards.size() + 1), card.image, card.fillBackground);
    for (const Tmpl21Level &level : c.levels)
        appendLevel(level.example, level.image, level.sound);
    ui->leQuestion->clear();
    showFont();
}

void Tmpl21Dialog::showEvent(QShowEvent *event)
{
    ConfigDialogFrame::showEvent(event);
    if (loaded)
        return;
    // A dialog can get several show events, and a second load would append all cards and levels
    // again. The flag is set before loading, so a show event arriving during the error message
    // does not start another.
    loaded = true;
    if (QFile::exists(configPath()))
        loadConfig();
}

// Returns whether the key was used up, which eventFilter() needs to stop it. Delete empties the
// current cell but keeps the row; removing a row is the button's job. Return in the example field
// does the same as the add button.
bool Tmpl21Dialog::handleKey(QObject *target, QKeyEvent *event)
{
    const int key = event->key();
    if (target == ui->tableWidget && key == Qt::Key_Delete) {
        if (QTableWidgetItem *item = ui->tableWidget->currentItem())
            item->setText(QString());
        return true;
    }
    if (target == ui->leQuestion && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        on_btnQuestionAdd_clicked();
        return true;
    }
    return false;
}

void Tmpl21Dialog::keyPressEvent(QKeyEvent *event)
{
    // Nothing reaches the standard handling: Escape does not close the
    // dialog, and Return presses no button.
    handleKey(focusWidget(), event);
    event->accept();
}

bool Tmpl21Dialog::eventFilter(QObject *watched, QEvent *event)
{
    // The table and the example field would take these keys for themselves.
    if ((watched == ui->tableWidget || watched == ui->leQuestion) && event->type() == QEvent::KeyPress
        && handleKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return ConfigDialogFrame::eventFilter(watched, event);
}

void Tmpl21Dialog::on_tableWidget_cellDoubleClicked(int row, int column)
{
    QTableWidget *table = ui->tableWidget;
    QTableWidgetItem *item = table->item(row, column);
    if (!item)
        return;
    if (column == Tmpl21ColImage) {
        // An empty result means the choice was cancelled, and the cell keeps its path.
        const QString chosen = chooseFile(tr("Zvol obrázek"), lastImageFolder(), imageFilter());
        if (!chosen.isEmpty())
            item->setText(importImage(chosen, exerciseDir(), QSize(1600, 1200), Qt::KeepAspectRatio));
    } else if (column == Tmpl21ColSound) {
        const QString chosen = chooseFile(tr("Zvol zvuk"), lastAudioFolder(), soundFilter());
        if (!chosen.isEmpty())
            item->setText(importFileRelative(chosen, exerciseDir(), QStringLiteral("audio")));
    }
    // The double click also edits the cell in place (the table's own trigger).
}

// Clearing the field and returning the focus lets examples be typed one after another. The text is
// not checked, so an empty field adds a level with an empty example.
void Tmpl21Dialog::on_btnQuestionAdd_clicked()
{
    appendLevel(ui->leQuestion->text(), QString(), QString());
    ui->leQuestion->clear();
    ui->leQuestion->setFocus();
}

void Tmpl21Dialog::on_btnQuestionDel_clicked()
{
    // The current row is -1 when nothing is selected. The card rows are adjusted later, by the
    // next syncCards().
    const int row = ui->tableWidget->currentRow();
    if (row >= 0)
        ui->tableWidget->removeRow(row);
}

void Tmpl21Dialog::on_btnFinalImageAdd_clicked()
{
    choosePictureInto(ui->leFinalImage, tr("Zvol obrázek"), imageFilter());
}

void Tmpl21Dialog::on_btnNextButtonAdd_clicked()
{
    choosePictureInto(ui->leNextButton, tr("Zvol obrázek"), imageFilter());
}

// One slot serves every card row; the signal brings along the line edit to fill.
void Tmpl21Dialog::slot_cardAdd_clicked(QLineEdit *edit)
{
    if (edit)
        choosePictureInto(edit, tr("Zvol obrázek"), imageFilter());
}

void Tmpl21Dialog::showFont()
{
    ui->lbFont->setFont(font);
    ui->lbFont->setText(font.family());
}

void Tmpl21Dialog::on_btnFont_clicked()
{
    chooseFont(font, this, false, false, false, false);
    // Only the family is saved, so the size goes back to 12 to keep the sample label the same
    // whatever size was picked.
    font.setPointSize(12);
    showFont();
}

void Tmpl21Dialog::on_btnHeader_clicked()
{
    // Opening the editor switches the header on. Unticking the box later leaves it out of the
    // file, while the editor object keeps what was entered.
    ui->cbShowHeader->setChecked(true);
    execModalDialog(header);
}

void Tmpl21Dialog::on_tabWidget_currentChanged(int index)
{
    // Tab 1 holds the cards, and the examples may have been edited on another tab in the meantime.
    if (index == 1)
        syncCards();
}

void Tmpl21Dialog::on_cbShuffleLevels_toggled(bool checked)
{
    // Disabling the box does not untick it; config() still saves its state.
    ui->cbShuffleKeepFirst->setEnabled(checked);
}

void Tmpl21Dialog::on_btnOk_clicked()
{
    // When a picture is missing or the file cannot be written, the dialog stays open with
    // everything entered.
    if (writeConfig())
        accept();
}

void Tmpl21Dialog::on_btnCancel_clicked()
{
    reject();
}

} // namespace zt
