#include "common/pictures/floodfill.h"

#include <cstdlib>

namespace zt {

namespace {

bool floodfillNear(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= colorMatchTolerance
           && std::abs(qGreen(a) - qGreen(b)) <= colorMatchTolerance
           && std::abs(qBlue(a) - qBlue(b)) <= colorMatchTolerance;
}

bool floodfillNearAny(QRgb pixel, const QVector<QRgb> &list)
{
    for (QRgb entry : list) {
        if (floodfillNear(pixel, entry))
            return true;
    }
    return false;
}

// One bit per pixel.
class FloodfillBits {
public:
    explicit FloodfillBits(qint64 count) : m_words(int((count + 31) / 32), 0u) {}
    bool test(qint64 i) const { return (m_words.at(int(i >> 5)) >> (i & 31)) & 1u; }
    void set(qint64 i) { m_words[int(i >> 5)] |= 1u << (i & 31); }

private:
    QVector<quint32> m_words;
};

// First-in-first-out seeds; the slots of seeds already taken are reused.
class FloodfillSeeds {
public:
    bool isEmpty() const { return m_head == m_seeds.size(); }
    void push(int x, int y)
    {
        if (m_head > 1024 && m_head * 2 > m_seeds.size()) {
            m_seeds.remove(0, m_head);
            m_head = 0;
        }
        m_seeds.append(QPoint(x, y));
    }
    QPoint take() { return m_seeds.at(m_head++); }

private:
    QVector<QPoint> m_seeds;
    int m_head = 0;
};

// The scanline walk both fills share, from the seed (x, y) inside the columns
// 0..width-1 and rows 0..height-1. inArea tells whether an unvisited pixel joins
// the area; visit marks and takes it. The walk ends early once stop is set.
template <typename Visited, typename InArea, typename Visit>
void floodfillScan(int x, int y, int width, int height, Visited visited, InArea inArea, Visit visit,
                   const bool &stop)
{
    FloodfillSeeds seeds;
    // A neighbour in the row above or below the run; open tells whether the
    // previous neighbour of that row in this run joined the area unvisited, so
    // one seed is queued per stretch of such pixels.
    auto neighbour = [&](int px, int py, bool &open) {
        if (py < 0 || py >= height || visited(px, py)) {
            open = false;
            return;
        }
        if (inArea(px, py)) {
            if (!open)
                seeds.push(px, py);
            open = true;
        } else {
            open = false;
        }
    };
    seeds.push(x, y);
    while (!seeds.isEmpty() && !stop) {
        const QPoint seed = seeds.take();
        const int sx = seed.x();
        const int sy = seed.y();
        if (visited(sx, sy))
            continue;
        visit(sx, sy);
        bool aboveOpen = false;
        bool belowOpen = false;
        neighbour(sx, sy - 1, aboveOpen);
        neighbour(sx, sy + 1, belowOpen);
        bool above = aboveOpen;
        bool below = belowOpen;
        for (int cx = sx - 1; cx >= 0 && !visited(cx, sy) && inArea(cx, sy); --cx) {
            visit(cx, sy);
            neighbour(cx, sy - 1, above);
            neighbour(cx, sy + 1, below);
        }
        above = aboveOpen;
        below = belowOpen;
        for (int cx = sx + 1; cx < width && !visited(cx, sy) && inArea(cx, sy); ++cx) {
            visit(cx, sy);
            neighbour(cx, sy - 1, above);
            neighbour(cx, sy + 1, below);
        }
    }
}

} // namespace

QVector<QRgb> &fillOnlyColors()
{
    static QVector<QRgb> list;
    return list;
}

QVector<QRgb> &fillIgnoreColors()
{
    static QVector<QRgb> list;
    return list;
}

bool colorMatches(QRgb pixel, QRgb start)
{
    if (qAlpha(pixel) == 0)
        return qAlpha(start) == 0;
    if (qAlpha(start) == 0)
        return false;
    if (!floodfillNear(pixel, start))
        return false;
    const QVector<QRgb> &only = fillOnlyColors();
    const QVector<QRgb> &ignore = fillIgnoreColors();
    if (ignore.isEmpty())
        return only.isEmpty() || floodfillNearAny(pixel, only);
    if (!only.isEmpty())
        return true;
    return !floodfillNearAny(pixel, ignore);
}

bool isColorToReplace(const QColor &colour)
{
    const QRgb rgb = colour.rgba();
    return colorMatches(rgb, rgb);
}

bool floodFill(QImage &image, const QColor &fill, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    const QRgb start = image.pixel(x, y);
    if (!colorMatches(start, start))
        return false;

    // setPixel takes an index for pictures with a colour table.
    if (image.colorCount() > 0 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB || image.format() == QImage::Format_Indexed8)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // Apart from ARGB32, formats with alpha store (and setPixel expects) the
    // premultiplied value.
    QRgb value = fill.rgba();
    if (image.hasAlphaChannel() && image.format() != QImage::Format_ARGB32)
        value = qPremultiply(value);

    const int width = image.width();
    const int height = image.height();
    FloodfillBits marks(qint64(width) * height);
    auto index = [height](int px, int py) { return qint64(py) + qint64(height) * px; };

    const bool never = false;
    floodfillScan(
        x, y, width, height, [&](int px, int py) { return marks.test(index(px, py)); },
        [&](int px, int py) { return colorMatches(image.pixel(px, py), start); },
        [&](int px, int py) {
            marks.set(index(px, py));
            image.setPixel(px, py, value);
        },
        never);
    return true;
}

bool floodFillPixmap(QPixmap &pixmap, const QColor &fill, int x, int y)
{
    QImage image = pixmap.toImage();
    if (!floodFill(image, fill, x, y))
        return false;
    pixmap = QPixmap::fromImage(image);
    return true;
}

QVector<quint32> findEnclosedArea(QRect &area, const QImage &image, int x, int y)
{
    const int width = image.width();
    const int height = image.height();
    auto transparent = [&image](int px, int py) { return qAlpha(image.pixel(px, py)) == 0; };
    if (x < 1 || y < 1 || x > width - 2 || y > height - 2 || !transparent(x, y))
        return QVector<quint32>();

    // The visited map covers the inner pixels only; a transparent pixel of the
    // outer frame that the area would take in means the area is open.
    const int innerHeight = height - 2;
    FloodfillBits marks(qint64(width - 2) * innerHeight);
    auto index = [innerHeight](int px, int py) {
        return qint64(py - 1) + qint64(innerHeight) * (px - 1);
    };
    auto onFrame = [width, height](int px, int py) {
        return px == 0 || py == 0 || px == width - 1 || py == height - 1;
    };
    bool open = false;
    int left = x, right = x, top = y, bottom = y;

    floodfillScan(
        x, y, width, height,
        [&](int px, int py) { return !onFrame(px, py) && marks.test(index(px, py)); },
        [&](int px, int py) {
            if (open || !transparent(px, py))
                return false;
            if (onFrame(px, py)) {
                open = true;
                return false;
            }
            return true;
        },
        [&](int px, int py) {
            marks.set(index(px, py));
            left = qMin(left, px);
            right = qMax(right, px);
            top = qMin(top, py);
            bottom = qMax(bottom, py);
        },
        open);
    if (open)
        return QVector<quint32>();

    const int rows = bottom - top + 1;
    const qint64 bits = qint64(right - left + 1) * rows;
    QVector<quint32> mask(int((bits + 31) / 32), 0u);
    for (int column = 0; column <= right - left; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (marks.test(index(left + column, top + row))) {
                const qint64 bit = qint64(column) * rows + row;
                mask[int(bit >> 5)] |= 1u << (bit & 31);
            }
        }
    }
    area = QRect(QPoint(left, top), QPoint(right, bottom));
    return mask;
}

} // namespace zt
