/*
 * Builds the widgets of the shared wizard pages in code and hands what the user enters back to the
 * wizard. The first and the last page publish their choice as wizard fields, while the pages for
 * the heading and the background are read through accessors. Those two keep texts in their line
 * edits, and fonts and colours in members. A changed colour goes through
 * ConfigDialogFrame::showSwatch, which is given the button together with the member, so both are
 * handled in one place. The page after an entry holds no data and only emits a signal.
 */
#include "templates/frame/wizardpages.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "templates/frame/configchooser.h"
#include "templates/frame/configdialogframe.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The style only paints the button; the caller keeps the matching colour in a member of its own.
QPushButton *wizardpagesColourButton(const QString &name, const QString &style)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setMaximumSize(24, 24);
    button->setStyleSheet(style);
    return button;
}

QPushButton *wizardpagesButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

} // namespace

// The row becomes the layout of the page itself, so the page must not have a layout yet. Widgets
// created without a parent, such as the picture label, get the page as parent when they enter the
// layout.
QFormLayout *wizardPageFormBesidePicture(QWizardPage *page, const QString &picture)
{
    auto *row = new QHBoxLayout(page);
    row->addWidget(new Tmpl12WizardLabel(QPixmap(picture), nullptr), 1);
    auto *form = new QFormLayout;
    row->addLayout(form, 2);
    return form;
}

WizardPageFirst::WizardPageFirst(const QString &title, const QString &subTitle, QWidget *parent) : QWizardPage(parent)
{
    setTitle(title);
    setSubTitle(subTitle);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Zobrazit:")));
    auto *basic = new QRadioButton(tr("Jen základní volby"));
    basic->setObjectName(QStringLiteral("basic"));
    // Radio buttons with the same parent exclude each other, so with this one checked the field
    // "showAll" starts as false.
    basic->setChecked(true);
    auto *all = new QRadioButton(tr("Všechny volby"));
    all->setObjectName(QStringLiteral("showAll"));
    layout->addWidget(basic);
    layout->addWidget(all);
    layout->addStretch();
    // For a button the wizard field holds the checked state, so field("showAll") yields a bool.
    registerField(QStringLiteral("showAll"), all);
}

WizardPageName::WizardPageName(const QString &title, const QString &picture, bool spacer, QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(title);
    setSubTitle(tr("Zadejte nadpis a úkol."));
    // Only the sizes are set here, the family stays the application's default; setFonts replaces
    // both fonts as a whole.
    m_nameFont.setPointSize(24);
    m_taskFont.setPointSize(18);
    QFormLayout *form = wizardPageFormBesidePicture(this, picture);

    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("name"));
    m_nameColorButton = wizardpagesColourButton(QStringLiteral("btnNameCol"), QStringLiteral("background-color: #000"));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name);
    nameRow->addWidget(wizardpagesButton(QStringLiteral("btnNameFont"), tr("Písmo")));
    nameRow->addWidget(m_nameColorButton);
    form->addRow(tr("Nadpis:"), nameRow);

    m_task = new QLineEdit;
    m_task->setObjectName(QStringLiteral("task"));
    m_taskColorButton = wizardpagesColourButton(QStringLiteral("btnTaskCol"), QStringLiteral("background-color: #000"));
    auto *taskRow = new QHBoxLayout;
    taskRow->addWidget(m_task);
    taskRow->addWidget(wizardpagesButton(QStringLiteral("btnTaskFont"), tr("Písmo")));
    taskRow->addWidget(m_taskColorButton);
    form->addRow(tr("Úkol:"), taskRow);
    if (spacer)
        form->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Needs both colour buttons, so it comes after the rows. Until here the two colour members are
    // invalid QColor values.
    setNameColor(Qt::black);
    setTaskColor(Qt::black);
    // Binds slots such as on_btnNameFont_clicked to the child with the object name btnNameFont. It
    // has to come last: the buttons become children of the page only when their row enters the
    // form, and a renamed button would lose its slot.
    QMetaObject::connectSlotsByName(this);
}

QString WizardPageName::name() const
{
    return m_name->text();
}

QString WizardPageName::task() const
{
    return m_task->text();
}

void WizardPageName::setNameColor(const QColor &colour)
{
    ConfigDialogFrame::showSwatch(m_nameColorButton, m_nameColor, colour);
}

void WizardPageName::setTaskColor(const QColor &colour)
{
    ConfigDialogFrame::showSwatch(m_taskColorButton, m_taskColor, colour);
}

// Only stores the fonts; the two line edits keep their own look.
void WizardPageName::setFonts(const QFont &nameFont, const QFont &taskFont)
{
    m_nameFont = nameFont;
    m_taskFont = taskFont;
}

void WizardPageName::on_btnNameFont_clicked()
{
    chooseFont(m_nameFont, this, false, false, false, false);
}

