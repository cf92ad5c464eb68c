/*
 * Lists the pages of one category that jump items on other pages lead to, together with the
 * numbers of those source pages. A search collects the jump items, builds one row per target page,
 * sorts the rows and hands them to the model, whose first two view rows are taken by the filters
 * and sort labels. m_rows owns the row objects; m_sortedRows holds the same pointers in display
 * order and is lent to the model, so the model must let go of it before the rows are freed. Page
 * names are read from the document on demand, so a rename needs just a new sort.
 */
#include "dialogs/lists/showcatlist.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/tables/sortkeys.h"
#include "config/userpreffunctions.h"
#include "config/prefs.h"
#include "dialogs/exercises/exercisehost.h"
#include "dialogs/lists/listpanelwindow.h"
#include "dialogs/lists/listprobe.h"
#include "dialogs/lists/showchaplist.h"
#include "dialogs/lists/showmedialisttv.h"
#include "document/records/fileitem.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMultiMap>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace zt {

namespace {

// A size that is zero or negative counts as 64, which gives the buttons a 32 px font.
int showcatlistToolsSize()
{
    return prefs().tabletToolsSize > 0 ? prefs().tabletToolsSize : 64;
}

// Empty without a document or when the page no longer exists, so rows with an old id can still be
// drawn.
QString showcatlistPageName(int pageId)
{
    const ScrivoFile *document = currentDocument();
    const PageCacheRecord *page = document ? document->pageRecord(pageId) : nullptr;
    return page ? page->name : QString();
}

} // namespace

// Rows

QString ShowCatListData::name() const
{
    const QString whole = showcatlistPageName(pageId);
    if (!splitsSubject)
        return whole;
    // Splits at the first '#': "Kmity#Fyzika" has the name "Kmity" and the subject "Fyzika".
    // Without a '#' the whole text is the name and the subject is empty.
    const int hash = whole.indexOf(QLatin1Char('#'));
    return hash < 0 ? whole : whole.left(hash);
}

QString ShowCatListData::subject() const
{
    if (!splitsSubject)
        return QString();
    const QString whole = showcatlistPageName(pageId);
    const int hash = whole.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : whole.mid(hash + 1);
}

// Reads three 4-bit keys, lowest first: 0x021 compares subject, then source page, then name. For
// the source page only the first number counts, which is the lowest because the search sorts each
// row's list.
int ShowCatListData::compare(const BalancedSortTreeData *otherData, qint32 sortMode) const
{
    const auto *other = static_cast<const ShowCatListData *>(otherData);
    for (int key = 0; key < 3; ++key) {
        const int code = (sortMode >> (4 * key)) & 0xF;
        int result;
        if (code == 0)
            result = czechCompare(name(), other->name());
        else if (code == 1)
            result = czechCompare(subject(), other->subject());
        else
            result = sourcePageOrds.value(0) - other->sourcePageOrds.value(0);
        if (result < 0)
            return -1;
        if (result > 0)
            return 1;
    }
    return 0;
}

// The model: rows 0 and 1 hold the filters and the sort labels.

ShowCatListModel::ShowCatListModel(const QColor &color) : headerColor(color) {}

// Does no range check, so the constructor can place widgets in the two top rows while there is no
// data yet.
QModelIndex ShowCatListModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ShowCatListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ShowCatListModel::rowCount(const QModelIndex &) const
{
    // The two extra rows are there even without data; they carry the filters and labels.
    return rowTotal + 2;
}

int ShowCatListModel::columnCount(const QModelIndex &) const
{
    return 4;
}

QVariant ShowCatListModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole)
        return index.row() < 2 ? QVariant(QBrush(headerColor)) : QVariant();
    if (role != Qt::DisplayRole)
        return QVariant();
    // View row 2 is array entry 0. Rows 0 and 1 become negative here and return nothing, as their
    // content is made of widgets.
    const int r = index.row() - 2;
    if (r < 0 || r >= rowTotal || !rowArray)
        return QVariant();
    const ShowCatListData *row = rowArray[r];
    switch (index.column()) {
    case 0:
        return row->name();
    case 1:
        return row->subject();
    case 2: {
        const ScrivoFile *document = currentDocument();
        if (!document)
            return QVariant();
        QStringList numbers;
        for (int ord : row->sourcePageOrds)
            numbers << document->pageNumberText(ord);
        return numbers.join(QStringLiteral(", "));
    }
    default:
        return QVariant();
    }
}

