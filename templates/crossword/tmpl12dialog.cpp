/*
 * Builds the crossword configurator's form, fills it from the configuration file and turns it back
 * into the file's text. The form's widgets hold the page settings, while m_words owns one heap
 * record per word, and the cell editors write straight into those records through pointers.
 * Because of that binding, a change to the number or order of the records is followed by
 * buildRowWidgets for the rows it touches. The row buttons carry their row number as a property,
 * from which the shared slots find the record they act on. Two function statics carry the dialog's
 * size and the table's header state from one dialog to the next.
 */
#include "templates/crossword/tmpl12dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/rowarrows.h"
#include "common/widgets/rememberedheader.h"
#include "common/widgets/tmpl12lineeditval.h"
#include "config/userpreffunctions.h"
#include "templates/frame/configformwidgets.h"
#include "templates/crossword/tmpl12lettersdialog.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace zt {

namespace {

// The size of the last resized crossword dialog and the word table's header
// state, for the next dialog of this run of the program.
QSize &tmpl12dialogSize()
{
    // Minus one means that nothing is remembered yet; the constructor then keeps the 800 by 500
    // that setupForm sets.
    static QSize size(-1, -1);
    return size;
}

QByteArray &tmpl12dialogWordHeaderState()
{
    // Static because its address goes to rememberHeaderLayout and the bytes have to outlast the
    // dialog that filled them.
    static QByteArray state;
    return state;
}

// The order is the column order on screen, and the width list in setupWordTable follows it entry
// by entry. Tmpl12Columns stays last, since its value, 8, is the column count given to the model.
enum Tmpl12Column {
    Tmpl12ColDelete,
    Tmpl12ColWord,
    Tmpl12ColOrder,
    Tmpl12ColLetters,
    Tmpl12ColText,
    Tmpl12ColImage,
    Tmpl12ColUp,
    Tmpl12ColDown,
    Tmpl12Columns
};

// Holds the row number on the widgets whose slots call senderRow.
const char tmpl12dialogRowProperty[] = "tmpl12";

// A new item for each call, because the layout it is added to takes ownership and one item cannot
// stand in two places.
QSpacerItem *tmpl12dialogSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// The model is handed the address of the dialog's own list, not a copy, so both work on the same
// records. An added or removed row therefore has to be framed by the model's begin and end calls.
Tmpl12DialogModel::Tmpl12DialogModel(QList<Tmpl12WordRow *> *words)
    : CellWidgetTableModel<Tmpl12WordRow>(words, Tmpl12Columns)
{
}

Tmpl12DialogModel::~Tmpl12DialogModel() = default;

// The delete, up and down columns fall to the default case and get no title.
QVariant Tmpl12DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Tmpl12ColWord:
        return tr("Slovo");
    case Tmpl12ColOrder:
        return tr("Tajenka");
    case Tmpl12ColLetters:
        return tr("Písmena");
    case Tmpl12ColText:
        return tr("Text");
    case Tmpl12ColImage:
        return tr("Obrázek");
    default:
        return QVariant();
    }
}

