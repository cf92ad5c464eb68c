#pragma once
// The rows of the textbook text search and their marks on the page. A hit lies
// either in a page's recognised letters (letterTableHit) or in the glyphs of
// an SVG text item; it sorts by text, chapter or position in the document, and
// a hit of the letters is marked on the page with yellow rectangles.

#include "common/tables/balancedsorttree.h"

#include <QGraphicsRectItem>
#include <QString>

namespace zt {

class ScrivoFile;

class SearchLetterCoordsData : public BalancedSortTreeData {
public:
    // A hit in the page's letters: ref is its position in the letters, second
    // its offset inside its word.
    SearchLetterCoordsData(int ref, int second, const QString &text, int pageId, bool rightHalf, int x, int y);
    // A hit in the glyphs of the SVG text item itemId: span holds its first and
    // last line and its first and last placement.
    SearchLetterCoordsData(int itemId, const int span[4], const QString &text, int pageId, bool rightHalf, int x,
                           int y);
    ~SearchLetterCoordsData() override;

    // Three 4-bit keys, lowest nibble first: 2 text, 5 chapter, any other the
    // position in the document.
    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;
    // The innermost chapter of the hit's page and half; -1 when none.
    int chapterId(const ScrivoFile *document) const;

    bool letterTableHit;
    int ref;
    int span[4];
    QString text;
    int pageId;
    bool rightHalf;
    int x;
    int y;
    int mark = 0;
};

// A yellow, half transparent rectangle over a hit of the letters, above the
// page items.
class SearchLetterCoordsOverstrikeRect : public QGraphicsRectItem {
public:
    SearchLetterCoordsOverstrikeRect();
    ~SearchLetterCoordsOverstrikeRect() override;

    bool blinking = false;
};

} // namespace zt
