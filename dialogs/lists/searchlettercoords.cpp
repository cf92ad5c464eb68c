/*
 * Orders search hits by up to three packed sort keys. The constructors fill one row layout for two
 * kinds of hit, and letterTableHit tells which meaning ref and span have. Keys other than text and
 * chapter fall to the position comparison, which goes from page to half, y, x and finally the
 * identity of the hit.
 */
#include "dialogs/lists/searchlettercoords.h"

#include "common/parsing/texthelpers.h"
#include "document/scrivofile.h"

#include <QBrush>
#include <QPen>

namespace zt {

namespace {

// Callers subtract in 64 bits and pass the difference here, so distant int values cannot overflow.
int searchlettercoordsSign(qint64 value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

int searchlettercoordsPosition(const SearchLetterCoordsData &a, const SearchLetterCoordsData &b)
{
    const ScrivoFile *document = currentDocument();
    if (document) {
        if (const int pages = document->comparePages(a.pageId, b.pageId))
            return pages;
    }
    // The left half of a page comes before the right half, whatever the heights of the hits.
    if (a.rightHalf != b.rightHalf)
        return a.rightHalf ? 1 : -1;
    if (a.y != b.y)
        return a.y < b.y ? -1 : 1;
    if (a.x != b.x)
        return a.x < b.x ? -1 : 1;
    if (a.letterTableHit && b.letterTableHit)
        return searchlettercoordsSign(qint64(a.ref) - b.ref);
    // At the same spot a hit in an SVG text item sorts before one in the page's letters.
    if (a.letterTableHit != b.letterTableHit)
        return a.letterTableHit ? 1 : -1;
    if (a.ref != b.ref)
        return searchlettercoordsSign(qint64(a.ref) - b.ref);
    // Compares the start of the hit (first line, first placement) before its end (last line, last
    // placement), hence the order 0, 2, 1, 3.
    for (const int i : {0, 2, 1, 3}) {
        if (a.span[i] != b.span[i])
            return searchlettercoordsSign(qint64(a.span[i]) - b.span[i]);
    }
    return 0;
}

} // namespace

SearchLetterCoordsData::SearchLetterCoordsData(int ref_, int second, const QString &text_, int pageId_,
                                               bool rightHalf_, int x_, int y_)
    : letterTableHit(true), ref(ref_), span{second, 0, 0, 0}, text(text_), pageId(pageId_), rightHalf(rightHalf_),
      x(x_), y(y_)
{
}

SearchLetterCoordsData::SearchLetterCoordsData(int itemId, const int span_[4], const QString &text_, int pageId_,
                                               bool rightHalf_, int x_, int y_)
    : letterTableHit(false), ref(itemId), span{span_[0], span_[1], span_[2], span_[3]}, text(text_),
      pageId(pageId_), rightHalf(rightHalf_), x(x_), y(y_)
{
}

SearchLetterCoordsData::~SearchLetterCoordsData() = default;

int SearchLetterCoordsData::chapterId(const ScrivoFile *document) const
{
    return document ? document->chapterOfPagePart(pageId, rightHalf) : -1;
}

int SearchLetterCoordsData::compare(const BalancedSortTreeData *otherData, qint32 sortMode) const
{
    // The cast is unchecked: both rows must be of this class.
    const auto *other = static_cast<const SearchLetterCoordsData *>(otherData);
    const ScrivoFile *document = currentDocument();
    // A mode of 0x52 compares text, then chapter, then position, because the third nibble is 0 and
    // takes the default case.
    for (int i = 0; i < 3; ++i, sortMode >>= 4) {
        int result = 0;
        switch (sortMode & 15) {
        case 2:
            result = czechCompare(text, other->text);
            break;
        case 5: {
            const int mine = chapterId(document);
            const int theirs = other->chapterId(document);
            // Hits outside any chapter go after those with one, and two such hits tie, leaving the
            // choice to the next key.
            if (mine < 0 || theirs < 0)
                result = mine < 0 ? (theirs < 0 ? 0 : 1) : -1;
            else if (document)
                result = document->compareChapters(mine, theirs);
            break;
        }
        default:
            result = searchlettercoordsPosition(*this, *other);
            break;
        }
        if (result < 0)
            return -1;
        if (result > 0)
            return 1;
    }
    return 0;
}

SearchLetterCoordsOverstrikeRect::SearchLetterCoordsOverstrikeRect()
{
    setZValue(906);
    setPen(Qt::NoPen);
    setBrush(QBrush(QColor(255, 255, 0, 150)));
}

SearchLetterCoordsOverstrikeRect::~SearchLetterCoordsOverstrikeRect() = default;

} // namespace zt
