#pragma once
// The display base of stored items whose content is one picture drawn by a
// hosted widget (image items, animated pictures, stored free-hand drawings,
// games shown as icons). It picks the picture file for the size shown (normal,
// high-resolution or low-resolution copy), draws it in the device pixels of the
// view so it stays sharp at every zoom, scales it in the background while the
// old picture is shown stretched, shows a translucent placeholder or, while a
// download is pending, the hatch, and turns clicks into the item's script, web
// link, image-map action or detail window.

#include "document/regions/imagemapregion.h"
#include "scene/items/graphicsproxywidgetfileitem.h"

#include <QImage>
#include <QWidget>

class QPainterPath;

namespace zt {

class GraphicsFileProxyImageItem;

// The picture's widget: it holds the size the picture is shown at in device
// pixels (the item paints the picture itself, the widget is not hosted) and,
// rendered on its own, paints through the item.
class GraphicsFileProxyImageItemW : public QWidget {
    Q_OBJECT
public:
    explicit GraphicsFileProxyImageItemW(GraphicsFileProxyImageItem *owner);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GraphicsFileProxyImageItem *m_owner;
};

class GraphicsFileProxyImageItem : public GraphicsProxyWidgetFileItem {
    Q_OBJECT
public:
    GraphicsFileProxyImageItem(QGraphicsView *view, const FileItem &row, bool withoutRotationEntry);
    ~GraphicsFileProxyImageItem() override;

    // Display states.
    enum { ShowsPlaceholder = -1, ShowsPicture = 0, ShowsDownloadHatch = 1 };

    // Image items may be scaled in the background (off during a resize drag).
    static bool backgroundScalingPermitted;

    void setImage(const QImage &image);
    void invalidateScaledImage();
    void resizeToWidth(int width);
    bool dropOnImageMaps(const QPointF &scenePos);
    void paintImage(QPainter *painter, const QRect &exposed);
    void setScaledImage(const QImage &image);
    void updateImageScale(bool *pending, bool force);

    // The picture at file resolution, loaded on first use and upgraded when it
    // is too small for the wanted size.
    QImage ensureImage(bool *pending, int wantWidth, int wantHeight, bool anyDimension, bool allowHighRes);
    // Items without a picture file: the fill-tool bitmap or the default image.
    QImage itemImage(bool *pending, int wantWidth, int wantHeight, bool anyDimension, bool allowHighRes);
    // The path of the loaded file at the best resolution, or empty after
    // telling the user why.
    QString loadedImageFileForEdit();
    void editImageMapsOf(bool exercise);

    void resizeTo(int width, int height) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void addTypeMenuEntries() override;
    void doAction(bool force) override;
    void adaptToZoom() override;
    // The fill tool on the picture at the widget point (x, y); the filled
    // bitmap is kept by the window with an undo step.
    void fillAt(double x, double y, const QColor &colour) override;
    void updateToolTip() override;
    void applyRow(const FileItem &row, bool write) override;
    QPainterPath shape() const override;
    QPainterPath opaqueArea() const override;
    QMenu *prepareContextMenu() override;

    virtual void updateTypeMenuEntries();
    virtual QString pictureSource() const;
    bool hasNoPicture() const override;
    void setImageMaps(const QList<Region> &maps) override;
    virtual QImage defaultImage() const;

    // Image-map coordinates: a point (x, y) of the item is the picture point
    // (x / scaleX + offsetX, y / scaleY + offsetY).
    double imageMapScaleX = 1;
    double imageMapScaleY = 1;
    double imageMapOffsetX = 0;
    double imageMapOffsetY = 0;
    QList<Region> imageMaps;
    const QList<Region> *hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                      double *offsetY) const override;

    QImage picture() const { return m_picture; }
    signed char pictureLevel() const { return m_level; }
    // The picture file's own size.
    QSizeF naturalSize() const override { return QSizeF(m_naturalWidth, m_naturalHeight); }
    // A picture dragged by a corner keeps the picture's proportions unless
    // Shift is held.
    int resizeAspectMode() const override { return 2; }
    int displayState() const { return m_displayState; }
    QImage displayPicture() const { return m_displayPicture; }
    QWidget *pictureWidget() const { return m_widget; }
    int pressState() const { return m_pressState; }

public slots:
    void editImageMaps();
    void hoverLeavedSlot();
    void editHref();
    void editItemRestrSlot();
    void allowRotationSlot();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

    // Whether the last adaptToZoom showed the item's picture, nothing of it
    // pending (its sharp copy may still be on its way).
    bool pictureShownByLastAdapt() const { return m_adaptedShown; }

    // Set by subclasses once their own entries are in the kept menu.
    bool m_typeEntriesAppended = false;
    QImage m_picture;
    signed char m_level = 0;
    int m_naturalWidth = -1;
    int m_naturalHeight = -1;

private:
    bool buildHitShape() const;
    // The picture's size in device pixels: the widget's and the item's.
    void setPictureSize(const QSize &size);
    double viewZoom() const;
    void applyTransformForZoom(double zoom);
    QImage noPictureImage() const;
    void runClickScript();

    QString m_failedSizePath;
    bool m_withoutRotationEntry;
    bool m_adapting = false;
    bool m_adaptedShown = false;
    // The picture cache's request for the sharp copy at the shown size (0: none).
    quint64 m_scaleTicket = 0;
    int m_pressState = 0;
    int m_displayState = ShowsPlaceholder;
    QImage m_displayPicture;
    bool m_tabletMode = false;
    mutable QPainterPath *m_hitShape = nullptr;
    mutable int m_hitShapeWidth = -1;
    mutable int m_hitShapeHeight = -1;
    mutable bool m_fullyOpaque = false;
    QAction *m_rotationAction = nullptr;
    GraphicsFileProxyImageItemW *m_widget = nullptr;
};

// Applies an edited row to an image-like item (with write, also the changed
// columns to the document); item may be null.
void applyImageRow(const FileItem &row, GraphicsFileItem *item, bool write);

// Opens an item's web link: web pages and mail in the desktop's handler, files
// only from inside the media folder (in the program's browser), anything else
// after asking. Whether it was opened.
bool openItemLink(const QString &href, bool home);

} // namespace zt
