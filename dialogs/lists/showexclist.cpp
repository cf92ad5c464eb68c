// The window of the exercise list: its form, the filter widgets in the
// header, paging, the detail columns, the column fitting and the window
// events. Loading and the notifications are in showexclistload.cpp, the row
// actions in showexclistactions.cpp.

#include "dialogs/lists/showexclist.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/widgets/centerwidget.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "config/userdisplayname.h"
#include "config/userpreffunctions.h"
#include "dialogs/lists/itemhighlight.h"
#include "dialogs/lists/listpanelwindow.h"
#include "dialogs/lists/listprobe.h"
#include "dialogs/lists/listcolours.h"
#include "dialogs/lists/showchaplist.h"
#include "dialogs/lists/showexclistdata.h"
#include "dialogs/lists/showexclistmodel.h"
#include "dialogs/lists/showexclistnamelabel.h"
#include "dialogs/lists/showexclisttvh.h"
#include "dialogs/lists/showexclisttypesid.h"
#include "dialogs/lists/showexclistwidgets.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/lists/showmedialisttv.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zt {

namespace {

// A tools size of zero or below counts as not set and gives 64. fitColumns() asks again on each
// run, so a changed preference reaches the row heights there, while the paging and search buttons
// keep the size read in the constructor.
int showexclistToolsSize()
{
    return prefs().tabletToolsSize > 0 ? prefs().tabletToolsSize : 64;
}

// T x 1.4, truncated as the tablet sizes of the lists always are.
int showexclistTabletHeaderHeight(int toolsSize)
{
    // A size of 64 gives 89.6 and so 89. The double 1.4 lies a little below 1.4, so where long
    // double is wider than double a size of 50 gives 69; plain double arithmetic would round the
    // product up to 70.
    return static_cast<int>(static_cast<long double>(toolsSize) * static_cast<long double>(1.4));
}

// The columns that on_butMoreColumns_clicked() hides and shows together. Column 8, the "Spustit"
// button, is not among them and stays in both states.
const int ShowexclistDetailColumns[] = {0, 1, 2, 9, 10, 11};

} // namespace

