/*
 * Runs the properties dialog of a page item. The constructor hides the optional groups of fields,
 * the visibility methods bring back those that are needed, the setters fill them and the getters
 * read them back. Plain values live in the widgets, while colours, the picture list and the page
 * ids behind the jump combo box are kept in members beside them. Slots keep dependent fields
 * enabled or shown, and some setters repeat that work themselves because an unchanged value sends
 * no signal. OK passes through slot_butOK_clicked, which can keep the dialog open.
 */
#include "dialogs/itemprop.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/fillpagecombobox.h"
#include "dialogs/sciiimagesdialog.h"
#include "dialogs/widgets/droppers.h"
#include "dialogs/widgets/itempropcontent.h"
#include "dialogs/widgets/refpoint.h"
#include "document/scrivofile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace zt {

namespace {

QColor itempropTextColor(QWidget *widget)
{
    return widget->palette().color(QPalette::Text);
}

// A decimal integer above 0, else 0.
int itempropPositiveNumber(const QString &text)
{
    // A number too large for int fails the conversion and so also gives 0, as does "12a"; blanks
    // around the digits are accepted.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok && value > 0 ? value : 0;
}

void itempropShow(std::initializer_list<QWidget *> widgets, bool visible)
{
    for (QWidget *w : widgets)
        w->setVisible(visible);
}

} // namespace

ItemProp::ItemProp(int id, const QString &folder, QString *chooser, const QString &filter)
    : QDialog(nullptr), ui(new Ui_ItemProp), helpFilter(QStringLiteral("pages/prop.html#itemprop")), itemId(id),
      mediaFolder(folder), chooserFolder(chooser), fileFilter(filter.isEmpty() ? tr("Soubory (*.*)") : filter)
{
    ui->setupUi(this);
    setupDialogKeybButton(ui->keybButton, false);
    sizes.bind(ui->left, ui->top, ui->width, ui->height, ui->cbResizeProp);
    // Must be read before setPenWidthVisible(false) below, which writes this text back into the
    // label; taken later, the label would be blanked.
    penColorLabelText = ui->labelPenColor->text();
    ui->id->setValue(itemId);

    setNameVisible(false);
    setPrevImgVisible(false);
    setSrcVisible(false);
    setJumpPageVisible(false);
    setDescVisible(false);
    setScriptIdVisible(false);
    setColorsVisible(false);
    setZoomVisible(false);
    setPenWidthVisible(false);
    setPosterVisible(false);
    ui->labelContent->hide();
    ui->cbResizeProp->hide();
    ui->cbKeepAspectRatio->setChecked(false);
    ui->cbKeepAspectRatio->hide();
    itempropShow({ui->snapMarkLabel, ui->snapMark}, false);
    hideSnapRules(true);
    ui->butBgColorReset->hide();
    setGifOptionsVisible(false);
    setSCIIVisible(false);

    // The normal text colours are remembered while the fields are still unmarked, so that a field
    // turned red can be given its own colour back.
    scriptIdTextColor = itempropTextColor(ui->scriptId);
    zoomNumeratorTextColor = itempropTextColor(ui->zoomNumerator);
    zoomDenominatorTextColor = itempropTextColor(ui->zoomDenominator);
    zoomPercentTextColor = itempropTextColor(ui->zoomPercent);

    m_refPointSelector = new RefPoint(this);
    m_refPointSelector->setObjectName(QStringLiteral("refPoint"));
    m_refPointSelector->setFocusPolicy(Qt::NoFocus);
    m_refPointSelector->setMode(RefPointNine);
    {
        // Beside width and height, spanning both rows.
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // The row is looked up from the label instead of being fixed, so the selector stays beside
        // the size fields when rows are inserted above them.
        ui->gridLayout->getItemPosition(ui->gridLayout->indexOf(ui->label_3), &row, &column, &rowSpan, &columnSpan);
        ui->gridLayout->addWidget(m_refPointSelector, row, 2, 2, 1);
    }

    ui->butFolder->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    // Comes after the selector has been placed, because the walk sees just what the layouts hold
    // at this moment. Hidden fields are chained too, so showing them later keeps the order.
    setTabOrderByLayout(this, nullptr);
    adjustSize();

    // Connects the slots named on_object_signal by the object names of the widgets, so renaming a
    // widget breaks its connection. The connects below are for slots whose names do not follow
    // that pattern.
    QMetaObject::connectSlotsByName(this);
    connect(ui->zoomNumerator, &QLineEdit::textEdited, this, &ItemProp::zoomFractionEdited);
    connect(ui->zoomDenominator, &QLineEdit::textEdited, this, &ItemProp::zoomFractionEdited);
    connect(ui->butBgColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &ItemProp::setBgColor);
    connect(ui->butPenColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &ItemProp::setPenColor);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ItemProp::slot_butOK_clicked);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ItemProp::~ItemProp()
{
    // The content widget is created without a parent and gets one only when showContent puts it
    // into the grid; deleting it here covers both cases.
    delete m_content;
    delete ui;
}

