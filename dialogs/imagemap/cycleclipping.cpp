#include "dialogs/imagemap/cycleclipping.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

constexpr double kCycleClipRoundLimit = 1e9;

double cycleclipHold(double value)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -kCycleClipRoundLimit, kCycleClipRoundLimit);
}

// The output of one clipping: points and their corner marks.
struct CycleClipOutput {
    QList<QPoint> points;
    QList<bool> marks;
    int width;
    int height;

    void add(int x, int y)
    {
        const bool corner = (x == 0 || x == width) && (y == 0 || y == height);
        points << QPoint(x, y);
        marks << corner;
    }
    // A crossing: held to the border it lies on before it becomes whole.
    void addCrossing(double x, double y)
    {
        add(roundHalfAway(std::clamp(cycleclipHold(x), 0.0, double(width))),
            roundHalfAway(std::clamp(cycleclipHold(y), 0.0, double(height))));
    }
    void removeAt(int i)
    {
        points.removeAt(i);
        marks.removeAt(i);
    }
};

// One edge from P (unrounded) to Q, with Q rounded, and the slope form in use.
struct CycleClipEdge {
    double x0, y0;
    int X1, Y1;
    double dx, dy;
    bool xForm;
    int W, H;

    // Where the edge meets the vertical line x = c, and the horizontal y = c.
    double yAtX(double c) const { return xForm ? y0 + (dy / dx) * (c - x0) : y0 + (c - x0) / (dx / dy); }
    double xAtY(double c) const { return xForm ? x0 + (c - y0) / (dy / dx) : x0 + (dx / dy) * (c - y0); }
};

// The edge leaves the map from a point inside towards a side border (right or
// left) and a cap border (bottom or top). These are the eight exit cases of one
// family: right or left, top or bottom, each in the x-form or in the steep
// y-form (which the edge carries).
void cycleclipExit(CycleClipOutput &out, const CycleClipEdge &e, bool right, bool bottom)
{
    const double sideX = right ? e.W : 0;
    const double capY = bottom ? e.H : 0;
    const bool beyondSide = right ? e.X1 > e.W : e.X1 < 0;
    const bool beyondCap = bottom ? e.Y1 > e.H : e.Y1 < 0;
    if (e.xForm) {
        if (beyondSide) {
            const double y = e.yAtX(sideX);
            const bool pastCap = bottom ? y > e.H : y < 0;
            if (pastCap) {
                out.addCrossing(e.xAtY(capY), capY);
                out.add(int(sideX), int(capY));
            } else {
                out.addCrossing(sideX, y);
                if (beyondCap)
                    out.add(int(sideX), int(capY));
            }
        } else if (beyondCap) {
            out.addCrossing(e.xAtY(capY), capY);
        }
        return;
    }
    if (beyondCap) {
        const double x = e.xAtY(capY);
        // Past this side only: a point that rounds into the map may lie a
        // fraction beyond the other side.
        const bool pastSide = right ? x > e.W : x < 0;
        if (pastSide) {
            out.addCrossing(sideX, e.yAtX(sideX));
            out.add(int(sideX), int(capY));
        } else {
            out.addCrossing(x, capY);
            if (beyondSide)
                out.add(int(sideX), int(capY));
        }
    } else if (beyondSide) {
        out.addCrossing(sideX, e.yAtX(sideX));
    }
}

void clipExitRightTop(CycleClipOutput &o, const CycleClipEdge &e) { cycleclipExit(o, e, true, false); }
void clipExitRightBottom(CycleClipOutput &o, const CycleClipEdge &e) { cycleclipExit(o, e, true, true); }
void clipExitLeftTop(CycleClipOutput &o, const CycleClipEdge &e) { cycleclipExit(o, e, false, false); }
void clipExitLeftBottom(CycleClipOutput &o, const CycleClipEdge &e) { cycleclipExit(o, e, false, true); }

