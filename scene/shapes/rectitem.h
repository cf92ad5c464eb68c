#pragma once
// The rectangle of a "rect" row: drawn with anti-aliasing, moved, layered,
// locked and hidden like every stored item, with measurement labels on its
// four sides while the row's measure flag is set.

#include "common/geometry/snapping.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/shapes/antialiasshapes.h"

#include <QObject>

class QGraphicsPixmapItem;
class QMenu;

namespace zt {

class RectItem : public QObject, public AntialiasRect, public GraphicsFileItem, public SnapShape {
    Q_OBJECT
public:
    RectItem(QGraphicsView *view, const FileItem &row);
    ~RectItem() override;

    Kind snapKind() const override { return Rect; }

    void fillAt(double x, double y, const QColor &colour) override;
    void adaptToZoom() override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QPainterPath shape() const override;
    void applyRow(const FileItem &row, bool write) override;

    // Writes the changed columns of the row (write) and applies it to the item
    // (when given).
    static void applyRowTo(const FileItem &row, RectItem *item, bool write);
    // The property dialog on a row of any page; the item when it is shown.
    static void editPropDialog(FileItem row, RectItem *item);

    // Built the first time it is asked for (a page builds hundreds of shapes
    // whose menus are never opened).
    QMenu *contextMenu();
    // Left, bottom, right and top labels; empty while measure is off.
    QList<QGraphicsPixmapItem *> measureLabels() const { return m_labels; }

public slots:
    void slot_updateOverstrike();
    void editProp();
    void editScript();
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void editItemRestrSlot();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void createMeasureLabels();
    void deleteMeasureLabels();

    QMenu *m_menu = nullptr;
    QList<QGraphicsPixmapItem *> m_labels;
};

} // namespace zt
