#pragma once
// The page item that shows an SVG drawing ("svg" rows). The file becomes the
// XML document of a web view sized to the drawing's natural size; a scale transform
// stretches it to the row's width and height, so zooming and resizing never
// render the markup again. A click runs the picture's image maps or the item's
// script. While the file is being downloaded the item shows a checkerboard.

#include "document/regions/imagemapregion.h"
#include "scene/items/graphicswebviewfileitem.h"

#include <QByteArray>

class QMenu;

namespace zt {

// The text of an SVG file: the bytes up to the first zero byte, decoded by the
// encoding its XML declaration names (UTF-8 without one, or after a UTF-8 byte
// order mark); bytes that are no valid UTF-8 and name no encoding are read as
// Latin-1, as older documents wrote them.
QString svgMarkupText(const QByteArray &bytes);

class SVGItem : public GraphicsWebViewFileItem {
    Q_OBJECT
public:
    // homeState: which media folder holds the file (-1 not determined yet, 0
    // the document's folder, any other value the home copy).
    SVGItem(QGraphicsView *view, const FileItem &row, int homeState);
    ~SVGItem() override;

    void loadSvg();
    // Sizes the view to the drawing's natural size (the size of the document's
    // root SVG element); false when the document is no drawing or the XML
    // parser refused it.
    bool fitToSvgSize();
    // Stretches the view to the row's width and height.
    void scaleToRowSize();
    // A drop of another item at the scene point onto the picture's drop regions.
    bool dropOnImageMaps(const QPointF &scenePos);

    // The resize handles give the row its new size, which the drawing is
    // stretched to; a corner keeps the drawing's proportions unless Shift is
    // held.
    bool resizesInPixels() const override { return true; }
    QSizeF naturalSize() const override { return boundingRect().size(); }
    int resizeAspectMode() const override { return 2; }
    void resizeToPixels(int newWidth, int newHeight) override;

    void applyRow(const FileItem &row, bool write) override;
    void updateToolTip() override;
    void refresh() override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;

    bool isDownloadPending() const { return m_downloadPending; }
    int homeState() const { return m_homeState; }
    void setHomeState(int state) { m_homeState = state; }
    int pressState() const { return m_pressState; }
    QMenu *contextMenu() const { return m_menu; }

    QList<Region> imageMaps;
    void setImageMaps(const QList<Region> &maps) override { imageMaps = maps; }
    // The image maps over the drawing for the hover outline, in the drawing's
    // own units (scale 1, no offset).
    const QList<Region> *hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                      double *offsetY) const override;

public slots:
    void hoverLeavedSlot();
    void editProp();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void editScript();

protected:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    // A file that does not render (or a drawing that navigated away): the
    // item's empty view at the row's size, as for a file that is missing.
    void showNothing();

    QMenu *m_menu = nullptr;
    // The item itself is putting markup into the page; any other load is the
    // drawing's own navigation.
    bool m_settingMarkup = false;
    bool m_navigatedAway = false;
    // The drawing is shown inside an HTML page (one without its namespace).
    bool m_htmlMarkup = false;
    int m_pressState = 0;
    bool m_downloadPending = false;
    int m_homeState = -1;
};

// Stores an edited row (with write, the changed position, size, angle and
// layer) and applies it to the live item when there is one.
void applySvgRow(const FileItem &row, SVGItem *item, bool write);

} // namespace zt
