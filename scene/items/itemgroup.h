#pragma once
// A stored group of page items (one row of item_groups): a Qt item group whose
// members are the group's stored items, with the group's row and the shared
// item behaviour. Its members move, hide and stack together; the group itself
// is selected, moved and released like an item.

#include "document/fileitemgroup.h"
#include "scene/items/graphicsitemextension.h"

#include <QGraphicsItemGroup>
#include <QObject>

namespace zt {

class ItemGroup : public QObject, public QGraphicsItemGroup, public FileItemGroup, public GraphicsItemExtension {
    Q_OBJECT
public:
    // The stored group of that id, read from the open document: its layer is the
    // z value, its visibility the row's.
    ItemGroup(QGraphicsView *view, int groupId);
    ~ItemGroup() override;

    bool isLocked() const override { return locked; }
    bool isDeactivated() const override { return deactivated; }
    bool isCreatedByCurrentUser() const override;

    // The union of the members' boxes in group coordinates.
    QRectF groupContentRect() const;

public slots:
    void slot_updateOverstrike();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};

} // namespace zt
