#pragma once
// A page text drawn from SVG glyphs (the data of svgtextconversion.h): every
// placement renders the drawing's element "i<glyph>" into its box, scaled by
// the row's zoom ratio. The item knows each glyph's position and character,
// so its text is selected, searched and copied like text. Data that does not
// read shows an error on grey; the item can still be moved and resized.

#include "document/regions/imagemapregion.h"
#include "scene/items/graphicsproxywidgetfileitem.h"
#include "scene/items/text/svgtextmodel.h"

#include <QList>

class QSvgRenderer;

namespace zt {

class SvgTextItemW;

class SvgTextItem : public GraphicsProxyWidgetFileItem {
    Q_OBJECT
public:
    // displayOnly: 0 on the window's page scene, non-zero elsewhere (no tool
    // tip, no image maps, no moving).
    SvgTextItem(QGraphicsView *view, const FileItem &row, const QByteArray &data, int displayOnly);
    ~SvgTextItem() override;

    // New size; the glyphs keep their scale.
    void resizeTo(int width, int height) override;
    // New size with the glyphs scaled to it (from the width).
    void rescaleToSize(int width, int height);
    // The zoom text of the current scale, kept in the row copy as its zoom.
    QString zoomRatioText();
    // The zoom text of the ratio a:b drawn at referenceWidth once the item is
    // newWidth wide (whole numbers, reduced; an "&" tail of zoomText kept).
    static QString scaledZoomText(const QString &zoomText, double a, double b, int referenceWidth, int newWidth);
    void addTypeMenuEntries() override;
    void adaptToZoom() override;
    void updateToolTip() override;
    void setImageMaps(const QList<Region> &maps) override { imageMaps = maps; }
    const QList<Region> *hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                      double *offsetY) const override;

    // Text of the selection; empty when nothing is selected.
    QString selectedText() const;
    // All the text in reading order (lines joined by line feeds).
    QString allText();
    void setSelection(const SvgTextRange &range);
    SvgTextRange selection() const { return m_selection; }
    // The ranges the content search found; the current one blinks.
    void setSearchHits(const QList<SvgTextRange> &hits);
    void setCurrentSearchHit(int index);
    int currentSearchHit() const { return m_currentHit; }
    bool blinkHidden() const { return m_blinkHidden; }
    // Repaints the line parts of a valid range.
    void updateRange(const SvgTextRange &range);
    // An item released over this one offers its point to the image maps.
    bool imageMapClickAt(const QPointF &scenePos);

    // The page point shown at the item's top left (the web options' x and y).
    void setScrollOrigin(int x, int y);
    double glyphScale() const { return m_glyphScale; }
    QString errorText() const { return m_errorText; }
    bool isDisplayOnly() const { return m_displayOnly; }
    SvgTextModel &model() { return m_model; }
    QList<Region> imageMaps;

    // The widget's painting, in item pixels.
    void paintText(QPainter &painter, const QRect &exposed);

public slots:
    // The image map editor over the item's picture, in its two forms.
    void editImageMaps();
    void editImageMapsExc();
    void editProp();

protected:
    void timerEvent(QTimerEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void loadData(const QByteArray &data);
    void clearAll();
    void stopBlink();
    QRectF glyphBox(int placement) const;
    QRectF modelToItem(const QRectF &box) const;
    QList<QRectF> highlightBoxes(const SvgTextRange &range);
    void paintPlacements(QPainter &painter, const QRect &exposed, QSvgRenderer *renderer, int from, int to);
    void prepareSelectionRenderer();

    SvgTextItemW *m_widget = nullptr;
    QList<SvgTextRange> m_searchHits;
    SvgTextModel m_model;
    QSvgRenderer *m_renderer = nullptr;
    QSvgRenderer *m_selectionRenderer = nullptr;
    QByteArray m_drawing;
    QString m_errorText;
    int m_originX = 0;
    int m_originY = 0;
    SvgTextRange m_selection;
    int m_currentHit = -1;
    int m_blinkTimer = 0;
    bool m_blinkHidden = false;
    int m_referenceWidth = 0;
    double m_zoomA = 1;
    double m_zoomB = 1;
    double m_glyphScale = 1;
    bool m_displayOnly;
};

} // namespace zt
