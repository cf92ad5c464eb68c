/*
 * Moves a pageable text between its two forms, page break markers and one article element per
 * page, and supplies the arrows and the head block for it. Both directions are regular expression
 * replacements, not a parse of the HTML. Each gives the text back as it came when it finds no
 * boundary between pages.
 */
#include "common/parsing/richtextmarkup.h"

#include "config/resourceinit.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace zt {

bool isPlainText(const QString &text)
{
    return !(text.contains(QLatin1Char('<')) && text.contains(QLatin1Char('>')));
}

QString uniqueMarker(const QString &text)
{
    for (int i = 0;; ++i) {
        const QString marker = QStringLiteral("#%1_").arg(i);
        if (!text.contains(marker))
            return marker;
    }
}

QString articlesToPageBreaks(const QString &html)
{
    // Inverted greediness makes .* stop at the first closing bracket; otherwise one match could
    // swallow everything up to a later tag on the line.
    const QRegularExpression between(QStringLiteral("<\\/article><article.*>"),
                                     QRegularExpression::CaseInsensitiveOption
                                         | QRegularExpression::InvertedGreedinessOption);
    QString result = html;
    result.replace(between, QStringLiteral("[PAGEBREAK]"));
    if (result == html)
        return html;
    const QRegularExpression outer(QStringLiteral("<\\/?article.*>"),
                                   QRegularExpression::CaseInsensitiveOption
                                       | QRegularExpression::InvertedGreedinessOption);
    // Only now, as the tags between pages had to mark the breaks first.
    result.remove(outer);
    return result;
}

QString pageBreaksToArticles(const QString &html, bool &paged)
{
    // A div around the marker goes with it, so that its halves do not end up in two articles.
    const QRegularExpression pageBreak(QStringLiteral("<div[^<>]*>\\[PAGEBREAK\\]<\\/div>|\\[PAGEBREAK\\]"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::InvertedGreedinessOption);
    paged = html.contains(pageBreak);
    if (!paged)
        return html;
    // Empty parts are dropped, so a break at the start or two in a row make no blank page and the
    // ids stay consecutive from 1.
    const QStringList parts = html.split(pageBreak, Qt::SkipEmptyParts);
    QString result;
    for (int i = 0; i < parts.size(); ++i) {
        result += QStringLiteral("<article id=\"idPar%1\" style=\"display: %2;\">")
                      .arg(i + 1)
                      .arg(i == 0 ? QStringLiteral("block") : QStringLiteral("none"));
        result += parts.at(i);
        result += QStringLiteral("</article>");
    }
    return result;
}

QString pageableArrowBlock()
{
    return QStringLiteral("<!--arrows-begin--><div id=\"arrows\"><span id=\"left\" "
                          "onclick=\"javascript:leftArrow();\">&#x25C0;</span><span id=\"right\" "
                          "onclick=\"javascript:rightArrow();\">&#x25B6;</span></div><!--arrows-end-->");
}

QString pageableIncludeBlock()
{
    ensureResources();
    QFile file(QStringLiteral(":/web/resources/web/pageabletext/include.html"));
    // An unreadable resource gives an empty block.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace zt
