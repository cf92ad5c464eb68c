#include "scripting/generators/generatorids.h"

#include <QRegularExpression>

namespace zt {

QList<int> readGeneratorIds(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("\\b\\d+\\b"));
    QList<int> ids;
    QRegularExpressionMatchIterator it = number.globalMatch(text);
    while (it.hasNext()) {
        bool ok = false;
        const int id = it.next().captured(0).toInt(&ok);
        // A run of digits too long for an id names no item: it is left out.
        if (ok)
            ids.append(id);
    }
    return ids;
}

} // namespace zt
