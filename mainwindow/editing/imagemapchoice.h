#pragma once
// Which picture of the page "Obrázková mapa..." opens the image map editor
// for: the one candidate among the selected items, else one of the pictures
// that already have image maps, else one of the scanned page pictures (by the
// form of their file name), asked for when there are several.

#include <QList>
#include <QString>

class QGraphicsItem;
class QObject;

namespace zt {

struct ImageMapCandidate {
    QObject *target = nullptr; // the item whose editImageMaps slot opens the editor
    int id = -1;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString imageFile;
    QString name;
    bool hasImageMaps = false;
};

// The item as a candidate: a picture, glyph text, icon picture or web item
// (only without a transformation) with an editImageMaps slot. False for
// every other item.
bool imageMapCandidateOf(QGraphicsItem *item, ImageMapCandidate &candidate);

// The image file of a row: for the picture types the high-resolution image
// when there is one, else the source; for other types the preview image.
QString itemImageFile(const QString &type, const QString &src, const QString &highresImg, const QString &prevImg);

// A file name of a scanned title page: its base name (up to the first ".")
// ends in "_page_" and digits, optionally "-" and four digits or more.
bool isScannedPagePicture(const QString &imageFile);

// "Pozice: x,y  Velikost: w×h  Id: id  Zdroj: file" and "  Název: name".
QString imageMapCandidateLabel(const ImageMapCandidate &candidate);

// The candidates to choose from, in id order: the pictures with image maps
// when there are any, else the scanned page pictures. A later entry with the
// same id replaces an earlier one.
QList<ImageMapCandidate> imageMapChoices(const QList<ImageMapCandidate> &all);

} // namespace zt
