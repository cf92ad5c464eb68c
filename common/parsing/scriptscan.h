#pragma once
// Scanning of page and item scripts (JavaScript) without a parser. Before the
// program searches a script for calls and their arguments it blanks out comments
// and the contents of string literals, so that a comma or bracket inside them is
// not taken for code; every position stays where it was.

#include <QMap>
#include <QString>

namespace zt {

// The comments and string literals of the script: key = position of the first
// character of the content (after "//", after "/*" or after the opening quote),
// value = length of the content (without "*/", the closing quote or the line
// break). An unclosed literal or block comment runs to the end of the script.
QMap<int, int> findScriptComments(const QString &script);

// Replaces every character of each comment (with its "//" or "/*" and "*/") and
// of the content of each string literal (the quotes stay) by a blank; carriage
// returns and line feeds stay. Length and all other positions are unchanged.
void blankOutComments(QString &script, const QMap<int, int> &literals);

// Position of the next ",", ")", "]" or "}" at bracket depth 0 from the given
// position; a bracket group opened on the way is skipped up to its matching
// closing bracket of the same kind. -1 when none, or when a group is not closed.
// Knows nothing of strings and comments: blank them out first.
int findTopLevelSeparator(const QString &script, int from);

} // namespace zt
