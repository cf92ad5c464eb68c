/*
 * Builds the wizard's pages and gathers their widgets into one Tmpl13Config, from which
 * buildTmpl13Xml() makes the text of the exercise. The pages keep no second copy of the settings:
 * the getters read the widgets when buildConfigXml() asks, so what stands in them at that moment
 * is what is written. Chosen files are imported into the exercise folder earlier, in the button
 * slots, and the widgets hold the resulting paths. The list handling is done by the functions that
 * take both lists as a pair.
 */
#include "templates/uncover/tmpl13wizard.h"

#include "common/paths/documentpaths.h"
#include "common/files/importfiles.h"
#include "common/pictures/importimage.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "config/userpreffunctions.h"
#include "templates/frame/configchooser.h"
#include "templates/frame/configdialogframe.h"
#include "templates/uncover/tmpl13dialog.h"
#include "templates/uncover/tmpl13pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl13wizardRegisterPictures()
{
    // The macro declares an external function, so it has to be expanded outside any namespace;
    // that is why this function stands before zt.
    Q_INIT_RESOURCE(wizardimages);
}

namespace zt {

namespace {

const char tmpl13wizardPictures[] = ":/wizard/tmpl13/resources/images/wizard/tmpl13/";

QString tmpl13wizardPicture(const char *name)
{
    // A function-local static is initialised once, on the first call, so the resource is
    // registered before the first path is handed out. The comma expression turns the void call
    // into a value to store.
    static const bool registered = (tmpl13wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QLatin1String(tmpl13wizardPictures) + QLatin1String(name);
}

QComboBox *tmpl13wizardGridBox(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    // Index 1 is "3", so an untouched page describes a grid of 3 x 3.
    box->setCurrentIndex(1);
    adjustComboBox(box);
    return box;
}

} // namespace

Tmpl13WizardPageImages::Tmpl13WizardPageImages(const QDir &exerciseFolder, QWidget *parent)
    : QWizardPage(parent), m_folder(exerciseFolder)
{
    setTitle(tr("Obrázky"));
    setSubTitle(tr("Vložte obrázek k odkrývání, jeho popis a počet karet v hracím poli."));
    m_caption = tr("Zvol obrázek");
    m_filter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    m_images = new QListWidget;
    m_images->setObjectName(QStringLiteral("images"));
    // Both lists need a mode with several selected rows, because the selection of one is copied to
    // the other; a single-selection list would drop the earlier rows during the copy.
    m_images->setSelectionMode(QAbstractItemView::MultiSelection);
    m_texts = new QListWidget;
    m_texts->setObjectName(QStringLiteral("texts"));
    m_texts->setSelectionMode(QAbstractItemView::MultiSelection);
    m_columns = tmpl13wizardGridBox(QStringLiteral("columns"));
    m_rows = tmpl13wizardGridBox(QStringLiteral("rows"));
    m_add = new QPushButton(tr("Přidat"));
    m_add->setObjectName(QStringLiteral("btnAdd"));
    m_remove = new QPushButton(tr("Odstraň označené"));
    m_remove->setObjectName(QStringLiteral("btnRemove"));
    m_remove->setEnabled(false);

    // The widgets were made without a parent. Putting them into layouts that end up under this
    // page gives them to the page, which then deletes them.
    auto *page = new QHBoxLayout(this);
    page->addWidget(new Tmpl12WizardLabel(QPixmap(tmpl13wizardPicture("odkryvacka_2.png")), nullptr), 1);
    auto *column = new QVBoxLayout;
    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Obrázky:")));
    left->addWidget(m_images);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Popisy:")));
    right->addWidget(m_texts);
    lists->addLayout(left);
    lists->addLayout(right);
    column->addLayout(lists);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(new QLabel(tr("Počet karet:")));
    buttons->addWidget(m_columns);
    buttons->addWidget(new QLabel(QStringLiteral("x")));
    buttons->addWidget(m_rows);
    column->addLayout(buttons);
    page->addLayout(column, 2);

    // The slots are connected explicitly although their names and the object names fit
    // connectSlotsByName(). Calling that function as well would run each slot twice, so one click
    // on the add button would ask for two pictures.
    connect(m_add, &QPushButton::clicked, this, &Tmpl13WizardPageImages::on_btnAdd_clicked);
    connect(m_remove, &QPushButton::clicked, this, &Tmpl13WizardPageImages::on_btnRemove_clicked);
    connect(m_images, &QListWidget::itemSelectionChanged, this, &Tmpl13WizardPageImages::on_images_itemSelectionChanged);
    connect(m_texts, &QListWidget::itemSelectionChanged, this, &Tmpl13WizardPageImages::on_texts_itemSelectionChanged);
}

// The picture list sets the length of the result; a picture without a row in the other list gets
// an empty description.
QList<Tmpl13Picture> Tmpl13WizardPageImages::pictures() const
{
    QList<Tmpl13Picture> list;
    for (int row = 0; row < m_images->count(); ++row) {
        const QListWidgetItem *text = m_texts->item(row);
        list.append({m_images->item(row)->text(), text ? text->text() : QString()});
    }
    return list;
}

QString Tmpl13WizardPageImages::columns() const
{
    return m_columns->currentText().trimmed();
}

QString Tmpl13WizardPageImages::rows() const
{
    return m_rows->currentText().trimmed();
}

void Tmpl13WizardPageImages::on_btnAdd_clicked()
{
    addTmpl13Picture(this, m_folder, m_caption, m_filter, m_images, m_texts);
}

void Tmpl13WizardPageImages::on_btnRemove_clicked()
{
    removeSelectedTmpl13Pairs(m_images, m_texts);
    // Asks the list itself after the removal, so the button is right whether or not deleting the
    // items raised a selection signal.
    m_remove->setEnabled(!m_images->selectedItems().isEmpty());
}

// Copying the selection makes the other list emit its own signal, which comes back here with the
// lists swapped. Without the guard, if rows 0 and 2 were selected at once, copying row 0 would
// start a nested call that finds row 2 still unselected in the other list and clears it in the
// first.
void Tmpl13WizardPageImages::couple(QListWidget *changed, QListWidget *other)
{
    if (m_selectionGuard)
        return;
    m_selectionGuard = true;
    const bool any = coupleTmpl13Selection(changed, other, m_images->count());
    m_selectionGuard = false;
    m_remove->setEnabled(any);
}

void Tmpl13WizardPageImages::on_images_itemSelectionChanged()
{
    couple(m_images, m_texts);
}

void Tmpl13WizardPageImages::on_texts_itemSelectionChanged()
{
    couple(m_texts, m_images);
}

Tmpl13WizardPageOptional::Tmpl13WizardPageOptional(const QDir &exerciseFolder, QWidget *parent)
    : WizardPageOptional(exerciseFolder, tr("Další"), tr("Zde můžete nastavit pozadí, rub karet a jejich číslování."),
                         tmpl13wizardPicture("odkryvacka_3.png"), parent)
{
    m_cardBack = new QLineEdit;
    m_cardBack->setObjectName(QStringLiteral("cardBack"));
    // addFileRow() returns the button of the new row, so the row is built and its slot connected
    // in one statement.
    connect(addFileRow(tr("Rub:"), m_cardBack), &QPushButton::clicked, this,
            &Tmpl13WizardPageOptional::on_btnBackLoad_clicked);
    // This start value reaches the configuration when the page is skipped or the field is left
    // alone.
    m_sound = new QLineEdit(QStringLiteral("ok.mp3"));
    m_sound->setObjectName(QStringLiteral("sound"));
    connect(addFileRow(tr("Zvuk po odkrytí:"), m_sound), &QPushButton::clicked, this,
            &Tmpl13WizardPageOptional::on_btnSndLoad_clicked);
    m_numbering = new QComboBox;
    m_numbering->setObjectName(QStringLiteral("numbering"));
    // The order matters: numbered() takes index 0 for yes. The first item added to an empty box
    // becomes current, so numbering starts switched on.
    m_numbering->addItems({tr("Ano"), tr("Ne")});
    m_ordered = new QCheckBox(tr("Seřadit"));
    m_ordered->setObjectName(QStringLiteral("ordered"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_numbering);
    row->addWidget(m_ordered);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form()->addRow(tr("Očíslovat:"), row);
}

QString Tmpl13WizardPageOptional::cardBack() const
{
    return m_cardBack->text();
}

QString Tmpl13WizardPageOptional::sound() const
{
    return m_sound->text();
}

bool Tmpl13WizardPageOptional::numbered() const
{
    // Compares the position and not the text, which is translated.
    return m_numbering->currentIndex() == 0;
}

bool Tmpl13WizardPageOptional::ordered() const
{
    return m_ordered->isChecked();
}

void Tmpl13WizardPageOptional::on_btnBackLoad_clicked()
{
    // A cancelled choice leaves the field as it was. The card back is imported with the same size
    // and aspect arguments as the pictures to uncover.
    const QString chosen = chooseConfigFile(this, tr("Zvol obrázek rubu"), lastImageFolder(),
                                            tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
    if (!chosen.isEmpty())
        m_cardBack->setText(importImage(chosen, exerciseFolder(), QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl13WizardPageOptional::on_btnSndLoad_clicked()
{
    const QString chosen =
        chooseConfigFile(this, tr("Zvol zvuk"), lastAudioFolder(), ConfigDialogFrame::soundFilter());
    // The field takes the path that importFileRelative() returns, not the one that was chosen.
    if (!chosen.isEmpty())
        m_sound->setText(importFileRelative(chosen, exerciseFolder(), QStringLiteral("audio")));
}

Tmpl13Wizard::Tmpl13Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl13_sample.xml"), parent)
{
    // The order of the addPage() calls gives the pages the numbers 0 to 4, and setJump(2, 4) below
    // relies on them: a page inserted before the last one changes at least one of these numbers.
    addPage(new WizardPageFirst(tr("Odkrývačka"), QString()));
    m_name = new WizardPageName(tr("Nadpis"), tmpl13wizardPicture("odkryvacka_1.png"), false);
    addPage(m_name);
    m_images = new Tmpl13WizardPageImages(exerciseDir());
    addPage(m_images);
    m_optional = new Tmpl13WizardPageOptional(exerciseDir());
    addPage(m_optional);
    addPage(new WizardPageLast(QString()));
    setJump(2, 4);
    setWindowTitle(QStringLiteral("Průvodce odkrývačkou"));
}

bool Tmpl13Wizard::buildConfigXml(QString &text)
{
    // Reads all pages, visited or not, so a skipped page contributes the values its constructor
    // set. Nothing is validated here and the result is true in all cases.
    Tmpl13Config c;
    c.background = m_optional->background();
    c.backgroundColor = m_optional->backgroundColor();
    c.titleFont = m_name->nameFont();
    c.titleColor = m_name->nameColor();
    c.title = m_name->name();
    c.taskFont = m_name->taskFont();
    c.taskColor = m_name->taskColor();
    c.task = m_name->task();
    c.cardBack = m_optional->cardBack();
    c.pictures = m_images->pictures();
    c.columns = m_images->columns();
    c.rows = m_images->rows();
    c.numbered = m_optional->numbered();
    c.ordered = m_optional->ordered();
    c.sound = m_optional->sound();
    text = buildTmpl13Xml(c, Tmpl13HelpWording::Tiles);
    return true;
}

QDialog *Tmpl13Wizard::createConfigurator()
{
    // Opens the same exercise: the home mode, folder and player page are passed on unchanged, and
    // the wizard becomes the dialog's parent.
    return new Tmpl13Dialog(homeMode(), relativeFolder(), playerPage(), this);
}

} // namespace zt
