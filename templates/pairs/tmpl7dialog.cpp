/*
 * Lets the teacher edit the pairs game in a form and stores the result as the game's configuration
 * file. A Tmpl7Config carries the values between form and file: config() collects them from the
 * widgets, the colour and font members and the card table, and applyConfig() spreads them back.
 * Saving goes from config() through buildTmpl7Xml() to writeConfigText(); loading lets
 * readTmpl7Xml() overwrite a copy of the current values and applies that. The card table holds the
 * pairs and must exist before applyConfig() is called.
 */
#include "templates/pairs/tmpl7dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "templates/frame/configformwidgets.h"
#include "templates/frame/configwrite.h"
#include "templates/pairs/tmpl7cardtable.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The row has no parent yet; Qt gives the widgets theirs once the row is part of the dialog's
// layout.
QHBoxLayout *tmpl7dialogRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return row;
}

// A colour from the file, shown even when it did not read (then black).
void tmpl7dialogColour(QPushButton *swatch, QColor &stored, const QColor &colour)
{
    // An unreadable colour is stored as the invalid QColor it is. Only the swatch turns black,
    // because name() gives "#000000" for it.
    stored = colour;
    swatch->setStyleSheet(QStringLiteral("background: ") + colour.name());
}

QString tmpl7dialogImageFilter()
{
    return QCoreApplication::translate("zt::Tmpl7Dialog", "Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)");
}

} // namespace

// The steps build on each other: the form supplies the button and the layout the card table needs,
// the table must be there for applyConfig(), and the defaults have to be in the widgets before a
// file is read over them.
Tmpl7Dialog::Tmpl7Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigPageDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl7"), QStringLiteral("tmpl7_sample.xml"),
                            QStringLiteral("pages/instmpl7cfg.html"), parent)
{
    const Tmpl7Config defaults;
    setBackgroundPictureChooser(tr("Zvol obrázek pozadí"), tmpl7dialogImageFilter());
    m_bgColor = defaults.backgroundColor;
    m_revColor = defaults.backColor;
    m_hdrFont = defaults.headerFont;
    m_hdrColor = defaults.headerColor;
    m_todoFont = defaults.taskFont;
    m_todoColor = defaults.taskColor;
    setupForm();
    m_table = new Tmpl7CardTable(exerciseDir(), QDir(mediaBaseDir(home)), this, delButton);
    // The layout is found by the object name set in setupForm(); if the two names differ,
    // findChild() returns null and this call crashes.
    findChild<QVBoxLayout *>(QStringLiteral("verticalLayoutForTableView"))->addWidget(m_table->view());
    connectFormSlots();
    setupFrameButtons(keybButton, prevButton);
    applyConfig(defaults);
    // A missing file is the normal start of a new exercise and leaves the defaults. Only a file
    // that exists but could not be read to its end sets m_readFailed.
    if (QFile::exists(configPath()))
        m_readFailed = !loadConfig();
    // Tmpl7Config has no colour for the centre card, so this swatch stays disabled for every grid.
    selFixedCol->setEnabled(false);
    // Called by hand because the combo box emits nothing when its text stays the same. With the
    // default "2 x 2", already current after filling the list, the centre fields would otherwise
    // remain enabled.
    on_defaultCount_currentTextChanged(defaultCount->currentText());
}

// The table goes first, while the dialog's child widgets still exist; Qt deletes those later, in
// the base class destructor.
Tmpl7Dialog::~Tmpl7Dialog()
{
    delete m_table;
}

