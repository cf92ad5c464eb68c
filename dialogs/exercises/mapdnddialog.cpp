/*
 * Holds the user interface half of a modeless dialog that assigns picture answers to fields, one
 * tab per field. The constructor builds the form and binds its signals; after that, control
 * arrives through slots fired by buttons, tabs and resizing. The entry of the list fields at some
 * index belongs to the tab at the same index, so code that adds, moves or removes one must do the
 * same to the other. Answers live in a second list, and a field refers to them only by id.
 * Pressing Ok hands the collected state to generateExercise.
 */
#include "dialogs/exercises/mapdnddialog.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/itemmediafiles.h"
#include "dialogs/exercises/exerciseselection.h"
#include "dialogs/exercises/mapdndwidgets.h"
#include "dialogs/lists/itemhighlight.h"
#include "dialogs/widgets/droppers.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zt {

namespace {

// The dynamic property under which an answer button carries its answer's id, so that one slot can
// serve the buttons of every answer by asking sender().
const char *const mapdnddialogAnswerProperty = "dnd_ans_id";
const QString mapdnddialogChosen = QStringLiteral("border: 3px solid blue;");

// The object name is what connectSlotsByName matches against the on_name_signal slots.
// Auto-default is switched off because a push button in a QDialog has it on by default, and Enter
// in a spin box could then press a button.
QPushButton *mapdnddialogButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QSpinBox *mapdnddialogIdSpin(QWidget *parent, const char *name)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // A fresh QSpinBox stops at 99, which would clip larger item ids. The lowest value, 0, stands
    // for no item, as item lookups in this dialog treat ids below 1 as absent.
    spin->setRange(0, 999999);
    return spin;
}

} // namespace

DragAndDropDialog2::DragAndDropDialog2(QWidget *parent)
    : QDialog(parent), m_help(QStringLiteral("pages/insgen.html#dragdropmap"))
{
    buildForm();
    // QTabWidget only reports a click on the close mark and removes nothing itself; slot_tabClosed
    // does the removal.
    twLevels->setTabsClosable(true);
    connect(twLevels, &QTabWidget::tabCloseRequested, this, &DragAndDropDialog2::slot_tabClosed);
    m_position = new DragAndDropDialogPosition(this);
    connect(m_position, &QDialog::accepted, this, &DragAndDropDialog2::slot_detailPos_accepted);
    connect(btnFieldColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &DragAndDropDialog2::slot_fieldColorSelect);
    // Must come after buildForm, since it looks up existing children by object name. The on_...
    // slots, including on_twLevels_currentChanged, are connected nowhere else here, so renaming a
    // widget or a slot on one side alone leaves that control dead.
    QMetaObject::connectSlotsByName(this);
}

