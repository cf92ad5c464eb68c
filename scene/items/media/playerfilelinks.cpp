/*
 * Rewrites the HTML text of an exercise page with regular expressions, without building a
 * document. Both functions walk the matches in order, copy the text since the last replacement to
 * the output, add the new piece and move "last" behind it. A match they skip leaves "last" alone,
 * so it is copied unchanged with the next stretch or the tail.
 */
#include "scene/items/media/playerfilelinks.h"

#include <QRegularExpression>

namespace zt {

QString linkPlayerFilesToSharedFolder(const QString &html, const QStringList &playerFiles,
                                      const QString &sharedFolder)
{
    if (sharedFolder.isEmpty() || playerFiles.isEmpty())
        return html;
    // Group 1 is the attribute up to its opening quote, group 2 the bare name. The name admits no
    // slash, colon, "?", "#" or "&", so "runtime.js" matches but "js/runtime.js" does not.
    static const QRegularExpression link(QStringLiteral("(\\s(?:src|href)\\s*=\\s*\")([^\"/\\\\:?#&]+)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    // The folder lands inside an attribute value, so a "&" in it must become "&amp;".
    const QString folder = sharedFolder.toHtmlEscaped();
    QString out;
    out.reserve(html.size() + 256);
    int last = 0;
    QRegularExpressionMatchIterator it = link.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!playerFiles.contains(match.captured(2)))
            continue;
        // Copies up to the name itself, so the attribute and its quote stay as the page wrote
        // them.
        out += html.midRef(last, match.capturedStart(2) - last);
        out += folder;
        out += match.captured(2);
        last = match.capturedEnd(2);
    }
    out += html.midRef(last);
    return out;
}

QString putPlayerFilesInPage(const QString &html, const QStringList &playerFiles,
                             const std::function<QString(const QString &name)> &text)
{
    if (playerFiles.isEmpty() || !text)
        return html;
    // Only these exact shapes match; a script with a further attribute stays linked.
    static const QRegularExpression element(
        QStringLiteral("<script\\s+src\\s*=\\s*\"([^\"<>]+)\"\\s*>\\s*</script\\s*>"
                       "|<link\\s+rel\\s*=\\s*\"stylesheet\"\\s+href\\s*=\\s*\"([^\"<>]+)\"\\s*/?>"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size() + 4096);
    int last = 0;
    QRegularExpressionMatchIterator it = element.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // The group of the alternative that did not match starts at -1, which tells a script from
        // a style sheet.
        const bool script = match.capturedStart(1) >= 0;
        const QString name = match.captured(script ? 1 : 2);
        if (!playerFiles.contains(name))
            continue;
        const QString body = text(name);
        // In an inline style sheet, relative addresses would resolve against the page instead of
        // the sheet's own place, hence the extra tests for sheets.
        if (body.isEmpty() || body.contains(QLatin1String("<!--"))
            || body.contains(script ? QLatin1String("</script") : QLatin1String("</style"), Qt::CaseInsensitive)
            || (!script
                && (body.contains(QLatin1String("url("), Qt::CaseInsensitive)
                    || body.contains(QLatin1String("@import"), Qt::CaseInsensitive))))
            continue;
        out += html.midRef(last, match.capturedStart(0) - last);
        out += script ? QLatin1String("<script>") : QLatin1String("<style>");
        out += body;
        out += script ? QLatin1String("</script>") : QLatin1String("</style>");
        last = match.capturedEnd(0);
    }
    out += html.midRef(last);
    return out;
}

} // namespace zt