// Announces a replaced or emptied row array as one layout change. rowTotal and rowArray must both
// be set before the call, because the view reads the model again in response.
void ShowCatListModel::layoutWasChanged()
{
    emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::NoLayoutChangeHint);
}

// Sort labels and row buttons

ShowCatListLabel::ShowCatListLabel(ShowCatList *list, int column, const QString &text)
    : QLabel(text), m_list(list), m_column(column)
{
    setAlignment(Qt::AlignCenter);
}

void ShowCatListLabel::mousePressEvent(QMouseEvent *event)
{
    // Sorting starts on the press, not on the release.
    m_list->sortByColumn(m_column);
    event->accept();
}

// The button remembers a place in the sorted array, not a page. After a new sort it opens
// whichever page now stands in its row, so the buttons need not be rebuilt.
ShowCatListButton::ShowCatListButton(const QString &text, ShowCatList *list, int row)
    : QPushButton(text), m_list(list), m_row(row)
{
}

void ShowCatListButton::ccc()
{
    m_list->rowButtonClicked(m_row, 3);
}

// The panel

ShowCatList::ShowCatList(int category, QWidget *parent)
    : QDialog(parent),
      m_helpPage(QStringLiteral("pages/mainpanel.html#catlist")),
      m_category(category),
      m_tabletMode(prefs().flag(PrefTabletOpt))
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // The destructor takes this entry out again, so the list never keeps a pointer to a deleted
    // panel.
    OpenListPanels.append(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ShowCatList"));
    resize(600, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));

    m_view = new ShowMediaListTV;
    m_view->setObjectName(QStringLiteral("tableView"));
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_layout->addWidget(m_view);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_model = new ShowCatListModel(palette().brush(backgroundRole()).color());
    // Must come before the row heights and cell widgets below, which need the model's two fixed
    // rows.
    m_view->setModel(m_model);
    connect(m_view, &QTableView::clicked, this, &ShowCatList::slot_tableView_clicked);
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowCatList::vsbRangeChanged);

    setWindowTitle(ScrivoFile::categoryName(category));
    m_view->setRowHeight(0, 33);
    m_view->setRowHeight(1, 22);
    m_nameFilter = new QLineEdit;
    m_nameFilter->setObjectName(QStringLiteral("nameFilter"));
    m_view->setIndexWidget(m_model->index(0, 0), m_nameFilter);
    m_subjectFilter = new QLineEdit;
    m_subjectFilter->setObjectName(QStringLiteral("subjectFilter"));
    m_view->setIndexWidget(m_model->index(0, 1), m_subjectFilter);

    m_pageFilter = new QComboBox;
    m_pageFilter->setObjectName(QStringLiteral("pageFilter"));
    m_pageFilterStyle = fontToCss(m_view->font());
    m_pageFilter->setStyleSheet(m_pageFilterStyle);
    // Entry 0 stands for no page filter, so entry n belongs to m_pageFilterIds[n - 1].
    m_pageFilter->addItem(tr("Vše"));
    fillPageFilter();
    m_view->setIndexWidget(m_model->index(0, 2), m_pageFilter);
    // Connected only after the filling: the first entry added to an empty combo box becomes
    // current, and the slot would start a search in a half-built panel.
    connect(m_pageFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowCatList::slot_pageFilter_currentIndexChanged);

    auto *search = new QPushButton(tr("Hledat"));
    search->setObjectName(QStringLiteral("applyFilter"));
    QFont bold = search->font();
    bold.setWeight(75);
    search->setFont(bold);
    if (m_tabletMode)
        search->setStyleSheet(QStringLiteral("font-size: %1px").arg(showcatlistToolsSize() / 2));
    connect(search, &QPushButton::clicked, this, &ShowCatList::butApplyFilter_clicked);
    m_view->setIndexWidget(m_model->index(0, 3), search);

    const QString captions[3] = {tr("Název"), tr("Předmět"), tr("Strany")};
    for (int column = 2; column >= 0; --column) {
        m_headerLabels[column] =
            new ShowCatListLabel(this, column, QStringLiteral("<u>%1</u>").arg(captions[column]));
        m_view->setIndexWidget(m_model->index(1, column), m_headerLabels[column]);
    }
    // Touches all three labels, so it has to follow the loop that creates them.
    updateHeaderCursors();
    // Only category 2 splits its page names, so the subject column would stay empty for the
    // others.
    if (m_category != 2)
        m_view->setColumnHidden(1, true);
    if (m_tabletMode) {
        m_view->setRowHeight(0, tabletRowHeight(showcatlistToolsSize()));
        m_view->setRowHeight(1, tabletRowHeight(showcatlistToolsSize()));
    }
}

