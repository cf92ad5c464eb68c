/*
 * Computes where a set of pictures goes on a page and which cell size to start from. A pass fits
 * each picture to the cell, asks the measure for its caption height and fills rows from the top
 * left, writing sizes and places into the entries themselves. The search for the first cell runs
 * many such passes as trials and looks just at whether everything fitted. The entries therefore
 * hold whatever the latest trial left in them, so after initialSizes the caller has to run pass
 * once more with the sizes it really wants.
 */
#include "mainwindow/insert/imagesetlayout.h"

#include <QtGlobal>

namespace zt {

namespace {

// Adding 0.5 and truncating, as the fitted sizes are rounded; 0 becomes 1.
int imagesetlayoutRound(double value)
{
    const int rounded = int(value + 0.5);
    return rounded == 0 ? 1 : rounded;
}

} // namespace

void fitImageSetPicture(int naturalWidth, int naturalHeight, int rw, int rh, int mw, int mh, int &width,
                        int &height)
{
    // Doubles, so that the scale factors below are not cut to whole numbers by integer division.
    const double w0 = naturalWidth;
    const double h0 = naturalHeight;
    width = naturalWidth;
    height = naturalHeight;
    // Leaves before the divisions by the natural sides; a missing side becomes 1.
    if (naturalWidth <= 0 || naturalHeight <= 0) {
        width = qMax(1, width);
        height = qMax(1, height);
        return;
    }
    if (rw < naturalWidth && rh < naturalHeight) {
        // Larger than the cell both ways: scaled to cover it.
        const double sw = rw / w0;
        const double sh = rh / h0;
        // The larger factor is taken, so that both sides reach the cell. For 400 x 200 in a 100 x
        // 100 cell the factors are 0.25 and 0.5; 0.5 gives 200 x 100, which a maximum of 200 still
        // allows.
        if (sw > sh) {
            height = imagesetlayoutRound(sw * h0);
            if (height > mh) {
                height = mh;
                width = imagesetlayoutRound(w0 * mh / h0);
            } else {
                width = rw;
            }
        } else {
            width = imagesetlayoutRound(w0 * sh);
            // Over the maximum, the width is cut to it and the height follows from the natural
            // proportions: 800 x 200 in a 100 x 100 cell would be 400 wide, so with a maximum of
            // 200 it becomes 200 x 50.
            if (width > mw) {
                width = mw;
                height = imagesetlayoutRound(h0 * mw / w0);
            } else {
                height = rh;
            }
        }
    } else if (rw < naturalWidth) {
        // Wider than the cell but no taller: the natural size stays up to the maximal width. With
        // a maximum of 200, a picture of 300 x 50 becomes 200 x 33.
        if (naturalWidth > mw) {
            width = mw;
            height = imagesetlayoutRound(h0 * mw / w0);
        }
    } else if (naturalHeight > mh) {
        height = mh;
        width = imagesetlayoutRound(w0 * mh / h0);
    }
    width = qMax(1, width);
    height = qMax(1, height);
}

int imageSetAutoSpacing(int side)
{
    // Grows by one pixel for each 32 of the side and meets the constant without a jump: 64 gives
    // 3, 639 gives 20, and so does 640.
    return side < 640 ? side / 32 + 1 : 20;
}

ImageSetLayout::ImageSetLayout(int pageWidth, int pageHeight, ImageSetCaptionMeasure measure)
    : m_pageWidth(pageWidth), m_pageHeight(pageHeight), m_measure(std::move(measure))
{
}

// The method is const but changes the entries behind the pointers. A currentX of 0 stands for a
// row with nothing in it yet, which holds because every fitted width is at least 1 and the spacing
// is expected not to be negative.
bool ImageSetLayout::pass(const QList<ImageSetEntry *> &order, const ImageSetSizes &sizes) const
{
    int currentX = 0;
    int currentY = 0;
    int rowHeight = 0;
    for (int i = 0; i < order.size(); ++i) {
        ImageSetEntry *entry = order.at(i);
        fitImageSetPicture(entry->naturalWidth, entry->naturalHeight, sizes.requestedWidth, sizes.requestedHeight,
                           sizes.maximalWidth, sizes.maximalHeight, entry->width, entry->height);
        entry->captionHeight = m_measure ? m_measure(*entry, entry->width) : 0;
        const int cellHeight = entry->height + entry->captionHeight;
        bool placed = false;
        // The gap after the last picture does not count against the page. On a page 800 wide with
        // a gap of 5, pictures 300 wide go to 0 and 305, and the third would end at 910, so it
        // starts a new row.
        if (currentX != 0 && currentX + entry->width <= m_pageWidth) {
            // When the width fits but the height does not, no new row is tried: it would begin
            // lower still.
            if (currentY + cellHeight <= m_pageHeight) {
                entry->left = currentX;
                entry->top = currentY;
                currentX += entry->width + sizes.spaceHor;
                rowHeight = qMax(rowHeight, cellHeight);
                placed = true;
            }
        } else {
            if (currentX != 0) {
                currentY += rowHeight + sizes.spaceVert;
                currentX = 0;
            }
            if (entry->width <= m_pageWidth && currentY + cellHeight <= m_pageHeight) {
                entry->left = 0;
                entry->top = currentY;
                currentX = entry->width + sizes.spaceHor;
                rowHeight = cellHeight;
                placed = true;
            }
        }
        if (!placed) {
            // The left alone carries the mark; top and sizes of these entries may be left from an
            // earlier pass.
            for (int j = i; j < order.size(); ++j)
                order.at(j)->left = ImageSetNotPlaced;
            return false;
        }
    }
    return true;
}

bool ImageSetLayout::trial(const QList<ImageSetEntry *> &order, int w, int h, int spaceHor, int spaceVert) const
{
    ImageSetSizes sizes;
    sizes.requestedWidth = w;
    sizes.requestedHeight = h;
    sizes.maximalWidth = 2 * w;
    sizes.maximalHeight = 2 * h;
    // Only the horizontal value is tested for -1; the vertical one is then ignored as well.
    if (spaceHor == -1) {
        sizes.spaceHor = imageSetAutoSpacing(w);
        sizes.spaceVert = imageSetAutoSpacing(h);
    } else {
        sizes.spaceHor = spaceHor;
        sizes.spaceVert = spaceVert;
    }
    return pass(order, sizes);
}

// Brackets the largest side that fits by doubling or halving from the start, narrows the bracket
// by bisection and then grows both sides singly. The spacings in the result stay at their
// defaults, so initialSizes fills them in.
ImageSetSizes ImageSetLayout::search(const QList<ImageSetEntry *> &order, double ratio, int start, int spaceHor,
                                     int spaceVert) const
{
    const bool heightFirst = ratio < 1;
    // The other side follows the searched one by the average ratio.
    auto otherSide = [ratio, heightFirst](int side) {
        // The following side does not exceed the searched one: a ratio of 0.75 turns height 64
        // into width 48, and a ratio of 1.5 turns width 64 into height 42.
        return qMax(1, int(heightFirst ? ratio * side : side / ratio));
    };
    auto fits = [&](int side) {
        const int other = otherSide(side);
        return heightFirst ? trial(order, other, side, spaceHor, spaceVert)
                           : trial(order, side, other, spaceHor, spaceVert);
    };
    ImageSetSizes result;
    auto finish = [&result](int w, int h) {
        result.requestedWidth = w;
        result.requestedHeight = h;
        // The same doubling as in trial, so that the returned values describe a layout that was
        // really tried.
        result.maximalWidth = 2 * w;
        result.maximalHeight = 2 * h;
        return result;
    };

    int side = qMax(1, start);
    int low = 0;
    int high = 0;
    // From here on low is a side that fitted and high one that did not.
    if (fits(side)) {
        low = side;
        for (;;) {
            const int doubled = low * 2;
            if (!fits(doubled)) {
                high = doubled;
                break;
            }
            low = doubled;
            // Pictures are not enlarged, so once the cell exceeds them all a larger one changes
            // nothing and the doubling would not end. From 64 it stops here at 8192.
            if (low > 4999) {
                // The cells still fit at that size: the pictures at their own.
                int largestWidth = 0;
                int largestHeight = 0;
                for (const ImageSetEntry *entry : order) {
                    largestWidth = qMax(largestWidth, entry->naturalWidth);
                    largestHeight = qMax(largestHeight, entry->naturalHeight);
                }
                // With the cell as large as the largest picture, fitImageSetPicture leaves every
                // valid size as it is.
                result.requestedWidth = result.maximalWidth = largestWidth;
                result.requestedHeight = result.maximalHeight = largestHeight;
                return result;
            }
        }
    } else {
        high = side;
        for (;;) {
            // Tested before halving, so a side of 0 is never tried. If even 1 did not fit, the
            // smallest cell is returned without another trial.
            if (side <= 1) {
                result.requestedWidth = result.requestedHeight = 1;
                result.maximalWidth = result.maximalHeight = 1;
                return result;
            }
            high = side;
            side /= 2;
            if (fits(side)) {
                low = side;
                break;
            }
        }
    }
    // Ends with low and high adjacent; a bracket of 64 and 128 takes six trials.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    int w = heightFirst ? otherSide(low) : low;
    int h = heightFirst ? low : otherSide(low);
    // Growing one pixel at a time, the side that follows first.
    for (;;) {
        if (heightFirst) {
            // The page size bounds the growth, as small pictures would let ever larger cells fit.
            // After each success the loop begins again with this side.
            if (w < m_pageWidth && trial(order, w + 1, h, spaceHor, spaceVert)) {
                ++w;
                continue;
            }
            if (h < m_pageHeight && trial(order, w, h + 1, spaceHor, spaceVert)) {
                ++h;
                continue;
            }
        } else {
            if (h < m_pageHeight && trial(order, w, h + 1, spaceHor, spaceVert)) {
                ++h;
                continue;
            }
            if (w < m_pageWidth && trial(order, w + 1, h, spaceHor, spaceVert)) {
                ++w;
                continue;
            }
        }
        break;
    }
    return finish(w, h);
}

ImageSetSizes ImageSetLayout::initialSizes(const QList<ImageSetEntry *> &order) const
{
    ImageSetSizes sizes;
    // Also keeps the average below from dividing by zero.
    if (order.isEmpty())
        return sizes;
    double ratioSum = 0;
    // An average of the single ratios, not of the sizes: 400 x 200 and 100 x 200 give 2 and 0.5,
    // so 1.25, and the search goes by width.
    for (const ImageSetEntry *entry : order)
        ratioSum += entry->naturalHeight > 0 ? double(entry->naturalWidth) / entry->naturalHeight : 1;
    const double ratio = ratioSum / order.size();
    const bool heightFirst = ratio < 1;
    const ImageSetSizes first = search(order, ratio, 64, -1, -1);
    const int spaceHor = imageSetAutoSpacing(first.requestedWidth);
    const int spaceVert = imageSetAutoSpacing(first.requestedHeight);
    // The second search starts from the side just found and holds the gaps still, so the result
    // belongs to exactly the spacings returned with it.
    sizes = search(order, ratio, heightFirst ? first.requestedHeight : first.requestedWidth, spaceHor, spaceVert);
    sizes.spaceHor = spaceHor;
    sizes.spaceVert = spaceVert;
    return sizes;
}

} // namespace zt
