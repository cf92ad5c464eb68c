#pragma once
// A stored group of page items (one row of item_groups): a Qt item group whose
// members are the group's stored items, with the group's row and the shared
// item behaviour. Its members move, turn, resize, hide and stack together; the
// group itself is selected, moved and released like an item, has its own menu,
// script and detail window, and a press outside every member's box passes to
// the item below.

#include "document/records/fileitemgroup.h"
#include "scene/items/graphicsitemextension.h"
#include "scene/scenehost.h"

#include <QGraphicsItemGroup>
#include <QPointer>
#include <QWidget>
#include <QObject>

class QMenu;

namespace zt {

class ScriptPage;

class ItemGroup : public QObject, public QGraphicsItemGroup, public FileItemGroup, public GraphicsItemExtension {
    Q_OBJECT
public:
    // A new group (the grouping command): an empty row.
    explicit ItemGroup(QGraphicsView *view);
    // The stored group of that id, read from the open document: its layer is the
    // z value, its visibility the row's.
    ItemGroup(QGraphicsView *view, int groupId);
    ~ItemGroup() override;

    // Shows the group's detail window, unless it is deactivated (force
    // overrides) or item actions are suppressed.
    void doAction(bool force) override;
    bool isLocked() const override { return locked; }
    bool isDeactivated() const override { return deactivated; }
    bool isCreatedByCurrentUser() const override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    virtual void showContextMenu(QGraphicsSceneContextMenuEvent *event);

    // The union of the members' boxes in group coordinates.
    QRectF groupContentRect() const;

    // The turn of the group as the rotation handle and the property dialog see
    // it (counter-clockwise degrees); not stored.
    double angle() const { return m_angle; }
    void setAngle(double degrees);

    // Runs the script with the document's include script before it in a new
    // hidden script page bound to the group's id.
    void runScript(const QString &script);
    // The fill tool on the group: fillable members are filled at the point,
    // the others perform their action.
    void fillMembers(const QPointF &scenePos, const QColor &colour);
    // "Vlastnosti...": the window's group property dialog, then the values.
    void editProperties();
    // The values the property dialog starts from.
    GroupProperties currentProperties() const;
    // Applies accepted property values: the size with the top-left corner kept,
    // the angle, and the position of the chosen reference point; every member
    // writes its geometry the way its kind stores it.
    void applyProperties(const GroupProperties &values);

    QMenu *contextMenu() const { return m_menu; }
    QAction *lockAction() const { return m_lockAction; }
    QAction *unlockAction() const { return m_unlockAction; }
    QAction *deactivateAction() const { return m_deactivateAction; }
    QAction *scriptAction() const { return m_scriptAction; }
    QAction *propertiesAction() const { return m_propertiesAction; }

public slots:
    void slot_updateOverstrike();
    void unhideSlot();
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void hideSlot();
    void lock();
    void unlock();
    void setIsDeact();
    void editProp();
    void editScript();

public:
    // The group's script editor window, kept like an item's (see
    // GraphicsFileItem::setScriptEditor).
    QWidget *scriptEditor() const { return m_scriptEditor; }
    void setScriptEditor(QWidget *editor);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void setUp();
    void buildMenu();
    // Whether the point (group coordinates) lies in a member's box.
    bool hitsMember(const QPointF &pos) const;
    void writeLayer(double z);

    QMenu *m_menu = nullptr;
    double m_angle = 0;
    QAction *m_lockAction = nullptr;
    QAction *m_unlockAction = nullptr;
    QAction *m_deactivateAction = nullptr;
    QAction *m_scriptAction = nullptr;
    QAction *m_propertiesAction = nullptr;
    ScriptPage *m_scriptPage = nullptr;
    QPointer<QWidget> m_scriptEditor;
};

} // namespace zt
