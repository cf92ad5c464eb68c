#pragma once
// The behaviour every page item shares, whatever Qt graphics class shows it:
// the mouse gesture (selection at the press, the drag threshold, moving the whole
// selection on whole units with guide-line snapping, the release as a click, the
// end of a move, a drop on the trash button or onto other items) and the common
// reaction to Qt's item changes. Stored items get it through GraphicsFileItem,
// item groups directly. It receives no events itself: the item classes call it
// from their Qt handlers. GUI thread only.

#include <QGraphicsItem>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QVariant>

class QAction;
class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QObject;

namespace zt {

class GraphicsFileItem;
class ItemGroup;
class ItemTransformFrame;
class OverstrikeFrameAround;
class OverstrikePolygon;
struct Region;

class GraphicsItemExtension {
public:
    GraphicsItemExtension(QGraphicsView *view, QGraphicsItem *item, GraphicsFileItem *fileItem,
                          ItemGroup *group, QObject *slotObject, bool rotatable);
    virtual ~GraphicsItemExtension();
    GraphicsItemExtension(const GraphicsItemExtension &) = delete;
    GraphicsItemExtension &operator=(const GraphicsItemExtension &) = delete;

    // The item's action at a click; nothing by default.
    virtual void doAction(bool force);
    virtual bool isLocked() const = 0;
    virtual bool isDeactivated() const = 0;
    virtual bool isCreatedByCurrentUser() const = 0;
    // Icon and image items without a picture file answer true.
    virtual bool hasNoPicture() const;
    // Replaces the image-map regions the item holds in memory, which its hit
    // tests and drop actions use, so that maps written now work without the page
    // being loaded again. Items without a picture hold none and ignore it.
    virtual void setImageMaps(const QList<Region> &maps);

    QGraphicsItem *graphicsItem() const { return m_item; }
    QGraphicsView *view() const { return m_view; }
    QObject *slotObject() const { return m_slotObject; }
    bool isRotatable() const { return m_rotatable; }
    bool positionChanged() const { return m_positionChanged; }
    void setPositionChanged(bool on) { m_positionChanged = on; }
    void setPositionReportOff(bool on) { m_positionReportOff = on; }
    // An item shown outside any page (on a slide, in a detail window) is a
    // view of its row: it writes nothing of its own accord into the document.
    void setOutsidePage(bool on) { m_outsidePage = on; }
    bool isOutsidePage() const { return m_outsidePage; }
    void setHandleOperation(bool on) { m_handleOperation = on; }
    bool handleOperation() const { return m_handleOperation; }
    // The current gesture has moved (or tried to move) the item.
    bool wasMoved() const { return (m_pressFlags & 2) != 0; }
    bool dragStarted() const { return m_dragStarted; }
    // Where the item was at the last press.
    QPointF pressPosition() const { return m_pressPosition; }

    // The mouse gesture, in the order the item classes call it.
    void rememberSelection();
    // After Qt's default press handling; true when the press may start a move.
    bool pressSelect(QGraphicsSceneMouseEvent *event);
    // From mouseMoveEvent: true when this event moves the selection.
    bool passDragThreshold(QGraphicsSceneMouseEvent *event);
    void moveByMouse(QGraphicsSceneMouseEvent *event);
    // From mouseReleaseEvent of items that take no drops and of groups.
    void releaseAfterMove(QGraphicsSceneMouseEvent *event);
    // Stored items: releaseAfterMove, then the drop onto the items below.
    void handleMouseRelease(QGraphicsSceneMouseEvent *event);
    // Moves the item by the smallest displacement that snaps one of the points
    // (item coordinates) onto a characteristic point of another item.
    void snapToPoints(const QList<QPointF> &points);
    // Keep a running drag in step after a page script moved or scaled the item.
    void shiftGrabOffset(double dx, double dy);
    void scaleGrabOffset(double factor);

    // The common item-change handling, called from every itemChange override:
    // frames and marks follow moves, a hidden item loses its marks, and the
    // selection frame comes with the selection (for the user's own unlocked
    // items) and goes with it.
    void handleItemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value);

