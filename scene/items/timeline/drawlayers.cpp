/*
 * Hands out and replaces drawing layers by item id through one map that lives as long as the
 * program. Keeping and looking up both go through drawlayersCurrent, which empties the map when
 * the document key has changed, so even a lookup can release layers handed out earlier.
 */
#include "scene/items/timeline/drawlayers.h"

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"

#include <QHash>

#include <memory>

namespace zt {

namespace {

struct DrawLayerMap {
    QString document; // the document the layers were drawn in
    QHash<int, std::shared_ptr<QImage>> layers;
};

DrawLayerMap &drawlayersMap()
{
    static DrawLayerMap map;
    return map;
}

QString drawlayersDocumentKey()
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return QString();
    // The address tells apart two documents in the same folder.
    return currentDocumentDir() + QLatin1Char('|') + QString::number(quintptr(document), 16);
}

// Layers of another document than the open one are released first.
DrawLayerMap &drawlayersCurrent()
{
    DrawLayerMap &map = drawlayersMap();
    const QString key = drawlayersDocumentKey();
    if (map.document != key) {
        map.layers.clear();
        map.document = key;
    }
    return map;
}

} // namespace

QImage *keptDrawLayer(int itemId)
{
    const auto &layers = drawlayersCurrent().layers;
    auto found = layers.constFind(itemId);
    return found == layers.constEnd() ? nullptr : found.value().get();
}

void keepDrawLayer(int itemId, QImage *layer)
{
    DrawLayerMap &map = drawlayersCurrent();
    // Inserting the same pointer again would give it a second owner, and replacing the first would
    // delete the layer.
    if (map.layers.value(itemId).get() == layer)
        return;
    map.layers.insert(itemId, std::shared_ptr<QImage>(layer));
}

bool holdsDrawLayer(int itemId, const QImage *layer)
{
    return layer && keptDrawLayer(itemId) == layer;
}

void releaseDrawLayers()
{
    drawlayersMap().layers.clear();
    drawlayersMap().document.clear();
}

} // namespace zt
