/*
 * Leads the user through building a containers exercise page by page and turns the answers into
 * the exercise's XML. Each pass through the container or item page appends one heap record to a
 * list, and the "added" page after it either loops back for another or goes on. The finish page
 * edits all the records at once, and buildConfig() copies them with the name and optional pages
 * into a Tmpl8Config. The order of the pages matters: the handlers of Next and Back know the pages
 * by id, and items refer to containers by their position in the list.
 */
#include "templates/containers/tmpl8wizard.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "config/userpreffunctions.h"
#include "templates/frame/configdialogframe.h"
#include "templates/containers/editboxes.h"
#include "templates/containers/tmpl8config.h"
#include "templates/containers/tmpl8dialog.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

// The step pictures live in the program library's resources, which the linker
// keeps only when something asks for them.
static void tmpl8wizardRegisterPictures()
{
    // Q_INIT_RESOURCE declares the resource function at the place of use, so it must stand outside
    // any namespace. Inside zt the linker would look for a zt:: function that does not exist.
    Q_INIT_RESOURCE(wizardimages);
}

namespace zt {

namespace {

// Step 2 gives ".../kontejner_2.png". The numbers belong to the pictures and not to the order of
// pages: the finish page shows 5 and the optional page after it shows 4.
QString tmpl8wizardPicture(int step)
{
    // The comma expression runs the registration once, on the first call, and leaves true as the
    // value to store.
    static const bool registered = (tmpl8wizardRegisterPictures(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/wizard/tmpl8/resources/images/wizard/tmpl8/kontejner_%1.png").arg(step);
}

// setDefaultColor() of each page picks from these by the number of records already entered, so
// neighbouring boxes start with different colours.
const char *const tmpl8wizardContainerColours[] = {"#ffff00", "#00ffff", "#ff00ff", "#777777"};
const char *const tmpl8wizardItemColours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff",
                                              "#777777", "#ff7700", "#ff0077", "#7700ff", "#0077ff", "#00ff77"};

// The object name is what connectSlotsByName() matches: a button called "btnColor" reaches
// on_btnColor_clicked(). Renaming one without the other silently breaks the click. The button has
// no parent until its layout is put on a page.
QPushButton *tmpl8wizardSquare(const QString &name, int size)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setFixedSize(size, size);
    return button;
}

QPushButton *tmpl8wizardFontButton(const QString &name)
{
    QPushButton *button = tmpl8wizardSquare(name, 26);
    button->setIcon(QIcon(*textIconPixmap()));
    return button;
}

QSpinBox *tmpl8wizardTransparency(const QString &name)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(0, 99);
    spin->setFixedWidth(52);
    return spin;
}

// The chooser works on the page's value struct, and validatePage() reads the path from that struct
// rather than from the widget. A free function has no tr(), so the translation context is spelled
// out.
FileSelect *tmpl8wizardImageChooser(FileSelectValue *value, const QDir &folder)
{
    auto *chooser = new FileSelect(value, QCoreApplication::translate("zt::Tmpl8Wizard", "Zvol obrázek"), &lastImageFolder(),
                                   ConfigDialogFrame::imageFilter(), folder, QStringLiteral("images"), 800, 600);
    chooser->setObjectName(QStringLiteral("image"));
    chooser->setFixedHeight(26);
    return chooser;
}

FileSelect *tmpl8wizardSoundChooser(FileSelectValue *value, const QDir &folder, const QString &name)
{
    auto *chooser = new FileSelect(value, QCoreApplication::translate("zt::Tmpl8Wizard", "Zvol zvukový soubor"),
                                   &lastAudioFolder(), ConfigDialogFrame::soundFilter(), folder, QStringLiteral("audio"),
                                   -1, -1);
    chooser->setObjectName(name);
    chooser->setFixedHeight(26);
    return chooser;
}

// The second widget may be null. The layout starts without a parent, and it and its widgets are
// adopted when the row is added to the page's form.
QHBoxLayout *tmpl8wizardPair(QWidget *first, QWidget *second)
{
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    if (second)
        row->addWidget(second);
    return row;
}

// Marks a record that has no place yet. The numbers are left, top, width and height, so right and
// bottom come out as -1, the same as in a fresh Tmpl8Row.
QRect tmpl8wizardUnplaced()
{
    return QRect(0, 0, 0, 0);
}

} // namespace