    // The selection frame (resize and rotation handles) or the hover frame;
    // null when there is none.
    ItemTransformFrame *transformFrame() const { return m_frame; }
    void deleteTransformFrame();
    // Repositions the frame; the item classes call it whenever their geometry
    // changes.
    void updateTransformFrame();
    // Builds the selection frame when there is none (true then); false when a
    // frame exists.
    bool ensureTransformFrame();
    // After a change of the drawing tool: a selected item gets its resize and
    // rotation handles when the select tool is active and it has none (it was
    // selected under the fill tool, which gives fillable items no frame), by
    // the rules of its selection.
    void updateFrameForTool(int tool);
    // The frame without resize handles of an item that may be turned in
    // presentation.
    bool hasHoverRotator() const;
    // The answer to the queued hoverLeavedSlot: the hover frame goes unless the
    // mouse came back to the item.
    void refreshHoverRotator();
    // Shows or removes the hover rotation frame as the pointer, the tool and
    // the row's rotation permission now ask.
    void updateHoverRotator();

    // The yellow frame around the item.
    void showOverstrikeFrame(int penWidth, bool blinking);
    void removeOverstrikeFrame();
    OverstrikeFrameAround *overstrikeFrame() const;
    // Adds an outline over a region of the item (points in item coordinates).
    void addOverstrikePolygon(const QList<QPointF> &points);
    void removeOverstrikePolygons();
    const QList<OverstrikePolygon *> &overstrikePolygons() const { return m_overstrikePolygons; }
    // The mouse over the item (position in item coordinates): with
    // "Zvýrazňovat aktivní oblasti" on, the item gets the thin yellow frame,
    // or an item with image maps outlines the region under the mouse.
    void hoverMove(const QPointF &pos);
    void hoverImageMaps(const QPointF &pos);
    void hoverLeave();
    bool isHoverActive() const { return m_hoverActive; }
    // The item's image maps and how its picture lies in it (picture point =
    // item point / scale + offset); null for an item without maps.
    virtual const QList<Region> *hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                              double *offsetY) const;

    // The body of every item's slot_updateOverstrike: the frame placed again and
    // the outlines brought up to date.
    void updateOverstrike();

    // While non-zero, item changes are not followed (the resize engine).
    int changeSuppression = 0;
    // Set at a press that an inner control of the item takes: the gesture never
    // moves the item.
    bool pressConsumed = false;
    // What a click does at the release: 0 nothing, 1 the item action, other
    // values the item's script. Cleared at every release.
    int pendingClick = 0;
    // "Skrýt" and "Odkrýt trvale" of every context menu; owned.
    QAction *hideAction = nullptr;
    QAction *unhideAction = nullptr;

protected:
    QGraphicsView *m_view;
    QGraphicsItem *m_item;
    GraphicsFileItem *m_fileItem;
    ItemGroup *m_group;
    QObject *m_slotObject;

private:
    // Icon and image items take drops through their drop regions.
    static bool isPictureDropTarget(GraphicsFileItem *item);
    static bool offerDropToPicture(GraphicsFileItem *item, const QPointF &scenePos);
    // The rectangle guide lines are measured from: integer left, top, width and
    // height of the item on the scene.
    QRect snapFrameRect() const;
    void snapToGuideLines();
    void buildSelectionFrame();
    void hoverHighlight(const QPointF &pos);
    void hoverItemBelowGroup(const QPointF &scenePos);
    void leaveHoveredChild();
    void placeOverstrikeFrame();

    bool m_positionChanged = false;
    bool m_dragStarted = false;
    QPointF m_pressPosition;
    QPointF m_grabOffset;
    bool m_positionReportOff = false;
    bool m_outsidePage = false;
    int m_pressFlags = 0;
    QList<QGraphicsItem *> m_selectionAtPress;
    QList<QPointF> m_positionsAtPress;
    bool m_handleOperation = false;
    bool m_inScene = false;
    bool m_rotatable;
    ItemTransformFrame *m_frame = nullptr;
    // The frame is also a QObject: the pointer empties when the scene deletes it.
    QPointer<QObject> m_overstrikeFrame;
    QList<OverstrikePolygon *> m_overstrikePolygons;
    bool m_hoverActive = false;
    bool m_frameBeforeHover = false;
    // For a group: the item below it that has the hover passed on.
    QGraphicsItem *m_hoveredChild = nullptr;
    GraphicsItemExtension *m_hoveredChildExtension = nullptr;
};

} // namespace zt
