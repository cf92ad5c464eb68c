#pragma once
// The line of a "line" row: a segment from the item position (left, top) along
// the vector (width, height), which may point anywhere, so a line drawn right to
// left keeps its direction. Coloured by its pen, recoloured by the fill tool,
// with one measurement label at its middle while the row's measure flag is set.

#include "common/geometry/snapping.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/shapes/antialiasshapes.h"

#include <QObject>

class QGraphicsPixmapItem;
class QMenu;

namespace zt {

class LineItem : public QObject, public AntialiasLine, public GraphicsFileItem, public SnapShape {
    Q_OBJECT
public:
    LineItem(QGraphicsView *view, const FileItem &row);
    ~LineItem() override;

    Kind snapKind() const override { return Line; }

    void fillAt(double x, double y, const QColor &colour) override;
    void adaptToZoom() override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    QPainterPath shape() const override;
    void applyRow(const FileItem &row, bool write) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Writes the changed columns of the row (write) and applies it to the item
    // (when given).
    static void applyRowTo(const FileItem &row, LineItem *item, bool write);
    // Runs the property dialog on the row and applies what was accepted; the
    // item when the row's page is shown, else null (the content lists).
    static void editPropDialog(FileItem row, LineItem *item);
    // The press action; the page scene also hands it double-clicks on lines,
    // which it only accepts.
    void pressAction(QGraphicsSceneMouseEvent *event);

    QMenu *contextMenu() const { return m_menu; }
    QGraphicsPixmapItem *measureLabel() const { return m_label; }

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

private:
    void createMeasureLabel();
    void deleteMeasureLabel();

    QMenu *m_menu = nullptr;
    QGraphicsPixmapItem *m_label = nullptr;
};

} // namespace zt
