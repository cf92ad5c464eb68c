/*
 * Builds the editing form of one quiz exercise and keeps its list of questions in step with a
 * table, the computed solution text and the XML configuration. The dialog owns the question
 * records; the model reads the same list through a pointer, and the widgets placed in the table
 * cells edit the records directly. Changes to the list therefore follow a fixed path: change the
 * records, rebuild the widgets of the affected rows with setupRow, then call slot_displaySolution
 * to refresh the solution and the numbers. Loading fills the form once in the constructor, while
 * saving and previewing collect it again through buildConfigXml.
 */
#include "templates/tmpl14/tmpl14dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/widgets/lineeditval.h"
#include "common/widgets/rememberedheader.h"
#include "templates/frame/configformwidgets.h"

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
    // A negative size means that no dialog has been resized yet, and the constructor then keeps
    // the size set in setupForm. The reference returned here is also what resizeEvent assigns
    // through.
    static QSize size(-1, -1);
    return size;
}

QByteArray &tmpl14dialogHeaderState()
{
    static QByteArray state;
    return state;
}

// The order of the values is the column order of the table, and the width list given to
// rememberHeaderLayout follows it too. Tmpl14Columns stands last so that it equals the number of
// columns, six.
enum Tmpl14Column { Tmpl14ColDelete, Tmpl14ColOrder, Tmpl14ColText, Tmpl14ColAnswers, Tmpl14ColUp, Tmpl14ColDown, Tmpl14Columns };

// Name of the dynamic property that holds the row number on a row's buttons. setupRow writes it
// and senderRow reads it back.
const char tmpl14dialogRowProperty[] = "r";

// Makes a new item at each call, because a layout takes ownership of the item it is given and one
// item cannot sit in two layouts.
QSpacerItem *tmpl14dialogSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// Keeps the pointer and copies nothing, so the list must outlive the model. Whoever changes the
// number of rows has to announce it through the model's own methods.
Tmpl14DialogModel::Tmpl14DialogModel(QList<Tmpl14QuestionData *> *questions) : m_questions(questions) {}

int Tmpl14DialogModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no children, which is what keeps this model a flat table and not a tree.
    return parent.isValid() ? 0 : m_questions->size();
}

int Tmpl14DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Tmpl14Columns;
}

// Supplies only the centring and the text of the order column. The other cells are covered by
// widgets from setupRow, so they return nothing that the view could paint beneath them.
QVariant Tmpl14DialogModel::data(const QModelIndex &index, int role) const
{
    // An index can be older than the current list, so the row is checked before the list is
    // accessed.
    if (!index.isValid() || index.row() >= m_questions->size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole || index.column() != Tmpl14ColOrder)
        return QVariant();
    if (tmpl14IsGap(*m_questions->at(index.row())))
        return QVariant();
    // The number counts the questions above that are not gaps, so gaps take no number. With a
    // question, a gap and a question in rows 0 to 2, the cells show "1.", nothing and "2.".
    int number = 1;
    for (int row = 0; row < index.row(); ++row)
        if (!tmpl14IsGap(*m_questions->at(row)))
            ++number;
    return QString::number(number) + QLatin1Char('.');
}

QVariant Tmpl14DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == Tmpl14ColOrder)
        return tr("Pořadí");
    if (section == Tmpl14ColText)
        return tr("Otázka");
    return QVariant();
}

// Serves loadConfig, which appends a whole batch of records without announcing single rows. The
// signal pair makes an attached view read the row count and contents afresh.
void Tmpl14DialogModel::layoutChangedNow()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

// Reports the whole order column, since one question becoming a gap, or ceasing to be one, shifts
// the numbers of all the rows below it.
void Tmpl14DialogModel::numbersChanged()
{
    // With an empty list the last row would be -1, which gives no valid index to report.
    if (!m_questions->isEmpty())
        emit dataChanged(index(0, Tmpl14ColOrder), index(m_questions->size() - 1, Tmpl14ColOrder));
}

