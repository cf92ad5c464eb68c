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

#include <QString>

namespace zt {

class WordPositions {
public:
    // The HTML with word positions for the width, with the document's style sheet
    // in force while it is laid out (and gone from the result). Empty when the
    // text holds MathML, whose rendering positioned words would spoil, or when the
    // measuring script is missing. Synchronous; GUI thread only.
    static QString layOut(int width, const QString &html, const QString &styleSheet);

    // The resource of the measuring script.
    static QString scriptPath(); // ":/script/resources/script/pos_words.js"
};

} // namespace zt
