#pragma once
// "Detail oblasti": a picture (an area of the page, a region's picture, a found
// photo) shown enlarged in a detail window that its opener runs modally and
// deletes. Glyph texts may lie over the picture at given rectangles under a
// given transform. It remembers no geometry and leaves the main window's tool
// alone.

#include "mainwindow/previews/detail/viewdetaildialog.h"
#include "scene/items/text/svgtextconversion.h"

#include <QList>
#include <QPixmap>
#include <QTransform>

class QGraphicsPixmapItem;

namespace zt {

class ShowPixmapDetail : public ViewDetailDialog {
    Q_OBJECT
public:
    ShowPixmapDetail(const QPixmap &pixmap, const QList<SvgTextFragment> &texts = {},
                     const QTransform &textTransform = QTransform());
    ~ShowPixmapDetail() override;

    QGraphicsPixmapItem *pixmapItem() const { return m_pixmapItem; }

    // Width and view height of the window before its first show: as high as
    // the cap allows, as wide as the picture's aspect ratio gives, narrowed to
    // the free width.
    static InitialSize initialSize(double contentWidth, double contentHeight, int placementWidth,
                                   int placementHeight, int screenWidth, int screenHeight, int frameExtraWidth,
                                   int frameExtraHeight, int buttonRowHeight);

    void prepareZoom() override;

protected:
    void takeInitialSize() override;
    void fitContent(const QRectF &content, const QRect &contents) override;
    void leftMainWindow() override;

private:
    QGraphicsPixmapItem *m_pixmapItem = nullptr;
};

} // namespace zt