void DragAndDropDialog2::buildForm()
{
    setObjectName(QStringLiteral("DragAndDropDialog2"));
    setWindowTitle(tr("Generovat Drag&Drop Cvičení"));
    resize(494, 378);
    auto *main = new QVBoxLayout(this);
    btnSelImageMap = mapdnddialogButton(this, "btnSelImageMap", tr("Vybrat obrázkovou mapu"));
    main->addWidget(btnSelImageMap);

    auto *detailRow = new QHBoxLayout;
    detailRow->setSpacing(0);
    cbShowDetails = new QCheckBox(tr("Zobrazovat detaily"), this);
    cbShowDetails->setObjectName(QStringLiteral("cbShowDetails"));
    btnDetailPosSet = mapdnddialogButton(this, "btnDetailPosSet", tr("Nastavit Pozici"));
    cbAutoMakeFields = new QCheckBox(tr("Vysekat pole podle barvy"), this);
    cbAutoMakeFields->setObjectName(QStringLiteral("cbAutoMakeFields"));
    btnFieldColor = mapdnddialogButton(this, "btnFieldColor", QString());
    btnFieldColor->setMaximumSize(26, 26);
    btnFieldColor->setFlat(false);
    btnFieldColor->setStyleSheet(QStringLiteral("background-color: white;"));
    btnFieldColorDropper = new ColorDropper(this);
    btnFieldColorDropper->setObjectName(QStringLiteral("btnFieldColorDropper"));
    btnFieldColorDropper->setMaximumSize(26, 26);
    detailRow->addWidget(cbShowDetails);
    detailRow->addWidget(btnDetailPosSet);
    detailRow->addStretch();
    detailRow->addWidget(cbAutoMakeFields);
    detailRow->addWidget(btnFieldColor);
    detailRow->addWidget(btnFieldColorDropper);
    main->addLayout(detailRow);

    twLevels = new QTabWidget(this);
    twLevels->setObjectName(QStringLiteral("twLevels"));
    main->addWidget(twLevels, 1);
    layoutAnswers = new QGridLayout;
    layoutAnswers->setObjectName(QStringLiteral("layoutAnswers"));
    main->addLayout(layoutAnswers);
    btnSelAnswers = mapdnddialogButton(this, "btnSelAnswers", tr("Vybrat odpovědi"));
    main->addWidget(btnSelAnswers);

    auto *keepRow = new QHBoxLayout;
    cbKeepLayers = new QCheckBox(tr("Zachovat vrstvy"), this);
    cbKeepLayers->setObjectName(QStringLiteral("cbKeepLayers"));
    cbKeepSizes = new QCheckBox(tr("Neměnit velikost"), this);
    cbKeepSizes->setObjectName(QStringLiteral("cbKeepSizes"));
    keepRow->addWidget(cbKeepLayers);
    keepRow->addWidget(cbKeepSizes);
    main->addLayout(keepRow);

    auto *ids = new QGridLayout;
    // One call fills three neighbouring grid columns with label, spin box and select button. The
    // second group of a row therefore starts at column 3 and takes columns 3 to 5.
    const auto idRow = [this, ids](int row, int column, const char *labelName, const QString &text,
                                   const char *spinName, const char *buttonName) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        QSpinBox *spin = mapdnddialogIdSpin(this, spinName);
        ids->addWidget(label, row, column);
        ids->addWidget(spin, row, column + 1);
        ids->addWidget(mapdnddialogButton(this, buttonName, tr("Vybrat")), row, column + 2);
        return spin;
    };
    sbEvalId = idRow(0, 0, "lbEval", tr("Vyhodnocení:"), "sbEvalId", "btnEvalIdSel");
    sbBackId = idRow(0, 3, "lbBack", tr("Zpět:"), "sbBackId", "btnBackIdSel");
    sbCorrectId = idRow(1, 0, "lbCorrect", tr("Správně:"), "sbCorrectId", "btnCorrectIdSel");
    sbWrongId = idRow(1, 3, "lbWrong", tr("Špatně"), "sbWrongId", "btnWrongIdSel");
    main->addLayout(ids);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    btnCancel = mapdnddialogButton(this, "btnCancel", tr("Zrušit"));
    btnOk = mapdnddialogButton(this, "btnOk", tr("Ok"));
    bottom->addWidget(btnCancel);
    bottom->addWidget(btnOk);
    main->addLayout(bottom);
}

// Deletes the plain records only. The answer buttons are children of the dialog and the field spin
// boxes are children of their tab pages, so Qt destroys those afterwards along with the widget
// tree.
DragAndDropDialog2::~DragAndDropDialog2()
{
    restoreHighlightedItem(m_highlightedId, m_highlightedReplaced);
    m_position->hide();
    delete m_position;
    qDeleteAll(fields);
    qDeleteAll(answers);
}

// Callers depend on the position of each entry. An item that has no id yet is listed as -1 instead
// of being left out, so the list has nine entries at any time.
QList<int> DragAndDropDialog2::sharedIds() const
{
    return {scrDetailId, scrLimitId, scrClickId, scrDragId, scrDropId, scrDecksId, scrReloadId, highlightRectId,
            fieldRectId};
}