Tmpl12Dialog::Tmpl12Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigPageDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl12"), QStringLiteral("tmpl12_sample.xml"),
                            QStringLiteral("pages/instmpl12cfg.html"), parent)
{
    // The fonts and the hint have no form widget to hold them, so their starting values come from
    // a default configuration. They have to be set before readConfigFile, which starts from
    // config() and so from these members.
    const Tmpl12Config defaults;
    m_hdrFont = defaults.headerFont;
    m_todoFont = defaults.taskFont;
    m_hint = defaults.hint;
    m_hintFont = defaults.hintFont;
    // Goes first: the frame buttons passed two calls later are still null until the form is built.
    setupForm();
    connectFormSlots();
    setupFrameButtons(keybButton, prevButton);
    const QSize remembered = tmpl12dialogSize();
    if (remembered.width() >= 0 && remembered.height() >= 0)
        resize(remembered);

    setBgColor(Qt::white);
    setHdrColor(Qt::black);
    setTodoColor(Qt::black);
    m_imageTitle = tr("Zvol obrázek");
    m_imageFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    m_soundTitle = tr("Zvol zvuk");
    m_soundFilter = tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");
    setBackgroundPictureChooser(m_imageTitle + tr(" pozadí\u00ad"), m_imageFilter);

    // Must exist before the file is read, as readConfigFile calls layoutChangedNow on it. The list
    // is still empty here.
    m_model = new Tmpl12DialogModel(&m_words);
    setupWordTable(m_model);
    QImage *up = nullptr;
    QImage *down = nullptr;
    // The two images are handed over on the heap; they are deleted as soon as the pixmaps hold
    // their content.
    makeRowArrowImages(&up, &down);
    m_upArrow = QPixmap::fromImage(*up);
    m_downArrow = QPixmap::fromImage(*down);
    delete up;
    delete down;
    // Has to precede the reading: in a box without items setCurrentIndex selects nothing, and the
    // delay from the file would be lost.
    fillHelpDelayCBox();

    if (QFile::exists(configPath())) {
        // What the reading did not reach would be lost by "OK": it asks first.
        m_readFailed = !readConfigFile();
    } else {
        // Without a file the sound fields get the same names that Tmpl12Config starts with.
        soundSrcOk->setText(QStringLiteral("ok.mp3"));
        soundSrcErr->setText(QStringLiteral("err.mp3"));
    }
    // readConfigFile only adds records; their cell widgets are made here, once the list is
    // complete.
    for (int row = 0; row < m_words.size(); ++row)
        buildRowWidgets(row);
}

Tmpl12Dialog::~Tmpl12Dialog()
{
    // The cell widgets point into the records: they go first.
    m_table->setModel(nullptr);
    // qDeleteAll frees the records but leaves their pointers in the list, so the list is cleared
    // before the model that refers to it goes. The model was created without a parent and is
    // deleted by hand.
    qDeleteAll(m_words);
    m_words.clear();
    delete m_model;
}

