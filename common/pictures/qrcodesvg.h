#pragma once
// QR codes as SVG text: the QR-code items show their symbol in a web view.

#include <QColor>
#include <string>

namespace zt {

// Encodes the zero-terminated UTF-8 text as a QR symbol (error correction level
// medium; mode, version and mask chosen by the encoder) and writes it as a
// four-line SVG document: a background rectangle over the whole view box, the
// quiet zone of `border` modules included, and one path with a 1 x 1 square for
// every dark module. Colours are written as "#rrggbb" (alpha dropped); an
// invalid background is white, an invalid foreground black. A text too long for
// the largest symbol gives the empty string.
std::string qrCodeToSvg(const char *text, int border, const QColor &background, const QColor &foreground);

} // namespace zt
