/*
 * Joins several scaled and rotated pictures into one transparent ARGB canvas and carries their map
 * regions into its pixels. A first pass reads only the picture sizes and gathers the page box they
 * cover and the highest resolution. The canvas size and a single page-to-canvas scale follow from
 * these, and a second pass loads and draws the pictures. The matrix that places a picture also
 * carries its regions, extended by the reference and shown-size scales, so picture and regions
 * stay aligned.
 */
#include "document/files/joinimages.h"

#include "common/geometry/fitsize.h"
#include "common/pictures/imagesize.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <set>

namespace zt {

namespace {

QString joinimagesText(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// |cos| and |sin| of the rotation; whole-degree angles are reduced first, so
// multiples of 90 degrees come out exact.
void joinimagesCosSin(double rotation, long double &c, long double &s)
{
    const long double degree = 3.14159265358979323846264338327950288L / 180;
    const long double theta = std::fabs((long double)rotation);
    if (theta == std::floor(theta)) {
        // Both absolute values repeat every 180 degrees. For 270 the rest is 90, so c = sin(0) = 0
        // and s = cos(0) = 1 exactly, where cos of a rounded pi/2 would leave a tiny remainder
        // that the later ceil turns into an extra unit.
        const long double rest = std::fmod(theta, 180.0L);
        if (rest >= 90) {
            c = std::sin((rest - 90) * degree);
            s = std::cos((rest - 90) * degree);
        } else {
            c = std::cos(rest * degree);
            s = std::sin(rest * degree);
        }
    } else {
        c = std::fabs(std::cos(theta * degree));
        s = std::fabs(std::sin(theta * degree));
    }
}

// Lowest layer first; within a layer the first entry of the list, then the
// others from the last back to the second.
QList<JoinImageEntry *> joinimagesDrawingOrder(const QList<JoinImageEntry *> &entries)
{
    QList<JoinImageEntry *> byLayer = entries;
    // The sort must be stable, because the place in the list decides the order within a layer: A,
    // B, C, D on one layer come out as A, D, C, B, which leaves B on top.
    std::stable_sort(byLayer.begin(), byLayer.end(),
                     [](const JoinImageEntry *a, const JoinImageEntry *b) { return a->layer < b->layer; });
    QList<JoinImageEntry *> order;
    for (int i = 0; i < byLayer.size();) {
        int end = i;
        while (end < byLayer.size() && byLayer.at(end)->layer == byLayer.at(i)->layer)
            ++end;
        order.append(byLayer.at(i));
        for (int j = end - 1; j > i; --j)
            order.append(byLayer.at(j));
        i = end;
    }
    return order;
}

// The entries from the top of the page down (then left to right) number their
// distinct item-group values on through one counter.
void joinimagesNumberGroups(const QList<JoinImageEntry *> &entries)
{
    QList<JoinImageEntry *> byPlace = entries;
    std::stable_sort(byPlace.begin(), byPlace.end(), [](const JoinImageEntry *a, const JoinImageEntry *b) {
        return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
    int next = 1;
    for (JoinImageEntry *entry : byPlace) {
        // The set drops duplicates and gives ascending order: groups 7, 3, 7 on the topmost entry
        // become 3 -> 1 and 7 -> 2, and the next entry goes on from 3.
        std::set<int> groups;
        for (const Region &region : entry->imageMaps) {
            for (const RegionAction &action : region.actions) {
                if (action.group != 0)
                    groups.insert(action.group);
            }
        }
        entry->groupRenumbering.clear();
        for (int group : groups)
            entry->groupRenumbering.insert(group, next++);
    }
}

} // namespace

QImage joinImages(QString &error, QRect &covered, QList<Region> &imageMaps, QSize &shownSize,
                  const QSize &pageSize, const QList<JoinImageEntry *> &entries)
{
    if (entries.isEmpty()) {
        error = joinimagesText("Prázdný seznam");
        return QImage();
    }

    // The box on the page that every rotated picture covers, and the best
    // resolution (source pixels per page unit). The sizes are worked out in long
    // double, as the program has always computed them.
    int boxLeft = 0;
    int boxRight = 0;
    long double boxTop = 0;
    long double boxBottom = 0;
    long double resolution = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const JoinImageEntry *entry = entries.at(i);
        // The size comes from the file and is checked before the divisions below, which need a
        // width and a height above zero.
        const QSize source = readImageSize(entry->path);
        if (source.width() < 1 || source.height() < 1) {
            error = joinimagesText("Nepodařilo se zjistit velikost obrázku %1").arg(entry->path);
            return QImage();
        }
        if (entry->width < 1) {
            error = joinimagesText("Šířka obrázku nemůže být %1").arg(entry->width);
            return QImage();
        }
        const long double w = entry->width;
        const long double h = w * source.height() / source.width();
        resolution = qMax(resolution, (long double)source.width() / w);
        long double c = 1;
        long double s = 0;
        joinimagesCosSin(entry->rotation, c, s);
        // b and v are how far the rotated picture's bounding box reaches beyond the unrotated one
        // on each side, and may be negative. A 200 x 100 picture turned by 90 degrees has b = -50
        // and v = 50: 50 narrower at the left and right, 50 taller above and below.
        const int b = int(std::ceil((w * c + h * s - w) / 2));
        const long double v = (w * s + h * c - h) / 2;
        const int left = entry->left - b;
        const int right = entry->left + entry->width + b;
        // Rounding v up here keeps the top a whole number, so the later conversion of boxTop to
        // int loses nothing; the bottom keeps its fraction.
        const long double top = entry->top - std::ceil(v);
        const long double bottom = entry->top + h + v;
        // The first entry sets the box outright, since merging with the zero start values would
        // pull the page origin into it.
        if (i == 0) {
            boxLeft = left;
            boxRight = right;
            boxTop = top;
            boxBottom = bottom;
        } else {
            boxLeft = qMin(boxLeft, left);
            boxRight = qMax(boxRight, right);
            boxTop = qMin(boxTop, top);
            boxBottom = qMax(boxBottom, bottom);
        }
    }
    const int boxWidth = boxRight - boxLeft;
    const long double boxHeight = boxBottom - boxTop;

    // The canvas: the best resolution within the image size limit.
    const QSize limit = maxImageSize();
    if (boxHeight * resolution > limit.height())
        resolution = limit.height() / boxHeight;
    int n = int(qMin((long double)limit.width(), std::ceil(resolution * boxWidth)));
    int canvasHeight = 0;
    // Rounding the width up can push the height past the limit again, so the width steps down
    // until it fits. With a height limit of 1000 and a 300 x 700 box, n starts at 429, which gives
    // 1001, and 428 gives 999.
    for (; n >= 1; --n) {
        canvasHeight = int(std::ceil(boxHeight * n / boxWidth));
        if (canvasHeight <= limit.height())
            break;
    }
    int canvasWidth = n;
    long double scale = (long double)n / boxWidth;  // canvas pixels per page unit
    // The box is so tall and narrow that even one pixel of width would exceed the height limit;
    // the scale then comes from the height alone.
    if (n < 1) {
        canvasWidth = 1;
        canvasHeight = limit.height();
        scale = limit.height() / boxHeight;
    }
    const QSize canvasSize(canvasWidth, canvasHeight);
    shownSize = canvasSize;
    if (canvasWidth > pageSize.width() || canvasHeight > pageSize.height())
        shownSize = fitSize(canvasWidth, canvasHeight, pageSize.width(), pageSize.height());
    // The two axes have ratios of their own because the shown size is in whole pixels and may not
    // keep the canvas proportions exactly.
    const QTransform toShown = QTransform::fromScale(double(shownSize.width()) / canvasWidth,
                                                     double(shownSize.height()) / canvasHeight);

    joinimagesNumberGroups(entries);
    imageMaps.clear();

    QImage canvas(canvasSize, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double k = double(scale);
    for (const JoinImageEntry *entry : joinimagesDrawingOrder(entries)) {
        const QImage picture(entry->path);
        if (picture.width() < 1 || picture.height() < 1) {
            painter.end();
            // Regions of entries already drawn are dropped, so a failure hands back none.
            imageMaps.clear();
            error = joinimagesText("Nepodařilo se načíst obrázek %1").arg(entry->path);
            return QImage();
        }
        const double w = entry->width;
        const double q = w / picture.width();
        const double shownHeight = q * picture.height();
        QTransform rotation;
        rotation.rotate(entry->rotation);
        // Qt applies the leftmost factor first: source pixels to page units, the centre to the
        // origin, page units to canvas pixels, the rotation, then the move to the final centre.
        // Rotating before that move is what turns the picture about its own centre. With k = 2,
        // left 50, boxLeft 0 and w 200, the centre lands at x = 300.
        const QTransform drawing =
            QTransform::fromScale(q, q) * QTransform::fromTranslate(-w / 2, -shownHeight / 2)
            * QTransform::fromScale(k, k) * rotation
            * QTransform::fromTranslate(k * (entry->left - boxLeft + w / 2),
                                        k * double(entry->top - boxTop + (long double)shownHeight / 2));
        painter.setTransform(drawing);
        painter.drawImage(0, 0, picture);

        // Stays the identity when no reference size is set. With a reference width of 400 and a
        // drawn picture 1600 wide, x = 100 in the map becomes 400 in the picture before the
        // drawing matrix applies.
        QTransform reference;
        if (entry->referenceWidth > 0 && entry->referenceHeight > 0)
            reference = QTransform::fromScale(double(picture.width()) / entry->referenceWidth,
                                              double(picture.height()) / entry->referenceHeight);
        const QTransform toMap = reference * drawing * toShown;
        for (const Region &region : entry->imageMaps) {
            Region carried = region;
            carried.transformCycles(toMap);
            imageMaps.append(carried);
        }
    }
    painter.end();

    covered = QRect(boxLeft, int(boxTop), boxWidth, int(std::ceil(boxHeight)));
    error = QString();
    return canvas;
}

} // namespace zt
