/*
 * Leads through a pairs exercise page by page and turns what the pages hold into the exercise's
 * XML. The images page carries the card table, the optional page adds card back, grid and inverse
 * mode to a shared page, and the wizard collects their values when the text is built. Buttons
 * reach their slots by object name, so the names have to be set before connectSlotsByName runs.
 */
#include "templates/pairs/tmpl7wizard.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "config/userpreffunctions.h"
#include "templates/frame/configchooser.h"
#include "templates/frame/configdialogframe.h"
#include "templates/frame/configwrite.h"
#include "templates/pairs/tmpl7cardtable.h"
#include "templates/pairs/tmpl7config.h"
#include "templates/pairs/tmpl7dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl7wizardRegisterPictures()
{
    // The macro declares a function of the global namespace, so this helper has to stay outside
    // zt; inside it the linker would look for a zt symbol that does not exist.
    Q_INIT_RESOURCE(wizardimages);
}

namespace zt {

namespace {

QString tmpl7wizardPicture(const char *name)
{
    // The static makes the registration run once, on the first request for a picture and so before
    // a QPixmap opens the returned path.
    static const bool registered = (tmpl7wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QLatin1String(":/wizard/tmpl7/resources/images/wizard/tmpl7/") + QLatin1String(name);
}

} // namespace

Tmpl7WizardPageImages::Tmpl7WizardPageImages(const QDir &exerciseFolder, const QDir &documentFolder, QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("Obrázky"));
    setSubTitle(tr("Vložte dvojice karet s obrázky."));
    auto *add = new QPushButton(tr("Přidat pár"));
    add->setObjectName(QStringLiteral("btnAdd"));
    auto *remove = new QPushButton(tr("Odebrat pár"));
    remove->setObjectName(QStringLiteral("btnDel"));
    // The page has no slot for btnDel; the button is handed to the card table instead.
    m_table = new Tmpl7CardTable(exerciseFolder, documentFolder, this, remove);

    auto *row = new QHBoxLayout(this);
    row->addWidget(new Tmpl12WizardLabel(QPixmap(tmpl7wizardPicture("pexeso_2.png")), nullptr), 1);
    auto *column = new QVBoxLayout;
    // Room for two rows of cards.
    m_table->view()->setMinimumHeight(2 * 101 + 4);
    column->addWidget(m_table->view());
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(buttons);
    row->addLayout(column, 2);
    // The buttons are created without a parent and become children of the page when their column
    // joins the outer layout. The search by name looks through children, so it has to come after
    // that.
    QMetaObject::connectSlotsByName(this);
}

void Tmpl7WizardPageImages::on_btnAdd_clicked()
{
    m_table->addPair();
}

Tmpl7WizardPageOptional::Tmpl7WizardPageOptional(const QDir &exerciseFolder, QWidget *parent)
    : WizardPageOptional(exerciseFolder, tr("Další"), tr("Nastavte pozadí cvičení, rub karet a velikost hracího pole."),
                         tmpl7wizardPicture("pexeso_3.png"), parent)
{
    m_back = new QLineEdit;
    m_back->setObjectName(QStringLiteral("cardBack"));
    m_backColorButton = new QPushButton;
    m_backColorButton->setObjectName(QStringLiteral("btnBackCol"));
    m_backColorButton->setMaximumSize(24, 24);
    m_backColorButton->setMinimumSize(24, 24);
    m_backColorButton->setStyleSheet(QStringLiteral("background-color: #FFF"));
    addFileRow(tr("Rub:"), m_back, m_backColorButton)->setObjectName(QStringLiteral("btnBackLoad"));

    m_grid = new QComboBox;
    m_grid->setObjectName(QStringLiteral("boardSize"));
    // buildConfigXml writes this same list as the grids on offer, with the chosen text beside it.
    // Entry 0 is what the file gets when the page is skipped.
    m_grid->addItems(tmpl7WizardGrids());
    m_grid->setCurrentIndex(0);
    adjustComboBox(m_grid);
    m_inverse = new QCheckBox(tr("Inverzní"));
    m_inverse->setObjectName(QStringLiteral("inverse"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_grid);
    row->addWidget(m_inverse);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form()->addRow(tr("Očíslovat:"), row);
    QMetaObject::connectSlotsByName(this);
}

QString Tmpl7WizardPageOptional::back() const
{
    return m_back->text();
}

QString Tmpl7WizardPageOptional::grid() const
{
    return m_grid->currentText();
}

bool Tmpl7WizardPageOptional::inverse() const
{
    return m_inverse->isChecked();
}

void Tmpl7WizardPageOptional::on_btnBackLoad_clicked()
{
    const QString chosen = chooseConfigFile(this, tr("Zvol obrázek rubu"), lastImageFolder(),
                                            tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
    if (!chosen.isEmpty())
        m_back->setText(importImage(chosen, exerciseFolder(), QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl7WizardPageOptional::on_btnBackCol_clicked()
{
    ConfigDialogFrame::showSwatch(m_backColorButton, m_backColor,
                                  modalGetColor(m_backColor, this, tr("Zvol barvu pozadí")));
}

Tmpl7Wizard::Tmpl7Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl7_sample.xml"), parent)
{
    addPage(new WizardPageFirst(tr("Pexeso"), QString()));
    m_name = new WizardPageName(tr("Nadpis"), tmpl7wizardPicture("pexeso_1.png"), false);
    addPage(m_name);
    m_images = new Tmpl7WizardPageImages(exerciseDir(), QDir(mediaBaseDir(home)));
    addPage(m_images);
    m_optional = new Tmpl7WizardPageOptional(exerciseDir());
    addPage(m_optional);
    addPage(new WizardPageLast(QString()));
    // Page ids follow the order of the addPage calls from 0, so 2 is the images page and 4 the
    // last one. A page added or moved above changes these numbers.
    setJump(2, 4);
    setWindowTitle(QStringLiteral("Průvodce pexesem"));
}

// Reads the optional page even if it was skipped: its initial values are then written, namely the
// first grid, no inverse mode, an empty back and white. There is no failing case, so the result is
// true.
bool Tmpl7Wizard::buildConfigXml(QString &text)
{
    Tmpl7Config c;
    takeWizardPageLook(c, m_name, m_optional);
    c.inverse = m_optional->inverse();
    c.grids = tmpl7WizardGrids();
    c.grid = m_optional->grid();
    c.back = m_optional->back();
    c.backColor = m_optional->backColor();
    c.pairs = m_images->cardTable()->pairValues();
    text = buildTmpl7Xml(c, Tmpl7Writer::Wizard);
    return true;
}

bool Tmpl7Wizard::writeConfigFile()
{
    return writeConfigText(
        this, configPath(), [this](QString &text) { return buildConfigXml(text); }, ConfigWriteFailure{tmpl7WriteFailureText(), false});
}

// The configurator gets the wizard's own mode, folder and player page, so both work on the same
// exercise.
QDialog *Tmpl7Wizard::createConfigurator()
{
    return new Tmpl7Dialog(homeMode(), relativeFolder(), playerPage(), this);
}

} // namespace zt