// Builds the rows that containers and items share. connectSlotsByName() is left to the derived
// constructors, which run it once all their widgets exist; a further call here would connect the
// colour and font buttons twice and open each dialog twice.
Tmpl8WizardBoxPage::Tmpl8WizardBoxPage(const QDir &exerciseDir, int picture, QWidget *parent)
    : QWizardPage(parent), font(QStringLiteral("Arial"), 18), exerciseDir(exerciseDir)
{
    imageValue.chosenByDialog = true;
    form = wizardPageFormBesidePicture(this, tmpl8wizardPicture(picture));
    btnColor = tmpl8wizardSquare(QStringLiteral("btnColor"), 26);
    form->addRow(tr("Barva"), btnColor);
    transparency = tmpl8wizardTransparency(QStringLiteral("transparency"));
    form->addRow(tr("Průhlednost"), transparency);
    image = tmpl8wizardImageChooser(&imageValue, exerciseDir);
    form->addRow(tr("Obrázek"), image);
    label = new QLineEdit;
    label->setObjectName(QStringLiteral("label"));
    form->addRow(tr("Popis"), tmpl8wizardPair(label, tmpl8wizardFontButton(QStringLiteral("btnFont"))));
}

void Tmpl8WizardBoxPage::setColor(const QColor &c)
{
    ConfigDialogFrame::showSwatch(btnColor, colour, c);
}

// Resets the shared fields to the state the constructor gave them. The colour member is not
// touched, only the swatch, so the clearForm() methods call setDefaultColor() after this; the
// other way round the swatch would end up white.
void Tmpl8WizardBoxPage::clearBox()
{
    btnColor->setStyleSheet(QStringLiteral("background: white"));
    image->setFile(false, QString());
    transparency->setValue(0);
    label->clear();
    font = QFont(QStringLiteral("Arial"), 18);
}

void Tmpl8WizardBoxPage::on_btnColor_clicked()
{
    setColor(modalGetColor(colour, this, tr("Zvol barvu položky")));
}

void Tmpl8WizardBoxPage::on_btnFont_clicked()
{
    chooseFont(font, this);
}

Tmpl8WizardPageConts::Tmpl8WizardPageConts(const QDir &exerciseDir, QWidget *parent)
    : Tmpl8WizardBoxPage(exerciseDir, 2, parent)
{
    setTitle(tr("Kontejnery"));
    setSubTitle(tr("Zvolte barvu a obrázek nebo popisek kontejneru."));
    visible = new QCheckBox(tr("Viditelný"));
    visible->setObjectName(QStringLiteral("visible"));
    visible->setChecked(true);
    form->addRow(visible);
    form->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The list is still empty here, so the first container is offered the first colour, #ffff00.
    setDefaultColor();
    QMetaObject::connectSlotsByName(this);
}

// The page owns the records its list points to; whoever takes one out of the list must delete it.
Tmpl8WizardPageConts::~Tmpl8WizardPageConts()
{
    qDeleteAll(list);
}

// The count runs in a cycle of 12: the first four containers get the table's colours, the fifth to
// twelfth all get #00ff77, and the thirteenth (12 % 12 = 0) starts again at #ffff00.
void Tmpl8WizardPageConts::setDefaultColor()
{
    const int n = list.size() % 12;
    setColor(QColor(QLatin1String(n < 4 ? tmpl8wizardContainerColours[n] : "#00ff77")));
}

void Tmpl8WizardPageConts::clearForm()
{
    visible->setChecked(true);
    clearBox();
    setDefaultColor();
}

// QWizard calls this when the user presses Next, before it leaves the page, so each Next adds one
// record. An untouched form is accepted too and gives a container with the default colour.
// backClicked() takes the record off again when the user returns.
bool Tmpl8WizardPageConts::validatePage()
{
    auto *record = new Tmpl8WizardContainer;
    record->rect = tmpl8wizardUnplaced();
    record->visible = visible->isChecked();
    record->colour = colour;
    record->image = imageValue.path;
    record->label = label->text();
    record->font = font;
    record->transparency = transparency->value();
    list.append(record);
    return true;
}