void WizardPageName::on_btnTaskFont_clicked()
{
    chooseFont(m_taskFont, this, false, false, false, false);
}

void WizardPageName::on_btnNameCol_clicked()
{
    setNameColor(modalGetColor(m_nameColor, this, tr("Zvol barvu zadání úkolu")));
}

void WizardPageName::on_btnTaskCol_clicked()
{
    setTaskColor(modalGetColor(m_taskColor, this, tr("Zvol barvu zadání úkolu")));
}

WizardPageOptional::WizardPageOptional(const QDir &exerciseFolder, const QString &title, const QString &subTitle,
                                       const QString &picture, QWidget *parent)
    : QWizardPage(parent), m_folder(exerciseFolder)
{
    setTitle(title);
    setSubTitle(subTitle);
    // Must be set before addFileRow is called, which appends to this form.
    m_form = wizardPageFormBesidePicture(this, picture);
    m_bg = new QLineEdit(QStringLiteral("bg1.png"));
    m_bg->setObjectName(QStringLiteral("background"));
    // The white matches the initial value of m_bgColor, so no call of showSwatch is needed at the
    // start.
    m_bgColorButton = wizardpagesColourButton(QStringLiteral("btnBgCol"), QStringLiteral("background-color: #FFF"));
    m_bgColorButton->setMinimumSize(24, 24);
    QPushButton *load = addFileRow(tr("Pozadí:"), m_bg, m_bgColorButton);
    load->setObjectName(QStringLiteral("btnBgLoad"));
    connect(load, &QPushButton::clicked, this, &WizardPageOptional::chooseBackground);
    connect(m_bgColorButton, &QPushButton::clicked, this, &WizardPageOptional::chooseBackgroundColor);
}

// Connects only the reset button, which empties the edit. The returned button is still unconnected
// and unnamed, so the caller has to do both, as the constructor does for the background. The row
// appears in the form in the order of the calls.
QPushButton *WizardPageOptional::addFileRow(const QString &label, QLineEdit *edit, QWidget *extra)
{
    // Wide enough for a picture's whole name beside the picture of the page.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
    auto *choose = new QPushButton(tr("Vyber"));
    auto *reset = new QPushButton;
    reset->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    reset->setMaximumSize(24, 24);
    connect(reset, &QPushButton::clicked, edit, &QLineEdit::clear);
    auto *row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(choose);
    row->addWidget(reset);
    if (extra)
        row->addWidget(extra);
    m_form->addRow(label, row);
    return choose;
}

QString WizardPageOptional::background() const
{
    return m_bg->text();
}

void WizardPageOptional::chooseBackground()
{
    // The soft hyphen belongs to the translation key; without it tr() would no longer find a
    // translation stored under this text.
    const QString chosen = chooseConfigFile(this, tr("Zvol obrázek") + tr(" pozadí\u00ad"), lastImageFolder(),
                                            ConfigDialogFrame::imageFilter());
    // An empty answer leaves the present background as it is.
    if (chosen.isEmpty())
        return;
    // The edit gets the name that importImage returns, not the chosen path, and background() later
    // reads it from there.
    m_bg->setText(importImage(chosen, m_folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void WizardPageOptional::chooseBackgroundColor()
{
    ConfigDialogFrame::showSwatch(m_bgColorButton, m_bgColor, modalGetColor(m_bgColor, this, tr("Zvol barvu pozadí")));
}

// The click is passed on as nextEntryRequested; the page does not turn itself, so the wizard that
// listens decides what follows.
WizardPageEntryAdded::WizardPageEntryAdded(const QString &title, const QString &subTitle, const QString &button,
                                           bool spaceAbove, QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(title);
    setSubTitle(subTitle);
    auto *next = new QPushButton(button);
    next->setObjectName(QStringLiteral("btnNew"));
    auto *row = new QHBoxLayout;
    row->addWidget(next);
    // Takes the rest of the width, so the button keeps its natural size at the left.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *layout = new QVBoxLayout(this);
    if (spaceAbove)
        layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
    layout->addLayout(row);
    layout->addStretch();
    connect(next, &QPushButton::clicked, this, &WizardPageEntryAdded::nextEntryRequested);
}

WizardPageLast::WizardPageLast(const QString &subTitle, QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Hotovo"));
    setSubTitle(subTitle);
    auto *layout = new QVBoxLayout(this);
    auto *show = new QCheckBox(tr("Zobrazit v konfigurátoru"));
    show->setObjectName(QStringLiteral("showConf"));
    show->setChecked(true);
    layout->addWidget(show);
    layout->addStretch();
    // Registered like "showAll" on the first page, but checked from the start, so the field is
    // true unless the user clears it.
    registerField(QStringLiteral("showConf"), show);
}

} // namespace zt
