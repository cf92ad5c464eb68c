/*
 * Translates between a region text and the four scroll bar and offset values it carries. Reading
 * and writing split the text at "|" and share one test for offset tokens, so what the parser looks
 * at as an offset is what the composer drops and writes anew. The composer parses first and
 * rewrites only on a difference.
 */
#include "document/content/webitemoptions.h"

#include <QStringList>

namespace zt {

namespace {

bool webitemoptionsIsOffset(const QString &token)
{
    return token.startsWith(QLatin1String("x=")) || token.startsWith(QLatin1String("y="));
}

} // namespace

void parseWebItemProp(const QString &region, bool &hideHorizontal, bool &hideVertical, int &x, int &y)
{
    hideHorizontal = false;
    hideVertical = false;
    x = 0;
    y = 0;
    const QStringList tokens = region.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        if (token == QLatin1String("hsbOff")) {
            hideHorizontal = true;
        } else if (token == QLatin1String("vsbOff")) {
            hideVertical = true;
        } else if (webitemoptionsIsOffset(token)) {
            // A number that does not read, or does not fit an int, leaves the earlier value:
            // "x=5|x=abc" gives 5, while "x=5|x=7" gives 7.
            bool ok = false;
            const int value = token.mid(2).toInt(&ok);
            if (ok)
                (token.at(0) == QLatin1Char('x') ? x : y) = value;
        }
    }
}

WebItemOptions parseWebItemProp(const QString &region)
{
    WebItemOptions options;
    parseWebItemProp(region, options.hideHorizontal, options.hideVertical, options.x, options.y);
    return options;
}

void composeWebItemProp(QString &region, bool hideHorizontal, bool hideVertical, int x, int y)
{
    const WebItemOptions wanted{hideHorizontal, hideVertical, x, y};
    if (parseWebItemProp(region) == wanted)
        return;
    QStringList tokens;
    if (hideHorizontal)
        tokens << QStringLiteral("hsbOff");
    if (hideVertical)
        tokens << QStringLiteral("vsbOff");
    if (x != 0)
        tokens << QStringLiteral("x=") + QString::number(x);
    if (y != 0)
        tokens << QStringLiteral("y=") + QString::number(y);
    // Only foreign tokens are carried over: "foo|x=3" composed with the vertical bar hidden and
    // both offsets 0 becomes "vsbOff|foo".
    const QStringList old = region.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &token : old) {
        if (token != QLatin1String("hsbOff") && token != QLatin1String("vsbOff") && !webitemoptionsIsOffset(token))
            tokens << token;
    }
    region = tokens.join(QLatin1Char('|'));
}

} // namespace zt
