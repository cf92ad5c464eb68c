#pragma once
// The pictures of the roulette's scene: RoulettePtr shows a fixed SVG text
// (the spacer strip and the pointer), RouletteRot the wheel of numbered fields,
// turned about its centre. Each owns the renderer of its picture.

#include <QGraphicsSvgItem>

class QSvgRenderer;

namespace zt {

class RoulettePtr : public QGraphicsSvgItem {
public:
    explicit RoulettePtr(const QString &svg, QGraphicsItem *parent = nullptr);
    ~RoulettePtr() override;

private:
    QSvgRenderer *m_renderer;
};

class RouletteRot : public QGraphicsSvgItem {
public:
    RouletteRot(int fieldCount, int topLabel, bool highlighted, QGraphicsItem *parent = nullptr);
    ~RouletteRot() override;

    int fieldCount() const { return m_fieldCount; }
    int topLabel() const { return m_topLabel; }
    bool isHighlighted() const { return m_highlighted; }
    // The label of the field under the pointer at the wheel's rotation now.
    int fieldUnderPointer() const;

private:
    QSvgRenderer *m_renderer;
    int m_fieldCount;
    int m_topLabel;
    bool m_highlighted;
};

} // namespace zt
