#pragma once
// The ellipse of an "ellipse" row: the rectangle item with an elliptic outline,
// a bevel join, no measurement labels, and centre snapping at the release.

#include "common/geometry/snapping.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/shapes/antialiasshapes.h"

#include <QObject>

class QMenu;

namespace zt {

class EllipseItem : public QObject, public AntialiasEllipse, public GraphicsFileItem, public SnapShape {
    Q_OBJECT
public:
    EllipseItem(QGraphicsView *view, const FileItem &row);
    ~EllipseItem() override;

    Kind snapKind() const override { return Ellipse; }

    void fillAt(double x, double y, const QColor &colour) override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QPainterPath shape() const override;
    void applyRow(const FileItem &row, bool write) override;

    static void applyRowTo(const FileItem &row, EllipseItem *item, bool write);
    static void editPropDialog(FileItem row, EllipseItem *item);

    // Built the first time it is asked for (a page builds hundreds of shapes
    // whose menus are never opened).
    QMenu *contextMenu();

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
    QMenu *m_menu = nullptr;
};

} // namespace zt
