/*
 * Collects a fill-in exercise on wizard pages and turns it into the configuration file. The
 * question page holds the text, the mode and the gap editor; the optional page holds the cutout,
 * the font size and the confirmation box, shown only in one mode. config() gathers the pages'
 * current values afresh on each call, and both buildConfigXml and writeConfigFile pass them on
 * with the gap editor's lists. The text's links and these lists belong together, so they have to
 * be taken from the same page.
 */
#include "templates/gaps/tmpl2wizard.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "config/userpreffunctions.h"
#include "templates/frame/configchooser.h"
#include "templates/frame/configdialogframe.h"
#include "templates/gaps/tmpl2dialog.h"
#include "templates/gaps/tmpl2gapeditor.h"
#include "templates/gaps/tmpl2write.h"
#include "common/widgets/tmpl12wizardlabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl2wizardRegisterPictures()
{
    // The macro declares an external function and therefore has to be used outside any namespace,
    // which is why this helper stands before zt.
    Q_INIT_RESOURCE(wizardtmpl2);
}

namespace zt {

namespace {

QString tmpl2wizardPicture(const char *name)
{
    // The static initializer runs once, at the first picture asked for; the comma expression only
    // supplies a value for it. Every picture path has to come from this function, or the resource
    // might not be registered yet.
    static const bool registered = (tmpl2wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/wizard/tmpl2/resources/images/wizard/tmpl2/") + QLatin1String(name);
}

} // namespace

Tmpl2WizardPageQuestions::Tmpl2WizardPageQuestions(Tmpl2Wizard *wizard) : QWizardPage(wizard)
{
    setTitle(tr("Otázka"));
    setSubTitle(tr("Zadejte text otázky a možnosti doplňování."));
    auto *row = new QHBoxLayout(this);
    row->addWidget(new Tmpl12WizardLabel(QPixmap(tmpl2wizardPicture("doplnovani_2.png")), nullptr), 1);
    auto *column = new QVBoxLayout;
    m_text = new QTextEdit;
    m_text->setObjectName(QStringLiteral("question"));
    column->addWidget(m_text);
    auto *buttons = new QHBoxLayout;
    auto *set = new QPushButton(tr("Zadat volby"));
    set->setObjectName(QStringLiteral("btnSet"));
    set->setEnabled(false);
    auto *reset = new QPushButton(tr("Zrušit volby"));
    reset->setObjectName(QStringLiteral("btnReset"));
    reset->setEnabled(false);
    m_mode = new QComboBox;
    m_mode->setObjectName(QStringLiteral("mode"));
    // The order is significant: mode() returns the item's index, and index 1 also controls the
    // confirmation box.
    m_mode->addItems({tr("Volby"), tr("Doplňování"), tr("Rolety")});
    buttons->addWidget(set);
    buttons->addWidget(reset);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_mode);
    column->addLayout(buttons);
    row->addLayout(column, 2);
    m_gaps = new Tmpl2GapEditor(m_text, m_mode, set, reset, this);
    // Connected after the items are added, because adding the first one changes the index from -1
    // to 0. The wizard creates this page before the optional one, so a call to setConfirmVisible
    // at that moment would go through a null pointer.
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), wizard,
            [wizard](int index) { wizard->setConfirmVisible(index == 1); });
}

int Tmpl2WizardPageQuestions::mode() const
{
    return m_mode->currentIndex();
}

QString Tmpl2WizardPageQuestions::html() const
{
    return m_text->toHtml();
}

Tmpl2WizardPageOptional::Tmpl2WizardPageOptional(const QDir &exerciseFolder, QWidget *parent)
    : WizardPageOptional(exerciseFolder, tr("Další"), tr("Nastavte barvu pozadí cvičení."),
                         tmpl2wizardPicture("doplnovani_3.png"), parent)
{
    m_cutout = new QLineEdit;
    m_cutout->setObjectName(QStringLiteral("cutout"));
    m_cutoutColorButton = new QPushButton;
    m_cutoutColorButton->setObjectName(QStringLiteral("btnCutoutCol"));
    m_cutoutColorButton->setMinimumSize(24, 24);
    m_cutoutColorButton->setMaximumSize(24, 24);
    // The same white that m_cutoutColor starts with, so the button shows the true colour before
    // any choice.
    m_cutoutColorButton->setStyleSheet(QStringLiteral("background-color: #FFF"));
    connect(addFileRow(tr("Výřez:"), m_cutout, m_cutoutColorButton), &QPushButton::clicked, this,
            &Tmpl2WizardPageOptional::on_btnCutoutLoad_clicked);
    connect(m_cutoutColorButton, &QPushButton::clicked, this, &Tmpl2WizardPageOptional::on_btnCutoutCol_clicked);
    m_fontSize = new QComboBox;
    m_fontSize->setObjectName(QStringLiteral("fontSize"));
    adjustComboBox(m_fontSize);
    for (int n = 1; n <= 99; ++n)
        m_fontSize->addItem(QString::number(n));
    // The items start at 1, so index 19 is size 20.
    m_fontSize->setCurrentIndex(19);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_fontSize);
    sizeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form()->addRow(tr("Velikost písma:"), sizeRow);
    m_confirm = new QCheckBox(tr("Potvrzovat"));
    m_confirm->setObjectName(QStringLiteral("confirm"));
    // Matches the initial mode, index 0; the question page reports only later changes.
    m_confirm->hide();
    form()->addRow(m_confirm);
}

