/*
 * On each update request the field renders itself as a plain QLineEdit into an image, and when the
 * Base colour is valid and not white it repaints the image's white background in that colour.
 * Ordinary paint events then copy the image to the screen. A flag tells the two kinds of painting
 * apart.
 */
#include "common/widgets/lineeditbg.h"

#include "common/pictures/imagehelpers.h"

#include <QEvent>
#include <QPainter>

namespace zt {

LineEditBG::LineEditBG(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
}

QImage LineEditBG::renderCapture(bool opaqueBackground)
{
    QImage image(width(), height(), QImage::Format_RGB32);
    // render calls paintEvent; the flag sends that call to QLineEdit instead of to the stored
    // picture, which is still being made.
    capturing = true;
    QPainter painter(&image);
    if (opaqueBackground)
        painter.setBackgroundMode(Qt::OpaqueMode);
    render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    capturing = false;
    return image;
}

bool LineEditBG::event(QEvent *e)
{
    const bool handled = QLineEdit::event(e);
    if (e->type() != QEvent::UpdateRequest)
        return handled;

    const QColor base = palette().color(QPalette::Base);
    const bool opaque = base.isValid() && !(base.red() == 255 && base.green() == 255 && base.blue() == 255);
    picture = renderCapture(opaque);
    if (!opaque)
        return handled;

    const int inset = hasFrame() ? 2 : 0;
    const int left = inset;
    const int top = inset;
    // With a frame, two pixels on each side are left as rendered: a width of 100 gives columns 2
    // to 97. A framed field 4 pixels wide gives 2 to 1 and is not recoloured.
    const int right = width() - 1 - inset;
    const int bottom = height() - 1 - inset;
    if (right < left || bottom < top)
        return handled;

    const QRgb baseRgb = blendOverWhite(base.rgba());

    if (hasSelectedText()) {
        const QRgb hl = blendOverWhite(palette().color(QPalette::Highlight).rgba());
        if (hl != baseRgb) {
            const QImage second = renderCapture(false);
            // The box starts inside out, so when no pixel matches, the copy loops below do not
            // run.
            int x0 = right + 1, y0 = bottom + 1, x1 = left - 1, y1 = top - 1;
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) {
                    if (second.pixel(x, y) == hl && picture.pixel(x, y) == baseRgb) {
                        x0 = qMin(x0, x);
                        y0 = qMin(y0, y);
                        x1 = qMax(x1, x);
                        y1 = qMax(y1, y);
                    }
                }
            }
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x)
                    picture.setPixel(x, y, second.pixel(x, y));
            }
        }
    }

    // Recolour the white above the first and below the last non-white pixel of
    // each column; white inside the text (between them) stays white.
    const QRgb white = 0xFFFFFFFFu;
    for (int x = left; x <= right; ++x) {
        int y = top;
        for (; y <= bottom && picture.pixel(x, y) == white; ++y)
            picture.setPixel(x, y, baseRgb);
        // An all-white column is already filled. With rows 2 to 17 and ink from 6 to 12, rows 2 to
        // 5 and 13 to 17 are recoloured.
        if (y > bottom)
            continue;
        for (int yy = bottom; yy >= top && picture.pixel(x, yy) == white; --yy)
            picture.setPixel(x, yy, baseRgb);
    }
    return handled;
}

void LineEditBG::paintEvent(QPaintEvent *e)
{
    if (capturing) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter painter(this);
    const int w = qMin(width(), picture.width());
    const int h = qMin(height(), picture.height());
    painter.drawImage(QPoint(0, 0), picture, QRect(0, 0, w, h));
}

} // namespace zt