// Builds the window in an order that later steps rely on: the templates are read before
// fillTypeFilter() lists them, the list font is set before the model, the delegate and the filter
// style take it, and both tables exist before the widgets are put into their cells. No rows are
// loaded here; showEvent() does that.
ShowExcList::ShowExcList(QWidget *parent)
    : QDialog(parent), m_helpPage(QStringLiteral("pages/mainpanel.html#exclist"))
{
    // The form.
    setObjectName(QStringLiteral("ShowExcList"));
    resize(1024, 520);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(tr("Cvičení"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_label = new QLabel(tr("Cvičení"), this);
    m_label->setObjectName(QStringLiteral("label"));
    QFont labelFont = m_label->font();
    labelFont.setPointSize(16);
    labelFont.setWeight(75);
    m_label->setFont(labelFont);
    horizontalLayout->addWidget(m_label);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_butMoreColumns = new QPushButton(tr("Podrobnosti"), this);
    m_butMoreColumns->setObjectName(QStringLiteral("butMoreColumns"));
    horizontalLayout->addWidget(m_butMoreColumns);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pgLabel = new QLabel(QStringLiteral("Zobrazeno 0-100 z 0"), this);
    m_pgLabel->setObjectName(QStringLiteral("pgLabel"));
    horizontalLayout->addWidget(m_pgLabel);
    const char *pagingNames[] = {"pgLL", "pgL", "pgR", "pgRR"};
    const QString pagingTexts[] = {QStringLiteral("<<"), QStringLiteral("<"), QStringLiteral(">"),
                                   QStringLiteral(">>")};
    // Addresses of the members, so that the loop can store each new button in its own field;
    // names, texts and addresses must keep the same order, which is also that of pagingButton().
    QPushButton **paging[] = {&m_pgLL, &m_pgL, &m_pgR, &m_pgRR};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(pagingTexts[i], this);
        button->setObjectName(QLatin1String(pagingNames[i]));
        button->setMaximumSize(26, 26);
        QFont font = button->font();
        font.setPointSize(10);
        button->setFont(font);
        horizontalLayout->addWidget(button);
        *paging[i] = button;
    }
    verticalLayout->addLayout(horizontalLayout);
    auto *verticalLayout3 = new QVBoxLayout;
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout3->setSpacing(0);
    m_layoutHead = new QVBoxLayout;
    m_layoutHead->setObjectName(QStringLiteral("layoutHead"));
    m_layoutData = new QVBoxLayout;
    m_layoutData->setObjectName(QStringLiteral("layoutData"));
    verticalLayout3->addLayout(m_layoutHead);
    verticalLayout3->addLayout(m_layoutData);
    verticalLayout->addLayout(verticalLayout3);
    connect(m_butMoreColumns, &QPushButton::clicked, this, &ShowExcList::on_butMoreColumns_clicked);
    connect(m_pgLL, &QPushButton::clicked, this, &ShowExcList::on_pgLL_clicked);
    connect(m_pgL, &QPushButton::clicked, this, &ShowExcList::on_pgL_clicked);
    connect(m_pgR, &QPushButton::clicked, this, &ShowExcList::on_pgR_clicked);
    connect(m_pgRR, &QPushButton::clicked, this, &ShowExcList::on_pgRR_clicked);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    m_templates = exerciseTemplates();
    m_tabletMode = prefs().flag(PrefTabletOpt);
    const int toolsSize = showexclistToolsSize();
    if (m_tabletMode) {
        // The maximum of 26 x 26 set above would keep the buttons small; a tools size of 64 allows
        // 64 x 32 instead.
        for (QPushButton *button : {m_pgLL, m_pgL, m_pgR, m_pgRR})
            button->setMaximumSize(toolsSize, toolsSize / 2);
        m_rowHeight = 38;
    }

    // The data table and its model.
    m_tableView = new ShowMediaListTV;
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_layoutData->addWidget(m_tableView);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    // The destructor takes the entry out again, so the shared list never keeps a pointer to a
    // deleted window.
    OpenListPanels.append(this);
    m_listFont = m_tableView->font();
    applySansSerifFallback(m_listFont);
    // The plain style of the type and author filters. Their slots append a yellow background to it
    // while a filter is in use and go back to exactly this string when it is not.
    m_filterStyle = fontToCss(m_listFont);
    m_model = new ShowExcListModel(this, m_listFont);
    m_tableView->setModel(m_model);
    m_typeDelegate = new ShowExcListTypeSID(this, m_listFont);
    // A view does not take ownership of a delegate, so the destructor detaches and deletes it.
    // Because this column is painted and has no cell widget, fitColumns() also measures it by
    // hand.
    m_tableView->setItemDelegateForColumn(4, m_typeDelegate);

    // The header table.
    m_headerView = new ShowExcListTVH(this);
    // The header has one leading column and then two for each data column c: the caption at 2c + 1
    // and the border at 2c + 2. Data column 3 thus sits at header columns 7 and 8. The spans join
    // cells across these pairs to make room for the filters in row 0, and any change to the data
    // columns must be carried over to them.
    m_headerView->setSpan(0, 0, 1, 3);
    m_headerView->setSpan(0, 3, 1, 5);
    m_headerView->setSpan(0, 18, 1, 8);
    m_headerView->setSpan(1, 0, 1, 2);
    m_layoutHead->addWidget(m_headerView);
    // The leading column is as wide as the data table's frame, which shifts the captions so that
    // they stand above their columns.
    m_headerView->setColumnWidth(0, m_tableView->frameWidth());

    connect(m_tableView, &ShowMediaListTV::signalColumnExplicitlyResized, this,
            &ShowExcList::slot_tableView_columnExplicitlyResized);
    connect(m_tableView, &QTableView::clicked, this, &ShowExcList::slot_tableView_clicked);
    connect(m_tableView, &QTableView::doubleClicked, this, &ShowExcList::slot_tableView_doubleClicked);
    // The vertical range changes when rows are shown, hidden or change height. The scroll bar may
    // then appear or go and alter the room for the columns, so they are fitted again unless the
    // user has set them.
    connect(m_tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowExcList::resizeColumns);
    // The header follows the data table sideways; without this the captions would stay in place
    // while the columns below them scroll.
    connect(m_tableView->horizontalScrollBar(), &QScrollBar::valueChanged, m_headerView->horizontalScrollBar(),
            &QScrollBar::setValue);

    // The filters of header row 0.
    m_nameFilter = new QLineEdit;
    m_nameFilter->setObjectName(QStringLiteral("nameFilter"));
    m_headerView->setIndexWidget(m_headerView->model()->index(0, 3), m_nameFilter);
    m_typeFilter = new QComboBox;
    m_typeFilter->setObjectName(QStringLiteral("typeFilter"));
    m_typeFilter->setStyleSheet(m_filterStyle);
    // Filled before the signal is connected, so that adding the first entries does not reach the
    // slot while the window is still being built.
    fillTypeFilter();
    connect(m_typeFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowExcList::slot_typeFilter_currentIndexChanged);
    m_chaptersFilter = new ShowListChaptersFilter(m_listFont);
    m_chaptersFilter->chaptersCombo->setObjectName(QStringLiteral("chaptersFilter"));
    m_chaptersFilter->pageCombo->setObjectName(QStringLiteral("pageFilter"));
    m_authorFilter = new QComboBox;
    m_authorFilter->setObjectName(QStringLiteral("authorFilter"));
    m_authorFilter->setStyleSheet(m_filterStyle);
    connect(m_authorFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowExcList::slot_createdByFilter_currentIndexChanged);
    m_headerView->setIndexWidget(m_headerView->model()->index(0, 9), m_typeFilter);
    m_headerView->setIndexWidget(m_headerView->model()->index(0, 11), m_chaptersFilter->chaptersCombo);
    m_headerView->setIndexWidget(m_headerView->model()->index(0, 13), m_chaptersFilter->pageCombo);
    m_headerView->setIndexWidget(m_headerView->model()->index(0, 15), m_authorFilter);
    m_searchButton = new QPushButton(tr("Hledat"));
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    QFont bold = m_searchButton->font();
    bold.setWeight(75);
    m_searchButton->setFont(bold);
    if (m_tabletMode)
        m_searchButton->setStyleSheet(QStringLiteral("font-size: %1px").arg(toolsSize / 2));
    // Queued, so the reload runs from the event loop after the button has finished handling its
    // click, not in the middle of it.
    connect(m_searchButton, &QPushButton::clicked, this, &ShowExcList::butApplyFilter_clicked,
            Qt::QueuedConnection);
    connect(m_chaptersFilter, &ShowListChaptersFilter::changedByUser, this, &ShowExcList::butApplyFilter_clicked,
            Qt::QueuedConnection);
    m_headerView->setIndexWidget(m_headerView->model()->index(0, 17), m_searchButton);
    // Lets eventFilter() see the mouse press on the author combo before the combo itself does.
    m_authorFilter->installEventFilter(this);

    setFixedColumnWidths();

    // The row widgets of the 50 lines.
    for (int line = LinesPerPage - 1; line >= 0; --line) {
        m_tableView->setRowHeight(line, m_rowHeight);
        m_tableView->setIndexWidget(m_model->index(line, 0),
                                    new ShowExcListButton(this, line, 0, QString(QChar(0x00D7))));
        auto *box = new ShowExcListChBox(this, line, 1);
        m_visibilityBoxes[line] = box;
        // The box is wrapped to stand in the middle of its cell, so the cell's index widget is the
        // wrapper. Code that wants the box uses m_visibilityBoxes or lineWidget().
        m_tableView->setIndexWidget(m_model->index(line, 1), new CenterWidget(box, 0));
        for (int column : {3, 5}) {
            auto *label = new ShowExcListNameLabel;
            label->setFont(m_listFont);
            label->setTextFormat(Qt::RichText);
            // The labels cover their cells; without this they would take the mouse events and the
            // table would not report clicks on the name and on column 5.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->setContentsMargins(3, 0, 0, 0);
            m_tableView->setIndexWidget(m_model->index(line, column), label);
        }
        const QString texts[] = {tr("Spustit"), tr("Označit"), tr("Zadat"), tr("Editovat")};
        for (int column = 8; column <= 11; ++column)
            m_tableView->setIndexWidget(m_model->index(line, column),
                                        new ShowExcListButton(this, line, column, texts[column - 8]));
    }

    if (m_tabletMode) {
        m_butMoreColumns->setStyleSheet(QStringLiteral("font-size: %1px").arg(toolsSize / 2));
        m_headerView->setRowHeight(0, tabletRowHeight(toolsSize));
        m_headerView->setRowHeight(1, tabletRowHeight(toolsSize));
        m_headerView->setFixedHeight(showexclistTabletHeaderHeight(toolsSize));
    }
}

// The model and the delegate are detached from the view before they are deleted, because the view
// itself lives on until the base class deletes its children and must not hold pointers to them by
// then.
ShowExcList::~ShowExcList()
{
    OpenListPanels.removeAll(this);
    clearRows();
    // The filter's combos are widgets of the header: the filter goes first.
    delete m_chaptersFilter;
    m_tableView->setModel(nullptr);
    delete m_model;
    m_tableView->setItemDelegateForColumn(4, nullptr);
    delete m_typeDelegate;
}

QPushButton *ShowExcList::pagingButton(int which) const
{
    const QPushButton *const buttons[] = {m_pgLL, m_pgL, m_pgR, m_pgRR};
    return which >= 0 && which < 4 ? const_cast<QPushButton *>(buttons[which]) : nullptr;
}

// Looks through a CenterWidget to the widget inside it, so the caller gets the check box of column
// 1 and not its wrapper. The result is null for a cell that has no widget.
QWidget *ShowExcList::lineWidget(int line, int column) const
{
    QWidget *widget = m_tableView->indexWidget(m_model->index(line, column));
    if (auto *center = qobject_cast<CenterWidget *>(widget))
        return center->widget();
    return widget;
}

ShowExcListData *ShowExcList::rowAt(int line) const
{
    const int index = m_pageOffset + line;
    return index >= 0 && index < m_sortedRows.size() ? m_sortedRows.at(index) : nullptr;
}

QString ShowExcList::probeText() const
{
    QStringList rows;
    for (int line = 0; line < LinesPerPage; ++line) {
        const ShowExcListData *row = rowAt(line);
        // A line can be hidden while its row is still in the sorted list, so both are tested and
        // the text holds just the lines the user can see.
        if (!row || m_tableView->isRowHidden(line))
            continue;
        const ScrivoFile *document = currentDocument();
        rows << QStringLiteral("%1/%2/%3/%4")
                    .arg(row->nameText(), row->typeText(),
                         document ? document->pageNumberLabel(row->pageId) : QString())
                    .arg(row->visible ? 1 : 0);
    }
    QString text = QStringLiteral("excList=%1\nexcListPaging=%2\nexcListRows=%3\n")
                       .arg(isVisible() ? 1 : 0)
                       .arg(m_pgLabel->text(), rows.join(QLatin1Char(';')));
    // The width of each data column (0 when hidden) and, for each shown one,
    // the header's border cell after its caption, where a drag resizes it.
    QStringList widths;
    QStringList borders;
    for (int column = 0; column < 12; ++column) {
        const bool hidden = m_tableView->isColumnHidden(column);
        widths << QString::number(hidden ? 0 : m_tableView->columnWidth(column));
        if (!hidden && isVisible())
            borders << QStringLiteral("%1:").arg(column) +
                           listProbeRect(m_headerView->viewport(),
                                         m_headerView->visualRect(m_headerView->model()->index(1, 2 * column + 2)));
    }
    text += QStringLiteral("excListWidths=") + widths.join(QLatin1Char(',')) + QLatin1Char('\n');
    text += QStringLiteral("excListBorders=") + borders.join(QLatin1Char(';')) + QLatin1Char('\n');
    return text;
}

void ShowExcList::focusTable()
{
    m_tableView->setFocus(Qt::OtherFocusReason);
}

// Operations of the navigation panel

void ShowExcList::refreshOnOpen()
{
    // The order of the operands matters: the chapter filter is refreshed even when the window is
    // hidden, and only the reload depends on being visible.
    if (m_chaptersFilter->refreshChapters() && isVisible())
        reload(false);
}

void ShowExcList::refreshRows()
{
    fillPageRows();
    m_chaptersFilter->refillPageCombo();
}

void ShowExcList::pageNameChanged(int)
{
    fillPageRows();
    fillTypeFilter();
}

void ShowExcList::currentPageChanged()
{
    m_model->refreshPageColumn();
}

void ShowExcList::collapseDetails()
{
    m_butMoreColumns->setVisible(true);
    // The flag is set to the opposite of the wanted state because the click handler toggles it.
    // The handler then hides the columns, sets the button text, drops widths set by hand and fits
    // the columns.
    m_detailsHidden = false;
    on_butMoreColumns_clicked();
}

QMultiMap<QString, int> ShowExcList::exercisePageTypes(const ScrivoFileCache &document)
{
    QMultiMap<QString, int> types;
    const QHash<int, PageCacheRecord *> &pages = document.pageCache();
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it) {
        const PageCacheRecord *page = it.value();
        if (!page || !page->exc)
            continue;
        // Only the first "#" splits the name: "Test#a#b" gives the type "a#b". Names without one,
        // or with nothing after it, add no type.
        const int hash = page->name.indexOf(QLatin1Char('#'));
        if (hash < 0)
            continue;
        const QString type = page->name.mid(hash + 1);
        if (!type.isEmpty())
            types.insert(type, it.key());
    }
    return types;
}

