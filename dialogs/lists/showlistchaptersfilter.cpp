/*
 * Keeps two combo boxes in step with the open document: entry 0 of each means no filter, and entry
 * i + 1 stands for element i of a parallel list of ids, so a combo and its list have to be
 * refilled together. The page combo covers the range of the chosen chapter, hence a chapter change
 * refills the pages. Two guard flags mark selections made by code: under its guard the chapter
 * slot still repaints and refills and only withholds the signal, while the page slot does nothing.
 * Callers read the choice back as an id, -1 for no filter.
 */
#include "dialogs/lists/showlistchaptersfilter.h"

#include "common/dialogs/fonthelpers.h"
#include "common/parsing/texthelpers.h"
#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QComboBox>
#include <QIcon>

namespace zt {

namespace {

const QString &showlistchaptersfilterYellow()
{
    static const QString yellow = QStringLiteral("; background: yellow");
    return yellow;
}

} // namespace

ShowListChaptersFilter::ShowListChaptersFilter(const QFont &panelFont)
    : QObject(nullptr), baseStyle(fontToCss(panelFont)), chaptersCombo(new QComboBox), pageCombo(new QComboBox)
{
    chaptersCombo->setStyleSheet(baseStyle);
    chaptersCombo->addItem(tr("Vše"));
    pageCombo->setStyleSheet(baseStyle);
    pageCombo->addItem(tr("Vše"));
    // Without a chosen chapter this lists the pages of the whole document. The chapter combo holds
    // just its first entry until fillChapterCombo runs.
    fillPageCombo(-1);
    connect(chaptersCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowListChaptersFilter::slot_chaptersFilter_currentIndexChanged);
    connect(pageCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowListChaptersFilter::slot_pageFilter_currentIndexChanged);
}

// The combos belong to the panel's widgets once laid out; one never laid out
// goes with the filter.
ShowListChaptersFilter::~ShowListChaptersFilter()
{
    if (chaptersCombo && !chaptersCombo->parent())
        delete chaptersCombo;
    if (pageCombo && !pageCombo->parent())
        delete pageCombo;
}

void ShowListChaptersFilter::fillChapterCombo()
{
    // Going to entry 0 first keeps the choice still while the rest is removed from the end, so the
    // slot runs at most once. The guard holds back changedByUser for that one change.
    chapterGuard = true;
    chaptersCombo->setCurrentIndex(0);
    while (chaptersCombo->count() > 1)
        chaptersCombo->removeItem(chaptersCombo->count() - 1);
    chapterGuard = false;

    const ScrivoFile *document = currentDocument();
    chapterEntries.clear();
    if (!document)
        return;
    // A chapter without a start page is left out of chapterEntries itself, not just out of the
    // combo; otherwise the indexes of the two would drift apart.
    for (const ChapterListEntry &entry : chapterList(document))
        if (document->chapterStartPage(entry.chapterId) > 0)
            chapterEntries.append(entry);
    const QHash<int, ChapterRecord> &chapters = document->chapterCache();
    for (const ChapterListEntry &entry : qAsConst(chapterEntries)) {
        const auto chapter = chapters.constFind(entry.chapterId);
        const QString title =
            chapter == chapters.constEnd() ? QStringLiteral("ERROR") : plainTextOf(chapter->desc);
        chaptersCombo->addItem(QIcon(), QString(entry.depth, QLatin1Char(' ')) + title);
    }
}

bool ShowListChaptersFilter::refreshChapters()
{
    // The old choice has to be read before the refill resets it. With chapter 7 chosen and no
    // following of the current page, the result is false while 7 is still listed, and true once it
    // has gone and the choice fell back to the first entry.
    const int previous = currentChapterId();
    fillChapterCombo();
    int target = previous;
    const ScrivoFile *document = currentDocument();
    if (prefs().flag(PrefSearchSelChap) && document)
        target = document->innermostChapterOfPage(document->actPageId());
    if (target <= 0)
        return previous != -1;
    if (selectChapter(target))
        return target != previous;
    return true;
}

int ShowListChaptersFilter::currentChapterId() const
{
    const int index = chaptersCombo->currentIndex();
    if (index < 1 || index > chapterEntries.size())
        return -1;
    return chapterEntries.at(index - 1).chapterId;
}

bool ShowListChaptersFilter::selectChapter(int chapterId)
{
    int found = -1;
    for (int i = 0; i < chapterEntries.size(); ++i)
        if (chapterEntries.at(i).chapterId == chapterId) {
            found = i;
            break;
        }
    chapterGuard = true;
    // A chapter that was not found leaves found at -1, so found + 1 selects entry 0. The slot
    // still runs and refills the page combo for the new chapter.
    chaptersCombo->setCurrentIndex(found + 1);
    chapterGuard = false;
    return found >= 0;
}

int ShowListChaptersFilter::currentPageId() const
{
    const int index = pageCombo->currentIndex();
    if (index < 1 || index > listedPageIds.size())
        return -1;
    return listedPageIds.at(index - 1);
}

bool ShowListChaptersFilter::selectPage(int pageId)
{
    const int k = listedPageIds.indexOf(pageId);
    pageGuard = true;
    pageCombo->setCurrentIndex(k + 1);
    pageGuard = false;
    return k >= 0;
}

void ShowListChaptersFilter::resetPageFilter()
{
    pageGuard = true;
    pageCombo->setCurrentIndex(0);
    // Under the guard the page slot returns at once, so the yellow has to be taken off here.
    pageCombo->setStyleSheet(baseStyle);
    pageGuard = false;
}

void ShowListChaptersFilter::refillPageCombo()
{
    fillPageCombo(currentPageId());
}

void ShowListChaptersFilter::fillPageCombo(int selectPageId)
{
    pageGuard = true;
    pageCombo->setCurrentIndex(0);
    while (pageCombo->count() > 1)
        pageCombo->removeItem(pageCombo->count() - 1);
    listedPageIds.clear();

    const ScrivoFile *document = currentDocument();
    if (document) {
        int startOrd = -1, endOrd = -1;
        bool startRight = false, endRight = false;
        chapterPageRange(startOrd, startRight, endOrd, endRight, document);
        // The page on which the next chapter starts in its right half still
        // belongs to this chapter.
        if (endRight && endOrd >= 0)
            ++endOrd;
        const QHash<int, QMap<QString, int>> subPages = document->subPagesByMaster();
        for (int id : document->masterPageIdsByOrd()) {
            const PageCacheRecord *page = document->pageRecord(id);
            if (!page || page->hidden)
                continue;
            // The end is exclusive: a start of 4 and an end of 9 list ords 4 to 8, and ord 9 as
            // well when the end was raised to 10 above. A start of -1 means no chapter, an end of
            // -1 no upper limit.
            if (startOrd != -1 && (page->ord < startOrd || (endOrd != -1 && page->ord >= endOrd)))
                continue;
            listedPageIds.append(id);
            pageCombo->addItem(document->pageNumberText(page->ord));
            if (id == selectPageId)
                pageCombo->setCurrentIndex(pageCombo->count() - 1);
            // Sub pages follow their master in the order of the map's keys. They have no range
            // check of their own: a master skipped above takes its sub pages with it.
            const QMap<QString, int> subs = subPages.value(id);
            for (auto sub = subs.constBegin(); sub != subs.constEnd(); ++sub) {
                listedPageIds.append(sub.value());
                pageCombo->addItem(document->pageNumberLabel(sub.value()));
                if (sub.value() == selectPageId)
                    pageCombo->setCurrentIndex(pageCombo->count() - 1);
            }
        }
    }
    pageGuard = false;
    // A page that was found again keeps the colour it had; only a fall back to entry 0 clears it.
    if (pageCombo->currentIndex() == 0)
        pageCombo->setStyleSheet(baseStyle);
}

void ShowListChaptersFilter::chapterPageRange(int &startOrd, bool &startRight, int &endOrd, bool &endRight,
                                              const ScrivoFile *document) const
{
    // The outputs are reset first, so each early return below leaves the values that stand for the
    // whole document.
    startOrd = -1;
    startRight = false;
    endOrd = -1;
    endRight = false;
    const int chapterId = currentChapterId();
    if (chapterId < 0 || !document)
        return;
    const auto chapter = document->chapterCache().constFind(chapterId);
    if (chapter == document->chapterCache().constEnd())
        return;
    startOrd = document->pageOrd(chapter->pageId);
    startRight = chapter->rightPart;
    document->chapterEnd(chapterId, endOrd, endRight);
}

void ShowListChaptersFilter::slot_chaptersFilter_currentIndexChanged(int index)
{
    chaptersCombo->setStyleSheet(index != 0 ? baseStyle + showlistchaptersfilterYellow() : baseStyle);
    // Choosing a chapter drops the page filter. Going back to entry 0 keeps the page, which the
    // page slot relies on: it resets the chapter after a page was picked, and the refill then
    // finds that page again in the longer list.
    const int keep = index < 1 ? currentPageId() : -1;
    fillPageCombo(keep);
    if (!chapterGuard)
        emit changedByUser();
}

void ShowListChaptersFilter::slot_pageFilter_currentIndexChanged(int index)
{
    if (pageGuard)
        return;
    pageCombo->setStyleSheet(index != 0 ? baseStyle + showlistchaptersfilterYellow() : baseStyle);
    if (index > 0) {
        chapterGuard = true;
        chaptersCombo->setCurrentIndex(0);
        chapterGuard = false;
    }
    emit changedByUser();
}

} // namespace zt
