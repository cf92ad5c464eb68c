#pragma once
// One step of "Detail položky": a picture content or a group of live items,
// possibly with the sound of its image map region, and the view and scene it
// is shown in (made when it is first shown, then kept with its zoom, its
// scroll position and its drawings).

#include <QList>
#include <QString>

namespace zt {

class AbstractAudioPlayer;
class GVOverrideCursor;
class ItemDetailContent;
class ItemDetailGroup;
class ShowItemDetailScene;

class ItemDetailEntry {
public:
    explicit ItemDetailEntry(int audioItemId);
    ~ItemDetailEntry();
    ItemDetailEntry(const ItemDetailEntry &) = delete;
    ItemDetailEntry &operator=(const ItemDetailEntry &) = delete;

    // Width / height of the content's natural size, or of the group's scene
    // content; 1 when unknown.
    double aspectRatio() const;
    // "12:0" for a content, "5:0,7:0" for a group, then ",9:2" for its sound.
    QString key() const;
    static QString keyOf(const QList<int> &itemIds, int audioItemId);
    QList<int> itemIds() const;
    // A content whose item is deleted or undone away.
    bool isExcluded() const;

    GVOverrideCursor *view = nullptr;
    ShowItemDetailScene *scene = nullptr;
    bool zoomed = false;
    double baseScale = 1.0;
    double zoom = 1.0;
    int rememberedWidth = 0;
    int rememberedHeight = 0;
    ItemDetailContent *content = nullptr;
    ItemDetailGroup *group = nullptr;
    int audioItemId = 0;
    AbstractAudioPlayer *audioPlayer = nullptr;
};

} // namespace zt