// Corners passed by an edge whose both ends lie beyond one side (x = sideX):
// only the corners of that side, as the edge runs along it.
void cycleclipAlongSide(CycleClipOutput &out, int sideX, int Y0, int Y1, int H)
{
    if (Y0 >= 0 && Y0 <= H) {
        if (Y1 < 0)
            out.add(sideX, 0);
        else if (Y1 > H)
            out.add(sideX, H);
    } else if (Y0 < 0) {
        if (Y1 > 0) {
            out.add(sideX, 0);
            if (Y1 > H)
                out.add(sideX, H);
        }
    } else if (Y1 < H) {
        out.add(sideX, H);
        if (Y1 < 0)
            out.add(sideX, 0);
    }
}

void cycleclipEdge(CycleClipOutput &out, const QPointF &p, const QPointF &q)
{
    const int W = out.width;
    const int H = out.height;
    const int X0 = roundHalfUp(p.x()), Y0 = roundHalfUp(p.y());
    const int X1 = roundHalfUp(q.x()), Y1 = roundHalfUp(q.y());
    if (X0 == X1 && Y0 == Y1)
        return;
    CycleClipEdge e{cycleclipHold(p.x()), cycleclipHold(p.y()), X1, Y1, cycleclipHold(q.x()) - cycleclipHold(p.x()),
                    cycleclipHold(q.y()) - cycleclipHold(p.y()), true, W, H};
    const bool inside = X0 >= 0 && X0 <= W && Y0 >= 0 && Y0 <= H;
    if (X0 < 0 || X0 > W)
        e.xForm = true;
    else if (!inside)
        e.xForm = false;
    else
        e.xForm = std::fabs(e.dy) <= std::fabs(e.dx);

    if (inside) {
        out.add(X0, Y0);
        const bool right = e.xForm ? e.dx >= 0 : e.dx > 0;
        const bool bottom = e.xForm ? e.dy > 0 : e.dy >= 0;
        if (right)
            bottom ? clipExitRightBottom(out, e) : clipExitRightTop(out, e);
        else
            bottom ? clipExitLeftBottom(out, e) : clipExitLeftTop(out, e);
        return;
    }
    if (X0 < 0) {
        if (X1 <= 0) {
            cycleclipAlongSide(out, 0, Y0, Y1, H);
            return;
        }
        const double v = e.yAtX(0);
        if (v <= 0) {
            out.add(0, 0);
            if (Y1 > 0) {
                const double u = e.xAtY(0);
                if (u < W) {
                    out.addCrossing(u, 0);
                    clipExitRightBottom(out, e);
                } else {
                    out.add(W, 0);
                    if (Y1 > H)
                        out.add(W, H);
                }
            } else if (X1 > W) {
                out.add(W, 0);
            }
        } else if (v < H) {
            out.addCrossing(0, v);
            e.dy > 0 ? clipExitRightBottom(out, e) : clipExitRightTop(out, e);
        } else {
            out.add(0, H);
            if (Y1 < H) {
                const double u = e.xAtY(H);
                if (u >= W) {
                    out.add(W, H);
                    if (Y1 < 0)
                        out.add(W, 0);
                } else {
                    out.addCrossing(u, H);
                    clipExitRightTop(out, e);
                }
            } else if (X1 > W) {
                out.add(W, H);
            }
        }
        return;
    }
    if (X0 > W) {
        if (X1 >= W) {
            cycleclipAlongSide(out, W, Y0, Y1, H);
            return;
        }
        const double v = e.yAtX(W);
        if (v <= 0) {
            out.add(W, 0);
            if (Y1 <= 0) {
                if (X1 < 0)
                    out.add(0, 0);
            } else {
                const double u = e.xAtY(0);
                if (u > 0) {
                    out.addCrossing(u, 0);
                    clipExitLeftBottom(out, e);
                } else {
                    out.add(0, 0);
                    if (Y1 > H)
                        out.add(0, H);
                }
            }
        } else if (v < H) {
            out.addCrossing(W, v);
            e.dy > 0 ? clipExitLeftBottom(out, e) : clipExitLeftTop(out, e);
        } else {
            out.add(W, H);
            if (Y1 < H) {
                const double u = e.xAtY(H);
                if (u <= 0) {
                    out.add(0, H);
                    if (Y1 < 0)
                        out.add(0, 0);
                } else {
                    out.addCrossing(u, H);
                    clipExitLeftTop(out, e);
                }
            } else if (X1 < 0) {
                out.add(0, H);
            }
        }
        return;
    }
    if (Y0 < 0) {
        if (Y1 <= 0) {
            if (X1 < 0)
                out.add(0, 0);
            else if (X1 > W)
                out.add(W, 0);
            return;
        }
        const double u = e.xAtY(0);
        if (u <= 0) {
            out.add(0, 0);
            if (Y1 > H)
                out.add(0, H);
        } else if (u < W) {
            out.addCrossing(u, 0);
            e.dx > 0 ? clipExitRightBottom(out, e) : clipExitLeftBottom(out, e);
        } else {
            out.add(W, 0);
            if (Y1 > H)
                out.add(W, H);
        }
        return;
    }
    // Below the map.
    if (Y1 >= H) {
        if (X1 < 0)
            out.add(0, H);
        else if (X1 > W)
            out.add(W, H);
        return;
    }
    const double u = e.xAtY(H);
    if (u <= 0) {
        out.add(0, H);
        if (Y1 < 0)
            out.add(0, 0);
    } else if (u >= W) {
        out.add(W, H);
        if (Y1 < 0)
            out.add(W, 0);
    } else {
        out.addCrossing(u, H);
        e.dx > 0 ? clipExitRightTop(out, e) : clipExitLeftTop(out, e);
    }
}

