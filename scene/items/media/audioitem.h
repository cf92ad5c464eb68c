#pragma once
// The page item that stands for a sound ("audio" rows); a click plays it
// in the item's own player window. It shows the row's preview picture, or the
// symbol of its kind tinted by who made the item.

#include "scene/items/graphicsfilepixmapitem.h"

namespace zt {

class AbstractAudioPlayer;

class AudioItem : public GraphicsFilePixmapItem {
    Q_OBJECT
public:
    AudioItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~AudioItem() override;

    // The plain and tinted symbols; made once, before the first item.
    static void initSymbolPixmaps();

    // The click action; force runs it also on a deactivated item.
    void doAction(bool force) override;
    void applyRow(const FileItem &row, bool write) override;
    void addTypeMenuEntries() override;
    QPixmap defaultIcon() const override;
    // The item's player window, made at the first click; null before.
    AbstractAudioPlayer *player() const { return m_player; }
    // Plays the item's file in its player window (page scripts): shown and
    // raised with show, else a visible window is hidden; the volume stays.
    void playInPlayer(bool show);

public slots:
    void editProp();

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    AbstractAudioPlayer *m_player = nullptr;
};

} // namespace zt