ShowCatList::~ShowCatList()
{
    OpenListPanels.removeAll(this);
    // The view outlives this body as a child widget, so it is detached before the model goes. The
    // rows are freed last, since the model points to them.
    m_view->setModel(nullptr);
    delete m_model;
    clearRows();
}

void ShowCatList::clearRows()
{
    // Frees just the array of borrowed pointers; the row objects are deleted through m_rows. The
    // model's rowArray must already be null or no longer in use.
    delete[] m_sortedRows;
    m_sortedRows = nullptr;
    qDeleteAll(m_rows);
    m_rows.clear();
}

// The shown master pages, refilled at every reload so that pages added since
// are offered; the chosen page stays chosen while it is listed.
void ShowCatList::fillPageFilter()
{
    // Remembers the choice by page id, read before the id list is cleared, because its place in
    // the box may change.
    const int chosen = m_pageFilter->currentIndex() >= 1 ? m_pageFilterIds.value(m_pageFilter->currentIndex() - 1, -1)
                                                         : -1;
    // Without the blocker, changing the entries would call the slot, which searches and so enters
    // this function again.
    const QSignalBlocker blocker(m_pageFilter);
    while (m_pageFilter->count() > 1)
        m_pageFilter->removeItem(m_pageFilter->count() - 1);
    m_pageFilterIds.clear();
    const ScrivoFile *document = currentDocument();
    if (document)
        for (int id : document->masterPageIdsByOrd()) {
            const PageCacheRecord *page = document->pageRecord(id);
            if (!page || page->hidden)
                continue;
            m_pageFilterIds.append(id);
            m_pageFilter->addItem(document->pageNumberText(document->pageOrd(id)));
        }
    // A page that is no longer listed gives -1, which selects entry 0 and thereby drops the
    // filter.
    const int position = m_pageFilterIds.indexOf(chosen);
    m_pageFilter->setCurrentIndex(position + 1);
    // Sets the colour here as well, because the slot that normally does it is blocked.
    m_pageFilter->setStyleSheet(position >= 0 ? m_pageFilterStyle + QStringLiteral("; background: yellow")
                                              : m_pageFilterStyle);
}

void ShowCatList::butApplyFilter_clicked()
{
    // Detaches the model before clearRows frees the rows, so that the view cannot read deleted
    // objects.
    m_model->rowTotal = 0;
    m_model->rowArray = nullptr;
    m_model->layoutWasChanged();
    clearRows();
    fillPageFilter();

    // Filter and page texts both lose their diacritics and are compared without regard to case, so
    // "uloh" finds "Úloha".
    const QString nameText = removeDiacritics(m_nameFilter->text());
    const QString subjectText = removeDiacritics(m_subjectFilter->text());
    const int chosenPage =
        m_pageFilter->currentIndex() >= 1 ? m_pageFilterIds.value(m_pageFilter->currentIndex() - 1, -1) : -1;
    const ScrivoFile *document = currentDocument();
    if (document) {
        const QList<FileItem> items =
            ScrivoFile::findItems(-1, chosenPage, QStringLiteral("jump"), QString(), QString());
        QMultiMap<int, int> links; // target ord -> leading page id
        for (const FileItem &item : items) {
            const PageCacheRecord *page = document->pageRecord(item.pgId);
            // Jumps from hidden pages and from pages of the listed category itself do not count as
            // sources.
            if (!page || page->catId == m_category || page->hidden)
                continue;
            bool isNumber = false;
            const int ord = item.src.toInt(&isNumber, 10);
            // A source that is not wholly a decimal number is skipped. Several jumps from one page
            // to the same target count once.
            if (!isNumber || links.contains(ord, item.pgId))
                continue;
            links.insert(ord, item.pgId);
        }
        const bool splits = m_category == 2;
        for (int ord : links.uniqueKeys()) {
            const int id = document->pageIdByOrd(ord);
            const PageCacheRecord *page = document->pageRecord(id);
            // A target that does not exist or has another category gives no row. Pages that no
            // counted jump leads to therefore do not appear.
            if (!page || page->catId != m_category)
                continue;
            auto *row = new ShowCatListData;
            row->pageId = id;
            row->splitsSubject = splits;
            // The row is created before the test because name() and subject() do the splitting. An
            // empty filter accepts every row.
            if ((!nameText.isEmpty() && !removeDiacritics(row->name()).contains(nameText, Qt::CaseInsensitive)) ||
                (!subjectText.isEmpty() &&
                 !removeDiacritics(row->subject()).contains(subjectText, Qt::CaseInsensitive))) {
                delete row;
                continue;
            }
            // The set drops repeated page numbers but has no useful order, hence the sort below.
            // compare() relies on the lowest number coming first.
            QSet<int> ords;
            for (int source : links.values(ord))
                ords.insert(document->pageOrd(source));
            row->sourcePageOrds = ords.values();
            std::sort(row->sourcePageOrds.begin(), row->sourcePageOrds.end());
            m_rows.append(row);
        }
    }
    // With no rows the array stays null and the model gets a total of 0.
    if (!m_rows.isEmpty()) {
        m_sortedRows = new ShowCatListData *[m_rows.size()];
        sortRows();
    }
    m_model->rowArray = m_sortedRows;
    m_model->rowTotal = m_rows.size();
    // The model must report the new rows before the buttons are set on them below.
    m_model->layoutWasChanged();
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *button = new ShowCatListButton(tr("Zobrazit"), this, i);
        if (m_tabletMode)
            button->setStyleSheet(QStringLiteral("font-size:%1px").arg(showcatlistToolsSize() / 2));
        connect(button, &QPushButton::clicked, button, &ShowCatListButton::ccc);
        m_view->setIndexWidget(m_model->index(i + 2, 3), button);
        m_view->setRowHeight(i + 2, m_tabletMode ? 38 : 21);
    }
    adjustColumns();
}

