#include "common/parsing/codesearch.h"

int CodeSearch::findNext(const CodeSearch &search)
{
    // QString finds an empty needle everywhere; a hit of length 0 would read as
    // a brace mark to the highlighter, so an empty search finds nothing.
    if (search.needle.isEmpty() || search.from < 0)
        return -1;
    if (search.backward)
        return search.text.lastIndexOf(search.needle, search.from, search.caseSensitivity);
    return search.text.indexOf(search.needle, search.from, search.caseSensitivity);
}

int CodeSearch::findAll(CodeSearch &search)
{
    search.positions.clear();
    if (search.needle.isEmpty())
        return -1;
    int at = 0;
    for (;;) {
        at = search.text.indexOf(search.needle, at, search.caseSensitivity);
        if (at < 0)
            return -1;
        search.positions.append(at);
        ++at;
    }
}