// Builds the widgets without loading any values. The object names matter: the slots below are
// named after them in Qt's on_object_signal pattern, and the constructor finds the table's layout
// by name.
void Tmpl7Dialog::setupForm()
{
    setWindowTitle(tr("Konfigurátor pexesa"));
    resize(684, 474);
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    bgImg = configEdit(QStringLiteral("bgImg"), tr("Obrázek na pozadí"), true);
    selBgCol = configSwatch(QStringLiteral("selBgCol"));
    defaultCount = new QComboBox;
    defaultCount->setObjectName(QStringLiteral("defaultCount"));
    // The same list fills Tmpl7Config::grids, so the chosen text matches an entry exactly and gets
    // the default mark in the file.
    defaultCount->addItems(tmpl7DialogGrids());
    invMode = new QCheckBox(tr("Inverzní"));
    invMode->setObjectName(QStringLiteral("invMode"));
    invMode->setToolTip(tr("Karty budou od začátku odkryté a výběrem se zakryjí"));
    auto *gridLabel = new QLabel(tr("Hrací pole:"));
    gridLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QHBoxLayout *first = tmpl7dialogRow({bgImg, configButton(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí")),
                                        configResetButton(QStringLiteral("clearBgImg"), tr("Smazat pozadí")), selBgCol});
    first->addStretch();
    first->addWidget(gridLabel);
    first->addWidget(defaultCount);
    first->addStretch();
    first->addWidget(invMode);
    form->addRow(tr("Pozadí:"), first);

    revImg = configEdit(QStringLiteral("revImg"), tr("Obrázek rubu karet"), true);
    selRevCol = configSwatch(QStringLiteral("selRevCol"));
    form->addRow(tr("Rub:"), tmpl7dialogRow({revImg, configButton(QStringLiteral("selRevImg"), tr("Vyber"), tr("Vybrat rub")),
                                            configResetButton(QStringLiteral("clearRevImg"), tr("Smazat Rub")), selRevCol}));

    fixedImg = configEdit(QStringLiteral("fixedImg"), QString(), false);
    selFixedImg = configButton(QStringLiteral("selFixedImg"), tr("Vyber"));
    clearFixedImg = configResetButton(QStringLiteral("clearFixedImg"), QString());
    selFixedCol = configSwatch(QStringLiteral("selFixedCol"));
    form->addRow(tr("Karta na střed:"), tmpl7dialogRow({fixedImg, selFixedImg, clearFixedImg, selFixedCol}));

    form->addRow(tr("Nadpis:"), makeHeaderRow(tr("Nadpis zobrazený v horní části cvičení")));
    form->addRow(tr("Úkol:"), makeTaskRow());
    help = configEdit(QStringLiteral("help"), QString(), false);
    form->addRow(tr("Nápověda:"), help);

    slDelay = new QSlider(Qt::Horizontal);
    slDelay->setObjectName(QStringLiteral("slDelay"));
    // The same limits as in readTmpl7Xml(). Setting the range also lifts the slider from its
    // initial 0 to 1, which agrees with the label's starting text.
    slDelay->setRange(1, 5);
    lbDelay = new QLabel(QStringLiteral("1s"));
    lbDelay->setObjectName(QStringLiteral("lbDelay"));
    form->addRow(tr("Délka zobrazení:"), tmpl7dialogRow({slDelay, lbDelay}));
    outer->addLayout(form);

    auto *tableLayout = new QVBoxLayout;
    // An empty slot in the form; the constructor puts the table's view here once the table is
    // created.
    tableLayout->setObjectName(QStringLiteral("verticalLayoutForTableView"));
    outer->addLayout(tableLayout);

    delButton = configButton(QStringLiteral("delButton"), tr("Odebrat pár"));
    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    prevButton = configButton(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"));
    auto *buttons = tmpl7dialogRow({configButton(QStringLiteral("addButton"), tr("Přidat pár")), delButton,
                                    configButton(QStringLiteral("editAllButton"), tr("Nastavit všem"))});
    buttons->addStretch();
    buttons->addWidget(keybButton);
    buttons->addWidget(prevButton);
    buttons->addWidget(makeCancelButton());
    buttons->addWidget(configButton(QStringLiteral("saveButton"), tr("Ok")));
    outer->addLayout(buttons);
}

// Starts from a default Tmpl7Config, which also brings the full list of grids that buildTmpl7Xml()
// writes out.
Tmpl7Config Tmpl7Dialog::config() const
{
    Tmpl7Config c;
    putPageLook(c);
    c.inverse = invMode->isChecked();
    c.help = help->text();
    c.centre = fixedImg->text();
    c.delay = slDelay->value();
    c.grid = defaultCount->currentText();
    c.back = revImg->text();
    c.backColor = m_revColor;
    // Before the constructor has created the table, the form counts as having no pairs.
    if (m_table)
        c.pairs = m_table->pairValues();
    return c;
}

// Overwrites the whole form, including every card in the table. Fonts are only remembered in
// members, while colours go to both member and swatch.
void Tmpl7Dialog::applyConfig(const Tmpl7Config &c)
{
    bgImg->setText(c.background);
    tmpl7dialogColour(selBgCol, m_bgColor, c.backgroundColor);
    invMode->setChecked(c.inverse);
    hdrText->setText(c.header);
    m_hdrFont = c.headerFont;
    tmpl7dialogColour(selHdrCol, m_hdrColor, c.headerColor);
    todoText->setText(c.task);
    m_todoFont = c.taskFont;
    tmpl7dialogColour(selTodoCol, m_todoColor, c.taskColor);
    help->setText(c.help);
    fixedImg->setText(c.centre);
    slDelay->setValue(c.delay);
    // A slider emits no signal when it already has the value, as with a delay of 1 after the
    // start, so the label is updated directly.
    on_slDelay_valueChanged(slDelay->value());
    // A text that is not in the list leaves the selection of this non-editable box unchanged.
    defaultCount->setCurrentText(c.grid);
    revImg->setText(c.back);
    tmpl7dialogColour(selRevCol, m_revColor, c.backColor);
    m_table->setPairs(c.pairs);
}

QString Tmpl7Dialog::configXml() const
{
    return buildTmpl7Xml(config(), Tmpl7Writer::Dialog);
}

bool Tmpl7Dialog::buildConfigXml(QString &text)
{
    text = configXml();
    return true;
}

// The text is produced through a callback to buildConfigXml(), which reads the widgets when it is
// called; the path is free, and writeConfigFile() passes the exercise's own.
bool Tmpl7Dialog::saveConfig(const QString &path)
{
    return writeConfigText(
        this, path, [this](QString &text) { return buildConfigXml(text); }, ConfigWriteFailure{tmpl7WriteFailureText(), false});
}

bool Tmpl7Dialog::writeConfigFile()
{
    return saveConfig(configPath());
}

bool Tmpl7Dialog::loadConfig()
{
    // Reading starts from what the form shows, so anything the file lacks keeps its present value.
    Tmpl7Config read = config();
    QStringList messages;
    const bool complete = readTmpl7Xml(configPath(), read, &messages);
    // Applied even after an incomplete read: a file that breaks off after the header still
    // delivers its background and heading. The messages follow one by one, in the order they
    // arose, and the result tells the caller whether the end was reached.
    applyConfig(read);
    for (const QString &message : qAsConst(messages))
        modalInformation(nullptr, tr("Chyba"), message);
    return complete;
}

void Tmpl7Dialog::on_selRevImg_clicked()
{
    choosePictureInto(revImg, tr("Zvol obrázek rubu"), tmpl7dialogImageFilter());
}

void Tmpl7Dialog::on_clearRevImg_clicked()
{
    revImg->clear();
}

void Tmpl7Dialog::on_selRevCol_clicked()
{
    chooseColour(m_revColor, tr("Zvol barvu rubu"), [this](const QColor &c) { showSwatch(selRevCol, m_revColor, c); });
}

void Tmpl7Dialog::on_selFixedImg_clicked()
{
    choosePictureInto(fixedImg, tr("Zvol obrázek karty na střed"), tmpl7dialogImageFilter());
}

void Tmpl7Dialog::on_clearFixedImg_clicked()
{
    fixedImg->clear();
}

// The three grids must match those in tmpl7FixedImageAttribute(). Disabling a field does not empty
// it: going from "3 x 3" to "4 x 3" keeps the picture's name in the form but out of the file, and
// going back makes it count again.
void Tmpl7Dialog::on_defaultCount_currentTextChanged(const QString &text)
{
    const bool square = text == QLatin1String("3 x 3") || text == QLatin1String("4 x 4") || text == QLatin1String("5 x 5");
    fixedImg->setEnabled(square);
    selFixedImg->setEnabled(square);
    clearFixedImg->setEnabled(square);
}

void Tmpl7Dialog::on_slDelay_valueChanged(int value)
{
    lbDelay->setText(QString::number(value) + QLatin1Char('s'));
}

void Tmpl7Dialog::on_addButton_clicked()
{
    m_table->addPair();
}

void Tmpl7Dialog::on_editAllButton_clicked()
{
    m_table->setAllCards();
}

} // namespace zt
