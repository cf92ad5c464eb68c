#pragma once
// The formula layer: a MathML formula laid out and drawn by the web engine
// (which renders MathML by itself) on an off-screen page that runs no script
// and loads nothing. It offers what the formula items need: the content with
// the reader's error (line, column, message), a base font size in points, the
// natural size of the formula, and drawing it in two colours.

#include <QColor>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;

namespace zt {

class MathMLFormula {
public:
    MathMLFormula();
    ~MathMLFormula();
    MathMLFormula(const MathMLFormula &) = delete;
    MathMLFormula &operator=(const MathMLFormula &) = delete;

    // False when the text does not read as XML; the error's line and column
    // (from 1) and the reader's message are given back. Also false, before any
    // reading into a tree, when elements nest deeper than xmlMaxDepth(): then
    // isTooDeep() is true, the message says so and line and column are 0. The
    // formula is then empty.
    bool setContent(const QString &text, QString *errorMessage = nullptr, int *errorLine = nullptr,
                    int *errorColumn = nullptr);
    // The last setContent refused the text for its nesting.
    bool isTooDeep() const { return m_tooDeep; }
    // 18 points at first.
    int baseFontPointSize() const { return m_pointSize; }
    void setBaseFontPointSize(int points);
    void setColors(const QColor &background, const QColor &foreground);

    // The size the formula takes in pixels; 0 x 0 when empty.
    QSize sizeHint() const;
    // Draws the formula with its background at (0, 0) in the painter.
    void render(QPainter *painter) const;

private:
    struct Page;
    void layOut() const;

    QString m_content;
    int m_pointSize = 18;
    QColor m_background = Qt::white;
    QColor m_foreground = Qt::black;
    bool m_tooDeep = false;
    mutable bool m_laidOut = false;
    mutable QSize m_size;
    std::unique_ptr<Page> m_page;
};

} // namespace zt