// The order of the steps matters: the form must exist before the setters touch its swatches, the
// model before loadConfig uses it, and the view must have its model before setupRow can place
// widgets in cells.
Tmpl14Dialog::Tmpl14Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl14"), QStringLiteral("tmpl14_sample.xml"),
                        QStringLiteral("pages/instmpl14cfg.html"), parent)
{
    const Tmpl14Config defaults;
    m_hdrFont = defaults.headerFont;
    m_todoFont = defaults.taskFont;
    setupForm();
    // Connects slots named on_<object name>_<signal> to child objects of that name, so
    // "newQuestButton" reaches on_newQuestButton_clicked. It finds only children that exist by
    // now, hence its place after setupForm. Renaming an object or a slot alone breaks the
    // connection.
    QMetaObject::connectSlotsByName(this);
    setupFrameButtons(keybButton, prevButton);
    const QSize remembered = tmpl14dialogSize();
    if (remembered.width() >= 0 && remembered.height() >= 0)
        resize(remembered);
    setBgColor(Qt::white);
    setHdrColor(Qt::black);
    setTodoColor(Qt::black);

    m_model = new Tmpl14DialogModel(&m_questions);
    if (QFile::exists(configPath())) {
        loadConfig();
        // No row editor exists yet to trigger this, so the solution of the loaded questions has to
        // be shown by an explicit call.
        slot_displaySolution();
    }
    tableView->setModel(m_model);
    tableView->verticalHeader()->hide();
    QHeaderView *header = tableView->horizontalHeader();
    // Lets the columns of 18 pixels keep their width where the style's own minimum is larger.
    header->setMinimumSectionSize(10);
    // This has to follow setModel, because the header has no sections before it has a model.
    rememberHeaderLayout(header, &tmpl14dialogHeaderState(), {18, 60, 127, 74, 18, 18});
    for (int column : {Tmpl14ColAnswers, Tmpl14ColUp, Tmpl14ColDown})
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    // Rows are not selectable by the user; makeRowCurrent lifts this mode for a moment when it
    // needs to.
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl14Dialog::slot_vsbRangeChanged);
    // The arrows must be made before the loop, since setupRow takes its icons from them.
    m_arrows = Tmpl14RowArrows::make();
    for (int row = 0; row < m_questions.size(); ++row)
        setupRow(row);
    // Sets the first width of the question column directly, without waiting for the scroll bar
    // range to change.
    slot_vsbRangeChanged(0, tableView->verticalScrollBar()->maximum());
    m_useCh = false;
}

Tmpl14Dialog::~Tmpl14Dialog()
{
    // The cell widgets point into the records: they go first.
    tableView->setModel(nullptr);
    // The view is a child of the dialog and is destroyed only after this body, so it had to let go
    // of the model before the records and the model are deleted here.
    qDeleteAll(m_questions);
    m_questions.clear();
    delete m_model;
}

