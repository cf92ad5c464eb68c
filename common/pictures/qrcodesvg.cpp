#include "common/pictures/qrcodesvg.h"

#include <qrcodegen.hpp>

#include <exception>

namespace zt {

namespace {

std::string qrcodesvgColorText(const QColor &color, const char *fallback)
{
    if (!color.isValid())
        return fallback;
    return color.name(QColor::HexRgb).toStdString();
}

} // namespace

std::string qrCodeToSvg(const char *text, int border, const QColor &background, const QColor &foreground)
{
    using qrcodegen::QrCode;
    // The encoder throws when the text does not fit the largest symbol; the
    // caller gets the empty text instead.
    std::string svg;
    try {
        const QrCode qr = QrCode::encodeText(text ? text : "", QrCode::Ecc::MEDIUM);
        const int n = qr.getSize();
        const std::string s = std::to_string(n + 2 * border);

        svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + s + " " + s
               + "\" shape-rendering=\"crispEdges\">\n";
        svg += "  <path fill=\"" + qrcodesvgColorText(background, "#ffffff") + "\" d=\"M0,0 h" + s + " v" + s
               + " h-" + s + " Z\"/>\n";
        svg += "  <path fill=\"" + qrcodesvgColorText(foreground, "#000000") + "\" d=\"";
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                if (qr.getModule(x, y))
                    svg += "M" + std::to_string(x + border) + "," + std::to_string(y + border) + " h1 v1 h-1 Z ";
            }
        }
        svg += "\"/>\n";
        svg += "</svg>";
    } catch (const std::exception &) {
        return std::string();
    }
    return svg;
}

} // namespace zt