// Removes point i, which equals point s: a mark of s survives only when i had one.
void cycleclipDropRepeat(CycleClipOutput &out, int i, int s)
{
    if (out.marks.at(s) && !out.marks.at(i))
        out.marks[s] = false;
    out.removeAt(i);
}

void cycleclipCleanUp(CycleClipOutput &out)
{
    if (out.points.isEmpty())
        return;
    int s = 0;
    for (int i = out.points.size() - 1; i >= 1; --i) {
        if (out.points.at(i) != out.points.at(s)) {
            s = i;
        } else {
            cycleclipDropRepeat(out, i, s);
            if (s != 0)
                --s;
        }
    }
    if (s != 0 && out.points.first() == out.points.at(s))
        cycleclipDropRepeat(out, 0, s);
    // Corners that lie on a straight run along the border.
    for (int t = out.points.size() - 1; t >= 0 && out.points.size() >= 3;) {
        const int n = out.points.size();
        if (out.marks.at(t)) {
            const int g = t == 0 ? n - 1 : t - 1;
            const int v = t == n - 1 ? 0 : t + 1;
            const QPoint pg = out.points.at(g), pt = out.points.at(t), pv = out.points.at(v);
            const bool vertical = pg.x() == pt.x() && pt.x() == pv.x();
            const bool horizontal = pg.y() == pt.y() && pt.y() == pv.y();
            if (vertical || horizontal) {
                out.removeAt(t);
                const int gi = g > t ? g - 1 : g;
                const int vi = v > t ? v - 1 : v;
                if (out.points.size() >= 2 && out.points.at(gi) == out.points.at(vi))
                    out.removeAt(out.marks.at(gi) ? gi : vi);
            }
        }
        t = qMin(t - 1, out.points.size() - 1);
    }
}

QRect cycleclipBox(int minX, int minY, int maxX, int maxY)
{
    return QRect(QPoint(minX, minY), QPoint(maxX - 1, maxY - 1));
}

} // namespace

int roundHalfUp(double value)
{
    return int(std::floor(cycleclipHold(value) + 0.5));
}

int roundHalfAway(double value)
{
    return int(std::round(cycleclipHold(value)));
}

QList<QPoint> clipRingToMap(const QList<QPointF> &ring, int width, int height)
{
    if (ring.isEmpty())
        return {};
    if (ring.size() == 1)
        return {QPoint(roundHalfUp(ring.first().x()), roundHalfUp(ring.first().y()))};
    CycleClipOutput out{{}, {}, width, height};
    for (int i = 0; i < ring.size(); ++i)
        cycleclipEdge(out, ring.at(i), ring.at((i + 1) % ring.size()));
    cycleclipCleanUp(out);
    return out.points;
}

