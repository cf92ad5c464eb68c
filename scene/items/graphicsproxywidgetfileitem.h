#pragma once
// The display base of stored page items that show a real widget on the page:
// a proxy widget joined with the stored-row part. While the page is authored an
// unlocked item is dragged by the mouse and its widget sees only presses and
// releases; a locked item, or an item in widget mode, leaves the whole mouse
// stream to its widget. The base builds the shared part of the context menu,
// with the entries each subclass offers.

#include "scene/items/graphicsfileitem.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>

class QMenu;

namespace zt {

class GraphicsProxyWidgetFileItem : public QGraphicsProxyWidget, public GraphicsFileItem {
    Q_OBJECT
public:
    GraphicsProxyWidgetFileItem(QGraphicsView *view, const FileItem &row, bool offersDeactivate,
                                bool offersIgnoreMove, bool offersHide, bool rotationHandle, bool widgetMode);
    ~GraphicsProxyWidgetFileItem() override;

    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    virtual void resizeTo(int width, int height) = 0;
    virtual void addTypeMenuEntries() = 0;

    // Moves the selection by the mouse unless the row is locked or the item is
    // only a host for its widget; whether it moved.
    bool moveItemByMouse(QGraphicsSceneMouseEvent *event);

    bool isWidgetMode() const { return m_widgetMode; }
    // The kept menu (built at the first opening); null before.
    QMenu *contextMenu() const { return m_menu; }
    // Builds the kept menu when it does not exist yet (with the subclass's
    // entries) and sets the check marks the menu shows; what an opening does
    // before the menu runs.
    virtual QMenu *prepareContextMenu();

public slots:
    void slot_updateOverstrike();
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
    void editScript();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    QMenu *m_menu = nullptr;
    QAction *m_deactivateAction = nullptr;
    bool m_widgetMode;
    bool m_offersDeactivate;
    bool m_offersIgnoreMove;
    bool m_offersHide;
};

// The picture of the page that the page scene moves with an animation of "pos"
// when a page is turned.
class TurnPageItem : public QObject, public QGraphicsPixmapItem {
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
public:
    explicit TurnPageItem(QObject *parent = nullptr);
};

} // namespace zt
