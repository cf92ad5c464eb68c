/*
 * Lets the user edit the settings of a shutter script and the table of its moves, then turns them
 * back into a script. When an existing script is edited, the constructor parses it and spreads the
 * result over the widgets and m_moves; otherwise the defaults from setupUi stand. The fixed
 * settings live in the widgets until OK, while each table row holds editors that point straight
 * into a ShieldMove of m_moves. Any change to the order or number of moves must therefore rebuild
 * the affected rows. OK collects everything through settings, checks the durations and stores the
 * script, and the dialog closes only if that succeeded.
 */
#include "dialogs/exercises/shieldcfg.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/pictures/rowarrows.h"
#include "common/widgets/tmpl12lineeditval.h"
#include "dialogs/exercises/exercisehost.h"
#include "dialogs/exercises/shieldcfgmodel.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// Free functions and Ui_ShieldCfg have no tr of their own, so the translation context is given by
// hand.
QString shieldcfgTr(const char *text)
{
    return QCoreApplication::translate("ShieldCfg", text);
}

// The object name is more than a label: connectSlotsByName uses it to find the slot, as with
// "selBgCol" and on_selBgCol_clicked.
template <class W>
W *shieldcfgWidget(QWidget *parent, const char *name)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *shieldcfgLabel(QWidget *parent, const char *name, const char *text)
{
    auto *label = new QLabel(shieldcfgTr(text), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QSpinBox *shieldcfgSpin(QWidget *parent, const char *name, int min, int max, int value)
{
    auto *spin = shieldcfgWidget<QSpinBox>(parent, name);
    // The range has to come before the value, because a spin box clamps to its current range: with
    // the initial 0 to 99, a width of 1600 would end up as 99.
    spin->setRange(min, max);
    spin->setValue(value);
    return spin;
}

QGroupBox *shieldcfgGroup(QWidget *parent, const char *name, const char *title)
{
    auto *group = new QGroupBox(shieldcfgTr(title), parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

// Starting widths of the columns remove, word, duration, up and down. The two wide ones are
// recomputed by slot_vsbRangeChanged once the table gets its real size.
const int shieldcfgColumnWidths[5] = {18, 400, 280, 18, 18};

} // namespace

void Ui_ShieldCfg::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("ShieldCfg"));
    dialog->resize(714, 500);
    dialog->setWindowTitle(shieldcfgTr("Konfigurátor Clony"));
    auto *main = new QVBoxLayout(dialog);
    auto *groups = new QHBoxLayout;
    main->addLayout(groups);

    verticalGroupBox = shieldcfgGroup(dialog, "verticalGroupBox", "Vzhled");
    auto *look = new QGridLayout(verticalGroupBox);
    label_5 = shieldcfgLabel(verticalGroupBox, "label_5", "Barva:");
    selBgCol = shieldcfgWidget<QPushButton>(verticalGroupBox, "selBgCol");
    selBgCol->setFixedSize(26, 26);
    selBgCol->setAutoDefault(false);
    pushButton = new QPushButton(shieldcfgTr("Písmo"), verticalGroupBox);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setAutoDefault(false);
    label_12 = shieldcfgLabel(verticalGroupBox, "label_12", "Průhlednost:");
    spinBoxTransparency = shieldcfgSpin(verticalGroupBox, "spinBoxTransparency", 0, 100, 0);
    label_13 = shieldcfgLabel(verticalGroupBox, "label_13", "%");
    look->addWidget(label_5, 0, 0);
    look->addWidget(selBgCol, 0, 1);
    look->addWidget(pushButton, 0, 2, 1, 2);
    look->addWidget(label_12, 1, 0);
    look->addWidget(spinBoxTransparency, 1, 1, 1, 2);
    look->addWidget(label_13, 1, 3);
    groups->addWidget(verticalGroupBox);

    verticalGroupBox1 = shieldcfgGroup(dialog, "verticalGroupBox1", "Počáteční pozice");
    auto *place = new QGridLayout(verticalGroupBox1);
    label_4 = shieldcfgLabel(verticalGroupBox1, "label_4", "X:");
    spinBoxX = shieldcfgSpin(verticalGroupBox1, "spinBoxX", -2000, 2000, 0);
    label_2 = shieldcfgLabel(verticalGroupBox1, "label_2", "Y:");
    spinBoxY = shieldcfgSpin(verticalGroupBox1, "spinBoxY", -2000, 2000, 0);
    place->addWidget(label_4, 0, 0);
    place->addWidget(spinBoxX, 0, 1);
    place->addWidget(label_2, 1, 0);
    place->addWidget(spinBoxY, 1, 1);
    groups->addWidget(verticalGroupBox1);

    verticalGroupBox2 = shieldcfgGroup(dialog, "verticalGroupBox2", "Rozměry");
    auto *size = new QGridLayout(verticalGroupBox2);
    label_11 = shieldcfgLabel(verticalGroupBox2, "label_11", "Šířka:");
    spinBoxWidth = shieldcfgSpin(verticalGroupBox2, "spinBoxWidth", 0, 2000, 1600);
    label_14 = shieldcfgLabel(verticalGroupBox2, "label_14", "Výška:");
    spinBoxHeight = shieldcfgSpin(verticalGroupBox2, "spinBoxHeight", 0, 2000, 1200);
    size->addWidget(label_11, 0, 0);
    size->addWidget(spinBoxWidth, 0, 1);
    size->addWidget(label_14, 1, 0);
    size->addWidget(spinBoxHeight, 1, 1);
    groups->addWidget(verticalGroupBox2);

    verticalGroupBox3 = shieldcfgGroup(dialog, "verticalGroupBox3", "Pohyb a mizení");
    auto *motion = new QVBoxLayout(verticalGroupBox3);
    auto *drive = new QHBoxLayout;
    label_19 = shieldcfgLabel(verticalGroupBox3, "label_19", "Odjezd o ");
    spinBoxDX = shieldcfgSpin(verticalGroupBox3, "spinBoxDX", -2000, 2000, 1600);
    label_3 = shieldcfgLabel(verticalGroupBox3, "label_3", "px vodorovně a ");
    spinBoxDY = shieldcfgSpin(verticalGroupBox3, "spinBoxDY", -2000, 2000, 0);
    label_6 = shieldcfgLabel(verticalGroupBox3, "label_6", "px svisle");
    // The casts give the braced list a single element type; with mixed label and spin box pointers
    // it could not be deduced.
    for (QWidget *w : {static_cast<QWidget *>(label_19), static_cast<QWidget *>(spinBoxDX),
                       static_cast<QWidget *>(label_3), static_cast<QWidget *>(spinBoxDY),
                       static_cast<QWidget *>(label_6)})
        drive->addWidget(w);
    drive->addStretch();
    motion->addLayout(drive);
    auto *kinds = new QGridLayout;
    label = shieldcfgLabel(verticalGroupBox3, "label", "Typ pohybu:");
    comboBoxMoveType = shieldcfgWidget<QComboBox>(verticalGroupBox3, "comboBoxMoveType");
    // The index of an entry is what settings stores as moveType, so reordering the entries would
    // change the meaning of stored scripts.
    comboBoxMoveType->addItems({shieldcfgTr("Lineární"), shieldcfgTr("Zrychlující"), shieldcfgTr("Sinus")});
    label_7 = shieldcfgLabel(verticalGroupBox3, "label_7", "Po ukončení pohybu clona");
    comboBoxDisappearType = shieldcfgWidget<QComboBox>(verticalGroupBox3, "comboBoxDisappearType");
    // Here too the index is stored. Index 1, the gradual fade, is the one that
    // on_comboBoxDisappearType_currentIndexChanged checks for.
    comboBoxDisappearType->addItems(
        {shieldcfgTr("okamžitě zmizí"), shieldcfgTr("zmizí postupně"), shieldcfgTr("zůstane zobrazena")});
    label_8 = shieldcfgLabel(verticalGroupBox3, "label_8", "Rychlost mizení:");
    spinBoxDisappearSpeed = shieldcfgSpin(verticalGroupBox3, "spinBoxDisappearSpeed", 0, 10000, 0);
    // Matches the initial entry 0, for which a fade time has no use; the combo box's slot enables
    // it for entry 1.
    spinBoxDisappearSpeed->setEnabled(false);
    label_9 = shieldcfgLabel(verticalGroupBox3, "label_9", "ms");
    kinds->addWidget(label, 0, 0);
    kinds->addWidget(comboBoxMoveType, 0, 1, 1, 2);
    kinds->addWidget(label_7, 1, 0);
    kinds->addWidget(comboBoxDisappearType, 1, 1, 1, 2);
    kinds->addWidget(label_8, 2, 0);
    kinds->addWidget(spinBoxDisappearSpeed, 2, 1);
    kinds->addWidget(label_9, 2, 2);
    motion->addLayout(kinds);
    main->addWidget(verticalGroupBox3);

    tableView = shieldcfgWidget<QTableView>(dialog, "tableView");
    tableView->setShowGrid(false);
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    main->addWidget(tableView, 1);
    auto *bottom = new QHBoxLayout;
    addWordButton = new QPushButton(shieldcfgTr("Přidat"), dialog);
    addWordButton->setObjectName(QStringLiteral("addWordButton"));
    addWordButton->setAutoDefault(false);
    saveButton = new QPushButton(shieldcfgTr("OK"), dialog);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setAutoDefault(false);
    bottom->addWidget(addWordButton);
    bottom->addStretch();
    bottom->addWidget(saveButton);
    main->addLayout(bottom);
}

// The model gets the address of m_moves and not a copy, so it sees the list as the dialog changes
// it, but has to be told about changes through announceLayoutChange. The order in the body
// matters: widgets first, then the model, the connections, the stored settings and last the rows,
// which need the filled list.
ShieldCfg::ShieldCfg(QWidget *parent, bool editExisting, const QString &script, int itemId, bool home)
    : QDialog(parent), m_model(new ShieldCfgModel(&m_moves, this)), m_editExisting(editExisting),
      m_itemId(itemId), m_home(home)
{
    ui.setupUi(this);
    QImage *up = nullptr, *down = nullptr;
    makeRowArrowImages(&up, &down);
    // The pixmaps do not depend on the images, which are handed over to this function and can be
    // freed right after the conversion.
    m_upArrow = QPixmap::fromImage(*up);
    m_downArrow = QPixmap::fromImage(*down);
    delete up;
    delete down;
    // The model comes before the column widths, since a header without a model has no sections to
    // resize.
    ui.tableView->setModel(m_model);
    ui.tableView->verticalHeader()->hide();
    for (int c = 0; c < 5; ++c)
        ui.tableView->setColumnWidth(c, shieldcfgColumnWidths[c]);
    connect(ui.tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShieldCfg::slot_vsbRangeChanged);
    QMetaObject::connectSlotsByName(this);
    ui.selBgCol->setStyleSheet(QStringLiteral("background: #000000"));
    if (editExisting)
        applySettings(shieldscript::read(script));
    for (int r = 0; r < m_moves.size(); ++r)
        buildRow(r);
}

// The list owns its moves, whether read from a script or added by hand; the model does not get
// ownership.
ShieldCfg::~ShieldCfg()
{
    qDeleteAll(m_moves);
}

void ShieldCfg::applySettings(const ShieldSettings &s)
{
    // An unreadable colour or the default one leaves m_colour invalid and the button black, as the
    // constructor painted it; settings then writes #000000.
    if (QColor(s.colour).isValid() && s.colour != ShieldSettings().colour) {
        m_colour = QColor(s.colour);
        ui.selBgCol->setStyleSheet(QStringLiteral("background: ") + m_colour.name());
    }
    // The spin boxes clamp what they are given, so a stored width of 2500 shows as 2000 and is
    // written as 2000 at the next OK.
    ui.spinBoxTransparency->setValue(s.transparency);
    ui.spinBoxX->setValue(s.x);
    ui.spinBoxY->setValue(s.y);
    ui.spinBoxWidth->setValue(s.width);
    ui.spinBoxHeight->setValue(s.height);
    ui.spinBoxDX->setValue(s.dx);
    ui.spinBoxDY->setValue(s.dy);
    ui.comboBoxMoveType->setCurrentIndex(s.moveType);
    ui.comboBoxDisappearType->setCurrentIndex(s.disappearType);
    // Called directly because setCurrentIndex emits nothing when the index stays the same, as with
    // a stored 0.
    on_comboBoxDisappearType_currentIndexChanged(ui.comboBoxDisappearType->currentIndex());
    // Has to follow the slot call, which sets the box to 0 for types other than 1 and would wipe
    // out the stored time.
    ui.spinBoxDisappearSpeed->setValue(s.fadeMs);
    if (!s.fontFamily.isEmpty())
        m_font.setFamily(s.fontFamily);
    // Each move is a heap object of its own, so the addresses given to the row editors stay valid
    // when the list grows or is reordered.
    for (const ShieldMove &move : s.moves)
        m_moves.append(new ShieldMove(move));
}

ShieldSettings ShieldCfg::settings() const
{
    ShieldSettings s;
    s.colour = m_colour.isValid() ? m_colour.name() : QStringLiteral("#000000");
    s.transparency = ui.spinBoxTransparency->value();
    s.x = ui.spinBoxX->value();
    s.y = ui.spinBoxY->value();
    s.width = ui.spinBoxWidth->value();
    s.height = ui.spinBoxHeight->value();
    s.dx = ui.spinBoxDX->value();
    s.dy = ui.spinBoxDY->value();
    s.moveType = ui.comboBoxMoveType->currentIndex();
    s.disappearType = ui.comboBoxDisappearType->currentIndex();
    s.fadeMs = ui.spinBoxDisappearSpeed->value();
    // Of the chosen font only the family goes into the settings, and applySettings reads back only
    // that.
    s.fontFamily = m_font.family();
    for (const ShieldMove *move : m_moves)
        s.moves.append(*move);
    return s;
}

// Gives the row a fresh set of widgets bound to the move now at that position; the move must
// already be in m_moves. Widgets already in the cells are replaced, and the view deletes them, so
// this also serves to refresh a row after a swap or removal.
void ShieldCfg::buildRow(int row)
{
    ShieldMove *move = m_moves.at(row);
    auto *remove = new QToolButton;
    remove->setText(QString(QChar(0x00D7)));
    auto *word = new Tmpl12LineEditVal(&move->word, nullptr, false);
    auto *duration = new Tmpl12LineEditVal(&move->duration, nullptr, false);
    auto *up = new QToolButton;
    up->setIcon(QIcon(m_upArrow));
    auto *down = new QToolButton;
    down->setIcon(QIcon(m_downArrow));
    QWidget *cells[5] = {remove, word, duration, up, down};
    for (int c = 0; c < 5; ++c)
        ui.tableView->setIndexWidget(m_model->index(row, c), cells[c]);
    for (QToolButton *button : {remove, up, down})
        button->setProperty("shield", row);
    connect(up, &QToolButton::clicked, this, &ShieldCfg::rowButUp);
    connect(down, &QToolButton::clicked, this, &ShieldCfg::rowButDw);
    connect(remove, &QToolButton::clicked, this, &ShieldCfg::rowButDel);
}

// Selecting a row makes it current and brings it into view. The table otherwise allows no
// selection, so the mode is switched for this one step and the highlight is cleared before it is
// switched back.
void ShieldCfg::scrollToRow(int row)
{
    ui.tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.tableView->selectRow(row);
    ui.tableView->clearSelection();
    ui.tableView->setSelectionMode(QAbstractItemView::NoSelection);
}

// Works only while a slot called by a button's signal is running, since it relies on sender.
// Without a sender or a numeric property the result is -1, which the callers must check.
int ShieldCfg::senderRow() const
{
    const QObject *button = sender();
    bool ok = false;
    const int row = button ? button->property("shield").toInt(&ok) : -1;
    return ok ? row : -1;
}

// Splits the width left by the three button columns 60 to 40 between word and duration. With a
// table 700 wide and button columns of 18, 646 remain, giving 387 and 258; the fractions are cut
// off.
void ShieldCfg::slot_vsbRangeChanged(int, int max)
{
    QHeaderView *header = ui.tableView->horizontalHeader();
    int free = ui.tableView->contentsRect().width() - header->sectionSize(0) - header->sectionSize(3) -
               header->sectionSize(4);
    // A maximum other than 0 means that the rows do not fit, so room for the vertical scroll bar
    // is taken off.
    if (max != 0)
        free -= ui.tableView->verticalScrollBar()->sizeHint().width();
    ui.tableView->setColumnWidth(1, int(0.6 * free));
    ui.tableView->setColumnWidth(2, int(0.4 * free));
}

void ShieldCfg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A change of width alone need not change the scroll range, so the columns are fitted here as
    // well.
    slot_vsbRangeChanged(0, ui.tableView->verticalScrollBar()->maximum());
}