bool ItemProp::event(QEvent *e)
{
    // The help filter sees the event first, but its answer does not stop the dialog from handling
    // the event as well.
    helpFilter.handleEvent(e);
    return QDialog::event(e);
}

int ItemProp::getLeft() const { return ui->left->value(); }
// A spin box clamps to its range, so the getter may return another number than the one set.
void ItemProp::setLeft(int value) { ui->left->setValue(value); }
int ItemProp::getTop() const { return ui->top->value(); }
void ItemProp::setTop(int value) { ui->top->setValue(value); }
int ItemProp::getWidth() const { return ui->width->value(); }
int ItemProp::getHeight() const { return ui->height->value(); }
// Raising the minimum above the present value raises the value too.
void ItemProp::setWidthMinimum(int value) { ui->width->setMinimum(value); }
void ItemProp::setHeightMinimum(int value) { ui->height->setMinimum(value); }
void ItemProp::enableHeight() { ui->height->setEnabled(true); }

void ItemProp::disablePosition()
{
    // A disabled field keeps its value, so getLeft() and getTop() still return the position.
    ui->left->setEnabled(false);
    ui->top->setEnabled(false);
}

int ItemProp::getAngle() const { return ui->angle->value(); }
void ItemProp::setAngle(int value) { ui->angle->setValue(value); }
// Hiding does not reset the angle; getAngle() goes on returning the last value set.
void ItemProp::hideAngle() { itempropShow({ui->labelAngle, ui->angle}, false); }
int ItemProp::getLayer() const { return ui->layer->value(); }
void ItemProp::setLayer(int value) { ui->layer->setValue(value); }
int ItemProp::refPoint() const { return m_refPointSelector->refPoint(); }
QString ItemProp::getName() const { return ui->name->text(); }
void ItemProp::setName(const QString &text) { ui->name->setText(text); }
void ItemProp::setNameVisible(bool visible) { itempropShow({ui->nameLabel, ui->name}, visible); }
QString ItemProp::getDesc() const { return ui->desc->toPlainText(); }
void ItemProp::setDesc(const QString &text) { ui->desc->setPlainText(text); }
void ItemProp::setDescVisible(bool visible) { itempropShow({ui->descLabel, ui->desc}, visible); }

// Leaves the background reset button as it is; setBgColorVisible is the method that shows or hides
// that one.
void ItemProp::setColorsVisible(bool visible)
{
    itempropShow({ui->labelBgColor, ui->butBgColor, ui->labelPenColor, ui->butPenColor, ui->butPenColorDropper,
                  ui->butBgColorDropper},
                 visible);
}

void ItemProp::setBgColorVisible(bool visible, bool resetVisible)
{
    itempropShow({ui->labelBgColor, ui->butBgColor, ui->butBgColorDropper}, visible);
    ui->butBgColorReset->setVisible(resetVisible);
}

// An invalid colour is a legal value here and means that no background is set: it is stored as it
// is, and the button is painted white. The name() text carries no alpha, so the button looks
// opaque even when the stored colour is translucent.
void ItemProp::setBgColor(const QColor &colour)
{
    storedBgColor = colour;
    ui->butBgColor->setStyleSheet(QStringLiteral("background: ")
                                  + (colour.isValid() ? colour.name() : QStringLiteral("white")));
}