// The container choice stays empty here, because no container has been entered when the wizard is
// built; clearForm() fills it each time the page is started anew.
Tmpl8WizardPageItems::Tmpl8WizardPageItems(Tmpl8Wizard *wizard, QWidget *parent)
    : Tmpl8WizardBoxPage(wizard->exerciseDir(), 3, parent), wizard(wizard)
{
    setTitle(tr("Položky"));
    setSubTitle(tr("Nastavte položku, její vlastnosti a přiřazení ke kontejneru."));
    okValue.chosenByDialog = errValue.chosenByDialog = true;
    container = new QComboBox;
    container->setObjectName(QStringLiteral("container"));
    adjustComboBox(container);
    form->addRow(tr("Kontejner"), container);
    form->addRow(new QLabel(tr("Zvuky")));
    okSound = tmpl8wizardSoundChooser(&okValue, exerciseDir, QStringLiteral("okSound"));
    form->addRow(tr("Správně"), okSound);
    errSound = tmpl8wizardSoundChooser(&errValue, exerciseDir, QStringLiteral("errSound"));
    form->addRow(tr("Chybně"), errSound);
    form->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    setDefaultColor();
    QMetaObject::connectSlotsByName(this);
}

Tmpl8WizardPageItems::~Tmpl8WizardPageItems()
{
    qDeleteAll(list);
}

// The table has 12 entries, so the remainder is always a valid index and the thirteenth item gets
// the first colour again.
void Tmpl8WizardPageItems::setDefaultColor()
{
    setColor(QColor(QLatin1String(tmpl8wizardItemColours[list.size() % 12])));
}

void Tmpl8WizardPageItems::clearForm()
{
    okSound->setFile(false, QString());
    errSound->setFile(false, QString());
    clearBox();
    container->clear();
    // The containers by their numbers in the order they were entered.
    const int count = wizard->containers().size();
    for (int i = 1; i <= count; ++i)
        container->addItem(tr("Kontejner %1").arg(i));
    container->addItem(tr("Není"));
    // "Není" follows the containers, so its index equals their count: with 3 containers the
    // entries are 0 to 3 and 3 is preselected.
    container->setCurrentIndex(count);
    setDefaultColor();
}

bool Tmpl8WizardPageItems::validatePage()
{
    auto *record = new Tmpl8WizardItem;
    record->rect = tmpl8wizardUnplaced();
    record->okSound = okValue.path;
    record->errSound = errValue.path;
    record->image = imageValue.path;
    record->label = label->text();
    record->colour = colour;
    record->font = font;
    // Stored as the bare index of the choice. It keeps its meaning only while the list of
    // containers stays the same, which is why nextClicked() drops all items when the user comes
    // forward from the containers.
    record->container = container->currentIndex();
    record->transparency = transparency->value();
    list.append(record);
    return true;
}

// The page after an added record. The start function is kept and run on each click of the button,
// so the two derived pages differ just in their texts and in the wizard method they call.
Tmpl8WizardPageAdded::Tmpl8WizardPageAdded(const QString &title, const QString &subTitle, const QString &button,
                                           std::function<void()> start, QWidget *parent)
    : QWizardPage(parent), start(std::move(start))
{
    setTitle(title);
    setSubTitle(subTitle);
    auto *layout = new QVBoxLayout(this);
    auto *newButton = new QPushButton(button);
    newButton->setObjectName(QStringLiteral("btnNew"));
    auto *row = new QHBoxLayout;
    row->addWidget(newButton);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    QMetaObject::connectSlotsByName(this);
}

void Tmpl8WizardPageAdded::on_btnNew_clicked()
{
    start();
}

Tmpl8WizardPageContsDone::Tmpl8WizardPageContsDone(Tmpl8Wizard *wizard, QWidget *parent)
    : Tmpl8WizardPageAdded(tr("Kontejnery"), tr("Kontejner vložen."), tr("Nový kontejner"),
                           [wizard]() { wizard->newContainer(); }, parent)
{
}

Tmpl8WizardPageItemsDone::Tmpl8WizardPageItemsDone(Tmpl8Wizard *wizard, QWidget *parent)
    : Tmpl8WizardPageAdded(tr("Položky"), tr("Položka vložena."), tr("Nová položka"),
                           [wizard]() { wizard->newItem(); }, parent)
{
}

