#pragma once
// Items of "Detail položky" rebuilt as live page items in the entry's own
// scene: an image map region of several items, a 3D model, a QR code, or a
// picture that carries answer maps.

#include <QList>
#include <QString>

namespace zt {

class FreeHandScene;
class ShowItemDetail;

class ItemDetailGroup {
public:
    explicit ItemDetailGroup(const QList<int> &ids);

    // Clears the scene and builds the items into it, locked, visible and out
    // of any group. A QR code that reports done closes the window.
    void build(FreeHandScene *scene, ShowItemDetail *window);

    QList<int> ids;
    // 0 not built, 1 built, 2 built and an item carries answer maps.
    char buildState = 0;
    // The drawing layer of the scene was set up.
    bool drawn = false;
    QString label;
};

} // namespace zt
