/*
 * Shows a document's pages as a one-row table between two arrows and turns a click into a page
 * change. A strip reads the open document, a cache of its own for the associated document, or
 * whatever its twin reads when it lists sub-pages. refresh drops the page list, relayout builds
 * list and columns for the width, and refreshCells picks the visible part and colours it. With the
 * flag full a strip rebuilds for itself alone; without it the main strip also passes the page
 * change on to its sub-page strip.
 */
#include "mainwindow/navigation/strips/pagescroll.h"

#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "config/scrivosettings.h"
#include "document/records/pagecacherecord.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/navigation/strips/pagescrollsidicon.h"
#include "mainwindow/navigation/strips/pagescrollsidpage.h"
#include "mainwindow/navigation/strips/pagestriphost.h"
#include "scene/loading/pageloader.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMap>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <algorithm>

namespace zt {

// The cache of another document: the strip sets its current page itself.
class PageScrollDocument : public ScrivoFileCache {
public:
    void setCurrentPage(int pageId) { m_actPageId = pageId; }
    // Leaves no file name and no pages, so that a reload that finds nothing shows an empty strip
    // and not the previous document's pages.
    void forget()
    {
        m_fileName.clear();
        m_actPageId = -1;
        previousPageId = -1;
        clearPageCache();
    }
};

namespace {

const QColor pagescrollCurrent(255, 255, 119);
const QColor pagescrollRemembered(160, 160, 160);
const QColor pagescrollOtherMaster(204, 204, 204);
const QColor pagescrollWithSubPages(223, 223, 255);
const QColor pagescrollAnonymousSub(119, 119, 255);
const QColor pagescrollOwnSub(119, 255, 119);
const QColor pagescrollOtherSub(255, 119, 119);

QPixmap pagescrollArrow(const char *resource)
{
    return QPixmap(QLatin1String(resource)).scaled(30, 15, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The chosen associated document: the "assocZTFiles" entry of the open
// document when it names one of the alternatives, else the first of them.
QString pagescrollChosenAlternative(const QString &assoc, const QString &documentFile)
{
    if (!assoc.contains(QLatin1Char(':')))
        return assoc;
    const QString relative = QDir::current().relativeFilePath(documentFile);
    const QString value = settings() ? settings()->value(QStringLiteral("assocZTFiles")).toString() : QString();
    // The setting holds document:choice entries parted by bars. The added bar lets the first entry
    // match like the rest and keeps a name from matching the tail of a longer one. For
    // documents/t.zt, the value documents/u.zt:documents/a.zt|documents/t.zt:documents/b.zt yields
    // documents/b.zt.
    const QString haystack = QLatin1Char('|') + value;
    const QString needle = QLatin1Char('|') + relative + QLatin1Char(':');
    QString chosen;
    const int at = haystack.indexOf(needle);
    if (at >= 0) {
        const int start = at + needle.size();
        const int end = haystack.indexOf(QLatin1Char('|'), start);
        chosen = haystack.mid(start, end < 0 ? -1 : end - start);
    }
    // Wrapped in colons, so that only a whole alternative counts: b.zt is not found in ab.zt:c.zt.
    // A stored choice that the document does not name falls back to the first alternative.
    if (!chosen.isEmpty()
        && (QLatin1Char(':') + assoc + QLatin1Char(':')).contains(QLatin1Char(':') + chosen + QLatin1Char(':')))
        return chosen;
    return assoc.section(QLatin1Char(':'), 0, 0);
}

// The file of a stored "documents/....zt" path, empty for anything else: the
// path comes from a document and must name a document of the documents folder.
QString pagescrollDocumentFile(QString stored)
{
    // Backslashes go first, as the prefix test knows only forward slashes: documents\a.zt is read
    // as documents/a.zt.
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QLatin1String prefix("documents/");
    if (!stored.startsWith(prefix) || !stored.endsWith(QLatin1String(".zt"), Qt::CaseInsensitive))
        return QString();
    if (!isRelativeWithinDepth(stored.mid(prefix.size()), 0))
        return QString();
    return resolveDocumentsPath(stored);
}

// The open document, null while none is open.
ScrivoFileCache *pagescrollOpenDocument()
{
    ScrivoFile *document = currentDocument();
    return document && document->isOpen() ? document : nullptr;
}

} // namespace

// A twin makes this the sub-page strip of that strip; without one, ownDocument decides between a
// cache of its own and the open document. The twin gets a pointer back, through which it relays
// page changes.
PageScroll::PageScroll(PageScroll *twin, bool ownDocument, QWidget *parent)
    : QTableView(parent), m_twin(twin), m_isSub(twin != nullptr)
{
    if (twin) {
        twin->m_subStrip = this;
    } else if (ownDocument) {
        m_ownDocument = new PageScrollDocument;
        reloadDocument();
    } else {
        pageStripHost()->refreshPages();
    }

    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        // Columns have to shrink to nothing, for the spacers and for a cell that does not fit.
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
        header->hide();
    }
    setStyleSheet(QStringLiteral("QTableView::item {border: 0px; padding: 0px; margin: 0px}"));
    m_font = QApplication::font();
    // QFont reports -1 for the size unit it was not given, so the one in use is made smaller.
    if (m_font.pointSizeF() > 0)
        m_font.setPointSizeF(m_font.pointSizeF() - 1);
    else if (m_font.pixelSize() > 0)
        m_font.setPixelSize(m_font.pixelSize() - 1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setModel(&m_model);
    connect(this, SIGNAL(clicked(QModelIndex)), this, SLOT(slot_clicked(QModelIndex)));
}

PageScroll::~PageScroll()
{
    if (m_twin && m_twin->m_subStrip == this)
        m_twin->m_subStrip = nullptr;
    // The view lets go of its delegates before they go.
    clearLayout();
    setItemDelegateForColumn(0, nullptr);
    delete m_leftArrow;
    delete m_rightArrow;
    // m_model is a member and dies before the QTableView base does, so the view is parted from it
    // here.
    setModel(nullptr);
    delete m_ownDocument;
}

// A sub-page strip reads what its twin reads, so both follow the same current page. The result is
// null while no document is open, unless the strip has its own cache.
ScrivoFileCache *PageScroll::pageSource() const
{
    const PageScroll *owner = m_twin ? m_twin.data() : this;
    if (owner->m_ownDocument)
        return owner->m_ownDocument;
    return pagescrollOpenDocument();
}

const ScrivoFileCache *PageScroll::ownDocument() const
{
    return m_ownDocument;
}

QString PageScroll::documentFileName() const
{
    return m_ownDocument ? m_ownDocument->fileName() : QString();
}

int PageScroll::highlightedPageId() const
{
    return m_highlighted >= 0 && m_highlighted < m_pages.size() ? m_pages.at(m_highlighted) : -1;
}

int PageScroll::cellWidth() const
{
    if (isSubPageStrip())
        return 40;
    const ScrivoFileCache *source = pageSource();
    return source && source->isDoublePage() ? 80 : 40;
}

// As wide as its cells and both arrows, but never more than a third of the
// screen: a strip asking for more would make the tool bar fold the whole
// panel away. The panel's layout gives it less where the window is narrower.
QSize PageScroll::sizeHint() const
{
    // Ten pages of 40 pixels ask for 460 plus the frame; on a screen 1200 wide that is cut to 400.
    // An empty strip still asks for one cell, and the cap does not drop below 102 on a narrow
    // screen.
    int width = 60 + std::max(m_hintCount, 1) * cellWidth() + 2 * frameWidth();
    if (const QScreen *shown = screen())
        width = std::min(width, std::max(102, shown->availableGeometry().width() / 3));
    return QSize(width, QTableView::sizeHint().height());
}

// Never narrower than its two arrows: a strip without room for both would
// cut its own right arrow.
QSize PageScroll::minimumSizeHint() const
{
    return QSize(60 + 2 * frameWidth(), QTableView::minimumSizeHint().height());
}

void PageScroll::reloadDocument()
{
    if (!m_ownDocument)
        return;
    PageStripHost *host = pageStripHost();
    if (host->hasHandOverMemory()) {
        m_ownDocument->loadHandOverPageList(host->handOverPageList());
        return;
    }
    m_ownDocument->forget();
    const ScrivoFileCache *open = pagescrollOpenDocument();
    if (!open)
        return;
    const QString assoc = open->document().assocZtFile;
    if (assoc.isEmpty())
        return;
    const QString file = pagescrollDocumentFile(pagescrollChosenAlternative(assoc, open->fileName()));
    if (file.isEmpty())
        return;
    m_ownDocument->initFromFile(file);
}

// Keyed by ord, so the list comes out in page order whatever the ids are: ids 7 and 3 with ord 1
// and 2 give 7, 3. Sub-pages and hidden pages are left out.
void PageScroll::buildPageList(ScrivoFileCache *source)
{
    QMap<int, int> byOrd;
    for (auto it = source->pageCache().cbegin(); it != source->pageCache().cend(); ++it) {
        const PageCacheRecord *page = it.value();
        if (!page->sub.isEmpty() || page->hidden)
            continue;
        // Of two pages on one place the first met stays, as everywhere else.
        if (!byOrd.contains(page->ord) || it.key() < byOrd.value(page->ord))
            byOrd.insert(page->ord, it.key());
    }
    m_pages = byOrd.values();
}

// Returns true when the list was built anew, which makes relayout rebuild the columns as well.
// Moving between sub-pages of one master leaves the list alone; m_currentMaster at -1 forces a
// rebuild.
bool PageScroll::buildSubPageList(ScrivoFileCache *source)
{
    const int current = source->actPageId();
    const PageCacheRecord *page = source->pageRecord(current);
    // A hidden master page (an exercise covering it, reached through the
    // exercise list) still lists its sub-pages: no other strip, list or key
    // leads to them. A hidden sub-page leaves the list as it is.
    if (!page || (page->hidden && !page->sub.isEmpty()))
        return false;
    const int master = page->sub.isEmpty() ? current : page->masterId;
    if (master == m_currentMaster)
        return false;
    m_currentMaster = master;
    m_first = 0;
    m_pages.clear();
    const QMap<QString, int> subs = source->subPagesByName(master);
    for (auto it = subs.cbegin(); it != subs.cend(); ++it) {
        const PageCacheRecord *sub = source->pageRecord(it.value());
        if (sub && !sub->hidden)
            m_pages.append(it.value());
    }
    return true;
}

// The view does not own its delegates, so the columns let go of the cells before these are
// deleted. With n cells, pages sit on the even columns 2 to 2n, spacers on the odd ones 1 to 2n+1
// and the right arrow on 2n+2.
void PageScroll::clearCells()
{
    for (int i = 0; i < m_cells.size(); ++i) {
        setItemDelegateForColumn(2 * (i + 1), nullptr);
        setItemDelegateForColumn(2 * i + 1, nullptr);
    }
    if (!m_cells.isEmpty())
        setItemDelegateForColumn(2 * m_cells.size() + 1, nullptr);
    setItemDelegateForColumn(2 * m_cells.size() + 2, nullptr);
    qDeleteAll(m_cells);
    m_cells.clear();
}

void PageScroll::clearLayout()
{
    clearCells();
    m_model.setColumns(0);
}

// Fits the columns to m_width. A main strip builds its page list only when that is empty, so a
// changed set of pages shows up only after refresh has cleared it; a sub-page strip compares the
// current master each time.
void PageScroll::relayout(bool full)
{
    const int available = m_width - 40;
    // m_width is -1 until the first show, so earlier calls build no columns.
    if (available < 0) {
        refreshCells(full);
        return;
    }
    ScrivoFileCache *source = pageSource();
    if (!source) {
        // Nothing to show until a document is open.
        m_pages.clear();
        m_currentMaster = -1;
        m_highlighted = -1;
        m_first = 0;
        clearLayout();
        if (m_hintCount != 0) {
            m_hintCount = 0;
            updateGeometry();
        }
        return;
    }
    if (isSubPageStrip()) {
        if (buildSubPageList(source))
            full = true;
    } else if (m_pages.isEmpty()) {
        buildPageList(source);
    }
    const int c = cellWidth();
    // sizeHint counts the pages, so the layout has to ask again when their number changes.
    if (m_pages.size() != m_hintCount) {
        m_hintCount = m_pages.size();
        updateGeometry();
    }

    if (full) {
        clearCells();
        if (available == 0 || m_pages.isEmpty()) {
            m_model.setColumns(0);
        } else {
            // With 200 pixels free and cells of 40, k is 5; three pages then get m = 3 and nine
            // columns: left arrow, three pages with four spacers around them, right arrow. When
            // not even one cell fits, m is still 1.
            const int k = available / c;
            const int m = k == 0 ? 1 : std::min(k, int(m_pages.size()));
            // A column's old width must not linger in a column that changes kind.
            m_model.setColumns(2 * m + 3, true);
            setRowHeight(0, viewport()->height());
            for (int i = 1; i <= m; ++i) {
                auto *cell = new PageScrollSIDPage(m_font);
                m_cells.append(cell);
                setItemDelegateForColumn(2 * i, cell);
                setItemDelegateForColumn(2 * i - 1, &m_spacer);
            }
            if (!m_leftArrow)
                m_leftArrow = new PageScrollSIDIcon(pagescrollArrow(":/panel/resources/images/pg_down.png"));
            setColumnWidth(0, 30);
            setItemDelegateForColumn(0, m_leftArrow);
            if (!m_rightArrow)
                m_rightArrow = new PageScrollSIDIcon(pagescrollArrow(":/panel/resources/images/pg_up.png"));
            setColumnHidden(2 * m + 2, false);
            setColumnWidth(2 * m + 2, 30);
            setItemDelegateForColumn(2 * m + 2, m_rightArrow);
            setItemDelegateForColumn(2 * m + 1, &m_spacer);
        }
    }

    const int n = m_cells.size();
    if (n > 0) {
        // Fails when a single cell is wider than the space, such as 40 in 30: the page column gets
        // no width and the spacers are hidden, which leaves the arrows.
        const bool fits = n * c <= available;
        for (int i = 0; i <= n; ++i) {
            setColumnHidden(2 * i + 1, !fits);
            if (fits)
                setColumnWidth(2 * i + 1, 0);
        }
        for (int i = 1; i <= n; ++i)
            setColumnWidth(2 * i, fits ? c : 0);
    }
    refreshCells(full);
}

void PageScroll::refreshCells(bool full)
{
    ScrivoFileCache *source = pageSource();
    const int m = m_cells.size();
    const int count = m_pages.size();
    if (source && m > 0) {
        bool current = false;
        const int act = source->actPageId();
        const PageCacheRecord *page = source->pageRecord(act);
        // The sub-page strip lists the sub-pages of a hidden current master
        // page too; that master is current there as a shown one is.
        if (page && (!page->hidden || (isSubPageStrip() && page->sub.isEmpty()))) {
            current = true;
            m_highlighted = m_pages.indexOf(act);
            // The main strip has no cell for a sub-page, so its master is marked instead.
            if (m_highlighted < 0 && !isSubPageStrip())
                m_highlighted = m_pages.indexOf(page->masterId);
        } else if (m_rememberedPage >= 0) {
            // There is no current page to mark: the page highlighted before refresh is looked up
            // in the new list and drawn grey.
            m_highlighted = m_pages.indexOf(m_rememberedPage);
        }
        m_rememberedPage = -1;
        if (m_highlighted >= count)
            m_highlighted = -1;

        // over is the largest useful m_first. With 20 pages and 5 cells, index 10 gives m_first 8
        // and sits in the middle; index 2 or less gives 0, index 17 or more gives 15. Without a
        // highlight the arrows move m_first, and the clamp stops it at the end.
        const int over = count - m;
        if (over < 1)
            m_first = 0;
        else if (m_highlighted < 0)
            m_first = std::min(m_first, over);
        else if (m_highlighted <= m / 2)
            m_first = 0;
        else if (m_highlighted < count - 1 - m / 2)
            m_first = m_highlighted - (m - 1) / 2;
        else
            m_first = over;

        const bool other = pageSource() != pagescrollOpenDocument();
        const QString login = pageStripHost()->userLogin();
        for (int i = 0; i < m; ++i) {
            PageScrollSIDPage *cell = m_cells.at(i);
            const int index = m_first + i;
            if (index >= count) {
                cell->setText(QString());
                cell->setColor(Qt::white);
                m_model.cellChanged(2 * (i + 1));
                continue;
            }
            const int id = m_pages.at(index);
            const QString sub = source->pageSub(id);
            if (isSubPageStrip()) {
                cell->setText(sub);
            } else {
                QString label = source->pageNumberText(source->pageOrd(id));
                label.remove(QLatin1Char(' '));
                cell->setText(label);
            }
            // The highlight comes first, so a marked cell does not show whether it has sub-pages
            // or who owns it. Other sub-pages are coloured by owner: none, the logged-in user,
            // someone else.
            QColor colour;
            if (index == m_highlighted)
                colour = current ? pagescrollCurrent : pagescrollRemembered;
            else if (sub.isEmpty() && other)
                colour = pagescrollOtherMaster;
            else if (sub.isEmpty())
                colour = source->findPageByMaster(id) ? pagescrollWithSubPages : QColor(Qt::white);
            else if (source->pageOwner(id).isEmpty())
                colour = pagescrollAnonymousSub;
            else if (source->pageOwner(id) == login)
                colour = pagescrollOwnSub;
            else
                colour = pagescrollOtherSub;
            cell->setColor(colour);
            m_model.cellChanged(2 * (i + 1));
        }
    }
    emit cellsChanged();
    // A full pass ends here, which lets an arrow scroll or a resize rebuild without announcing a
    // page change. Otherwise the sub-page strip follows a possibly new master, and the strip on
    // the open document tells the host.
    if (!full && !isSubPageStrip()) {
        if (m_subStrip)
            m_subStrip->relayout(true);
        if (!m_ownDocument)
            pageStripHost()->actPageChanged();
    }
}

void PageScroll::markActPage(int pageId)
{
    if (!m_ownDocument)
        return;
    m_ownDocument->setCurrentPage(pageId);
    relayout(false);
}

void PageScroll::markPartnerPage(int number, bool byOrd)
{
    if (!m_ownDocument)
        return;
    markActPage(byOrd ? m_ownDocument->pageIdByOrd(number) : number);
}

void PageScroll::slot_clicked(const QModelIndex &index)
{
    const int k = index.column();
    const int m = m_cells.size();
    if (m_pages.isEmpty() || m == 0 || k < 0 || k % 2 == 1 || !pageSource())
        return;
    int target = -1;
    if (k == 0) {
        // With a highlight the arrows turn to the neighbouring page; without one they scroll by
        // one cell and the page stays.
        if (m_highlighted < 0) {
            if (m_first - 1 < 0)
                return;
            --m_first;
            refreshCells(true);
            return;
        }
        target = m_highlighted - 1;
        if (target < 0)
            return;
    } else if (k == 2 * m + 2) {
        if (m_highlighted < 0) {
            ++m_first;
            refreshCells(true);
            return;
        }
        target = m_highlighted + 1;
        if (target >= m_pages.size())
            return;
    } else {
        // Pages sit on even columns from 2 on: column 6 with m_first 8 is index 8 + 3 - 1 = 10.
        target = m_first + k / 2 - 1;
    }
    goToIndex(target);
}

void PageScroll::goToIndex(int target)
{
    if (target < 0 || target >= m_pages.size())
        return;
    const int page = m_pages.at(target);
    const PageScroll *owner = m_twin ? m_twin.data() : this;
    if (!owner->m_ownDocument) {
        // When the document refuses the page with -1, neither the view nor the strip changes.
        ScrivoFile *document = currentDocument();
        if (!document || !document->isOpen() || document->setActPage(page) == -1)
            return;
        if (PanelHost *host = panelHost())
            host->showCurrentPage();
        else
            showActPage();
        // The window's page follow-up may have refreshed this strip already.
        if (!m_pages.isEmpty())
            refreshCells(false);
        return;
    }
    PageScrollDocument *other = owner->m_ownDocument;
    other->setCurrentPage(page);
    refreshCells(false);
    PageStripHost *host = pageStripHost();
    // With hand-over memory the page number goes to the parent process; otherwise the document is
    // opened in a separate process, with the number behind a # as in a.zt#12.
    if (host->hasHandOverMemory()) {
        host->sendPageToParent(other->firstPageNumber(page));
        return;
    }
    host->openDocumentInSeparateProcess(
        other->fileName() + QLatin1Char('#') + QString::number(other->firstPageNumber(other->pageOrd(page))), 1,
        QByteArray());
}

// Drops everything derived from the old page list and rebuilds it from the source, reading an
// associated document again. The sub-page strip is refreshed explicitly, because a full relayout
// does not reach it.
void PageScroll::refresh()
{
    m_currentMaster = -1;
    // Has to be read before m_highlighted and m_pages are cleared, as it depends on both.
    m_rememberedPage = highlightedPageId();
    m_highlighted = -1;
    m_first = 0;
    m_pages.clear();
    clearLayout();
    if (isSubPageStrip()) {
        relayout(true);
        return;
    }
    if (m_ownDocument)
        reloadDocument();
    relayout(true);
    if (m_subStrip)
        m_subStrip->refresh();
    if (!m_ownDocument)
        pageStripHost()->refreshPages();
}

void PageScroll::keyPressEvent(QKeyEvent *event)
{
    // The table would use these keys to scroll; ignored, they go on to the parent widget.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

void PageScroll::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    m_shown = true;
    if (m_width == -1) {
        setRowHeight(0, viewport()->height());
        m_width = viewport()->width();
        relayout(true);
    }
}

void PageScroll::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (!m_shown)
        return;
    setRowHeight(0, viewport()->height());
    // A new height alone needs only the row height above; a new width changes how many cells fit.
    if (viewport()->width() != m_width) {
        m_width = viewport()->width();
        relayout(true);
    }
}

} // namespace zt