// Creates the widgets without a parent; they become children of the dialog when their row's layout
// is added to verticalLayout. A widget left out of the layouts would have no owner, and
// connectSlotsByName would not find it.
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

    bgImg = configEdit(QStringLiteral("bgImg"), tr("Obrázek na pozadí"), true);
    // Starting value for an exercise without a configuration file; loadConfig replaces it when
    // there is one.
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

    hdrText = configEdit(QStringLiteral("hdrText"), tr("Nadpis zobrazený v horní části cvičení"), false);
    selHdrCol = configSwatch(QStringLiteral("selHdrCol"));
    auto *hdrRow = new QHBoxLayout;
    hdrRow->addWidget(hdrText);
    hdrRow->addWidget(configButton(QStringLiteral("selHdrFont"), tr("Písmo"), tr("Písmo nadpisu")));
    hdrRow->addWidget(selHdrCol);
    form->addRow(tr("Nadpis:"), hdrRow);

    todoText = configEdit(QStringLiteral("todoText"), tr("Úkol zobrazený pod napisem"), false);
    selTodoCol = configSwatch(QStringLiteral("selTodoCol"));
    auto *todoRow = new QHBoxLayout;
    todoRow->addWidget(todoText);
    todoRow->addWidget(configButton(QStringLiteral("selTodoFont"), tr("Písmo"), tr("Písmo úkolu")));
    todoRow->addWidget(selTodoCol);
    form->addRow(tr("Úkol:"), todoRow);
    verticalLayout->addLayout(form);

    solLabel = configEdit(QStringLiteral("solLabel"), QString(), false);
    auto *labelRow = new QHBoxLayout;
    labelRow->addWidget(new QLabel(tr("Text před tajenkou:")));
    labelRow->addWidget(solLabel);
    verticalLayout->addLayout(labelRow);

    solution = configEdit(QStringLiteral("solution"), QString(), false);
    // The solution is derived from the questions and cannot be typed. slot_displaySolution fills
    // the field.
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

// Takes all the cell widgets out of a row before its record is removed. It works through model
// indexes, so it has to run while the row still exists in the model.
void Tmpl14Dialog::clearRow(int row)
{
    for (int column = 0; column < Tmpl14Columns; ++column) {
        const QModelIndex index = m_model->index(row, column);
        // The view deletes the old widget later: unbind it now.
        if (auto *field = qobject_cast<LineEditVal *>(tableView->indexWidget(index)))
            field->setValue(nullptr);
        tableView->setIndexWidget(index, nullptr);
    }
}

// Builds the widgets of one row anew from the record now at that position. The row number goes
// into the object names and the button property, and the arrow states depend on the row's place,
// so it must run again for every row whose number, record or place as first or last has changed.
void Tmpl14Dialog::setupRow(int row)
{
    Tmpl14QuestionData *question = m_questions.at(row);
    const QString n = QString::number(row);
    const auto place = [this, row](int column, QWidget *widget) {
        tableView->setIndexWidget(m_model->index(row, column), widget);
    };

    // The old editor survives until the view deletes it and may be bound to a record that has
    // since moved or is about to go, so the binding is cut before the replacement is placed.
    if (auto *old = qobject_cast<LineEditVal *>(tableView->indexWidget(m_model->index(row, Tmpl14ColText))))
        old->setValue(nullptr);
    // The editor holds the address of the text inside the record, so the record must not be
    // deleted while this binding lasts.
    auto *text = new LineEditVal(&question->text);
    text->setObjectName(QStringLiteral("question_") + n);
    connect(text, &QLineEdit::textChanged, this, &Tmpl14Dialog::slot_displaySolution);

    auto *answers = new QToolButton;
    answers->setText(tr("Odpovědi"));
    answers->setObjectName(QStringLiteral("answers_") + n);
    auto *up = new QToolButton;
    up->setObjectName(QStringLiteral("up_") + n);
    const bool first = row == 0;
    up->setEnabled(!first);
    up->setIcon(QIcon(first ? m_arrows.upDisabled : m_arrows.up));
    auto *down = new QToolButton;
    down->setObjectName(QStringLiteral("down_") + n);
    // With three questions, row 2 gives 2 + 1 == 3 and its down arrow is disabled. This is why
    // adding or deleting at the end also requires the neighbour above to be rebuilt.
    const bool last = row + 1 == m_questions.size();
    down->setEnabled(!last);
    down->setIcon(QIcon(last ? m_arrows.downDisabled : m_arrows.down));
    auto *del = new QToolButton;
    del->setText(QStringLiteral("\u00d7"));
    del->setObjectName(QStringLiteral("delete_") + n);
    for (QToolButton *button : {answers, up, down, del})
        button->setProperty(tmpl14dialogRowProperty, row);
    // connectSlotsByName ran before these buttons existed, so they are connected by hand. All rows
    // share the four slots, which tell the rows apart through senderRow.
    connect(answers, &QToolButton::clicked, this, &Tmpl14Dialog::rowButAnswers);
    connect(up, &QToolButton::clicked, this, &Tmpl14Dialog::rowButUp);
    connect(down, &QToolButton::clicked, this, &Tmpl14Dialog::rowButDw);
    connect(del, &QToolButton::clicked, this, &Tmpl14Dialog::rowButDel);

    place(Tmpl14ColText, text);
    place(Tmpl14ColDelete, del);
    place(Tmpl14ColAnswers, answers);
    place(Tmpl14ColUp, up);
    place(Tmpl14ColDown, down);
}

