/*
 * Paints a picture as the backdrop of a graphics scene, working out only the part that needs
 * repainting. A plain widget does the drawing, and a scene item wraps it and passes on the zoom
 * factor. For each paint event the exposed rectangle is converted to picture pixels, that piece is
 * copied out, scaled smoothly to its size at the current zoom and drawn back into the exposed
 * rectangle. A step that fails ends the paint event with nothing drawn.
 */
#include "dialogs/imagemap/imagemapdialogbackground.h"

#include "config/debuglog.h"
#include "dialogs/imagemap/cycleclipping.h"
#include "dialogs/imagemap/imagemapdialog.h"

#include <QLocale>
#include <QPaintEvent>
#include <QPainter>

namespace zt {

// Keeps the pointer, not a copy of the picture, and reads through it at each paint, so the picture
// must stay alive as long as the widget can be painted.
ImageMapDialogBackgroundW::ImageMapDialogBackgroundW(const QImage *image) : image(image)
{
    // Qt then does not fill the widget before paintEvent(), so areas that an early return skips
    // are not erased first.
    setAttribute(Qt::WA_NoSystemBackground, true);
}

namespace {

// The sizes a debug line of the painting starts with.
QString imagemapbackgroundSizes(int iW, int iH, int wW, int wH, const QRect &exposed)
{
    return QStringLiteral("iW=%1 iH=%2 wW=%3 wH=%4 rX=%5 rY=%6 rW=%7 rH=%8")
        .arg(iW)
        .arg(iH)
        .arg(wW)
        .arg(wH)
        .arg(exposed.x())
        .arg(exposed.y())
        .arg(exposed.width())
        .arg(exposed.height());
}

} // namespace

// Fills both results only when it returns true. For a picture 2000 wide in a widget 1000 wide, an
// exposed x=100, width=50 gives a copied x=200, width=100; at zoomVal 1.5 the scaled width is 75.
bool ImageMapDialogBackgroundW::exposedPart(const QRect &exposed, QRect &copied, QSize &scaled) const
{
    const int iW = image ? image->width() : 0, iH = image ? image->height() : 0;
    const int wW = width(), wH = height();
    const int rX = exposed.x(), rY = exposed.y(), rW = exposed.width(), rH = exposed.height();
    const bool debug = ImageMapDialog::debugImageMapLevel() > 0;
    const auto header = [&](const QString &what) {
        debugLog(QStringLiteral("ImageMapDialogBackgroundW::paintEvent() ") + what
                 + imagemapbackgroundSizes(iW, iH, wW, wH, exposed));
    };
    // A null picture counts as size 0 and stops here, which also keeps the divisions below from
    // dividing by zero.
    if (iW <= 0 || iH <= 0 || wW <= 0 || wH <= 0 || rW <= 0 || rH <= 0 || rX < 0 || rY < 0) {
        if (debug)
            header(QString());
        return false;
    }
    const double sx = double(iW) / wW, sy = double(iH) / wH;
    const int cX = roundHalfAway(rX * sx), cY = roundHalfAway(rY * sy);
    // Past this check at least one column and one row remain, so the clamping below cannot produce
    // an empty rectangle.
    if (cX >= iW || cY >= iH) {
        if (debug) {
            header(QString());
            debugLogRaw(QStringLiteral("cX=%1 cY=%2").arg(cX).arg(cY));
        }
        return false;
    }
    int cW = qMax(1, roundHalfAway(rW * sx)), cH = qMax(1, roundHalfAway(rH * sy));
    // Start and width are rounded separately and may overshoot by one: with 5 picture pixels over
    // 10 widget pixels, x=1, width=9 become 1 and 5, and the width is cut to 4. Only a larger
    // excess is logged.
    if (cW > iW - cX) {
        if (debug && cW > iW - cX + 1) {
            header(QStringLiteral("cW > maxW + 1  "));
            debugLogRaw(QStringLiteral("cX=%1 cY=%2 cW=%3").arg(cX).arg(cY).arg(cW));
        }
        cW = iW - cX;
    }
    if (cH > iH - cY) {
        if (debug && cH > iH - cY + 1) {
            header(QStringLiteral("cH > maxH + 1  "));
            debugLogRaw(QStringLiteral("cX=%1 cY=%2 cH=%3").arg(cX).arg(cY).arg(cH));
        }
        cH = iH - cY;
    }
    copied = QRect(cX, cY, cW, cH);
    // Uses the exposed size times the zoom, not the copied size, so the detail matches a view
    // magnified by the same factor.
    scaled = QSize(qMax(1, roundHalfAway(zoomVal * rW)), qMax(1, roundHalfAway(zoomVal * rH)));
    return true;
}

void ImageMapDialogBackgroundW::paintEvent(QPaintEvent *event)
{
    QRect copied;
    QSize scaled;
    const QRect exposed = event->rect();
    if (!exposedPart(exposed, copied, scaled))
        return;
    const int level = ImageMapDialog::debugImageMapLevel();
    // Dereferencing the picture is fine from here on, because exposedPart() has returned false for
    // a null one.
    const QString sizes = imagemapbackgroundSizes(image->width(), image->height(), width(), height(), exposed);
    const QString cut = QStringLiteral("cX=%1 cY=%2 cW=%3 cH=%4")
                            .arg(copied.x())
                            .arg(copied.y())
                            .arg(copied.width())
                            .arg(copied.height());
    QImage copy = image->copy(copied);
    if (copy.isNull() || copy.size() != copied.size()) {
        if (level > 0) {
            debugLog(QStringLiteral("ImageMapDialogBackgroundW::paintEvent() !imgCopyOK  ") + sizes);
            debugLogRaw(cut);
            debugLogRaw(QStringLiteral("paintImage: ") + ImageMapDialog::imageInfoText(*image));
            debugLogRaw(QStringLiteral("imgCopy: ") + ImageMapDialog::imageInfoText(copy));
        }
        return;
    }
    const QImage result = copy.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const bool scaledOK = !result.isNull() && result.size() == scaled;
    // Failures are logged at any level above 0, successful paints only at level 2.
    if (level > 0 && (!scaledOK || level == 2)) {
        debugLog(QStringLiteral("ImageMapDialogBackgroundW::paintEvent() ")
                 + (scaledOK ? QStringLiteral("OK  ") : QStringLiteral("!imgScaledOK  ")) + sizes);
        debugLogRaw(cut
                    + QStringLiteral(" sW=%1 sH=%2 zoomVal=%3")
                          .arg(scaled.width())
                          .arg(scaled.height())
                          .arg(QString::number(zoomVal, 'g', QLocale::FloatingPointShortest)));
        debugLogRaw(QStringLiteral("paintImage: ") + ImageMapDialog::imageInfoText(*image));
        debugLogRaw(QStringLiteral("imgCopy: ") + ImageMapDialog::imageInfoText(copy));
        debugLogRaw(QStringLiteral("imgScaled: ") + ImageMapDialog::imageInfoText(result));
    }
    // Releases the unscaled piece before drawing, as only the scaled one is still needed.
    copy = QImage();
    if (!scaledOK)
        return;
    QPainter painter(this);
    // The target is in widget coordinates, so the larger or smaller scaled image is fitted back
    // into the exposed rectangle.
    painter.drawImage(QRectF(exposed), result, QRectF(0, 0, scaled.width(), scaled.height()));
}

ImageMapDialogBackground::ImageMapDialogBackground(const QImage *image)
    : m_widget(new ImageMapDialogBackgroundW(image))
{
    // The proxy takes ownership of the widget; m_widget remains a plain pointer for setZoom().
    setWidget(m_widget);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, false);
}

// Changes the resolution of the painted pieces, not the widget's size; the update is needed
// because paintEvent() reads the factor.
void ImageMapDialogBackground::setZoom(double zoom)
{
    m_widget->zoomVal = zoom;
    m_widget->update();
}

} // namespace zt
