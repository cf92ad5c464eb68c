/*
 * Builds the form that edits a number-line exercise and keeps OK and preview in step with the
 * solution. Settings live in the widgets, in the colours and font the dialog holds, and in
 * m_table, which manages the solution rows; config() gathers them and readConfigFile() spreads a
 * file over them. Changes of the axis start and step arrive through signals, those of the axis end
 * and the row boxes through rowValueChanged(); both paths recolour the table, then call
 * updateButtons(). The constructor makes the form first, then spinBoxTo, then the table, as each
 * needs the widgets made before it.
 */
#include "templates/numberline/tmpl15dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "config/prefs.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

QPushButton *tmpl15Button(const QString &name, const QString &text, const QString &toolTip = QString())
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    return button;
}

QPushButton *tmpl15Swatch(const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setFixedSize(26, 26);
    return button;
}

QSpinBox *tmpl15AxisBox(const QString &name, int minimum)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setMinimumWidth(80);
    box->setRange(minimum, 2000000000);
    return box;
}

QSpacerItem *tmpl15Stretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

Tmpl15Dialog::Tmpl15Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigPageDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl15"), QStringLiteral("tmpl15_sample.xml"),
                            QStringLiteral("pages/instmpl15cfg.html"), parent)
{
    const Tmpl15Config defaults;
    m_todoFont = defaults.taskFont;
    setupForm();
    connectFormSlots();
    setupFrameButtons(keybButton, prevButton);

    // Row -1 marks this box as the axis end instead of a solution row: its changes come back as
    // rowValueChanged(-1), which recolours the whole table. It snaps to marks counted from
    // spinBoxFrom in units of spinBoxStep, so both must exist first.
    spinBoxTo = new Tmpl15DialogSpinBox(spinBoxFrom, spinBoxStep, this, -1);
    spinBoxTo->setObjectName(QStringLiteral("spinBoxTo"));
    spinBoxTo->setMinimumWidth(80);
    spinBoxToLayout->addWidget(spinBoxTo);
    setBgColor(defaults.backgroundColor);
    setTodoColor(defaults.taskColor);
    m_table = new Tmpl15SolutionTable(tableView, spinBoxFrom, spinBoxTo, spinBoxStep, cbIntervals, this, this);
    connect(spinBoxFrom, QOverload<int>::of(&QSpinBox::valueChanged), this, &Tmpl15Dialog::slot_globalIntervalChanged);
    connect(spinBoxStep, QOverload<int>::of(&QSpinBox::valueChanged), this, &Tmpl15Dialog::slot_globalIntervalChanged);
    // A vertical scroll bar that comes or goes changes the width left for the value columns.
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl15Dialog::slot_vsbRangeChanged);
    updateButtons();
}

Tmpl15Dialog::~Tmpl15Dialog()
{
    // The table's delegates go before the view that paints with them.
    delete m_table;
    // rowValueChanged(), on_cbIntervals_toggled() and isSolutionValid() test for a null table, so
    // a late call to them does nothing.
    m_table = nullptr;
}