Tmpl8WizardPageFinish::Tmpl8WizardPageFinish(Tmpl8Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), wizard(wizard)
{
    setTitle(tr("Dokončit"));
    setSubTitle(tr("Zde můžete cvičení dále upravit."));
    QFormLayout *form = wizardPageFormBesidePicture(this, tmpl8wizardPicture(5));
    btnContColor = tmpl8wizardSquare(QStringLiteral("btnContColor"), 26);
    btnContColor->setStyleSheet(QStringLiteral("background: white"));
    form->addRow(tr("Všechny kontejnery:"),
                 tmpl8wizardPair(btnContColor, tmpl8wizardFontButton(QStringLiteral("btnContFont"))));
    btnItemColor = tmpl8wizardSquare(QStringLiteral("btnItemColor"), 26);
    btnItemColor->setStyleSheet(QStringLiteral("background: white"));
    form->addRow(tr("Všechny položky:"),
                 tmpl8wizardPair(btnItemColor, tmpl8wizardFontButton(QStringLiteral("btnItemFont"))));
    auto *align = new QPushButton(tr("Zarovnat"));
    align->setObjectName(QStringLiteral("btnBoxes"));
    auto *row = new QHBoxLayout;
    row->addWidget(align);
    row->addStretch();
    form->addRow(row);
    QMetaObject::connectSlotsByName(this);
}

// The zt:: is needed: without it the name would find this method itself and recurse without end.
QList<QRect> Tmpl8WizardPageFinish::placeUnplacedBoxes(const QList<QRect> &rects, bool containerBand)
{
    return zt::placeUnplacedBoxes(rects, containerBand);
}

// Opens the box editor over all containers and items. Places are given out first, so that each box
// has a rectangle to show; if the editor is cancelled, those places stay in the records.
void Tmpl8WizardPageFinish::on_btnBoxes_clicked()
{
    wizard->placeAll();
    const QString base = mediaBaseDir(wizard->homeMode());
    // The editor holds a pointer to this list, so the list is declared before it and outlives it.
    // Containers go in first, then items, and the write-back below depends on that order.
    QList<EditBoxesRecord> boxes;
    for (const Tmpl8WizardContainer *c : wizard->containers())
        boxes << editBoxesRecord(c->rect, tmpl8PicturePath(wizard->exerciseDir(), base, c->image), c->colour, false);
    for (const Tmpl8WizardItem *item : wizard->items())
        boxes << editBoxesRecord(item->rect, tmpl8PicturePath(wizard->exerciseDir(), base, item->image), item->colour,
                                 true);
    std::unique_ptr<EditBoxes> editor(
        new EditBoxes(&boxes, tmpl8PicturePath(wizard->exerciseDir(), base, wizard->background()), this));
    if (execModalDialog(editor.get()) != QDialog::Accepted)
        return;
    const QList<QRect> rects = editor->boxRects();
    const int containers = wizard->containers().size();
    // The rectangles come back as one list. With 2 containers and 3 items, indexes 0 and 1 go to
    // the containers and 2 to 4 to items 0 to 2.
    for (int i = 0; i < rects.size(); ++i) {
        if (i < containers)
            wizard->containers()[i]->rect = rects.at(i);
        else if (i - containers < wizard->items().size())
            wizard->items()[i - containers]->rect = rects.at(i);
    }
}

// Overwrites the colour of every container entered so far. An invalid colour leaves the records
// and the swatch as they were.
void Tmpl8WizardPageFinish::on_btnContColor_clicked()
{
    const QColor chosen = modalGetColor(QColor(), this, tr("Zvol barvu kontejnerů"));
    if (!chosen.isValid())
        return;
    for (Tmpl8WizardContainer *c : wizard->containers())
        c->colour = chosen;
    btnContColor->setStyleSheet(QStringLiteral("background: ") + chosen.name());
}

void Tmpl8WizardPageFinish::on_btnItemColor_clicked()
{
    const QColor chosen = modalGetColor(QColor(), this, tr("Zvol barvu položek"));
    if (!chosen.isValid())
        return;
    for (Tmpl8WizardItem *item : wizard->items())
        item->colour = chosen;
    btnItemColor->setStyleSheet(QStringLiteral("background: ") + chosen.name());
}

// The dialog starts from Arial 18 and not from the fonts in use, since the containers may differ
// among themselves. When chooseFont() returns false, no record is changed.
void Tmpl8WizardPageFinish::on_btnContFont_clicked()
{
    QFont font(QStringLiteral("Arial"), 18);
    if (!chooseFont(font, this))
        return;
    for (Tmpl8WizardContainer *c : wizard->containers())
        c->font = font;
}

