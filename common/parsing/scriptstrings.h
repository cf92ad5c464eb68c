#pragma once
// Texts that the program puts into the JavaScript it generates (page scripts,
// editor commands, preview scripts) must arrive as the same string values.

#include <QString>

namespace zt {

// The text as a double-quoted JavaScript string literal that evaluates to exactly
// the text: backslashes, both kinds of quote, carriage returns, line feeds and the
// Unicode line and paragraph separators are escaped, and "</" is written "<\/" so
// that the literal cannot end a surrounding <script> element.
QString quoteJsString(const QString &text);

} // namespace zt
