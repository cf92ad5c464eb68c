#pragma once
// The texts of the image map editor's undo records, free of the editor's
// objects: the geometry of one ring of points, lists of them, and the index
// text that names cycles by the position of their region and their place in it.
//
// A cycle's geometry reads: a head letter ("@" plus 1 for the first flag plus 2
// for the second), "*" when every point is selected, then the points as packed
// numbers X "&" Y ("*" after Y for a selected point otherwise), joined by "&".
// Numbers are in the 64-symbol packing of intToText6.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace zt {

struct PointSnapshot {
    int x = 0;
    int y = 0;
    bool selected = false;

    bool operator==(const PointSnapshot &o) const { return x == o.x && y == o.y && selected == o.selected; }
};

struct CycleSnapshot {
    bool firstFlag = false;
    bool secondFlag = false;
    QList<PointSnapshot> points;

    QByteArray toText() const;
    // False for a head letter other than "@" to "C", an empty token, a missing Y
    // or a bad number; a head letter alone reads as a snapshot without points.
    static bool fromText(const QByteArray &text, CycleSnapshot &snapshot);
};

// The snapshots joined with ",".
QByteArray cycleGeometryList(const QList<CycleSnapshot> &snapshots);
// Empty when any text is invalid or has no points.
QList<CycleSnapshot> parseCycleGeometryList(const QByteArray &text);

// (region position, cycle position) pairs as "R" or "R#C" entries joined by ","
// (C only when it is not 0).
QByteArray cycleIndexText(const QList<QPair<int, int>> &positions);
// The pairs back; false (and nothing) for an empty entry, an entry beginning
// with "#", a C of 0 or less after "#", a negative R or a bad number.
bool parseCycleIndexText(const QByteArray &text, QList<QPair<int, int>> &positions);

// The message with the hint naming the hidden kinds (1 "stránky", 2 "cvičení",
// 3 "políčka", each once, in order of first appearance, joined by " a ").
QString hiddenKindsMessage(const QString &message, const QList<int> &kinds);

} // namespace zt
