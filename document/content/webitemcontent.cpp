#include "document/content/webitemcontent.h"

namespace zt {

QString sourceParamOf(const QByteArray &page)
{
    const int zero = page.indexOf('\0');
    const QString text = QString::fromUtf8(zero < 0 ? page : page.left(zero));
    const QString key = QStringLiteral("source=");
    const int at = text.indexOf(key);
    if (at < 0)
        return QString();
    const int start = at + key.size();
    const int amp = text.indexOf(QLatin1Char('&'), start);
    const int quote = text.indexOf(QLatin1Char('"'), start);
    int end = amp;
    if (end < 0 || (quote >= 0 && quote < end))
        end = quote;
    if (end < 0)
        return QString();
    return text.mid(start, end - start);
}

} // namespace zt
