/*
 * Builds the configurator's form, loads an existing configuration into it and turns the form back
 * into file text for saving and preview. The dialog owns the question records; the model and the
 * table helper work on the same list through pointers, so the records must outlive the cell
 * widgets. A Tmpl14Config serves merely as a carrier between the form and the file functions, with
 * the records handed over on loading and copied on building. The secret word shown is worked out
 * anew whenever the table reports a change.
 */
#include "templates/secretquiz/tmpl14dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/widgets/rememberedheader.h"
#include "templates/frame/configformwidgets.h"
#include "templates/frame/configwrite.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The size of the last resized dialog and the question table's header state,
// for the next dialog of this run of the program.
QSize &tmpl14dialogSize()
{
    // Negative values mean that no dialog has been resized yet; the constructor then keeps the
    // size set up by the form.
    static QSize size(-1, -1);
    return size;
}

// Handed out by address to the header helper, so it has to live longer than any single dialog.
QByteArray &tmpl14dialogHeaderState()
{
    static QByteArray state;
    return state;
}

// Makes a new item for each call, because a layout takes ownership of the item it is given.
QSpacerItem *tmpl14dialogSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// The order matters: the form first, since the later steps use its widgets, then the model, the
// file, the view and last the row widgets, which need the records and the model in place.
Tmpl14Dialog::Tmpl14Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigPageDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl14"), QStringLiteral("tmpl14_sample.xml"),
                            QStringLiteral("pages/instmpl14cfg.html"), parent)
{
    // Lives just for the constructor and supplies the start fonts, so they are the same as those
    // of a fresh config.
    const Tmpl14Config defaults;
    m_hdrFont = defaults.headerFont;
    m_todoFont = defaults.taskFont;
    setupForm();
    connectFormSlots();
    setupFrameButtons(keybButton, prevButton);
    const QSize remembered = tmpl14dialogSize();
    if (remembered.width() >= 0 && remembered.height() >= 0)
        resize(remembered);
    // Set before the file is read, so that the colours from the file replace them.
    setBgColor(Qt::white);
    setHdrColor(Qt::black);
    setTodoColor(Qt::black);

    // Must exist before loadConfig, which tells it about the new records. It looks at the member
    // list itself and not at a copy.
    m_model = new Tmpl14DialogModel(&m_questions);
    // A missing file is a new exercise and no failure, so m_readFailed changes only when there was
    // something to read.
    if (QFile::exists(configPath())) {
        m_readFailed = !loadConfig();
        slot_displaySolution();
    }
    tableView->setModel(m_model);
    tableView->verticalHeader()->hide();
    QHeaderView *header = tableView->horizontalHeader();
    header->setMinimumSectionSize(10);
    rememberHeaderLayout(header, &tmpl14dialogHeaderState(), {18, 60, 127, 74, 18, 18});
    // The answers button and the arrows keep their width; the user cannot drag these columns.
    for (int column : {Tmpl14QuestionTable::Answers, Tmpl14QuestionTable::Up, Tmpl14QuestionTable::Down})
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A scroll bar that comes or goes changes the room for the columns without any resize of the
    // dialog.
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl14Dialog::slot_vsbRangeChanged);
    m_rows = new Tmpl14QuestionTable(tableView, m_model, &m_questions, this);
    connect(m_rows, &Tmpl14QuestionTable::solutionChanged, this, &Tmpl14Dialog::slot_displaySolution);
    m_rows->setupRows();
    m_rows->fitColumns();
    m_useCh = false;
}

// Emptying the view comes first, then the records, then the model, which was made without a parent
// and so is not deleted by Qt.
Tmpl14Dialog::~Tmpl14Dialog()
{
    // The cell widgets point into the records: they go first.
    tableView->setModel(nullptr);
    qDeleteAll(m_questions);
    m_questions.clear();
    delete m_model;
}

