#pragma once
// Word positions of a text item: its HTML laid out for the item's width in an
// off-screen web page, every word moved into an absolutely positioned span of
// its own ("id<N>_copy", N counting the words in reading order, written last
// word first). Exercises that work word by word read those positions instead of
// laying the text out again.
//
// The page fetches nothing (every request is refused) and runs nothing of the
// item's own: the content is loaded with JavaScript off, and only the program's
// measuring script runs afterwards.
//
// An object of this class keeps its off-screen pages, made on first use, for
// every text it lays out instead of making new ones per text. The measuring page
// also keeps its document (one per doctype) and its script environment: each
// text replaces everything inside the root element (and with it the styles and
// the contents of the text before) and the root's attributes, and the width is
// set again for every text. The result is the one the text gets loaded as a
// document of its own (layOut).
//
// The same text, width and style sheet always come out the same, so the object
// also keeps its last results (texts, widths, style sheets and results of some
// 4 MB together at most, the least recently used given up first): a text
// inserted, pasted or copied again is not laid out again.

#include <QCache>
#include <QString>
#include <memory>

namespace zt {

class WordPositions {
public:
    WordPositions();
    ~WordPositions();
    WordPositions(const WordPositions &) = delete;
    WordPositions &operator=(const WordPositions &) = delete;

    // The HTML with word positions for the width, with the document's style sheet
    // in force while it is laid out (and gone from the result). Empty when the
    // text holds MathML, whose rendering positioned words would spoil, when it is
    // nested too deep or too long to be parsed (richTextWithinLimits), or when the
    // measuring script is missing. Synchronous; GUI thread only. Uses this
    // object's page.
    QString positions(int width, const QString &html, const QString &styleSheet);

    // The same in pages made for this one text, the text loaded as a document
    // of its own.
    static QString layOut(int width, const QString &html, const QString &styleSheet);

    // The resource of the measuring script.
    static QString scriptPath(); // ":/script/resources/script/pos_words.js"

private:
    // positions() without the kept results.
    QString measure(int width, const QString &html, const QString &styleSheet);

    class Page;
    std::unique_ptr<Page> m_page;
    // Results by width, style sheet and text; the cost of each is its length
    // with its key's, in characters.
    QCache<QString, QString> m_known;
};

} // namespace zt