QRect ringBoundsInMap(const QList<QPointF> &ring, int width, int height)
{
    if (ring.isEmpty())
        return QRect();
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const QPointF &p : ring) {
        const int x = roundHalfUp(p.x()), y = roundHalfUp(p.y());
        minX = qMin(minX, x);
        maxX = qMax(maxX, x);
        minY = qMin(minY, y);
        maxY = qMax(maxY, y);
    }
    if (minX < 0) {
        minX = 0;
        maxX = qMax(maxX, 0);
    }
    if (maxX > width) {
        maxX = width;
        minX = qMin(minX, width);
    }
    if (minY < 0) {
        minY = 0;
        maxY = qMax(maxY, 0);
    }
    if (maxY > height) {
        maxY = height;
        minY = qMin(minY, height);
    }
    return cycleclipBox(minX, minY, maxX, maxY);
}

QRect ringRoundedBounds(const QList<QPointF> &ring)
{
    if (ring.isEmpty())
        return QRect();
    double minX = ring.first().x(), maxX = minX, minY = ring.first().y(), maxY = minY;
    for (const QPointF &p : ring) {
        minX = qMin(minX, p.x());
        maxX = qMax(maxX, p.x());
        minY = qMin(minY, p.y());
        maxY = qMax(maxY, p.y());
    }
    return cycleclipBox(roundHalfAway(minX), roundHalfAway(minY), roundHalfAway(maxX), roundHalfAway(maxY));
}

QSet<RingEdge> ringEdgeSet(const QList<QPointF> &ring)
{
    QSet<RingEdge> edges;
    if (ring.size() < 2)
        return edges;
    for (int i = 0; i < ring.size(); ++i) {
        const QPointF &a = ring.at(i);
        const QPointF &b = ring.at((i + 1) % ring.size());
        QPair<int, int> ea(roundHalfUp(a.x()), roundHalfUp(a.y()));
        QPair<int, int> eb(roundHalfUp(b.x()), roundHalfUp(b.y()));
        if (ea == eb)
            continue;
        if (eb < ea)
            std::swap(ea, eb);
        edges.insert(RingEdge(ea, eb));
    }
    return edges;
}

QImage renderCutOut(int x, int y, int width, int height, const QList<QPointF> &outline, double sx, double sy,
                    const QImage &picture, const QColor &background)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const int w = qMax(1, roundHalfAway(width * sx));
    const int h = qMax(1, roundHalfAway(height * sy));
    const int ox = roundHalfAway(x * sx);
    const int oy = roundHalfAway(y * sy);
    QImage mask(w, h, QImage::Format_ARGB32);
    if (mask.isNull())
        return QImage();
    mask.fill(0xffffffff);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0));
        QPolygonF polygon;
        for (const QPointF &p : outline)
            polygon << QPointF(p.x() * sx, p.y() * sy);
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    const QRgb bg = background.rgba();
    const QRect inPicture = picture.rect();
    for (int j = 0; j < h; ++j) {
        QRgb *line = reinterpret_cast<QRgb *>(mask.scanLine(j));
        for (int i = 0; i < w; ++i) {
            const int m = int(line[i] & 0xff);
            // Pixels whose scaled box reaches past the picture take the background.
            const QPoint at(ox + i, oy + j);
            const QRgb src = inPicture.contains(at) ? picture.pixel(at) : bg;
            if (m == 0) {
                line[i] = src;
            } else if (m == 255) {
                line[i] = bg;
            } else {
                auto mix = [m](int b, int s) { return (b * m + s * (255 - m) + 127) / 255; };
                line[i] = qRgba(mix(qRed(bg), qRed(src)), mix(qGreen(bg), qGreen(src)), mix(qBlue(bg), qBlue(src)),
                                mix(qAlpha(bg), qAlpha(src)));
            }
        }
    }
    return mask;
}

} // namespace zt
