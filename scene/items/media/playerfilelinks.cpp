#include "scene/items/media/playerfilelinks.h"

#include <QRegularExpression>

namespace zt {

QString linkPlayerFilesToSharedFolder(const QString &html, const QStringList &playerFiles,
                                      const QString &sharedFolder)
{
    if (sharedFolder.isEmpty() || playerFiles.isEmpty())
        return html;
    static const QRegularExpression link(QStringLiteral("(\\s(?:src|href)\\s*=\\s*\")([^\"/\\\\:?#&]+)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString folder = sharedFolder.toHtmlEscaped();
    QString out;
    out.reserve(html.size() + 256);
    int last = 0;
    QRegularExpressionMatchIterator it = link.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!playerFiles.contains(match.captured(2)))
            continue;
        out += html.midRef(last, match.capturedStart(2) - last);
        out += folder;
        out += match.captured(2);
        last = match.capturedEnd(2);
    }
    out += html.midRef(last);
    return out;
}

} // namespace zt
