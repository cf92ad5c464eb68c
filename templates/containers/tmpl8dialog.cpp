/*
 * Builds the form that edits one exercise configuration, loads an existing file into it and turns
 * its state back into XML text. The constructor makes the widgets first, then the two table models
 * that work on them, and reads the file last because reading fills both. Single settings live in
 * widgets and in colour and font members, while containers and items are rows owned by the models.
 * Preview and save both pass through mayOverwrite, which depends on the readIncomplete flag that
 * readConfig sets. The combo boxes are read and set by index, so the order of their entries is
 * part of the mapping to the file.
 */
#include "templates/containers/tmpl8dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/parsing/configxml.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "templates/frame/configformwidgets.h"
#include "templates/containers/editboxes.h"
#include "templates/containers/tmpl8model.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace zt {

namespace {

// An expanding spacer takes up the slack of its row and pushes its neighbours apart; a fixed one
// is just a 40 pixel gap.
QSpacerItem *tmpl8dialogSpacer(bool expanding = true)
{
    return new QSpacerItem(40, 20, expanding ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QPushButton *tmpl8dialogButton(const QString &name, const QString &text, const QString &toolTip,
                               const QString &whatsThis, bool small = false)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setWhatsThis(whatsThis);
    if (small)
        button->setMaximumSize(26, 26);
    return button;
}

// Callers work with the index of the chosen entry and not its text, so entries may be translated
// freely but not reordered.
QComboBox *tmpl8dialogCombo(const QString &name, const QStringList &entries, const QString &whatsThis, int minWidth)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(entries);
    box->setWhatsThis(whatsThis);
    box->setMinimumWidth(minWidth);
    return box;
}

// Selection is off because a click on a cell is a command here: Tmpl8Model::clickCell deletes or
// moves the row.
QTableView *tmpl8dialogTable(const QString &name)
{
    auto *view = new QTableView;
    view->setObjectName(name);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The model sets columns as narrow as 20 pixels, and the header would widen them to its own
    // minimum if that were larger.
    view->horizontalHeader()->setMinimumSectionSize(7);
    // Column 0 of the model shows the row number itself, so the built-in row header would repeat
    // it.
    view->verticalHeader()->hide();
    return view;
}

QPushButton *tmpl8dialogAddButton(const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setMaximumSize(26, 26);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The constructor reads this size back to draw the plus icon, so the button and its picture
    // stay in step.
    button->setIconSize(QSize(26, 26));
    return button;
}

QPushButton *tmpl8dialogFontForAll(const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setMaximumSize(26, 26);
    button->setToolTip(QCoreApplication::translate("zt::Tmpl8Dialog", "Písmo"));
    // Starts disabled because there is no row to set a font on. The model enables it in addRow and
    // disables it again when the last row is deleted.
    button->setEnabled(false);
    button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/text.png")));
    button->setIconSize(QSize(22, 22));
    return button;
}

QVBoxLayout *tmpl8dialogBoxLayout(QGroupBox *box)
{
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    return layout;
}

// The row has no parent yet; the box or dialog layout takes ownership when the row is added to it
// with addLayout.
QHBoxLayout *tmpl8dialogRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    return row;
}

} // namespace

