#pragma once
// The model half of the image map editor: the editor scene, the list of editor
// regions with their cycles and points, the selection they share, the undo log
// and the background picture; it loads the regions when the window opens and
// writes them back on saving.
//
// Image-item form: the item's own list of stored regions is edited in place and
// saved as the item's image_maps rows. Exercise form: the typed regions of the
// item's region text (page, exercise, answer box), with the page rectangles
// also shared by the document preference "ImageMapPages".

#include "dialogs/imagemap/cutouts.h"
#include "dialogs/imagemap/imagemapselection.h"
#include "document/regions/imagemapregion.h"
#include "document/regions/imagemaptext.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

class QGraphicsLineItem;
class QTransform;
class QWidget;

namespace zt {

class ImageMapDialog;
class ImageMapDialogCycle;
class ImageMapDialogPoint;
class ImageMapDialogRegion;
class ImageMapDialogScene;
class ImageMapDialogUndolog;
class ScrivoFile;

class ImageMapDialogData {
public:
    // storedRegions set: the image-item form; otherwise the exercise form, whose
    // itemImageMaps (may be null) name the cut-out items.
    ImageMapDialogData(ImageMapDialog *window, int itemId, int pageId, QList<Region> *storedRegions, int width,
                       int height, const QList<Region> *itemImageMaps);
    ~ImageMapDialogData();
    ImageMapDialogData(const ImageMapDialogData &) = delete;
    ImageMapDialogData &operator=(const ImageMapDialogData &) = delete;

    int itemId;
    int pageId;
    ImageMapSelection selection;
    QList<Region> *storedRegions;
    ImageMapTextList typedRegions;
    const QList<Region> *itemImageMaps;
    int mapWidth;
    int mapHeight;
    QImage picture;
    int actionType = 0;
    QByteArray svgTextSource;
    ImageMapDialogScene *scene;
    ImageMapDialogRegion *firstRegion = nullptr;
    bool pagesFromPreference = false;
    ImageMapDialogUndolog *undoLog;
    ImageMapDialog *window;

    bool isExercise() const { return !storedRegions; }
    void setBackground(const QString &path, const QImage &image, const QTransform &transform, int width, int height);
    // Reads and converts the SVG text file; empty on success, else the message.
    // Only a file inside the document's media folders is read.
    QString loadSvgTextSource(QByteArray &drawing, const QString &path);

    ImageMapDialogRegion *addRegion(int kind, int cycleId, int cyclePart, const QPointF &position);
    ImageMapDialogCycle *addCycle(int cycleId, int cyclePart, ImageMapDialogRegion *region, const QPointF &position);
    ImageMapDialogPoint *insertPointAfter(ImageMapDialogPoint *point, const QPointF &position);
    void setCyclePointCount(ImageMapDialogCycle *cycle, int count);
    ImageMapDialogRegion *addRegionFromRecord(int kind, const Region &record);
    void clearRegions();
    ImageMapDialogPoint *firstSelectedPoint() const;
    void deselectAll();
    QList<ImageMapDialogRegion *> regions() const;

    void pictureScale(double &sx, double &sy) const;
    QRect cycleBounds(const ImageMapDialogCycle *cycle) const;
    // The region's cut-outs within this map, and their strip over the picture.
    CycleCorners cycleCorners(const ImageMapDialogRegion *region) const;
    QPixmap cutOutStrip(int &total, int &height, QList<SvgTextFragment> &fragments, const CycleCorners &corners,
                        const QColor &background) const;

    void loadRegions(const QList<Region> &records);
    void collectRegions(QList<Region> &records) const;
    void loadTypedRegions(const ImageMapTextList &list);
    void collectTypedRegions(ImageMapTextList &list) const;
    int storedActionType() const;
    QString storedCycleText(const ImageMapDialogCycle *cycle) const;
    int pendingChanges() const;
    // Writes the map into the document; false after a failure was reported.
    bool save(QWidget *parent);
    // Exercise map: the typed regions inside each polygon of the item's own
    // image map go into the region texts of the items cut out of it.
    void carryRegionsIntoCutOuts(ScrivoFile *document) const;

private:
    QGraphicsLineItem *makeEdgeLine(int kind, const QPointF &from, const QPointF &to);
    ImageMapDialogCycle *cycleOfMark(int mark) const;
    // The stored records of the live regions that keep a cycle, with their regions.
    QList<QPair<ImageMapDialogRegion *, Region>> liveRecords() const;
};

} // namespace zt