// Makes a row the current one without leaving it highlighted. NoSelection would not let selectRow
// select anything, so the mode is opened just for that call. clearSelection then removes the
// highlight but leaves the current index where it is.
void Tmpl14Dialog::makeRowCurrent(int row)
{
    tableView->setSelectionMode(QAbstractItemView::ContiguousSelection);
    tableView->selectRow(row);
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    tableView->clearSelection();
}

// Finds the row of the button whose signal is being handled, so it is useful only inside a slot
// run by that signal. It returns -1 when there is no sender, no row property or a row outside the
// list, and callers have to check for that.
int Tmpl14Dialog::senderRow() const
{
    const QObject *from = sender();
    if (!from)
        return -1;
    bool ok = false;
    const int row = from->property(tmpl14dialogRowProperty).toInt(&ok);
    return ok && row >= 0 && row < m_questions.size() ? row : -1;
}

void Tmpl14Dialog::resizeEvent(QResizeEvent *event)
{
    // Each resize overwrites the remembered size, so the last dialog resized decides how large the
    // next one opens.
    tmpl14dialogSize() = event->size();
    ConfigDialogFrame::resizeEvent(event);
    // The question column takes the width the table gained or lost.
    slot_vsbRangeChanged(0, tableView->verticalScrollBar()->maximum());
}

// Collects the form into a configuration and turns it into text. It never refuses: the check for
// mixed "CH" usage belongs to on_saveButton_clicked.
bool Tmpl14Dialog::buildConfigXml(QString &text)
{
    // use_ch follows the questions at every write, the preview's included.
    m_useCh = tmpl14UsesCh(m_questions);
    Tmpl14Config c;
    c.background = bgImg->text();
    c.backgroundColor = m_bgColor;
    c.headerFont = m_hdrFont;
    c.headerColor = m_hdrColor;
    c.header = hdrText->text();
    c.taskFont = m_todoFont;
    c.taskColor = m_todoColor;
    c.task = todoText->text();
    c.solLabel = solLabel->text();
    c.onTheFly = cbOnTheFly->isChecked();
    c.showTimer = cbTime->isChecked();
    c.showCounter = cbScore->isChecked();
    // The configuration gets copies, so the records that the row editors are bound to stay with
    // the dialog alone.
    for (const Tmpl14QuestionData *question : m_questions)
        c.questions.append(new Tmpl14QuestionData(*question));
    text = buildTmpl14Xml(c, Tmpl14Writer::Dialog);
    return true;
}

