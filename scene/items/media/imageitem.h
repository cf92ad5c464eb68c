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

    // Once it shows its picture, the item's deferred loading is done: a page
    // turn fits the page (and so shows the pictures at the view's zoom)
    // before the event loop comes back, and the loading queued when the item
    // was made would only show the same pixels once more, in a frame of its own.
    void adaptToZoom() override;
    void updateTypeMenuEntries() override;
    QString pictureSource() const override;
    QImage defaultImage() const override;

    QAction *switchSymbolAction() const { return m_switchSymbolAction; }

public slots:
    // Edits the picture in the raster painter; with undoLog the result is kept
    // (fill-tool store, undo step, image maps moved along) and only the
    // author may do it, without it only the picture shown changes.
    void edit(bool autoSave = false, bool undoLog = true);
    void editProp();
    void switchImageToText();
    void switchImageToScript();
    void switchImageToTimeLine();
    void createAlbum();
    void switchSymbol();
    void editText();
    void setAlpha();
    void editImageMapsExc();

private:
    // The text row shown as a picture becomes an image row again; false when
    // the row is no such text or the document refused.
    bool convertTextToImage();
    void refuseForeignRow();

    QAction *m_switchSymbolAction = nullptr;
};

// Edits the picture of an image row with these column values: through the
// item when it is on the page, otherwise loaded from its file, with the same
// steps and messages.
void editItemImage(int id, const QString &createdBy, const QString &type, const QString &src,
                   const QString &highresImg, const QString &prevImg, bool home, bool autoSave, bool undoLog);

// Every pixel whose alpha lies above 255 - value gets that alpha; the colours
// stay. The picture becomes 32-bit ARGB.
QImage capImageAlpha(const QImage &image, int value);

// The base size (the src picture's pixels, in which image maps count) after a
// picture of sizeBefore shown at the resolution level was painted into one of
// paintedSize, and the factors from shown to base pixels (-1 when unknown).
QSize paintedBaseSize(signed char level, const QSize &baseSize, const QSize &sizeBefore, const QSize &paintedSize,
                      double *scaleX, double *scaleY);

// Moves the image maps of an item (its image_maps rows and the typed regions of
// its region text) by dx, dy picture pixels and writes them.
void shiftImageMaps(int itemId, QList<Region> &maps, const QString &region, int dx, int dy);

} // namespace zt
