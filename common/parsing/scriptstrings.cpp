#include "common/parsing/scriptstrings.h"

namespace zt {

QString quoteJsString(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8 + 2);
    out += QLatin1Char('"');
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        case '/':
            // "</" would close an enclosing <script> element in a page.
            if (i > 0 && text.at(i - 1) == QLatin1Char('<'))
                out += QLatin1String("\\/");
            else
                out += c;
            break;
        default: out += c; break;
        }
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace zt
