/*
 * Builds the number-line wizard around one set of shared widgets: the constructor makes the axis
 * boxes, the mode buttons and the table view, and the pages only lay them out or act on them
 * through the accessors. The widgets therefore have to exist before the pages are added. Changes
 * to the axis or to a value box lead to the solution table, which colours itself again. The column
 * widths follow show, resize and scroll-bar changes once the wizard has been shown. At the end
 * config() gathers the pages and the table into one record, which becomes the XML text.
 */
#include "templates/numberline/tmpl15wizard.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "templates/frame/configdialogframe.h"
#include "templates/numberline/tmpl15dialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl15wizardRegisterPictures()
{
    // This macro has to be used outside a namespace, which is why the function stands alone at
    // global scope.
    Q_INIT_RESOURCE(wizardimages);
}

namespace zt {

namespace {

QString tmpl15wizardPicture(const char *name)
{
    // The comma expression runs the registration on the first call only. Each picture path of this
    // wizard is made here, so the resources are in place before a path is used.
    static const bool registered = (tmpl15wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QLatin1String(":/wizard/tmpl15/resources/images/wizard/tmpl15/") + QLatin1String(name);
}

} // namespace

Tmpl15WizardPageName::Tmpl15WizardPageName(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Úkol"));
    setSubTitle(tr("Zadejte úkol."));
    m_task = new QLineEdit;
    m_task->setObjectName(QStringLiteral("taskEdit"));
    auto *font = new QPushButton(tr("Písmo"));
    font->setObjectName(QStringLiteral("btnTaskFont"));
    m_colourButton = new QPushButton;
    m_colourButton->setObjectName(QStringLiteral("btnTaskCol"));
    m_colourButton->setMaximumSize(24, 24);
    m_colourButton->setStyleSheet(QStringLiteral("background-color: #000"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_task);
    row->addWidget(font);
    row->addWidget(m_colourButton);
    QFormLayout *form = wizardPageFormBesidePicture(this, tmpl15wizardPicture("ciselna_osa_1.png"));
    form->addRow(tr("Úkol:"), row);
    m_taskFont = QFont(QStringLiteral("Arial"));
    m_taskFont.setPointSize(18);
    setTaskColor(Qt::black);
    // Slots are found by object name, btnTaskFont with on_btnTaskFont_clicked. The buttons must
    // already be children of the page, so this comes after the rows are laid out; renaming a
    // button leaves its slot unconnected.
    QMetaObject::connectSlotsByName(this);
}

QString Tmpl15WizardPageName::task() const
{
    return m_task->text();
}

void Tmpl15WizardPageName::setTaskColor(const QColor &colour)
{
    ConfigDialogFrame::showSwatch(m_colourButton, m_taskColor, colour);
}

void Tmpl15WizardPageName::on_btnTaskFont_clicked()
{
    chooseFont(m_taskFont, this);
}

void Tmpl15WizardPageName::on_btnTaskCol_clicked()
{
    setTaskColor(modalGetColor(m_taskColor, this, tr("Zvol barvu zadání úkolu")));
}

// Lays out widgets that the wizard made. Adding them to the layout makes them children of this
// page, while the wizard keeps its pointers for reading and for the signals.
Tmpl15WizardPageSettings::Tmpl15WizardPageSettings(Tmpl15Wizard *wizard)
{
    setTitle(tr("Nastavení"));
    setSubTitle(tr("Nastavte rozsah číselné osy a způsob označování čísel."));
    auto *page = new QHBoxLayout(this);
    page->addWidget(new Tmpl12WizardLabel(QPixmap(tmpl15wizardPicture("ciselna_osa_2.png")), nullptr), 1);
    auto *column = new QVBoxLayout;
    page->addLayout(column, 2);
    auto *form = new QFormLayout;
    form->addRow(tr("Od:"), wizard->fromBox());
    form->addRow(tr("Do:"), wizard->toBox());
    form->addRow(tr("Krok:"), wizard->stepBox());
    column->addLayout(form);
    auto *modes = new QHBoxLayout;
    modes->addWidget(wizard->pointsButton());
    modes->addWidget(wizard->intervalsButton());
    column->addLayout(modes);
    column->addStretch();
}

Tmpl15WizardPageTable::Tmpl15WizardPageTable(Tmpl15Wizard *wizard) : m_wizard(wizard)
{
    setTitle(tr("Osy"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(wizard->tableView());
    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(tr("Přidat"));
    add->setObjectName(QStringLiteral("newButton"));
    buttons->addWidget(add);
    buttons->addStretch();
    column->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
}

void Tmpl15WizardPageTable::on_newButton_clicked()
{
    // A new row spans the whole axis in interval mode and is a single point at its start
    // otherwise: on an axis from 0 to 100 that is 0 to 100, or 0 to 0.
    const int from = m_wizard->fromBox()->value();
    Tmpl15SolutionTable *table = m_wizard->table();
    table->addRow(from, m_wizard->intervalsButton()->isChecked() ? m_wizard->toBox()->value() : from);
    // The new row's first value in sight and under the keys: the table
    // stays at its left edge instead of following the cell widgets sideways.
    QTableView *view = m_wizard->tableView();
    const int row = table->count() - 1;
    // The row is checked against the count because the second run comes later, when the row may be
    // gone.
    const auto show = [view, table, row] {
        if (row >= table->count())
            return;
        view->scrollTo(view->model()->index(row, 1));
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    };
    // The focus comes first, as it can scroll the view by itself; show() then corrects the
    // position at once and again from the event loop, after whatever moved in between.
    table->startBox(row)->setFocus();
    show();
    QTimer::singleShot(0, view, show);
}

Tmpl15Wizard::Tmpl15Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl15_sample.xml"), parent)
{
    m_view = new QTableView;
    m_view->setObjectName(QStringLiteral("tableView"));
    m_from = new QSpinBox;
    m_from->setObjectName(QStringLiteral("spinBoxFrom"));
    // Both ranges end below the int limit of 2147483647, and the step starts at 1, so it cannot be
    // 0.
    m_from->setRange(0, 2000000000);
    m_step = new QSpinBox;
    m_step->setObjectName(QStringLiteral("spinBoxStep"));
    m_step->setRange(1, 2000000000);
    // The end box takes the other two in its constructor, so it is made after them. It reports to
    // the wizard as row -1 and exists before m_table does, hence the null check in
    // rowValueChanged.
    m_to = new Tmpl15DialogSpinBox(m_from, m_step, this, -1);
    m_to->setObjectName(QStringLiteral("spinBoxTo"));
    m_points = new QRadioButton(tr("Body"));
    m_points->setObjectName(QStringLiteral("cbPoints"));
    m_intervals = new QRadioButton(tr("Intervaly"));
    m_intervals->setObjectName(QStringLiteral("cbIntervals"));
    // Checked before modeChanged is connected, so this first choice does not trigger it; the table
    // gets the button itself and can ask it.
    m_intervals->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->addButton(m_points);
    group->addButton(m_intervals);
    m_table = new Tmpl15SolutionTable(m_view, m_from, m_to, m_step, m_intervals, this, this);
    m_view->installEventFilter(this);
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl15Wizard::slot_vsbRangeChanged);
    // The start and step are plain spin boxes and need these connections; the end box reports
    // through rowValueChanged instead.
    connect(m_from, QOverload<int>::of(&QSpinBox::valueChanged), this, &Tmpl15Wizard::slot_globalIntervalChanged);
    connect(m_step, QOverload<int>::of(&QSpinBox::valueChanged), this, &Tmpl15Wizard::slot_globalIntervalChanged);
    // The table follows the mode as the dialog's does.
    connect(m_intervals, &QRadioButton::toggled, m_table, &Tmpl15SolutionTable::modeChanged);

    // Pages get their numbers from 0 in the order they are added, and the jump set below counts on
    // it: a page put in before Optional has to change its arguments.
    addPage(new WizardPageFirst(tr("Číselná osa"), QString()));
    m_name = new Tmpl15WizardPageName;
    addPage(m_name);
    addPage(new Tmpl15WizardPageSettings(this));
    addPage(new Tmpl15WizardPageTable(this));
    m_optional = new WizardPageOptional(exerciseDir(), tr("Další"), tr("Zde můžete nastavit pozadí osy."),
                                        tmpl15wizardPicture("ciselna_osa_3.png"));
    addPage(m_optional);
    addPage(new WizardPageLast(QString()));
    // The basic settings leave out the solution table, which the
    // configurator opened after Finish offers, and keep the background page.
    setJump(2, 4);
    setWindowTitle(QStringLiteral("Průvodce číselnou osou"));
    setWriteFailure(tr("Nemohu zapsat soubor %1:\n%2."), true);
}

Tmpl15Wizard::~Tmpl15Wizard()
{
    // Deleted by hand while the view and the boxes it points to still exist. The null pointer is
    // what the event filter, rowValueChanged and slot_globalIntervalChanged test for.
    delete m_table;
    m_table = nullptr;
}

void Tmpl15Wizard::showEvent(QShowEvent *event)
{
    ConfigWizardFrame::showEvent(event);
    // The end value of 100 is set on the first show only, so showing the wizard again keeps what
    // the user entered. From then on m_shown lets the resize, filter and scroll-bar handlers
    // measure the columns.
    if (!m_shown) {
        m_to->setValue(100);
        m_shown = true;
    }
    m_table->adjustColumns();
}

void Tmpl15Wizard::resizeEvent(QResizeEvent *event)
{
    if (m_shown)
        m_table->adjustColumns();
    ConfigWizardFrame::resizeEvent(event);
}

bool Tmpl15Wizard::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only watched, not consumed: the base class still decides the result.
    if (watched == m_view && event->type() == QEvent::Resize && m_shown && m_table)
        m_table->adjustColumns();
    return ConfigWizardFrame::eventFilter(watched, event);
}

// A scroll bar that comes or goes changes the width left for the columns.
void Tmpl15Wizard::slot_vsbRangeChanged()
{
    if (m_shown)
        m_table->adjustColumns();
}

void Tmpl15Wizard::slot_globalIntervalChanged()
{
    if (m_table)
        m_table->markAll();
}

void Tmpl15Wizard::rowValueChanged(int row)
{
    if (!m_table)
        return;
    m_table->valueChanged(row);
}

Tmpl15Config Tmpl15Wizard::config() const
{
    Tmpl15Config c;
    c.background = m_optional->background();
    c.backgroundColor = m_optional->backgroundColor();
    c.task = m_name->task();
    c.taskFont = m_name->taskFont();
    c.taskColor = m_name->taskColor();
    m_table->fillSolution(c);
    return c;
}

bool Tmpl15Wizard::buildConfigXml(QString &text)
{
    text = buildTmpl15Xml(config());
    return true;
}

QDialog *Tmpl15Wizard::createConfigurator()
{
    // The configurator is a child of the wizard and works on the same folder and in the same home
    // mode.
    return new Tmpl15Dialog(homeMode(), relativeFolder(), playerPage(), this);
}

} // namespace zt