// Filters

void ShowExcList::fillTypeFilter()
{
    // Clearing and refilling the combo emits index changes. The lock keeps the slot from reloading
    // the list for each of them, though the slot still updates the colour.
    m_filtersLocked = true;
    // The choice is kept by its text, since its index moves when types come or go. If the text is
    // no longer found, the first entry, "Vše", stays selected.
    const QString current = m_typeFilter->currentText();
    m_typeFilter->clear();
    m_typeFilter->addItem(tr("Vše"));
    m_typeFilter->addItem(tr("Stránková cvičení"));
    if (const ScrivoFile *document = currentDocument())
        for (const QString &type : exercisePageTypes(*document).uniqueKeys())
            m_typeFilter->addItem(QStringLiteral("  ") + type);
    // The number of page types varies, so the start of the templates is remembered: with three
    // types it is 5, and template i stands at index 5 + i.
    m_firstTemplateIndex = m_typeFilter->count();
    for (const ExerciseTemplate &entry : qAsConst(m_templates))
        m_typeFilter->addItem(entry.displayName);
    const int found = m_typeFilter->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        m_typeFilter->setCurrentIndex(found);
    m_filtersLocked = false;
}

void ShowExcList::fillAuthorFilter()
{
    m_filtersLocked = true;
    const int index = m_authorFilter->currentIndex();
    // Anonymous is recognised by its position, and this must be read before m_anonymousIndex
    // changes below: the entry stands at 2 when a login is known and at 1 when not. Any other
    // author is kept by the displayed text.
    const bool anonymousChosen = index >= 1 && index == m_anonymousIndex;
    const QString chosenText = index >= 1 && !anonymousChosen ? m_authorFilter->currentText() : QString();
    m_authorFilter->clear();
    // The blank first entry stands for no chosen author. The entries after it show a name and
    // carry the login, or "Anonymous", as their data.
    m_authorFilter->addItem(QString(), QString());
    const QString login = listUserLogin();
    if (!login.isEmpty()) {
        m_anonymousIndex = 2;
        m_authorFilter->addItem(userDisplayName(CurrentLogin{login, QString(), QString()}), login);
    } else {
        m_anonymousIndex = 1;
    }
    m_authorFilter->addItem(QStringLiteral("Anonymous"), QStringLiteral("Anonymous"));
    if (ScrivoFile *document = currentDocument()) {
        const QMultiMap<QString, QString> layers = document->userLayers();
        for (const QString &author : layers.uniqueKeys()) {
            const QList<QString> types = layers.values(author);
            // Of the document's users only those with a layer of type "web" or "link" are offered.
            if (types.contains(QStringLiteral("web")) || types.contains(QStringLiteral("link")))
                m_authorFilter->addItem(userDisplayName(CurrentLogin{author, QString(), QString()}), author);
        }
    }
    if (anonymousChosen)
        m_authorFilter->setCurrentIndex(m_anonymousIndex);
    else if (!chosenText.isEmpty())
        m_authorFilter->setCurrentIndex(
            m_authorFilter->findText(chosenText, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_filtersLocked = false;
}

void ShowExcList::butApplyFilter_clicked()
{
    reload(false, true);
}

void ShowExcList::slot_typeFilter_currentIndexChanged(int index)
{
    // The colour is set even while the filters are locked, so it follows changes made by code as
    // well; the lock holds back only the reload.
    m_typeFilter->setStyleSheet(index != 0 ? m_filterStyle + QStringLiteral("; background: yellow") : m_filterStyle);
    if (!m_filtersLocked)
        reload(false, true);
}

void ShowExcList::slot_createdByFilter_currentIndexChanged(int index)
{
    m_authorFilter->setStyleSheet(index != 0 ? m_filterStyle + QStringLiteral("; background: yellow")
                                             : m_filterStyle);
    if (!m_filtersLocked)
        reload(false, true);
}

// Paging

void ShowExcList::on_pgLL_clicked()
{
    m_pageOffset = 0;
    showPage();
}

void ShowExcList::on_pgL_clicked()
{
    m_pageOffset = qMax(0, m_pageOffset - LinesPerPage);
    showPage();
}

void ShowExcList::on_pgR_clicked()
{
    // On the last page the offset stays as it is, so it never passes the end of the list.
    if (m_pageOffset + LinesPerPage < m_sortedRows.size())
        m_pageOffset += LinesPerPage;
    showPage();
}

void ShowExcList::on_pgRR_clicked()
{
    // Integer division finds the start of the last page. For 120 rows, 119 / 50 * 50 gives 100;
    // for exactly 100 rows, 99 / 50 * 50 gives 50, where dividing the plain count would lead to an
    // empty page.
    m_pageOffset = m_sortedRows.isEmpty() ? 0 : (m_sortedRows.size() - 1) / LinesPerPage * LinesPerPage;
    showPage();
}

// Shows the page at m_pageOffset, which the caller has set. With 120 rows and an offset of 100,
// both forward buttons are disabled and the label reads "Zobrazeno 101-120 z 120"; an empty list
// clears the label.
void ShowExcList::showPage()
{
    fillPageRows();
    m_anchorRow = -1;
    m_tableView->verticalScrollBar()->setValue(0);
    const int total = m_sortedRows.size();
    m_pgLL->setEnabled(m_pageOffset != 0);
    m_pgL->setEnabled(m_pageOffset != 0);
    int last = total;
    const bool more = m_pageOffset + LinesPerPage < total;
    m_pgR->setEnabled(more);
    m_pgRR->setEnabled(more);
    if (more)
        last = m_pageOffset + LinesPerPage;
    if (total == 0) {
        m_pgLabel->setText(QString());
        return;
    }
    m_pgLabel->setText(tr("Zobrazeno ") + QStringLiteral("%1-%2").arg(m_pageOffset + 1).arg(last)
                       + (needsSeBeforeNumber(total) ? tr(" ze ") : tr(" z ")) + QString::number(total));
}

// Detail columns and column widths

void ShowExcList::on_butMoreColumns_clicked()
{
    m_detailsHidden = !m_detailsHidden;
    m_butMoreColumns->setText(m_detailsHidden ? tr("Podrobnosti") : tr("Skrýt podrobnosti"));
    for (int column : ShowexclistDetailColumns)
        m_tableView->setColumnHidden(column, m_detailsHidden);
    // The set of columns has changed, so widths the user dragged no longer fill the window; from
    // here the automatic fitting applies again.
    m_tableView->explicitlyResized = false;
    fitColumns();
}

void ShowExcList::setFixedColumnWidths()
{
    // Columns 3, 4, 5 and 7 are left out on purpose: fitColumns() shares among them whatever room
    // these fixed ones leave.
    m_tableView->setColumnWidth(0, 21);
    for (int column : {1, 2, 6})
        m_tableView->setColumnWidth(column, 60);
    for (int column = 8; column <= 11; ++column)
        m_tableView->setColumnWidth(column, 70);
}

// Shares the width left by the fixed columns among columns 3, 4, 5 and 7. It overwrites widths set
// by hand, so callers that want to keep those test explicitlyResized first.
void ShowExcList::fitColumns()
{
    const int toolsSize = showexclistToolsSize();
    if (m_tabletMode) {
        // The button columns are measured only when at least one line is shown; with all lines
        // hidden there would be no content to measure.
        bool anyShown = false;
        for (int line = 0; line < LinesPerPage && !anyShown; ++line)
            anyShown = !m_tableView->isRowHidden(line);
        if (anyShown)
            for (int column = 8; column <= 11; ++column)
                if (!m_tableView->isColumnHidden(column))
                    m_tableView->resizeColumnToContents(column);
        m_tableView->resizeColumnToContents(6);
    }
    int room = m_tableView->contentsRect().width();
    if (m_tableView->verticalScrollBar()->maximum() != 0)
        room -= m_tableView->verticalScrollBar()->sizeHint().width();
    for (int column : {0, 1, 2, 6, 8, 9, 10, 11})
        if (!m_tableView->isColumnHidden(column))
            room -= m_tableView->columnWidth(column);

    // The shared columns in the order 3, 4, 5, 7 and their sort keys.
    const int columns[4] = {3, 4, 5, 7};
    // captionWidths is indexed by sort key and not by column, so keys[i] must stay in step with
    // columns[i]. The caption width is the least that each column asks for.
    const int keys[4] = {1, 2, 3, 5};
    int w[4] = {0, 0, 0, 0};
    // Each shared column keeps at least 10 pixels, 40 in all, and w holds only what goes beyond
    // that. With 40 pixels or less there is nothing to share.
    if (room <= 40) {
        for (int &value : w)
            value = 0;
    } else {
        // The balance of wanted and available width: positive means too wide, negative means room
        // to spare. With a room of 600 and needs of 200, 100, 150 and 80, w becomes 190, 90, 140
        // and 70, and the balance is 40 - 600 + 490 = -70.
        int excess = 40 - room;
        for (int i : {3, 2, 1, 0}) {
            const int column = columns[i];
            int need = m_headerView->captionWidths[keys[i]];
            if (column != 4) {
                m_tableView->resizeColumnToContents(column);
                need = qMax(need, m_tableView->columnWidth(column));
            } else {
                for (int line = 0; line < LinesPerPage; ++line) {
                    const ShowExcListData *row = rowAt(line);
                    if (!row)
                        continue;
                    // The icon is counted at no more than the row height less one. A text of 80
                    // with an icon of 48 in a row of 22 needs 80 + 6 + 21 = 107. Only rows of the
                    // shown page are measured.
                    int width = row->typeTextWidth() + 6;
                    if (row->exercisePageId != -1) {
                        ScrivoFile *document = currentDocument();
                        PageCacheRecord *page = document ? document->pageRecord(row->exercisePageId) : nullptr;
                        if (page && page->iconWidth() > 0)
                            width += qMin(page->iconWidth(), m_rowHeight - 1);
                    }
                    need = qMax(need, width);
                }
            }
            w[i] = qMax(0, need - 10);
            excess += w[i];
        }
        // Too wide: the widest values give way first, in steps that keep
        // them level; of equal ones column 3 first, then 7, 5 and 4.
        if (excess > 0) {
            shrinkLargest(w, 3, excess);
            excess = 0;
        }
        if (excess <= 0) {
            const int spare = -excess;
            // The spare width is split evenly and column 7 takes the remainder, so the sum matches
            // the room to the pixel. A spare of 70 adds 17, 17, 17 and 19.
            const int quarter = spare / 4;
            w[0] += quarter;
            w[1] += quarter;
            w[2] += quarter;
            w[3] += spare - 3 * quarter;
        }
    }
    for (int i : {3, 2, 1, 0})
        m_tableView->setColumnWidth(columns[i], w[i] + 10);
    // Setting widths from code does not move the header by itself here, so the slot is called
    // directly to copy them over.
    slot_tableView_columnExplicitlyResized();
    if (m_tabletMode && toolsSize > 127) {
        int height = tabletRowHeight(toolsSize);
        // Odd heights are raised by one, so the lines always get an even height.
        if (height % 2)
            ++height;
        for (int line = 0; line < LinesPerPage; ++line)
            m_tableView->setRowHeight(line, height);
    }
}

void ShowExcList::resizeColumns()
{
    if (!m_tableView->explicitlyResized)
        fitColumns();
}

void ShowExcList::slot_tableView_columnExplicitlyResized()
{
    for (int c = 11; c >= 0; --c) {
        // Carries widths and hidden states over to the header. The caption cell gets one pixel
        // less than the data column, which leaves that pixel to the border cell beside it; a
        // hidden column hides both cells.
        const int h = 2 * c + 1;
        const bool hidden = m_tableView->isColumnHidden(c);
        m_headerView->setColumnHidden(h, hidden);
        m_headerView->setColumnHidden(h + 1, hidden);
        if (!hidden)
            m_headerView->setColumnWidth(h, m_tableView->columnWidth(c) - 1);
    }
}

void ShowExcList::startColumnResize(int column)
{
    m_resizeColumn = column;
    // dragColumnResize() adds its distance to this width, so dx must be the whole way since the
    // drag began and not the step since the last move.
    m_resizeStartWidth = m_tableView->columnWidth(column);
}

void ShowExcList::dragColumnResize(int dx)
{
    if (m_resizeColumn < 0)
        return;
    // A column cannot be dragged below 16 pixels: from 60, a drag of -50 gives 16 and not 10.
    const int width = qMax(16, m_resizeStartWidth + dx);
    if (width == m_tableView->columnWidth(m_resizeColumn))
        return;
    // Set before the width changes, so that a resizeColumns() triggered by the change leaves the
    // dragged width alone.
    m_tableView->explicitlyResized = true;
    m_tableView->setColumnWidth(m_resizeColumn, width);
    m_headerView->setColumnWidth(2 * m_resizeColumn + 1, width - 1);
}

// Window events

bool ShowExcList::event(QEvent *event)
{
    m_helpPage.handleEvent(event);
    keepListPanelTopOnScreen(this, event);
    return QDialog::event(event);
}

bool ShowExcList::eventFilter(QObject *watched, QEvent *event)
{
    // The authors are read anew at each press, before the combo handles it. The press is then
    // passed on, so the list that opens is already up to date.
    if (watched == m_authorFilter && event->type() == QEvent::MouseButtonPress)
        fillAuthorFilter();
    return QDialog::eventFilter(watched, event);
}

void ShowExcList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_firstResize) {
        m_firstResize = false;
        fitListPanelToScreenHeight(this, m_tableView);
    }
    // Until the first opening is complete there is nothing to fit; showEvent() fits the columns
    // itself once the rows are loaded.
    if (!m_shown)
        return;
    // A new window width gives up the widths set by hand, while a change of height alone keeps
    // them.
    if (event->size().width() != event->oldSize().width()) {
        m_tableView->explicitlyResized = false;
        fitColumns();
    } else if (!m_tableView->explicitlyResized) {
        fitColumns();
    }
}

