#pragma once
// The page item that shows a still picture: an "image" row (a source that does
// not end in "gif"), or a "text" row shown as its stored preview picture when
// the document shows texts as pictures. The picture is loaded later, at the
// size the view needs; a row with prev_img "Y" shows instead a symbol tinted by
// who made it.

#include "scene/items/graphicsfileproxyimageitem.h"

namespace zt {

class ImageItem : public GraphicsFileProxyImageItem {
    Q_OBJECT
public:
    ImageItem(QGraphicsView *view, const FileItem &row);
    // With an already loaded picture; level 1 when it is the high-resolution
    // file, 0 when it is the normal picture.
    ImageItem(QGraphicsView *view, const FileItem &row, const QImage &image, signed char level);

    // The three tinted symbols; made on first use from the picture symbol.
    static void initSymbolImages();

    void updateTypeMenuEntries() override;
    QString pictureSource() const override;
    QImage defaultImage() const override;

    QAction *switchSymbolAction() const { return m_switchSymbolAction; }

private:
    QAction *m_switchSymbolAction = nullptr;
};

} // namespace zt
