#include "common/parsing/searchcondition.h"

#include "common/parsing/texthelpers.h"

#include <QRegularExpression>

namespace zt {

bool isDecimalInteger(const QString &text, int *value)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (ok && value)
        *value = number;
    return ok;
}

bool SearchCondition::holds(const QString &cellText) const
{
    if (op == QLatin1String("="))
        return cellText.contains(value, Qt::CaseInsensitive);

    int order = 0;
    int cellNumber = 0;
    int valueNumber = 0;
    if (isDecimalInteger(cellText, &cellNumber) && isDecimalInteger(value, &valueNumber))
        order = cellNumber < valueNumber ? -1 : (cellNumber > valueNumber ? 1 : 0);
    else
        order = localeAwareCompare(cellText.toLower(), value.toLower());

    if (op == QLatin1String("<"))
        return order < 0;
    if (op == QLatin1String(">"))
        return order > 0;
    if (op == QLatin1String("<="))
        return order <= 0;
    if (op == QLatin1String(">="))
        return order >= 0;
    return false;
}

QList<SearchCondition> parseSearchText(const QString &text, int dataColumns, QString *freeText)
{
    // The two-character operators come first so that "<=" is not read as "<"
    // followed by a value beginning with "=".
    static const QRegularExpression pattern(
        QStringLiteral("(?:^|\\s+)([123456789][0123456789]*)(<=|>=|=|<|>)"),
        QRegularExpression::UseUnicodePropertiesOption);

    QList<SearchCondition> conditions;
    QString before = text;
    bool opened = false;
    SearchCondition open;
    int valueStart = 0;

    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        bool ok = false;
        const int column = match.captured(1).toInt(&ok, 10);
        if (!ok || column > dataColumns)
            continue;
        if (!opened) {
            before = text.left(match.capturedStart());
        } else {
            open.value = text.mid(valueStart, match.capturedStart() - valueStart);
            if (!open.value.isEmpty())
                conditions.append(open);
        }
        open = SearchCondition{column - 1, match.captured(2), QString()};
        opened = true;
        valueStart = match.capturedEnd();
    }
    if (opened) {
        open.value = text.mid(valueStart);
        if (!open.value.isEmpty())
            conditions.append(open);
    }
    if (freeText)
        *freeText = before;
    return conditions;
}

} // namespace zt
