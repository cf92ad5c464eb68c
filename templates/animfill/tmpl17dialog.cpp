/*
 * Builds and runs the configuration dialog of the animated fill-in exercise. The constructor makes
 * the widgets first, hands some of them to a choice editor and then connects the signals; the
 * first show loads an existing file. Values travel both ways through a Tmpl17Config: reading
 * spreads one over the widgets and font and colour members, and saving gathers a fresh one from
 * them and turns it into text. The marked words and their choice groups live in the choice editor,
 * so the slots about them only pass the event on.
 */
#include "templates/animfill/tmpl17dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/files/userfiles.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "templates/frame/configformwidgets.h"
#include "templates/frame/configwrite.h"
#include "templates/animfill/tmpl17choices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The row and its widgets start without a parent. Adding the row to a layout that is already
// installed on a widget gives them that widget as parent, so a returned row has to be added
// somewhere or nothing owns it.
QHBoxLayout *tmpl17dialogRow(const QString &name, std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(name);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return row;
}

QLabel *tmpl17dialogLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

// The fixed policy holds the button at its size hint and the maximum caps that at 26 by 26, so an
// icon or a colour can be shown without the row growing.
QPushButton *tmpl17dialogSmall(const QString &name, const QString &toolTip)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMaximumSize(26, 26);
    return button;
}

} // namespace

Tmpl17Dialog::Tmpl17Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigPageDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl17"), QStringLiteral("tmpl17_sample.xml"),
                            QStringLiteral("pages/instmpl17cfg.html"), parent),
      m_home(home)
{
    // The starting fonts come from a default Tmpl17Config, the same object the reader starts from,
    // so a new exercise and a file that lacks a font begin alike.
    const Tmpl17Config defaults;
    m_hdrFont = defaults.titleFont;
    m_todoFont = defaults.taskFont;
    m_questionFont = defaults.questionFont;
    m_imageTitle = tr("Zvol obrázek");
    m_imageFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    setColourTitles(tr("Zvol barvu pozadí"), tr("Zvol barvu nadpisu"), tr("Zvol barvu písma"));

    // The editor works on the dialog's own widgets through these pointers, so they can be filled
    // in only after setupUi has created the widgets.
    Tmpl17ChoiceWidgets widgets;
    setupUi();
    widgets.question = questionEdit;
    widgets.add = addChoiceBut;
    widgets.table = choicesTableView;
    widgets.animation = animationComboBox;
    widgets.font = selChoiceFontBut;
    widgets.background = selChoiceBgColorBut;
    // Made before the signals are connected, because most of the choice slots use m_choices
    // without testing it.
    m_choices = new Tmpl17ChoiceEditor(this, exerciseDir(), widgets);
    connectFormSlots();
    setupFrameButtons(keybButton, prevButton);
    m_choices->setupWidgets();
    setHdrColor(Qt::black);
    setTodoColor(Qt::black);
    // The task's buttons and OK carry their own names; the frame's handlers serve them.
    connect(selTodoFontBut, &QPushButton::clicked, this, &Tmpl17Dialog::chooseTodoFont);
    connect(selTodoCol, &QPushButton::clicked, this, &Tmpl17Dialog::chooseTodoColour);
    connect(okBut, &QPushButton::clicked, this, &Tmpl17Dialog::saveIfAllowed);
    // Clearing the line edit is enough to drop the picture, since config() takes the path from
    // that text when saving.
    connect(clearBgImgBut, &QPushButton::clicked, bgImgEdit, &QLineEdit::clear);
    connect(clearBgChArea, &QPushButton::clicked, bgChAreaEdit, &QLineEdit::clear);
    // Called by hand because the cursor has not moved yet; the editor thus learns of the starting
    // position.
    on_questionEdit_cursorPositionChanged();
}

Tmpl17Dialog::~Tmpl17Dialog() = default;