// Puts whatever was read into the form even when the reading was incomplete, and reports the
// messages afterwards. It makes no row widgets; the constructor does that once the view has its
// model.
bool Tmpl14Dialog::loadConfig()
{
    Tmpl14Config c;
    // The fonts are set before the reading, so values the reader leaves alone keep the dialog's
    // current fonts.
    c.headerFont = m_hdrFont;
    c.taskFont = m_todoFont;
    const Tmpl14ReadResult result = readTmpl14Xml(configPath(), c);
    bgImg->setText(c.background);
    setBgColor(c.backgroundColor);
    m_hdrFont = c.headerFont;
    setHdrColor(c.headerColor);
    hdrText->setText(c.header);
    m_todoFont = c.taskFont;
    setTodoColor(c.taskColor);
    todoText->setText(c.task);
    solLabel->setText(c.solLabel);
    cbOnTheFly->setChecked(c.onTheFly);
    cbTime->setChecked(c.showTimer);
    cbScore->setChecked(c.showCounter);
    m_questions.append(c.questions);
    // The records now belong to m_questions. Emptying the other list leaves the dialog as their
    // only holder, and its destructor deletes them.
    c.questions.clear();
    m_model->layoutChangedNow();
    for (const QString &message : result.messages)
        modalInformation(nullptr, tr("Chyba"), message);
    return result.complete;
}

QString Tmpl14Dialog::solutionText() const
{
    return tmpl14SolutionText(m_questions);
}

// Tells the caller whether saving may go on, and shows the reason itself when it may not. The
// questions are examined at each call because they may have been edited since the last one.
bool Tmpl14Dialog::checkChUsage()
{
    m_useCh = tmpl14UsesCh(m_questions);
    if (tmpl14ChUsageConsistent(m_questions))
        return true;
    modalCritical(nullptr, tr("Chyba"), tr("Cvičení nepodporuje použití \"CH\" a \"C\"+\"H\" zároveň."));
    return false;
}

// The constructor, loadConfig and the colour chooser all come through here, so the swatch and
// m_bgColor are handled in one call. The two setters below work the same way for their colours.
void Tmpl14Dialog::setBgColor(const QColor &colour)
{
    showSwatch(selBgCol, m_bgColor, colour);
}

void Tmpl14Dialog::setHdrColor(const QColor &colour)
{
    showSwatch(selHdrCol, m_hdrColor, colour);
}

void Tmpl14Dialog::setTodoColor(const QColor &colour)
{
    showSwatch(selTodoCol, m_todoColor, colour);
}

