#pragma once
// The flowing layout of "Sbírka s popisky": every picture is fitted to one
// common cell (never enlarged, covering the cell when it is larger, up to a
// maximum), the pictures flow in rows over the page with their captions under
// them, and the first cell size is found by trial layouts. Plain values, no
// widgets: the dialog keeps one entry per picture and measures captions.

#include <QList>
#include <functional>

namespace zt {

// left of a picture that the layout did not place.
constexpr int ImageSetNotPlaced = -2147483647;

struct ImageSetEntry {
    int naturalWidth = 0;
    int naturalHeight = 0;
    int width = 0;
    int height = 0;
    int left = ImageSetNotPlaced;
    int top = 0;
    int captionHeight = 0;
    bool isPlaced() const { return left != ImageSetNotPlaced; }
};

// The six values of the automatic tab.
struct ImageSetSizes {
    int requestedWidth = 100;
    int requestedHeight = 100;
    int maximalWidth = 200;
    int maximalHeight = 200;
    int spaceHor = 5;
    int spaceVert = 5;
};

// The caption height reserved under the entry when it is shown that wide
// (0 for an empty caption).
using ImageSetCaptionMeasure = std::function<int(const ImageSetEntry &entry, int width)>;

// The display size of a picture fitted to the cell (requested rw x rh, at most
// mw x mh in the direction it covers); never larger than the picture, never 0.
void fitImageSetPicture(int naturalWidth, int naturalHeight, int rw, int rh, int mw, int mh, int &width,
                        int &height);

// The spacing that goes with a cell side while the first cell is searched.
int imageSetAutoSpacing(int side);

class ImageSetLayout {
public:
    ImageSetLayout(int pageWidth, int pageHeight, ImageSetCaptionMeasure measure);

    // One pass over the entries in order: each is fitted and placed; from the
    // first that does not fit on, all are marked not placed. Whether all fit
    // (an empty set fits).
    bool pass(const QList<ImageSetEntry *> &order, const ImageSetSizes &sizes) const;

    // The first values of the automatic tab: a search with the spacing
    // following the cell, then one with the spacing of that cell fixed.
    ImageSetSizes initialSizes(const QList<ImageSetEntry *> &order) const;

private:
    // A trial with the cell (w, h), maximum (2w, 2h); spaceHor -1: the
    // spacing follows the cell.
    bool trial(const QList<ImageSetEntry *> &order, int w, int h, int spaceHor, int spaceVert) const;
    // The height-first (ratio below 1) or width-first search from the start side.
    ImageSetSizes search(const QList<ImageSetEntry *> &order, double ratio, int start, int spaceHor,
                         int spaceVert) const;

    int m_pageWidth;
    int m_pageHeight;
    ImageSetCaptionMeasure m_measure;
};

} // namespace zt