void ShowCatList::refresh()
{
    butApplyFilter_clicked();
}

void ShowCatList::pageCategoryChanged(int)
{
    // Rebuilds everything, since the page may be a row of this list, a source of its jumps, or
    // both.
    butApplyFilter_clicked();
}

void ShowCatList::categoriesChanged()
{
    butApplyFilter_clicked();
}

void ShowCatList::pageNameChanged(int)
{
    // Only the order is renewed; the name filter is applied again at the next search.
    sortRows();
    // Without rows the range would run from row 2 back to row 1, so no signal is sent.
    if (m_model->rowTotal != 0)
        emit m_model->dataChanged(m_model->index(2, 0), m_model->index(m_model->rowTotal + 1, 3));
}

void ShowCatList::slot_pageFilter_currentIndexChanged(int index)
{
    // Yellow shows that a page filter is active. The colour depends on the index alone, as the
    // search then refills the box.
    m_pageFilter->setStyleSheet(index != 0 ? m_pageFilterStyle + QStringLiteral("; background: yellow")
                                           : m_pageFilterStyle);
    butApplyFilter_clicked();
}

void ShowCatList::sortRows()
{
    if (m_rows.isEmpty())
        return;
    // Refills and sorts the existing array in place, so the model's pointer stays valid. The array
    // must have room for all of m_rows.
    for (int i = 0; i < m_rows.size(); ++i)
        m_sortedRows[i] = m_rows.at(i);
    // The cast does not adjust the pointers, so it holds only while the base class lies at the
    // start of the row object.
    BalancedSortTree::sort(reinterpret_cast<BalancedSortTreeData **>(m_sortedRows), m_rows.size(), m_sortMode);
}

void ShowCatList::sortByColumn(int column)
{
    // A click on the column that already leads does nothing; the order is not reversed.
    if ((m_sortMode & 0xF) == column)
        return;
    promoteSortKey(m_sortMode, column);
    sortRows();
    updateHeaderCursors();
    if (m_model->rowTotal != 0)
        emit m_model->dataChanged(m_model->index(2, 0), m_model->index(m_model->rowTotal + 1, 3));
}

void ShowCatList::updateHeaderCursors()
{
    for (int column = 0; column < 3; ++column) {
        // The leading column keeps the normal cursor because clicking it has no effect; the others
        // show the hand.
        if ((m_sortMode & 0xF) == column)
            m_headerLabels[column]->setCursor(cursor());
        else
            m_headerLabels[column]->setCursor(Qt::PointingHandCursor);
    }
}

void ShowCatList::adjustColumns()
{
    // Once explicitlyResized is set on the view, these automatic widths no longer overwrite the
    // columns.
    if (!m_view->explicitlyResized) {
        m_view->setColumnWidth(2, 100);
        m_view->setColumnWidth(3, 70);
        if (m_tabletMode)
            m_view->resizeColumnToContents(3);
        vsbRangeChanged(0, m_view->verticalScrollBar()->maximum());
    }
    if (m_tabletMode) {
        m_view->resizeColumnToContents(2);
        // From size 128 on, every row gets the tablet height, replacing the fixed 38 that the
        // search has set.
        if (showcatlistToolsSize() >= 128)
            for (int row = 0; row < m_model->rowCount(); ++row)
                m_view->setRowHeight(row, tabletRowHeight(showcatlistToolsSize()));
    }
}

