#pragma once
// The conversion of pages whose letters are drawn from SVG glyphs (one <symbol>
// per glyph with its character in "data-unicode", placed by <use> elements in
// style groups) into SVG text data: the header "SVG TEXT", a glyph table with
// each glyph's measured box and character, the placements, and a reduced
// drawing with one definition "i<index>" per glyph still used. The data is kept
// in the file "SVGTEXT" beside the page. Numbers are written in the C locale.

#include <QByteArray>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QStringList>

#include <QList>

namespace zt {

// One picture of the page's image layer: its source as the page names it (a
// leading "./" dropped) and the position, size and stacking order of its style
// (z-index 0 when the style has none).
struct SvgTextImage {
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double zIndex = 0;
};

// Glyph-text data laid at a rectangle: the glyphs of a cut-out over its
// picture, in the picture's coordinates.
struct SvgTextFragment {
    QRect rect;
    QByteArray glyphs;
};

// Converts the page. Result: 0 success (an empty output when no glyph is left),
// -1 a glyph could not be measured (errorText holds the symbol's id), -2 the
// file at svgTextPath was not written whole (the output is complete), positive
// codes for pages that are not glyph text (errorText holds the message in
// double quotation marks, or the code). updatedSource (may be null, and may be
// the same object as source) receives the page rewritten for the reduced
// drawing; images (may be null) the pictures of the page's image layer.
// With a clip rectangle only the glyphs inside it are kept (a polygon narrows
// that to the glyphs whose centre lies inside it), placed relative to it.
int buildSvgText(QString &errorText, QByteArray &output, QByteArray *updatedSource, const QByteArray &source,
                 bool rewriteForPage, QList<SvgTextImage> *images, const QString &svgTextPath,
                 const QRect *clipRect = nullptr, const QPolygonF *clipPolygon = nullptr);

// Makes buildSvgText the conversion that the web items and the source check of
// the document store run.
void installSvgTextBuilder();

} // namespace zt
