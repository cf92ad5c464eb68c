/*
 * Converts text line by line; indentByBraces adds its spaces to whatever a line already starts
 * with, so it expects flattened input.
 */
#include "dialogs/codeedit/scripttext.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace zt {

QString flattenScriptLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r?\\n"));
    QStringList lines = text.split(lineBreak);
    for (QString &line : lines)
        line = line.simplified();
    return lines.join(QLatin1Char('\n'));
}

QString indentByBraces(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    int level = 0;
    for (QString &line : lines) {
        // Surplus closing braces stop at level 0. At level 1, "} else {" is written at level 0 and
        // the next line returns to level 1.
        level = std::max(0, level - int(line.count(QLatin1Char('}'))));
        line.prepend(QString(4 * level, QLatin1Char(' ')));
        level += int(line.count(QLatin1Char('{')));
    }
    return lines.join(QLatin1Char('\n'));
}

int leadingWhitespaceCount(const QString &line)
{
    int count = 0;
    while (count < line.size() && line.at(count).isSpace())
        ++count;
    return count;
}

} // namespace zt