void ShieldCfg::showEvent(QShowEvent *event)
{
    // The constructor fills the list without telling the model's views, so they are told before
    // the table is first shown.
    m_model->announceLayoutChange();
    QDialog::showEvent(event);
}

void ShieldCfg::on_selBgCol_clicked()
{
    const QColor chosen =
        modalGetColor(m_colour.isValid() ? m_colour : QColor(Qt::black), this, tr("Zvol barvu pozadí"));
    // A cancelled colour dialog returns an invalid colour, and the earlier choice stays.
    if (!chosen.isValid())
        return;
    m_colour = chosen;
    ui.selBgCol->setStyleSheet(QStringLiteral("background: ") + m_colour.name());
}

void ShieldCfg::on_pushButton_clicked()
{
    chooseFont(m_font, this);
}

void ShieldCfg::on_comboBoxDisappearType_currentIndexChanged(int index)
{
    ui.spinBoxDisappearSpeed->setEnabled(index == 1);
    if (index != 1)
        ui.spinBoxDisappearSpeed->setValue(0);
}

void ShieldCfg::on_addWordButton_clicked()
{
    // The order counts: the move must be in the list before buildRow looks it up, and the row must
    // exist before it can be scrolled to.
    m_moves.append(new ShieldMove);
    m_model->announceLayoutChange();
    buildRow(m_moves.size() - 1);
    scrollToRow(m_moves.size() - 1);
}

