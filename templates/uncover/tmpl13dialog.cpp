/*
 * Presents the settings of the uncovering exercise as a form and moves them to and from a
 * Tmpl13Config. config() gathers the widgets into that structure and applyConfig() spreads it
 * back, and both loading and writing go through this pair. The pictures live in two list widgets,
 * where equal row numbers form one pair of picture and description, so adding, removing, selecting
 * and scrolling have to treat both lists together. The constructor builds the form, fills the
 * choice boxes and only then reads an existing file, because the values read are looked up among
 * those choices.
 */
#include "templates/uncover/tmpl13dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "config/userpreffunctions.h"
#include "templates/frame/configformwidgets.h"
#include "templates/uncover/tmpl13pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// Puts the widgets side by side in the order given. With the spacer the free width collects at the
// right end; without it the widgets share the whole row, which suits the long text fields.
QHBoxLayout *tmpl13Row(std::initializer_list<QWidget *> widgets, bool spacer)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    if (spacer)
        row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

} // namespace

// The form comes first because the colour setters need its swatches and the connections need its
// widgets. The captions have to be set before the background chooser is configured with them.
Tmpl13Dialog::Tmpl13Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigPageDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl13"), QStringLiteral("tmpl13_sample.xml"),
                            QStringLiteral("pages/instmpl13cfg.html"), parent)
{
    // Only the two fonts come from the defaults here; the remaining starting values are set on the
    // widgets themselves.
    const Tmpl13Config defaults;
    m_hdrFont = defaults.titleFont;
    m_todoFont = defaults.taskFont;
    setupForm();
    connectFormSlots();
    setupFrameButtons(keybButton, prevButton);

    setBgColor(Qt::white);
    setHdrColor(Qt::black);
    setTodoColor(Qt::black);
    m_imageCaption = tr("Zvol obrázek");
    m_imageFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    setBackgroundPictureChooser(m_imageCaption + tr(" pozadí\u00ad"), m_imageFilter);
    // Must run before readConfigFile: config() reads the current entries of these boxes, and
    // applyConfig selects entries by their text.
    fillGridChoices();

    if (QFile::exists(configPath()))
        readConfigFile();
    else
        soundOK->setText(QStringLiteral("ok.mp3"));

    // The two connections tie the lists together in both directions, so a picture stays level with
    // its description. They do not chase each other endlessly, because a scroll bar emits
    // valueChanged only when its value really changes.
    connect(listWidgetImages->verticalScrollBar(), &QScrollBar::valueChanged, listWidgetTexts->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(listWidgetTexts->verticalScrollBar(), &QScrollBar::valueChanged, listWidgetImages->verticalScrollBar(),
            &QScrollBar::setValue);
}

Tmpl13Dialog::~Tmpl13Dialog() = default;

// Creates the widgets and joins them to the dialog through nested layouts. The object names given
// to the widgets match the on_..._... slots, so a name and its slot have to be changed together.
void Tmpl13Dialog::setupForm()
{
    setWindowTitle(tr("Konfigurátor odkrývačky"));
    resize(800, 415);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *form = new QFormLayout;
    form->setSpacing(6);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    bgImg = configEdit(QStringLiteral("bgImg"), tr("Obrázek na pozadí"), true);
    bgImg->setText(QStringLiteral("bg1.png"));
    selBgCol = configSwatch(QStringLiteral("selBgCol"));
    QPushButton *selBgImg = configButton(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí"));
    QPushButton *clearBgImg = configResetButton(QStringLiteral("clearBgImg"), tr("Smazat pozadí"));
    form->addRow(tr("Pozadí:"), tmpl13Row({bgImg, selBgImg, clearBgImg, selBgCol}, true));

    revImg = configEdit(QStringLiteral("revImg"), tr("Obrázek rubu"), true);
    form->addRow(tr("Rub:"), tmpl13Row({revImg, configButton(QStringLiteral("selRevImg"), tr("Vyber"), tr("Vybrat obrázek")),
                                       configResetButton(QStringLiteral("clearRevImg"), tr("Smazat obrázek"))},
                                      false));

    hdrText = configEdit(QStringLiteral("hdrText"), tr("Nadpis zobrazený v horní části cvičení"), false);
    QPushButton *selHdrFont = configButton(QStringLiteral("selHdrFont"), tr("Písmo"), tr("Písmo nadpisu"));
    selHdrCol = configSwatch(QStringLiteral("selHdrCol"));
    form->addRow(tr("Nadpis:"), tmpl13Row({hdrText, selHdrFont, selHdrCol}, false));

    taskText = configEdit(QStringLiteral("taskText"), tr("Úkol zobrazený pod napisem"), false);
    QPushButton *selTaskFont = configButton(QStringLiteral("selTaskFont"), tr("Písmo"), tr("Písmo úkolu"));
    // The object name differs from the member's name, so this swatch is connected explicitly a few
    // lines below.
    selTodoCol = configSwatch(QStringLiteral("selTaskCol"));
    form->addRow(tr("Úkol:"), tmpl13Row({taskText, selTaskFont, selTodoCol}, false));
    // The task's buttons carry their own names; the frame's handlers serve them.
    connect(selTaskFont, &QPushButton::clicked, this, &Tmpl13Dialog::chooseTodoFont);
    connect(selTodoCol, &QPushButton::clicked, this, &Tmpl13Dialog::chooseTodoColour);

    listWidgetImages = new QListWidget;
    listWidgetImages->setObjectName(QStringLiteral("listWidgetImages"));
    // Each click switches one row on or off, so several pairs can be marked and removed at once.
    // The text list uses the same mode, because coupleSelection mirrors the marks between the two.
    listWidgetImages->setSelectionMode(QAbstractItemView::MultiSelection);
    listWidgetTexts = new QListWidget;
    listWidgetTexts->setObjectName(QStringLiteral("listWidgetTexts"));
    listWidgetTexts->setSelectionMode(QAbstractItemView::MultiSelection);
    auto *textsLabel = new QLabel(tr("Popisy:"));
    textsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textsLabel->setMargin(4);
    butRemove = configButton(QStringLiteral("butRemove"), tr("Odstraň označené"));
    // Nothing is selected at the start, so there is nothing to remove. coupleSelection enables the
    // button when a pair is marked.
    butRemove->setEnabled(false);
    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(configButton(QStringLiteral("butAdd"), tr("Přidej")));
    listButtons->addWidget(butRemove);
    listButtons->addStretch();
    auto *lists = new QHBoxLayout;
    lists->addWidget(listWidgetImages);
    lists->addWidget(textsLabel);
    lists->addWidget(listWidgetTexts);
    lists->addLayout(listButtons);
    form->addRow(tr("Obrázky:"), lists);

    xDivideCBox = new QComboBox;
    xDivideCBox->setObjectName(QStringLiteral("xDivideCBox"));
    xDivideCBox->setToolTip(tr("Šířka"));
    yDivideCBox = new QComboBox;
    yDivideCBox->setObjectName(QStringLiteral("yDivideCBox"));
    yDivideCBox->setToolTip(tr("Výška"));
    auto *times = new QLabel(tr(" X "));
    form->addRow(tr("Počet karet:"), tmpl13Row({xDivideCBox, times, yDivideCBox}, true));

    numberingCBox = new QComboBox;
    numberingCBox->setObjectName(QStringLiteral("numberingCBox"));
    checkBoxCollate = new QCheckBox(tr("Seřadit"));
    checkBoxCollate->setObjectName(QStringLiteral("checkBoxCollate"));
    form->addRow(tr("Očíslovat:"), tmpl13Row({numberingCBox, checkBoxCollate}, true));

    soundOK = configEdit(QStringLiteral("soundOK"), QString(), false);
    form->addRow(tr("Zvuk po odkrytí:"),
                 tmpl13Row({soundOK, configButton(QStringLiteral("selSoundOK"), tr("Vyber"), tr("Vybrat zvuk")),
                            configResetButton(QStringLiteral("clearSoundOK"), tr("Smazat zvuk"))},
                           true));
    form->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outer->addLayout(form);

    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    prevButton = configButton(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"));
    saveButton = configButton(QStringLiteral("saveButton"), tr("OK"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(keybButton);
    buttons->addWidget(prevButton);
    buttons->addWidget(saveButton);
    outer->addLayout(buttons);

    // Each call places the second widget right after the first, so the calls form a chain and have
    // to keep this order. They come after the layouts are joined to the dialog, because
    // setTabOrder needs both widgets in the same window.
    setTabOrder(bgImg, selBgImg);
    setTabOrder(selBgImg, clearBgImg);
    setTabOrder(clearBgImg, selBgCol);
    setTabOrder(selBgCol, hdrText);
    setTabOrder(hdrText, selHdrFont);
    setTabOrder(selHdrFont, selHdrCol);
    setTabOrder(selHdrCol, taskText);
    setTabOrder(taskText, selTaskFont);
    setTabOrder(selTaskFont, selTodoCol);
    setTabOrder(selTodoCol, xDivideCBox);
    setTabOrder(xDivideCBox, yDivideCBox);
    setTabOrder(yDivideCBox, numberingCBox);
    setTabOrder(numberingCBox, prevButton);
    setTabOrder(prevButton, saveButton);
}

// Offers the sizes "2" to "5", the same texts that tmpl13GridChoice can return. A change to the
// range has to be made in both places.
void Tmpl13Dialog::fillGridChoices()
{
    for (QComboBox *box : {xDivideCBox, yDivideCBox}) {
        for (int n = 2; n <= 5; ++n)
            box->addItem(QString::number(n), n);
        // Index 1 is the entry "3", which agrees with the default grid of Tmpl13Config.
        box->setCurrentIndex(1);
    }
    // The first entry means numbered and the second not. config() and applyConfig() rely on these
    // positions and not on the translated texts, so the order must stay.
    numberingCBox->addItem(tr("Ano"));
    numberingCBox->addItem(tr("Ne"));
    numberingCBox->setCurrentIndex(0);
}

void Tmpl13Dialog::showEvent(QShowEvent *event)
{
    adjustComboBox(xDivideCBox);
    adjustComboBox(yDivideCBox);
    adjustComboBox(numberingCBox);
    ConfigPageDialogFrame::showEvent(event);
}

// Gathers the current state of the form without changing it. It is the counterpart of applyConfig,
// and a new setting has to be added to both, or it is lost on loading or on writing.
Tmpl13Config Tmpl13Dialog::config() const
{
    Tmpl13Config c;
    c.background = bgImg->text();
    c.backgroundColor = m_bgColor;
    c.titleFont = m_hdrFont;
    c.titleColor = m_hdrColor;
    c.title = hdrText->text();
    c.taskFont = m_todoFont;
    c.taskColor = m_todoColor;
    c.task = taskText->text();
    c.cardBack = revImg->text();
    for (int row = 0; row < listWidgetImages->count(); ++row) {
        // The item is null when the text list is shorter than the picture list; the picture is
        // then kept with an empty description.
        const QListWidgetItem *text = listWidgetTexts->item(row);
        c.pictures.append({listWidgetImages->item(row)->text(), text ? text->text() : QString()});
    }
    c.columns = xDivideCBox->currentText().trimmed();
    c.rows = yDivideCBox->currentText().trimmed();
    c.numbered = numberingCBox->currentIndex() == 0;
    c.ordered = checkBoxCollate->isChecked();
    c.sound = soundOK->text();
    return c;
}

// Replaces the contents of the whole form, including the fonts and colours that have no text field
// of their own.
void Tmpl13Dialog::applyConfig(const Tmpl13Config &c)
{
    bgImg->setText(c.background);
    setBgColor(c.backgroundColor);
    m_hdrFont = c.titleFont;
    setHdrColor(c.titleColor);
    hdrText->setText(c.title);
    m_todoFont = c.taskFont;
    setTodoColor(c.taskColor);
    taskText->setText(c.task);
    revImg->setText(c.cardBack);
    // Both lists are emptied and then filled in one loop, so that row numbers pair up again from
    // 0.
    listWidgetImages->clear();
    listWidgetTexts->clear();
    for (const Tmpl13Picture &picture : c.pictures) {
        listWidgetImages->addItem(picture.src);
        listWidgetTexts->addItem(picture.text);
    }
    // findText returns -1 for a text that is not offered, which would leave the box without a
    // choice. Values from a file have passed through tmpl13GridChoice and so are always among the
    // entries.
    xDivideCBox->setCurrentIndex(xDivideCBox->findText(c.columns));
    yDivideCBox->setCurrentIndex(yDivideCBox->findText(c.rows));
    numberingCBox->setCurrentIndex(c.numbered ? 0 : 1);
    checkBoxCollate->setChecked(c.ordered);
    soundOK->setText(c.sound);
}

// Never refuses to deliver a text. This dialog asks for the help lines that speak of cards.
bool Tmpl13Dialog::buildConfigXml(QString &text)
{
    text = buildTmpl13Xml(config(), Tmpl13HelpWording::Cards);
    return true;
}

// Reads the file over the present state of the form, so settings that the reader does not reach
// keep what the form shows. The result is applied even after a failure, which lets the part that
// was read appear in the form.
bool Tmpl13Dialog::readConfigFile()
{
    Tmpl13Config read = config();
    // The reader appends pictures to the list it is given. Without this, three pictures in the
    // form and three in the file would become six.
    read.pictures.clear();
    QString message;
    const bool ok = readTmpl13Xml(configPath(), read, &message);
    applyConfig(read);
    // Records the failure before the message is shown. mayOverwrite clears it again once
    // overwriting has been agreed to.
    m_readFailed = !ok;
    if (!ok)
        modalInformation(nullptr, tr("Chyba"), message);
    return ok;
}

// Leaves the decision to the base class and adds only the clearing of the failure mark. After a
// refusal the mark stays as it was.
bool Tmpl13Dialog::mayOverwrite()
{
    // Asked once: after "Ano" the file is the dialog's own.
    if (!ConfigPageDialogFrame::maySave())
        return false;
    m_readFailed = false;
    return true;
}

void Tmpl13Dialog::on_selSoundOK_clicked()
{
    chooseSoundInto(soundOK);
}

void Tmpl13Dialog::on_clearSoundOK_clicked()
{
    soundOK->clear();
}

void Tmpl13Dialog::on_selRevImg_clicked()
{
    // GIF files are offered for the back of the cards, in addition to the types in m_imageFilter,
    // which serves the background and the exercise pictures.
    choosePictureInto(revImg, tr("Zvol obrázek rubu"), tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
}

void Tmpl13Dialog::on_clearRevImg_clicked()
{
    revImg->clear();
}

void Tmpl13Dialog::on_butAdd_clicked()
{
    // Both lists are passed along, since a picture and its description have to be added as a pair
    // in the same row.
    addTmpl13Picture(this, exerciseDir(), m_imageCaption, m_imageFilter, listWidgetImages, listWidgetTexts);
}

void Tmpl13Dialog::on_butRemove_clicked()
{
    removeSelectedTmpl13Pairs(listWidgetImages, listWidgetTexts);
    // The button follows the selection that remains after the removal, so it does not stay enabled
    // with nothing marked.
    butRemove->setEnabled(!listWidgetImages->selectedItems().isEmpty());
}

// Carries a change of selection in one list over to the other, so that a picture and its
// description are marked together. The remove button then follows the result.
void Tmpl13Dialog::coupleSelection(QListWidget *changed, QListWidget *other)
{
    if (m_selectionGuard)
        return;
    // Selecting rows in the other list emits its own selection signal, which leads back to this
    // method. The guard makes that inner call return at once; otherwise the two lists would keep
    // answering each other.
    m_selectionGuard = true;
    const bool any = coupleTmpl13Selection(changed, other, listWidgetImages->count());
    m_selectionGuard = false;
    butRemove->setEnabled(any);
}

void Tmpl13Dialog::on_listWidgetImages_itemSelectionChanged()
{
    coupleSelection(listWidgetImages, listWidgetTexts);
}

void Tmpl13Dialog::on_listWidgetTexts_itemSelectionChanged()
{
    coupleSelection(listWidgetTexts, listWidgetImages);
}

// Lets the user change the description of a picture in place. Only the text of the item changes,
// so the pairing by row is untouched.
void Tmpl13Dialog::on_listWidgetTexts_itemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    bool ok = false;
    const QString text =
        modalGetText(this, tr("Popis obrázku"), tr("Popis obrázku:"), QLineEdit::Normal, item->text(), &ok);
    // The text is taken over only when the input was confirmed. An empty text is accepted then,
    // while cancelling keeps the old description.
    if (ok)
        item->setText(text);
}

} // namespace zt
