/*
 * Runs the quiz configuration dialog: a form for the whole page above a table with one row per
 * question. Questions are heap records listed in m_questions, and the cell widgets get pointers
 * into them, so the model itself supplies little more than the row count, captions and one
 * highlight. A file travels through a Tmpl11Config: loadConfig spreads what was read over form and
 * records, config() gathers it again and writeConfigFile checks and writes that snapshot. Cell
 * widgets also depend on row number, neighbours, categories and the title page switch, so a
 * handler that changes one of these has to call setRowWidgets for the rows concerned.
 */
#include "templates/quiz/tmpl11dialog.h"

#include "common/dialogs/checkboxesdialog.h"
#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/configxml.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/rowarrows.h"
#include "common/widgets/centerwidget.h"
#include "common/widgets/checkboxval.h"
#include "common/widgets/fileselect.h"
#include "common/widgets/lineeditval.h"
#include "common/widgets/rememberedheader.h"
#include "common/widgets/stringcombobox.h"
#include "config/userpreffunctions.h"
#include "templates/frame/configformwidgets.h"
#include "templates/frame/tmpl11answervaluecombobox.h"
#include "templates/quiz/tmpl11question.h"
#include "templates/quiz/tmpl11titpg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace zt {

namespace {

// What holds for every quiz dialog of this run of the program: its size, the
// question table's header and the font last given to all questions and answers.
QSize &tmpl11dialogSize()
{
    // -1 by -1 stands for no remembered size. The constructor tests both sides for this and then
    // works out a size from the screen; resizeEvent overwrites the value from then on.
    static QSize size(-1, -1);
    return size;
}

QByteArray &tmpl11dialogHeaderState()
{
    // The constructor hands out the address of this array, so it has to outlive the single dialog.
    static QByteArray state;
    return state;
}

QFont &tmpl11dialogAllFont()
{
    // Starts as the application's default font. on_selAllFonts_clicked lets the user edit it in
    // place, so the next call in the same run begins with the last choice.
    static QFont font;
    return font;
}

// The order is the order of the columns on screen, from 0 for delete to 13 for down, which makes
// Tmpl11Columns 14. The width list in the constructor, the number 11 in setHighlightedRow and the
// loop from image to video in fitColumns rely on this order.
enum Tmpl11Column {
    Tmpl11ColDelete,
    Tmpl11ColValue,
    Tmpl11ColCategory,
    Tmpl11ColText,
    Tmpl11ColImage,
    Tmpl11ColImage2,
    Tmpl11ColSound,
    Tmpl11ColVideo,
    Tmpl11ColMultiple,
    Tmpl11ColQuestionVertical,
    Tmpl11ColAnswersVertical,
    Tmpl11ColAnswers,
    Tmpl11ColUp,
    Tmpl11ColDown,
    Tmpl11Columns
};

// The box is made without a parent; it gets one through the layout it is put into, and with it an
// owner.
QCheckBox *tmpl11dialogCheck(const QString &name, const QString &text, bool checked, bool enabled)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(checked);
    box->setEnabled(enabled);
    return box;
}

// Takes over the image and deletes it, so the pointer must not be null and must not be used after
// the call.
QPixmap tmpl11dialogPixmap(QImage *image)
{
    const QPixmap pixmap = QPixmap::fromImage(*image);
    delete image;
    return pixmap;
}

} // namespace

// Keeps the pointer to the dialog's list and copies nothing, so the list must outlive the model.
Tmpl11DialogModel::Tmpl11DialogModel(const QList<Tmpl11QuestionData *> *questions) : m_questions(questions) {}

Tmpl11DialogModel::~Tmpl11DialogModel() = default;

QModelIndex Tmpl11DialogModel::index(int row, int column, const QModelIndex &) const
{
    // No range check and no internal pointer: row and column alone identify a cell of this flat
    // table.
    return createIndex(row, column, nullptr);
}

QModelIndex Tmpl11DialogModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int Tmpl11DialogModel::rowCount(const QModelIndex &) const
{
    // Read live from the list. A record may therefore be added or taken only between the begin and
    // end calls of the model, or before the model is attached to a view.
    return m_questions->size();
}

int Tmpl11DialogModel::columnCount(const QModelIndex &) const
{
    return Tmpl11Columns;
}

QVariant Tmpl11DialogModel::data(const QModelIndex &index, int role) const
{
    // What the cells show comes from their widgets, so the background is the one role answered.
    // The test for m_highlighted >= 0 matters because an invalid index has row -1, which would
    // otherwise match the -1 that means no highlight.
    if (role == Qt::BackgroundRole && index.row() == m_highlighted && m_highlighted >= 0)
        return QBrush(Qt::yellow);
    return QVariant();
}

QVariant Tmpl11DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The delete, answers and arrow columns fall to the default below and get no caption.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Tmpl11ColValue:
        return tr("Body");
    case Tmpl11ColCategory:
        return tr("Kategorie");
    case Tmpl11ColText:
        return tr("Text");
    case Tmpl11ColImage:
        return tr("Obrázek");
    case Tmpl11ColImage2:
        return tr("Obrázek 2");
    case Tmpl11ColSound:
        return tr("Zvuk");
    case Tmpl11ColVideo:
        return tr("Video");
    case Tmpl11ColMultiple:
        return tr("Více ok");
    case Tmpl11ColQuestionVertical:
        return tr("Otázky vert.");
    case Tmpl11ColAnswersVertical:
        return tr("Odp. vert.");
    default:
        return QVariant();
    }
}