void Tmpl14Dialog::setupForm()
{
    setObjectName(QStringLiteral("Tmpl14Dialog"));
    setWindowTitle(tr("Konfigurátor kvízu s tajenkou"));
    resize(800, 467);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    // Widgets are made without a parent; they get the dialog as parent when their layout is added
    // to the dialog's own layout.
    bgImg = configEdit(QStringLiteral("bgImg"), tr("Obrázek na pozadí"), true);
    bgImg->setText(QStringLiteral("bg1.png"));
    selBgCol = configSwatch(QStringLiteral("selBgCol"));
    cbTime = new QCheckBox(tr("Čas"));
    cbTime->setObjectName(QStringLiteral("cbTime"));
    cbTime->setChecked(true);
    cbScore = new QCheckBox(tr("Skóre"));
    cbScore->setObjectName(QStringLiteral("cbScore"));
    cbScore->setChecked(true);
    auto *bgRow = new QHBoxLayout;
    bgRow->addWidget(bgImg);
    bgRow->addWidget(configButton(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí")));
    bgRow->addWidget(configResetButton(QStringLiteral("clearBgImg"), tr("Smazat pozadí")));
    bgRow->addWidget(selBgCol);
    bgRow->addItem(tmpl14dialogSpacer());
    bgRow->addWidget(cbTime);
    bgRow->addWidget(cbScore);
    form->addRow(tr("Pozadí:"), bgRow);

    form->addRow(tr("Nadpis:"), makeHeaderRow(tr("Nadpis zobrazený v horní části cvičení")));
    form->addRow(tr("Úkol:"), makeTaskRow());
    verticalLayout->addLayout(form);

    solLabel = configEdit(QStringLiteral("solLabel"), QString(), false);
    auto *labelRow = new QHBoxLayout;
    labelRow->addWidget(new QLabel(tr("Text před tajenkou:")));
    labelRow->addWidget(solLabel);
    verticalLayout->addLayout(labelRow);

    solution = configEdit(QStringLiteral("solution"), QString(), false);
    // Read-only for the user, because the word follows from the right answers and is set by
    // slot_displaySolution.
    solution->setEnabled(false);
    cbOnTheFly = new QCheckBox(tr("Zobrazovat průběžně"));
    cbOnTheFly->setObjectName(QStringLiteral("cbOnTheFly"));
    auto *solutionRow = new QHBoxLayout;
    solutionRow->addWidget(new QLabel(tr("Tajenka:")));
    solutionRow->addWidget(solution);
    solutionRow->addWidget(cbOnTheFly);
    verticalLayout->addLayout(solutionRow);

    tableView = new QTableView;
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setShowGrid(false);
    verticalLayout->addWidget(tableView);

    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    prevButton = configButton(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"));
    saveButton = configButton(QStringLiteral("saveButton"), tr("OK"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(configButton(QStringLiteral("newQuestButton"), tr("Nová otázka")));
    buttons->addItem(tmpl14dialogSpacer());
    buttons->addWidget(keybButton);
    buttons->addWidget(prevButton);
    buttons->addWidget(saveButton);
    verticalLayout->addLayout(buttons);
}

// Can run before the table helper exists, hence the test of m_rows. The size is noted at each
// resize, so no extra step is needed on closing.
void Tmpl14Dialog::resizeEvent(QResizeEvent *event)
{
    tmpl14dialogSize() = event->size();
    ConfigPageDialogFrame::resizeEvent(event);
    // The question column takes the width the table gained or lost.
    if (m_rows)
        m_rows->fitColumns();
}

// Gathers the form into a temporary config and has the file text built from it. Nothing in the
// dialog but m_useCh changes, so it can be called for a preview as often as needed.
bool Tmpl14Dialog::buildConfigXml(QString &text)
{
    // use_ch follows the questions at every write, the preview's included.
    m_useCh = tmpl14UsesCh(m_questions);
    Tmpl14Config c;
    putPageLook(c);
    c.solLabel = solLabel->text();
    c.onTheFly = cbOnTheFly->isChecked();
    c.showTimer = cbTime->isChecked();
    c.showCounter = cbScore->isChecked();
    // Deep copies, since the config deletes its questions at the end of this method and the dialog
    // still needs its own.
    for (const Tmpl14QuestionData *question : m_questions)
        c.questions.append(new Tmpl14QuestionData(*question));
    text = buildTmpl14Xml(c, Tmpl14Writer::Dialog);
    return true;
}

// The text is passed as a function and not as a finished string, so it is built from the form as
// part of the writing.
bool Tmpl14Dialog::writeConfigFile()
{
    return writeConfigText(this, configPath(), [this](QString &text) { return buildConfigXml(text); },
                           ConfigWriteFailure{tmpl14WriteFailureText(), true});
}

// Shows whatever was read, even when the reading stopped halfway, and reports the messages
// afterwards. Records are appended to those already there; the constructor calls it with an empty
// list.
bool Tmpl14Dialog::loadConfig()
{
    Tmpl14Config c;
    // Starts from the dialog's present fonts, in case the reading stops before the file's own are
    // reached.
    c.headerFont = m_hdrFont;
    c.taskFont = m_todoFont;
    const Tmpl14ReadResult result = readTmpl14Xml(configPath(), c);
    showPageLook(c);
    solLabel->setText(c.solLabel);
    cbOnTheFly->setChecked(c.onTheFly);
    cbTime->setChecked(c.showTimer);
    cbScore->setChecked(c.showCounter);
    m_questions.append(c.questions);
    // The dialog owns the records from here on. Without this the config's destructor would delete
    // them and leave dangling pointers in m_questions.
    c.questions.clear();
    m_model->layoutChangedNow();
    for (const QString &message : result.messages)
        modalCritical(nullptr, tr("Chyba"), message);
    return result.complete;
}

QString Tmpl14Dialog::solutionText() const
{
    return tmpl14SolutionText(m_questions);
}

// Refuses for example the letters "CH", "C", "H" in a row of questions. m_useCh is brought up to
// date even when the answer is false.
bool Tmpl14Dialog::checkChUsage()
{
    m_useCh = tmpl14UsesCh(m_questions);
    if (tmpl14ChUsageConsistent(m_questions))
        return true;
    modalCritical(nullptr, tr("Chyba"), tr("Cvičení nepodporuje použití \"CH\" a \"C\"+\"H\" zároveň."));
    return false;
}

bool Tmpl14Dialog::maySave()
{
    // The word is checked first; a file that did not read whole is then
    // written over only when the user agrees.
    return checkChUsage() && ConfigPageDialogFrame::maySave();
}

void Tmpl14Dialog::on_newQuestButton_clicked()
{
    m_rows->addQuestion();
}

// Refreshes the numbers too, because a question that gains or loses its text becomes or stops
// being a gap and shifts the numbers after it.
void Tmpl14Dialog::slot_displaySolution()
{
    solution->setText(solutionText());
    m_model->numbersChanged();
}

void Tmpl14Dialog::slot_vsbRangeChanged(int, int)
{
    if (m_rows)
        m_rows->fitColumns();
}

} // namespace zt
