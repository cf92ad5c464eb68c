#pragma once
// One region while the image map editor is open: a node of the editor's list of
// regions, with its cycles, targets, kind, order number and answers, and the
// order labels shown while regions are being numbered.

#include "document/regions/imagemapregion.h"

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QSet>
#include <QStringList>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;

namespace zt {

class ImageMapDialog;
class ImageMapDialogCycle;
class ImageMapDialogPoint;
class ImageMapDialogUndolog;

class ImageMapDialogRegion {
public:
    ImageMapDialogRegion(ImageMapDialog *window, int kind);
    ~ImageMapDialogRegion();
    ImageMapDialogRegion(const ImageMapDialogRegion &) = delete;
    ImageMapDialogRegion &operator=(const ImageMapDialogRegion &) = delete;

    QSet<int> ids;
    QList<RegionAction> actions;
    int kind;
    int ord = 0;
    QStringList answers;
    ImageMapDialogRegion *next = nullptr;
    ImageMapDialog *window;
    QList<ImageMapDialogCycle *> cycles;
    QList<QGraphicsPixmapItem *> labels;
    int cutState = 0;
    QString description;

    bool isRemoved() const;
    QList<ImageMapDialogCycle *> visibleCycles() const;
    void addCycle(ImageMapDialogCycle *cycle) { cycles << cycle; }
    ImageMapDialogPoint *firstSelectedPoint() const;
    bool hasPointIn(const QRectF &rect) const;
    void setAllSelected(bool selected);
    // The stored record of the visible cycles, each clipped to the map; cycles
    // that clip to nothing are left out. The action type is the caller's.
    void toRegion(Region &record, int width, int height) const;
    // Destroys the hidden cycles; true when none is left.
    bool purgeHiddenCycles();

    void showOrderLabel(QGraphicsScene *scene, QGraphicsView *view, int phase, int width, int height);
    void recolourLabels(int phase);
    void keepLabelsAtScreenSize(QGraphicsView *view);
    void removeLabels();

private:
    QPixmap m_labelPixmap;
};

// Joins the regions into the first, which takes the targets: the others give it
// their ids and cycles (hidden ones too) and leave the list. Fewer than two: nothing.
void joinRegions(ImageMapDialogUndolog *undoLog, ImageMapDialogRegion *&firstRegion,
                 const QList<ImageMapDialogRegion *> &regions, const QList<RegionAction> &targets);
// The cycle leaves its region for a new one at the end of the list, with the
// old region's kind, ids and targets.
ImageMapDialogRegion *splitOffCycle(ImageMapDialogUndolog *undoLog, ImageMapDialogRegion *&firstRegion,
                                    ImageMapDialog *window, ImageMapDialogCycle *cycle);

} // namespace zt
