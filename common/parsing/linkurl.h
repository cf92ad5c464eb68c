#pragma once
// The addresses typed for link items and web pages: which ones the program
// accepts as they are, which ones the user has to confirm and which it refuses.

#include <QString>

namespace zt {

enum class LinkUrlKind {
    Web,      // http, https or mailto, or an exercise-template page of the document
    File,     // a file address: only after the user confirms it
    Refused,  // empty, invalid or of any other scheme
};

// The text as a link item stores it: a path of an exercise-template page in the
// "swf" folder ("...tmpl<number>.html") unchanged, anything else in the fully
// encoded form QUrl::fromUserInput gives it. kind (when given) tells what the
// address is.
QString normalizeUrl(const QString &text, LinkUrlKind *kind = nullptr);

// A valid http or https address in its fully encoded form; empty for anything
// else (no scheme is guessed).
QString webPageAddress(const QString &text);

// The text as a JavaScript string literal in double quotes that stays one
// literal inside an HTML script element: quotes, backslashes, "<", ">", "&",
// control and non-ASCII characters are written as escapes.
QString javaScriptStringLiteral(const QString &text);

} // namespace zt

namespace zt {

// The address the web-page template opens, replaced on insertion; the web item
// recognises a page that still holds it.
QString webPagePlaceholderAddress();

// The template with every quoted occurrence of the placeholder address replaced
// by the address as a JavaScript string literal.
QString fillWebPageTemplate(const QString &page, const QString &address);

} // namespace zt
