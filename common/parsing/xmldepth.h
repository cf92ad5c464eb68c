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

// The longest text, in characters, that is read as markup from outside (rich
// text of text items, HTML pages and texts of XML pages in imports). A longer
// one is refused or shown as plain text.
constexpr int kMarkupMaxLength = 8 * 1024 * 1024;

// True when no element of the HTML text lies deeper than maxDepth, the text read
// as an HTML parser builds its tree: void elements ("br", "img", ...) and
// elements whose end tag may be left out ("p", "li", table rows and cells,
// options, "html", "head", "body") open no level; "/>" closes at once only in
// SVG and MathML; an end tag closes the innermost open element of its name and
// everything opened inside it, and one without an open element of its name
// changes nothing; the contents of comments, declarations and raw-text elements
// (script, style, textarea, title, ...) are no markup. One pass over the text,
// stopping at the first element beyond the limit.
bool htmlDepthWithin(const QString &text, int maxDepth);

// True when no element of the text lies deeper than maxDepth as Qt's own
// reader of rich text (QTextDocument::setHtml, QLabel) nests them: that
// reader gives children to every element but "br", "hr", "img" and "meta"
// and one closed by "/>" right before its ">", whatever its name (also "p",
// "li", table cells, "html", "body" or a "<" followed by a blank or a digit);
// it skips comments and declarations ("<!...>"); an end tag closes the
// innermost open element of its name and everything inside it. Counted high
// where unsure: an end tag closes only a name of letters and digits, a tag
// without its ">" still opens a level. One pass, stopping at the first
// element beyond the limit.
bool qtRichTextDepthWithin(const QString &text, int maxDepth);

// True when rich text may be handed to a parser: at most kMarkupMaxLength
// characters and no element deeper than xmlMaxDepth().
bool richTextWithinLimits(const QString &text);
// The same against a depth limit read once (xmlMaxDepth()) for many texts.
bool richTextWithinLimits(const QString &text, int maxDepth);

} // namespace zt
