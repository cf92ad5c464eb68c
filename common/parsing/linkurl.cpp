#include "common/parsing/linkurl.h"

#include <QRegularExpression>
#include <QUrl>

namespace zt {

namespace {

bool linkurlIsTemplatePage(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:.*[/\\\\])?swf[/\\\\](?:.*[/\\\\])?[^/\\\\]*tmpl[0-9]+\\.html$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch() && !text.contains(QLatin1String("://"));
}

} // namespace

QString normalizeUrl(const QString &text, LinkUrlKind *kind)
{
    if (linkurlIsTemplatePage(text)) {
        if (kind)
            *kind = LinkUrlKind::Web;
        return text;
    }
    const QUrl url = QUrl::fromUserInput(text.trimmed());
    const QString scheme = url.scheme().toLower();
    LinkUrlKind result = LinkUrlKind::Refused;
    if (url.isValid() && !text.trimmed().isEmpty()) {
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            if (!url.host().isEmpty())
                result = LinkUrlKind::Web;
        } else if (scheme == QLatin1String("mailto")) {
            if (!url.path().isEmpty())
                result = LinkUrlKind::Web;
        } else if (scheme == QLatin1String("file")) {
            result = LinkUrlKind::File;
        }
    }
    if (kind)
        *kind = result;
    return QString::fromLatin1(url.toEncoded(QUrl::FullyEncoded));
}

QString webPageAddress(const QString &text)
{
    const QUrl url(text.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return QString::fromLatin1(url.toEncoded(QUrl::FullyEncoded));
}

QString javaScriptStringLiteral(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '"' || u == '\\' || u == '\'' || u == '<' || u == '>' || u == '&' || u < 0x20 || u >= 0x7f)
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace zt

namespace zt {

QString webPagePlaceholderAddress()
{
    return QStringLiteral("https://web-page.invalid/address");
}

QString fillWebPageTemplate(const QString &page, const QString &address)
{
    QString filled = page;
    const QString quoted = QLatin1Char('"') + webPagePlaceholderAddress() + QLatin1Char('"');
    filled.replace(quoted, javaScriptStringLiteral(address));
    return filled;
}

} // namespace zt