// Unlike the background there is no special case for an invalid colour, whose name() is that of
// black.
void ItemProp::setPenColor(const QColor &colour)
{
    storedPenColor = colour;
    ui->butPenColor->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

int ItemProp::getPenWidth() const { return ui->penWidth->value(); }
void ItemProp::setPenWidth(int value) { ui->penWidth->setValue(value); }

void ItemProp::setPenWidthVisible(bool visible)
{
    itempropShow({ui->labelPenWidth, ui->penWidth}, visible);
    // With a pen width on show the colour is called that of the outline; otherwise the label gets
    // back the text saved in the constructor.
    ui->labelPenColor->setText(visible ? tr("Barva obrysu:") : penColorLabelText);
}

void ItemProp::setNoFill() { ui->cbNoFill->setChecked(true); }
bool ItemProp::isNoFill() const { return ui->cbNoFill->isChecked(); }

void ItemProp::on_butBgColor_clicked()
{
    const QColor chosen = modalGetColor(storedBgColor, this, tr("Zvol barvu pozadí"), QColorDialog::ShowAlphaChannel);
    // An invalid answer leaves the present colour alone, so the background can be cleared only
    // through the reset button.
    if (chosen.isValid())
        setBgColor(chosen);
}

void ItemProp::on_butBgColorReset_clicked()
{
    setBgColor(QColor());
}

void ItemProp::on_butPenColor_clicked()
{
    const QColor chosen = modalGetColor(storedPenColor, this, tr("Zvol barvu pera"), QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        setPenColor(chosen);
}

void ItemProp::setJumpPageVisible(bool visible)
{
    itempropShow({ui->pgOrdLabel, ui->rbJmpHistPg, ui->rbJmpPrevPg, ui->rbJmpPgOrd, ui->comboBoxPgOrd}, visible);
}

// Takes -999 for the history button, -1 for the previous page, and otherwise an order number that
// is turned into a page id and then into a row of the combo box. The raw target is remembered too,
// because getJumpTarget returns it when no button is checked.
void ItemProp::setJumpTarget(int target)
{
    givenJumpTarget = target;
    // The ids run parallel to the rows of the combo box, index for index, so code that adds a row
    // must append an id as well.
    jumpPageIds = fillPageComboBox(ui->comboBoxPgOrd);
    const ScrivoFile *document = currentDocument();
    if (target == -999) {
        ui->rbJmpHistPg->setChecked(true);
    } else if (target == -1) {
        ui->rbJmpPrevPg->setChecked(true);
    } else {
        // Without a document, or for an order number that has no page, the id is negative and no
        // button ends up checked. A target of 12 with no such page is then read back as 12 unless
        // the user picks a button.
        const int pageId = document ? document->pageIdByOrd(target) : -1;
        if (pageId < 0) {
            // No button stays checked: switch off the group's exclusivity.
            for (QRadioButton *b : {ui->rbJmpHistPg, ui->rbJmpPrevPg, ui->rbJmpPgOrd}) {
                b->setAutoExclusive(false);
                b->setChecked(false);
                b->setAutoExclusive(true);
            }
        } else {
            ui->rbJmpPgOrd->setChecked(true);
            int index = jumpPageIds.indexOf(pageId);
            if (index < 0) {
                // A hidden page: listed at the end.
                jumpPageIds.append(pageId);
                ui->comboBoxPgOrd->addItem(QIcon(), document->pageNumberLabel(pageId));
                // With five pages listed, the hidden page becomes row 5 in both the box and the id
                // list.
                index = jumpPageIds.size() - 1;
            }
            ui->comboBoxPgOrd->setCurrentIndex(index);
        }
    }
    // Set directly because toggled() is not sent when the button already had this state.
    ui->comboBoxPgOrd->setEnabled(ui->rbJmpPgOrd->isChecked());
}

int ItemProp::getJumpTarget() const
{
    if (ui->rbJmpHistPg->isChecked())
        return -999;
    if (ui->rbJmpPrevPg->isChecked())
        return -1;
    if (!ui->rbJmpPgOrd->isChecked())
        return givenJumpTarget;
    // The selected row is translated to a page id and then to the order number the document gives
    // now. Without a valid row or a document the result is -1, the same value as for the previous
    // page.
    const int index = ui->comboBoxPgOrd->currentIndex();
    const ScrivoFile *document = currentDocument();
    if (index < 0 || index >= jumpPageIds.size() || !document)
        return -1;
    return document->pageOrd(jumpPageIds.at(index));
}

void ItemProp::on_rbJmpPgOrd_toggled(bool checked)
{
    ui->comboBoxPgOrd->setEnabled(checked);
}

void ItemProp::setScriptIdVisible(bool visible) { itempropShow({ui->scriptIdLabel, ui->scriptId}, visible); }

void ItemProp::setScriptId(int id)
{
    // Zero and negative ids are shown as an empty field, which getScriptId() reads back as 0.
    ui->scriptId->setText(id > 0 ? QString::number(id) : QString());
}

int ItemProp::getScriptId() const
{
    return itempropPositiveNumber(ui->scriptId->text());
}

void ItemProp::on_scriptId_textEdited(const QString &text)
{
    // An empty field means no script and stays unmarked; "0", "-3" or "12a" turns red, matching
    // the inputs that getScriptId() reads as 0.
    if (!text.isEmpty() && itempropPositiveNumber(text) == 0)
        setWidgetTextColor(ui->scriptId, Qt::red);
    else
        setWidgetTextColor(ui->scriptId, scriptIdTextColor);
}

// Creates the widget on first use, so values can be set before it is shown. The flag counts only
// on the call that creates it: setContent and content pass true, so showContent(false) has an
// effect only when it comes before them.
ItemPropContent *ItemProp::contentWidget(bool scrollOptions)
{
    if (!m_content)
        m_content = new ItemPropContent(scrollOptions);
    return m_content;
}

void ItemProp::showContent(bool scrollOptions)
{
    ui->labelContent->show();
    QGridLayout *grid = ui->gridLayout;
    int row = -1;
    // Finds the row of the label by searching column 0 from the bottom up. Cells may be empty,
    // hence the null test; if the label is not in the grid, the widget is created but not placed.
    for (int r = grid->rowCount() - 1; r >= 0 && row < 0; --r) {
        QLayoutItem *item = grid->itemAtPosition(r, 0);
        if (item && item->widget() == ui->labelContent)
            row = r;
    }
    ItemPropContent *widget = contentWidget(scrollOptions);
    if (row >= 0)
        grid->addWidget(widget, row, 1);
}

void ItemProp::setContent(int shiftLeft, int shiftTop, bool hsbOff, bool vsbOff)
{
    contentWidget(true)->setValues(shiftLeft, shiftTop, hsbOff, vsbOff);
}

void ItemProp::content(int *shiftLeft, int *shiftTop, bool *hsbOff, bool *vsbOff)
{
    contentWidget(true)->values(shiftLeft, shiftTop, hsbOff, vsbOff);
}

// The argument is the opposite of that of the visibility methods. The mark field is left out,
// since it is the field that brings the others back.
void ItemProp::hideSnapRules(bool hidden)
{
    itempropShow({ui->snapTargetLabel, ui->snapTarget, ui->snapAcceptLabel, ui->snapAccept,
                  ui->snapAcceptScriptIdLabel, ui->snapAcceptScriptId, ui->snapRevokeLabel, ui->snapRevoke,
                  ui->snapRevokeScriptIdLabel, ui->snapRevokeScriptId},
                 !hidden);
}

void ItemProp::setSnapProps(int mark, int target, const QString &accept, const QString &revoke)
{
    // A rule reads kind, then optionally a colon and a script number: "2:17" gives kind 2 and
    // script "17", plain "2" gives kind 2 and no script. Just the first colon separates, and a
    // kind that is no number becomes 0.
    auto split = [](const QString &rule, int *kind, QString *script) {
        const int colon = rule.indexOf(QLatin1Char(':'));
        bool ok = false;
        const int value = (colon < 0 ? rule : rule.left(colon)).toInt(&ok, 10);
        *kind = ok ? value : 0;
        *script = colon < 0 ? QString() : rule.mid(colon + 1);
    };
    int acceptKind = 0, revokeKind = 0;
    QString acceptScript, revokeScript;
    split(accept, &acceptKind, &acceptScript);
    split(revoke, &revokeKind, &revokeScript);
    ui->snapMark->setValue(mark);
    itempropShow({ui->snapMarkLabel, ui->snapMark, ui->snapTargetLabel, ui->snapTarget}, true);
    ui->snapTarget->setCurrentIndex(target);
    // Kinds count from 1 and rows from 0, so kind 0 becomes row -1, no selection, and getSnapProps
    // returns it as 0 again. The target above is used as a row without this shift.
    ui->snapAccept->setCurrentIndex(acceptKind - 1);
    ui->snapRevoke->setCurrentIndex(revokeKind - 1);
    ui->snapAcceptScriptId->setText(acceptScript);
    ui->snapRevokeScriptId->setText(revokeScript);
    // Called by hand because setValue() sends no signal for an unchanged value. With mark 0 this
    // hides the target field again that was shown a few lines above; it must therefore stay last.
    on_snapMark_valueChanged(ui->snapMark->value());
}

void ItemProp::getSnapProps(int *mark, int *target, int *acceptKind, int *revokeKind, int *acceptScriptId,
                            int *revokeScriptId) const
{
    // An empty or unreadable script field is reported as -1, not as 0. The pointers may each be
    // null when the caller does not need that value.
    auto scriptNumber = [](const QLineEdit *edit) {
        bool ok = false;
        const int value = edit->text().toInt(&ok, 10);
        return ok ? value : -1;
    };
    if (mark)
        *mark = ui->snapMark->value();
    if (target)
        *target = ui->snapTarget->currentIndex();
    if (acceptKind)
        *acceptKind = ui->snapAccept->currentIndex() + 1;
    if (revokeKind)
        *revokeKind = ui->snapRevoke->currentIndex() + 1;
    if (acceptScriptId)
        *acceptScriptId = scriptNumber(ui->snapAcceptScriptId);
    if (revokeScriptId)
        *revokeScriptId = scriptNumber(ui->snapRevokeScriptId);
}

void ItemProp::on_snapMark_valueChanged(int mark)
{
    hideSnapRules(mark <= 0);
}

void ItemProp::setGifOptionsVisible(bool visible)
{
    itempropShow({ui->repeatLabel, ui->repeatLabel_2, ui->comboBoxRepeatMode, ui->spinBoxRepetitions,
                  ui->labelGifStartPlay, ui->comboBoxGifStart, ui->labelGifOnClick, ui->comboBoxGifOnClick},
                 visible);
}

void ItemProp::setRepeat(int mode, int count)
{
    ui->comboBoxRepeatMode->setCurrentIndex(mode);
    // The count matters in mode 2 alone; in other modes the old number stays in the box, and
    // getRepeatCount() still returns it.
    if (mode == 2)
        ui->spinBoxRepetitions->setValue(count);
}

int ItemProp::getRepeatMode() const { return ui->comboBoxRepeatMode->currentIndex(); }
int ItemProp::getRepeatCount() const { return ui->spinBoxRepetitions->value(); }
void ItemProp::setGifStart(int mode) { ui->comboBoxGifStart->setCurrentIndex(mode); }
int ItemProp::getGifStart() const { return ui->comboBoxGifStart->currentIndex(); }
void ItemProp::setGifOnClick(int mode) { ui->comboBoxGifOnClick->setCurrentIndex(mode); }
int ItemProp::getGifOnClick() const { return ui->comboBoxGifOnClick->currentIndex(); }

void ItemProp::on_comboBoxRepeatMode_currentIndexChanged(int index)
{
    ui->spinBoxRepetitions->setEnabled(index == 2);
}

void ItemProp::setSCIIVisible(bool visible)
{
    itempropShow({ui->labelSCIIRollout, ui->comboBoxSCIIRollout, ui->pushButtonSCIIImages, ui->labelSCIIRolloutX,
                  ui->spinBoxSCIIRolloutX, ui->labelSCIIRolloutY, ui->spinBoxSCIIRolloutY, ui->labelSCIIMark,
                  ui->checkBoxSCIIMark, ui->labelSCIIMarkOK, ui->pushButtonSCIIMarkOK, ui->labelSCIIMarkWRONG,
                  ui->pushButtonSCIIMarkWRONG, ui->labelSCIIScript, ui->labelSCIIScriptOK, ui->spinBoxSCIIScriptOK,
                  ui->labelSCIIScriptWRONG, ui->spinBoxSCIIScriptWRONG, ui->labelSCIIScriptHint},
                 visible);
    // Called directly so that the X and Y boxes match the present mode even if no index change has
    // been signalled.
    on_comboBoxSCIIRollout_currentIndexChanged(ui->comboBoxSCIIRollout->currentIndex());
}

void ItemProp::setSCIIRollout(int mode, int x, int y)
{
    ui->comboBoxSCIIRollout->setCurrentIndex(mode);
    ui->spinBoxSCIIRolloutX->setValue(x);
    ui->spinBoxSCIIRolloutY->setValue(y);
}

int ItemProp::getSCIIRollout() const { return ui->comboBoxSCIIRollout->currentIndex(); }
int ItemProp::getSCIIRolloutX() const { return ui->spinBoxSCIIRolloutX->value(); }
int ItemProp::getSCIIRolloutY() const { return ui->spinBoxSCIIRolloutY->value(); }
void ItemProp::setSCIIMark(bool on) { ui->checkBoxSCIIMark->setChecked(on); }
bool ItemProp::isSCIIMark() const { return ui->checkBoxSCIIMark->isChecked(); }

void ItemProp::setSCIIMarkOKColor(const QColor &colour)
{
    sciiMarkOKColor = colour;
    ui->pushButtonSCIIMarkOK->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

void ItemProp::setSCIIMarkWrongColor(const QColor &colour)
{
    sciiMarkWrongColor = colour;
    ui->pushButtonSCIIMarkWRONG->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

void ItemProp::setSCIIScriptOK(int id) { ui->spinBoxSCIIScriptOK->setValue(id); }
int ItemProp::getSCIIScriptOK() const { return ui->spinBoxSCIIScriptOK->value(); }
void ItemProp::setSCIIScriptWrong(int id) { ui->spinBoxSCIIScriptWRONG->setValue(id); }
int ItemProp::getSCIIScriptWrong() const { return ui->spinBoxSCIIScriptWRONG->value(); }

void ItemProp::on_comboBoxSCIIRollout_currentIndexChanged(int index)
{
    // X and Y can be edited in mode 2 alone, but their getters return the numbers in every mode.
    ui->spinBoxSCIIRolloutX->setEnabled(index == 2);
    ui->spinBoxSCIIRolloutY->setEnabled(index == 2);
}

void ItemProp::on_checkBoxSCIIMark_toggled(bool checked)
{
    // The casts are needed because a braced list of labels and buttons has no common type to
    // deduce.
    for (QWidget *w : {static_cast<QWidget *>(ui->labelSCIIMarkOK), static_cast<QWidget *>(ui->pushButtonSCIIMarkOK),
                       static_cast<QWidget *>(ui->labelSCIIMarkWRONG),
                       static_cast<QWidget *>(ui->pushButtonSCIIMarkWRONG)})
        w->setEnabled(checked);
}

void ItemProp::on_pushButtonSCIIMarkOK_clicked()
{
    const QColor chosen = modalGetColor(sciiMarkOKColor, this, tr("Zvol barvu orámování při správné odpovědi"));
    if (chosen.isValid())
        setSCIIMarkOKColor(chosen);
}

void ItemProp::on_pushButtonSCIIMarkWRONG_clicked()
{
    const QColor chosen = modalGetColor(sciiMarkWrongColor, this, tr("Zvol barvu orámování při nesprávné odpovědi"));
    if (chosen.isValid())
        setSCIIMarkWrongColor(chosen);
}

void ItemProp::on_pushButtonSCIIImages_clicked()
{
    auto *images = new SCIIImagesDialog(sciiImages, sciiCorrectIndex, this);
    // List and correct index are taken over together and only on acceptance. A cancelled dialog
    // thus leaves the old pair, in which the index still belongs to its list.
    if (execModalDialog(images) == QDialog::Accepted) {
        sciiImages = images->images();
        sciiCorrectIndex = images->correctIndex();
    }
}

void ItemProp::slot_butOK_clicked()
{
    // Each check runs only for a source that was changed, and a false answer returns before
    // accept(), so the dialog stays open with its entries. The two conditions exclude each other
    // by srcKind, so at most one check runs.
    if ((srcKind == 1 || srcKind == 3) && isSrcChanged() && !checkSourceAtOk())
        return;
    if (srcKind == 0 && !srcChosen && !ui->src->isHidden() && isSrcChanged() && !takeTypedMediaSource())
        return;
    accept();
}

namespace {

// Gathers the layouts, and the widgets in them, that can be reached from one layout, going down
// into nested layouts and into the layouts of the widgets. The set doubles as the mark that stops
// a layout from being walked twice.
void itempropCollectPlaced(QLayout *layout, QSet<QObject *> &placed)
{
    if (!layout || placed.contains(layout))
        return;
    placed.insert(layout);
    for (int i = layout->count() - 1; i >= 0; --i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->layout()) {
            itempropCollectPlaced(item->layout(), placed);
        } else if (QWidget *w = item->widget()) {
            placed.insert(w);
            itempropCollectPlaced(w->layout(), placed);
        }
    }
}

// Walks widgets in reading order and links each one that takes Tab focus to the one before it. The
// set placed must be filled before the walk starts; visited grows during it and keeps a widget
// from being linked twice.
struct ItempropTabChain {
    QSet<QObject *> placed;
    QSet<QObject *> visited;
    QWidget *previous = nullptr;

    void visitItem(QLayoutItem *item)
    {
        if (!item)
            return;
        if (item->layout())
            visitLayout(item->layout());
        else if (item->widget())
            visitWidget(item->widget());
    }

    void visitLayout(QLayout *layout)
    {
        if (!layout || visited.contains(layout))
            return;
        visited.insert(layout);
        if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            // Row by row, the label before its field, so the focus goes down the form.
            for (int r = 0; r < form->rowCount(); ++r) {
                visitItem(form->itemAt(r, QFormLayout::LabelRole));
                visitItem(form->itemAt(r, QFormLayout::FieldRole));
                visitItem(form->itemAt(r, QFormLayout::SpanningRole));
            }
        } else if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            // An item that spans several cells is returned for each of them, like the reference
            // point selector over its two rows; visited lets it count once, at its first cell.
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    visitItem(grid->itemAtPosition(r, c));
        } else {
            for (int i = 0; i < layout->count(); ++i)
                visitItem(layout->itemAt(i));
        }
    }

    void visitWidget(QWidget *widget)
    {
        if (!widget || visited.contains(widget))
            return;
        visited.insert(widget);
        // Widgets without Tab focus do not become previous: a field, a label and a second field
        // link the two fields directly. Their contents are still walked below.
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previous)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
        visitLayout(widget->layout());
        // Children held by a layout get their turn from that layout, so only loose ones are
        // followed here. Child windows are skipped because a tab order links widgets of one
        // window.
        for (QObject *child : widget->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && !placed.contains(w) && !w->isWindow())
                visitWidget(w);
        }
    }
};

} // namespace

// Returns the last widget linked, which can be passed as previous to order another container after
// this one. With a null root, or nothing that takes Tab focus, previous comes back unchanged.
QWidget *ItemProp::setTabOrderByLayout(QWidget *root, QWidget *previous)
{
    ItempropTabChain chain;
    chain.previous = previous;
    if (root)
        itempropCollectPlaced(root->layout(), chain.placed);
    chain.visitWidget(root);
    return chain.previous;
}

} // namespace zt
