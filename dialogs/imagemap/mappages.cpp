/*
 * Converts the page regions of an exercise map to the preference text and back to rectangles, and
 * words the warning about shrunk boxes. pagesPreferenceText() writes corner coordinates in the
 * form that pageRectsFromPreference() reads. All functions are pure text work without shared
 * state.
 */
#include "dialogs/imagemap/mappages.h"

#include <QCoreApplication>
#include <QStringList>

namespace zt {

QList<QRect> pageRectsFromPreference(const QString &text, int width, int height)
{
    QList<QRect> rects;
    for (const QString &part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList fields = part.split(QLatin1Char(','));
        QList<int> values;
        bool good = true;
        for (const QString &field : fields) {
            bool ok = false;
            const int value = field.toInt(&ok, 10);
            if (!ok || value < 0) {
                good = false;
                break;
            }
            values << value;
        }
        // A bad part is dropped as a whole and the next one is still read: "1,2,x,4|0,0,50,40"
        // yields one rectangle.
        if (!good || values.size() != 4)
            continue;
        const int x1 = values.at(0), y1 = values.at(1), x2 = values.at(2), y2 = values.at(3);
        // A QRect built from two points includes both corners, so (0,0)-(50,40) reports width()
        // 51. Read the stored x2 and y2 with right() and bottom().
        if (x1 < x2 && x2 <= width && y1 < y2 && y2 <= height)
            rects << QRect(QPoint(x1, y1), QPoint(x2, y2));
    }
    return rects;
}

QString pagesPreferenceText(const QList<ImageMapTextRegion> &regions)
{
    QString text;
    for (const ImageMapTextRegion &region : regions) {
        if (region.kind != 1)
            continue;
        for (const Cycle &cycle : region.cycles) {
            if (cycle.points.size() != 4)
                continue;
            // Taking the extremes makes the order of the points irrelevant: (50,40), (10,40),
            // (10,10), (50,12) gives "10,10,50,40".
            int left = cycle.points.first().x(), right = left;
            int top = cycle.points.first().y(), bottom = top;
            for (const QPoint &p : cycle.points) {
                left = qMin(left, p.x());
                right = qMax(right, p.x());
                top = qMin(top, p.y());
                bottom = qMax(bottom, p.y());
            }
            if (left >= right || top >= bottom)
                continue;
            if (!text.isEmpty())
                text += QLatin1Char('|');
            text += QStringLiteral("%1,%2,%3,%4").arg(left).arg(top).arg(right).arg(bottom);
        }
    }
    return text;
}

QString shrunkBoxesText(int count)
{
    if (count <= 0)
        return QString();
    if (count == 1)
        return QCoreApplication::translate("ImageMapDialog", "1 políčko bylo zmenšeno tak, že z něj přečnívá ven obrázek.");
    // Czech uses one plural for 2 to 4 and another from 5 on, hence "3 políčka" but "7 políček".
    if (count <= 4)
        return QCoreApplication::translate("ImageMapDialog",
                                           "%1 políčka byla zmenšena tak, že z nich přečnívají ven obrázky.")
            .arg(count);
    return QCoreApplication::translate("ImageMapDialog", "%1 políček bylo zmenšeno tak, že z nich přečnívají ven obrázky.")
        .arg(count);
}

} // namespace zt