void Tmpl8WizardPageFinish::on_btnItemFont_clicked()
{
    QFont font(QStringLiteral("Arial"), 18);
    if (!chooseFont(font, this))
        return;
    for (Tmpl8WizardItem *item : wizard->items())
        item->font = font;
}

Tmpl8WizardPageOptional::Tmpl8WizardPageOptional(const QDir &exerciseDir, QWidget *parent)
    : WizardPageOptional(exerciseDir, tr("Další"), tr("Nastavte pozadí cvičení a vlastnosti položek."),
                         tmpl8wizardPicture(4), parent)
{
    bgTransparency = tmpl8wizardTransparency(QStringLiteral("bgTransparency"));
    form()->addRow(tr("Průhlednost barvy pozadí:"), bgTransparency);
    // Adds a labelled combo box with a stretch behind it, so the box keeps its own width instead
    // of filling the row.
    const auto choice = [this](const QString &label, const QString &name, const QStringList &entries) {
        auto *box = new QComboBox;
        box->setObjectName(name);
        box->addItems(entries);
        auto *row = new QHBoxLayout;
        row->addWidget(box);
        row->addStretch();
        form()->addRow(label, row);
        return box;
    };
    // The accessors below turn the positions of these entries into settings, and containerMode()
    // passes its index on unchanged (0, 1 or 2). Reordering the entries would change what is
    // written to the configuration.
    mode = choice(tr("Režim:"), QStringLiteral("mode"), {tr("Pohlcování"), tr("Ponechání"), tr("Ponechání2")});
    dropArea = choice(tr("Aktivní plocha:"), QStringLiteral("dropArea"), {tr("Zobrazit"), tr("Skrýt")});
    selection = choice(tr("Výběr:"), QStringLiteral("selection"), {tr("Drag&Drop"), tr("Click&Click")});
}

int Tmpl8WizardPageOptional::transparency() const
{
    return bgTransparency->value();
}

int Tmpl8WizardPageOptional::containerMode() const
{
    return mode->currentIndex();
}

bool Tmpl8WizardPageOptional::showDropArea() const
{
    return dropArea->currentIndex() == 0;
}

bool Tmpl8WizardPageOptional::clickMode() const
{
    return selection->currentIndex() == 1;
}

Tmpl8Wizard::Tmpl8Wizard(bool homeMode, const QString &relDir, const QString &playerPage, QWidget *parent)
    : ConfigWizardFrame(homeMode, relDir, playerPage, QStringLiteral("sample.xml"), parent)
{
    // Pages get ids in the order they are added, from 0: containers 2, container added 3, items 4,
    // item added 5, finish 6, optional 7, last 8. nextClicked(), backClicked() and setJump() use
    // these numbers, so inserting or moving a page means changing them too.
    addPage(new WizardPageFirst(tr("Cvičení s kontejnery"), tr("Průvodce vytvořením nového cvičení.")));
    namePage = new WizardPageName(tr("Nadpis"), tmpl8wizardPicture(1), false);
    // A default configuration lends its fonts to the name page, so the wizard starts with the same
    // heading and task fonts as an empty Tmpl8Config.
    const Tmpl8Config defaults;
    namePage->setFonts(defaults.headerFont, defaults.taskFont);
    addPage(namePage);
    contsPage = new Tmpl8WizardPageConts(exerciseDir());
    addPage(contsPage);
    addPage(new Tmpl8WizardPageContsDone(this));
    itemsPage = new Tmpl8WizardPageItems(this);
    addPage(itemsPage);
    addPage(new Tmpl8WizardPageItemsDone(this));
    addPage(new Tmpl8WizardPageFinish(this));
    optionalPage = new Tmpl8WizardPageOptional(exerciseDir());
    addPage(optionalPage);
    addPage(new WizardPageLast(tr("Konfigurace cvičení byla dokončena.")));
    // From the finish page to the last page; the optional page, 7, is the one between them.
    setJump(6, 8);
    // After QWizard's own handling: currentId() is the page arrived at.
    connect(button(QWizard::NextButton), &QAbstractButton::clicked, this, &Tmpl8Wizard::nextClicked);
    connect(button(QWizard::BackButton), &QAbstractButton::clicked, this, &Tmpl8Wizard::backClicked);
    setWindowTitle(tr("Průvodce kontejnery"));
    setWriteFailure(tr("Nemohu zapsat soubor %1:\n%2."), true);
}

