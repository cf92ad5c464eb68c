// Loading the exercise list from the open document, sorting it, filling the
// 50 lines of a page, and following item changes without a reload.

#include "dialogs/lists/showexclist.h"

#include "common/files/confinedpath.h"
#include "common/files/pathcase.h"
#include "common/files/pathtests.h"
#include "common/parsing/texthelpers.h"
#include "common/paths/documentpaths.h"
#include "common/paths/localfilemissing.h"
#include "dialogs/lists/listcolours.h"
#include "dialogs/lists/showexclistdata.h"
#include "dialogs/lists/showexclistmodel.h"
#include "dialogs/lists/showexclisttvh.h"
#include "dialogs/lists/showexclistnamelabel.h"
#include "dialogs/lists/showexclistwidgets.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "dialogs/lists/showmedialisttv.h"
#include "document/content/webitemtemplatepage.h"
#include "document/records/fileitem.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "common/richtext/documentrichtext.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <vector>

namespace zt {

namespace {

// Player pages larger than this are not read to find their template.
constexpr qint64 ShowexclistloadPlayerPageCap = 256 * 1024;

// The filter settings, read once from the widgets at the start of a load. A templateIndex below 0
// means that no template is chosen. With authorActive set, an empty authorLogin selects the items
// without an author.
struct ShowexclistloadFilters {
    QString text;
    int typeIndex = 0;
    int templateIndex = -1;
    int startOrd = -1;
    bool startRight = false;
    int endOrd = -1;
    bool endRight = false;
    int pageFilter = -1;
    bool authorActive = false;
    QString authorLogin;
};

// Only the text is stripped of its diacritics here, so the caller must pass a filter already
// stripped, as reload does.
bool showexclistloadNameMatches(const QString &text, const QString &filter)
{
    return filter.isEmpty() || removeDiacritics(text).contains(filter, Qt::CaseInsensitive);
}

// Items on a hidden page count only when the page is the document author's
// and the item another, named author's.
bool showexclistloadPlaced(const ScrivoFile &document, const FileItem &item)
{
    const PageCacheRecord *page = document.pageRecord(item.pgId);
    if (!page)
        return false;
    if (!page->hidden)
        return true;
    const QString &owner = document.document().createdBy;
    return page->createdBy == owner && item.createdBy != owner && !item.createdBy.isEmpty();
}

} // namespace

// m_rows owns the rows and m_sortedRows points to the same objects, so the sorted list is emptied
// first and no pointer in it outlives its row.
void ShowExcList::clearRows()
{
    m_sortedRows.clear();
    qDeleteAll(m_rows);
    m_rows.clear();
}

// Gives the template name behind a web item, or an empty string if none is found. Both answers are
// kept by item id, so a page without a template is not read again until reload clears the map or
// itemRowChanged drops the entry.
QString ShowExcList::webItemTemplate(const FileItem &webItem)
{
    const auto known = m_templateOfWebItem.constFind(webItem.id);
    if (known != m_templateOfWebItem.constEnd())
        return *known;
    QString page;
    const QString stored = webItem.src;
    const QString normalized = normalizeSlashPath(stored);
    if (!normalized.isEmpty() && !isWindowsAbsolutePath(stored) && !QDir::isAbsolutePath(normalized)) {
        const QString base = mediaBaseDir(webItem.home || isLocalFileMissing(stored, webItem.createdBy));
        // A folder written on Windows: "\" separators and another letter case.
        QString path = resolveStoredPath(base, stored);
        if (path.isEmpty())
            path = base + normalized;
        // A player page there is read only as a regular file that stays in
        // the media folder with its links resolved (a pipe would block, a
        // link could lead anywhere); one that is missing is known by its name.
        const QFileInfo file(path);
        // exists() follows links and is false for a broken one, so isSymLink() is asked as well: a
        // broken link then counts as present and has to pass the confinement test instead of being
        // taken for a missing file.
        const bool present = file.exists() || file.isSymLink();
        if (isInsideDir(file.absoluteFilePath(), QDir(base))
            && (!present
                || (!confinedRegularFile(path, base).isEmpty() && file.size() <= ShowexclistloadPlayerPageCap)))
            page = webItemTemplatePage(path, webItem.id);
    }
    m_templateOfWebItem.insert(webItem.id, page);
    return page;
}

// Rebuilds the rows from the document: page exercises first, then template links, both passed
// through the filters, and at the end the sort and the display. The old rows are deleted at once,
// so pointers to them must not be kept across a call. With no open document the list comes out
// empty.
void ShowExcList::reload(bool scrollToCurrent, bool sameRows)
{
    clearRows();
    // A filter changed over the same rows: the player pages were read already.
    if (!sameRows)
        m_templateOfWebItem.clear();
    ScrivoFile *document = currentDocument();
    if (document && document->isOpen()) {
        ShowexclistloadFilters f;
        f.text = removeDiacritics(m_nameFilter->text());
        f.typeIndex = m_typeFilter->currentIndex();
        // The template entries start at m_firstTemplateIndex: if that were 4, entry 6 would give
        // template 2 and entry 0 would give -4, no template.
        f.templateIndex = f.typeIndex - m_firstTemplateIndex;
        m_chaptersFilter->chapterPageRange(f.startOrd, f.startRight, f.endOrd, f.endRight, document);
        f.pageFilter = m_chaptersFilter->currentPageId();
        const int authorIndex = m_authorFilter->currentIndex();
        f.authorActive = authorIndex > 0;
        if (f.authorActive && authorIndex != m_anonymousIndex)
            f.authorLogin = m_authorFilter->itemData(authorIndex).toString();
        const auto inChapter = [&](const FileItem &item) {
            return item.isInPageRange(f.startOrd, f.startRight, f.endOrd, f.endRight, *document);
        };

        // The jumps by the ord of the page they lead to (those on the
        // filtered page), and the ords that some jump of the document leads
        // to from a place the list shows it on.
        QHash<int, QList<FileItem>> jumpsByTarget;
        QSet<int> reachedOrds;
        for (const FileItem &jump : ScrivoFile::findItems(-1, -1, QStringLiteral("jump"), QString(), QString())) {
            bool number = false;
            const int target = jump.src.trimmed().toInt(&number);
            if (!number || target == -1)
                continue;
            // Collected before the page filter is applied. Otherwise a page whose jumps lie
            // elsewhere than on the filtered page would pass for one that no jump leads to, and
            // its web items would get rows of their own.
            if (showexclistloadPlaced(*document, jump) && !document->isExercisePage(jump.pgId))
                reachedOrds.insert(target);
            if (f.pageFilter == -1 || jump.pgId == f.pageFilter)
                jumpsByTarget[target].append(jump);
        }

        // Page exercises. The web items of every page in one read, made when
        // the first exercise page needs them.
        QHash<int, QList<FileItem>> webItemsOfPage;
        bool webItemsRead = false;
        const auto webItemsOn = [&](int pageId) {
            if (!webItemsRead) {
                webItemsRead = true;
                for (const FileItem &web : ScrivoFile::findItemsOfTypes({QStringLiteral("web")}, -1))
                    webItemsOfPage[web.pgId].append(web);
            }
            return webItemsOfPage.value(pageId);
        };
        // The rows of the exercise page's template web items, each standing
        // for `item` (a jump to the page, or the web item itself); whether
        // one of them has a template the list knows.
        const auto addTemplateRows = [&](const FileItem *item, int pageId, bool pageTypeOK) {
            bool recognised = false;
            for (const FileItem &web : webItemsOn(pageId)) {
                const QString name = webItemTemplate(web);
                if (name.isEmpty())
                    continue;
                for (int k = 0; k < m_templates.size(); ++k) {
                    if (m_templates.at(k).name != name)
                        continue;
                    // Set before the filters are tested: a page with a known template that the
                    // type or author filter rejects must still count as recognised, or the caller
                    // would add a row for the page alone.
                    recognised = true;
                    // The author compared is the web item's, not the jump's. The chapter is tested
                    // here only for rows without a jump, since the caller has already tested the
                    // jump itself.
                    if ((f.templateIndex == k || pageTypeOK) && (!f.authorActive || web.createdBy == f.authorLogin)
                        && (item || inChapter(web)))
                        m_rows.append(new ShowExcListData(item ? *item : web, m_templates.at(k).displayName,
                                                          QString(), web.id, pageId, web.createdBy));
                    break;
                }
            }
            return recognised;
        };
        const QString typeText = m_typeFilter->currentText();
        for (int pageId : document->pageIdsInOrder()) {
            const PageCacheRecord *page = document->pageRecord(pageId);
            if (!page || !page->exc)
                continue;
            const auto jumps = jumpsByTarget.constFind(page->ord);
            // An exercise page that no jump leads to, as an exercise placed
            // over its page leaves it: hidden from the page lists, it is
            // reached through its own template web items, listed as rows of
            // that page.
            const bool reached = reachedOrds.contains(page->ord);
            // A reached page needs a jump left after the page filter. An unreached page is held
            // against the filter by its own id, as its rows stand on that page.
            if (reached ? jumps == jumpsByTarget.constEnd() : f.pageFilter != -1 && f.pageFilter != pageId)
                continue;
            if (!f.text.isEmpty() && !showexclistloadNameMatches(page->name.section(QLatin1Char('#'), 0, 0), f.text))
                continue;
            bool pageTypeOK = true;
            // Entries 0 and 1 accept any page type. Further entries that are not templates compare
            // the type part of the page name: "Sums#Quiz" fits the entry "Quiz" indented by two
            // spaces. For a chosen template this stays false, and the template test in
            // addTemplateRows decides alone.
            if (f.typeIndex > 1) {
                const int hash = page->name.indexOf(QLatin1Char('#'));
                pageTypeOK = f.templateIndex < 0 && hash >= 0
                             && QStringLiteral("  ") + page->name.mid(hash + 1) == typeText;
            }
            if (!reached) {
                addTemplateRows(nullptr, pageId, pageTypeOK);
                continue;
            }
            for (const FileItem &jump : *jumps) {
                if (!showexclistloadPlaced(*document, jump) || document->isExercisePage(jump.pgId) || !inChapter(jump))
                    continue;
                // addTemplateRows must run first: the row for the page alone, with -1 for the web
                // item, is added only if it recognised no template.
                if (!addTemplateRows(&jump, pageId, pageTypeOK) && pageTypeOK
                    && (!f.authorActive || page->createdBy == f.authorLogin))
                    m_rows.append(new ShowExcListData(jump, QString(), QString(), -1, pageId, page->createdBy));
            }
        }

        // Template exercises behind link items.
        if (f.typeIndex == 0 || f.templateIndex >= 0) {
            const QString pattern = f.typeIndex == 0
                                        ? QString()
                                        : QLatin1Char('%') + m_templates.value(f.templateIndex).name + QLatin1Char('%');
            for (const FileItem &link :
                 ScrivoFile::findItems(-1, f.pageFilter, QStringLiteral("link"), QString(), pattern)) {
                if (!f.text.isEmpty() && !showexclistloadNameMatches(link.name, f.text))
                    continue;
                const QString templatePage = templateNumberOfSource(link.src);
                if (templatePage.isEmpty() || !showexclistloadPlaced(*document, link)
                    || (f.authorActive && link.createdBy != f.authorLogin) || !inChapter(link))
                    continue;
                int k = -1;
                for (int i = 0; i < m_templates.size(); ++i)
                    if (m_templates.at(i).name == templatePage) {
                        k = i;
                        break;
                    }
                // Without a template filter k may stay -1; such a link is still listed, with an
                // empty template name.
                if (f.templateIndex >= 0 && k != f.templateIndex)
                    continue;
                m_rows.append(new ShowExcListData(link, k >= 0 ? m_templates.at(k).displayName : QString(), link.name,
                                                  link.id, -1, link.createdBy));
            }
        }
    }
    sortAndShow(scrollToCurrent);
    if (!m_tableView->explicitlyResized)
        fitColumns();
}

void ShowExcList::sortAndShow(bool scrollToCurrent)
{
    m_pageOffset = 0;
    if (!m_rows.isEmpty()) {
        std::vector<BalancedSortTreeData *> sorted(m_rows.begin(), m_rows.end());
        BalancedSortTree::sort(sorted.data(), int(sorted.size()), m_headerView->sortMode);
        m_sortedRows.clear();
        m_sortedRows.reserve(int(sorted.size()));
        for (BalancedSortTreeData *row : sorted)
            m_sortedRows.append(static_cast<ShowExcListData *>(row));
    } else {
        m_sortedRows.clear();
    }
    const ScrivoFile *document = currentDocument();
    int found = -1;
    if (scrollToCurrent && document)
        for (int j = 0; j < m_sortedRows.size() && found < 0; ++j)
            if (m_sortedRows.at(j)->pageId == document->actPageId() && m_sortedRows.at(j)->isListed())
                found = j;
    if (found < 0) {
        showPage();
        return;
    }
    m_pageOffset = found / LinesPerPage * LinesPerPage;
    showPage();
    const int line = found % LinesPerPage;
    if (line != 0) {
        // The layout has to be done now, or the section position could still reflect the lines
        // before showPage hid or showed some of them.
        m_tableView->doItemsLayout();
        // Per pixel: the line's own position.
        m_tableView->verticalScrollBar()->setValue(m_tableView->verticalHeader()->sectionPosition(line));
    }
}

void ShowExcList::fillPageRows()
{
    const int available = m_sortedRows.size() - m_pageOffset;
    const int used = qBound(0, available, int(LinesPerPage));
    for (int line = used; line < LinesPerPage; ++line)
        m_tableView->setRowHidden(line, true);
    for (int line = used - 1; line >= 0; --line) {
        ShowExcListData *row = m_sortedRows.at(m_pageOffset + line);
        // An unlisted row keeps its line and only hides it, so that line plus m_pageOffset stays
        // the index into m_sortedRows.
        if (!row->isListed())
            m_tableView->setRowHidden(line, true);
        else
            fillRow(row, line);
    }
    m_model->refreshAll();
}

// Brings the widgets of one line in step with its row. Besides fillPageRows, notification handlers
// call it for a row they changed. It also unhides the line, so call it only for a row that is to
// be seen.
void ShowExcList::fillRow(ShowExcListData *row, int line)
{
    const QString login = listUserLogin();
    m_tableView->setRowHidden(line, false);
    if (QWidget *button = lineWidget(line, 0))
        button->setEnabled(row->createdBy == login || row->createdBy.isEmpty());
    if (auto *label = qobject_cast<QLabel *>(lineWidget(line, 3)))
        label->setText(DocumentRichText::labelMarkupOf(row->nameText()));
    if (auto *label = qobject_cast<QLabel *>(lineWidget(line, 5)))
        m_model->showRowChapter(label, line);
    // setChecked does not emit clicked, the signal the box is connected to, so filling a line does
    // not write back to the document.
    m_visibilityBoxes[line]->setChecked(row->visible);
    if (QWidget *button = lineWidget(line, 10))
        button->setEnabled(false);
    // Editing goes by the exercise's author, while deletion above goes by the creator of the row's
    // item; for a jump to another user's exercise the two differ.
    if (QWidget *button = lineWidget(line, 11))
        button->setEnabled(showExcListEditHandler() && row->secondItemId != -1
                           && (row->author == login || row->author.isEmpty()));
}

// Notifications

ShowExcListData *ShowExcList::lastRowOf(int itemId, int *index) const
{
    for (int i = m_sortedRows.size() - 1; i >= 0; --i)
        if (m_sortedRows.at(i)->itemId == itemId) {
            *index = i;
            return m_sortedRows.at(i);
        }
    return nullptr;
}

int ShowExcList::lineOfIndex(int index) const
{
    const int line = index - m_pageOffset;
    return line >= 0 && line < LinesPerPage ? line : -1;
}

void ShowExcList::itemHiddenChanged(int itemId, bool visible)
{
    // setRowVisible sets m_ownChange while it writes and has already updated the row and its box.
    if (m_ownChange)
        return;
    int index = -1;
    ShowExcListData *row = lastRowOf(itemId, &index);
    if (!row || row->deletedCount != 0)
        return;
    row->visible = visible;
    const int line = lineOfIndex(index);
    if (line >= 0)
        m_visibilityBoxes[line]->setChecked(visible);
}

void ShowExcList::itemNameChanged(int itemId, const QString &name)
{
    if (m_ownChange)
        return;
    int index = -1;
    ShowExcListData *row = lastRowOf(itemId, &index);
    // Page rows are skipped because nameText takes their name from the exercise page's record.
    if (!row || row->deletedCount != 0 || row->exercisePageId != -1)
        return;
    row->name = name;
    const int line = lineOfIndex(index);
    if (line >= 0)
        fillRow(row, line);
}

void ShowExcList::itemGeometryChanged(int itemId, int left)
{
    int index = -1;
    ShowExcListData *row = lastRowOf(itemId, &index);
    if (!row || row->deletedCount != 0)
        return;
    // chapterId is worked out from the position, so the shown chapter may change with it. The rows
    // are not sorted anew.
    row->left = left;
    m_model->refreshAll();
}

void ShowExcList::itemRegionChanged(int itemId, const QString &region)
{
    int index = -1;
    ShowExcListData *row = lastRowOf(itemId, &index);
    if (!row || row->deletedCount != 0)
        return;
    row->region = region;
    m_model->refreshAll();
}

// Compares the item with the row and touches only what differs. The fields are updated for a row
// on any page, the widgets only for a line of the current one.
void ShowExcList::itemRowChanged(const FileItem &given)
{
    // A player page named anew is read again at the next load.
    m_templateOfWebItem.remove(given.id);
    int index = -1;
    ShowExcListData *row = lastRowOf(given.id, &index);
    if (!row || row->deletedCount != 0)
        return;
    FileItem item = given;
    // The undo log may name only the id.
    if (item.type.isEmpty())
        item = ScrivoFile::selectItemsById(given.id);
    if (item.id != given.id)
        return;
    const int line = lineOfIndex(index);
    if (item.visible != row->visible) {
        row->visible = item.visible;
        if (line >= 0)
            m_visibilityBoxes[line]->setChecked(item.visible);
    }
    if (item.name != row->name && row->exercisePageId == -1) {
        row->name = item.name;
        if (line >= 0)
            fillRow(row, line);
    }
    if (item.left != row->left || item.region != row->region) {
        row->left = item.left;
        row->region = item.region;
        if (line >= 0)
            m_model->refreshAll();
    }
}

void ShowExcList::hideLineOf(int index)
{
    const int line = lineOfIndex(index);
    if (line < 0)
        return;
    m_tableView->setRowHidden(line, true);
    // A hidden line must not remain the start of a Shift range; with -1 the next Shift click
    // changes just its own row.
    if (m_anchorRow == line)
        m_anchorRow = -1;
}

// Moves the deletion counters of the rows that the item takes part in, as row item or as exercise
// item. A deletion takes 0 to 1 and an undelete back to 0; an undone insertion takes 0 to -1 and a
// redone one back to 0. A row is listed only while both counters are 0, so a jump brought back
// stays hidden as long as its web item is deleted.
void ShowExcList::stepCounters(int itemId, CounterStep step)
{
    for (int i = m_sortedRows.size() - 1; i >= 0; --i) {
        ShowExcListData *row = m_sortedRows.at(i);
        const bool first = row->itemId == itemId;
        const bool second = row->secondItemId == itemId;
        if (!first && !second)
            continue;
        // Which counters may move: a deletion counts up from 0 or above, an
        // undone insertion down from 0 or below; undelete steps back only
        // counters above 0, redone insertions only counters below 0.
        const auto allowed = [step](int count) {
            switch (step) {
            case CounterStep::Deleted:
                return count >= 0;
            case CounterStep::InsertionUndone:
                return count <= 0;
            case CounterStep::Undeleted:
                return count > 0;
            case CounterStep::InsertionRedone:
                return count < 0;
            }
            return false;
        };
        const int delta = step == CounterStep::Deleted || step == CounterStep::InsertionRedone ? 1 : -1;
        bool changed = false;
        if (first && allowed(row->deletedCount)) {
            row->deletedCount += delta;
            // Where both ids are the same, as in link rows, the two counters move together, and
            // the else branch keeps them from being stepped twice.
            if (second)
                row->secondDeletedCount += delta;
            changed = true;
        } else if (second && allowed(row->secondDeletedCount)) {
            row->secondDeletedCount += delta;
            if (first)
                row->deletedCount += delta;
            changed = true;
        }
        if (!changed)
            continue;
        if (step == CounterStep::Deleted || step == CounterStep::InsertionUndone) {
            hideLineOf(i);
        } else if (row->isListed()) {
            const int line = lineOfIndex(i);
            if (line >= 0)
                fillRow(row, line);
        }
    }
}

void ShowExcList::itemDeleted(int itemId)
{
    stepCounters(itemId, CounterStep::Deleted);
}

// Undoing an insertion counts separately from a deletion, below 0, so that an undelete cannot
// bring back an item whose insertion was undone.
void ShowExcList::itemRemoved(int itemId)
{
    stepCounters(itemId, CounterStep::InsertionUndone);
}

void ShowExcList::itemUndeleted(int itemId)
{
    stepCounters(itemId, CounterStep::Undeleted);
}

void ShowExcList::itemRestored(int itemId)
{
    stepCounters(itemId, CounterStep::InsertionRedone);
}

} // namespace zt