void ShieldCfg::rowButDel()
{
    const int row = senderRow();
    if (modalWarning(this, tr("Smazání") + QChar(0x00AD), tr("Opravdu smazat?"),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
        return;
    // The widgets of the last row go, not those of the clicked one, because every later move
    // shifts up and its row is rebuilt. With 4 moves and row 1 removed, the widgets of row 3 are
    // deleted and rows 1 and 2 are built anew.
    if (row >= 0 && row < m_moves.size()) {
        const int last = m_moves.size() - 1;
        for (int c = 0; c < 5; ++c) {
            QWidget *old = ui.tableView->indexWidget(m_model->index(last, c));
            ui.tableView->setIndexWidget(m_model->index(last, c), nullptr);
            delete old;
        }
        ShieldMove *removed = m_moves.takeAt(row);
        for (int r = row; r < m_moves.size(); ++r)
            buildRow(r);
        // Freed only after the rebuild, since until then the row's old editors were bound to the
        // strings of this move.
        delete removed;
    }
    m_model->announceLayoutChange();
    // Shows the move that took the removed one's place, or the new last one: after removing row 2
    // of 3, that is row 1.
    if (!m_moves.isEmpty())
        scrollToRow(qMin(row, m_moves.size() - 1));
}

void ShieldCfg::rowButUp()
{
    const int row = senderRow();
    // Covers the first row, which cannot go higher, and the -1 of an unknown sender.
    if (row < 1 || row >= m_moves.size())
        return;
    // Only the pointers change places, so both rows need new editors and buttons.
    m_moves.swapItemsAt(row - 1, row);
    buildRow(row - 1);
    buildRow(row);
}

void ShieldCfg::rowButDw()
{
    const int row = senderRow();
    // The last row has nothing below it to swap with.
    if (row < 0 || row + 1 >= m_moves.size())
        return;
    m_moves.swapItemsAt(row, row + 1);
    buildRow(row + 1);
    buildRow(row);
}

void ShieldCfg::on_saveButton_clicked()
{
    const ShieldSettings s = settings();
    // All durations are checked before anything is stored, so a bad one leaves the document
    // untouched and the dialog open. Rows count from 0 here and from 1 in the message.
    for (int r = 0; r < s.moves.size(); ++r) {
        if (!shieldscript::isWholeDuration(s.moves.at(r).duration)) {
            modalWarning(this, windowTitle(),
                         tr("Doba trvání pohybu v řádku %1 musí být celé číslo milisekund.").arg(r + 1));
            return;
        }
    }
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return;
    // The script is written for the height of the current page, so it depends on the page shown
    // when OK is pressed.
    QString script = shieldscript::write(s, doc->actPageHeight());
    ExerciseHost *host = exerciseHost();
    if (!m_editExisting) {
        // A missing host and a negative result both count as failure; the dialog stays open and
        // the entries are kept.
        if (!host || host->insertScriptItem(script, true) < 0) {
            modalWarning(this, windowTitle(), tr("Skript clony se nepodařilo vložit na stránku."));
            return;
        }
    } else {
        if (!doc->setItemSource(m_itemId, m_home, script)) {
            modalWarning(this, windowTitle(), tr("Dokument změnu skriptu clony odmítl, nebyla uložena."));
            return;
        }
        // The document has accepted the script by now, and the item in the open scene is brought
        // in line with it. Without a host, scene or matching item there is nothing to update, and
        // the change is still stored.
        if (FreeHandScene *scene = host ? host->pageScene() : nullptr) {
            if (GraphicsFileItem *item = scene->fileItemById(m_itemId))
                item->src = script;
        }
    }
    accept();
}

} // namespace zt
