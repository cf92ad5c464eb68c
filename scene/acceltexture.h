#pragma once
// The picture the page view draws while a pinch or a pan runs on a touch
// screen: the page, and placeholders for its neighbours, side by side.

#include <QColor>
#include <QImage>

namespace zt {

// The page picture (w x h) with a white page of the same size on each side that
// has a neighbour, a strip of the background colour w / 6 wide between them.
// textureLeft gets the page x of the picture's left edge: 0, or -(w + w / 6)
// when a previous page is included. Format RGB32.
QImage composeAccelTexture(const QImage &page, bool hasPrevious, bool hasNext, const QColor &background,
                           int &textureLeft);

} // namespace zt
