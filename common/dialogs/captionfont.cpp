/*
 * Doubles the size on a copy, leaving the application font itself unchanged.
 */
#include "common/dialogs/captionfont.h"

#include "common/dialogs/fonthelpers.h"

#include <QApplication>

namespace zt {

QFont captionFont()
{
    QFont font = QApplication::font();
    applySansSerifFallback(font);
    // pointSizeF() is -1 for a font sized in pixels, so 16 px becomes 32 px.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 2);
    else
        font.setPixelSize(font.pixelSize() * 2);
    return font;
}

} // namespace zt