void ShowExcList::closeEvent(QCloseEvent *event)
{
    // The highlighted item gets its look back before the window goes, and the id is cleared so
    // that it is not restored a second time.
    restoreHighlightedItem(m_highlightedId, m_highlightedReplaced);
    m_highlightedId = -1;
    QDialog::closeEvent(event);
}

void ShowExcList::hideEvent(QHideEvent *event)
{
    m_hiddenSinceShow = true;
    QDialog::hideEvent(event);
}

void ShowExcList::showEvent(QShowEvent *event)
{
    if (!m_hiddenSinceShow) {
        QDialog::showEvent(event);
        return;
    }
    m_hiddenSinceShow = false;
    closeOtherListPanels(this);
    m_nameFilter->clear();
    for (QComboBox *box : {m_typeFilter, m_authorFilter, m_chaptersFilter->chaptersCombo, m_chaptersFilter->pageCombo})
        adjustComboBox(box);
    // Resetting the type filter would start a reload of its own; the lock leaves it to the single
    // reload below, when all filters are reset.
    m_filtersLocked = true;
    m_typeFilter->setCurrentIndex(0);
    // Set by hand because a combo that already stands at 0 sends no change signal, so the slot
    // would not run.
    m_typeFilter->setStyleSheet(m_filterStyle);
    m_filtersLocked = false;
    m_chaptersFilter->resetPageFilter();
    collapseDetails();
    QDialog::showEvent(event);
    reload(true);
    m_nameFilter->setFocus(Qt::OtherFocusReason);
    m_shown = true;
    // collapseDetails() fitted the columns to the rows loaded before; the reload may have brought
    // wider or narrower ones, so they are fitted once more.
    if (!m_tableView->explicitlyResized)
        fitColumns();
}

} // namespace zt
