// Loading the media list: the items of the open document that the filters
// let through, one row per placement, in object mode; the hits of the typed
// text in the printed textbook text (recognised letters and SVG glyph text)
// in text mode.

#include "dialogs/lists/showmedialist.h"

#include "common/files/safefilename.h"
#include "common/parsing/texthelpers.h"
#include "common/richtext/documentrichtext.h"
#include "common/paths/itemmediafiles.h"
#include "common/paths/localfilemissing.h"
#include "dialogs/lists/searchlettercoords.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "dialogs/lists/showmedialistdata.h"
#include "dialogs/lists/showmedialisttv.h"
#include "document/content/qrlinks.h"
#include "document/content/svgtextsymbols.h"
#include "document/content/webitemfiles.h"
#include "document/content/webitemoptions.h"
#include "document/records/fileitem.h"
#include "document/records/fileitemcache.h"
#include "document/records/pagecacherecord.h"
#include "document/records/pagevalues.h"
#include "document/scrivofile.h"
#include "scene/items/text/svgtextmodel.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QMultiHash>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QVarLengthArray>
#include <cmath>
#include <memory>

namespace zt {

namespace {

// Turns the current filters into list contents, along one of two paths chosen by textMode(). Both
// read the page range, compare the filters with those of their own last load, and rebuild only on
// a difference or when forced. For objects, each item passes the filters, gets its placements and
// is matched with the search, and the resulting rows are sorted, ordered and shown by pages. For
// text, searchGlyphs() runs first and notes the pages where it found something, and
// searchLetters() then skips them, so no page is reported by both. Search texts must be stripped
// of diacritics before they are compared.
bool showmedialistloadMatches(const QString &search, const QStringList &texts)
{
    for (const QString &text : texts)
        if (removeDiacritics(text).contains(search, Qt::CaseInsensitive))
            return true;
    return false;
}

// Folds one glyph character to the single code unit that the word comparison expects, so that Č
// meets c. A character that folds to nothing is compared as it is.
uint showmedialistloadFold(uint character)
{
    const QString folded = removeDiacritics(QString::fromUcs4(&character, 1)).toLower();
    return folded.isEmpty() ? character : folded.at(0).unicode();
}

} // namespace

// Takes the part of the combo data before the first semicolon as a comma list: "text,note;x" gives
// text and note. An empty result means no limit on types.
QStringList ShowMediaList::selectedTypes() const
{
    return typeFilter->currentData().toString().section(QLatin1Char(';'), 0, 0).split(QLatin1Char(','),
                                                                                       Qt::SkipEmptyParts);
}

// A value of -1 means no bound, or no single page. A fixed page takes precedence over the chapter
// filter and leaves the range open.
void ShowMediaList::readPageRange(int &firstOrd, bool &firstRight, int &lastOrd, bool &lastLeft, int &pageId) const
{
    firstOrd = -1;
    firstRight = false;
    lastOrd = -1;
    lastLeft = false;
    pageId = -1;
    if (fixedPageId >= 0) {
        pageId = fixedPageId;
        return;
    }
    if (chaptersFilter) {
        chaptersFilter->chapterPageRange(firstOrd, firstRight, lastOrd, lastLeft, currentDocument());
        pageId = chaptersFilter->currentPageId();
    }
}

// force skips the test for unchanged filters, refillPage redraws even when nothing changed, and
// gotoCurrentPage moves to the first fitting entry on the document's current page.
void ShowMediaList::reload(bool force, bool refillPage, bool gotoCurrentPage)
{
    if (textMode())
        reloadText(force, refillPage, gotoCurrentPage);
    else
        reloadObjects(force, refillPage, gotoCurrentPage);
}

void ShowMediaList::reloadObjects(bool force, bool refillPage, bool gotoCurrentPage)
{
    ScrivoFile *document = currentDocument();
    int firstOrd, lastOrd, pageId;
    bool firstRight, lastLeft;
    readPageRange(firstOrd, firstRight, lastOrd, lastLeft, pageId);
    const QStringList types = selectedTypes();
    // The box counts only when image is the sole chosen type; with other types its state is
    // ignored.
    const bool iconsOnly = types == QStringList{QStringLiteral("image")} && ui->cbIconsOnly->isChecked();
    const QString search = removeDiacritics(searchEdit->text().toLower());
    // A typed number is also looked up as an id. Text that is no number, or a negative one,
    // becomes 0, which means no id search.
    bool numberOk = false;
    int n = search.toInt(&numberOk, 10);
    if (!numberOk || n < 0)
        n = 0;
    bool rebuilt = false;
    // Rows that came into the document since the last load (a text typed on
    // a page, an undone deletion) have no row of the list yet: they count as
    // a change of the filters.
    const int arrivals = ScrivoFile::itemRowArrivals();
    // A new condition on the rows has to be added to this test and to the values saved below, or
    // its change would show only after a forced load.
    if (!force && iconsOnly == lastIconsOnly && search == lastSearch && typeFilter->currentIndex() == lastTypeIndex
        && firstOrd == lastFirstOrd && lastOrd == lastLastOrd && firstRight == lastFirstRightPart
        && lastLeft == lastLastLeftPart && pageId == lastPageId && arrivals == lastItemRowArrivals) {
        if (refillPage) {
            // Counters that changed while another view was shown count now.
            if (!rows.isEmpty())
                rebuildOrder();
            showPage();
        }
    } else {
        lastIconsOnly = iconsOnly;
        lastSearch = search;
        lastTypeIndex = typeFilter->currentIndex();
        lastFirstOrd = firstOrd;
        lastLastOrd = lastOrd;
        lastFirstRightPart = firstRight;
        lastLastLeftPart = lastLeft;
        lastPageId = pageId;
        lastItemRowArrivals = arrivals;
        ++loads;
        clearRows();
        rebuilt = true;
        // Override cursors are stacked, so this one needs its restore at the end of the branch. A
        // return added in between would leave the wait cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString wantedAuthor;
        bool authorCondition = false;
        const int authorIndex = createdByFilter->currentIndex();
        // Index 0 or -1 sets no condition. Anonymous stands for items with an empty author, hence
        // the empty wanted name instead of the combo data.
        if (authorIndex > 0) {
            authorCondition = true;
            wantedAuthor = authorIndex == anonymousIndex ? QString() : createdByFilter->currentData().toString();
        }
        const QString docOwner = document ? document->document().createdBy : QString();
        // The search window lists every jump unless two or more types are
        // chosen; the item picker's "Skoky" lists them all as well.
        const bool single = (mode == 1 && types.size() <= 1) || (mode == 6 && types.size() == 1);
        // No chosen type means all of them, so it counts as media too.
        const bool media = types.isEmpty() || types.contains(QStringLiteral("audio"))
                           || types.contains(QStringLiteral("image")) || types.contains(QStringLiteral("model3d"));
        QList<FileItem> items;
        if (document) {
            // Only the rows of the chosen types, through the type index, and only
            // the columns the list shows; pictures, sounds and models also need
            // the jumps, which place those of hidden pages, and may lie on
            // another page than the one chosen. Pictures that only icons may
            // show are left out by the read.
            if (!media)
                items = ScrivoFile::findListedItems(types, pageId);
            else if (types.isEmpty())
                items = ScrivoFile::findListedItems({}, -1);
            else
                items = ScrivoFile::findListedItems(QStringList(types) << QStringLiteral("jump"), -1, iconsOnly);
        }
        // The conditional yields a temporary that the reference keeps alive; a QHash copy shares
        // its data, so this is cheap.
        const auto &cache = document ? document->pageCache() : QHash<int, PageCacheRecord *>();
        // A hidden page of the document's owner still counts for items made by somebody else: on
        // it an item of another author is listed in place, the owner's own is not. Without a known
        // owner the exception does not apply.
        const auto hiddenPageCounts = [&](const PageCacheRecord *page, const FileItem &item) {
            return page->createdBy == docOwner && item.createdBy != docOwner && !docOwner.isEmpty();
        };
        // Maps the order number of a page to the jumps leading there. Only jumps that themselves
        // lie in the chosen range, on a page that counts, can place an item.
        QMultiHash<int, const FileItem *> jumpTargets;
        if (media && document) {
            // QMultiHash returns the values of a key with the last inserted first, so filling it
            // backwards gives the jumps in the order of items.
            for (int i = items.size() - 1; i >= 0; --i) {
                const FileItem &jump = items.at(i);
                if (jump.type != QLatin1String("jump"))
                    continue;
                if (pageId != -1 && jump.pgId != pageId)
                    continue;
                if (!jump.isInPageRange(firstOrd, firstRight, lastOrd, lastLeft, *document))
                    continue;
                const PageCacheRecord *page = cache.value(jump.pgId);
                if (!page)
                    continue;
                if (page->hidden && !hiddenPageCounts(page, jump))
                    continue;
                bool ok = false;
                const int target = jump.src.toInt(&ok, 10);
                // The hash keeps pointers into items, so that list must not be changed until the
                // rows are made.
                if (ok && target != -1)
                    jumpTargets.insert(target, &jump);
            }
        }
        // Made on the first text or note: most lists hold none. The depth
        // limit of their markup is read from the configuration once per load.
        std::unique_ptr<QTextDocument> converter;
        QVector<ShowMediaListData *> made;
        made.reserve(items.size());
        // The rows come in runs of one type: its table entry is looked up
        // once per run.
        bool entryKnown = false;
        QString entryType;
        const TypeEntry *entry = nullptr;
        // entryKnown tells a type not yet looked up from one the table does not have, so a null
        // result is also reused within the run.
        const auto typeEntryOf = [&](const QString &type) {
            if (!entryKnown || type != entryType) {
                entryKnown = true;
                entryType = type;
                entry = mediaTypeEntryOf(typeEntries, type);
            }
            return entry;
        };
        for (const FileItem &item : qAsConst(items)) {
            if (excludedAlbumId != -1 && excludedAlbumId == item.albumId)
                continue;
            if (!types.isEmpty() && !types.contains(item.type))
                continue;
            if (authorCondition && item.createdBy != wantedAuthor)
                continue;
            if (excludedItemIds && excludedItemIds->contains(item.id))
                continue;
            // An item whose page is not in the cache is dropped. The cheap tests stand before this
            // point, the reading of markup well after it.
            const PageCacheRecord *page = cache.value(item.pgId);
            if (!page)
                continue;
            // Mostly the item itself: kept without a list of its own per row.
            QVarLengthArray<const FileItem *, 4> placements;
            // Takes the item as its own placement if it passes the page and range tests. False
            // means that it has no place in the chosen range.
            const auto ownPlacement = [&]() {
                if (pageId != -1 && pageId != item.pgId)
                    return false;
                if (!item.isInPageRange(firstOrd, firstRight, lastOrd, lastLeft, *document))
                    return false;
                placements.append(&item);
                return true;
            };
            // On a page that counts, an item stands for itself. Media on a hidden page are placed
            // by the jumps leading there, and by themselves only if there are none: a picture with
            // two such jumps gets two placements. Other types on a hidden page also stand for
            // themselves.
            if (!page->hidden || hiddenPageCounts(page, item)) {
                if (!ownPlacement())
                    continue;
            } else if (item.type == QLatin1String("audio") || item.type == QLatin1String("image")
                       || item.type == QLatin1String("model3d")) {
                // The key is the order number, not the page id, because that is what the source of
                // a jump holds.
                for (const FileItem *jump : jumpTargets.values(page->ord))
                    placements.append(jump);
                if (placements.isEmpty() && !ownPlacement())
                    continue;
            } else if (!ownPlacement()) {
                continue;
            }
            // The texts are made only when there is something to look for.
            const auto matches = [&](const auto &texts) {
                if (search.isEmpty())
                    return true;
                // The id is an additional way to match. Typing 12 finds item 12, an item placed by
                // jump 12, and also texts that contain 12.
                if (n != 0) {
                    if (n == item.id)
                        return true;
                    for (const FileItem *placement : qAsConst(placements))
                        if (placement->id == n)
                            return true;
                }
                return showmedialistloadMatches(search, texts());
            };
            const QString &type = item.type;
            QString label;
            char kind = 0;
            bool listed = false;
            if (type == QLatin1String("text") || type == QLatin1String("note")) {
                // A text too deep or too long for the parser is read without it.
                QString plain;
                if (DocumentRichText::isWithinBudget(item.src)) {
                    if (!converter)
                        converter.reset(new QTextDocument);
                    converter->setHtml(item.src);
                    plain = converter->toPlainText();
                } else {
                    plain = textWithoutTags(item.src);
                }
                listed = matches([&] { return QStringList{plainTextOf(item.name), plain}; });
                // With a preview picture the label stays empty outside mode 1, although the text
                // was still searched.
                label = !item.prevImg.isEmpty() && mode != 1 ? QString() : plain;
            } else if (type == QLatin1String("script")) {
                // Scripts are listed only in mode 1, whatever the search says.
                listed = mode == 1 && matches([&] { return QStringList{plainTextOf(item.name), item.src}; });
                label = item.src;
            } else if (type == QLatin1String("link")) {
                // A link whose source yields a template number is left out before any matching.
                if (!templateNumberOfSource(item.src).isEmpty())
                    continue;
                QString title = item.name;
                QString address = item.src;
                // For a known QR code the search looks into the address and title stored with it,
                // since the item's own source holds just the code. The row itself is still made
                // from the item.
                const QByteArray code = qrLinkCode(item.src.toUtf8());
                if (!code.isEmpty()) {
                    const QrLink link = findQrLink(code);
                    if (!link.url.isEmpty())
                        address = link.url;
                    if (!link.text1.isEmpty())
                        title = link.text1;
                }
                listed = matches([&] { return QStringList{plainTextOf(title), address}; });
            } else if (type == QLatin1String("image")) {
                // For a picture prevImg is compared with the mark Y, while for texts above it is
                // only tested for being filled. With icons only, the mark or membership in an
                // album is enough.
                listed = matches([&] { return QStringList{plainTextOf(item.name), item.src}; })
                         && (!iconsOnly || item.prevImg == QLatin1String("Y") || item.albumId > 0);
            } else if (type == QLatin1String("game")) {
                listed = matches([&] { return QStringList{gameTitle(item.name, item.src), item.src}; });
            } else if (type == QLatin1String("jump")) {
                bool ok = false;
                const int targetOrd = item.src.toInt(&ok, 10);
                // The document is used without a test because items is empty when there is none.
                const int targetId = ok ? document->pageIdByOrd(targetOrd) : -1;
                // If the target cannot be resolved, this is null. Such a jump can match only an
                // empty search or a number, and it gets the kind 0.
                const PageCacheRecord *target = cache.value(targetId);
                bool jumpMatches = search.isEmpty();
                if (!jumpMatches && n != 0) {
                    jumpMatches = n == item.id;
                    for (const FileItem *placement : qAsConst(placements))
                        jumpMatches = jumpMatches || placement->id == n;
                }
                // A jump is searched by the name of its target page, not by its own source, which
                // is just a number.
                if (!jumpMatches && target)
                    jumpMatches = removeDiacritics(target->name).contains(search, Qt::CaseInsensitive);
                if (!jumpMatches)
                    continue;
                kind = target && target->catId == 3 ? 'V' : (target && target->catId == 4 ? 'F' : 0);
                // With several types a jump goes with the kind of its target: if video and jump
                // are chosen, one of kind V is listed and one of kind F is not. A jump of kind 0
                // is listed only in the single case.
                if (single)
                    listed = true;
                else if (kind == 'V')
                    listed = types.isEmpty() || types.contains(QStringLiteral("video")) || mode == 2;
                else if (kind == 'F')
                    listed = types.isEmpty() || types.contains(QStringLiteral("flash"));
            } else {
                // A type neither handled above nor named here is not listed, so a new type must be
                // added to be seen. The list is static and built once.
                static const QStringList plain = {QStringLiteral("model3d"), QStringLiteral("audio"),
                                                  QStringLiteral("video"),   QStringLiteral("flash"),
                                                  QStringLiteral("web"),     QStringLiteral("svg"),
                                                  QStringLiteral("line"),    QStringLiteral("point"),
                                                  QStringLiteral("rect"),    QStringLiteral("poly"),
                                                  QStringLiteral("polyline"), QStringLiteral("arc"),
                                                  QStringLiteral("ellipse")};
                listed = plain.contains(type)
                         && matches([&] { return QStringList{plainTextOf(item.name), item.src}; });
            }
            if (!listed)
                continue;
            bool onlyN = false;
            // A number that is the id of one placement narrows the item to it. With item 50 placed
            // by jumps 71 and 72, typing 71 gives one row, typing 50 gives both.
            if (n != 0 && placements.size() > 1) {
                for (const FileItem *placement : qAsConst(placements))
                    onlyN = onlyN || placement->id == n;
            }
            for (const FileItem *placement : qAsConst(placements)) {
                if (onlyN && placement->id != n)
                    continue;
                // The row takes its position from the placement and its content from the item; for
                // most rows these are the same object.
                made.append(new ShowMediaListData(*placement, item, label, typeEntryOf(item.type), kind));
            }
        }
        rowCount = made.size();
        if (made.isEmpty()) {
            resetPage();
        } else {
            rows = made;
            model->setRows(rows);
            sortRows();
            // The order holds indexes into rows, so it can be built only after the sort has
            // settled their positions.
            rebuildOrder();
        }
        QApplication::restoreOverrideCursor();
    }
    // Looks for the first row on the current page in listed order. Position 45 opens page 2 and
    // scrolls to its row 5; a row at the top needs no scrolling.
    if (gotoCurrentPage && document && !rows.isEmpty()) {
        const int current = document->actPageId();
        for (int p = 0; p < model->order.size(); ++p) {
            if (rows.at(model->order.at(p))->pageId != current)
                continue;
            pageIndex = p / 20;
            showPage();
            if (p % 20 != 0)
                tableView->scrollTo(model->index(p % 20, 0), QAbstractItemView::PositionAtTop);
            // The page has just been shown, so the showPage() below is skipped.
            return;
        }
    }
    // Without a rebuild the page was refilled above if that was asked for, and an empty result has
    // already been reset.
    if (rebuilt && !rows.isEmpty())
        showPage();
}

// Text mode

void ShowMediaList::reloadText(bool force, bool refillPage, bool gotoCurrentPage)
{
    ScrivoFile *document = currentDocument();
    int firstOrd, lastOrd, pageId;
    bool firstRight, lastLeft;
    readPageRange(firstOrd, firstRight, lastOrd, lastLeft, pageId);
    const QString typed = searchEdit->text();
    const int rowHeight = tabletMode ? 38 : 22;
    // These values are kept apart from those of the object mode, so switching back and forth
    // spoils neither. textSnapshotValid makes the first load search even if the initial values
    // happen to agree.
    if (!force && textSnapshotValid && typed == lastTextSearch && firstOrd == lastTextFirstOrd
        && lastOrd == lastTextLastOrd && firstRight == lastTextFirstRightPart && lastLeft == lastTextLastLeftPart
        && pageId == lastTextPageId) {
        if (refillPage) {
            showTextHitRows();
            for (int i = 0; i < textHitRows.size(); ++i) {
                tableView->setRowHeight(i, rowHeight);
                if (i < 20)
                    if (auto *button = qobject_cast<QPushButton *>(tableView->indexWidget(model->index(i, 10))))
                        button->setText(markText);
            }
        }
    } else {
        textSnapshotValid = true;
        lastTextSearch = typed;
        lastTextFirstOrd = firstOrd;
        lastTextLastOrd = lastOrd;
        lastTextFirstRightPart = firstRight;
        lastTextLastLeftPart = lastLeft;
        lastTextPageId = pageId;
        ++loads;
        // The model has to let go of the hits before they are deleted below, or the view could
        // draw from freed memory.
        model->setTextHits({});
        model->refreshLayout();
        // textHitRows points to the same hits as textHits, so it is emptied before they are freed;
        // it deletes nothing itself.
        if (textHitRowsMade) {
            textHitRows.clear();
            clearSearchMarks();
        }
        qDeleteAll(textHits);
        textHits.clear();
        textSearchLength = 0;
        // An empty search finds nothing here, whereas in object mode it lets everything through.
        if (!typed.isEmpty() && document) {
            QSet<int> pagesWithHits;
            // The order of the two searches matters: this call fills pagesWithHits and the next
            // one reads it.
            searchGlyphs(typed, pageId, firstOrd, firstRight, lastOrd, lastLeft, pagesWithHits);
            searchLetters(typed, pageId, firstOrd, firstRight, lastOrd, lastLeft, pagesWithHits);
        }
        // This second list shares the pointers and serves sorting and display, while textHits
        // stays the one through which the hits are deleted.
        textHitRows = textHits;
        textHitRowsMade = true;
        sortTextHits();
        model->setTextHits(textHitRows);
        // The layout must know the new rows before the buttons are set, because a cell widget
        // needs a valid index.
        model->refreshLayout();
        for (int i = 0; i < textHitRows.size(); ++i) {
            tableView->setIndexWidget(model->index(i, 10), new ShowMediaListButton(this, i, 10, markText));
            tableView->setRowHeight(i, rowHeight);
        }
        showTextHitRows();
        if (!tableView->explicitlyResized)
            fitColumns();
    }
    if (gotoCurrentPage && document) {
        for (int i = 0; i < textHitRows.size(); ++i) {
            const SearchLetterCoordsData *hit = textHitRows.at(i);
            // Stops at the first hit of the page whose mark is 0. For the first row there is
            // nothing to scroll, but the search still ends.
            if (hit->pageId == document->actPageId() && hit->mark == 0) {
                if (i != 0)
                    tableView->scrollTo(model->index(i, 0), QAbstractItemView::PositionAtTop);
                break;
            }
        }
    }
}

namespace {

// The range test of a page: false when it lies outside; the half rules it
// sets: 1 the hit must lie right of the middle, 2 left of it.
bool showmedialistloadInRange(const ScrivoFile &document, const PageCacheRecord &page, int firstOrd, bool firstRight,
                              int lastOrd, bool lastLeft, int &halfRule)
{
    halfRule = 0;
    if (firstOrd == -1)
        return true;
    int ord = page.ord;
    // A page with a master is judged by the master's order number, and the half rules are not
    // applied to it. If the master is not found, the page is out of range.
    const bool sub = page.masterId > 0;
    if (sub) {
        const PageCacheRecord *master = document.pageRecord(page.masterId);
        if (!master)
            return false;
        ord = master->ord;
    }
    if (ord < firstOrd)
        return false;
    // For a range from the right half of 10 to the left half of 12, page 10 gets rule 1, page 11
    // none and page 12 rule 2. Without lastLeft the end is exclusive, so page 12 falls out
    // entirely.
    if (ord == firstOrd && !sub && firstRight)
        halfRule = 1;
    if (lastOrd == -1)
        return true;
    if (lastLeft) {
        if (ord > lastOrd)
            return false;
        // When the range starts and ends on the same page, the rule for the right half set above
        // is kept.
        if (ord == lastOrd && !sub && halfRule == 0)
            halfRule = 2;
    } else if (ord >= lastOrd) {
        return false;
    }
    return true;
}

int showmedialistloadHalfWidth(const ScrivoFile &document, const PageCacheRecord &page)
{
    // A page without a width of its own uses the document's width. The division is an integer one.
    return page.width > 0 ? page.width / 2 : document.document().width / 2;
}

bool showmedialistloadHalfOk(int halfRule, int x, int half)
{
    // The middle itself belongs to the right: with a half of 300, x 300 is right and 299 left.
    if (halfRule == 1)
        return x >= half;
    if (halfRule == 2)
        return x < half;
    return true;
}

} // namespace

// Compares the typed words glyph by glyph with the text of each web item's SVG. The first word may
// begin inside a longer one and the last may end inside one, but the words between must follow
// each other whole: "ab cd" is found in "xab cdy". The caller makes sure that a document is open.
void ShowMediaList::searchGlyphs(const QString &typed, int pageId, int firstOrd, bool firstRight, int lastOrd,
                                 bool lastLeft, QSet<int> &pagesWithHits)
{
    ScrivoFile *document = currentDocument();
    // Any white space separates words, so their number and kind do not matter. Input of blanks
    // alone leaves no word and ends the search.
    const QStringList words =
        removeDiacritics(typed).toLower().split(QRegularExpression(QStringLiteral("\\s")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const QList<FileItem> items = ScrivoFile::findItems(-1, pageId, QStringLiteral("web"), QString(), QString());
    for (const FileItem &item : items) {
        if (!item.visible || (excludedItemIds && excludedItemIds->contains(item.id)))
            continue;
        const PageCacheRecord *page = document->pageRecord(item.pgId);
        if (!page || page->hidden)
            continue;
        int halfRule = 0;
        if (!showmedialistloadInRange(*document, *page, firstOrd, firstRight, lastOrd, lastLeft, halfRule))
            continue;
        QString src = item.src;
        const bool home = item.home || webItemFilesPresent(src, true, item.createdBy, item.id);
        const QString path = itemMediaFilePath(home, src);
        if (path.isEmpty())
            continue;
        // An item without readable symbols, or one that fails to parse, is passed over and the
        // search goes on with the next.
        const QByteArray data = readSvgTextSymbols(path);
        if (data.isEmpty())
            continue;
        SvgTextModel glyphs;
        if (glyphs.parse(data) < 0)
            continue;
        // The lines are built before the reference to them is taken; the loops below walk them by
        // the first and last placement.
        glyphs.buildLines();
        const QVector<SvgTextModel::Line> &lines = glyphs.lines();
        // Both parts start at 1, which gives the neutral ratio as long as parseRatio() leaves them
        // alone.
        double a = 1, b = 1;
        parseRatio(item.zoom, a, b);
        const double ratio = a / b;
        const WebItemOptions options = parseWebItemProp(item.region);
        const int half = showmedialistloadHalfWidth(*document, *page);
        const auto charAt = [&glyphs](int placement) {
            return showmedialistloadFold(glyphs.glyph(glyphs.placement(placement).glyph).character);
        };
        // Whether word w matches from placement p within line l; the end.
        const auto matchWord = [&](const QString &word, int line, int p, int &end) {
            const SvgTextModel::Line &l = lines.at(line);
            // The word must fit into the line: 4 letters from placement 7 need a last placement of
            // at least 10. This also keeps the loop below inside the line.
            if (p + word.size() - 1 > l.last)
                return false;
            for (int k = 0; k < word.size(); ++k) {
                if (charAt(p + k) != word.at(k).unicode())
                    return false;
                // A gap inside the word breaks the match. A gap after its last letter is not
                // examined here, because only the caller knows whether another word follows.
                if (k < word.size() - 1 && glyphs.placement(p + k).breakAfter)
                    return false;
            }
            end = p + word.size() - 1;
            return true;
        };
        for (int line = 0; line < lines.size(); ++line) {
            for (int g = lines.at(line).first; g <= lines.at(line).last; ++g) {
                int end = 0;
                if (!matchWord(words.first(), line, g, end))
                    continue;
                int endLine = line;
                bool ok = true;
                for (int w = 1; w < words.size() && ok; ++w) {
                    int next;
                    // The end of a line counts as a gap, so a phrase may run on to the next line.
                    // After the last line there is nowhere to continue.
                    if (end == lines.at(endLine).last) {
                        if (endLine + 1 >= lines.size()) {
                            ok = false;
                            break;
                        }
                        ++endLine;
                        next = lines.at(endLine).first;
                    } else {
                        // Within a line the next word may start only after a gap; otherwise the
                        // previous word matched just the beginning of a longer one.
                        if (!glyphs.placement(end).breakAfter) {
                            ok = false;
                            break;
                        }
                        next = end + 1;
                    }
                    ok = matchWord(words.at(w), endLine, next, end);
                }
                if (!ok)
                    continue;
                const SvgTextModel::Placement &first = glyphs.placement(g);
                const SvgTextModel::Glyph &glyph = glyphs.glyph(first.glyph);
                // The offset of the item's view is taken off before scaling: placement 100, glyph
                // 5, offset 25 and ratio 0.5 give 40.
                const int x = int(std::round((first.x + glyph.x - options.x) * ratio));
                const int y = int(std::round((first.y + glyph.y - options.y) * ratio));
                if (!showmedialistloadHalfOk(halfRule, x, half))
                    continue;
                // The excerpt starts with the whole word, so the start moves back to the last gap
                // or the beginning of the line. The hit itself still starts at g.
                int wordStart = g;
                while (wordStart > lines.at(line).first && !glyphs.placement(wordStart - 1).breakAfter)
                    --wordStart;
                const int span[4] = {line, endLine, g, end};
                textHits.append(new SearchLetterCoordsData(item.id, span, glyphs.textFrom(line, wordStart, 250),
                                                           item.pgId, x >= half, x, y));
                // Noted only after the half test, so a page whose glyph hits all lie in the wrong
                // half is still searched by its letters.
                pagesWithHits.insert(item.pgId);
            }
        }
    }
}

// Looks for the typed text as one string in the recognised letters of each page and finds the
// place of a hit through the list of coordinates, which has an entry for each letter that is not
// blank.
void ShowMediaList::searchLetters(const QString &typed, int pageId, int firstOrd, bool firstRight, int lastOrd,
                                  bool lastLeft, const QSet<int> &pagesWithHits)
{
    ScrivoFile *document = currentDocument();
    QString text = typed;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    // One pass turns four blanks into two, so it is repeated until only single blanks remain.
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
    // Counts the letters without blanks. If only blanks or underscores were typed, the search ends
    // here and the input box keeps its text.
    textSearchLength = QString(text).remove(QLatin1Char(' ')).size();
    if (textSearchLength == 0)
        return;
    searchEdit->setText(text);
    // The key is compared directly with lettersFolded, so both have to be folded in the same way.
    const QString key = safeFileName(text).toLower();
    for (auto it = document->pageCache().constBegin(); it != document->pageCache().constEnd(); ++it) {
        const PageCacheRecord *page = it.value();
        const int id = it.key();
        if ((pageId != -1 && id != pageId) || pagesWithHits.contains(id) || page->hidden)
            continue;
        int halfRule = 0;
        if (!showmedialistloadInRange(*document, *page, firstOrd, firstRight, lastOrd, lastLeft, halfRule))
            continue;
        // The added underscores let a key with a blank at its start or end match at the edges of
        // the page text. They also shift positions by one against letters.
        const QString s = QLatin1Char('_') + page->lettersFolded + QLatin1Char('_');
        const QString &letters = page->letters;
        const QStringList coords = page->coords.split(QLatin1Char(';'));
        const int half = showmedialistloadHalfWidth(*document, *page);
        int from = 0;
        while (true) {
            const int p = s.indexOf(key, from);
            if (p < 0)
                break;
            // Advanced before any of the tests below, so their continue cannot loop on the same
            // hit. A step of one also finds overlapping hits: "aa" occurs twice in "aaa".
            from = p + 1;
            // The position of the hit in letters, which relies on letters and lettersFolded
            // agreeing position by position. It is -1 when the key begins with the added
            // underscore.
            const int q = p - 1;
            int w = 0;
            int o = 0;
            const auto blank = [&letters](int i) { return i >= 0 && i < letters.size() && letters.at(i) == QLatin1Char(' '); };
            // Finds the start w of the word with the hit and the offset o inside it. In "abc defg"
            // the hit "ef" has q 5, which gives w 4 and o 1. If the key begins with a blank, the
            // word starts right after it and o stays 0.
            if (q == -1) {
                w = blank(0) ? 1 : 0;
            } else if (blank(q)) {
                w = q + 1;
            } else if (q == 0) {
                w = 0;
            } else if (blank(q - 1)) {
                w = q;
            } else {
                w = q - 1;
                while (w > 0 && !blank(w - 1))
                    --w;
                o = q - w;
            }
            QString excerpt;
            int end = -1;
            // The excerpt is cut only at a blank, the first one at least 250 characters after its
            // start, so no word is split. Without such a blank it runs to the end of the page
            // text.
            for (int i = w; i < letters.size(); ++i) {
                if (letters.at(i) == QLatin1Char(' ') && i - w > 249) {
                    end = i;
                    break;
                }
            }
            excerpt = end < 0 ? letters.mid(w) : letters.mid(w, end - w) + QStringLiteral(" ...");
            // The blanks have no coordinates, so the index counts only the other letters before
            // the hit: in "abc defg" five characters precede "ef", four of them not blank, so its
            // entry is number 4.
            int nonBlank = 0;
            for (int i = 0; i < w + o && i < letters.size(); ++i)
                if (letters.at(i) != QLatin1Char(' '))
                    ++nonBlank;
            // A hit beyond the end of the coordinates cannot be placed on the page and is left
            // out.
            if (nonBlank >= coords.size())
                continue;
            QList<QPoint> points;
            // The entry is used only if the parser returns an empty string and at least one point;
            // the first point then stands for the whole hit.
            if (!parsePointList(coords.at(nonBlank), points).isEmpty() || points.isEmpty())
                continue;
            const QPoint point = points.first();
            if (!showmedialistloadHalfOk(halfRule, point.x(), half))
                continue;
            textHits.append(new SearchLetterCoordsData(w + o, o, excerpt, id, point.x() >= half, point.x(), point.y()));
        }
    }
}

} // namespace zt
