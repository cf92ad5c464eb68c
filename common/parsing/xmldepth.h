#pragma once
// The nesting check that comes before every reader that builds a tree from
// outside input with a recursive parser (QDomDocument): such a parser goes one
// call deeper per element, so a text of a few thousand nested elements ends the
// program with a stack overflow. The check reads the text as those readers do,
// event by event, keeping only a counter, and stops at the first element beyond
// the limit.

#include <QString>

namespace zt {

// The deepest nesting of elements a reader accepts: "xmlMaxDepth" of zt.ini as a
// positive decimal number, 256 when it is absent or does not read. Read anew on
// every call.
int xmlMaxDepth();

// True when no element of the XML text lies deeper than maxDepth (the root
// element is at depth 1), the text read as QDomDocument::setContent reads it
// without namespace processing: internal entities are expanded and an undeclared
// entity does not stop the reading. A text that stops reading at an error is
// judged by what was read up to the error, where the tree reader stops as well
// and reports it.
bool xmlDepthWithin(const QString &text, int maxDepth);

} // namespace zt