void Tmpl15Dialog::setupForm()
{
    setWindowTitle(tr("Konfigurátor číselné osy"));
    setWriteFailureCritical();
    resize(800, 540);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    form->setSpacing(6);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    bgImg = new QLineEdit;
    bgImg->setObjectName(QStringLiteral("bgImg"));
    bgImg->setReadOnly(true);
    bgImg->setToolTip(tr("Obrázek na pozadí"));
    auto *clearBgImg = new QPushButton;
    clearBgImg->setObjectName(QStringLiteral("clearBgImg"));
    clearBgImg->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    clearBgImg->setIconSize(QSize(16, 16));
    clearBgImg->setMaximumSize(26, 26);
    clearBgImg->setToolTip(tr("Smazat pozadí"));
    selBgCol = tmpl15Swatch(QStringLiteral("selBgCol"));
    auto *bgRow = new QHBoxLayout;
    bgRow->addWidget(bgImg);
    bgRow->addWidget(tmpl15Button(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí")));
    bgRow->addWidget(clearBgImg);
    bgRow->addWidget(selBgCol);
    form->addRow(tr("Pozadí:"), bgRow);

    todoText = new QLineEdit;
    todoText->setObjectName(QStringLiteral("todoText"));
    todoText->setToolTip(tr("Úkol zobrazený pod napisem"));
    selTodoCol = tmpl15Swatch(QStringLiteral("selTodoCol"));
    auto *todoRow = new QHBoxLayout;
    todoRow->addWidget(todoText);
    todoRow->addWidget(tmpl15Button(QStringLiteral("selTodoFont"), tr("Písmo"), tr("Písmo úkolu")));
    todoRow->addWidget(selTodoCol);
    auto *todoLabel = new QLabel(tr("Úkol:"));
    todoLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->addRow(todoLabel, todoRow);

    spinBoxFrom = tmpl15AxisBox(QStringLiteral("spinBoxFrom"), -2000000000);
    spinBoxStep = tmpl15AxisBox(QStringLiteral("spinBoxStep"), 1);
    // Left empty here; the constructor puts spinBoxTo into it.
    spinBoxToLayout = new QHBoxLayout;
    spinBoxToLayout->setObjectName(QStringLiteral("spinBoxToLayout"));
    spinBoxToLayout->setSpacing(0);
    cbPoints = new QRadioButton(tr("Body"));
    cbPoints->setObjectName(QStringLiteral("cbPoints"));
    cbIntervals = new QRadioButton(tr("Intervaly"));
    cbIntervals->setObjectName(QStringLiteral("cbIntervals"));
    // Interval mode matches a new table, whose columns 2 and 3 are visible, so the columns need no
    // adjusting to the mode at the start.
    cbIntervals->setChecked(true);
    auto *axisRow = new QHBoxLayout;
    axisRow->addItem(tmpl15Stretch());
    axisRow->addWidget(new QLabel(tr("Od:")));
    axisRow->addWidget(spinBoxFrom);
    axisRow->addItem(tmpl15Stretch());
    axisRow->addWidget(new QLabel(tr("Do:")));
    axisRow->addLayout(spinBoxToLayout);
    axisRow->addItem(tmpl15Stretch());
    axisRow->addWidget(new QLabel(tr("Krok:")));
    axisRow->addWidget(spinBoxStep);
    axisRow->addItem(tmpl15Stretch());
    axisRow->addWidget(cbPoints);
    axisRow->addWidget(cbIntervals);
    form->addRow(tr("Osa:"), axisRow);
    outer->addLayout(form);

    tableView = new QTableView;
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto *layoutGV = new QVBoxLayout;
    layoutGV->setObjectName(QStringLiteral("layoutGV"));
    layoutGV->addWidget(tableView);
    outer->addLayout(layoutGV);

    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    prevButton = tmpl15Button(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"));
    saveButton = tmpl15Button(QStringLiteral("saveButton"), tr("OK"));
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttons->addWidget(tmpl15Button(QStringLiteral("newButton"), tr("Nový")));
    buttons->addItem(tmpl15Stretch());
    buttons->addWidget(keybButton);
    buttons->addWidget(prevButton);
    buttons->addWidget(saveButton);
    outer->addLayout(buttons);
}

void Tmpl15Dialog::showEvent(QShowEvent *event)
{
    ConfigPageDialogFrame::showEvent(event);
    // The file is read at the first show only: a second reading would add its rows again below the
    // present ones.
    if (!m_shown) {
        m_shown = true;
        spinBoxTo->setValue(100);
        if (QFile::exists(configPath()))
            readConfigFile();
    }
    m_table->adjustColumns();
}

void Tmpl15Dialog::resizeEvent(QResizeEvent *event)
{
    ConfigPageDialogFrame::resizeEvent(event);
    if (m_shown)
        m_table->adjustColumns();
}

void Tmpl15Dialog::slot_vsbRangeChanged()
{
    if (m_shown)
        m_table->adjustColumns();
}

Tmpl15Config Tmpl15Dialog::config() const
{
    Tmpl15Config c;
    c.background = bgImg->text();
    c.backgroundColor = m_bgColor;
    c.task = todoText->text();
    c.taskFont = m_todoFont;
    c.taskColor = m_todoColor;
    m_table->fillSolution(c);
    return c;
}

// Does not check the solution; updateButtons() keeps OK and preview disabled while it is invalid.
bool Tmpl15Dialog::buildConfigXml(QString &text)
{
    text = buildTmpl15Xml(config());
    return true;
}

// Starts from the dialog's present settings, so an axis attribute missing from the file keeps the
// value shown. Values and rows read before a failure are still put on the form, while the mode is
// then left as it was. Rows are added without emptying the table, so it has to be empty at the
// call.
bool Tmpl15Dialog::readConfigFile()
{
    Tmpl15Config read = config();
    read.rows.clear();
    read.intervals = true;
    QString message;
    const bool ok = readTmpl15Xml(configPath(), read, &message);
    // OK asks before it writes over what was not read.
    m_readFailed = !ok;
    bgImg->setText(read.background);
    setBgColor(read.backgroundColor);
    setTodoColor(read.taskColor);
    m_todoFont = read.taskFont;
    todoText->setText(read.task);
    spinBoxFrom->setValue(read.from);
    // This setValue() does not snap, so the end from the file is shown as stored even when it lies
    // off the marks.
    spinBoxTo->setValue(read.to);
    spinBoxStep->setValue(read.step);
    for (const Tmpl15Row &row : read.rows)
        addRow(row.start, row.end);
    if (ok) {
        // With intervals already chosen, as on a new form, this emits no toggled signal and the
        // loaded ends stay. A real switch from points to intervals would run modeChanged(true) and
        // overwrite each end with its start.
        if (read.intervals)
            cbIntervals->setChecked(true);
        else
            cbPoints->setChecked(true);
    } else {
        modalCritical(this, tr("Chyba"), message);
    }
    slot_globalIntervalChanged();
    return ok;
}

// A cancelled choice and a failed import both leave the present background as it was. The field
// takes what importImage() returned, not the chosen path.
void Tmpl15Dialog::chooseBackgroundPicture()
{
    const QString chosen = chooseFile(tr("Zvol obrázek pozadí"), lastImageFolder(), imageFilter());
    if (chosen.isEmpty())
        return;
    const QString imported = importImage(chosen, exerciseDir(), QSize(1600, 1200), Qt::KeepAspectRatio);
    if (imported.isEmpty()) {
        modalCritical(this, tr("Chyba"),
                      tr("Soubor %1 se nepodařilo zpracovat jako obrázek.").arg(QDir::toNativeSeparators(chosen)));
        return;
    }
    bgImg->setText(imported);
}

// One arrow click moves the axis start by a whole step. The start is the origin of the marks, so
// it has none to snap to.
void Tmpl15Dialog::on_spinBoxStep_valueChanged(int step)
{
    spinBoxFrom->setSingleStep(step);
}

void Tmpl15Dialog::slot_globalIntervalChanged()
{
    m_table->markAll();
    updateButtons();
}

void Tmpl15Dialog::on_cbIntervals_toggled(bool on)
{
    if (!m_table)
        return;
    m_table->modeChanged(on);
    updateButtons();
}

// The new row spans the axis in interval mode and sits at its start in point mode. With an axis of
// 0 to 100 and step 30 the new interval ends off the marks (100 % 30 = 10), so its end turns blue
// and OK stays disabled until it is changed.
void Tmpl15Dialog::on_newButton_clicked()
{
    addRow(spinBoxFrom->value(), cbIntervals->isChecked() ? spinBoxTo->value() : spinBoxFrom->value());
}

void Tmpl15Dialog::addRow(int start, int end)
{
    m_table->addRow(start, end);
    updateButtons();
}

void Tmpl15Dialog::on_tableView_clicked(const QModelIndex &index)
{
    const int row = index.row();
    // Deleted rows stay in the model as hidden rows, so the test is against the table's count and
    // not the model's row count.
    if (row < 0 || row >= m_table->count())
        return;
    switch (index.column()) {
    case 0:
        if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        m_table->deleteRow(row);
        break;
    case 4:
        m_table->moveRow(row, true);
        break;
    case 5:
        m_table->moveRow(row, false);
        break;
    default:
        return;
    }
    updateButtons();
}

// Called by a spin box after its value has changed; spinBoxTo passes -1. The table pointer is null
// until the constructor has made the table.
void Tmpl15Dialog::rowValueChanged(int row)
{
    if (!m_table)
        return;
    m_table->valueChanged(row);
    updateButtons();
}

bool Tmpl15Dialog::isSolutionValid() const
{
    return m_table && m_table->isSolutionValid();
}

// Without a table or without rows the solution counts as invalid, so an empty form offers neither
// button.
void Tmpl15Dialog::updateButtons()
{
    const bool valid = isSolutionValid();
    saveButton->setEnabled(valid);
    prevButton->setEnabled(valid && !prefs().flag(PrefTabletOpt));
}

} // namespace zt