// The order of the steps matters: the models need the tables and buttons from setupForm, and
// readConfig needs both models. Settings that the file does not mention keep the defaults set
// here.
Tmpl8Dialog::Tmpl8Dialog(bool homeMode, const QString &relDir, const QString &playerPage, QWidget *parent)
    : ConfigPageDialogFrame(homeMode, relDir, playerPage, QStringLiteral("tmpl8"), QStringLiteral("sample.xml"),
                            QStringLiteral("pages/instmpl8cfg.html"), parent),
      homeMode(homeMode), relDir(relDir), playerPage(playerPage)
{
    // Only the two default fonts are taken from this object; the widgets get their starting values
    // in setupForm.
    const Tmpl8Config defaults;
    m_hdrFont = defaults.headerFont;
    m_todoFont = defaults.taskFont;
    m_hdrColor = Qt::black;
    m_todoColor = Qt::black;
    setColourTitles(tr("Zvol barvu"), tr("Zvol barvu"), tr("Zvol barvu"));
    setBackgroundAlpha(true);
    setupForm();
    setupFrameButtons(keybButton, prevButton);

    contModel = new Tmpl8Model(exerciseDir(), addCont, contsTableView, selAllContFont, nullptr);
    // Passing contModel is what makes this the item table: it gains the container choice column
    // and sizes those choices by the number of containers.
    itemsModel = new Tmpl8Model(exerciseDir(), addItem, itemsTableView, selAllItemsFont, contModel);
    // The link back lets the container table correct the choices of the items when containers are
    // added, swapped or removed. It can only be made once both models exist.
    contModel->setItemsModel(itemsModel);
    const QPixmap plus = plusIconPixmap(addCont->iconSize().width(), addCont->iconSize().height());
    addCont->setIcon(QIcon(plus));
    addItem->setIcon(QIcon(plus));
    connectFormSlots();

    // Set before the file is read, so that a colour found in the file replaces the white.
    setBgColor(Qt::white);
    // A missing file is the normal start of a new exercise: it brings no error message and leaves
    // readIncomplete false, so saving will not ask.
    if (QFile::exists(configPath()))
        readConfig(configPath());
}

// The models were created without a parent, so they are deleted here. This body runs before the
// base class destroys the child widgets, so the tables still exist while the models detach from
// them.
Tmpl8Dialog::~Tmpl8Dialog()
{
    delete contModel;
    delete itemsModel;
}

