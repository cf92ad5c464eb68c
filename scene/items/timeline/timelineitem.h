#pragma once
// The picture strip of a "timeline" row: one large picture shown at its own
// zoom inside a fixed box, scrolled with scroll bars, the wheel or by
// dragging, zoomed with two buttons that appear while the mouse is over it.
// Its image-map regions take clicks and drops; the pen, the highlighter and
// the eraser draw into a drawing layer over the picture (kept per item id
// while the document is open, never stored), and the fill tool fills the
// layer where it is painted and the picture elsewhere. The strip is laid out
// in view pixels and scaled back, so the picture stays sharp at every zoom.

#include "common/pictures/scalecase.h"
#include "document/regions/imagemapregion.h"
#include "scene/items/graphicsproxywidgetfileitem.h"

#include <QAbstractScrollArea>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPointer>

class QPainter;

namespace zt {

class TimeLineItem;

class TimeLineItemBut : public QGraphicsPixmapItem {
public:
    TimeLineItemBut(TimeLineItem *owner, int direction);
    int direction() const { return m_direction; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    TimeLineItem *m_owner;
    int m_direction; // 0 zoom in, 1 zoom out
};

class TimeLineItemASA : public QAbstractScrollArea {
public:
    explicit TimeLineItemASA(TimeLineItem *owner);
    // The owner is going: nothing reaches it from here on.
    void release() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TimeLineItem *m_owner;
};

class TimeLineItemScale : public ScaleCase {
public:
    TimeLineItemScale(const QImage &source, const QSize &size, TimeLineItem *owner, QImage *target);

protected:
    void imageScaled() override;

private:
    TimeLineItem *m_owner;
    QImage *m_target;
};

class TimeLineItem : public GraphicsProxyWidgetFileItem {
    Q_OBJECT
public:
    TimeLineItem(QGraphicsView *view, const FileItem &row);
    TimeLineItem(QGraphicsView *view, const FileItem &row, const QImage &picture);
    ~TimeLineItem() override;

    QImage picture() const { return m_picture; }
    QImage loadPicture(bool *notDownloaded);
    QImage storedPicture() const;
    QImage pictureForFill(bool *notDownloaded);
    void reloadPicture();
    void applyZoomText();
    int dropOnImageMaps(const QPointF &scenePos);

    double zoomFactor() const { return m_zoom; }
    void setZoom(double factor);
    void zoomStep(int direction);
    double offsetX() const { return m_offsetX; }
    double offsetY() const { return m_offsetY; }
    double scaleX() const { return m_scaleX; }
    int scrollable() const { return m_scrollable; }
    QSize displayedSize() const { return m_displayedSize; }
    QSize widgetSize() const { return QSize(m_widgetWidth, m_widgetHeight); }
    QRect pictureRect() const { return m_pictureRect; }
    bool isFitMode() const { return hasNoImagePath(); }
    bool showsPicture() const { return m_displayed != nullptr; }
    const QImage *drawLayer() const { return m_layer; }
    const QImage &zoomedLayer() const { return m_zoomedLayer; }
    TimeLineItemBut *zoomInButton() const { return m_zoomIn; }
    TimeLineItemBut *zoomOutButton() const { return m_zoomOut; }
    // The picture pixel under a point of the item.
    QPoint picturePoint(const QPointF &itemPoint) const;
    // The image maps as the picture lies in the box now (zoom and scroll).
    const QList<Region> *hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                      double *offsetY) const override;

    // The image-map regions of the picture, read at set-up.
    QList<Region> imageMaps;
    void setImageMaps(const QList<Region> &maps) override { imageMaps = maps; }

    QRectF boundingRect() const override;
    void resizeTo(int width, int height) override;
    void addTypeMenuEntries() override;
    void doAction(bool force) override;
    void adaptToZoom() override;
    void refresh() override { adaptToZoom(); }
    void fillAt(double x, double y, const QColor &colour) override;
    bool hasNoImagePath() const;
    void applyRow(const FileItem &row, bool write) override;
    void updateToolTip() override;

    // Called by the hosted scroll area and the scaling jobs.
    void paintPicture(QPainter &painter, const QRect &rect);
    void scrollBarsMoved();
    void scaleDone(TimeLineItemScale *job);

public slots:
    void edit();
    void editImageMaps();
    void editProp();

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void setUpWidget();
    void applyScrollBarFlags();
    void layoutPicture();
    void layoutLayer();
    void ensureDrawLayer();
    void closeLayerPainters();
    void drawPictureRect(QPainter &painter, const QImage &full, const QImage &zoomed, const QRect &clip, int sx,
                         int sy);
    void clickAt(QGraphicsSceneMouseEvent *event);
    bool paintPress(QGraphicsSceneMouseEvent *event, int tool);
    void paintMove(QGraphicsSceneMouseEvent *event);
    int visibleWidth() const;
    int visibleHeight() const;
    void withdraw(TimeLineItemScale *&job);
    bool isLargeDisplay(const QSize &size) const;
    bool inCurrentView() const;

    QImage m_picture;
    QSize m_displayedSize{-1, -1};
    QImage m_zoomed;
    QImage m_fitted;
    double m_zoom = 1;
    QPointF m_panPress;
    double m_panOffsetX = 0;
    double m_panOffsetY = 0;
    bool m_panning = false;
    TimeLineItemBut *m_zoomIn = nullptr;
    TimeLineItemBut *m_zoomOut = nullptr;
    bool m_adapting = false;
    bool m_layingOut = false;
    int m_widgetWidth = 0;
    int m_widgetHeight = 0;
    const QImage *m_displayed = nullptr;
    bool m_notDownloaded = false;
    int m_scrollable = 0;
    int m_hValue = 0;
    int m_vValue = 0;
    QRect m_pictureRect{0, 0, 0, 0};
    QImage *m_layer = nullptr;
    QImage m_zoomedLayer;
    QPainter *m_layerPainter = nullptr;
    QPainter *m_zoomedLayerPainter = nullptr;
    int m_pressMode = 0;
    double m_eraserWidth = 0;
    QPointF m_hover{-1, -1};
    QPointF m_lastPaintPoint;
    bool m_laidOutOnce = false;
    TimeLineItemScale *m_pictureJob = nullptr;
    TimeLineItemScale *m_layerJob = nullptr;
    bool m_largeCopying = false;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_offsetX = 0;
    double m_offsetY = 0;
    TimeLineItemASA *m_area = nullptr;
};

// The picture of the strip with that id: the live strip's on the window's page,
// else loaded from the given values.
QImage timelinePictureById(int id, bool home, const QString &path, const QString &author, bool *notDownloaded);
// Edits the strip's picture in the painter: the live strip's edit() when it is
// on the window's page, else the picture as above, stored with an undo step.
void editTimelinePicture(int id, const QString &author, const QString &type, const QString &path,
                         const QString &prevImg, bool home);

} // namespace zt
