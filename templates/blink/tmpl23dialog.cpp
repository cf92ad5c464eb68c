/*
 * Edits the settings of an exercise made of levels, each a list of items, and converts them to and
 * from XML. The levels live in one list that the table model reads through a pointer, while most
 * other settings stay in the widgets until configXml collects them. The first show loads an
 * existing file: readElements walks the XML and fills widgets, boxes and levels. Table rows are
 * slots that get hidden and reused rather than removed, so the count of shown rows has to move
 * together with the list of levels.
 */
#include "templates/blink/tmpl23dialog.h"

#include "common/dialogs/modaldialogs.h"
#include "templates/frame/gameconfigxml.h"
#include "templates/header/gameheaderdialog.h"
#include "templates/blink/tmpl23dialogedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QXmlStreamReader>
#include <cmath>

namespace zt {

namespace {

// Name of the dynamic property in which a row's buttons carry their row number; rowEdit and
// rowDelete read it from the sender.
const char tmpl23dialogRowProperty[] = "tmpl23";
// Nested game elements deeper than this are passed over.
const int tmpl23dialogMaxDepth = 8;
// 32 MiB, that is 33554432 bytes; loadConfig refuses a larger file before reading it into memory.
const qint64 tmpl23dialogMaxFileSize = 32 * 1024 * 1024;

// The order is that of the entries in cbStyle, since styleName and setStyleByName use the list
// index as the array index.
const char *const tmpl23dialogStyles[] = {"vertical", "horizontal", "rectangle"};

QString tmpl23dialogTr(const char *text)
{
    // The translation context is fixed as "Tmpl23Dialog" without the namespace; the translation
    // entries have to stand under just that name.
    return QCoreApplication::translate("Tmpl23Dialog", text);
}

// The eight-digit form with alpha first, empty for an invalid colour.
QString tmpl23dialogArgb(const QColor &colour)
{
    // Opaque "#fbe3d7" becomes "#fffbe3d7".
    return colour.isValid() ? colour.name(QColor::HexArgb) : QString();
}

void tmpl23dialogPaint(QPushButton *button, const QColor &colour)
{
    // name() leaves alpha out, so a half transparent red, "#80ff0000", shows on the button as full
    // "#ff0000".
    button->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

// Seconds to whole milliseconds, to the nearest: 2.01 s is 2010 ms.
QString tmpl23dialogMilliseconds(double seconds)
{
    // In binary 2.01 * 1000 comes out a little below 2010, and a plain cast would cut it to 2009.
    return QString::number(qRound64(seconds * 1000.0));
}

} // namespace

Tmpl23Dialog::Tmpl23Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl23"), QStringLiteral("tmpl23_config.xml"),
                        QStringLiteral("pages/instmpl23cfg.html"), parent),
      ui(new Ui_Tmpl23Dialog)
{
    // Creates the widgets; everything below that touches ui depends on it.
    ui->setupUi(this);
    setWriteFailureCritical();
    header = new GameHeaderDialog(exerciseDir(), this);
    tmpl23dialogPaint(ui->btnBgColor, backgroundColor);
    // The four starting boxes; they hold until a file is loaded, which replaces them.
    for (const char *colour : {"#fbe3d7", "#e1f0f6", "#eaf2e9", "#fefae9"})
        boxes.append(Tmpl23Box{QString(), QColor(QLatin1String(colour))});
    refreshBoxControls();
    table = ui->tableView;
    // The model keeps a pointer to levels, so the list itself must stay in place while the model
    // lives; its contents may change.
    model.reset(new Tmpl23DialogModel(&levels));
    table->setModel(model.get());
    table->verticalHeader()->hide();
    table->horizontalHeader()->setMinimumSectionSize(10);
    table->setColumnWidth(0, 24);
    table->setColumnWidth(1, 24);
    // Columns 0, 1 and 3 have fixed widths; column 2, the preview, gets the rest in
    // fitPreviewColumn.
    table->setColumnWidth(3, 96);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tmpl23Dialog::~Tmpl23Dialog()
{
    // The table's row widgets go before the model they sit on.
    table->setModel(nullptr);
}

bool Tmpl23Dialog::buildConfigXml(QString &text)
{
    text = configXml();
    return true;
}

void Tmpl23Dialog::showEvent(QShowEvent *event)
{
    ConfigDialogFrame::showEvent(event);
    // Showing the dialog again must not load again: loadConfig adds to the levels without emptying
    // them, so a second run would double them. The flag is set before loading, which also covers a
    // show event that arrives while a message is open. A file that does not exist yet is no error
    // and leaves the defaults.
    if (loaded)
        return;
    loaded = true;
    if (QFile::exists(configPath()))
        loadConfig();
}

void Tmpl23Dialog::resizeEvent(QResizeEvent *event)
{
    ConfigDialogFrame::resizeEvent(event);
    fitPreviewColumn();
}

void Tmpl23Dialog::fitPreviewColumn()
{
    // With 500 pixels inside the frame, 500 - 24 - 24 - 96 leaves 356 for the preview, and a
    // scroll bar 17 wide brings it to 339. A maximum other than 0 tells that the rows do not fit
    // and the bar is needed. The result is held at 0 or more for a very narrow table.
    int width = table->contentsRect().width() - table->columnWidth(0) - table->columnWidth(1) - table->columnWidth(3);
    if (table->verticalScrollBar()->maximum() != 0)
        width -= table->verticalScrollBar()->sizeHint().width();
    table->setColumnWidth(2, qMax(0, width));
}

void Tmpl23Dialog::ensureFourBoxes()
{
    // Fills up with white and does not shorten a longer list. Code that indexes boxes 0 to 3 calls
    // this first.
    while (boxes.size() < 4)
        boxes.append(Tmpl23Box{QString(), QColor(Qt::white)});
}

void Tmpl23Dialog::refreshBoxControls()
{
    // Copies the list into the controls and so overwrites paths typed since; those enter the list
    // in configXml. Boxes after the fourth have no controls but stay in the list and are written
    // again.
    for (int i = 0; i < 4 && i < boxes.size(); ++i) {
        tmpl23dialogPaint(ui->btnBoxBg[i], boxes.at(i).color);
        ui->boxBg[i]->setText(boxes.at(i).image);
    }
}

void Tmpl23Dialog::setBackgroundColor(const QColor &colour)
{
    // An invalid colour comes from a cancelled colour dialog or an unreadable attribute; the old
    // one stays in both cases.
    if (!colour.isValid())
        return;
    backgroundColor = colour;
    tmpl23dialogPaint(ui->btnBgColor, colour);
}

// --- Style and alignment ---

QString Tmpl23Dialog::styleName() const
{
    const int index = ui->cbStyle->currentIndex();
    return index >= 0 && index < 3 ? QLatin1String(tmpl23dialogStyles[index]) : QString();
}

QString Tmpl23Dialog::alignName() const
{
    const int style = ui->cbStyle->currentIndex();
    const int index = ui->cbAlignment->currentIndex();
    // Entry 1 is the middle in both lists, and anything out of range is taken as the middle too.
    // For the others the style decides: entry 2 is "bottom" with style 1, horizontal, but "right"
    // with style 0 or 2.
    if (style < 0 || style > 2 || index == 1 || index < 0 || index > 2)
        return QStringLiteral("center");
    if (style == 1)
        return index == 0 ? QStringLiteral("top") : QStringLiteral("bottom");
    return index == 0 ? QStringLiteral("left") : QStringLiteral("right");
}

void Tmpl23Dialog::setStyleByName(const QString &name)
{
    // An unknown name matches nothing and leaves the style as it was.
    for (int i = 0; i < 3; ++i) {
        if (name == QLatin1String(tmpl23dialogStyles[i])) {
            ui->cbStyle->setCurrentIndex(i);
            return;
        }
    }
}

void Tmpl23Dialog::setAlignByName(const QString &name)
{
    // Left and top share entry 0, right and bottom entry 2, so the name does not have to suit the
    // current style.
    if (name == QLatin1String("left") || name == QLatin1String("top"))
        ui->cbAlignment->setCurrentIndex(0);
    else if (name == QLatin1String("center"))
        ui->cbAlignment->setCurrentIndex(1);
    else if (name == QLatin1String("right") || name == QLatin1String("bottom"))
        ui->cbAlignment->setCurrentIndex(2);
}

void Tmpl23Dialog::on_cbStyle_currentIndexChanged(int index)
{
    if (index < 0 || index > 2)
        return;
    // Clearing drops the chosen alignment, and after the refill the first entry is current.
    // Whoever sets both has to set the style first.
    ui->cbAlignment->clear();
    if (index == 1)
        ui->cbAlignment->addItems({tmpl23dialogTr("Nahoru"), tmpl23dialogTr("Na střed"), tmpl23dialogTr("Dolů")});
    else
        ui->cbAlignment->addItems({tmpl23dialogTr("Vlevo"), tmpl23dialogTr("Na střed"), tmpl23dialogTr("Vpravo")});
    ui->cbAlignment->setEnabled(true);
}

// --- Options that depend on each other ---

void Tmpl23Dialog::on_rbMemory_toggled(bool checked)
{
    // The memory mode works with combined answers, so it sets the two boxes itself before locking
    // cbCombine below.
    if (checked) {
        ui->cbRandom->setChecked(false);
        ui->cbCombine->setChecked(true);
    }
    if (ui->sbMaxLevels->value() <= 0)
        ui->sbMaxLevels->setValue(10);
    // Lowering the maximum also cuts the value: 7 set in the memory mode becomes 4 on return to
    // the select mode.
    ui->sbMinAnswers->setMaximum(checked ? 10 : 4);
    ui->cbKeepCards->setEnabled(!checked);
    ui->cbCombine->setEnabled(!checked);
    model->relayout();
}

void Tmpl23Dialog::on_cbKeepCards_toggled(bool checked)
{
    ui->sbMinAnswers->setEnabled(!checked);
}

void Tmpl23Dialog::on_cbRandom_toggled()
{
    // Reads both boxes instead of taking a parameter, so that on_cbCombine_toggled can call it
    // too. The limit can be edited while at least one of them is ticked.
    ui->sbMaxLevels->setEnabled(ui->cbRandom->isChecked() || ui->cbCombine->isChecked());
}

void Tmpl23Dialog::on_cbCombine_toggled(bool checked)
{
    on_cbRandom_toggled();
    // Locks the random box but does not untick it; a tick made earlier stays and is written to the
    // file.
    ui->cbRandom->setEnabled(!checked);
    checkCombine(checked);
}

// Rows are marked white again for levels that suit separate answers (one
// card at most); a combined exercise takes every level as it is.
void Tmpl23Dialog::checkCombine(bool combine)
{
    if (combine)
        return;
    for (int row = 0; row < levels.size(); ++row) {
        if (levels.at(row).items.size() > 1)
            break;
        model->setRowColor(row, Qt::white);
    }
}

// --- Levels ---

void Tmpl23Dialog::addLevelRow()
{
    // Call once for each level added to the list. Slots are not given back on deletion: with three
    // slots of which one is hidden, shownRows goes from 2 to 3, does not exceed rowSlots, and slot
    // 2 is simply shown again. A new slot is made only when none is hidden.
    const int row = model->shownRows;
    ++model->shownRows;
    model->setRowColor(row, Qt::white);
    if (model->shownRows > model->rowSlots) {
        model->rowSlots = model->shownRows;
        model->relayout();
    } else {
        table->setRowHidden(row, false);
    }
    if (row > 0)
        model->refreshIdCell(row - 1);

    auto *remove = new QToolButton(table);
    remove->setText(QStringLiteral("\u00d7"));
    remove->setObjectName(QStringLiteral("delete_%1").arg(row));
    // The number can stay with the button for good, because deletion hides the last shown slot,
    // not the one clicked.
    remove->setProperty(tmpl23dialogRowProperty, row);
    connect(remove, &QToolButton::clicked, this, &Tmpl23Dialog::rowDelete);
    auto *answers = new QPushButton(QStringLiteral("Odpovědi"), table);
    answers->setObjectName(QStringLiteral("answers_%1").arg(row));
    answers->setProperty(tmpl23dialogRowProperty, row);
    // The lambda drops the signal's checked flag; connected directly, false would arrive as row 0.
    // With the dialog as receiver, sender() still finds the button inside rowEdit.
    connect(answers, &QPushButton::clicked, this, [this]() { rowEdit(); });
    for (const auto &cell : {qMakePair(0, static_cast<QWidget *>(remove)), qMakePair(3, static_cast<QWidget *>(answers))}) {
        const QModelIndex index = model->index(row, cell.first);
        // A reused slot still has its old button, which the view deletes later, not at once.
        // Taking its name away keeps a search by object name from finding the old one.
        if (QWidget *old = table->indexWidget(index))
            old->setObjectName(QString());
        table->setIndexWidget(index, cell.second);
    }
    // The added row may have brought up the scroll bar, which narrows the preview.
    fitPreviewColumn();
}

void Tmpl23Dialog::on_btnAdd_clicked()
{
    if (levels.size() >= tmpl23MaxLevels)
        return;
    // The empty level goes in first because rowEdit edits an entry of the list. Cancelling takes
    // it out again, and the table has not been touched by then.
    levels.append(Tmpl23Level());
    if (rowEdit(levels.size() - 1))
        addLevelRow();
    else
        levels.removeLast();
}

bool Tmpl23Dialog::rowEdit(int row)
{
    if (row < 0) {
        // Without an argument the row comes from the button that sent the signal. A call with no
        // sender, or from one without the property, gives -1 and ends below with false.
        const QVariant property = sender() ? sender()->property(tmpl23dialogRowProperty) : QVariant();
        row = property.isValid() ? property.toInt() : -1;
    }
    if (row < 0 || row >= levels.size())
        return false;
    const bool combine = ui->cbCombine->isChecked();
    Tmpl23DialogEdit editor(levels.at(row), combine ? 1 : 4, combine, exerciseDir(), this);
    editor.setMode(ui->rbSelect->isChecked() ? QStringLiteral("select") : QStringLiteral("memory"));
    const bool accepted = execModalDialog(&editor) == QDialog::Accepted;
    // The editor worked on its own level, so cancelling changes nothing here. The row is tested
    // again because the modal dialog ran an event loop in between.
    if (accepted && row < levels.size()) {
        const Tmpl23Level edited = editor.level();
        // Type and items alone are taken over; other fields of the level keep their values.
        levels[row].type = edited.type;
        levels[row].items = edited.items;
        const QModelIndex cell = model->index(row, 2);
        emit model->dataChanged(cell, cell);
    }
    return accepted;
}

void Tmpl23Dialog::rowDelete()
{
    const QVariant property = sender() ? sender()->property(tmpl23dialogRowProperty) : QVariant();
    const int row = property.isValid() ? property.toInt() : -1;
    if (row < 0 || row >= model->shownRows)
        return;
    // Any answer other than Yes, closing the box included, keeps the level.
    if (modalWarning(this, tmpl23dialogTr("Smazání"), tmpl23dialogTr("Opravdu smazat?"),
                     QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // With four levels and row 1 deleted, slot 3 is hidden and the old levels 2 and 3 move up to
    // rows 1 and 2. The buttons stay where they are, and their row numbers remain right.
    --model->shownRows;
    table->setRowHidden(model->shownRows, true);
    if (row < levels.size())
        levels.removeAt(row);
    // Every row after the deleted one now shows another level, so the whole table is announced as
    // changed. qMax keeps the row from falling to -1.
    emit model->dataChanged(model->index(0, 0), model->index(qMax(0, model->rowSlots - 1), 3));
}

// --- Choosers ---

void Tmpl23Dialog::on_btnHeader_clicked()
{
    // Opening the header settings switches the header on, whatever the result of the dialog.
    ui->cbShowHeader->setChecked(true);
    execModalDialog(header);
}

void Tmpl23Dialog::on_btnBgAdd_clicked()
{
    choosePictureInto(ui->bg, tmpl23dialogTr("Zvol obrázek pozadí"), imageFilter());
}

void Tmpl23Dialog::on_btnNextAdd_clicked()
{
    choosePictureInto(ui->btnNext, tmpl23dialogTr("Zvol obrázek"), imageFilter());
}

void Tmpl23Dialog::on_btnFinalImageAdd_clicked()
{
    choosePictureInto(ui->finalImage, tmpl23dialogTr("Zvol obrázek"), imageFilter());
}

void Tmpl23Dialog::on_btnBgReset_clicked()
{
    ui->bg->clear();
}

void Tmpl23Dialog::on_btnNextReset_clicked()
{
    ui->btnNext->clear();
}

void Tmpl23Dialog::on_btnFinalImageReset_clicked()
{
    ui->finalImage->clear();
}

void Tmpl23Dialog::on_btnBgColor_clicked()
{
    // Alpha is offered because the background is written with it; the font colours are written in
    // six digits.
    const QColor chosen =
        modalGetColor(backgroundColor, this, tmpl23dialogTr("Zvol barvu pozadí"), QColorDialog::ShowAlphaChannel);
    setBackgroundColor(chosen);
}

void Tmpl23Dialog::on_btnFontColor_clicked()
{
    chooseColour(fontColor, tmpl23dialogTr("Zvol barvu písma"),
                 [this](const QColor &c) { showSwatch(ui->btnFontColor, fontColor, c); });
}

void Tmpl23Dialog::on_btnFontBoxesColor_clicked()
{
    chooseColour(boxFontColor, tmpl23dialogTr("Zvol barvu písma"),
                 [this](const QColor &c) { showSwatch(ui->btnFontBoxesColor, boxFontColor, c); });
}

void Tmpl23Dialog::chooseBoxColor(int box)
{
    // Makes boxes.at(box) valid for the four slots that call this with 0 to 3.
    ensureFourBoxes();
    const QColor chosen =
        modalGetColor(boxes.at(box).color, this, tmpl23dialogTr("Zvol barvu boxu"), QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return;
    // Just this button is repainted. refreshBoxControls would also reset the picture fields and
    // lose a path typed there.
    boxes[box].color = chosen;
    tmpl23dialogPaint(ui->btnBoxBg[box], chosen);
}

void Tmpl23Dialog::on_btnBoxBg1_clicked() { chooseBoxColor(0); }
void Tmpl23Dialog::on_btnBoxBg2_clicked() { chooseBoxColor(1); }
void Tmpl23Dialog::on_btnBoxBg3_clicked() { chooseBoxColor(2); }
void Tmpl23Dialog::on_btnBoxBg4_clicked() { chooseBoxColor(3); }
void Tmpl23Dialog::on_btnBoxBgAdd1_clicked() { choosePictureInto(ui->boxBg[0], tmpl23dialogTr("Zvol pozadí"), imageFilter()); }
void Tmpl23Dialog::on_btnBoxBgAdd2_clicked() { choosePictureInto(ui->boxBg[1], tmpl23dialogTr("Zvol pozadí"), imageFilter()); }
void Tmpl23Dialog::on_btnBoxBgAdd3_clicked() { choosePictureInto(ui->boxBg[2], tmpl23dialogTr("Zvol pozadí"), imageFilter()); }
void Tmpl23Dialog::on_btnBoxBgAdd4_clicked() { choosePictureInto(ui->boxBg[3], tmpl23dialogTr("Zvol pozadí"), imageFilter()); }
void Tmpl23Dialog::on_btnBoxBgReset1_clicked() { ui->boxBg[0]->clear(); }
void Tmpl23Dialog::on_btnBoxBgReset2_clicked() { ui->boxBg[1]->clear(); }
void Tmpl23Dialog::on_btnBoxBgReset3_clicked() { ui->boxBg[2]->clear(); }
void Tmpl23Dialog::on_btnBoxBgReset4_clicked() { ui->boxBg[3]->clear(); }

// --- Writing ---

void Tmpl23Dialog::on_btnOk_clicked()
{
    // Accepted only once the file holds the new text; a failure is shown and
    // the dialog stays open.
    save();
}

QString Tmpl23Dialog::configXml()
{
    // The picture paths are taken from the fields at this point, which is why writing the text
    // changes the object. Padding to four first keeps the indexes valid.
    ensureFourBoxes();
    for (int i = 0; i < 4; ++i)
        boxes[i].image = ui->boxBg[i]->text();
    const auto attr = [](const char *name, const QString &value) {
        return gameXmlAttribute(QLatin1String(name), value);
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };

    QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                               "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                               "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/tmpl23.xsd\"\n"
                               "   ");
    t += QStringLiteral("mode=\"") + (ui->rbSelect->isChecked() ? QStringLiteral("select") : QStringLiteral("memory"))
         + QLatin1Char('"');
    t += attr("choice_mode", ui->cbCombine->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    t += attr("choice_num", QString::number(ui->sbChoiceNum->value()));
    t += attr("random", flag(ui->cbRandom->isChecked()));
    t += attr("keep_cards", flag(ui->cbKeepCards->isChecked()));
    // Attributes are speed1 to speed5 while the array runs from 0 to 4. Seconds go out as
    // milliseconds, 1.5 as "1500", and reading multiplies by 0.001.
    for (int i = 0; i < 5; ++i)
        t += gameXmlAttribute(QStringLiteral("speed%1").arg(i + 1), tmpl23dialogMilliseconds(ui->sbSpeed[i]->value()));
    t += attr("min_answers", QString::number(ui->sbMinAnswers->value()));
    t += attr("max_levels", QString::number(ui->sbMaxLevels->value()));
    t += attr("background", ui->bg->text());
    t += attr("background_color", tmpl23dialogArgb(backgroundColor));
    t += attr("font", ui->font->currentText());
    t += attr("font_color", fontColor.name());
    t += attr("font_boxes", ui->fontBoxes->currentText());
    t += attr("font_boxes_color", boxFontColor.name());
    t += QStringLiteral(">\n\n");

    // The element's presence is what stores the tick: reading sets the box when it meets a
    // header-widget.
    if (ui->cbShowHeader->isChecked())
        t += header->headerWidgetXml();

    t += QStringLiteral("<graphics") + attr("style", styleName()) + attr("align", alignName())
         + attr("final_image", ui->finalImage->text()) + QStringLiteral(">\n");
    // Without a picture the element is left out, and the width and height set for it are not
    // stored.
    if (!ui->btnNext->text().isEmpty())
        t += QStringLiteral("  <continue") + attr("src", ui->btnNext->text())
             + attr("width", QString::number(ui->sbBtnNextWidth->value()))
             + attr("height", QString::number(ui->sbBtnNextHeight->value())) + QStringLiteral(" />\n");
    // One border width serves all boxes and is repeated in each of them.
    for (const Tmpl23Box &box : boxes)
        t += QStringLiteral("  <box") + attr("color", tmpl23dialogArgb(box.color)) + attr("background", box.image)
             + attr("border", QString::number(ui->sbBoxBorder->value())) + QStringLiteral(" />\n");
    t += QStringLiteral("</graphics>\n\n<choices>\n");
    for (const Tmpl23Level &level : levels) {
        t += QStringLiteral("<choice") + attr("type", level.type) + QStringLiteral(">\n");
        for (const Tmpl23Item &item : level.items) {
            t += QStringLiteral("  <item") + attr("src", item.src) + attr("hint", item.hint);
            // Written only when it is true; its absence reads back as an item that may come first.
            if (!item.mayBeFirst)
                t += attr("not_first", QStringLiteral("true"));
            t += attr("correct", flag(item.correct)) + QStringLiteral(" />\n");
        }
        t += QStringLiteral("</choice>\n");
    }
    t += QStringLiteral("</choices>\n</game>");
    return t;
}

// --- Reading ---

void Tmpl23Dialog::loadConfig()
{
    QFile file(configPath());
    // Open or size failure shows a message and returns before anything is changed, so the default
    // boxes survive.
    if (!file.open(QIODevice::ReadOnly) || file.size() > tmpl23dialogMaxFileSize) {
        modalInformation(nullptr, tmpl23dialogTr("Chyba"), tmpl23dialogTr("Konfiguraci se nepodařilo načí\u00adst."));
        return;
    }
    // The file's boxes replace the defaults instead of following them. A file with two boxes ends
    // with those two and two white ones.
    boxes.clear();
    QXmlStreamReader reader(file.readAll());
    // A syntax error ends the walk, since atEnd() is then true; what was read up to there stays in
    // the dialog.
    readElements(reader, QString(), 0);
    ensureFourBoxes();
    refreshBoxControls();
}

void Tmpl23Dialog::readGameAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    const auto text = [&a](const char *name) { return a.value(QLatin1String(name)).toString(); };
    const auto number = [&text](const char *name) { return gameXmlInt(text(name)); };

    // Anything but "select", a missing mode included, means memory. The mode goes first because
    // its handler sets the maximum of sbMinAnswers and ticks other boxes: a stored 8 set under the
    // select maximum of 4 would be cut to 4. The values from the file then follow and win.
    if (text("mode") == QLatin1String("select"))
        ui->rbSelect->setChecked(true);
    else
        ui->rbMemory->setChecked(true);
    ui->bg->setText(text("background"));
    setBackgroundColor(QColor(text("background_color")));
    ui->font->setCurrentText(text("font"));
    // A missing or unreadable colour keeps the one shown (white text, black cards).
    const QColor blink(text("font_color"));
    if (blink.isValid())
        showSwatch(ui->btnFontColor, fontColor, blink);
    ui->fontBoxes->setCurrentText(text("font_boxes"));
    const QColor cards(text("font_boxes_color"));
    if (cards.isValid())
        showSwatch(ui->btnFontBoxesColor, boxFontColor, cards);
    ui->cbRandom->setChecked(text("random") == QLatin1String("true"));
    ui->cbKeepCards->setChecked(text("keep_cards") == QLatin1String("true"));
    ui->sbMinAnswers->setValue(number("min_answers"));
    ui->sbMaxLevels->setValue(number("max_levels"));
    ui->cbCombine->setChecked(number("choice_mode") == 1);
    ui->sbChoiceNum->setValue(number("choice_num"));
    for (int i = 0; i < 5; ++i) {
        const double ms = a.value(QStringLiteral("speed%1").arg(i + 1)).toString().trimmed().toDouble();
        ui->sbSpeed[i]->setValue(std::isfinite(ms) ? ms * 0.001 : 0.0);
    }
}

void Tmpl23Dialog::readElements(QXmlStreamReader &reader, const QString &endName, int depth)
{
    // Handles the children of one element and returns at that element's end tag. Each branch must
    // consume its element to the end, by a nested call or by skipping, or the children would be
    // taken for siblings. A known name counts only under its proper parent: an item outside a
    // choice is passed over.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == endName)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The name points into the reader's buffer and holds only until the next read, so the last
        // branch passes a copy.
        const QStringRef name = reader.name();
        const QXmlStreamAttributes a = reader.attributes();
        const auto text = [&a](const char *attribute) { return a.value(QLatin1String(attribute)).toString(); };
        // A game is accepted under any parent, so this is the one branch that needs the depth
        // limit. The last one is entered at depth 7 and its content read at 8; choices and choice
        // below it reach 9 and 10, where the recursion ends.
        if (name == QLatin1String("game") && depth < tmpl23dialogMaxDepth) {
            readGameAttributes(reader);
            readElements(reader, QStringLiteral("game"), depth + 1);
        } else if (name == QLatin1String("header-widget") && endName == QLatin1String("game")) {
            ui->cbShowHeader->setChecked(true);
            header->readHeaderWidget(reader);
        } else if (name == QLatin1String("graphics") && endName == QLatin1String("game")) {
            // Style before alignment: changing the style refills the alignment list and would
            // throw away an alignment set earlier.
            setStyleByName(text("style"));
            setAlignByName(text("align"));
            ui->finalImage->setText(text("final_image"));
            readElements(reader, QStringLiteral("graphics"), depth + 1);
        } else if (name == QLatin1String("continue") && endName == QLatin1String("graphics")) {
            ui->btnNext->setText(text("src"));
            ui->sbBtnNextWidth->setValue(gameXmlInt(text("width")));
            ui->sbBtnNextHeight->setValue(gameXmlInt(text("height")));
            if (!skipToEndElement(reader, QStringLiteral("continue")))
                return;
        } else if (name == QLatin1String("box") && endName == QLatin1String("graphics")) {
            // Boxes over the limit are dropped but still skipped to their end, so reading goes on
            // behind them.
            if (boxes.size() < tmpl23MaxBoxes) {
                const QString colour = text("color");
                // A missing colour is kept as an invalid one, and tmpl23dialogArgb writes it back
                // as an empty text.
                boxes.append(Tmpl23Box{text("background"), colour.isEmpty() ? QColor() : QColor(colour)});
            }
            // The dialog has one border field, so the last box that names a border decides.
            if (a.hasAttribute(QLatin1String("border")))
                ui->sbBoxBorder->setValue(gameXmlInt(text("border")));
            if (!skipToEndElement(reader, QStringLiteral("box")))
                return;
        } else if (name == QLatin1String("choices") && endName == QLatin1String("game")) {
            readElements(reader, QStringLiteral("choices"), depth + 1);
        } else if (name == QLatin1String("choice") && endName == QLatin1String("choices")
                   && levels.size() < tmpl23MaxLevels) {
            Tmpl23Level level;
            level.type = text("type");
            // Added before its content is read, because the item branch appends to the last level.
            // The table row follows once the items are in. A choice over the level limit does not
            // get here and is skipped whole by the last branch.
            levels.append(level);
            readElements(reader, QStringLiteral("choice"), depth + 1);
            addLevelRow();
        } else if (name == QLatin1String("item") && endName == QLatin1String("choice")) {
            if (!levels.isEmpty() && levels.last().items.size() < tmpl23MaxItems) {
                Tmpl23Item item;
                item.correct = text("correct") == QLatin1String("true");
                item.hint = text("hint");
                item.src = text("src");
                // Only the exact text "true" bars an item from coming first.
                item.mayBeFirst = !a.hasAttribute(QLatin1String("not_first")) || text("not_first") != QLatin1String("true");
                levels.last().items.append(item);
            }
            if (!skipToEndElement(reader, QStringLiteral("item")))
                return;
        } else if (!skipToEndElement(reader, name.toString())) {
            // False means the end of the element was not found, so there is nothing more to read.
            return;
        }
    }
}

} // namespace zt
