#pragma once
// How scripts and style sheets are stored and shown: stored flattened (every
// line trimmed, inner runs of white space collapsed), shown indented by
// braces, four spaces a level.

#include <QString>

namespace zt {

// Each line (split at LF or CR LF, empty lines kept) simplified, joined with LF.
QString flattenScriptLines(const QString &text);
// Each line prefixed with 4 spaces a level: the level drops by the line's "}"
// before it is written and rises by its "{" after. Braces in strings and
// comments count too.
QString indentByBraces(const QString &text);
// The white space at the start of a line: Unicode spaces and the controls 9-13.
int leadingWhitespaceCount(const QString &line);

} // namespace zt
