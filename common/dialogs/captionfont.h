#pragma once
// The font of picture captions shown large (the slide show, the item detail
// window): the application font with the sans-serif fallback at twice its
// point size, or twice its pixel size when it has no point size.

#include <QFont>

namespace zt {

QFont captionFont();

} // namespace zt