// Calling back() directly does not emit the Back button's clicked(), so backClicked() is not run
// and the container just added stays in the list. The form is cleared first, with the default
// colour already counted from the longer list.
void Tmpl8Wizard::newContainer()
{
    contsPage->clearForm();
    back();
}

void Tmpl8Wizard::newItem()
{
    itemsPage->clearForm();
    back();
}

// Next reaches page 2 from the name page and page 4 from the "container added" page. Both start
// their list over, so going back past them and forward again discards what was entered. The list
// is emptied before clearForm(), which derives the default colour from its size.
void Tmpl8Wizard::nextClicked()
{
    if (currentId() == 2) {
        qDeleteAll(containers());
        containers().clear();
        contsPage->clearForm();
    } else if (currentId() == 4) {
        qDeleteAll(items());
        items().clear();
        itemsPage->clearForm();
    }
}

// Returning to a form takes back the record its last Next added, while the form still shows the
// values. With 3 containers, Back leaves 2 and the following Next appends the third again; without
// this it would be stored twice.
void Tmpl8Wizard::backClicked()
{
    if (currentId() == 2 && !containers().isEmpty())
        delete containers().takeLast();
    else if (currentId() == 4 && !items().isEmpty())
        delete items().takeLast();
}

QString Tmpl8Wizard::background() const
{
    return optionalPage->background();
}

// Containers and items are placed separately, each in its own band. The rectangles are written
// back by index, so the placing function must return them in the order given and never more than
// it got.
void Tmpl8Wizard::placeAll()
{
    QList<QRect> rects;
    for (const Tmpl8WizardContainer *c : containers())
        rects << c->rect;
    rects = Tmpl8WizardPageFinish::placeUnplacedBoxes(rects, true);
    for (int i = 0; i < rects.size(); ++i)
        containers()[i]->rect = rects.at(i);
    rects.clear();
    for (const Tmpl8WizardItem *item : items())
        rects << item->rect;
    rects = Tmpl8WizardPageFinish::placeUnplacedBoxes(rects, false);
    for (int i = 0; i < rects.size(); ++i)
        items()[i]->rect = rects.at(i);
}

QString Tmpl8Wizard::buildConfig()
{
    // Must come before the boxes are copied: a user who never opened the box editor still has
    // records without a place.
    placeAll();
    Tmpl8Config c;
    c.background = optionalPage->background();
    c.backgroundColour = optionalPage->backgroundColor();
    c.backgroundTransparency = optionalPage->transparency();
    c.containerMode = optionalPage->containerMode();
    c.clickMode = optionalPage->clickMode();
    c.showDropArea = optionalPage->showDropArea();
    c.header = namePage->name();
    c.headerFont = namePage->nameFont();
    c.headerColour = namePage->nameColor();
    c.task = namePage->task();
    c.taskFont = namePage->taskFont();
    c.taskColour = namePage->taskColor();
    for (const Tmpl8WizardContainer *record : containers()) {
        Tmpl8Box box;
        box.rect = record->rect;
        box.image = record->image;
        box.label = record->label;
        box.font = record->font;
        box.colour = record->colour;
        box.transparency = record->transparency;
        // The wizard asks for visible, the configuration stores invisible, hence the negation.
        box.invisible = !record->visible;
        c.containers << box;
    }
    for (const Tmpl8WizardItem *record : items()) {
        Tmpl8Box box;
        box.rect = record->rect;
        box.image = record->image;
        box.label = record->label;
        box.font = record->font;
        box.colour = record->colour;
        box.transparency = record->transparency;
        // The count tells a container from "Není": with 3 containers, choices 0 to 2 are
        // containers and 3 is none.
        box.type = tmpl8TypeOfChoice(record->container, containers().size());
        box.okSound = record->okSound;
        box.errSound = record->errSound;
        c.items << box;
    }
    return buildTmpl8Xml(c);
}

bool Tmpl8Wizard::buildConfigXml(QString &text)
{
    text = buildConfig();
    return true;
}

QDialog *Tmpl8Wizard::createConfigurator()
{
    return new Tmpl8Dialog(homeMode(), relativeFolder(), playerPage(), this);
}

} // namespace zt
