#include "common/parsing/htmltablerow.h"

namespace zt {

bool readHtmlTableRow(QByteArray *cells, int count, int &position, const QByteArray &html)
{
    int p = position;
    for (int i = 0; i < count; ++i) {
        const int open = html.indexOf('<', p);
        if (open < 0 || html.mid(open + 1, 3) != "td>")
            return false;
        const int close = html.indexOf('<', open + 4);
        if (close < 0)
            return false;
        position = close;
        if (html.mid(close + 1, 4) != "/td>")
            return false;
        QByteArray text = html.mid(open + 4, close - open - 4);
        text.replace("&lt;", "<");
        text.replace("&amp;", "&");
        cells[i] = text;
        p = position = close + 5;
    }
    const int end = html.indexOf('<', p);
    if (end < 0)
        return false;
    position = end;
    if (html.mid(end + 1, 4) != "/tr>")
        return false;
    position += 5;
    return true;
}

} // namespace zt
