// Item column reads and updates of the open document: one operation per column
// or small group of columns, each guarded by the owner rule; the whole-row
// update; and the word positions that text items keep beside their HTML.

#include "document/scrivofile.h"

#include "document/wordpositions.h"

namespace zt {

QString ScrivoFile::htmlWithWordPositions(int width, const QString &html) const
{
    return WordPositions::layOut(width, html, titleStyles());
}

} // namespace zt
