/*
 * Shows a word frequency table as pages of 100 rows, with filtering, sorting, an editable list of
 * eliminated words and CSV export. Applying the filter reads the form into m_filter, then sortRows
 * and showPage bring the result to the table. A table row plus m_pageOffset is an index into
 * m_filter.sorted(), so code that changes either has to end in showPage. A page-selection file
 * only fills the X, O and search fields; the filter runs on the search button and at the first
 * show. The heading is a separate view that must be told of each change to the table's columns.
 */
#include "assessment/words/showwordslist.h"

#include "assessment/words/showwordslistsrc.h"
#include "assessment/words/showwordslistviews.h"
#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "dialogs/htmledit/htmledit.h"
#include "dialogs/lists/listpanelwindow.h"
#include "dialogs/lists/showmedialisttv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

// Shared by all windows of this class and not written to the settings, so it lasts only as long as
// the program runs.
QString ShowWordsList::exportFolder;

namespace {

// Settings keys of the two remembered paths. They are written only after the file has loaded and
// removed by the reset buttons.
const QString wordsPagesKey = QStringLiteral("wordsPagesFile");
const QString wordsEliminatedKey = QStringLiteral("wordsEliminatedFile");

// Runs a file dialog of our own (never the platform's) on the modal stack;
// the chosen path, empty when cancelled.
QString runWordsFileDialog(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (execDialogOnStack(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// Content after the first zero byte is ignored; without such a byte the whole content is decoded.
QString decodedUpToZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

// Quotes every field, needed or not, and doubles inner quotes, which is the form splitCsvLine
// reads: a"b becomes "a""b".
QString csvField(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace

ShowWordsList::ShowWordsList(QWidget *parent)
    : ShowWordsList(ShowWordsListSrc::data16, parent)
{
}

// The order of the steps matters: the form comes first, then the table, the heading and the search
// field. The stored files are loaded last, because loadPagesFile ends in
// slot_pagesSelectionChanged, which writes to leX, leO and m_search.
ShowWordsList::ShowWordsList(const quint16 *table, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_filter(table)
{
    // Names the layouts that findChild looks up below as layoutData and layoutHead.
    buildForm();

    m_tablet = prefs().flag(PrefTabletOpt);
    const int t = prefs().tabletToolsSize;
    if (m_tablet) {
        // Replaces the limit of 26 by 26 set in buildForm; a tool size of 64 allows buttons of 64
        // by 32.
        for (QPushButton *b : {pgLL, pgL, pgR, pgRR})
            b->setMaximumSize(t, int(t * 0.5));
        m_rowHeight = 38;
    }

    m_table = new ShowMediaListTV();
    m_table->setObjectName(QStringLiteral("wordTable"));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    findChild<QVBoxLayout *>(QStringLiteral("layoutData"))->addWidget(m_table);
    QFont tableFont = m_table->font();
    applySansSerifFallback(tableFont);
    m_model = new ShowWordsListModel(this, tableFont);
    m_table->setModel(m_model);

    m_header = new ShowWordsListTVH(this);
    findChild<QVBoxLayout *>(QStringLiteral("layoutHead"))->addWidget(m_header);
    m_header->setSpan(0, 0, 1, 3);
    // Heading column 0 stands for the table's frame, and table column k lies under heading columns
    // 2k + 1 and 2k + 2. The search field thus starts at 3, above table column 1, and its nine
    // columns reach 11, above table column 5.
    m_header->setSpan(0, 3, 1, 9);
    m_header->setSpan(0, 14, 1, 2);
    m_header->setSpan(1, 0, 1, 2);
    // As wide as the table's frame, so that the heading's columns start where the table's cells
    // do.
    m_header->setColumnWidth(0, m_table->frameWidth());

    connect(m_table, &ShowMediaListTV::signalColumnExplicitlyResized, this,
            &ShowWordsList::slot_tableView_columnExplicitlyResized);
    m_firstResize = true;
    m_shown = false;
    // The range changes when rows are hidden, shown or made higher, and with it the need for a
    // scroll bar, which takes width from the columns.
    connect(m_table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowWordsList::resizeColumns);
    // Keeps the heading above its columns when the table is scrolled sideways.
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_header->horizontalScrollBar(),
            &QScrollBar::setValue);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("searchText"));
    m_inverted = new QCheckBox(tr("všechno\nostatní"));
    m_inverted->setObjectName(QStringLiteral("cbInverted"));
    m_searchButton = new QPushButton(tr("Hledat"));
    m_searchButton->setObjectName(QStringLiteral("butApplyFilter"));
    QFont bold = m_searchButton->font();
    bold.setWeight(75);
    m_searchButton->setFont(bold);
    if (m_tablet)
        m_searchButton->setStyleSheet(QStringLiteral("font-size: %1px").arg(t / 2));
    // The button is made after connectSlotsByName has run in buildForm, so it is connected by
    // hand. Queued, the filter runs from the event loop once the click has been handled.
    connect(m_searchButton, &QPushButton::clicked, this, &ShowWordsList::butApplyFilter_clicked,
            Qt::QueuedConnection);
    m_header->setIndexWidget(m_header->headerModel()->index(0, 3), m_search);
    m_header->setIndexWidget(m_header->headerModel()->index(0, 1), m_inverted);
    m_header->setIndexWidget(m_header->headerModel()->index(0, 13), m_searchButton);

    setColumnWidths();

    // The 100 rows and their buttons are made once and serve every page; paging only hides rows
    // and refreshes their content. Each button is given its table row, not an index into the
    // sorted list, so it stays right when the page changes. Columns 0 and 6 are the ones
    // rowButtonClicked tells apart.
    for (int r = 99; r >= 0; --r) {
        m_table->setRowHeight(r, m_rowHeight);
        auto *copy = new ShowWordsListButton(tr("Kopírovat"), this, r, 0);
        auto *drop = new ShowWordsListButton(tr("Vyřadit"), this, r, 6);
        copy->setObjectName(QStringLiteral("copy%1").arg(r));
        drop->setObjectName(QStringLiteral("eliminate%1").arg(r));
        if (m_tablet) {
            copy->setStyleSheet(QStringLiteral("font-size:%1px").arg(t / 2));
            drop->setStyleSheet(QStringLiteral("font-size:%1px").arg(t / 2));
        }
        m_table->setIndexWidget(m_model->index(r, 0), copy);
        m_table->setIndexWidget(m_model->index(r, 6), drop);
        m_buttons << copy << drop;
    }

    if (m_tablet) {
        // With a tool size of 64 both heading rows are 44 high and the whole heading 89.
        m_header->setRowHeight(0, int(t * 0.7));
        m_header->setRowHeight(1, int(t * 0.7));
        m_header->setFixedHeight(int(t * 1.4));
    } else {
        m_header->setFixedHeight(61);
    }

    // A missing setting gives an empty path, which is a normal case: the page boxes are disabled
    // and X and O get the full alphabets.
    loadPagesFile(settings()->value(wordsPagesKey).toString());
    loadEliminatedWords(settings()->value(wordsEliminatedKey).toString());

    // Connected only after the loading above, which has already updated the fields itself. The
    // title boxes are wired by name in buildForm, so the loader has to block their signals.
    connect(cbFromPgNum, &QComboBox::currentTextChanged, this, &ShowWordsList::slot_pagesSelectionChanged);
    connect(cbToPgNum, &QComboBox::currentTextChanged, this, &ShowWordsList::slot_pagesSelectionChanged);
}

ShowWordsList::~ShowWordsList() = default;

// Object names carry meaning here: connectSlotsByName matches them with the on_name_signal slots,
// and the constructor finds two layouts by them. Renaming a widget without its slot silently cuts
// the connection.
void ShowWordsList::buildForm()
{
    setObjectName(QStringLiteral("ShowWordsList"));
    resize(1024, 520);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(tr("Korpus"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto button = [&named](const QString &text, const char *name) {
        return static_cast<QPushButton *>(named(new QPushButton(text), name));
    };
    auto check = [&named](const QString &text, const char *name, bool on) {
        auto *c = static_cast<QCheckBox *>(named(new QCheckBox(text), name));
        c->setChecked(on);
        return c;
    };
    auto combo = [&named](const char *name) {
        auto *c = static_cast<QComboBox *>(named(new QComboBox, name));
        // Lifts Qt's default limit of ten visible entries for long lists of titles and pages.
        c->setMaxVisibleItems(1000);
        return c;
    };
    const QIcon resetIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png"));

    auto *row1 = new QHBoxLayout;
    row1->setObjectName(QStringLiteral("horizontalLayout"));
    butSource = button(tr("Zdroj"), "butSource");
    butSource->setMaximumWidth(40);
    auto *title = static_cast<QLabel *>(named(new QLabel(tr("Korpus")), "label"));
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    cbFiction = check(tr("Beletrie"), "cbFiction", true);
    cbSpecial = check(tr("Oborová lit."), "cbSpecial", true);
    cbJournal = check(tr("Publicistika"), "cbJournal", true);
    pgLabel = static_cast<QLabel *>(named(new QLabel(tr("Zobrazeno 0-100 z 0")), "pgLabel"));
    pgLL = button(QStringLiteral("<<"), "pgLL");
    pgL = button(QStringLiteral("<"), "pgL");
    pgR = button(QStringLiteral(">"), "pgR");
    pgRR = button(QStringLiteral(">>"), "pgRR");
    row1->addWidget(butSource);
    row1->addWidget(title);
    row1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row1->addWidget(cbFiction);
    row1->addWidget(cbSpecial);
    row1->addWidget(cbJournal);
    row1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row1->addWidget(pgLabel);
    for (QPushButton *b : {pgLL, pgL, pgR, pgRR}) {
        b->setMaximumSize(26, 26);
        QFont f = b->font();
        f.setPointSize(10);
        b->setFont(f);
        row1->addWidget(b);
    }
    verticalLayout->addLayout(row1);

    auto *row2 = new QHBoxLayout;
    row2->setObjectName(QStringLiteral("horizontalLayout_4"));
    leEliminatedFilePath = static_cast<QLineEdit *>(named(new QLineEdit, "leEliminatedFilePath"));
    leEliminatedFilePath->setReadOnly(true);
    butSelectEliminatedFile = button(tr("Vybrat soubor"), "butSelectEliminatedFile");
    butResetEliminatedFile = button(QString(), "butResetEliminatedFile");
    butResetEliminatedFile->setIcon(resetIcon);
    butResetEliminatedFile->setMaximumSize(24, 24);
    butEditEliminatedFile = button(tr("Editovat"), "butEditEliminatedFile");
    butExport = button(tr("Export"), "butExport");
    row2->addWidget(named(new QLabel(tr("Vyřazená slova:")), "label_5"));
    row2->addWidget(leEliminatedFilePath);
    row2->addWidget(butSelectEliminatedFile);
    row2->addWidget(butResetEliminatedFile);
    row2->addWidget(butEditEliminatedFile);
    row2->addItem(new QSpacerItem(100, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    row2->addWidget(butExport);
    verticalLayout->addLayout(row2);

    auto *row3 = new QHBoxLayout;
    row3->setObjectName(QStringLiteral("horizontalLayout_3"));
    lePagesFilePath = static_cast<QLineEdit *>(named(new QLineEdit, "lePagesFilePath"));
    lePagesFilePath->setReadOnly(true);
    butSelectPagesFile = button(tr("Vybrat soubor"), "butSelectPagesFile");
    butResetPagesFile = button(QString(), "butResetPagesFile");
    butResetPagesFile->setIcon(resetIcon);
    butResetPagesFile->setMaximumSize(24, 24);
    cbFromTitle = combo("cbFromTitle");
    cbFromTitle->setMinimumWidth(90);
    cbFromPgNum = combo("cbFromPgNum");
    cbFromPgNum->setMaximumWidth(40);
    cbToTitle = combo("cbToTitle");
    cbToTitle->setMinimumWidth(90);
    cbToPgNum = combo("cbToPgNum");
    cbToPgNum->setMaximumWidth(40);
    row3->addWidget(named(new QLabel(tr("Stránky:")), "label_2"));
    row3->addWidget(lePagesFilePath);
    row3->addWidget(butSelectPagesFile);
    row3->addWidget(butResetPagesFile);
    row3->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row3->addWidget(named(new QLabel(tr("Od:")), "label_3"));
    row3->addWidget(cbFromTitle);
    row3->addWidget(cbFromPgNum);
    row3->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row3->addWidget(named(new QLabel(tr("Do:")), "label_4"));
    row3->addWidget(cbToTitle);
    row3->addWidget(cbToPgNum);
    verticalLayout->addLayout(row3);

    auto *row4 = new QHBoxLayout;
    row4->setObjectName(QStringLiteral("horizontalLayout_2"));
    cbBigLetter = check(tr("Velké písmeno"), "cbBigLetter", false);
    cbDash = check(QStringLiteral("-"), "cbDash", false);
    cbDot = check(QStringLiteral("."), "cbDot", false);
    leX = static_cast<QLineEdit *>(named(new QLineEdit, "leX"));
    leO = static_cast<QLineEdit *>(named(new QLineEdit, "leO"));
    row4->addWidget(cbBigLetter);
    row4->addWidget(cbDash);
    row4->addWidget(cbDot);
    row4->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row4->addWidget(named(new QLabel(QStringLiteral("X:")), "labelX"));
    row4->addWidget(leX);
    row4->addWidget(named(new QLabel(QStringLiteral("O:")), "labelO"));
    row4->addWidget(leO);
    verticalLayout->addLayout(row4);

    auto *row5 = new QVBoxLayout;
    row5->setObjectName(QStringLiteral("verticalLayout_3"));
    row5->setSpacing(0);
    auto *head = new QVBoxLayout;
    head->setObjectName(QStringLiteral("layoutHead"));
    auto *data = new QVBoxLayout;
    data->setObjectName(QStringLiteral("layoutData"));
    row5->addLayout(head);
    row5->addLayout(data);
    verticalLayout->addLayout(row5, 1);

    // Has to stay last: it searches the children of this window, and the widgets become its
    // children only when their row is added to verticalLayout.
    QMetaObject::connectSlotsByName(this);
}

// Empty when the setting is missing; on_butSource_clicked then leaves out the address line.
QString ShowWordsList::corpusAddress()
{
    return settings()->value(QStringLiteral("wordsCorpusAddress")).toString();
}

// With an offset of 200, table row 7 is entry 207 of the sorted list. Rows beyond the end of the
// last page give null, so callers have to test the result.
const ShowWordsListData *ShowWordsList::rowAt(int tableRow) const
{
    const int i = m_pageOffset + tableRow;
    if (tableRow < 0 || i < 0 || i >= m_filter.sorted().size())
        return nullptr;
    return m_filter.sorted().at(i);
}

void ShowWordsList::focusWordTable()
{
    m_table->setFocus();
}

void ShowWordsList::error(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, tr("Chyba"), text, QMessageBox::Ok, this);
    execDialogOnStack(&box);
}

// --- filter, sort, page

void ShowWordsList::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A modal run of another dialog lifts the stay-on-top hint, which shows
    // this window again: only the first show starts the list.
    if (m_shown)
        return;
    // The list starts without a search text but with the X and O letters that the constructor has
    // put in.
    m_search->clear();
    butApplyFilter_clicked();
    m_search->setFocus();
    // Set only now, because resizeEvent leaves the columns alone until the first list is in place.
    m_shown = true;
    if (!m_table->explicitlyResized)
        fitColumns();
}

// Collects the form into one settings object, runs the filter and rebuilds the columns and the
// page. Eliminated words are passed in at this point only, so a newly loaded list takes effect at
// the next run.
void ShowWordsList::butApplyFilter_clicked()
{
    WordsFilterSettings s;
    // One bit for each source: fiction 1, specialist 2, journalism 4. Fiction with journalism
    // gives 5.
    s.sources = (cbFiction->isChecked() ? 1 : 0) | (cbSpecial->isChecked() ? 2 : 0) | (cbJournal->isChecked() ? 4 : 0);
    s.dotsAllowed = cbDot->isChecked();
    s.dashesAllowed = cbDash->isChecked();
    s.capitalsAllowed = cbBigLetter->isChecked();
    s.inverted = m_inverted->isChecked();
    s.xText = leX->text();
    s.oText = leO->text();
    s.searchText = m_search->text();
    const QString failure = m_filter.run(s, m_eliminated);
    // On an error the method stops before touching columns, sorting or page offset.
    if (!failure.isEmpty()) {
        modalCritical(dialogParentWindow(), tr("Neplatný zápis"), failure);
        return;
    }
    const int sources = s.sources;
    const bool single = sources == 1 || sources == 2 || sources == 4;
    // Share column 3 + k belongs to source bit k. For sources 5, columns 3 and 5 show and 4 is
    // hidden; with a single source, or none, all three are hidden.
    for (int k = 0; k < 3; ++k)
        m_table->setColumnHidden(3 + k, single || !(sources & (1 << k)));
    // The heading copies which columns are hidden, so it is updated after the loop above.
    slot_tableView_columnExplicitlyResized();
    sortRows();
    // Hidden share columns free width, which fitColumns gives to column 1 unless the user has set
    // widths by hand.
    if (!m_table->explicitlyResized)
        fitColumns();
}

// A new order makes the old page meaningless, so the list returns to its first page.
void ShowWordsList::sortRows()
{
    m_pageOffset = 0;
    m_filter.sortRows(m_header->sortMode);
    showPage();
}

// Hides the table rows that the current page doesn't fill. With 250 words and an offset of 200 the
// rest is 50, so rows 50 to 99 are hidden; with an empty list all are.
void ShowWordsList::updateVisibleRows()
{
    const int rest = rowCount() - m_pageOffset;
    for (int r = 0; r < 100; ++r)
        m_table->setRowHidden(r, r >= qMin(rest, 100));
    m_model->refreshRows();
}

// The last step after any change to the offset or the sorted list: it refreshes the rows, scrolls
// to the top and sets the pager buttons and the label.
void ShowWordsList::showPage()
{
    updateVisibleRows();
    m_table->verticalScrollBar()->setValue(0);
    const int n = rowCount();
    pgLL->setEnabled(m_pageOffset != 0);
    pgL->setEnabled(m_pageOffset != 0);
    // A next page exists only if an entry lies past the 100 shown: for 200 words, an offset of 100
    // is already the last page.
    pgR->setEnabled(m_pageOffset + 100 < n);
    pgRR->setEnabled(m_pageOffset + 100 < n);
    if (n == 0) {
        pgLabel->clear();
        return;
    }
    // Offset 200 of 250 words reads "201-250". Czech says "ze" instead of "z" before some numbers,
    // so the choice depends on the total that follows.
    pgLabel->setText(tr("Zobrazeno ") + QStringLiteral("%1-%2").arg(m_pageOffset + 1).arg(qMin(m_pageOffset + 100, n))
                     + (needsSeBeforeNumber(n) ? tr(" ze ") : tr(" z ")) + QString::number(n));
}

void ShowWordsList::on_pgLL_clicked()
{
    m_pageOffset = 0;
    showPage();
}

// Offsets stay multiples of 100 in all the pager slots; the lower bound keeps the first page at 0.
void ShowWordsList::on_pgL_clicked()
{
    m_pageOffset = qMax(0, m_pageOffset - 100);
    showPage();
}

void ShowWordsList::on_pgR_clicked()
{
    if (m_pageOffset + 100 < rowCount())
        m_pageOffset += 100;
    showPage();
}

void ShowWordsList::on_pgRR_clicked()
{
    // Subtracting 1 first avoids an empty page when the count is a multiple of 100: 250 words give
    // 200, and 200 words give 100.
    m_pageOffset = rowCount() > 0 ? ((rowCount() - 1) / 100) * 100 : 0;
    showPage();
}

// --- columns

void ShowWordsList::setColumnWidths()
{
    // Column 1 is left out because fitColumns gives it whatever width remains.
    m_table->setColumnWidth(0, 70);
    for (int c = 2; c <= 5; ++c)
        m_table->setColumnWidth(c, 80);
    m_table->setColumnWidth(6, 70);
}

// Widths set by hand win over automatic fitting until the window's width changes.
void ShowWordsList::resizeColumns()
{
    if (!m_table->explicitlyResized)
        fitColumns();
}

// Remembers the width at the start of a drag, from which resizeColumnBy reckons.
void ShowWordsList::startColumnResize(int wordColumn)
{
    m_resizeColumn = wordColumn;
    m_resizeWidth = m_table->columnWidth(wordColumn);
}

// dx is the whole distance since startColumnResize, not a step: from a width of 80, calls with 10
// and then 15 give 90 and 95. A negative stored column means there is nothing to resize.
void ShowWordsList::resizeColumnBy(int dx)
{
    if (m_resizeColumn < 0)
        return;
    const int w = qMax(16, m_resizeWidth + dx);
    if (w == m_table->columnWidth(m_resizeColumn))
        return;
    // Set before the width changes, so that a scroll bar change caused by it doesn't start
    // fitColumns and undo the drag.
    m_table->explicitlyResized = true;
    m_table->setColumnWidth(m_resizeColumn, w);
    m_header->setColumnWidth(2 * m_resizeColumn + 1, w - 1);
}

// Copies visibility and widths from the table to the heading. Table column 6, for example, drives
// heading columns 13 and 14, and the first of each pair is made one pixel narrower than the table
// column. Call it after hiding, showing or resizing table columns.
void ShowWordsList::slot_tableView_columnExplicitlyResized()
{
    for (int k = 6; k >= 0; --k) {
        if (m_table->isColumnHidden(k)) {
            m_header->setColumnHidden(2 * k + 1, true);
            m_header->setColumnHidden(2 * k + 2, true);
        } else {
            m_header->setColumnHidden(2 * k + 1, false);
            m_header->setColumnHidden(2 * k + 2, false);
            m_header->setColumnWidth(2 * k + 1, m_table->columnWidth(k) - 1);
        }
    }
}

// Gives column 1 the width the other visible columns leave, then brings the heading in line. It
// doesn't look at explicitlyResized itself; callers decide whether fitting is allowed.
void ShowWordsList::fitColumns()
{
    // On a tablet the button columns are measured by their contents, which is done only while at
    // least one row is visible.
    bool anyVisible = false;
    for (int r = 0; r < 100 && !anyVisible; ++r)
        anyVisible = !m_table->isRowHidden(r);
    if (m_tablet && anyVisible) {
        m_table->resizeColumnToContents(0);
        m_table->resizeColumnToContents(6);
    }
    int w = m_table->contentsRect().width();
    // The scroll bar's width is subtracted when there is something to scroll. It is judged by the
    // range, not by whether the bar is visible at the moment.
    if (m_table->verticalScrollBar()->maximum() > m_table->verticalScrollBar()->minimum())
        w -= m_table->verticalScrollBar()->sizeHint().width();
    for (int c : {0, 2, 3, 4, 5, 6})
        if (!m_table->isColumnHidden(c))
            w -= m_table->columnWidth(c);
    // With 1000 pixels of room, no scroll bar and the starting widths of 70, four times 80 and 70,
    // column 1 gets 540. The minimum of 10 keeps it from vanishing in a narrow window.
    m_table->setColumnWidth(1, qMax(10, w));
    slot_tableView_columnExplicitlyResized();
    if (m_tablet && prefs().tabletToolsSize >= 128) {
        // Rounds up to an even height: a tool size of 128 gives 89, then 90.
        int h = int(0.7 * prefs().tabletToolsSize);
        if (h % 2)
            ++h;
        for (int r = 0; r < 100; ++r)
            m_table->setRowHeight(r, h);
    }
}

// A change of width discards widths set by hand and fits anew; a change of height alone respects
// them.
void ShowWordsList::resizeEvent(QResizeEvent *e)
{
    const int oldWidth = e->oldSize().width();
    QDialog::resizeEvent(e);
    if (m_firstResize) {
        // The frame exactly as high as the screen's available area.
        m_firstResize = false;
        // The flag is cleared before this call, so a resize event raised by it doesn't start the
        // same step again.
        fitListPanelToScreenHeight(this, nullptr);
    }
    // Before the first list is shown, showEvent takes care of the fitting.
    if (!m_shown)
        return;
    if (oldWidth != width()) {
        m_table->explicitlyResized = false;
        fitColumns();
    } else if (!m_table->explicitlyResized) {
        fitColumns();
    }
}

// --- data source and export

void ShowWordsList::on_butSource_clicked()
{
    QString text = tr("Český národní korpus: Srovnávací frekvenční seznamy.\n"
                      "Ústav Českého národního korpusu FF UK, Praha 2016.");
    const QString address = corpusAddress();
    if (!address.isEmpty())
        text += QLatin1Char('\n') + tr("Dostupné z WWW: ") + address;
    modalInformation(dialogParentWindow(), tr("Zdroj dat"), text);
}

// Writes the whole sorted list, not just the page on screen, in its current order. Word and
// frequency always go out; share columns only if the table shows them.
void ShowWordsList::on_butExport_clicked()
{
    // Until a folder is known from an earlier export, the dialog opens beside the page-selection
    // file, if one is set.
    if (exportFolder.isEmpty() && !lePagesFilePath->text().isEmpty())
        exportFolder = QFileInfo(QDir::fromNativeSeparators(lePagesFilePath->text())).absolutePath();
    QFileDialog dialog(this, tr("Export"), exportFolder, tr("Tabulka (*.csv *.CSV)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString path = runWordsFileDialog(dialog);
    if (path.isEmpty())
        return;
    // Written whole: a failed write leaves no partial file (and an old one intact).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error(tr("Soubor \"%1\" nejde otevřít pro zápis.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Remembered as soon as the file opens, even if the writing fails later.
    exportFolder = QFileInfo(path).absolutePath();
    const ShowWordsListModelH *titles = m_header->headerModel();
    QVector<int> shares;
    for (int c = 3; c <= 5; ++c)
        if (!m_table->isColumnHidden(c))
            shares << c;
    QString heading = csvField(titles->title(0)) + QLatin1Char(';') + csvField(titles->title(1));
    // Titles are counted from the word column, which is table column 1, so table column 3 has
    // title 2.
    for (int c : qAsConst(shares))
        heading += QLatin1Char(';') + csvField(titles->title(c - 1));
    QByteArray bytes = heading.toUtf8() + '\n';
    for (const ShowWordsListData *row : m_filter.sorted()) {
        QString line = csvField(row->wordText()) + QLatin1Char(';') + csvField(QString::number(row->frequency));
        for (int c : qAsConst(shares)) {
            const qint32 share = c == 3 ? row->fictionShare : c == 4 ? row->professionalShare : row->journalismShare;
            line += QLatin1Char(';') + csvField(formatShare(share));
        }
        bytes += line.toUtf8() + '\n';
    }
    // The target is replaced only in commit, so both a short write and a failed commit have to be
    // reported.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        error(tr("Zápis do souboru \"%1\" skončil chybou.").arg(QDir::toNativeSeparators(path)));
    }
}

// --- eliminated words

bool ShowWordsList::readWhole(const QString &path, bool forWriting, QByteArray &bytes)
{
    // Opening for writing serves only as an early test that the file can be changed; nothing is
    // written here.
    QFile file(path);
    if (!file.open(forWriting ? QIODevice::ReadWrite : QIODevice::ReadOnly)) {
        error(QFileInfo::exists(path) ? tr("Nepodařilo se otevřít soubor \"%1\".").arg(path)
                                      : tr("Neexistuje soubor \"%1\".").arg(path));
        return false;
    }
    bytes = file.readAll();
    // readAll returns no error of its own, so a short read shows only in the size. The comparison
    // holds because the file is opened without text translation.
    if (bytes.size() != file.size()) {
        error(tr("Nepodařilo se načíst soubor \"%1\".").arg(path));
        return false;
    }
    return true;
}

// Replaces the list in memory with the words of the file, separated by any whitespace. An empty
// path resets it without a message. If reading fails, the path stays in the field, the list is
// empty and editing is disabled. The words on screen don't change until the filter runs again.
bool ShowWordsList::loadEliminatedWords(const QString &path)
{
    leEliminatedFilePath->setText(QDir::toNativeSeparators(path));
    m_eliminated.clear();
    bool loaded = false;
    QByteArray bytes;
    if (!path.isEmpty() && readWhole(path, false, bytes)) {
        const QStringList words =
            decodedUpToZero(bytes).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString &w : words)
            m_eliminated.insert(w);
        loaded = true;
    }
    butEditEliminatedFile->setEnabled(loaded);
    return loaded;
}

void ShowWordsList::on_butSelectEliminatedFile_clicked()
{
    const QString shown = QDir::fromNativeSeparators(leEliminatedFilePath->text());
    QFileDialog dialog(this, tr("Zvol soubor"), shown.isEmpty() ? QString() : QFileInfo(shown).absolutePath(),
                       tr("Textový soubor (*.txt *.TXT)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString path = QDir::toNativeSeparators(runWordsFileDialog(dialog));
    if (path.isEmpty())
        return;
    // A path that can't be read isn't stored, so the next start uses the earlier one.
    if (loadEliminatedWords(path))
        settings()->setValue(wordsEliminatedKey, path);
}

void ShowWordsList::on_butResetEliminatedFile_clicked()
{
    loadEliminatedWords(QString());
    settings()->remove(wordsEliminatedKey);
}

void ShowWordsList::on_butEditEliminatedFile_clicked()
{
    const QString path = leEliminatedFilePath->text();
    QByteArray bytes;
    // Tests write access before the editor opens, so that the user doesn't type changes that can't
    // be saved.
    if (!readWhole(path, true, bytes))
        return;
    const QString text = QString::fromUtf8(bytes);
    // Edited as plain text: the editor hides its formatting row and gives the
    // same lines back through its plain text.
    HtmlEdit editor(text, true, this);
    editor.setWindowTitle(path);
    if (execModalDialog(&editor) != QDialog::Accepted)
        return;
    const QString edited = editor.plainText();
    // Unchanged text leaves the file alone.
    if (edited == text)
        return;
    // Written whole, so a failed write leaves the old list.
    QSaveFile file(path);
    const QByteArray out = edited.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        error(tr("Nepodařilo se zapsat do souboru \"%1\".").arg(path));
        return;
    }
    // Reads the saved file back, so that m_eliminated matches what is on disk.
    loadEliminatedWords(path);
}

// The null test here also covers eliminateRow, which uses its row without a test of its own.
void ShowWordsList::rowButtonClicked(int tableRow, int column)
{
    const ShowWordsListData *row = rowAt(tableRow);
    if (!row)
        return;
    if (column == 0)
        QGuiApplication::clipboard()->setText(row->wordText(), QClipboard::Clipboard);
    else if (column == 6)
        eliminateRow(tableRow);
}

// Adds one word on a line of its own and leaves the existing bytes as they are. The set in memory
// is left to the caller, which updates it only after success.
bool ShowWordsList::appendEliminatedWord(const QString &path, const QString &word)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    // ReadWrite creates a missing file, so a list deleted in the meantime starts anew.
    if (!file.open(QIODevice::ReadWrite)) {
        error(QFileInfo::exists(path) ? tr("Nepodařilo se otevřít soubor \"%1\".").arg(shown)
                                      : tr("Neexistuje soubor \"%1\".").arg(shown));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size()) {
        error(tr("Nepodařilo se načíst soubor \"%1\".").arg(shown));
        return false;
    }
    QByteArray out = word.toUtf8();
    bool ok = true;
    // A file holding nothing but whitespace is emptied first, so that the word becomes its first
    // line.
    if (bytes.trimmed().isEmpty()) {
        ok = file.resize(0) && file.seek(0);
    } else {
        ok = file.seek(bytes.size());
        // No line end is written after the word, so the next call has to supply it: "ano" followed
        // by "ne" gives two lines, not "anone".
        if (!bytes.endsWith('\n'))
            out.prepend('\n');
    }
    // Flushing brings out a write error while it can still be reported; close returns nothing.
    ok = ok && file.write(out) == out.size() && file.flush();
    if (!ok) {
        error(tr("Nepodařilo se zapsat do souboru \"%1\".").arg(shown));
        return false;
    }
    file.close();
    return true;
}

// Writes the word to the list file, then takes the row off the screen without running the filter
// again, which keeps order and page. Without a list file it first asks for a folder and creates
// one there; cancelling leaves everything as it was.
void ShowWordsList::eliminateRow(int tableRow)
{
    const ShowWordsListData *row = rowAt(tableRow);
    const QString word = row->wordText();
    QString path = QDir::fromNativeSeparators(leEliminatedFilePath->text());
    if (path.isEmpty()) {
        QFileDialog dialog(this, tr("Zvolte složku, ve které bude soubor s vyřazenými slovy"));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        const QString folder = runWordsFileDialog(dialog);
        if (folder.isEmpty())
            return;
        QString candidate = QDir(folder).filePath(QStringLiteral("vyrazena_slova.txt"));
        // Takes the first free name: vyrazena_slova.txt, then vyrazena_slova_1.txt,
        // vyrazena_slova_2.txt and so on, so no existing file is reused.
        for (int n = 1; QFileInfo::exists(candidate); ++n)
            candidate = QDir(folder).filePath(QStringLiteral("vyrazena_slova_%1.txt").arg(n));
        // The empty file has to exist before loadEliminatedWords, which reports a missing one as
        // an error.
        QFile created(candidate);
        if (!created.open(QIODevice::ReadWrite)) {
            error(tr("Nepodařilo se vytvořit soubor \"%1\".").arg(QDir::toNativeSeparators(candidate)));
            return;
        }
        created.close();
        if (loadEliminatedWords(candidate))
            settings()->setValue(wordsEliminatedKey, QDir::toNativeSeparators(candidate));
        path = candidate;
    }
    // The file comes first: if the word can't be saved, it stays visible and out of the set.
    if (!appendEliminatedWord(path, word))
        return;
    m_eliminated.insert(word);
    m_filter.removeRow(m_pageOffset + tableRow);
    // Removing the only row of the last page would leave an empty page: with an offset of 200 and
    // 200 words left, the view steps back to 100.
    if (m_pageOffset >= rowCount() && m_pageOffset >= 100)
        m_pageOffset -= 100;
    showPage();
}

// --- page-selection file

bool ShowWordsList::loadPagesFile(const QString &path)
{
    // Replaces records, titles and all four boxes. An empty path or a failed load ends with the
    // boxes empty and disabled, yet X and O are still set by the last call.
    lePagesFilePath->setText(QDir::toNativeSeparators(path));
    m_pageRecords.clear();
    m_titles.clear();
    // Without the blockers, clearing a box would run the selection slots while the others still
    // hold entries for the old records.
    for (QComboBox *c : {cbFromTitle, cbFromPgNum, cbToTitle, cbToPgNum}) {
        const QSignalBlocker block(c);
        c->clear();
    }
    bool loaded = false;
    QByteArray bytes;
    if (!path.isEmpty() && readWhole(path, false, bytes)) {
        const QString failure = readPagesFile(decodedUpToZero(bytes), m_titles, m_pageRecords);
        if (!failure.isEmpty()) {
            m_pageRecords.clear();
            error(tr("Chyba v souboru \"%1\":\n").arg(path) + failure);
        } else {
            loaded = true;
            for (QComboBox *c : {cbFromTitle, cbToTitle}) {
                const QSignalBlocker block(c);
                // Entry 0 is blank and means no choice, which is why the slots test for an index
                // above 0.
                c->addItem(QString());
                QVector<int> seen;
                for (const PagesFileRow &r : qAsConst(m_pageRecords))
                    if (r.titleIndex >= 0 && !seen.contains(r.titleIndex)) {
                        // Titles are listed once, in the order of their records. Each entry
                        // carries its title index as data, because its position in the box is
                        // shifted by the blank entry.
                        seen << r.titleIndex;
                        c->addItem(m_titles.value(r.titleIndex), r.titleIndex);
                    }
                c->setCurrentIndex(0);
            }
        }
    }
    for (QComboBox *c : {cbFromTitle, cbFromPgNum, cbToTitle, cbToPgNum})
        c->setEnabled(loaded);
    // Runs once for the whole load, after all boxes have reached their final state.
    slot_pagesSelectionChanged();
    return loaded;
}

void ShowWordsList::on_butSelectPagesFile_clicked()
{
    const QString shown = QDir::fromNativeSeparators(lePagesFilePath->text());
    QFileDialog dialog(this, tr("Zvol soubor"), shown.isEmpty() ? QString() : QFileInfo(shown).absolutePath(),
                       tr("Tabulka (*.csv *.CSV)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString path = QDir::toNativeSeparators(runWordsFileDialog(dialog));
    if (path.isEmpty())
        return;
    if (loadPagesFile(path))
        settings()->setValue(wordsPagesKey, path);
}

void ShowWordsList::on_butResetPagesFile_clicked()
{
    loadPagesFile(QString());
    settings()->remove(wordsPagesKey);
}

// Lists the pages of the title chosen in the neighbouring box; the blank title empties the list.
// Signals are blocked while it fills, so the search fields are worked out once, at the end.
void ShowWordsList::fillPageCombo(QComboBox *pages, QComboBox *titles, int index)
{
    {
        const QSignalBlocker block(pages);
        pages->clear();
        if (index > 0) {
            pages->addItem(QString());
            const int title = titles->itemData(index).toInt();
            for (int i = 0; i < m_pageRecords.size(); ++i)
                if (m_pageRecords.at(i).titleIndex == title)
                    pages->addItem(QString::number(m_pageRecords.at(i).page), i);
            pages->setCurrentIndex(0);
        }
    }
    slot_pagesSelectionChanged();
}

void ShowWordsList::on_cbFromTitle_currentIndexChanged(int index)
{
    fillPageCombo(cbFromPgNum, cbFromTitle, index);
}

void ShowWordsList::on_cbToTitle_currentIndexChanged(int index)
{
    fillPageCombo(cbToPgNum, cbToTitle, index);
}

// Works out X, O and the search text from the chosen range of records, without running the filter.
// A missing end means the last record, and a missing start means record 0. Letters are gathered
// from the first record up to the end, as everything learnt so far, while the start limits only
// which letters are searched for.
void ShowWordsList::slot_pagesSelectionChanged()
{
    m_search->clear();
    const int n = m_pageRecords.size();
    int first = -1;
    int last = -1;
    const bool fromPage = cbFromPgNum->currentIndex() > 0;
    if (fromPage) {
        first = cbFromPgNum->currentData().toInt();
        last = cbToPgNum->currentIndex() > 0 ? cbToPgNum->currentData().toInt() : n - 1;
    } else if (cbToPgNum->currentIndex() > 0) {
        first = 0;
        last = cbToPgNum->currentData().toInt();
    }
    // No choice, no records or an end before the start: the full alphabets apply and the search
    // stays empty.
    if (first < 0 || last < first) {
        leX->setText(consonantAlphabet());
        leO->setText(vowelAlphabet());
        return;
    }
    QString x;
    QString o;
    // Writes the bracket notation that parseLetterSet reads, such as (CH).
    auto pair = [](quint32 d) {
        return QLatin1Char('(') + QString(QChar(ushort(d >> 16))).toUpper() + QString(QChar(ushort(d & 0xFFFF))).toUpper()
            + QLatin1Char(')');
    };
    for (int i = 0; i <= last; ++i) {
        const PagesFileRow &r = m_pageRecords.at(i);
        for (ushort c : r.consonantLetters) {
            const QString l = QString(QChar(c)).toUpper();
            if (!x.contains(l))
                x += l;
        }
        for (ushort c : r.vowelLetters) {
            const QString l = QString(QChar(c)).toUpper();
            if (!o.contains(l))
                o += l;
        }
        for (quint32 d : r.consonantDigraphs)
            if (!x.contains(pair(d)))
                x += pair(d);
        for (quint32 d : r.vowelDigraphs)
            if (!o.contains(pair(d)))
                o += pair(d);
    }
    leX->setText(x);
    leO->setText(o);

    QString search;
    // Only a chosen start asks for words with particular letters. Records teaching m and ch give
    // "*m*|*ch*|", and the last bar is cut off below.
    if (fromPage) {
        QString token;
        auto letter = [](ushort c) { return QStringLiteral("*") + QChar(c) + QStringLiteral("*|"); };
        auto digraph = [](quint32 d) {
            return QStringLiteral("*") + QChar(ushort(d >> 16)) + QChar(ushort(d & 0xFFFF)) + QStringLiteral("*|");
        };
        for (int i = first; i <= last; ++i) {
            const PagesFileRow &r = m_pageRecords.at(i);
            for (ushort c : r.consonantLetters)
                token += letter(c);
            for (ushort c : r.vowelLetters)
                token += letter(c);
            for (quint32 d : r.consonantDigraphs)
                token += digraph(d);
            for (quint32 d : r.vowelDigraphs)
                token += digraph(d);
            for (const QString &f : r.firstFilters)
                token += f + QLatin1Char('|');
        }
        // X and O are already set here; the search remains empty, as cleared at the start.
        if (token.isEmpty())
            return;
        token.chop(1);
        search = token;
    }
    QStringList firsts;
    // First filters are taken from record 0 on, not just from the chosen start, and follow the
    // letters after a blank.
    for (int i = 0; i <= last; ++i)
        firsts << m_pageRecords.at(i).firstFilters;
    if (!firsts.isEmpty())
        search += (search.isEmpty() ? QString() : QStringLiteral(" ")) + firsts.join(QLatin1Char('|'));
    // Second filters belong to pages not reached yet and are added with their sign reversed: "abc"
    // becomes "-abc", and "-abc" becomes "abc". A lone "-" has nothing to uncover and just gets
    // another in front.
    for (int i = last + 1; i < n; ++i)
        for (const QString &f : m_pageRecords.at(i).secondFilters) {
            const QString negated = f.startsWith(QLatin1Char('-')) && f.size() > 1 ? f.mid(1) : QLatin1Char('-') + f;
            search += QLatin1Char(' ') + negated;
        }
    m_search->setText(search);
}

} // namespace zt