void ShowCatList::vsbRangeChanged(int, int max)
{
    // Shares out what the two right-hand columns leave. With 600 px, columns of 100 and 70 and a
    // 16 px scroll bar, 414 remain: 207 each for name and subject, or all 414 for the name when
    // the subject is hidden. An odd pixel goes to the name.
    int width = m_view->contentsRect().width() - m_view->columnWidth(2) - m_view->columnWidth(3);
    // A maximum above zero means that the rows do not fit and the scroll bar takes up room.
    if (max != 0)
        width -= m_view->verticalScrollBar()->sizeHint().width();
    width = qMax(20, width);
    if (!m_view->isColumnHidden(1)) {
        m_view->setColumnWidth(1, width / 2);
        width -= width / 2;
    }
    m_view->setColumnWidth(0, width);
}

void ShowCatList::slot_tableView_clicked(const QModelIndex &index)
{
    // Only name and subject react to a click. The filter and label rows are excluded before the
    // offset of 2 is taken off.
    if ((index.column() != 0 && index.column() != 1) || index.row() < 2 || index.row() - 2 >= m_rows.size())
        return;
    if (ExerciseHost *host = exerciseHost())
        host->gotoPageById(m_sortedRows[index.row() - 2]->pageId);
    // The list closes even when no host is there to change the page.
    accept();
}

void ShowCatList::rowButtonClicked(int row, int column)
{
    // Here the row already counts from 0 in the sorted array, unlike the view rows of a click.
    if (row < 0 || row >= m_rows.size() || column != 3)
        return;
    if (ExerciseHost *host = exerciseHost())
        host->gotoPageById(m_sortedRows[row]->pageId);
    accept();
}

QString ShowCatList::probeText() const
{
    const QString key = QStringLiteral("catList%1").arg(m_category);
    QString text = key + QStringLiteral("=%1\n").arg(isVisible() ? 1 : 0);
    // A hidden list writes just its "=0" line, without rows or a count.
    if (!isVisible())
        return text;
    for (int r = 0; r < m_model->rowTotal; ++r) {
        // Each row becomes one line of five parts split by '|': name, subject, page numbers, the
        // name cell's rectangle and the button's rectangle.
        text += key + QStringLiteral("Row%1=").arg(r) +
                QStringList{m_model->index(r + 2, 0).data().toString(), m_model->index(r + 2, 1).data().toString(),
                            m_model->index(r + 2, 2).data().toString(),
                            listProbeRect(m_view->viewport(), m_view->visualRect(m_model->index(r + 2, 0))),
                            listProbeWidget(m_view->indexWidget(m_model->index(r + 2, 3)))}
                    .join(QLatin1Char('|')) +
                QLatin1Char('\n');
    }
    text += key + QStringLiteral("Rows=%1\n").arg(m_model->rowTotal);
    return text;
}

bool ShowCatList::event(QEvent *event)
{
    // The help page and the position check see every event first; the base class still handles it
    // and decides the result.
    m_helpPage.handleEvent(event);
    keepListPanelTopOnScreen(this, event);
    return QDialog::event(event);
}

void ShowCatList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_firstResize) {
        // Cleared before the call, because fitting the panel resizes it and can enter this handler
        // again.
        m_firstResize = false;
        fitListPanelToScreenHeight(this, m_view);
    }
    // Before the first full show there are no searched rows to fit, and showEvent's own search
    // adjusts the columns.
    if (m_shown)
        adjustColumns();
}

void ShowCatList::hideEvent(QHideEvent *event)
{
    // Tells showEvent that the next show is a real reopening, which closes the other panels and
    // searches again.
    m_hiddenSinceShow = true;
    QDialog::hideEvent(event);
}

// Shown again by a modal window's stay-on-top round trip, the list was never
// hidden and keeps its filters, order and scroll place.
void ShowCatList::showEvent(QShowEvent *event)
{
    if (!m_hiddenSinceShow) {
        QDialog::showEvent(event);
        return;
    }
    m_hiddenSinceShow = false;
    closeOtherListPanels(this);
    adjustComboBox(m_pageFilter);
    QDialog::showEvent(event);
    // Every real reopening reads the document anew, with the filter texts left as they were.
    butApplyFilter_clicked();
    m_nameFilter->setFocus(Qt::OtherFocusReason);
    m_shown = true;
}

} // namespace zt