void Tmpl11DialogModel::setHighlightedRow(int row)
{
    // The old row is kept so that it can be announced too and lose its yellow. m_highlighted has
    // to change before the signals, because the views ask data() again in answer to them. Either
    // row may be -1 and is then skipped.
    const int previous = m_highlighted;
    m_highlighted = row;
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 11));
    if (previous >= 0)
        emit dataChanged(index(previous, 0), index(previous, 11));
}

void Tmpl11DialogModel::layoutChangedNow()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

// The order of steps matters. The form is built first because loading writes into its widgets; the
// file is loaded before the model exists, so its questions can be appended without row notices;
// the row widgets come last, as they need the model, the captions and the arrow pictures.
Tmpl11Dialog::Tmpl11Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent,
                           bool is24)
    : ConfigPageDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl11"), tmpl11ConfigFileName(is24),
                            QStringLiteral("pages/instmpl11cfg.html"), parent),
      m_is24(is24)
{
    // The fonts come from a default Tmpl11Config, so that a new dialog and a new configuration
    // start alike.
    const Tmpl11Config defaults;
    m_hdrFont = defaults.headerFont;
    m_todoFont = defaults.taskFont;
    setupForm();
    // setupForm makes these five disabled for both templates. The casts give the list a single
    // element type, which the loop needs.
    if (m_is24) {
        for (QWidget *widget : {static_cast<QWidget *>(modeES5SpinBox), static_cast<QWidget *>(cbRandQuest),
                                static_cast<QWidget *>(cbRandAnsw), static_cast<QWidget *>(cbPointsEval),
                                static_cast<QWidget *>(cbTextEval)})
            widget->setEnabled(true);
        cbScore->setText(tr("Panel"));
    }
    adjustComboBox(cbAllotCnt);
    // The old quiz players have no title page.
    if (playerPage.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive))
        cbTitlePage->setEnabled(false);
    connectFormSlots();
    setupFrameButtons(keybButton, prevButton);
    // A board that fails its check, or a file that cannot be written, is
    // told and shows no preview.
    setPreviewAfterWrittenFile();
    const QSize remembered = tmpl11dialogSize();
    if (remembered.width() >= 0 && remembered.height() >= 0) {
        resize(remembered);
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The form's 800 pixels leave the table's text and file columns a
        // few letters each (a file's name shows as its extension): wider
        // where the screen has the room, so that the names show.
        const QRect room = screen->availableGeometry();
        // On a screen with 1920 by 1040 pixels of room, the width is min(1300, max(800, 1880)) =
        // 1300 and the height min(560, max(467, 960)) = 560. With a room 1024 pixels wide the
        // width becomes 984.
        resize(std::min(1300, std::max(width(), room.width() - 40)), std::min(560, std::max(height(), room.height() - 80)));
    }

    // Set before loadConfig; after it, these calls would replace the colours taken from the file.
    setBgColor(Qt::white);
    setHdrColor(Qt::black);
    setTodoColor(Qt::black);
    // These texts have to be set before the first setRowWidgets, which passes them to the file
    // choosers of the row.
    m_imageCaption = tr("Zvol obrázek");
    m_imageFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    m_soundCaption = tr("Zvol zvukový soubor");
    m_soundFilter = tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");
    m_videoCaption = tr("Zvol video soubor");
    m_videoFilter = tr("Video soubory (*.avi *.AVI *.mpg *.MPG)");

    // A folder without the file is a new exercise: no message, and the table starts empty.
    if (QFile::exists(configPath()))
        loadConfig();

    // From here on the view sees the list through the model, and changes to the number of
    // questions need the begin and end calls.
    m_model = new Tmpl11DialogModel(&m_questions);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    // The arrow columns are 18 pixels wide, which can be less than the minimum a style sets for
    // header sections.
    m_table->horizontalHeader()->setMinimumSectionSize(10);
    rememberHeaderLayout(m_table->horizontalHeader(), &tmpl11dialogHeaderState(),
                         {24, 42, 100, 200, 100, 100, 100, 100, 41, 70, 70, 74, 18, 18});
    connect(m_table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl11Dialog::slot_vsbRangeChanged);
    QImage *up = nullptr;
    QImage *down = nullptr;
    makeRowArrowImages(&up, &down);
    // The faded copies are made first, because tmpl11dialogPixmap deletes the images it converts.
    m_upDisabled = QPixmap::fromImage(fadedGrayImage(*up));
    m_downDisabled = QPixmap::fromImage(fadedGrayImage(*down));
    m_up = tmpl11dialogPixmap(up);
    m_down = tmpl11dialogPixmap(down);

    for (int row = 0; row < m_questions.size(); ++row)
        setRowWidgets(row);
    // Without a title page setRowWidgets puts nothing into this column, so it stays hidden until
    // the page is switched on.
    m_table->setColumnHidden(Tmpl11ColCategory, !cbTitlePage->isChecked());
}

