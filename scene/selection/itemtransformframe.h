#pragma once
// The selection frame of one item: the resize handles around it and the
// rotation zones at its corners, both kept at their screen size at every zoom.
// The frame decides nothing about geometry: it builds and destroys the two
// handle groups, tells them the zoom, and reports whether a handle is being
// dragged. A frame without resize handles is a hover frame (only the rotation
// zones, for items that may be turned in presentation). Owned by the item's
// behaviour part; GUI thread only.

#include <QColor>
#include <QRect>

class QGraphicsItem;
class QObject;

namespace zt {

class GraphicsFileItem;
class ItemRotator;
class ResizeHandleSet;

class ItemTransformFrame {
public:
    ItemTransformFrame(QGraphicsItem *item, bool withResizeHandles, bool forceAspectRatio, bool withRotator,
                       const QColor &handleColour, bool handlesInsideWhenRoom, const QColor &zoneColour,
                       QObject *hoverTarget);
    ~ItemTransformFrame();
    ItemTransformFrame(const ItemTransformFrame &) = delete;
    ItemTransformFrame &operator=(const ItemTransformFrame &) = delete;

    // Places every handle for the item's geometry and the zoom of the views;
    // nothing while an operation runs unless forced.
    void update(bool force);

    bool hasResizeHandles() const { return m_resizeHandles != nullptr; }
    QGraphicsItem *item() const { return m_item; }
    GraphicsFileItem *fileItem() const { return m_fileItem; }
    ResizeHandleSet *resizeHandles() const { return m_resizeHandles; }
    ItemRotator *rotator() const { return m_rotator; }

    // From the press on a handle to the end of its release; copied into the
    // item's handle-operation flag.
    void setOperationActive(bool active);
    bool operationActive() const { return m_operationActive; }

    // The item's rectangle in whole pixels (right = left + width - 1).
    QRect integerBounds() const;

    // Set when the mouse has left a hover frame and its item was asked to
    // remove it; cleared when the mouse comes back.
    bool hoverLeavePending = false;

private:
    QGraphicsItem *m_item;
    GraphicsFileItem *m_fileItem;
    ResizeHandleSet *m_resizeHandles = nullptr;
    ItemRotator *m_rotator = nullptr;
    bool m_operationActive = false;
};

} // namespace zt
