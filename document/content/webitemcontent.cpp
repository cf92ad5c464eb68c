/*
 * Reads and rewrites values in web item pages by text search and regular expressions, without an
 * HTML parser. For the item size, setSizeInHtml uses patterns that keep the text around the value,
 * and sizeFromHtml uses patterns that capture the value itself. The two pattern tables must accept
 * the same spellings, or a size that was written could not be read back.
 */
#include "document/content/webitemcontent.h"

#include <QRegularExpression>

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
    // The quote wins when it comes before the "&" or when there is no "&": source=a.xml" gives
    // a.xml.
    if (end < 0 || (quote >= 0 && quote < end))
        end = quote;
    if (end < 0)
        return QString();
    return text.mid(start, end - start);
}

namespace {

// The width and height expressions of a form, with the value between the two
// captured outer parts.
void webitemcontentSizePatterns(HtmlSizeForm form, QString &widthPattern, QString &heightPattern)
{
    switch (form) {
    case HtmlSizeForm::Attributes:
        widthPattern = QStringLiteral("(\\swidth=\")[^\"]*(\"[\\s>])");
        heightPattern = QStringLiteral("(\\sheight=\")[^\"]*(\"[\\s>])");
        break;
    case HtmlSizeForm::ObjectParams:
        widthPattern = QStringLiteral("(\\sname=\"width\"\\s+value=\")[^\"]*(\"[\\s/>])");
        heightPattern = QStringLiteral("(\\sname=\"height\"\\s+value=\")[^\"]*(\"[\\s/>])");
        break;
    case HtmlSizeForm::Style:
        // Both semicolons are required, so a width that opens the style, with no ";" before it, is
        // not matched.
        widthPattern = QStringLiteral("(;width:)[^;]*(;)");
        heightPattern = QStringLiteral("(;height:)[^;]*(;)");
        break;
    }
}

// The same expressions with the value captured instead of the outer parts.
void webitemcontentReaderPatterns(HtmlSizeForm form, QString &widthPattern, QString &heightPattern)
{
    switch (form) {
    case HtmlSizeForm::Attributes:
        widthPattern = QStringLiteral("\\swidth=\"([^\"]*)\"[\\s>]");
        heightPattern = QStringLiteral("\\sheight=\"([^\"]*)\"[\\s>]");
        break;
    case HtmlSizeForm::ObjectParams:
        widthPattern = QStringLiteral("\\sname=\"width\"\\s+value=\"([^\"]*)\"[\\s/>]");
        heightPattern = QStringLiteral("\\sname=\"height\"\\s+value=\"([^\"]*)\"[\\s/>]");
        break;
    case HtmlSizeForm::Style:
        widthPattern = QStringLiteral(";width:([^;]*);");
        heightPattern = QStringLiteral(";height:([^;]*);");
        break;
    }
}

// The value follows "\1" directly, so 300 gives the replacement "\1300\2". With two groups in the
// pattern this reads as group 1, then 300; with 13 or more, "\13" would name another group.
void webitemcontentReplaceValue(QString &html, const QString &pattern, int value)
{
    const QRegularExpression re(pattern);
    html.replace(re, QStringLiteral("\\1") + QString::number(value) + QStringLiteral("\\2"));
}

// Leaves value alone when nothing matches, but sets it to 0 when the text is no whole number, such
// as "300px".
bool webitemcontentReadValue(const QString &html, const QString &pattern, int &value)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(html);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    value = match.captured(1).toInt(&ok);
    return ok;
}

} // namespace

void setSizeInHtml(QString &html, int width, int height, HtmlSizeForm form)
{
    QString widthPattern, heightPattern;
    webitemcontentSizePatterns(form, widthPattern, heightPattern);
    // An item of 640 by 480 is written as 624 by 464, which sizeFromHtml turns back into 640 by
    // 480.
    webitemcontentReplaceValue(html, widthPattern, width - 16);
    webitemcontentReplaceValue(html, heightPattern, height - 16);
}

bool sizeFromHtml(const QString &html, int &width, int &height, HtmlSizeForm form)
{
    QString widthPattern, heightPattern;
    webitemcontentReaderPatterns(form, widthPattern, heightPattern);
    // Locals take the results first, so the caller's width and height stay unchanged on failure.
    int w = 0, h = 0;
    if (!webitemcontentReadValue(html, widthPattern, w) || !webitemcontentReadValue(html, heightPattern, h))
        return false;
    width = w + 16;
    height = h + 16;
    return true;
}

} // namespace zt
