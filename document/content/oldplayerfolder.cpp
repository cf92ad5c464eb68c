/*
 * Reads the video name from an old player configuration and rewrites the source and size in an
 * HTML player page. Both rewriting functions pass their change to oldplayerfolderRewrite, for
 * which a missing page is a success.
 */
#include "document/content/oldplayerfolder.h"

#include "document/content/webitemcontent.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <functional>

namespace zt {

namespace {

// Reads the page as UTF-8, changes it and writes it whole again.
bool oldplayerfolderRewrite(const QString &path, const std::function<void(QString &)> &change)
{
    if (!QFileInfo::exists(path))
        return true;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(in.readAll());
    in.close();
    change(text);
    // QSaveFile replaces the page only in commit(), so a failed write leaves the former page in
    // place.
    QSaveFile out(path);
    const QByteArray bytes = text.toUtf8();
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace

QString flvParamOf(const QString &configPath)
{
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression flv(QStringLiteral("<param\\s+name=\"flv\"\\s+value=\"([^\"]*)\""));
    const QRegularExpressionMatch m = flv.match(QString::fromUtf8(file.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

bool setSourceParamInFile(const QString &pagePath, const QString &video)
{
    // "a&b/c.flv" becomes "a%26b/c.flv": the slash stays as a path separator. A backslash is
    // encoded too, so replace() cannot take it for a group reference such as \1.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(video, "/"));
    return oldplayerfolderRewrite(pagePath, [&](QString &text) {
        static const QRegularExpression source(QStringLiteral("(source=)[^&]*(&)"));
        text.replace(source, QStringLiteral("source=") + encoded + QStringLiteral("&"));
    });
}

bool resizeHtmlFile(const QString &pagePath, int width, int height)
{
    return oldplayerfolderRewrite(pagePath, [&](QString &text) {
        setSizeInHtml(text, width, height, HtmlSizeForm::Attributes);
    });
}

} // namespace zt
