#pragma once
// The web pages of the text items of a page left, kept for the text items of
// the next pages: making a web page with its frame is a good part of what a
// text item costs, and a page of texts makes dozens of them.
//
// A page given back belongs to no view: its loads are stopped, nothing is
// connected to it any more, its history is cleared and it reaches nothing (its
// network access refuses every request). Soon after, while the program waits,
// its content is replaced by an empty document, a few pages at a time. A page
// taken again gets every setting of its new item from that item.

class QWebPage;

namespace zt {

class TextPagePool {
public:
    // A kept page (without a view), or null when none is kept; the caller owns it.
    static QWebPage *take();
    // Keeps the page, which no view shows any more, for a later text item, or
    // deletes it when maxKept are kept already. The pool owns it from now on.
    static void give(QWebPage *page);
    // The pages kept.
    static int size();
    // The pages kept whose content is still that of their last item.
    static int notYetEmptied();
    // Deletes every page kept.
    static void clear();
    // Makes pages for the text items to come while the program waits, so that
    // the first page of texts does not start the page engine: after delayMs,
    // the first page made starts it (a sample text laid out and painted), and
    // then one empty page per pass of the event loop, until `pages` are kept
    // (at most maxKept). Asked again, the larger count holds.
    static void warmUp(int pages, int delayMs);

    // Whether the page's document is one whose content a text item may
    // replace in place (TextItem::setHtml): it was loaded from HTML without a
    // document type and without attributes on its root element, as an emptied
    // page's is, and only replaced in place since.
    static bool isReplaceableInPlace(const QWebPage *page);
    static void setReplaceableInPlace(QWebPage *page, bool on);

    // A page of texts seldom holds more.
    static constexpr int maxKept = 100;
};

} // namespace zt
