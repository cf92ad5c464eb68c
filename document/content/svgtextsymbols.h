#pragma once
// SVG glyph text: pages whose text is drawn with glyphs of SVG symbol sets keep
// the converted drawing in a file "SVGTEXT" beside the page.

#include <QByteArray>
#include <QString>
#include <functional>

namespace zt {

// The content of the file "SVGTEXT" in the folder of the file at path; empty
// when it cannot be opened, is larger than 500 MiB or was not read whole.
QByteArray readSvgTextSymbols(const QString &path);

// The conversion of a page's SVG glyph text into the drawing: the error text,
// the drawing, the page's bytes and the file to write it to (empty: none). 0 on
// success, -1 when a symbol's size could not be found (the error text names
// it), -2 when the file could not be written, other values when the page holds
// no SVG glyph text (the error text says why).
using SvgTextBuilder = std::function<int(QString &errorText, QByteArray &output, const QByteArray &page,
                                         const QString &svgTextPath)>;

// The text items install the conversion; until then there is none and nothing
// is converted.
void setSvgTextBuilder(const SvgTextBuilder &builder);
const SvgTextBuilder &svgTextBuilder();

} // namespace zt
