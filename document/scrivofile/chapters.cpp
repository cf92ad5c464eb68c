// Which chapter a page, a page half or an item belongs to, where a chapter ends,
// how deep it lies and in which order two chapters come, all answered from the
// chapter cache and the page cache; and the one chapter write, its title.
//
// Chapter 1 is the root; the top-level chapters are its children. A chapter
// starts at a position (the ord of its start page and the half of that page) and
// runs until the next chapter of its level starts. The stored tree may be broken
// (a parent that is not there, or a cycle of parents): every walk is bounded and
// then gives the answer of "no chapter".

#include "document/scrivofile.h"

#include "document/documenthost.h"
#include "document/records/pagecacherecord.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <functional>

namespace zt {

namespace {

// The best child met so far on one level of the descent.
struct ScrivofilechaptersCandidate {
    bool found = false;
    int id = -1;
    int ord = -1;
    bool rightPart = false;
    bool showInPanel = false;
};

// Decides for one child starting at (ord, rightPart) whether it replaces the best
// candidate so far.
using ScrivofilechaptersRule =
    std::function<bool(int ord, bool rightPart, const ScrivofilechaptersCandidate &best)>;

// The descent by position: from the root, on each level the child the rule picks
// becomes the next parent, and the deepest picked chapter that the panel lists is
// the answer (-1 when none; with listedOnly off the deepest picked chapter,
// listed or not). A descent that meets a chapter again runs in a cycle of the
// stored tree and gives -1.
int scrivofilechaptersDescend(const ScrivoFile &document, const ScrivofilechaptersRule &takes,
                              bool listedOnly = true)
{
    const QHash<int, ChapterRecord> &chapters = document.chapterCache();
    int result = -1;
    int parent = 1;
    QSet<int> visited{parent};
    for (;;) {
        const QList<int> children = document.childChapters(parent);
        if (children.isEmpty())
            return result;
        ScrivofilechaptersCandidate best;
        for (int child : children) {
            const auto chapter = chapters.constFind(child);
            if (chapter == chapters.constEnd())
                continue;
            const PageCacheRecord *start = document.pageRecord(chapter->pageId);
            if (!start)
                continue;
            if (!takes(start->ord, chapter->rightPart, best))
                continue;
            best.found = true;
            best.id = child;
            best.ord = start->ord;
            best.rightPart = chapter->rightPart;
            best.showInPanel = chapter->showInPanel;
        }
        if (!best.found)
            return result;
        if (visited.contains(best.id))
            return -1;
        visited.insert(best.id);
        if (best.showInPanel || !listedOnly)
            result = best.id;
        parent = best.id;
    }
}

// Positions below and above the best candidate, and the tie on its position.
bool scrivofilechaptersByPosition(int ord, bool rightPart, const ScrivofilechaptersCandidate &best)
{
    if (ord < best.ord)
        return false;
    if (ord > best.ord)
        return true;
    return !best.rightPart && rightPart;
}

// The chapter whose start holds the page (a sub-page: its master's).
int scrivofilechaptersOfPage(const ScrivoFile &document, int pageId, bool listedOnly)
{
    const PageCacheRecord *page = document.pageRecord(pageId);
    if (!page)
        return -1;
    int wanted = page->ord;
    if (page->masterId > 0) {
        const PageCacheRecord *master = document.pageRecord(page->masterId);
        if (!master)
            return -1;
        wanted = master->ord;
    }
    return scrivofilechaptersDescend(document, [wanted](int ord, bool rightPart,
                                                     const ScrivofilechaptersCandidate &best) {
        if (ord > wanted || ord < best.ord)
            return false;
        if (ord > best.ord)
            return true;
        // The common start page belongs to the chapter on its left half, the pages
        // after it to the one that started later, on the right half.
        if (wanted == ord)
            return best.rightPart && !rightPart;
        return !best.rightPart && rightPart;
    }, listedOnly);
}

} // namespace

QList<int> ScrivoFile::childChapters(int parentId) const
{
    QList<int> children;
    for (auto it = m_chapters.constBegin(); it != m_chapters.constEnd(); ++it)
        if (it->parentId == parentId)
            children.append(it.key());
    return children;
}

QString ScrivoFile::chapterDesc(int chapterId) const
{
    return m_chapters.value(chapterId).desc;
}

int ScrivoFile::chapterStartPage(int chapterId) const
{
    const auto it = m_chapters.constFind(chapterId);
    return it == m_chapters.constEnd() ? -1 : it->pageId;
}

int ScrivoFile::chapterDepth(const ChapterRecord &chapter) const
{
    int depth = 0;
    ChapterRecord current = chapter;
    while (current.parentId != 1) {
        const auto parent = m_chapters.constFind(current.parentId);
        // A parent that is not there, or more steps than there are chapters (a
        // cycle), breaks the chain.
        if (parent == m_chapters.constEnd() || depth >= m_chapters.size())
            return -1;
        current = *parent;
        ++depth;
    }
    return depth;
}

int ScrivoFile::chapterOfPage(int pageId) const
{
    return scrivofilechaptersOfPage(*this, pageId, true);
}

int ScrivoFile::innermostChapterOfPage(int pageId) const
{
    return scrivofilechaptersOfPage(*this, pageId, false);
}

int ScrivoFile::chapterOfPagePart(int pageId, bool rightPart) const
{
    const PageCacheRecord *page = pageRecord(pageId);
    if (!page)
        return -1;
    if (page->masterId > 0)
        return chapterOfPage(page->masterId);
    const int wanted = page->ord;
    return scrivofilechaptersDescend(*this, [wanted, rightPart](int ord, bool startsRight,
                                                                const ScrivofilechaptersCandidate &best) {
        if (ord > wanted || (ord == wanted && startsRight && !rightPart))
            return false;
        return scrivofilechaptersByPosition(ord, startsRight, best);
    });
}

int ScrivoFile::chapterOfItem(int pageId, int left, const QString &region) const
{
    const PageCacheRecord *page = pageRecord(pageId);
    if (!page)
        return -1;
    if (page->masterId > 0)
        return chapterOfPage(page->masterId);
    const int wanted = page->ord;
    // The half is decided from the item's leftmost point the first time a chapter
    // starts on the right half of the item's page.
    int half = -1;
    const double halfWidth = pageWidth(pageId) / 2.0;
    return scrivofilechaptersDescend(*this, [&](int ord, bool startsRight,
                                                const ScrivofilechaptersCandidate &best) {
        if (ord > wanted)
            return false;
        if (ord == wanted && startsRight) {
            if (half < 0)
                half = regionLeftOf(left, region) >= halfWidth ? 1 : 0;
            if (half == 0)
                return false;
        }
        return scrivofilechaptersByPosition(ord, startsRight, best);
    });
}

void ScrivoFile::chapterEnd(int chapterId, int &endOrd, bool &endRightPart) const
{
    endOrd = -1;
    endRightPart = false;
    const auto chapter = m_chapters.constFind(chapterId);
    if (chapter == m_chapters.constEnd())
        return;
    const PageCacheRecord *start = pageRecord(chapter->pageId);
    if (!start)
        return;
    const int startOrd = start->ord;
    const bool startsRight = chapter->rightPart;
    int parent = chapter->parentId;
    // Each climb goes one level up; more climbs than chapters means a cycle.
    for (int climbs = 0; climbs <= m_chapters.size(); ++climbs) {
        bool found = false;
        int bestOrd = -1;
        bool bestRight = false;
        for (int child : childChapters(parent)) {
            const ChapterRecord &sibling = m_chapters[child];
            const PageCacheRecord *page = pageRecord(sibling.pageId);
            if (!page)
                continue;
            const int ord = page->ord;
            if (!(ord > startOrd || (ord == startOrd && !startsRight && sibling.rightPart)))
                continue;
            if (!found || ord < bestOrd || (ord == bestOrd && bestRight && !sibling.rightPart)) {
                found = true;
                bestOrd = ord;
                bestRight = sibling.rightPart;
            }
        }
        if (found || parent == 1) {
            if (found) {
                endOrd = bestOrd;
                endRightPart = bestRight;
            }
            return;
        }
        const auto up = m_chapters.constFind(parent);
        if (up == m_chapters.constEnd())
            return;
        parent = up->parentId;
    }
}

int ScrivoFile::compareChapters(int a, int b) const
{
    const auto chapterA = m_chapters.constFind(a);
    const auto chapterB = m_chapters.constFind(b);
    if (chapterA == m_chapters.constEnd() || chapterB == m_chapters.constEnd())
        return 0;
    const int depthA = chapterDepth(*chapterA);
    const int depthB = chapterDepth(*chapterB);
    if (depthA < 0 || depthB < 0)
        return 0;
    const int difference = depthA - depthB;
    // Both chains reach a top-level chapter, so every parent met is cached.
    int idA = a;
    int idB = b;
    for (int i = 0; i < difference; ++i)
        idA = m_chapters[idA].parentId;
    for (int i = 0; i < -difference; ++i)
        idB = m_chapters[idB].parentId;
    for (int depth = qMin(depthA, depthB); depth > 0 && m_chapters[idA].parentId != m_chapters[idB].parentId;
         --depth) {
        idA = m_chapters[idA].parentId;
        idB = m_chapters[idB].parentId;
    }
    const ChapterRecord &levelA = m_chapters[idA];
    const ChapterRecord &levelB = m_chapters[idB];
    const PageCacheRecord *startA = pageRecord(levelA.pageId);
    const PageCacheRecord *startB = pageRecord(levelB.pageId);
    if (!startA || !startB)
        return 0;
    if (startA->ord != startB->ord)
        return startA->ord < startB->ord ? -1 : 1;
    if (levelA.rightPart != levelB.rightPart)
        return levelA.rightPart ? 1 : -1;
    // An ancestor sorts before its descendants.
    return idA != idB ? idA - idB : difference;
}

bool ScrivoFile::currentChapterLabel(QString &text) const
{
    const int chapter = chapterOfPage(m_actPageId);
    if (chapter != -1) {
        text = chapterDesc(chapter);
        return true;
    }
    const PageCacheRecord *page = pageRecord(m_actPageId);
    if (!page || page->hidden)
        return false;
    text = tr("Neznámá kapitola");
    return true;
}

void ScrivoFile::setChapterDesc(int chapterId, const QString &desc)
{
    const auto chapter = m_chapters.find(chapterId);
    if (chapter == m_chapters.end())
        return;
    QSqlQuery q(database);
    q.prepare(QStringLiteral("update chapters\nset desc = :desc\nwhere id = :id;"));
    q.bindValue(QStringLiteral(":desc"), textParam(desc));
    q.bindValue(QStringLiteral(":id"), chapterId);
    if (!execDocumentWrite(q))
        return;
    markChanged(-1);
    chapter->desc = desc;
    if (DocumentHost *host = documentHost())
        host->updateChapterLabel();
}

} // namespace zt