QString Tmpl2WizardPageOptional::cutout() const
{
    return m_cutout->text();
}

QString Tmpl2WizardPageOptional::fontSize() const
{
    return m_fontSize->currentText();
}

bool Tmpl2WizardPageOptional::confirm() const
{
    return m_confirm->isChecked();
}

void Tmpl2WizardPageOptional::setConfirmVisible(bool visible)
{
    // Only the visibility changes. A tick survives switching to another mode and back, and
    // confirm() returns it even while the box is hidden.
    m_confirm->setVisible(visible);
}

void Tmpl2WizardPageOptional::on_btnCutoutLoad_clicked()
{
    // The title joins two translated strings, the second ending in an invisible soft hyphen.
    // Translations are found by the exact source text, so the hyphen is part of the key.
    const QString chosen = chooseConfigFile(this, tr("Zvol obrázek") + tr(" výřezu\u00ad"), lastImageFolder(),
                                            ConfigDialogFrame::imageFilter());
    // An empty answer leaves the field as it was. The field gets what importImage returns for the
    // exercise folder, not the chosen path itself.
    if (!chosen.isEmpty())
        m_cutout->setText(importImage(chosen, exerciseFolder(), QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl2WizardPageOptional::on_btnCutoutCol_clicked()
{
    ConfigDialogFrame::showSwatch(m_cutoutColorButton, m_cutoutColor,
                                  modalGetColor(m_cutoutColor, this, tr("Zvol barvu výřezu")));
}

Tmpl2Wizard::Tmpl2Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl2_sample.xml"), parent)
{
    addPage(new WizardPageFirst(tr("Doplňovací cvičení"), tr("Průvodce vytvořením nového doplňovací cvičení.")));
    m_name = new WizardPageName(tr("Nadpis"), tmpl2wizardPicture("doplnovani_1.png"), false);
    // The configurator's own defaults: the title in "arial", the task in the
    // default family.
    QFont nameFont(QStringLiteral("arial"));
    // Point sizes are set here because the font objects start with the application's default size.
    nameFont.setPointSize(24);
    QFont taskFont;
    taskFont.setPointSize(18);
    m_name->setFonts(nameFont, taskFont);
    addPage(m_name);
    // The page gets the wizard itself so that its mode box can reach the optional page, which is
    // created after it.
    m_questions = new Tmpl2WizardPageQuestions(this);
    addPage(m_questions);
    m_optional = new Tmpl2WizardPageOptional(exerciseDir());
    addPage(m_optional);
    addPage(new WizardPageLast(tr("Konfigurace cvičení byla dokončena.")));
    setWindowTitle(tr("Průvodce doplňovacím cvičením"));
}

void Tmpl2Wizard::setConfirmVisible(bool visible)
{
    m_optional->setConfirmVisible(visible);
}

Tmpl2Config Tmpl2Wizard::config() const
{
    Tmpl2Config c;
    c.mode = m_questions->mode();
    c.confirm = m_optional->confirm();
    c.html = m_questions->html();
    // Fills in what the name page and the common part of the optional page hold; the lines around
    // it add only the values special to this exercise type.
    takeWizardPageLook(c, m_name, m_optional);
    c.cutout = m_optional->cutout();
    c.cutoutColor = m_optional->cutoutColor();
    c.fontSize = m_optional->fontSize();
    return c;
}

bool Tmpl2Wizard::buildConfigXml(QString &text)
{
    QByteArray bytes;
    // A non-empty return value is an error message. It is dropped here and text stays unchanged,
    // so the caller learns of the failure only from false; writeConfigFile goes through
    // writeTmpl2File, which shows the message.
    if (!buildTmpl2Config(config(), m_questions->gapEditor()->gapLists(), bytes).isEmpty())
        return false;
    text = QString::fromUtf8(bytes);
    return true;
}

bool Tmpl2Wizard::writeConfigFile()
{
    return writeTmpl2File(this, configPath(), config(), m_questions->gapEditor()->gapLists());
}

QDialog *Tmpl2Wizard::createConfigurator()
{
    // The configurator gets the same mode, folder and player page as the wizard, which is also its
    // parent and deletes it unless the caller does so earlier.
    return new Tmpl2Dialog(homeMode(), relativeFolder(), playerPage(), this);
}

} // namespace zt
