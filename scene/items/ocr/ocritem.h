#pragma once
// The handwriting pad of an "ocr" row: a framed writing area the pen and the
// highlighter write into and the eraser rubs out. Its button hands an upright
// picture of the writing to the page scripts and performs the action of the
// item whose id the row's src holds; page scripts also have the writing read
// and set in type. The writing itself is never stored: every new pad starts
// empty. The pad is laid out in screen pixels and scaled back, so the frame
// and the strokes are sharp at every zoom.

#include "scene/items/graphicswebviewfileitem.h"

#include <QColor>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPointF>

class QMenu;
class QPainter;

namespace zt {

class OCRItem;

// The button in the pad's top-right corner; keeps 24 x 24 screen pixels.
class OCRItemButton : public QGraphicsPixmapItem {
public:
    explicit OCRItemButton(OCRItem *owner);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    OCRItem *m_owner;
};

class OCRItem : public GraphicsFileItemGI {
    Q_OBJECT
public:
    OCRItem(QGraphicsView *view, const FileItem &row);
    ~OCRItem() override;

    // The writing recognised (trimmed); with trans the writing fades and the
    // text is set in type over it. Empty without a writing area or when the
    // recogniser fails.
    QString recognize(const QString &language, const QString &whitelist, bool trans, bool onechar);
    // The colour bars: the background (strokes of other colours stay) and the
    // frame. The caller writes the column.
    void setBrushColor(const QColor &colour);
    void setPenColor(const QColor &colour);
    QColor brushColour() const { return m_brush; }
    QColor penColour() const { return m_pen; }
    void buttonPressed();
    // The writing as the user sees it, turned upright.
    QImage uprightImage() const;

    // What the pad shows: the writing at page resolution and on screen (null
    // without a writing area), the item's size on screen and the frame width
    // on screen.
    const QImage *writingImage() const { return m_writing; }
    const QImage *displayImage() const { return m_display; }
    QSize displaySize() const { return m_displaySize; }
    int frameWidth() const { return m_frame; }
    OCRItemButton *button() const { return m_button; }

    void resizeTo(int width, int height) override;
    void rebuild() override { rebuildOverlay(); }
    void rebuildOverlay();
    void adaptToZoom() override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void applyRow(const FileItem &row, bool write) override;
    void updateToolTip() override;

public slots:
    void editProp();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    enum StrokeMode { NoStroke, Drawing, Erasing };
    double zoom() const;
    // The display image's size for the current zoom; empty without room.
    QSize displayImageSize() const;
    void openPainters();
    void closePainters();
    void rescaleDisplay();
    QPointF writingPoint(const QPointF &displayPoint) const;
    double eraserSize() const;
    void strokeStep(const QPointF &from, const QPointF &to, bool first);
    void setTypedText(const QString &text, const QMap<QRgb, int> &histogram, const QImage &upright);
    void drawTypedText(const QString &text, const QRect &handwriting, const QSize &upright, int pixelSize);
    QRect textInkBox(const QString &text, const QFont &font) const;

    QImage *m_writing = nullptr;
    QImage *m_display = nullptr;
    QPainter *m_writingPainter = nullptr;
    QPainter *m_displayPainter = nullptr;
    QSize m_displaySize{1, 1};
    int m_frame = 0;
    bool m_fresh = true;
    StrokeMode m_stroke = NoStroke;
    double m_strokeWidth = 0;
    QPointF m_lastPoint;
    QPointF m_hover{-1, -1};
    QColor m_brush;
    QColor m_pen;
    OCRItemButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
};

// The smallest rectangle holding every pixel whose value differs from the
// background; (0, 0, -1, -1) when there is none.
QRect ocrInkBox(const QImage &image, QRgb background);

} // namespace zt
