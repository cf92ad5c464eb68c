/*
 * Maps a press on the 50 x 50 picture to a point number by sorting each coordinate into one of
 * three bands, and computes how a position must move for a point to stay put. The number also
 * indexes the icons, so the order of the file names, the band arithmetic and refPointShift must
 * agree.
 */
#include "dialogs/widgets/refpoint.h"

#include <QMouseEvent>
#include <cmath>

namespace zt {

namespace {

const char *const refpointPointFiles[10] = {"leftTop", "top",     "rightTop", "left",     "center",
                                            "right",   "leftBot", "bot",      "rightBot", "unselected"};

QIcon refpointIcon(const char *name)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/panel/refpoint/resources/images/refpoint/%1.png").arg(QLatin1String(name)),
                 QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

// Bands along one axis: 0-19, 20-29 (ten pixels) and 30 on.
int refpointBand(int coordinate)
{
    // Presses are rounded before they get here: 19.4 becomes 19 and falls in band 0, 19.5 becomes
    // 20 and falls in band 1.
    if (coordinate < 20)
        return 0;
    if (coordinate < 30)
        return 1;
    return 2;
}

// Rounded to the nearest integer, halves upwards.
int refpointRound(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

} // namespace

RefPoint::RefPoint(QWidget *parent) : QPushButton(parent)
{
    setFixedSize(50, 50);
    setFlat(true);
    setIconSize(QSize(50, 50));
    for (int i = 0; i < 10; ++i)
        m_pointIcons[i] = refpointIcon(refpointPointFiles[i]);
    // Keyed by the same point numbers as the nine-point icons; corners and centre have no entry
    // because edge mode cannot choose them.
    m_edgeIcons.insert(1, refpointIcon("alignTop"));
    m_edgeIcons.insert(3, refpointIcon("alignLeft"));
    m_edgeIcons.insert(5, refpointIcon("alignRight"));
    m_edgeIcons.insert(7, refpointIcon("alignBot"));
    m_edgeIcons.insert(9, refpointIcon("alignNone"));
    setIcon(m_pointIcons[9]);
}

void RefPoint::setMode(int mode)
{
    m_mode = mode;
    setEnabled(mode != RefPointOff);
    if (mode == RefPointNine)
        setIcon(m_pointIcons[9]);
    else if (mode != RefPointOff)
        setIcon(m_edgeIcons.value(9));
}

void RefPoint::selectPoint(int x, int row)
{
    // For x = 25 and row 5 the row is limited to 2 and the band is 1, so the point is 2 * 3 + 1 =
    // 7.
    const int point = qBound(0, row, 2) * 3 + refpointBand(x);
    m_point = point;
    setIcon(m_pointIcons[point]);
    emit refPointChanged(m_point);
}

void RefPoint::setPoint(int x, int row)
{
    if (m_mode == RefPointNine)
        selectPoint(x, row);
}

void RefPoint::disableAndClear()
{
    setEnabled(false);
    m_point = 9;
}

void RefPoint::mousePressEvent(QMouseEvent *event)
{
    // The press never reaches the push button: no pressed look, no clicked().
    event->accept();
    const int x = refpointBand(refpointRound(event->localPos().x()));
    const int y = refpointBand(refpointRound(event->localPos().y()));
    if (m_mode == RefPointNine) {
        m_point = y * 3 + x;
        setIcon(m_pointIcons[m_point]);
        emit refPointChanged(m_point);
    } else if (m_mode == RefPointEdges) {
        // A press on a corner or the centre keeps the old point and icon, yet refPointChanged is
        // still sent with the old number. A press at (25, 5) has y = 0 and x = 1 and chooses 1.
        int chosen = -1;
        if (y == 0 && x == 1)
            chosen = 1;
        else if (y == 1 && x == 0)
            chosen = 3;
        else if (y == 1 && x == 2)
            chosen = 5;
        else if (y == 2 && x == 1)
            chosen = 7;
        if (chosen >= 0) {
            m_point = chosen;
            setIcon(m_edgeIcons.value(chosen));
        }
        emit refPointChanged(m_point);
    }
}

int refPointShift(int point, int before, int after, bool vertical)
{
    if (point < 0 || point > 8)
        return 0;
    const int place = vertical ? point / 3 : point % 3;
    if (place == 2)
        return before - after;
    // Each half is truncated by itself so that small steps add up to the same as one jump: 3 to 4
    // to 5 gives -1 + 0, and 3 to 5 gives 1 - 2 = -1. Halving the difference would give 0 for both
    // small steps.
    if (place == 1)
        return before / 2 - after / 2;
    return 0;
}

} // namespace zt