Tmpl11Dialog::~Tmpl11Dialog()
{
    // The cell widgets point into the questions: they go first.
    m_table->setModel(nullptr);
    // The dialog owns the records. The list is emptied as well, so that the model, which still
    // points to it, finds no dangling entries.
    qDeleteAll(m_questions);
    m_questions.clear();
    // The model was made without a parent, so nothing else deletes it.
    delete m_model;
}

// Builds the widgets for both templates, including those only template 24 enables, so that
// config() and loadConfig can use each of them without asking which template is open. The grid has
// three columns: label, field and switches.
void Tmpl11Dialog::setupForm()
{
    setObjectName(QStringLiteral("Tmpl11Dialog"));
    setWindowTitle(tr("Konfigurátor kvízu"));
    resize(800, 467);
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;

    auto *bgLabel = new QLabel(tr("Pozadí:"));
    bgLabel->setObjectName(QStringLiteral("label_5"));
    bgImg = configEdit(QStringLiteral("bgImg"), tr("Obrázek na pozadí"), true);
    // The same name as the default background of Tmpl11Config.
    bgImg->setText(QStringLiteral("bg1.png"));
    selBgCol = configSwatch(QStringLiteral("selBgCol"));
    auto *bgRow = new QHBoxLayout;
    bgRow->addWidget(bgImg);
    bgRow->addWidget(configButton(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí")));
    bgRow->addWidget(configResetButton(QStringLiteral("clearBgImg"), tr("Smazat pozadí")));
    bgRow->addWidget(selBgCol);
    grid->addWidget(bgLabel, 0, 0);
    grid->addLayout(bgRow, 0, 1);
    cbNumerate = tmpl11dialogCheck(QStringLiteral("cbNumerate"), tr("Číslovat otázky"), true, true);
    cbTime = tmpl11dialogCheck(QStringLiteral("cbTime"), tr("Čas"), true, true);
    cbScore = tmpl11dialogCheck(QStringLiteral("cbScore"), tr("Skóre"), true, true);
    cbSymbols = tmpl11dialogCheck(QStringLiteral("cbSymbols"), tr("Symboly"), true, true);
    auto *switches = new QHBoxLayout;
    for (QCheckBox *box : {cbNumerate, cbTime, cbScore, cbSymbols})
        switches->addWidget(box);
    switches->addStretch();
    grid->addLayout(switches, 0, 2);

    auto *hdrLabel = new QLabel(tr("Nadpis:"));
    hdrLabel->setObjectName(QStringLiteral("label_4"));
    grid->addWidget(hdrLabel, 1, 0);
    grid->addLayout(makeHeaderRow(tr("Nadpis zobrazený v horní části cvičení ")), 1, 1);
    cbAllot = tmpl11dialogCheck(QStringLiteral("cbAllot"), tr("Losování"), false, true);
    cbAllotCnt = new QComboBox;
    cbAllotCnt->setObjectName(QStringLiteral("cbAllotCnt"));
    // Enabled by on_cbAllot_toggled, which also fills the list; until then it has no entries.
    cbAllotCnt->setEnabled(false);
    auto *allotRow = new QHBoxLayout;
    allotRow->addWidget(cbAllot);
    allotRow->addWidget(cbAllotCnt);
    allotRow->addStretch();
    grid->addLayout(allotRow, 1, 2);

    auto *todoLabel = new QLabel(tr("Úkol:"));
    todoLabel->setObjectName(QStringLiteral("label_19"));
    grid->addWidget(todoLabel, 2, 0);
    grid->addLayout(makeTaskRow(), 2, 1);
    // Two players need the title page: on_cbTitlePage_clicked and loadConfig enable the box when
    // that page is on.
    cbTwoPlayers = tmpl11dialogCheck(QStringLiteral("cbTwoPlayers"), tr("2 hráči"), false, false);
    grid->addWidget(cbTwoPlayers, 2, 2);

    auto *extraRow = new QHBoxLayout;
    auto *randomLabel = new QLabel(tr("Náhodné:"));
    randomLabel->setObjectName(QStringLiteral("label_6"));
    cbRandQuest = tmpl11dialogCheck(QStringLiteral("cbRandQuest"), tr("Otázky"), false, false);
    cbRandAnsw = tmpl11dialogCheck(QStringLiteral("cbRandAnsw"), tr("Odpovědi"), false, false);
    auto *evalLabel = new QLabel(tr("Hodnocení:"));
    evalLabel->setObjectName(QStringLiteral("label_3"));
    cbPointsEval = tmpl11dialogCheck(QStringLiteral("cbPointsEval"), tr("Body"), false, false);
    cbTextEval = tmpl11dialogCheck(QStringLiteral("cbTextEval"), tr("Slovní"), false, false);
    auto *modeLabel = new QLabel(tr("Mód:"));
    modeLabel->setObjectName(QStringLiteral("label"));
    modeES5SpinBox = new QSpinBox;
    modeES5SpinBox->setObjectName(QStringLiteral("modeES5SpinBox"));
    // The spin box clamps what it is given, so a mode of 0 from a file shows as 1 and a mode of 9
    // as 6, and that is what config() then returns.
    modeES5SpinBox->setRange(1, 6);
    modeES5SpinBox->setValue(1);
    modeES5SpinBox->setEnabled(false);
    for (QWidget *widget : {static_cast<QWidget *>(randomLabel), static_cast<QWidget *>(cbRandQuest),
                            static_cast<QWidget *>(cbRandAnsw), static_cast<QWidget *>(evalLabel),
                            static_cast<QWidget *>(cbPointsEval), static_cast<QWidget *>(cbTextEval),
                            static_cast<QWidget *>(modeLabel), static_cast<QWidget *>(modeES5SpinBox)})
        extraRow->addWidget(widget);
    extraRow->addStretch();
    grid->addLayout(extraRow, 3, 1, 1, 2);
    outer->addLayout(grid);

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setShowGrid(false);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    outer->addWidget(m_table);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(configButton(QStringLiteral("newQuestButton"), tr("Nová otázka")));
    QPushButton *allFonts =
        configButton(QStringLiteral("selAllFonts"), QString(), tr("Nastaví stejný font pro všechny otázky/odpovědi"));
    allFonts->setIcon(QIcon(*textIconPixmap()));
    buttons->addWidget(allFonts);
    cbTitlePage = tmpl11dialogCheck(QStringLiteral("cbTitlePage"), tr("Titulní strana"), false, true);
    cbTitlePage->setToolTip(tr("NELZE VRÁTIT! Aktivuje obrazovku s výběrem otázek v určených kategoriích"));
    buttons->addWidget(cbTitlePage);
    butConfig = configButton(QStringLiteral("butConfig"), tr("Konfigurovat"), tr("Konfigurace titulní strany"));
    butConfig->setEnabled(false);
    buttons->addWidget(butConfig);
    buttons->addStretch();
    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    buttons->addWidget(keybButton);
    prevButton = configButton(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"));
    buttons->addWidget(prevButton);
    buttons->addWidget(makeCancelButton());
    buttons->addWidget(configButton(QStringLiteral("saveButton"), tr("OK")));
    outer->addLayout(buttons);
}

// Makes all widgets of one row anew; the view deletes a widget that is replaced in its cell. Call
// it after anything the row shows has changed from outside: its record, its number, whether it is
// first or last, the category names or the title page switch.
void Tmpl11Dialog::setRowWidgets(int row)
{
    // The list holds pointers, so adding or swapping questions does not move a record. The
    // addresses given to the widgets below stay good until the record itself is deleted.
    Tmpl11QuestionData *q = m_questions.at(row);
    const QString n = QString::number(row);
    const auto place = [this, row](int column, QWidget *widget) {
        m_table->setIndexWidget(m_model->index(row, column), widget);
    };
    const auto rowButton = [row, &n](QAbstractButton *button, const char *name) {
        button->setObjectName(QLatin1String(name) + n);
        // The number is fixed when the button is made. Once rows shift it no longer fits, which is
        // why rowButDel rebuilds the rows behind the deleted one.
        button->setProperty("r", row);
        return button;
    };

    auto *del = new QToolButton;
    del->setText(QStringLiteral("\u00d7 ") + QString::number(row + 1) + QLatin1Char('.'));
    rowButton(del, "delete_");
    connect(del, &QToolButton::clicked, this, &Tmpl11Dialog::rowButDel);
    place(Tmpl11ColDelete, del);

    // With the title page on, points are chosen from 100 to 500 in hundreds, otherwise from 0 to
    // 20 in ones.
    const bool board = cbTitlePage->isChecked();
    auto *value = board ? new Tmpl11AnswerValueComboBox(q->value, 100, 500, 100)
                        : new Tmpl11AnswerValueComboBox(q->value, 0, 20, 1);
    value->setObjectName(QStringLiteral("value_") + n);
    place(Tmpl11ColValue, value);
    if (board) {
        QStringList names;
        // The names are copied here in the order of m_categories, so the chosen position is the
        // category index. After the categories change, the rows need new boxes.
        for (const Tmpl11Category &category : qAsConst(m_categories))
            names << category.name;
        auto *category = new StringComboBox(&q->category, names);
        category->setObjectName(QStringLiteral("category_") + n);
        place(Tmpl11ColCategory, category);
    }

    auto *textCell = new QWidget;
    auto *textLayout = new QHBoxLayout(textCell);
    textLayout->setSpacing(0);
    textLayout->setContentsMargins(0, 0, 0, 0);
    auto *text = new LineEditVal(&q->text);
    text->setObjectName(QStringLiteral("text_") + n);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    textLayout->addWidget(text);
    auto *font = new QPushButton;
    rowButton(font, "font_");
    font->setIcon(QIcon(*textIconPixmap()));
    font->setIconSize(QSize(22, 22));
    font->setMinimumHeight(26);
    font->setMaximumWidth(26);
    // Keeps the keyboard in the text: Tab skips the font and colour buttons, and a click on them
    // does not take the focus.
    font->setFocusPolicy(Qt::NoFocus);
    connect(font, &QPushButton::clicked, this, &Tmpl11Dialog::rowButSelFont);
    textLayout->addWidget(font);
    auto *colour = new QPushButton;
    rowButton(colour, "color_");
    colour->setFixedWidth(26);
    colour->setMinimumHeight(26);
    colour->setFocusPolicy(Qt::NoFocus);
    setColorButtonStyle(colour, q->color);
    connect(colour, &QPushButton::clicked, this, &Tmpl11Dialog::rowButSelCol);
    textLayout->addWidget(colour);
    place(Tmpl11ColText, textCell);

    // One entry for each media column. Both image columns share one last folder, so a picture
    // chosen in one sets where the other starts.
    const struct {
        FileSelectValue *value;
        const QString *caption;
        QString *last;
        const QString *filter;
        const char *kind;
        int size;
        int column;
        const char *name;
    } files[] = {
        {&q->image, &m_imageCaption, &lastImageFolder(), &m_imageFilter, "images", 1, Tmpl11ColImage, "image_"},
        {&q->image2, &m_imageCaption, &lastImageFolder(), &m_imageFilter, "images", 1, Tmpl11ColImage2, "image2_"},
        {&q->audio, &m_soundCaption, &lastAudioFolder(), &m_soundFilter, "audio", 0, Tmpl11ColSound, "sound_"},
        {&q->video, &m_videoCaption, &lastVideoFolder(), &m_videoFilter, "video", 0, Tmpl11ColVideo, "video_"},
    };
    for (const auto &file : files) {
        // The size factor is 1 for pictures and 0 for sound and video, so the last two arguments
        // are 1600 and 1200 for a picture and 0 and 0 for the others.
        auto *chooser = new FileSelect(file.value, *file.caption, file.last, *file.filter, exerciseDir(),
                                       QLatin1String(file.kind), file.size * 1600, file.size * 1200);
        chooser->setObjectName(QLatin1String(file.name) + n);
        place(file.column, chooser);
    }

    const struct {
        bool *value;
        int column;
        const char *name;
    } checks[] = {
        {&q->multiple, Tmpl11ColMultiple, "multiple_"},
        {&q->questionVertical, Tmpl11ColQuestionVertical, "questionVertical_"},
        {&q->answersVertical, Tmpl11ColAnswersVertical, "answersVertical_"},
    };
    for (const auto &check : checks) {
        auto *box = new CheckBoxVal(check.value);
        rowButton(box, check.name);
        // Only this box has a consequence beyond its own flag: clearing it may leave too many
        // right answers, which the slot sorts out.
        if (check.value == &q->multiple)
            connect(box, &QCheckBox::toggled, this, &Tmpl11Dialog::rowMultipleToggled);
        place(check.column, new CenterWidget(box, 0));
    }

    auto *answers = new QToolButton;
    answers->setText(tr("Odpovědi"));
    rowButton(answers, "answers_");
    connect(answers, &QToolButton::clicked, this, &Tmpl11Dialog::rowButAnswers);
    place(Tmpl11ColAnswers, answers);

    // A single question is both first and last, so both its arrows are off. Since this depends on
    // the list's size, the old last row has to be rebuilt when one is added behind it.
    const bool first = row == 0;
    const bool last = row + 1 == m_questions.size();
    auto *up = new QToolButton;
    rowButton(up, "up_");
    up->setIcon(QIcon(first ? m_upDisabled : m_up));
    up->setEnabled(!first);
    connect(up, &QToolButton::clicked, this, &Tmpl11Dialog::rowButUp);
    place(Tmpl11ColUp, up);
    auto *down = new QToolButton;
    rowButton(down, "down_");
    down->setIcon(QIcon(last ? m_downDisabled : m_down));
    down->setEnabled(!last);
    connect(down, &QToolButton::clicked, this, &Tmpl11Dialog::rowButDw);
    place(Tmpl11ColDown, down);
}

// The sender is passed along because, during rowButDel, it is the delete button of this very row,
// and its click is still being handled.
void Tmpl11Dialog::clearRowWidgets(int row)
{
    clearTmpl11RowWidgets(m_table, row, sender());
}

void Tmpl11Dialog::showRow(int row)
{
    showTmpl11Row(m_table, row);
}

// Makes sense only inside a slot called by a signal, as sender() is null otherwise. The callers
// take a negative result as no row and do nothing.
int Tmpl11Dialog::senderRow() const
{
    return tmpl11SenderRow(sender(), m_questions.size());
}

// Adds and removes at the end only, so a chosen count that is still possible stays chosen: going
// from 7 to 5 questions removes "7" and "6" and leaves a chosen "3". With no questions the single
// entry "1" remains.
void Tmpl11Dialog::updateAllotCounts()
{
    const int n = qMax(1, int(m_questions.size()));
    while (cbAllotCnt->count() > n)
        cbAllotCnt->removeItem(cbAllotCnt->count() - 1);
    while (cbAllotCnt->count() < n)
        cbAllotCnt->addItem(QString::number(cbAllotCnt->count() + 1));
}

void Tmpl11Dialog::resizeEvent(QResizeEvent *event)
{
    // Written at every resize, so the next quiz dialog of this run opens at the size this one had
    // last.
    tmpl11dialogSize() = event->size();
    ConfigPageDialogFrame::resizeEvent(event);
    // The text and media columns share what the fixed columns leave.
    fitColumns();
}

// The range changes when rows begin or cease to overflow the table, and the scroll bar then takes
// or gives back width.
void Tmpl11Dialog::slot_vsbRangeChanged(int, int)
{
    fitColumns();
}

// Settles the narrow columns first, then subtracts their widths from the table and shares out the
// remainder, so a new column of fixed width has to be added to the list being subtracted.
void Tmpl11Dialog::fitColumns()
{
    QHeaderView *header = m_table->horizontalHeader();
    m_table->resizeColumnToContents(Tmpl11ColDelete);
    // Takes four pixels off the fitted width, 30 becoming 26, but leaves a column below 20 as it
    // is.
    if (header->sectionSize(Tmpl11ColDelete) >= 20)
        header->resizeSection(Tmpl11ColDelete, header->sectionSize(Tmpl11ColDelete) - 4);
    if (!m_table->isColumnHidden(Tmpl11ColCategory))
        m_table->resizeColumnToContents(Tmpl11ColCategory);
    // The captions of the narrow columns are read whole, whatever the
    // remembered widths.
    for (int column : {Tmpl11ColValue, Tmpl11ColMultiple, Tmpl11ColQuestionVertical, Tmpl11ColAnswersVertical}) {
        const int caption = header->sectionSizeHint(column);
        if (!m_table->isColumnHidden(column) && header->sectionSize(column) < caption)
            header->resizeSection(column, caption);
    }
    int w = m_table->contentsRect().width();
    for (int column : {Tmpl11ColDelete, Tmpl11ColValue, Tmpl11ColCategory, Tmpl11ColMultiple,
                       Tmpl11ColQuestionVertical, Tmpl11ColAnswersVertical, Tmpl11ColAnswers, Tmpl11ColUp,
                       Tmpl11ColDown}) {
        if (!m_table->isColumnHidden(column))
            w -= header->sectionSize(column);
    }
    // The contents rectangle includes the strip of the scroll bar, so its width comes off too. A
    // maximum other than 0 means that the rows overflow.
    if (m_table->verticalScrollBar()->maximum() != 0)
        w -= m_table->verticalScrollBar()->sizeHint().width();
    // A fifth for each of the four file columns, the rest for the text.
    const int f = w / 5;
    // The text column also takes what the integer division drops: with 752 pixels left, f is 150
    // and the text gets 752 - 600 = 152.
    header->resizeSection(Tmpl11ColText, w - 4 * f);
    for (int column = Tmpl11ColImage; column <= Tmpl11ColVideo; ++column)
        header->resizeSection(column, f);
}

// Returns a snapshot independent of the dialog: the questions are copied by value, so later edits
// do not reach it.
Tmpl11Config Tmpl11Dialog::config() const
{
    Tmpl11Config c;
    c.is24 = m_is24;
    putPageLook(c);
    c.allot = cbAllot->isChecked();
    // An empty combo box gives 0. That does no harm, because the count is written only with allot,
    // and ticking that box fills the list.
    c.allotCount = cbAllotCnt->currentText().toInt();
    c.numerate = cbNumerate->isChecked();
    c.symbols = cbSymbols->isChecked();
    c.timer = cbTime->isChecked();
    c.score = cbScore->isChecked();
    c.twoPlayers = cbTwoPlayers->isChecked();
    c.titlePage = cbTitlePage->isChecked();
    c.cardBg = m_cardBg;
    c.cardTextColor = m_cardTextColor;
    c.mode = modeES5SpinBox->value();
    c.randomQuestions = cbRandQuest->isChecked();
    c.randomAnswers = cbRandAnsw->isChecked();
    c.pointsEvaluation = cbPointsEval->isChecked();
    c.textEvaluation = cbTextEval->isChecked();
    for (const Tmpl11QuestionData *q : m_questions)
        c.questions.append(*q);
    c.categories = m_categories;
    return c;
}

QString Tmpl11Dialog::configXml() const
{
    return buildTmpl11Xml(config(), Tmpl11Writer::Dialog);
}

bool Tmpl11Dialog::buildConfigXml(QString &text)
{
    text = configXml();
    return true;
}

bool Tmpl11Dialog::writeConfigFile()
{
    // The same snapshot is checked and written, so the file holds exactly what passed the check.
    const Tmpl11Config c = config();
    QString title;
    const QString problem = tmpl11CheckCategoryPoints(c, &title);
    if (!problem.isEmpty()) {
        modalCritical(this, title, problem);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool written = writeConfigXmlFile(configPath(), buildTmpl11Xml(c, Tmpl11Writer::Dialog), &error);
    // Restored before the message box below, so that the box does not appear under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!written)
        modalCritical(this, tr("Zápis konf. souboru"), tr("Nemohu zapsat soubor %1:\n").arg(configPath()) + error);
    return written;
}

// Belongs to construction: it appends questions without telling a model, which does not exist yet.
// When reading stops early, what was read is still shown and false is returned.
bool Tmpl11Dialog::loadConfig()
{
    // Starting from the form's present state, a setting the file does not mention keeps its
    // default. Questions and categories are emptied, since the file's own are to replace them.
    Tmpl11Config c = config();
    c.questions.clear();
    c.categories.clear();
    QList<Tmpl11ReadMessage> messages;
    const bool complete = readTmpl11Xml(configPath(), c, &messages);
    showPageLook(c);
    cbNumerate->setChecked(c.numerate);
    cbSymbols->setChecked(c.symbols);
    cbTime->setChecked(c.timer);
    cbScore->setChecked(c.score);
    modeES5SpinBox->setValue(c.mode);
    cbRandQuest->setChecked(c.randomQuestions);
    cbRandAnsw->setChecked(c.randomAnswers);
    cbPointsEval->setChecked(c.pointsEvaluation);
    cbTextEval->setChecked(c.textEvaluation);
    // setChecked does not emit clicked, so on_cbTitlePage_clicked does not run and cannot reset
    // the loaded points to 100. What it enables has to be enabled here by hand.
    if (c.titlePage) {
        cbTitlePage->setChecked(true);
        cbTitlePage->setEnabled(false);
        cbTwoPlayers->setEnabled(true);
        butConfig->setEnabled(true);
        cbTwoPlayers->setChecked(c.twoPlayers);
        m_cardBg = c.cardBg;
        m_cardTextColor = c.cardTextColor;
    }
    for (const Tmpl11QuestionData &q : qAsConst(c.questions))
        m_questions.append(new Tmpl11QuestionData(q));
    m_categories = c.categories;
    // Comes after the questions were appended, because the list of counts is as long as the list
    // of questions. Entry "1" has index 0, so a count of 3 selects index 2.
    if (c.allot) {
        cbAllot->setChecked(true);
        updateAllotCounts();
        cbAllotCnt->setCurrentIndex(c.allotCount - 1);
    }
    // Shown only after the form has been filled, and without a parent, since the dialog is still
    // being constructed and not on screen.
    for (const Tmpl11ReadMessage &message : qAsConst(messages)) {
        if (message.critical)
            modalCritical(nullptr, message.title, message.text);
        else
            modalWarning(nullptr, message.title, message.text);
    }
    return complete;
}

void Tmpl11Dialog::on_newQuestButton_clicked()
{
    const int row = m_questions.size();
    // The model must be told before and after the append, as its row count follows the list at
    // once.
    m_model->beginAddRow(row);
    m_questions.append(new Tmpl11QuestionData);
    m_model->endAddRow();
    if (row > 0)
        setRowWidgets(row - 1);
    setRowWidgets(row);
    showRow(row);
    updateAllotCounts();
    // The delete column was fitted to no row at all when the table was
    // empty: the first row's "× 1." needs it fitted again, as a row number
    // with one more digit does.
    if (row == 0 || QString::number(row).size() != QString::number(row + 1).size())
        fitColumns();
}

void Tmpl11Dialog::rowButDel()
{
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const int row = senderRow();
    if (row < 0)
        return;
    const int before = m_questions.size();
    // The row's widgets go before its record.
    clearRowWidgets(row);
    // Taking the record out has to happen between these two calls. The unique_ptr then holds it
    // until the method returns, past the rebuilding of the other rows.
    m_model->beginTakeRow(row);
    std::unique_ptr<Tmpl11QuestionData> removed(m_questions.takeAt(row));
    m_model->endTakeRow();
    // When the last row went, only the new last row changes, as its down arrow goes off. Otherwise
    // every row from the gap on has a new number: after row 2 of five is taken, rows 2 and 3 are
    // rebuilt.
    if (row == m_questions.size()) {
        if (row > 0)
            setRowWidgets(row - 1);
    } else {
        for (int r = row; r < m_questions.size(); ++r)
            setRowWidgets(r);
    }
    updateAllotCounts();
    // Going from 10 questions to 9 makes the longest number one digit shorter, so the delete
    // column can shrink. From 9 to 8 nothing changes.
    if (QString::number(before).size() != QString::number(before - 1).size())
        fitColumns();
}

void Tmpl11Dialog::rowButUp()
{
    const int row = senderRow();
    if (row <= 0)
        return;
    // Only the two pointers change places; the number of rows is the same, so the model needs no
    // notice. Both rows get new widgets, because the old ones still point to the other record.
    m_questions.swapItemsAt(row - 1, row);
    setRowWidgets(row - 1);
    setRowWidgets(row);
}

void Tmpl11Dialog::rowButDw()
{
    const int row = senderRow();
    if (row < 0 || row + 1 >= m_questions.size())
        return;
    m_questions.swapItemsAt(row, row + 1);
    setRowWidgets(row);
    setRowWidgets(row + 1);
}

void Tmpl11Dialog::rowButSelFont()
{
    const int row = senderRow();
    // The record's font is edited in place. The row needs no new widgets, as its font button shows
    // the same icon for every font.
    if (row >= 0)
        chooseFont(m_questions.at(row)->font, this, false, false, false, false);
}

void Tmpl11Dialog::rowButSelCol()
{
    const int row = senderRow();
    if (row < 0)
        return;
    const QColor chosen = modalGetColor(m_questions.at(row)->color, this,
                                        tr("Zvol barvu textu otázky č. ") + QString::number(row + 1));
    // An invalid colour means that the choice was cancelled; the old one stays.
    if (!chosen.isValid())
        return;
    m_questions.at(row)->color = chosen;
    setColorButtonStyle(qobject_cast<QWidget *>(sender()), chosen);
}

void Tmpl11Dialog::rowMultipleToggled(bool checked)
{
    // Ticking the box takes nothing away, so only unticking goes on.
    const int row = senderRow();
    if (row < 0 || checked)
        return;
    // One choice only: a second right answer would never be judged right.
    bool seen = false;
    bool dropped = false;
    // The first right answer is kept and the later ones cleared: with answers 1, 2 and 4 marked
    // right, only 1 remains. The user is told just when something was dropped.
    for (Tmpl11AnswerData &answer : m_questions.at(row)->answers) {
        if (!answer.right)
            continue;
        if (seen) {
            answer.right = false;
            dropped = true;
        }
        seen = true;
    }
    if (dropped)
        modalInformation(this, tr("Více ok"),
                         tr("Otázka č. %1 má nyní jen jednu správnou odpověď, první z dosavadních.").arg(row + 1));
}

void Tmpl11Dialog::rowButAnswers()
{
    const int row = senderRow();
    if (row < 0)
        return;
    Tmpl11QuestionData *q = m_questions.at(row);
    m_model->setHighlightedRow(row);
    {
        // The editor gets the address of the question's answer list and its result is not looked
        // at, so nothing is copied back here. The inner block ends its life before the highlight
        // is taken off the row.
        Tmpl11Question editor(q->multiple, &q->answers, m_imageCaption, m_imageFilter, m_soundCaption,
                              m_soundFilter, m_videoCaption, m_videoFilter, m_up, m_down, m_upDisabled,
                              m_downDisabled, exerciseDir(), this);
        execModalDialog(&editor);
    }
    m_model->setHighlightedRow(-1);
}

void Tmpl11Dialog::on_cbAllot_toggled(bool checked)
{
    cbAllotCnt->setEnabled(checked);
    if (checked)
        updateAllotCounts();
}

void Tmpl11Dialog::on_selAllFonts_clicked()
{
    CheckBoxesDialog choice(this, {tr("Nastavit písmo ve všech otázkách"), tr("Nastavit písmo ve všech odpovědích")},
                            3, true);
    if (execModalDialog(&choice) != QDialog::Accepted)
        return;
    // The bits follow the order of the two boxes: 1 for the questions, 2 for the answers, 3 for
    // both.
    const int mask = choice.checkedMask();
    QFont &font = tmpl11dialogAllFont();
    if (!chooseFont(font, this, false, false, false, false))
        return;
    for (Tmpl11QuestionData *q : qAsConst(m_questions)) {
        if (mask & 1)
            q->font = font;
        if (mask & 2) {
            for (Tmpl11AnswerData &answer : q->answers)
                answer.font = font;
        }
    }
}

// Tied to the user's click and not to the state, so loading a file that has a title page does not
// come through here.
void Tmpl11Dialog::on_cbTitlePage_clicked()
{
    // There is no way back: the check box's tool tip says so.
    if (!cbTitlePage->isChecked())
        return;
    cbTitlePage->setEnabled(false);
    cbTwoPlayers->setEnabled(true);
    butConfig->setEnabled(true);
    m_table->setColumnHidden(Tmpl11ColCategory, false);
    // Values chosen from 0 to 20 do not occur among the board's 100 to 500, so each question
    // starts again at 100.
    for (Tmpl11QuestionData *q : qAsConst(m_questions))
        q->value = 100;
    // setRowWidgets reads the check box, which is already on, and so now makes the board's points
    // and category boxes. The columns are fitted afterwards, as the category column takes its
    // width from them.
    for (int row = 0; row < m_questions.size(); ++row)
        setRowWidgets(row);
    fitColumns();
}

void Tmpl11Dialog::on_butConfig_clicked()
{
    QList<Tmpl11Category> edited;
    QString cardBg;
    QColor cardTextColor;
    {
        Tmpl11TitPg page(m_categories, m_cardBg, m_cardTextColor, m_imageCaption, m_imageFilter, exerciseDir(), this);
        // On cancel, nothing of the dialog has been touched yet. Otherwise the results are taken
        // out while the page still exists.
        if (execModalDialog(&page) != QDialog::Accepted)
            return;
        edited = page.collectCategories();
        cardBg = page.cardBgPath();
        cardTextColor = page.cardTextColor();
    }
    // Questions keep their category by name; a renamed one by its place.
    QList<int> moved;
    // Has to run before m_categories is replaced, as it compares old names with new. For A, B, C
    // edited to C, A, D it gives 1, -1, 0. The search runs from the end, so of two equal names the
    // later one is taken.
    for (int old = 0; old < m_categories.size(); ++old) {
        int found = -1;
        for (int i = edited.size() - 1; i >= 0 && found < 0; --i) {
            if (edited.at(i).name == m_categories.at(old).name)
                found = i;
        }
        moved << found;
    }
    m_categories = edited;
    m_cardBg = cardBg;
    m_cardTextColor = cardTextColor;
    // In the example, a question in B has no match and keeps index 1. If the list shrinks from
    // three to one, an unmatched index 2 becomes 0. With no categories left, last is -1, which
    // means none.
    const int last = m_categories.size() - 1;
    for (Tmpl11QuestionData *q : qAsConst(m_questions)) {
        if (q->category >= 0 && q->category < moved.size() && moved.at(q->category) >= 0)
            q->category = moved.at(q->category);
        else if (q->category > last)
            q->category = last;
    }
    // The category boxes hold copies of the old names and have to be made anew, even where the
    // index stayed the same.
    for (int row = 0; row < m_questions.size(); ++row)
        setRowWidgets(row);
    fitColumns();
}

} // namespace zt
