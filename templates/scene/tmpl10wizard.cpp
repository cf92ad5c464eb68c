/*
 * The wizard collects the settings on its pages and writes them as one configuration. The scene
 * page wraps a scene editor, forwards its buttons to it, and takes the background and playing mode
 * from the optional page, which therefore has to exist first. On saving, the editor's pictures are
 * stored before the configuration is filled, and a failure there stops the writing.
 */
#include "templates/scene/tmpl10wizard.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/qlabeldotdotdot.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "templates/frame/configchooser.h"
#include "templates/scene/tmpl10dialog.h"
#include "templates/scene/tmpl10editor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl10wizardRegisterPictures()
{
    // The macro declares a function of the resource library, so it has to be expanded outside
    // every namespace; inside zt the linker would look for a symbol that does not exist.
    Q_INIT_RESOURCE(wizardimages);
}

namespace zt {

namespace {

QString tmpl10wizardPicture(const char *name)
{
    // The static initialiser runs once, on the first call, so the resources are registered before
    // any path from here is used to load a picture.
    static const bool registered = (tmpl10wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/wizard/tmpl10/resources/images/wizard/tmpl10/") + QLatin1String(name);
}

// Buttons with a matching slot on the page are connected through this name, so renaming one
// silently cuts it off. Auto-default is off to leave Enter to the wizard's own buttons.
QPushButton *tmpl10wizardButton(const char *name, const QString &text, const QString &toolTip = QString())
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

QPushButton *tmpl10wizardFlat(const char *name, const char *icon, const QString &toolTip)
{
    QPushButton *button = tmpl10wizardButton(name, QString(), toolTip);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(21, 21));
    button->setFlat(true);
    // The 21 pixel icon keeps a margin of 2 pixels on each side.
    button->setFixedSize(25, 25);
    return button;
}

} // namespace

Tmpl10WizardPageOptional::Tmpl10WizardPageOptional(const QDir &exerciseFolder, QWidget *parent)
    : WizardPageOptional(exerciseFolder, tr("Další"), tr("Nastavte pozadí scény a způsob přesunu položek."),
                         tmpl10wizardPicture("scena_2.png"), parent)
{
    m_mode = new QComboBox;
    m_mode->setObjectName(QStringLiteral("mode"));
    m_mode->addItems(tmpl10ModeItems());
    // The mode constant is used as a row number here and mode() returns the row as the mode, so
    // tmpl10ModeItems() must list the modes in the order of their constants.
    m_mode->setCurrentIndex(Tmpl10Click2Mode);
    form()->addRow(tr("Režim:"), m_mode);
}

int Tmpl10WizardPageOptional::mode() const
{
    return m_mode->currentIndex();
}

// The optional page is kept as a plain pointer and not owned; it has to stay alive as long as this
// page can ask it for the mode or background.
Tmpl10WizardPageScene::Tmpl10WizardPageScene(const QDir &exerciseFolder, Tmpl10WizardPageOptional *optional,
                                             QWidget *parent)
    : QWizardPage(parent), m_folder(exerciseFolder), m_optional(optional)
{
    setTitle(tr("Scéna"));
    setSubTitle(tr("Vložte obrázky a vytvořte cesty, po kterých se budou pohybovat."));
    // The editor asks for the mode through this function each time it needs it, so a mode changed
    // after going back is seen without telling the editor.
    m_editor = new Tmpl10SceneEditor(nullptr, exerciseFolder, [this] { return tmpl10ModeName(m_optional->mode()); });
    QPushButton *remove = tmpl10wizardButton("btnDelete", tr("Smazat"));
    QPushButton *zoomOut = tmpl10wizardFlat("butZoomMinus", ":/editimage/resources/images/zoom_out.png", tr("Oddálit"));
    QPushButton *zoomIn = tmpl10wizardFlat("butZoomPlus", ":/editimage/resources/images/zoom_in.png", tr("Přiblížit"));
    QPushButton *hand = tmpl10wizardFlat("btnHand", ":/graphicstoolbox/resources/images/hand.png", QString());
    m_editor->setControls(remove, hand, zoomOut, true);
    m_editor->setFitOnFirstShow(true);
    m_editor->infoLabel()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto *page = new QHBoxLayout(this);
    page->addWidget(new Tmpl12WizardLabel(QPixmap(tmpl10wizardPicture("scena_3.png")), nullptr), 1);
    auto *column = new QVBoxLayout;
    column->addWidget(m_editor->view(), 1);
    auto *row = new QHBoxLayout;
    row->addWidget(tmpl10wizardButton("btnNewPath", tr("Nová cesta")));
    row->addWidget(tmpl10wizardButton("btnNewImage", tr("Nový obrázek")));
    row->addWidget(remove);
    row->addWidget(m_editor->infoLabel(), 1);
    row->addWidget(zoomOut);
    row->addWidget(zoomIn);
    row->addWidget(hand);
    column->addLayout(row);
    page->addLayout(column, 2);
    // The lookup searches the children of the page, so it comes after the layouts have taken in
    // the buttons.
    QMetaObject::connectSlotsByName(this);
}

// The editor goes first, while its view and the buttons handed to it still exist; the base class
// deletes those child widgets afterwards.
Tmpl10WizardPageScene::~Tmpl10WizardPageScene()
{
    delete m_editor;
}

void Tmpl10WizardPageScene::initializePage()
{
    // The background is read on entering the page and not in the constructor, because the user
    // picks it on an earlier page that can be revisited.
    const QImage picture = tmpl10LoadDocumentImage(m_folder, m_optional->background(), false);
    m_editor->setBackground(tmpl10Background(m_optional->backgroundColor(), picture));
}

void Tmpl10WizardPageScene::on_btnNewPath_clicked()
{
    m_editor->newPath();
}

void Tmpl10WizardPageScene::on_btnNewImage_clicked()
{
    // The editor is called with an empty name before the file dialog opens. If that dialog returns
    // no file, this stays the only call.
    m_editor->newImage(QString());
    const QString chosen = chooseConfigFile(this, tr("Zvol obrázek"), lastImageFolder(),
                                            tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (!chosen.isEmpty())
        m_editor->newImage(chosen);
}

void Tmpl10WizardPageScene::on_btnDelete_clicked()
{
    m_editor->deleteSelected();
}

void Tmpl10WizardPageScene::on_btnHand_clicked()
{
    m_editor->armHand();
}

void Tmpl10WizardPageScene::on_butZoomPlus_clicked()
{
    m_editor->on_butZoomPlus_clicked();
}

void Tmpl10WizardPageScene::on_butZoomMinus_clicked()
{
    m_editor->on_butZoomMinus_clicked();
}

// Pages get their numbers from the order of the addPage() calls, counted from 0. The jump below
// uses such numbers, so a page inserted before the scene requires new ones there.
Tmpl10Wizard::Tmpl10Wizard(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl10_sample.xml"), parent)
{
    addPage(new WizardPageFirst(tr("Scéna"), QString()));
    m_name = new WizardPageName(tr("Nadpis"), tmpl10wizardPicture("scena_1.png"), false);
    // A default configuration supplies the initial fonts, so they are not repeated here.
    const Tmpl10Config defaults;
    m_name->setFonts(defaults.headerFont, defaults.taskFont);
    addPage(m_name);
    m_optional = new Tmpl10WizardPageOptional(exerciseDir());
    addPage(m_optional);
    m_scene = new Tmpl10WizardPageScene(exerciseDir(), m_optional);
    addPage(m_scene);
    addPage(new WizardPageLast(QString()));
    setJump(1, 3);
    setWindowTitle(tr("Průvodce scénou"));
    setWriteFailure(tr("Nemohu zapsat soubor %1:\n%2."), true);
}

// Returns false with text untouched when the pictures cannot be stored.
bool Tmpl10Wizard::buildConfigXml(QString &text)
{
    Tmpl10Config c;
    takeWizardPageLook(c, m_name, m_optional);
    c.mode = m_optional->mode();
    // absolutePath() normally ends without a slash, so one is added for code that appends file
    // names.
    const QString folder = exerciseDir().absolutePath() + QLatin1Char('/');
    if (!m_scene->editor()->storePictures(folder, this))
        return false;
    // Filled only after storing, since a picture gets its src when it is stored and the
    // configuration has to refer to it.
    m_scene->editor()->fillConfig(c, folder, nullptr);
    text = buildTmpl10Xml(c, Tmpl10Writer::Wizard);
    return true;
}

bool Tmpl10Wizard::writeConfigFile()
{
    // The pictures first: a picture that cannot be copied is told once, by its
    // own warning, and nothing is written.
    return m_scene->editor()->storePictures(exerciseDir().absolutePath() + QLatin1Char('/'), this)
           && ConfigWizardFrame::writeConfigFile();
}

// Each call makes a new dialog with the wizard as its parent, so it is deleted with the wizard at
// the latest.
QDialog *Tmpl10Wizard::createConfigurator()
{
    return new Tmpl10Dialog(homeMode(), relativeFolder(), playerPage(), this);
}

} // namespace zt
