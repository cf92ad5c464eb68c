#pragma once
// The text form of the rich texts that texts and notes store: plain text or an
// HTML document, and the pages of a pageable text, which the editor writes as
// "[PAGEBREAK]" and the stored text holds as one ARTICLE element per page.

#include <QString>

namespace zt {

// True unless the text holds both a "<" and a ">".
bool isPlainText(const QString &text);

// The first of "#0_", "#1_", ... that does not occur in the text.
QString uniqueMarker(const QString &text);

// Articles back to page breaks: "[PAGEBREAK]" where one article ended and the
// next began, the outer article tags removed; a text with a single article or
// none comes back unchanged.
QString articlesToPageBreaks(const QString &html);

// Page breaks to articles, the first page shown and the others hidden; paged
// tells whether any page break was found (the text is unchanged otherwise).
QString pageBreaksToArticles(const QString &html, bool &paged);

// The arrows a pageable text shows at the start of its body, and the styles
// and script that the head carries for them (one block each, between their
// begin and end comments).
QString pageableArrowBlock();
QString pageableIncludeBlock();

} // namespace zt
