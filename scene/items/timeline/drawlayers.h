#pragma once
// The drawing layers of the picture strips of the window's page, kept per
// item id so that the strokes survive when the page is shown again. This map
// alone owns the layers it holds: a replaced entry is released, and all of
// them go when another document is open than the one they were drawn in.
// Showing a page does not empty it. Layers are never written to the document.

#include <QImage>

namespace zt {

// The layer kept for the item of the open document; null when none is.
QImage *keptDrawLayer(int itemId);
// Keeps the layer (the map takes it over), releasing the one kept before.
void keepDrawLayer(int itemId, QImage *layer);
// The map holds exactly this layer for the item.
bool holdsDrawLayer(int itemId, const QImage *layer);
// Releases every layer.
void releaseDrawLayers();

} // namespace zt