// Stacks three group boxes and a button row. Widgets such as bgImg, hdrText and keybButton are not
// declared in Tmpl8Dialog but are members of the base class that get filled here. Object names
// such as selAllContCol pair with slots such as on_selAllContCol_clicked by Qt's naming
// convention, so a name and its slot have to change together.
void Tmpl8Dialog::setupForm()
{
    setObjectName(QStringLiteral("Tmpl8Dialog"));
    resize(733, 592);
    setWindowTitle(tr("Konfigurátor cvičení s kontejnery"));
    setWriteFailure(tr("Nemohu zapsat soubor %1:\n%2."), false);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    auto *box1 = new QGroupBox;
    box1->setObjectName(QStringLiteral("groupBox_2"));
    QVBoxLayout *l1 = tmpl8dialogBoxLayout(box1);
    QHBoxLayout *row = tmpl8dialogRow();
    row->addWidget(new QLabel(tr("Pozadí:")));
    bgImg = new QLineEdit;
    bgImg->setObjectName(QStringLiteral("bgImg"));
    bgImg->setToolTip(tr("Obrázek na pozadí"));
    bgImg->setWhatsThis(tr("Obrázek na pozadí"));
    // The text is a path set by choosing, clearing or reading, never typed by hand.
    bgImg->setReadOnly(true);
    row->addWidget(bgImg);
    row->addWidget(tmpl8dialogButton(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí"), tr("Výběr obrázku na pozadí")));
    QPushButton *clearBgImg = tmpl8dialogButton(QStringLiteral("clearBgImg"), QString(), tr("Smazat pozadí"),
                                                tr("Zrušení obrázku na pozadí"), true);
    clearBgImg->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    clearBgImg->setIconSize(QSize(16, 16));
    row->addWidget(clearBgImg);
    selBgCol = tmpl8dialogButton(QStringLiteral("selBgCol"), QString(), QString(), tr("Výběr barvy pozadí"), true);
    selBgCol->setStyleSheet(QStringLiteral("background: white"));
    row->addWidget(selBgCol);
    row->addItem(tmpl8dialogSpacer());
    row->addWidget(new QLabel(tr("Výběr:")));
    // Index 0 is dragging and index 1 is clicking; buildConfig tests for 1 and readConfig sets 0
    // only for the mode "drag".
    selMode = tmpl8dialogCombo(QStringLiteral("selMode"), {tr("Drag&Drop"), tr("Click&Click")},
                               tr("Způsob výběru položek"), 100);
    row->addWidget(selMode);
    l1->addLayout(row);

    row = tmpl8dialogRow();
    row->addWidget(new QLabel(tr("Nadpis:")));
    hdrText = new QLineEdit;
    hdrText->setObjectName(QStringLiteral("hdrText"));
    hdrText->setToolTip(tr("Nadpis zobrazený v horní části cvičení"));
    hdrText->setWhatsThis(tr("Nadpis cvičení"));
    row->addWidget(hdrText);
    row->addWidget(tmpl8dialogButton(QStringLiteral("selHdrFont"), tr("Písmo"), tr("Písmo nadpisu"), tr("Výběr fontu nadpisu")));
    selHdrCol = tmpl8dialogButton(QStringLiteral("selHdrCol"), QString(), QString(), tr("Výběr barvy nadpisu"), true);
    // Has to agree with the black m_hdrColor set in the constructor, which does not itself repaint
    // the button.
    selHdrCol->setStyleSheet(QStringLiteral("background: black"));
    row->addWidget(selHdrCol);
    l1->addLayout(row);

    row = tmpl8dialogRow();
    row->addWidget(new QLabel(tr("Úkol:")));
    todoText = new QLineEdit;
    todoText->setObjectName(QStringLiteral("todoText"));
    todoText->setToolTip(tr("Úkol zobrazený pod napisem"));
    todoText->setWhatsThis(tr("Popis úkolu, v jehož plnění cvičení spočívá."));
    row->addWidget(todoText);
    row->addWidget(tmpl8dialogButton(QStringLiteral("selTodoFont"), tr("Písmo"), tr("Písmo úkolu"), tr("Výběr fontu úkolu")));
    selTodoCol = tmpl8dialogButton(QStringLiteral("selTodoCol"), QString(), QString(), tr("Výběr barvy úkolu"), true);
    selTodoCol->setStyleSheet(QStringLiteral("background: black"));
    row->addWidget(selTodoCol);
    l1->addLayout(row);
    outer->addWidget(box1);

    auto *box2 = new QGroupBox(tr("Kontejnery"));
    box2->setObjectName(QStringLiteral("groupBox"));
    QVBoxLayout *l2 = tmpl8dialogBoxLayout(box2);
    row = tmpl8dialogRow();
    addCont = tmpl8dialogAddButton(QStringLiteral("addCont"));
    row->addWidget(addCont);
    row->addItem(tmpl8dialogSpacer());
    row->addWidget(new QLabel(tr("Režim:")));
    // readConfig maps the type "A" to index 0, "B" to index 1 and everything else to index 2, so
    // these three entries must keep their order.
    contMode = tmpl8dialogCombo(QStringLiteral("contMode"), {tr("Pohlcování"), tr("Ponechání"), tr("Ponechání2")},
                                tr("Co se stane s položkou po jejím přesunutí do kontejneru"), 110);
    row->addWidget(contMode);
    row->addItem(tmpl8dialogSpacer(false));
    row->addWidget(new QLabel(tr("Aktivní plocha:")));
    // Index 0 means that the area is shown. buildConfig tests for exactly that index.
    showDropArea = tmpl8dialogCombo(QStringLiteral("showDropArea"), {tr("Zobrazit"), tr("Skrýt")},
                                    tr("Obtažení hranic kontejnerů"), 100);
    row->addWidget(showDropArea);
    row->addItem(tmpl8dialogSpacer());
    selAllContFont = tmpl8dialogFontForAll(QStringLiteral("selAllContFont"));
    row->addWidget(selAllContFont);
    row->addWidget(new QLabel(tr("Pozadí:")));
    selAllContCol = tmpl8dialogButton(QStringLiteral("selAllContCol"), QString(), QString(),
                                      tr("Výběr jedné barvy pozadí pro všechny kontejnery. Přepíše barvy pozadí "
                                         "jednotlivých kontejnerů na jednu zvolenou barvu."),
                                      true);
    row->addWidget(selAllContCol);
    row->addItem(tmpl8dialogSpacer());
    row->addWidget(tmpl8dialogButton(QStringLiteral("placeBoxes"), tr("Napozicovat"), QString(),
                                     tr("Otevře dialog, který umožňuje grafické nastavení poloh a rozměrů "
                                        "konejnerů a položek.")));
    l2->addLayout(row);
    contsTableView = tmpl8dialogTable(QStringLiteral("contsTableView"));
    l2->addWidget(contsTableView);
    outer->addWidget(box2);

    auto *box3 = new QGroupBox(tr("Položky"));
    box3->setObjectName(QStringLiteral("groupBox_4"));
    QVBoxLayout *l3 = tmpl8dialogBoxLayout(box3);
    row = tmpl8dialogRow();
    addItem = tmpl8dialogAddButton(QStringLiteral("addItem"));
    row->addWidget(addItem);
    row->addItem(tmpl8dialogSpacer());
    selAllItemsFont = tmpl8dialogFontForAll(QStringLiteral("selAllItemsFont"));
    row->addWidget(selAllItemsFont);
    row->addWidget(new QLabel(tr("Pozadí:")));
    selAllItemsCol = tmpl8dialogButton(QStringLiteral("selAllItemsCol"), QString(), QString(),
                                       tr("Výběr jedné barvy pozadí pro všechny položky. Přepíše barvy pozadí "
                                          "jednotlivých položek na jednu zvolenou barvu."),
                                       true);
    row->addWidget(selAllItemsCol);
    l3->addLayout(row);
    itemsTableView = tmpl8dialogTable(QStringLiteral("itemsTableView"));
    l3->addWidget(itemsTableView);
    outer->addWidget(box3);

    row = tmpl8dialogRow();
    row->addItem(tmpl8dialogSpacer());
    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    row->addWidget(keybButton);
    prevButton = tmpl8dialogButton(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"), tr("Spustí cvičení"));
    row->addWidget(prevButton);
    saveButton = tmpl8dialogButton(QStringLiteral("saveButton"), tr("OK"), QString(), tr("Uloží změny"));
    row->addWidget(saveButton);
    outer->addLayout(row);
}

// Uses both models without a check. The resize() call in setupForm comes before they exist, but Qt
// holds back the resize event of a hidden widget until it is shown. The constructor must therefore
// not show the dialog before the models are made.
void Tmpl8Dialog::resizeEvent(QResizeEvent *event)
{
    ConfigPageDialogFrame::resizeEvent(event);
    contModel->fitColumns();
    itemsModel->fitColumns();
}

// Fits the columns again when the dialog appears, because the tables have no laid out width before
// that.
void Tmpl8Dialog::showEvent(QShowEvent *event)
{
    ConfigPageDialogFrame::showEvent(event);
    contModel->fitColumns();
    itemsModel->fitColumns();
}

// Gathers the single settings into a Tmpl8Config and the rows into two lists of XML elements. It
// is not a pure read: boxes without a place are given one, and the rows keep it afterwards.
QString Tmpl8Dialog::buildConfig()
{
    Tmpl8Config c;
    c.background = bgImg->text();
    c.backgroundColour = m_bgColor;
    c.containerMode = contMode->currentIndex();
    c.clickMode = selMode->currentIndex() == 1;
    c.showDropArea = showDropArea->currentIndex() == 0;
    c.header = hdrText->text();
    c.headerFont = m_hdrFont;
    c.headerColour = m_hdrColor;
    c.task = todoText->text();
    c.taskFont = m_todoFont;
    c.taskColour = m_todoColor;
    // Each row writes its own element, the containers numbered from 1.
    contModel->placeUnplacedBoxes();
    QStringList containers;
    const QList<Tmpl8Row *> &contRows = contModel->rowList();
    // The number is the position in the table plus one, the same numbering that the item rows show
    // as "Kontejner 1", "Kontejner 2" and so on in their choices. Reordering here alone would make
    // items point at the wrong container.
    for (int i = 0; i < contRows.size(); ++i)
        containers << contRows.at(i)->containerXml(i + 1, c.showDropArea);
    itemsModel->placeUnplacedBoxes();
    QStringList items;
    for (const Tmpl8Row *row : itemsModel->rowList())
        items << row->itemXml();
    return buildTmpl8Xml(c, containers, items);
}

// Putting the text together has no failing path here, so the result is always true.
bool Tmpl8Dialog::buildConfigXml(QString &text)
{
    text = buildConfig();
    return true;
}

bool Tmpl8Dialog::writeConfig()
{
    return writeConfigFile();
}

// Walks the start elements and applies each one to the form as it comes. After an error in the
// middle, whatever was read up to then stays in the dialog; readIncomplete records this so that
// the fuller file is not overwritten without a question. The true result therefore does not mean
// that the file was read whole.
bool Tmpl8Dialog::readConfig(const QString &path)
{
    ConfigXmlReader reader;
    if (!reader.open(path)) {
        modalInformation(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načíst."));
        readIncomplete = true;
        return false;
    }
    QXmlStreamReader &xml = reader.xml();
    while (reader.next()) {
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("workspace")) {
            QString background = reader.attribute(QStringLiteral("background"));
            // Turns backslashes into slashes, so that the path has one form however the file was
            // written.
            background.replace(QLatin1Char('\\'), QLatin1Char('/'));
            bgImg->setText(background);
            setBgColor(tmpl8ReadColour(reader.attribute(QStringLiteral("color"))));
            // Only "drag" selects dragging; a missing or unknown mode falls to clicking.
            selMode->setCurrentIndex(reader.attribute(QStringLiteral("mode")) == QLatin1String("drag") ? 0 : 1);
            const QString type = reader.attribute(QStringLiteral("type"));
            contMode->setCurrentIndex(type == QLatin1String("A") ? 0 : type == QLatin1String("B") ? 1 : 2);
        } else if (name == QLatin1String("header") || name == QLatin1String("todo")) {
            // Kept as a bool because name refers to text inside the reader and is no longer valid
            // once elementText has moved on. The item flag further down is taken early for the
            // same reason.
            const bool header = name == QLatin1String("header");
            const QColor colour(reader.attribute(QStringLiteral("color")));
            showSwatch(header ? selHdrCol : selTodoCol, header ? m_hdrColor : m_todoColor, colour);
            QFont &font = header ? m_hdrFont : m_todoFont;
            const QString family = reader.attribute(QStringLiteral("font"));
            if (!family.isEmpty())
                font.setFamily(family);
            bool ok = false;
            // A size that is missing, not a number or not positive leaves the default point size
            // in place, since QFont does not accept such sizes.
            const int size = reader.attribute(QStringLiteral("size")).toInt(&ok);
            if (ok && size > 0)
                font.setPointSize(size);
            bool whole = false;
            const QString text = reader.elementText(&whole);
            // Text that was cut short is not shown; the loop ends and the error check after it
            // reports the problem.
            if (!whole)
                break;
            (header ? hdrText : todoText)->setText(text);
        } else if (name == QLatin1String("container") || name == QLatin1String("item")) {
            const bool item = name == QLatin1String("item");
            // The file repeats this setting on every container while the dialog has one combo box,
            // so only the first container is asked. "on" selects showing and "invisible" leaves
            // the combo box as it is. Any other value, or none, selects hiding.
            if (!item && contModel->rowCount() == 0) {
                const QString show = reader.attribute(QStringLiteral("show"));
                if (show == QLatin1String("on"))
                    showDropArea->setCurrentIndex(0);
                else if (show != QLatin1String("invisible"))
                    showDropArea->setCurrentIndex(1);
            }
            Tmpl8Box box;
            readTmpl8Box(xml, item, box);
            // Checked before addRow, so that a half read box never becomes a row.
            if (xml.hasError())
                break;
            (item ? itemsModel : contModel)->addRow(&box);
            // Items that came earlier in the file were given only the containers known at that
            // point, so their choices have to grow with each new container.
            if (!item)
                itemsModel->syncContainerChoices();
        }
    }
    if (xml.hasError()) {
        modalInformation(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načíst.\n") + xml.errorString());
        readIncomplete = true;
    } else if (xml.tokenType() == QXmlStreamReader::DTD) {
        // A loop that ended on a document type declaration did not get through the content, so the
        // file counts as not fully read even though the parser reports no error.
        readIncomplete = true;
    }
    return true;
}

// Changes only the font stored in each row, which is used when the XML is built. A refused
// question or a cancelled font dialog leaves every row as it was.
void Tmpl8Dialog::setFontForAll(Tmpl8Model *model, const QString &question)
{
    const QList<Tmpl8Row *> &rows = model->rowList();
    if (rows.isEmpty())
        return;
    if (modalWarning(this, tr("Nastavení fontu"), question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The font dialog opens with the common font when all rows agree, and with the application
    // default as soon as one differs. With Arial 18 in two rows and Arial 20 in a third, it opens
    // with the default.
    QFont font = rows.first()->font;
    for (const Tmpl8Row *row : rows)
        if (row->font != font) {
            font = QFont();
            break;
        }
    if (!chooseFont(font, this))
        return;
    for (Tmpl8Row *row : rows)
        row->font = font;
}

// Gives all rows of one table a single background and remembers it in stored, which is also the
// colour the dialog offers next time. An invalid QColor stands for no background.
void Tmpl8Dialog::setAllColour(Tmpl8Model *model, QPushButton *button, QColor &stored, const QString &question)
{
    if (modalWarning(this, tr("Nastavení pozadí"), question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QColor chosen = modalGetColor(stored, this, tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
    // The colour dialog returns an invalid colour when it is cancelled, which has to be told apart
    // from choosing full transparency.
    if (!chosen.isValid())
        return;
    // Alpha runs from 0 to 255, so this catches full transparency only. With alpha 0 the button
    // shows "X" and the rows lose their colour; with alpha 1 the colour is kept.
    if (chosen.alpha() < 1) {
        stored = QColor();
        button->setStyleSheet(QString());
        button->setText(QStringLiteral("X"));
    } else {
        stored = chosen;
        // name() leaves out the alpha, so the button shows the opaque shade while stored and the
        // rows keep the transparency.
        button->setStyleSheet(QStringLiteral("background: ") + chosen.name());
        button->setText(QString());
    }
    for (Tmpl8Row *row : model->rowList())
        row->setColor(stored);
}

QString Tmpl8Dialog::confinedPicture(const QString &relative) const
{
    return tmpl8PicturePath(exerciseDir(), mediaBaseDir(homeMode), relative);
}

// Takes one of two ways: the picture is composed here with white space beside it, or it is handed
// to importImage. Cancelling the file dialog keeps the old background.
void Tmpl8Dialog::chooseBackgroundPicture()
{
    const QString chosen = chooseFile(tr("Zvol obrázek pozadí"), lastImageFolder(), imageFilter());
    if (chosen.isEmpty())
        return;
    QImage image;
    // The tests run from left to right, so the question is asked only about a picture that could
    // be loaded. Anything else goes on to importImage below.
    if (image.load(chosen) && !image.isNull()
        && modalWarning(this, tr("Vkládání obrázku pozadí"), tr("Rozšířit vpravo o bílý pruh pod tlačítky?"),
                        QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes) {
        // Fits the picture into 900 by 768 with its proportions kept. A picture of 1800 by 768
        // becomes 900 by 384, and a small one of 400 by 400 grows to 768 by 768. It is drawn at
        // the top left, and what it does not cover stays white.
        const QImage scaled = image.scaled(900, 768, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage composed(EditBoxes::areaWidth, EditBoxes::areaHeight, QImage::Format_ARGB32);
        composed.fill(Qt::white);
        QPainter painter(&composed);
        painter.drawImage(0, 0, scaled);
        // The painter has to let go of the image before the image is saved.
        painter.end();
        const QString relative = QStringLiteral("../../images/user_images/");
        const QString folder = exerciseDir().path() + QLatin1Char('/') + relative;
        QString saved;
        if (makePathGrantingAccess(folder))
            saved = saveImageCopyAsPng(QFileInfo(chosen).fileName(), composed, QDir(folder));
        // The name is taken from the saved path and not from the chosen file, since the copy is
        // written as PNG and may be named differently. If the folder or the copy could not be
        // made, the field is emptied.
        bgImg->setText(saved.isEmpty() ? QString() : relative + QFileInfo(saved).fileName());
        return;
    }
    bgImg->setText(importImage(chosen, exerciseDir(), QSize(EditBoxes::areaWidth, EditBoxes::areaHeight),
                               Qt::IgnoreAspectRatio));
}

void Tmpl8Dialog::on_selAllContFont_clicked()
{
    setFontForAll(contModel, tr("Nastavit font všech kontejnerů?"));
}

void Tmpl8Dialog::on_selAllContCol_clicked()
{
    setAllColour(contModel, selAllContCol, allContCol, tr("Nastavit pozadí všech kontejnerů?"));
}

// Hands the boxes of both tables to the graphical editor and takes the rectangles back by
// position. Containers come first and items second in both directions, and this order is the only
// link between a rectangle and its row. Cancelling drops the edits, but boxes that were placed at
// the start keep their places.
void Tmpl8Dialog::on_placeBoxes_clicked()
{
    contModel->placeUnplacedBoxes();
    itemsModel->placeUnplacedBoxes();
    // The editor receives a pointer to this list. Declared before the editor, the list is
    // destroyed after it.
    QList<EditBoxesRecord> boxes;
    for (const Tmpl8Model *model : {contModel, itemsModel})
        for (const Tmpl8Row *row : model->rowList())
            boxes << editBoxesRecord(row->box().rect, confinedPicture(row->imagePath()), row->colour, row->isItem());
    std::unique_ptr<EditBoxes> editor(new EditBoxes(&boxes, confinedPicture(bgImg->text()), this));
    if (execModalDialog(editor.get()) != QDialog::Accepted)
        return;
    const QList<QRect> rects = editor->boxRects();
    // The list is a copy but its pointers are those of the models, so the assignments below change
    // the real rows.
    QList<Tmpl8Row *> rows = contModel->rowList();
    rows += itemsModel->rowList();
    for (int i = 0; i < rows.size() && i < rects.size(); ++i) {
        rows[i]->left = rects.at(i).left();
        rows[i]->top = rects.at(i).top();
        // QRect counts right and bottom as the last pixel inside, so left 10 and width 100 give
        // right 109. The rows store the same inclusive edges, which lets the values pass through
        // unchanged.
        rows[i]->right = rects.at(i).right();
        rows[i]->bottom = rects.at(i).bottom();
    }
}

void Tmpl8Dialog::on_selAllItemsFont_clicked()
{
    setFontForAll(itemsModel, tr("Nastavit font všech položek?"));
}

void Tmpl8Dialog::on_selAllItemsCol_clicked()
{
    setAllColour(itemsModel, selAllItemsCol, allItemsCol, tr("Nastavit pozadí všech položek?"));
}

// Guards both preview and save, which share this one question.
bool Tmpl8Dialog::mayOverwrite()
{
    if (!readIncomplete)
        return true;
    if (modalQuestion(this, tr("Konfigurace"), tr("Přepsat konfiguraci?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    // Cleared once the user has agreed, so that a preview followed by a save asks only once. A
    // refusal leaves the flag set.
    readIncomplete = false;
    return true;
}

} // namespace zt
