/*
 * Turns typed text into ids with readGeneratorIds(); existingItemIds() then keeps those that have
 * a row in the document and flags the rest. The two message texts go with that flag.
 */
#include "scripting/generators/generatorids.h"

#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace zt {

QList<int> readGeneratorIds(const QString &text)
{
    // A sign or a decimal point only separates: "-5" gives 5, and "1.5" gives 1 and 5.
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

QList<int> existingItemIds(const QList<int> &ids, bool *missing)
{
    QList<int> found;
    bool none = false;
    for (int id : ids) {
        // An id of 0 is not looked up; a default row stands in for it.
        const FileItem row = id > 0 ? ScrivoFile::selectItemsById(id) : FileItem();
        if (row.id == id && !row.type.isEmpty())
            found.append(id);
        else
            none = true;
    }
    if (missing)
        *missing = none;
    return found;
}

QString missingIdsTitle()
{
    return QCoreApplication::translate("GeneratorIds", "Neexistující ID");
}

QString missingIdsText()
{
    return QCoreApplication::translate("GeneratorIds", "Byly zadány ID neexistujících objektů a budou ignorovány.");
}

} // namespace zt
