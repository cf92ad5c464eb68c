/*
 * Turns the state of cycles into compact texts and back, and words the hint about hidden kinds of
 * objects. The geometry functions build on CycleSnapshot: a list is its texts joined by commas,
 * and reading a list fails as a whole when one piece fails. The separators "*", "&", "," and "#"
 * work only as long as the packed numbers contain none of them.
 */
#include "dialogs/imagemap/undorecords.h"

#include "common/parsing/packedtext.h"

#include <QCoreApplication>
#include <QStringList>

namespace zt {

QByteArray CycleSnapshot::toText() const
{
    QByteArray text(1, char('@' + (firstFlag ? 1 : 0) + (secondFlag ? 2 : 0)));
    // Without points this stays false, so the text is the head letter alone. With two points of
    // which just the first is selected, the text reads head, X1&Y1*&X2&Y2.
    bool all = !points.isEmpty();
    for (const PointSnapshot &p : points)
        all = all && p.selected;
    if (all)
        text += '*';
    for (int i = 0; i < points.size(); ++i) {
        const PointSnapshot &p = points.at(i);
        if (i > 0)
            text += '&';
        text += intToText6(p.x);
        text += '&';
        text += intToText6(p.y);
        if (p.selected && !all)
            text += '*';
    }
    return text;
}

bool CycleSnapshot::fromText(const QByteArray &text, CycleSnapshot &snapshot)
{
    // The target is cleared first and filled while reading, so after a false return it may hold
    // flags and some of the points.
    snapshot = CycleSnapshot();
    if (text.isEmpty())
        return false;
    const char head = text.at(0);
    if (head < '@' || head > 'C')
        return false;
    snapshot.firstFlag = (head - '@') & 1;
    snapshot.secondFlag = (head - '@') & 2;
    QByteArray rest = text.mid(1);
    if (rest.isEmpty())
        return true;
    // A "*" with no points after it fails below: splitting the empty rest yields one token, an odd
    // count.
    const bool all = rest.startsWith('*');
    if (all)
        rest.remove(0, 1);
    const QList<QByteArray> tokens = rest.split('&');
    if (tokens.size() % 2 != 0)
        return false;
    for (int i = 0; i < tokens.size(); i += 2) {
        QByteArray xText = tokens.at(i);
        QByteArray yText = tokens.at(i + 1);
        PointSnapshot point;
        point.selected = all;
        if (!all && yText.endsWith('*')) {
            point.selected = true;
            yText.chop(1);
        }
        if (xText.isEmpty() || yText.isEmpty() || !textToInt6(xText, point.x) || !textToInt6(yText, point.y))
            return false;
        snapshot.points << point;
    }
    return true;
}

QByteArray cycleGeometryList(const QList<CycleSnapshot> &snapshots)
{
    QByteArray text;
    for (int i = 0; i < snapshots.size(); ++i) {
        if (i > 0)
            text += ',';
        text += snapshots.at(i).toText();
    }
    return text;
}

QList<CycleSnapshot> parseCycleGeometryList(const QByteArray &text)
{
    QList<CycleSnapshot> result;
    for (const QByteArray &piece : text.split(',')) {
        CycleSnapshot snapshot;
        // A lone head letter is a valid snapshot but is refused here, so a list containing a cycle
        // without points does not read back.
        if (!CycleSnapshot::fromText(piece, snapshot) || snapshot.points.isEmpty())
            return {};
        result << snapshot;
    }
    return result;
}

QByteArray cycleIndexText(const QList<QPair<int, int>> &positions)
{
    QByteArray text;
    for (int i = 0; i < positions.size(); ++i) {
        if (i > 0)
            text += ',';
        text += intToText6(positions.at(i).first);
        if (positions.at(i).second != 0)
            text += '#' + intToText6(positions.at(i).second);
    }
    return text;
}

bool parseCycleIndexText(const QByteArray &text, QList<QPair<int, int>> &positions)
{
    positions.clear();
    // Collected apart, so that an error in a late entry leaves positions empty instead of half
    // filled.
    QList<QPair<int, int>> read;
    for (const QByteArray &entry : text.split(',')) {
        if (entry.isEmpty() || entry.startsWith('#'))
            return false;
        const int hash = entry.indexOf('#');
        int r = 0;
        int c = 0;
        if (!textToInt6(hash < 0 ? entry : entry.left(hash), r) || r < 0)
            return false;
        // Place 0 is written as "R" alone; refusing "#" with 0 gives each pair one spelling.
        if (hash >= 0 && (!textToInt6(entry.mid(hash + 1), c) || c <= 0))
            return false;
        read << qMakePair(r, c);
    }
    positions = read;
    return true;
}

QString hiddenKindsMessage(const QString &message, const QList<int> &kinds)
{
    QStringList names;
    for (int kind : kinds) {
        QString name;
        if (kind == 1)
            name = QCoreApplication::translate("ImageMapDialogUndolog", "stránky");
        else if (kind == 2)
            name = QCoreApplication::translate("ImageMapDialogUndolog", "cvičení");
        else if (kind == 3)
            name = QCoreApplication::translate("ImageMapDialogUndolog", "políčka");
        // Unknown kinds are skipped. Kinds 3, 1, 3 give "políčka a stránky".
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    const QString joined = names.join(QStringLiteral(" a "));
    if (joined.isEmpty())
        return message;
    return message + QCoreApplication::translate("ImageMapDialogUndolog", "\nZobrazte %1, a potom akci zopakujte.")
                         .arg(joined);
}

} // namespace zt