// Creates the widgets and layouts only; signals are connected later in the constructor. Each outer
// layout is installed on its dialog or group box before the rows are added, which is how the
// parentless widgets from the helpers get their owner.
void Tmpl17Dialog::setupUi()
{
    // A name that was set earlier is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Tmpl17Dialog"));
    resize(700, 500);
    setMinimumSize(600, 400);
    setWindowTitle(tr("Animované doplňování"));

    auto *verticalLayout_3 = new QVBoxLayout(this);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    topGroupBox = new QGroupBox;
    topGroupBox->setObjectName(QStringLiteral("topGroupBox"));
    // With a fixed height here, extra height in an enlarged dialog goes to the choices group
    // below.
    topGroupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *verticalLayout_5 = new QVBoxLayout(topGroupBox);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout_5->addLayout(verticalLayout);

    bgImgEdit = configEdit(QStringLiteral("bgImgEdit"), tr("Obrázek na pozadí"), true);
    selBgImg = configButton(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí"));
    clearBgImgBut = configResetButton(QStringLiteral("clearBgImgBut"), tr("Smazat pozadí"));
    clearBgImgBut->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    clearBgImgBut->setWhatsThis(tr("Smaže cestu k obrázku na pozadí."));
    verticalLayout->addLayout(tmpl17dialogRow(QStringLiteral("horizontalLayout"),
                                              {tmpl17dialogLabel(QStringLiteral("bgLabel"), tr("Pozadí:")), bgImgEdit,
                                               selBgImg, clearBgImgBut}));

    bgChAreaEdit = configEdit(QStringLiteral("bgChAreaEdit"), tr("Obrázek výřezu"), false);
    selBgChArea = configButton(QStringLiteral("selBgChArea"), tr("Vyber"), tr("Vybrat obrázek"));
    clearBgChArea = configResetButton(QStringLiteral("clearBgChArea"), tr("Smazat obrázek"));
    clearBgChArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalLayout->addLayout(tmpl17dialogRow(QStringLiteral("horizontalLayout_6"),
                                              {tmpl17dialogLabel(QStringLiteral("label_2"), tr("Výřez:")),
                                               bgChAreaEdit, selBgChArea, clearBgChArea}));

    hdrText = configEdit(QStringLiteral("hdrText"), tr("Nadpis zobrazený v horní části cvičení"), false);
    selHdrFont = configButton(QStringLiteral("selHdrFont"), tr("Písmo"), tr("Písmo nadpisu"));
    selHdrCol = tmpl17dialogSmall(QStringLiteral("selHdrCol"), QString());
    verticalLayout->addLayout(tmpl17dialogRow(QStringLiteral("horizontalLayout_5"),
                                              {tmpl17dialogLabel(QStringLiteral("label"), tr("Nadpis:")), hdrText,
                                               selHdrFont, selHdrCol}));

    todoEdit = configEdit(QStringLiteral("todoEdit"), tr("Úkol zobrazený pod napisem"), false);
    selTodoFontBut = configButton(QStringLiteral("selTodoFontBut"), tr("Písmo"), tr("Písmo úkolu"));
    // The object name differs from the member name, so a lookup by name has to use
    // selTodoFontColorBut. The constructor connects this button through its pointer.
    selTodoCol = tmpl17dialogSmall(QStringLiteral("selTodoFontColorBut"), QString());
    verticalLayout->addLayout(tmpl17dialogRow(QStringLiteral("horizontalLayout_2"),
                                              {tmpl17dialogLabel(QStringLiteral("hdrlabel"), tr("Úkol:")), todoEdit,
                                               selTodoFontBut, selTodoCol}));

    QLabel *todoLabel = tmpl17dialogLabel(QStringLiteral("todoLabel"), tr("Otázka:"));
    todoLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    shuffle = new QCheckBox(tr("Míchat odpovědi"));
    shuffle->setObjectName(QStringLiteral("shuffle"));
    verticalLayout->addLayout(tmpl17dialogRow(QStringLiteral("horizontalLayout_8"), {todoLabel, shuffle}));

    questionEdit = new QTextEdit;
    questionEdit->setObjectName(QStringLiteral("questionEdit"));
    questionEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    questionEdit->setMaximumHeight(100);
    // The 14 points are for typing in the box. The font that goes into the file is m_questionFont,
    // which is held separately.
    QFont questionBoxFont = questionEdit->font();
    questionBoxFont.setPointSize(14);
    questionEdit->setFont(questionBoxFont);
    chngQuestionFontBut = configButton(QStringLiteral("chngQuestionFontBut"), tr("Písmo"));
    resetAllChoicesBut = configButton(QStringLiteral("resetAllChoicesBut"), tr("Reset všech voleb"));
    resetSelChoiceBut = configButton(QStringLiteral("resetSelChoiceBut"), tr("Reset ozn. volby"));
    auto *verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Only the top and bottom margins become 5; the side margins stay as the style gave them.
    const QMargins margins = verticalLayout_2->contentsMargins();
    verticalLayout_2->setContentsMargins(margins.left(), 5, margins.right(), 5);
    verticalLayout_2->addWidget(chngQuestionFontBut);
    verticalLayout_2->addWidget(resetAllChoicesBut);
    verticalLayout_2->addWidget(resetSelChoiceBut);
    auto *horizontalLayout_3 = tmpl17dialogRow(QStringLiteral("horizontalLayout_3"), {questionEdit});
    horizontalLayout_3->addLayout(verticalLayout_2);
    verticalLayout->addLayout(horizontalLayout_3);
    verticalLayout_3->addWidget(topGroupBox);

    choicesGroup = new QGroupBox(tr("Volby"));
    choicesGroup->setObjectName(QStringLiteral("choicesGroup"));
    auto *verticalLayout_6 = new QVBoxLayout(choicesGroup);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    auto *verticalLayout_4 = new QVBoxLayout;
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_6->addLayout(verticalLayout_4);
    addChoiceBut = new QPushButton;
    addChoiceBut->setObjectName(QStringLiteral("addChoiceBut"));
    addChoiceBut->setFlat(true);
    // Without focus on click, the keyboard focus stays where it was, for instance in the question
    // box with its cursor.
    addChoiceBut->setFocusPolicy(Qt::NoFocus);
    QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fixed.setHorizontalStretch(26);
    fixed.setVerticalStretch(26);
    addChoiceBut->setSizePolicy(fixed);
    addChoiceBut->setMaximumSize(26, 26);
    addChoiceBut->setIconSize(QSize(26, 26));
    animationLabel = tmpl17dialogLabel(QStringLiteral("animationLabel"), tr("Animace:"));
    animationComboBox = new QComboBox;
    animationComboBox->setObjectName(QStringLiteral("animationComboBox"));
    selChoiceFontBut = tmpl17dialogSmall(QStringLiteral("selChoiceFontBut"), tr("Písmo"));
    selChoiceFontBut->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/text.png")));
    choiceBgLabel = tmpl17dialogLabel(QStringLiteral("choiceBgLabel"), tr("Pozadí:"));
    choiceBgLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    selChoiceBgColorBut = tmpl17dialogSmall(QStringLiteral("selChoiceBgColorBut"), QString());
    auto *horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->addWidget(addChoiceBut);
    // Two expanding spacers share the free width: the add button stays at the left, the animation
    // choice sits in the middle and the font and background buttons go to the right.
    horizontalLayout_4->addItem(new QSpacerItem(30, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_4->addWidget(animationLabel);
    horizontalLayout_4->addWidget(animationComboBox);
    horizontalLayout_4->addItem(new QSpacerItem(30, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_4->addWidget(selChoiceFontBut);
    horizontalLayout_4->addWidget(choiceBgLabel);
    horizontalLayout_4->addWidget(selChoiceBgColorBut);
    verticalLayout_4->addLayout(horizontalLayout_4);
    choicesTableView = new QTableView;
    choicesTableView->setObjectName(QStringLiteral("choicesTableView"));
    // Rows cannot be selected, so the editor is told of a click through
    // on_choicesTableView_clicked and not through a selection.
    choicesTableView->setSelectionMode(QAbstractItemView::NoSelection);
    // Lets a column become as narrow as 7 pixels, which the style's usual minimum could prevent.
    choicesTableView->horizontalHeader()->setMinimumSectionSize(7);
    choicesTableView->verticalHeader()->setVisible(false);
    verticalLayout_4->addWidget(choicesTableView);
    verticalLayout_3->addWidget(choicesGroup);

    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    prevButton = configButton(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"));
    okBut = configButton(QStringLiteral("okBut"), tr("OK"));
    auto *horizontalLayout_7 = new QHBoxLayout;
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    horizontalLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_7->addWidget(keybButton);
    horizontalLayout_7->addWidget(prevButton);
    horizontalLayout_7->addWidget(okBut);
    verticalLayout_3->addLayout(horizontalLayout_7);
}

// The file is read at the first show and not in the constructor, so its messages appear over a
// dialog that is being shown. A missing file is no error: the defaults stay.
void Tmpl17Dialog::showEvent(QShowEvent *event)
{
    ConfigPageDialogFrame::showEvent(event);
    if (m_readDone)
        return;
    // Set before reading, because the reader's message boxes run their own event loop and another
    // show event could arrive meanwhile. It also keeps a later show from overwriting what the user
    // has typed.
    m_readDone = true;
    if (QFile::exists(configPath()))
        readConfigFile();
}

// Takes a snapshot of the current state. No widget holds headerTop, so it stays at its default: a
// title the wizard wrote at 0 is at 10 after a save from here.
Tmpl17Config Tmpl17Dialog::config() const
{
    Tmpl17Config c;
    c.background = bgImgEdit->text();
    c.titleFont = m_hdrFont;
    c.titleColor = m_hdrColor;
    c.title = hdrText->text();
    c.taskFont = m_todoFont;
    c.taskColor = m_todoColor;
    c.task = todoEdit->text();
    c.questionFont = m_questionFont;
    c.shuffle = shuffle->isChecked();
    c.questionContent = m_choices->questionContent();
    c.choiceArea = bgChAreaEdit->text();
    return c;
}

// No value is refused here, so the result is always true; the bool is there for callers that can
// be told to stop.
bool Tmpl17Dialog::buildConfigXml(QString &text)
{
    text = buildTmpl17Xml(config());
    return true;
}

// The text is built inside the callback, so it holds the values of the moment writeConfigText asks
// for it. The target is the same configPath() that readConfigFile reads.
bool Tmpl17Dialog::writeConfigFile()
{
    return writeConfigText(
        this, configPath(), [this](QString &text) { return buildConfigXml(text); },
        ConfigWriteFailure{tr("Nelze zapsat soubor %1:\n%2"), true});
}

// Fills the dialog even when reading stopped half way, so the part that was read is not lost. The
// return value tells whether the whole file was read; showEvent ignores it, and m_readFailed keeps
// the outcome for later.
bool Tmpl17Dialog::readConfigFile()
{
    Tmpl17Config c;
    Tmpl17ReadResult read;
    // Ids go on from the editor's last one, so read groups cannot clash with earlier ones. With a
    // last id of 3, a file with two groups gets 4 and 5, and load() is given 5 to continue from.
    int lastId = m_choices->lastId();
    const bool whole = readTmpl17Xml(configPath(), c, read, lastId);
    // What did not read stays at its default in the dialog: OK asks before
    // it writes that over the file.
    m_readFailed = !whole;
    bgImgEdit->setText(c.background);
    setHdrColor(c.titleColor);
    m_hdrFont = c.titleFont;
    hdrText->setText(c.title);
    setTodoColor(c.taskColor);
    m_todoFont = c.taskFont;
    todoEdit->setText(c.task);
    m_questionFont = c.questionFont;
    shuffle->setChecked(c.shuffle);
    m_choices->load(read, lastId);
    bgChAreaEdit->setText(c.choiceArea);
    // Messages come after all the fields are set, so the user sees the loaded state behind them.
    // Warnings may appear for a file that was read whole; the error follows them only when reading
    // stopped.
    for (const QString &warning : read.warnings)
        modalWarning(this, tr("Chyba"), warning);
    if (!whole)
        modalCritical(this, tr("Chyba"), read.error);
    return whole;
}

// The parts are joined as plain text, so mediaBaseDir has to return a path that ends with a
// separator.
QString Tmpl17Dialog::userImagesFolder() const
{
    return mediaBaseDir(m_home) + QStringLiteral("swf/images/user_images");
}

// Cancelling the file choice leaves the field as it was. After that the field is always
// overwritten: with the new path, or with an empty text when the file is refused or no copy could
// be stored.
void Tmpl17Dialog::chooseBackgroundPicture()
{
    const QString chosen = chooseFile(tr("Zvol obrázek pozadí"), lastImageFolder(), m_imageFilter);
    if (chosen.isEmpty())
        return;
    // Read once, without following a link and only as a regular file (a FIFO
    // named like a picture would hold the dialog forever); a refused file was
    // told and is not taken.
    const OpenedUserFile source = openUserFileOrWarn(chosen);
    if (!source.isOpen()) {
        bgImgEdit->setText(QString());
        return;
    }
    const QImage image = readUserImage(source);
    QString result;
    // The question is asked only for a picture that could be decoded. A null image skips it and
    // takes the import branch, as does the answer No.
    if (!image.isNull()
        && modalWarning(this, tr("Vkládání obrázku pozadí"), tr("Rozšířit vpravo o bílý pruh pod tlačítky?"),
                        QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes) {
        // The picture is fitted into 900 by 768 with its proportions kept, which leaves at least
        // 224 of the 1124 pixels free at the right. A 1600 by 1200 picture becomes 900 by 675, so
        // 93 rows below it stay white too; a 600 by 1024 one becomes 450 by 768.
        const QImage scaled = image.scaled(900, 768, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage wide(1124, 768, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so the fill must come before drawing. Transparent
        // parts of the picture also end up on white.
        wide.fill(Qt::white);
        {
            // The inner block ends the painter, and with it the painting on the image, before the
            // image is passed on to be saved.
            QPainter painter(&wide);
            painter.drawImage(0, 0, scaled);
        }
        const QString folder = userImagesFolder();
        // If the folder cannot be made or the copy is not saved, result stays empty.
        if (makePathGrantingAccess(folder)) {
            const QString saved = saveImageCopyAsPng(QFileInfo(chosen).fileName(), wide, QDir(folder));
            // The path is stored relative to the exercise folder, so it still holds when the
            // folder tree is moved as a whole.
            if (!saved.isEmpty())
                result = exerciseDir().relativeFilePath(saved);
        }
    } else {
        // Here the picture is meant for the full 1124 by 768 area and its proportions are not
        // kept.
        result = importImage(chosen, exerciseDir(), QSize(1124, 768), Qt::IgnoreAspectRatio);
    }
    bgImgEdit->setText(result);
}

void Tmpl17Dialog::on_selBgChArea_clicked()
{
    choosePictureInto(bgChAreaEdit, tr("Zvol obrázek pozadí výřezu"), m_imageFilter);
}

// Changes only the font kept for the file, which config() picks up at the next save; the question
// box is not restyled here.
void Tmpl17Dialog::on_chngQuestionFontBut_clicked()
{
    chooseFont(m_questionFont, this);
}

// The test lets this slot run while there is no editor yet. The slots below without such a test
// need m_choices to be set.
void Tmpl17Dialog::on_questionEdit_cursorPositionChanged()
{
    if (m_choices)
        m_choices->cursorMoved();
}

void Tmpl17Dialog::on_resetAllChoicesBut_clicked()
{
    m_choices->resetAll();
}

void Tmpl17Dialog::on_resetSelChoiceBut_clicked()
{
    m_choices->resetSelected();
}

void Tmpl17Dialog::on_choicesTableView_clicked(const QModelIndex &index)
{
    m_choices->tableClicked(index);
}

void Tmpl17Dialog::on_addChoiceBut_clicked()
{
    m_choices->addChoice();
}

void Tmpl17Dialog::on_selChoiceBgColorBut_clicked()
{
    m_choices->chooseBackground(tr("Zvol barvu pozadí"));
}

// Qt also sends this signal when code changes the index, and with -1 when the box is left without
// a current item; the index is passed on unchecked, so animationChanged has to cope with both.
void Tmpl17Dialog::on_animationComboBox_currentIndexChanged(int index)
{
    if (m_choices)
        m_choices->animationChanged(index);
}

// This concerns the font of a choice group, which Tmpl17ReadGroup holds per group, and leaves
// m_questionFont alone.
void Tmpl17Dialog::on_selChoiceFontBut_clicked()
{
    m_choices->chooseGroupFont();
}

} // namespace zt
