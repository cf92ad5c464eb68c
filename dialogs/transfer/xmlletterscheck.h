#pragma once
// The check of an XML page's letters against their points, word by word:
// which words of a page do not get as many points as they have letters.

#include <QString>

namespace zt {

// The report entry of page `page` ("3. stránka:" and a line for each word
// pair from the first that does not match to the last that does not, with
// " (celkový počet souhlasí)" when the totals agree), or "" when every word
// matches. Letters and coords are split at blanks; a coords part must read
// as points (as many as its word has letters).
QString letterCoordsReportEntry(int page, const QString &letters, const QString &coords);

} // namespace zt