// The object names belong to the wiring: a button "addWordButton" goes with the slot
// on_addWordButton_clicked, so a name and its slot have to be changed together. Most widgets are
// created without a parent and get the dialog as theirs when their layout joins the outer one.
void Tmpl12Dialog::setupForm()
{
    setObjectName(QStringLiteral("Tmpl12Dialog"));
    setWindowTitle(tr("Konfigurátor křížovky"));
    resize(800, 500);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *form = new QFormLayout;
    form->setSpacing(6);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    bgImg = configEdit(QStringLiteral("bgImg"), tr("Obrázek na pozadí"), true);
    bgImg->setText(QStringLiteral("bg1.png"));
    selBgCol = configSwatch(QStringLiteral("selBgCol"));
    helpDelayCBox = new QComboBox;
    helpDelayCBox->setObjectName(QStringLiteral("helpDelayCBox"));
    // Although disabled, the box still holds the delay: readConfigFile sets its index and config()
    // reads it, so the file's value survives a save.
    helpDelayCBox->setEnabled(false);
    auto *bgRow = new QHBoxLayout;
    bgRow->addWidget(bgImg);
    bgRow->addWidget(configButton(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí")));
    bgRow->addWidget(configResetButton(QStringLiteral("clearBgImg"), tr("Smazat pozadí")));
    bgRow->addWidget(selBgCol);
    bgRow->addItem(tmpl12dialogSpacer());
    bgRow->addWidget(configButton(QStringLiteral("selHintFont"), tr("Písmo textu")));
    bgRow->addItem(tmpl12dialogSpacer());
    auto *delayLabel = new QLabel(tr("Prodleva nápovědy:"));
    delayLabel->setObjectName(QStringLiteral("label"));
    bgRow->addWidget(delayLabel);
    bgRow->addWidget(helpDelayCBox);
    form->addRow(tr("Pozadí:"), bgRow);

    form->addRow(tr("Nadpis:"), makeHeaderRow(tr("Nadpis zobrazený v horní části cvičení ")));
    form->addRow(tr("Úkol:"), makeTaskRow());

    soundSrcOk = configEdit(QStringLiteral("soundSrcOk"), tr("Zvuk správné odpovědi"), false);
    soundSrcErr = configEdit(QStringLiteral("soundSrcErr"), tr("Zvuk chybné odpovědi"), false);
    auto *soundRow = new QHBoxLayout;
    soundRow->addWidget(new QLabel(tr("Správně:")));
    soundRow->addWidget(soundSrcOk);
    soundRow->addWidget(configButton(QStringLiteral("selSoundSrcOk"), tr("Vyber"), tr("Vybrat zvuk")));
    soundRow->addWidget(configResetButton(QStringLiteral("clearSoundSrcOk"), tr("Smazat zvuk")));
    soundRow->addWidget(new QLabel(tr("  Chyba:")));
    soundRow->addWidget(soundSrcErr);
    soundRow->addWidget(configButton(QStringLiteral("selSoundSrcErr"), tr("Vyber"), tr("Vybrat zvuk")));
    soundRow->addWidget(configResetButton(QStringLiteral("clearSoundSrcErr"), tr("Smazat zvuk")));
    form->addRow(tr("Zvuk:"), soundRow);
    outer->addLayout(form);

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("tableView"));
    // Rows are worked on through their cell widgets, so no slot here depends on a selection.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setShowGrid(false);
    outer->addWidget(m_table);

    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    prevButton = configButton(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"));
    saveButton = configButton(QStringLiteral("saveButton"), tr("OK"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(configButton(QStringLiteral("addWordButton"), tr("Přidat")));
    buttons->addStretch();
    buttons->addWidget(keybButton);
    buttons->addWidget(prevButton);
    buttons->addWidget(saveButton);
    outer->addLayout(buttons);
}

void Tmpl12Dialog::setupWordTable(Tmpl12DialogModel *model)
{
    // The model comes first because the header has no sections to size until the table knows its
    // columns.
    m_table->setModel(model);
    m_table->verticalHeader()->hide();
    // The narrow button columns are narrower than the style's least width.
    m_table->horizontalHeader()->setMinimumSectionSize(10);
    // One width per column, in the order of Tmpl12Column.
    rememberHeaderLayout(m_table->horizontalHeader(), &tmpl12dialogWordHeaderState(),
                         {18, 160, 60, 60, 240, 160, 18, 18});
    m_table->viewport()->installEventFilter(this);
    connect(m_table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl12Dialog::slot_vsbRangeChanged);
}

void Tmpl12Dialog::fillHelpDelayCBox()
{
    // The item for n seconds stands at index n - 1, which config() and readConfigFile rely on.
    // Index 2 below is therefore 3 seconds, the default of Tmpl12Config.
    for (int n = 1; n <= 5; ++n)
        helpDelayCBox->addItem(QString::number(n));
    helpDelayCBox->setCurrentIndex(2);
}

// Makes a complete new set of editors for one row, bound to the record that stands there now. The
// model must already have the row, or its indexes are invalid. Calling it again for the same row
// replaces the earlier widgets, which is how moved and renumbered rows are brought up to date.
void Tmpl12Dialog::buildRowWidgets(int row)
{
    Tmpl12WordRow *record = m_words.at(row);
    const QString n = QString::number(row);
    // The view takes ownership of the widget and disposes of the one that was in the cell before.
    const auto place = [this, row](int column, QWidget *widget) {
        m_table->setIndexWidget(m_model->index(row, column), widget);
    };

    auto *del = new QToolButton(m_table);
    del->setText(QStringLiteral("\u00d7"));
    del->setObjectName(QStringLiteral("delete_") + n);
    auto *word = new Tmpl12LineEditVal(&record->word, m_table, true);
    word->setObjectName(QStringLiteral("word_") + n);
    // The box checks the stored index against the word while it is built: a secretIndex of 5 with
    // a word of four letters is set back to 0 in the record.
    auto *order = new Tmpl12CharacterOrderComboBox(&record->secretIndex, record->word, m_table);
    order->setObjectName(QStringLiteral("order_") + n);
    // Renewed at every rebuild, because wordChanged refreshes the box through this pointer and the
    // former box is gone.
    record->orderBox = order;
    auto *letters = new QPushButton(tr("Nastav"));
    letters->setObjectName(QStringLiteral("letters_") + n);
    auto *text = new Tmpl12LineEditVal(&record->clueText, m_table, false);
    text->setObjectName(QStringLiteral("text_") + n);
    auto *image = new Tmpl12FileSelect(&record->clueImage, m_imageTitle, &lastImageFolder(), m_imageFilter,
                                       exerciseDir(), m_table, QStringLiteral("images"), 1600, 1200);
    image->setObjectName(QStringLiteral("image_") + n);
    image->lineEdit()->setObjectName(QStringLiteral("imagePath_") + n);
    image->selectButton()->setObjectName(QStringLiteral("imageSelect_") + n);
    auto *up = new QToolButton(m_table);
    up->setIcon(QIcon(m_upArrow));
    up->setObjectName(QStringLiteral("up_") + n);
    auto *down = new QToolButton(m_table);
    down->setIcon(QIcon(m_downArrow));
    down->setObjectName(QStringLiteral("down_") + n);
    // Only these five have slots that ask senderRow for their row. The order, text and picture
    // editors write into the record by themselves and need no number.
    for (QWidget *widget : {static_cast<QWidget *>(del), static_cast<QWidget *>(word),
                            static_cast<QWidget *>(letters), static_cast<QWidget *>(up),
                            static_cast<QWidget *>(down)})
        widget->setProperty(tmpl12dialogRowProperty, row);

    place(Tmpl12ColDelete, del);
    place(Tmpl12ColWord, word);
    place(Tmpl12ColOrder, order);
    place(Tmpl12ColLetters, letters);
    place(Tmpl12ColText, text);
    place(Tmpl12ColImage, image);
    place(Tmpl12ColUp, up);
    place(Tmpl12ColDown, down);

    connect(letters, &QPushButton::clicked, this, &Tmpl12Dialog::rowButLetters);
    connect(up, &QToolButton::clicked, this, &Tmpl12Dialog::rowButUp);
    connect(down, &QToolButton::clicked, this, &Tmpl12Dialog::rowButDw);
    connect(del, &QToolButton::clicked, this, &Tmpl12Dialog::rowButDel);
    // editingFinished, not textChanged: the word is marked once the user leaves the field, not in
    // the middle of typing.
    connect(word, &QLineEdit::editingFinished, this, &Tmpl12Dialog::wordChanged);
}

void Tmpl12Dialog::showRow(int row)
{
    showCellWidgetRow(m_table, row);
}

// Meaningful only inside a slot that a signal has started, since sender() is null in a direct
// call. The list's size is passed along as the bound for the number.
int Tmpl12Dialog::senderRow() const
{
    return cellWidgetRow(sender(), tmpl12dialogRowProperty, m_words.size());
}

void Tmpl12Dialog::resizeEvent(QResizeEvent *event)
{
    // The column widths stay as the user left them: they are shared out
    // again only when the vertical scroll bar comes or goes.
    tmpl12dialogSize() = event->size();
    ConfigPageDialogFrame::resizeEvent(event);
}

void Tmpl12Dialog::showEvent(QShowEvent *event)
{
    adjustComboBox(helpDelayCBox);
    m_model->layoutChangedNow();
    ConfigPageDialogFrame::showEvent(event);
}

// A snapshot in which the words keep their table order. The hint is copied as it stands, so font
// changes are in it only after buildConfigXml has put them there.
Tmpl12Config Tmpl12Dialog::config() const
{
    Tmpl12Config c;
    putPageLook(c);
    c.hint = m_hint;
    c.hintFont = m_hintFont;
    // The inverse of the index arithmetic in readConfigFile: index 2 gives 3 seconds.
    c.helpDelay = helpDelayCBox->currentIndex() + 1;
    for (const Tmpl12WordRow *row : m_words) {
        Tmpl12WordRow copy = *row;
        // The copy must not point at a widget of this dialog, which can be replaced or deleted
        // while the copy lives on.
        copy.orderBox = nullptr;
        c.words.append(copy);
    }
    c.soundOk = soundSrcOk->text();
    c.soundErr = soundSrcErr->text();
    return c;
}

bool Tmpl12Dialog::buildConfigXml(QString &text)
{
    // Must come before config(), which copies m_hint. The member itself is updated, so the next
    // save starts from the hint with this font.
    m_hint = tmpl12HintWithFont(m_hint, m_hintFont);
    text = buildTmpl12Xml(config(), Tmpl12Writer::Dialog);
    return true;
}

// Takes the file into the form even when the reading stops early, and tells by its result whether
// all of it was read. The constructor keeps the opposite in m_readFailed.
bool Tmpl12Dialog::readConfigFile()
{
    // Starting from the form's current settings lets a value the reading never reaches keep what
    // the form shows. The words are emptied so that only those from the file come back.
    Tmpl12Config c = config();
    c.words.clear();
    const Tmpl12ReadResult result = readTmpl12Xml(configPath(), c);
    showPageLook(c);
    m_hint = c.hint;
    m_hintFont = c.hintFont;
    helpDelayCBox->setCurrentIndex(c.helpDelay - 1);
    soundSrcOk->setText(c.soundOk);
    soundSrcErr->setText(c.soundErr);
    // Each row gets its own heap record, since the editors keep addresses into it; the dialog's
    // destructor or rowButDel frees it.
    for (const Tmpl12WordRow &row : c.words)
        m_words.append(new Tmpl12WordRow(row));
    m_model->layoutChangedNow();
    // Shown only after the form has been filled, in the order the reader met the problems; a
    // single reading can yield more than one.
    for (const Tmpl12ReadMessage &message : result.messages) {
        if (message.critical)
            modalCritical(nullptr, tr("Chyba"), message.text);
        else
            modalInformation(nullptr, tr("Chyba"), message.text);
    }
    return result.complete;
}

void Tmpl12Dialog::on_selHintFont_clicked()
{
    chooseFont(m_hintFont, this, false, false, false, false);
}

void Tmpl12Dialog::on_selSoundSrcOk_clicked()
{
    chooseSoundInto(soundSrcOk);
}

void Tmpl12Dialog::on_clearSoundSrcOk_clicked()
{
    soundSrcOk->clear();
}

void Tmpl12Dialog::on_selSoundSrcErr_clicked()
{
    chooseSoundInto(soundSrcErr);
}

void Tmpl12Dialog::on_clearSoundSrcErr_clicked()
{
    soundSrcErr->clear();
}

void Tmpl12Dialog::on_addWordButton_clicked()
{
    // The old size is the new row's number: with three words already there, the new one is row 3.
    const int row = m_words.size();
    m_model->beginAddRow(row);
    m_words.append(new Tmpl12WordRow);
    m_model->endAddRow();
    // Only after endAddRow, because the model has no valid index for the row before that.
    buildRowWidgets(row);
    showRow(row);
}

void Tmpl12Dialog::rowButDel()
{
    const int row = senderRow();
    if (row < 0)
        return;
    if (modalWarning(this, tr("Smazání\u00ad"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The row's widgets go with the row; those below it carry new numbers.
    m_model->beginTakeRow(row);
    // Keeps the record alive until the function returns, so it outlasts the model's removal of the
    // row and the rebuilding below.
    std::unique_ptr<Tmpl12WordRow> removed(m_words.takeAt(row));
    m_model->endTakeRow();
    // Starts at the removed position: after row 1 of four is deleted, the former rows 2 and 3 are
    // rebuilt as 1 and 2.
    for (int r = row; r < m_words.size(); ++r)
        buildRowWidgets(r);
    // Stays at the same position, or at the new last row when the last was deleted: removing row 2
    // of three leaves two, and qMin(2, 1) shows row 1.
    if (!m_words.isEmpty())
        showRow(qMin(row, m_words.size() - 1));
}

void Tmpl12Dialog::rowButUp()
{
    const int row = senderRow();
    // Covers both an unknown sender (-1) and the top row, which has nothing above it.
    if (row <= 0)
        return;
    // Only the pointers change places, so the row count stays and the model needs no begin or end
    // call. Both rows are then rebuilt, because their editors still point into the records that
    // moved.
    m_words.swapItemsAt(row - 1, row);
    buildRowWidgets(row - 1);
    buildRowWidgets(row);
}

void Tmpl12Dialog::rowButDw()
{
    const int row = senderRow();
    // The last row has no lower neighbour: with three words, row 2 gives 3 >= 3 and stays.
    if (row < 0 || row + 1 >= m_words.size())
        return;
    m_words.swapItemsAt(row, row + 1);
    buildRowWidgets(row + 1);
    buildRowWidgets(row);
}

void Tmpl12Dialog::rowButLetters()
{
    const int row = senderRow();
    if (row < 0)
        return;
    Tmpl12WordRow *record = m_words.at(row);
    // The marks are set before the letters dialog opens, so it starts with every "CH" prefilled.
    // They stay in the record even when that dialog is cancelled.
    record->word = tmpl12MarkDigraph(record->word);
    Tmpl12LettersDialog letters(record->word, this);
    if (execModalDialog(&letters) == QDialog::Accepted)
        record->word = letters.lettersText();
}

void Tmpl12Dialog::wordChanged()
{
    const int row = senderRow();
    if (row < 0)
        return;
    Tmpl12WordRow *record = m_words.at(row);
    // Repeating this does no harm: "CHATA" becomes "+CHATA", and on the next pass "+CHATA" turns
    // into "++CHATA" and back into "+CHATA".
    record->word = tmpl12MarkDigraph(record->word);
    // The letters to choose from follow the new word. "+CHATA" offers CH, A, T and A, so a stored
    // index of 3 stays while 4 falls back to 0.
    if (record->orderBox)
        record->orderBox->setWord(record->word);
}

// Shares the width left by the five narrow columns among word, text and picture at about 2 : 3 :
// 2, whenever the scroll range changes. A maximum of 0 means there is nothing to scroll, so no
// room is kept for the bar.
void Tmpl12Dialog::slot_vsbRangeChanged(int, int max)
{
    QHeaderView *header = m_table->horizontalHeader();
    int w = m_table->contentsRect().width();
    for (int column : {Tmpl12ColDelete, Tmpl12ColOrder, Tmpl12ColLetters, Tmpl12ColUp, Tmpl12ColDown})
        w -= header->sectionSize(column);
    if (max != 0)
        w -= m_table->verticalScrollBar()->sizeHint().width();
    // The word column takes the remainder of the division, so the three add up to w exactly: 565
    // gives q = 80 and widths of 165, 240 and 160.
    const int q = w / 7;
    header->resizeSection(Tmpl12ColWord, w - 5 * q);
    header->resizeSection(Tmpl12ColText, 3 * q);
    header->resizeSection(Tmpl12ColImage, 2 * q);
}

} // namespace zt
