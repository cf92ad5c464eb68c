#pragma once
// The display base of stored items shown as an icon or as a picture rendered
// into a pixmap (audio, video, notes, jumps, scripts, links, albums, embedded
// documents, formulas, ...). It shows the item's icon, its picture, or the
// hatch while the picture downloads, re-scales in the background when the zoom
// changes (the old pixmap shown stretched meanwhile), and turns clicks into the
// item's script, web link, image-map action or item action.

#include "common/pictures/scalecase.h"
#include "document/regions/imagemapregion.h"
#include "scene/items/graphicsfileitem.h"

#include <QGraphicsPixmapItem>
#include <QObject>

class QMenu;

namespace zt {

class GraphicsFilePixmapItem;

// The background scaling of one icon item's picture.
class GraphicsPixmapItemScale : public ScaleCase {
    Q_OBJECT
public:
    GraphicsPixmapItemScale(const QImage &source, const QSize &target, Qt::TransformationMode mode,
                            GraphicsFilePixmapItem *item, int pictureWidth, int pictureHeight);

protected:
    void imageScaled() override;

private:
    GraphicsFilePixmapItem *m_item;
    int m_pictureWidth;
    int m_pictureHeight;
};

class GraphicsFilePixmapItem : public QObject, public QGraphicsPixmapItem, public GraphicsFileItem {
    Q_OBJECT
public:
    GraphicsFilePixmapItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~GraphicsFilePixmapItem() override;

    // The transformation of new jobs: smooth, fast during a resize drag.
    static Qt::TransformationMode scalingMode;

    // Shows this symbol while the item names no picture file (until a new
    // picture file is set with invalidateScaledPixmap).
    void setIconPixmap(const QPixmap &pixmap);
    void invalidateScaledPixmap();
    void resizeToWidth(int width);
    void resizeTo(int width, int height);
    QPixmap sourcePixmap(bool *notLoaded, int targetWidth);
    QPixmap iconPixmap() const;
    bool dropOnImageMaps(const QPointF &scenePos);
    void applyScaledPixmap(const QPixmap &pixmap, int pictureWidth, int pictureHeight);
    void prepareGeometryChangePublic() { prepareGeometryChange(); }

    void doAction(bool force) override;
    virtual QPixmap picturePixmap(bool *notLoaded, int targetWidth);
    void adaptToZoom() override;
    // The fill tool on the picture at the item point (x, y); the filled bitmap
    // is kept by the window with an undo step.
    void fillAt(double x, double y, const QColor &colour) override;
    void updateToolTip() override;
    void applyRow(const FileItem &row, bool write) override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    virtual void addTypeMenuEntries();
    virtual QString pictureSource() const;
    bool hasNoPicture() const override;
    void setImageMaps(const QList<Region> &maps) override;
    virtual QPixmap defaultIcon() const;

    // Builds the kept menu on the first call and refreshes its check marks.
    QMenu *prepareContextMenu();

    double imageMapScaleX = 1;
    double imageMapScaleY = 1;
    double imageMapOffsetX = 0;
    double imageMapOffsetY = 0;
    QList<Region> imageMaps;
    const QList<Region> *hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                      double *offsetY) const override;

    int pressState() const { return m_pressState; }
    GraphicsPixmapItemScale *pendingScaleJob() const { return m_job; }

public slots:
    // The image map editor over the item's picture.
    void editImageMaps();
    void slot_updateOverstrike();
    void editHref();
    void editScript();
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void setIsDeact();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void editItemRestrSlot();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

    QMenu *m_menu = nullptr;
    bool m_typeEntriesAdded = false;
    QPixmap m_picture;

private:
    // The symbol setIconPixmap gave, in place of the kind's own.
    QPixmap m_iconOverride;
    // The row's script for a click, after a double click without the frame.
    void runClickScript();

    QAction *m_deactivateAction = nullptr;
    bool m_adapting = false;
    GraphicsPixmapItemScale *m_job = nullptr;
    int m_pressState = 0;
};

// The picture of an item's file as a pixmap (see loadItemImage); notLoaded: a
// download of it was queued.
QPixmap loadItemPicture(bool *notLoaded, int pageId, int itemId, bool home, const QString &path,
                        const QString &author);

} // namespace zt