bool DragAndDropDialog2::event(QEvent *event)
{
    // The help filter sees the event first, but its result is not used: QDialog handles the event
    // in either case.
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void DragAndDropDialog2::resizeEvent(QResizeEvent *event)
{
    layoutAnswerButtons();
    QDialog::resizeEvent(event);
}

void DragAndDropDialog2::on_btnSelAnswers_clicked()
{
    for (GraphicsFileItem *item : selectedStoredItems())
        addAnswer(*item);
    // Forces a new layout. Without the reset, layoutAnswerButtons would see an unchanged column
    // count and return before placing the added buttons.
    answerColumns = -1;
    layoutAnswerButtons();
}

QImage DragAndDropDialog2::rowPicture(const FileItem &row)
{
    const QString file = itemMediaFilePath(row.home, row.src);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return QImage();
    return QImage(file);
}

// An answer already listed is skipped, which keeps ids unique; slot_answer_clicked and
// deleteAnswer rely on that when they stop at the first match. The new button stays hidden until
// layoutAnswerButtons places and shows it.
void DragAndDropDialog2::addAnswer(const FileItem &row)
{
    for (const DragAndDropMapAnswer *answer : qAsConst(answers)) {
        if (answer->id == row.id)
            return;
    }
    auto *answer = new DragAndDropMapAnswer;
    answer->id = row.id;
    answer->pixmap = QPixmap::fromImage(rowPicture(row));
    answer->button = new DragAndDropDialogAnswerButton;
    answer->button->setParent(this);
    answer->button->setIcon(QIcon(answer->pixmap));
    answer->button->setFixedSize(64, 64);
    answer->button->setIconSize(QSize(55, 55));
    answer->button->setAutoDefault(false);
    answer->button->setProperty(mapdnddialogAnswerProperty, row.id);
    answer->button->setObjectName(QStringLiteral("btnAnswer%1").arg(row.id));
    connect(answer->button, &QPushButton::clicked, this, &DragAndDropDialog2::slot_answer_clicked);
    connect(answer->button, &DragAndDropDialogAnswerButton::delete_request, this,
            &DragAndDropDialog2::slot_answer_deleted);
    answers.append(answer);
}

void DragAndDropDialog2::layoutAnswerButtons()
{
    // Buttons are 64 pixels wide and another 64 are kept back for margins. A width of 494 gives
    // 430 / 64 = 6 columns, so the seventh answer starts the second row.
    const int columns = (width() - 64) / 64;
    if (columns == answerColumns)
        return;
    answerColumns = columns;
    // Deleting a layout item frees only the placement record. The button it pointed to survives
    // and is added again below.
    while (QLayoutItem *item = layoutAnswers->takeAt(0))
        delete item;
    int row = 0, column = 0;
    for (DragAndDropMapAnswer *answer : qAsConst(answers)) {
        layoutAnswers->addWidget(answer->button, row, column);
        answer->button->show();
        // With a column count of 1 or less this test fails every time, so a very narrow dialog
        // still gets one answer per row.
        if (column + 1 < answerColumns) {
            ++column;
        } else {
            column = 0;
            ++row;
        }
    }
}

// Gives -1 when there is no current tab or when the tab has no matching record, so callers need
// just one test before indexing fields.
int DragAndDropDialog2::currentFieldIndex() const
{
    const int index = twLevels->currentIndex();
    return index >= 0 && index < fields.size() ? index : -1;
}

void DragAndDropDialog2::slot_answer_clicked()
{
    // Called directly instead of through a signal, the slot has no sender and works with id -1.
    const int id = sender() ? sender()->property(mapdnddialogAnswerProperty).toInt() : -1;
    const int index = currentFieldIndex();
    if (index < 0)
        return;
    for (DragAndDropMapAnswer *answer : qAsConst(answers)) {
        if (answer->id != id)
            continue;
        // A reference into the field's own list, so the change is stored at once. The border is
        // only a view of that list, and showAnswerChoice rebuilds it whenever another tab becomes
        // current.
        QList<int> &chosen = fields.at(index)->answerIds;
        if (!chosen.contains(id)) {
            chosen.append(id);
            answer->button->setStyleSheet(mapdnddialogChosen);
        } else {
            chosen.removeAll(id);
            answer->button->setStyleSheet(QString());
        }
        return;
    }
}

void DragAndDropDialog2::showAnswerChoice(const DragAndDropMapField *field)
{
    for (DragAndDropMapAnswer *answer : qAsConst(answers))
        answer->button->setStyleSheet(field->answerIds.contains(answer->id) ? mapdnddialogChosen : QString());
}

void DragAndDropDialog2::on_twLevels_currentChanged(int tabId)
{
    // The highlight belonged to the field of the tab being left. The id is then reset so that a
    // later call does not restore the same item twice.
    restoreHighlightedItem(m_highlightedId, m_highlightedReplaced);
    m_highlightedId = -1;
    // QTabWidget reports -1 once the last tab is gone, and the signal can also arrive while fields
    // is emptied for a rebuild.
    if (tabId >= 0 && tabId < fields.size())
        showAnswerChoice(fields.at(tabId));
}

void DragAndDropDialog2::slot_answer_deleted()
{
    if (!sender())
        return;
    // The button's own menu is still running: the answer goes once it returned.
    const int id = sender()->property(mapdnddialogAnswerProperty).toInt();
    // The id is read beforehand because sender() is no longer valid when the queued call runs.
    // Passing this as context drops the call if the dialog is destroyed first.
    QMetaObject::invokeMethod(this, [this, id] { deleteAnswer(id); }, Qt::QueuedConnection);
}

void DragAndDropDialog2::deleteAnswer(int id)
{
    for (int i = 0; i < answers.size(); ++i) {
        DragAndDropMapAnswer *answer = answers.at(i);
        if (answer->id != id)
            continue;
        // Fields store bare ids, so the id has to leave every field too; otherwise a field would
        // keep pointing to an answer that no longer exists.
        for (DragAndDropMapField *field : qAsConst(fields))
            field->answerIds.removeAll(id);
        layoutAnswers->removeWidget(answer->button);
        delete answer->button;
        answers.removeAt(i);
        delete answer;
        return;
    }
}

// This and the three slots after it share one rule: with nothing suitable selected on the page,
// the spin box keeps its value.
void DragAndDropDialog2::on_btnEvalIdSel_clicked()
{
    if (GraphicsFileItem *item = firstSelectedStoredItem())
        sbEvalId->setValue(item->id);
}

void DragAndDropDialog2::on_btnBackIdSel_clicked()
{
    if (GraphicsFileItem *item = firstSelectedStoredItem())
        sbBackId->setValue(item->id);
}

void DragAndDropDialog2::on_btnCorrectIdSel_clicked()
{
    if (GraphicsFileItem *item = firstSelectedStoredItem())
        sbCorrectId->setValue(item->id);
}

void DragAndDropDialog2::on_btnWrongIdSel_clicked()
{
    if (GraphicsFileItem *item = firstSelectedStoredItem())
        sbWrongId->setValue(item->id);
}

void DragAndDropDialog2::slot_resultFieldSelect_clicked()
{
    const int index = currentFieldIndex();
    GraphicsFileItem *item = firstSelectedStoredItem();
    if (index >= 0 && item)
        fields.at(index)->answerFieldSpin->setValue(item->id);
}

void DragAndDropDialog2::slot_showField()
{
    const int index = currentFieldIndex();
    if (index < 0)
        return;
    const int id = fields.at(index)->answerFieldSpin->value();
    const FileItem row = ScrivoFile::selectItemsById(id);
    // A returned row with a different id means the item was not found. The previous highlight is
    // then taken back, so it cannot be mistaken for the field asked for.
    if (id < 1 || row.id != id) {
        restoreHighlightedItem(m_highlightedId, m_highlightedReplaced);
        m_highlightedId = -1;
        return;
    }
    QString text = row.src;
    // The two members are passed by address so that the call can record what it highlighted; the
    // restore calls elsewhere in the dialog read them.
    highlightListItem(row.id, row.home, row.pgId, text, this, &m_highlightedId, &m_highlightedReplaced);
}

void DragAndDropDialog2::slot_tabClosed(int tid)
{
    if (tid < 0 || tid >= fields.size())
        return;
    DragAndDropMapField *field = fields.at(tid);
    ScrivoFile *doc = currentDocument();
    const int page = doc ? doc->actPageId() : -1;
    // The marks chosen in the dialog serve the first field themselves: only
    // the generated copies go with a field.
    const QList<int> chosen = {sbCorrectId->value(), sbWrongId->value()};
    // These are the items tied to this one field. The region's own picture, sourceId, is not among
    // them and stays on the page.
    for (int id : {field->detailScriptId, field->dropScriptId, field->correctId, field->wrongId}) {
        if (id < 1 || !doc)
            continue;
        if ((id == field->correctId || id == field->wrongId) && chosen.contains(id))
            continue;
        const FileItem row = ScrivoFile::selectItemsById(id);
        // Items on a page other than the active one are left alone.
        if (row.id == id && row.pgId == page)
            doc->deleteItem(id);
    }
    // The record goes before the page because deleting the page removes its tab and can fire
    // on_twLevels_currentChanged, which indexes fields by the new tab number. With fields A, B, C
    // and the first closed, index 0 must already mean B.
    fields.removeAt(tid);
    delete twLevels->widget(tid);
    delete field;
}

// Covers the tabs that exist now; newAnswerFieldSpin and buildFieldPage apply the same state to
// tabs made later.
void DragAndDropDialog2::on_cbAutoMakeFields_toggled(bool checked)
{
    for (DragAndDropMapField *field : qAsConst(fields))
        field->answerFieldSpin->setDisabled(checked);
}

void DragAndDropDialog2::setFieldColour(const QColor &color)
{
    fieldColour = color;
    // name() yields the #rrggbb form, so red becomes "background-color: #ff0000".
    btnFieldColor->setStyleSheet(QStringLiteral("background-color: ") + color.name());
}

void DragAndDropDialog2::on_btnFieldColor_clicked()
{
    const QColor color = modalGetColor(fieldColour, this, tr("Zvol barvu pozadí"));
    if (color.isValid())
        setFieldColour(color);
}

void DragAndDropDialog2::slot_fieldColorSelect(const QColor &color)
{
    if (color.isValid())
        setFieldColour(color);
}

// The stored area is loaded on each opening and written back only by slot_detailPos_accepted, so
// dismissing the position dialog leaves detailArea as it was.
void DragAndDropDialog2::on_btnDetailPosSet_clicked()
{
    m_position->setRect(detailArea);
    m_position->show();
}

void DragAndDropDialog2::slot_detailPos_accepted()
{
    detailArea = m_position->rect();
}

void DragAndDropDialog2::on_btnOk_clicked()
{
    // Only 0 closes the dialog. After any other result it stays open with the entries intact, so
    // the user can correct them and press Ok again.
    const int result = generateExercise();
    if (result == 0)
        accept();
    else if (result == 1)
        modalCritical(this, tr("Generování skriptů"), tr("Nepodařilo se vygenerovat všechny skripty."));
}

void DragAndDropDialog2::on_btnCancel_clicked()
{
    reject();
}

} // namespace zt
