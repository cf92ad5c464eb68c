#pragma once
// The page item of a "mathml" row: a formula written in MathML, shown as a
// picture drawn in the row's colours (background brush_color, formula
// pen_color) and drawn again at a larger font when zooming in needs a wider
// picture, up to 1000 pixels. Markup that does not read shows a yellow picture
// with the reader's error in red. Only the formula's author edits it.

#include "scene/items/graphicsfilepixmapitem.h"

#include <QPixmap>
#include <QSize>

namespace zt {

class MathMLItem : public GraphicsFilePixmapItem {
    Q_OBJECT
public:
    MathMLItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~MathMLItem() override;

    // The picture for the wanted width (at most 1000): the cached one, or drawn
    // again wider.
    QPixmap formulaPixmap(int targetWidth);
    QPixmap picturePixmap(bool *notLoaded, int targetWidth) override;
    bool hasNoPicture() const override { return false; }
    void applyRow(const FileItem &row, bool write) override;
    void addTypeMenuEntries() override;
    // The background and formula colours as normalised colour texts and the
    // formula: "bg$fg$src". The fill tool keeps its bitmaps of the item by it.
    QString pictureKey() const;
    // Drops the cached picture and shows the formula anew.
    void dropPicture();
    bool hasCachedPicture() const { return !m_picture.isNull(); }
    int cachedPictureWidth() const { return m_picture.width(); }

public slots:
    void edit();
    void editProp();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

// The picture key of a formula with these colour texts.
QString mathMLPictureKey(const QString &background, const QString &foreground, const QString &src);
// The formula drawn at least minWidth pixels wide (when the formula can grow),
// on the background colour (white when invalid) in the formula colour (black
// when invalid); the fill tool's bitmap of the item when the window keeps one.
// Markup that does not read gives the error picture.
QPixmap renderMathML(int itemId, const QString &src, const QString &background, const QString &foreground,
                     int minWidth);
// The picture of the formula item with that id on the page when there is one;
// otherwise the given pixmap when it is at least the wanted width (at most
// 1000), else the formula rendered into it.
void mathMLItemPixmap(QPixmap &pixmap, int itemId, const QString &src, const QString &background,
                      const QString &foreground, int width);
// The natural size of the formula; 300 x 300 when it does not read.
QSize mathMLSizeHint(const QString &src);
// Applies an edited row to the item (when given); with write the position,
// size, angle, layer, colours and prop that changed are written first, and a
// write the document refuses leaves the item as the stored row.
void applyMathMLRow(const FileItem &row, MathMLItem *item, bool write);

} // namespace zt
