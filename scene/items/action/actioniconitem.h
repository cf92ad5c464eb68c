#pragma once
// What the six icon items that navigate or act share (notes, jumps, scripts,
// links, linked documents and external files): the symbol tinted by who made
// the item, the click rule (a press is the click, a real double click adds
// nothing), the guard every click action passes first, and applying an edited
// row to the document and the item.

#include "scene/items/graphicsfilepixmapitem.h"

#include <QPixmap>

namespace zt {

// The plain symbol of one kind and its red, green and blue copies.
struct ActionIconSet {
    QPixmap plain;
    QPixmap red;
    QPixmap green;
    QPixmap blue;
    bool made = false;
};

// Loads the resource and makes its tinted copies, once per set.
void makeActionIconSet(ActionIconSet &set, const QString &resource);
// Blue for no author, plain for the document's author, green for the
// signed-in login, red for anybody else.
QPixmap actionIconFor(const ActionIconSet &set, const QString &author);

class ActionIconItem : public GraphicsFilePixmapItem {
    Q_OBJECT
public:
    ActionIconItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);

    // The item may act: not deactivated (unless forced) and clicks are not
    // suppressed by the window's no-action button or capture tool.
    bool mayAct(bool force) const;
    void applyRow(const FileItem &row, bool write) override;
    // With write, the changed position (unless the stored row ignores moves),
    // size, angle and layer go to the document; the live item (may be null)
    // takes them, its icon resized to the new width.
    static void applyRowTo(const FileItem &row, GraphicsFilePixmapItem *item, bool write);

public slots:
    // The item's property editing on its row read afresh (nothing without the
    // window's item dialogs, whose absence disables the entry).
    void editProp();

protected:
    // The kind's property editing of the row with this item.
    virtual void editPropertiesWith(const FileItem &row) = 0;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    // True once per item: the caller adds its entries to the kept menu.
    bool beginTypeEntries();
    // The "Vlastnosti..." entry, enabled once the item dialogs are there.
    void addPropertiesEntry();
};

} // namespace zt
