#pragma once
// A point of a "point" row: a 9 x 9 cross in the row's pen colour, centred on
// (left, top), the same size on the screen at every zoom and never turned.

#include "common/geometry/snapping.h"
#include "scene/items/graphicsfileitem.h"

#include <QGraphicsPixmapItem>
#include <QObject>

class QMenu;

namespace zt {

class PointItem : public QObject, public QGraphicsPixmapItem, public GraphicsFileItem, public SnapShape {
    Q_OBJECT
public:
    PointItem(QGraphicsView *view, const FileItem &row);
    ~PointItem() override;

    Kind snapKind() const override { return Point; }

    void fillAt(double x, double y, const QColor &colour) override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void applyRow(const FileItem &row, bool write) override;

    // Takes the colour and redraws the cross; writes nothing.
    void setColor(const QColor &colour);
    QColor color() const { return m_colour; }

    static void applyRowTo(const FileItem &row, PointItem *item, bool write);
    // Runs the property dialog on the row and applies what was accepted; the
    // item when the row's page is shown, else null (the content lists).
    static void editPropDialog(FileItem row, PointItem *item);

    QMenu *contextMenu() const { return m_menu; }

public slots:
    void slot_updateOverstrike();
    void editProp();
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

private:
    void drawCross();

    QMenu *m_menu = nullptr;
    QColor m_colour;
};

} // namespace zt
