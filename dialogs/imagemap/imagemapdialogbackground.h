#pragma once
// The picture under the image map editor's regions. Its widget paints only the
// exposed part, cut out of the full-resolution picture and scaled in advance to
// the zoom, so a large scan stays sharp and cheap to paint at any zoom.

#include <QGraphicsProxyWidget>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace zt {

class ImageMapDialogBackgroundW : public QWidget {
public:
    explicit ImageMapDialogBackgroundW(const QImage *image);

    double zoomVal = 1.0;
    const QImage *image;

    // The part of the picture the exposed rectangle shows and the size it is
    // scaled to; false when nothing is painted.
    bool exposedPart(const QRect &exposed, QRect &copied, QSize &scaled) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ImageMapDialogBackground : public QGraphicsProxyWidget {
public:
    explicit ImageMapDialogBackground(const QImage *image);
    void setZoom(double zoom);
    ImageMapDialogBackgroundW *widgetPart() const { return m_widget; }

private:
    ImageMapDialogBackgroundW *m_widget;
};

} // namespace zt
