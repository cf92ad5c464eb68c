#pragma once
// The page item that stands for a video that plays outside the page ("video" rows); a click opens it in the video
// player window. It shows the row's preview picture, or the symbol of its
// kind tinted by who made the item.

#include "scene/items/graphicsfilepixmapitem.h"

namespace zt {

class VideoItem : public GraphicsFilePixmapItem {
    Q_OBJECT
public:
    VideoItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);

    // The plain and tinted symbols; made once, before the first item.
    static void initSymbolPixmaps();

    // The click action; force runs it also on a deactivated item.
    void doAction(bool force) override;
    void applyRow(const FileItem &row, bool write) override;
    void addTypeMenuEntries() override;
    QPixmap defaultIcon() const override;

public slots:
    void editProp();

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace zt
