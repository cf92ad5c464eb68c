// Pasting items: the copy command puts the document's file name and one
// "id:type" line per copied item on the clipboard; pasting inserts a copy of
// each named row on the current page, moved by an offset, with its image maps,
// and gathers the copies of one group into one new group.

#include "document/scrivofile.h"

#include "config/debuglog.h"
#include "document/files/mediarelocation.h"

#include "document/database/sqlsavepoint.h"

#include <QMap>
#include <algorithm>
#include <QPointF>

namespace zt {

namespace {

// The id of one clipboard line: the text before the first ":" as a decimal
// number above 0; 0 for a line that names no item.
int scrivofilepasteLineId(const QString &line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return 0;
    bool ok = false;
    const int id = line.left(colon).toInt(&ok, 10);
    return ok && id > 0 ? id : 0;
}

// Moves the copy by offset in both directions: the points of polygons and
// polylines drawn as point lists, the position of every other item, curves
// (their path, "##PATH##" and points relative to the position, in the script)
// included.
void scrivofilepasteMove(FileItem &item, int offset)
{
    const QLatin1String pathMark("##PATH##");
    const bool pointList = (item.type == QLatin1String("poly") || item.type == QLatin1String("polyline"))
        && !item.src.startsWith(pathMark) && !item.script.startsWith(pathMark);
    if (!pointList) {
        item.left += offset;
        item.top += offset;
        return;
    }
    QList<QPointF> points = item.regionPoints();
    for (QPointF &point : points)
        point += QPointF(offset, offset);
    item.setRegionFromPoints(points);
}

} // namespace

QString ScrivoFile::actPageItemsText() const
{
    QList<FileItem> rows = findItems(-1, actPageId(), QString(), QString(), QString());
    if (rows.isEmpty())
        return QString();
    std::sort(rows.begin(), rows.end(), [](const FileItem &a, const FileItem &b) { return a.id < b.id; });
    QString text = fileName() + QLatin1Char('\n');
    for (const FileItem &row : qAsConst(rows))
        text += row.idTypeLine();
    return text;
}

int ScrivoFile::pasteItems(const QString &text, int offset)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return -1;
    if (lines.first() != fileName()) {
        debugLog(QStringLiteral("Clipboard restricted to one file"));
        return -1;
    }
    lines.removeFirst();

    // One paste is one change: a copy or group that cannot be stored takes
    // the whole paste back.
    SqlSavepoint savepoint(database, "paste_items");
    if (!savepoint.isOpen())
        return -1;
    int first = -1;
    QMap<int, QList<int>> copiesByGroup;
    for (const QString &line : qAsConst(lines)) {
        const int oldId = scrivofilepasteLineId(line);
        if (oldId <= 0)
            continue;
        FileItem copy = selectItemsById(oldId);
        if (copy.id <= 0)
            continue;
        if (offset != 0)
            scrivofilepasteMove(copy, offset);
        MirrorUtils::relocateItemMedia(copy);
        const int newId = insertItem(copy, m_actPageId);
        if (newId == 0)
            return -1;
        if (newId < 0)
            continue;
        if (first < 0)
            first = newId;
        copyImageMaps(oldId, newId);
        if (copy.groupId > 0)
            copiesByGroup[copy.groupId] << newId;
    }
    // The copies' group takes the old group's name, script and behaviour, and the
    // layer of newly drawn items; it starts shown and unlocked.
    for (auto it = copiesByGroup.constBegin(); it != copiesByGroup.constEnd(); ++it) {
        const int oldGroup = it.key();
        if (createGroup(it.value(), 112, groupDeactivated(oldGroup), groupIgnoreMove(oldGroup), groupName(oldGroup),
                        groupScript(oldGroup))
            <= 0)
            return -1;
    }
    if (first < 0 || !savepoint.release())
        return -1;
    return first;
}

} // namespace zt