void Tmpl14Dialog::on_selBgImg_clicked()
{
    choosePictureInto(bgImg, tr("Zvol obrázek pozadí"), tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
}

void Tmpl14Dialog::on_clearBgImg_clicked()
{
    bgImg->clear();
}

void Tmpl14Dialog::on_selBgCol_clicked()
{
    // The chosen colour comes back through the callback, so it takes the same route as a loaded
    // one and reaches the swatch too.
    chooseColour(m_bgColor, tr("Zvol barvu pozadí"), [this](const QColor &c) { setBgColor(c); });
}

void Tmpl14Dialog::on_selHdrFont_clicked()
{
    chooseFont(m_hdrFont, this, false, false, false, false);
}

void Tmpl14Dialog::on_selHdrCol_clicked()
{
    chooseColour(m_hdrColor, tr("Zvol barvu nadpisu"), [this](const QColor &c) { setHdrColor(c); });
}

void Tmpl14Dialog::on_selTodoFont_clicked()
{
    chooseFont(m_todoFont, this, false, false, false, false);
}

void Tmpl14Dialog::on_selTodoCol_clicked()
{
    chooseColour(m_todoColor, tr("Zvol barvu zadání úkolu"), [this](const QColor &c) { setTodoColor(c); });
}

void Tmpl14Dialog::on_prevButton_clicked()
{
    preview();
}

void Tmpl14Dialog::on_saveButton_clicked()
{
    // Mixed usage of "CH" stops the save and leaves the dialog open for correction; the preview
    // button does not go through this check.
    if (!checkChUsage())
        return;
    save();
}

void Tmpl14Dialog::on_newQuestButton_clicked()
{
    const int n = m_questions.size();
    // The row is announced before the list grows and confirmed after it, so that the view and the
    // list agree on the row count when setupRow asks for the new indexes.
    m_model->beginAddRow(n);
    m_questions.append(new Tmpl14QuestionData);
    m_model->endAddRow();
    // The previous last row had its down arrow disabled and now has a row below it. When a third
    // question is added, n is 2 and row 1 is rebuilt before row 2 is filled.
    if (n > 0)
        setupRow(n - 1);
    setupRow(n);
    makeRowCurrent(n);
}

// Removes one question after confirmation, in a strict order: unbind the row's editor, take the
// record out of the list, rebuild the rows that changed, and only then delete the record.
void Tmpl14Dialog::rowButDel()
{
    const int row = senderRow();
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The row was read before the question was asked, so it is checked against the list as it
    // stands after the answer. This also catches the -1 of senderRow.
    if (row < 0 || row >= m_questions.size())
        return;
    // The widgets bound to the record go before the record does.
    clearRow(row);
    m_model->beginTakeRow(row);
    Tmpl14QuestionData *removed = m_questions.takeAt(row);
    m_model->endTakeRow();
    const int n = m_questions.size();
    // After the last row goes, only the new last row changes, as its down arrow has to be
    // disabled. Otherwise every row from the gap down has a new number: deleting row 1 of four
    // leaves n at 3, and rows 1 and 2 are rebuilt.
    if (row == n) {
        if (row > 0)
            setupRow(row - 1);
    } else {
        for (int r = row; r < n; ++r)
            setupRow(r);
    }
    delete removed;
    slot_displaySolution();
}

// Swaps the question with the one above; row 0 and the -1 of senderRow are both refused. The row
// count stays the same, so rebuilding the two rows is enough. The clicked button is itself
// replaced here, which works because the view deletes old widgets later and not at once.
void Tmpl14Dialog::rowButUp()
{
    const int row = senderRow();
    if (row <= 0)
        return;
    m_questions.swapItemsAt(row - 1, row);
    setupRow(row - 1);
    setupRow(row);
    slot_displaySolution();
}

void Tmpl14Dialog::rowButDw()
{
    const int row = senderRow();
    // The last row has nothing below it to change places with, so it is refused like an unknown
    // row.
    if (row < 0 || row + 1 >= m_questions.size())
        return;
    m_questions.swapItemsAt(row, row + 1);
    setupRow(row + 1);
    setupRow(row);
    slot_displaySolution();
}

void Tmpl14Dialog::rowButAnswers()
{
    const int row = senderRow();
    if (row < 0)
        return;
    Tmpl14Question editor(m_questions.at(row)->answers, m_arrows.up, m_arrows.down, m_arrows.upDisabled,
                          m_arrows.downDisabled, this);
    // The solution is recomputed after the editor closes, however it was closed, because it
    // depends on the answers.
    execModalDialog(&editor);
    slot_displaySolution();
}

// The common last step after any change to the questions: it refreshes the solution field and the
// order numbers together, since both are derived from the same list.
void Tmpl14Dialog::slot_displaySolution()
{
    solution->setText(solutionText());
    m_model->numbersChanged();
}

// Gives the question column the width that the other columns leave over. With side columns of 18,
// 60, 74, 18 and 18 pixels, a table 700 wide leaves 700 - 188 = 512. The range signal and
// resizeEvent both lead here.
void Tmpl14Dialog::slot_vsbRangeChanged(int, int max)
{
    QHeaderView *header = tableView->horizontalHeader();
    int w = tableView->contentsRect().width();
    for (int column : {Tmpl14ColDelete, Tmpl14ColOrder, Tmpl14ColAnswers, Tmpl14ColUp, Tmpl14ColDown})
        w -= header->sectionSize(column);
    // A maximum of 0 means that all rows fit and no bar is shown. Otherwise the bar takes its
    // width from the same area, and without this the columns would run beneath it.
    if (max != 0)
        w -= tableView->verticalScrollBar()->sizeHint().width();
    // The floor of 20 pixels keeps the column visible in a very narrow table, where the remainder
    // can even be negative.
    header->resizeSection(Tmpl14ColText, qMax(w, 20));
}

} // namespace zt
