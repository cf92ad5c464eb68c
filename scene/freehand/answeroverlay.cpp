/*
 * Gathers the image map answers of item rows and converts their rectangles from the item's own
 * coordinates to the scene's. The constructors choose the rows, and a method per item type checks
 * the region text and works out the scale. addAnswers() then parses the text and appends to the
 * image and text lists, whose order follows the rows.
 */
#include "scene/freehand/answeroverlay.h"
#include "scene/items/answerimagemaps.h"

#include "document/regions/answerimages.h"
#include "document/regions/imagemaptext.h"
#include "document/scrivofile.h"
#include "scene/items/itemimages.h"

namespace zt {

AnswerOverlay::AnswerOverlay(const QColor &colour, int fontPixelSize, const QString &fontFamily)
    : m_colour(colour), m_fontPixelSize(fontPixelSize), m_fontFamily(fontFamily)
{
    ScrivoFile *document = currentDocument();
    if (!document || document->actPageId() <= 0)
        return;
    const int page = document->actPageId();
    // Image rows come before web rows. paintFreeHand() draws the lists from the end, so answers of
    // earlier rows end up on top.
    for (const FileItem &row : ScrivoFile::findItems(-1, page, QStringLiteral("image"), QString(), QString()))
        if (row.visible)
            addImageItemAnswers(row);
    for (const FileItem &row : ScrivoFile::findItems(-1, page, QStringLiteral("web"), QString(), QString()))
        if (row.visible)
            addWebItemAnswers(row);
}

AnswerOverlay::AnswerOverlay(const QColor &colour, int fontPixelSize, const QString &fontFamily,
                             const QList<FileItem> &rows)
    : m_colour(colour), m_fontPixelSize(fontPixelSize), m_fontFamily(fontFamily)
{
    for (const FileItem &row : rows) {
        if (row.type == QLatin1String("image"))
            addImageItemAnswers(row);
        else if (row.type == QLatin1String("web"))
            addWebItemAnswers(row);
    }
}

void AnswerOverlay::addAnswers(const FileItem &row, double sx, double sy)
{
    ImageMapTextList list;
    list.fromRegionText(row.region);
    QList<AnswerImageDrawing> images;
    QList<AnswerTextDrawing> texts;
    answerDrawings(list, images, texts);
    for (const AnswerImageDrawing &d : qAsConst(images))
        addImageAnswer(QRectF(row.left + sx * d.rect.x(), row.top + sy * d.rect.y(), sx * d.rect.width(),
                              sy * d.rect.height()),
                       d.tinted, d.image);
    for (const AnswerTextDrawing &d : qAsConst(texts)) {
        const QRect &r = d.rect;
        // QRect::right() is the last pixel inside, hence the + 1: left 10 and right 19 at scale 2
        // give a width of 20.
        m_texts.append({QRectF(row.left + sx * r.left(), row.top + sy * r.top(), sx * (r.right() - r.left() + 1),
                               sy * (r.bottom() - r.top() + 1)),
                        d.text});
    }
}

void AnswerOverlay::addImageItemAnswers(const FileItem &row)
{
    ImageMapTextList list;
    list.fromRegionText(row.region);
    // Leaves before the picture's size is looked up for rows that have nothing to show.
    if (!hasAnswerContent(list))
        return;
    double sx = 1;
    double sy = 1;
    const QSize size = itemImageSize(nullptr, 0, row.pgId, row.id, row.home, row.src, row.createdBy);
    if (size.width() >= 1 && size.height() >= 1) {
        // Region coordinates count in pixels of the picture: one 400 wide shown at 200 gives 0.5.
        // Without a usable picture size the scale stays 1.
        sx = double(row.width) / size.width();
        sy = double(row.height) / size.height();
        if (!(sx > 0) || !(sy > 0))
            return;
    }
    addAnswers(row, sx, sy);
}

void AnswerOverlay::addWebItemAnswers(const FileItem &row)
{
    ImageMapTextList list;
    list.fromRegionText(row.region);
    if (!hasAnswerContent(list))
        return;
    double a = 0;
    double b = 0;
    parseRatio(row.zoom, a, b);
    // The zoom is a ratio: 3 and 2 give 1.5. A zero divisor gives 0, and the negated test below
    // then drops the row, as it does for negative values and NaN.
    const double s = b != 0 ? a / b : 0;
    if (!(s > 0))
        return;
    addAnswers(row, s, s);
}

void AnswerOverlay::addImageAnswer(const QRectF &rect, bool recolour, const QImage &image)
{
    if (!recolour) {
        if (image.width() > 0 && image.height() > 0)
            m_images.append({rect, image});
        return;
    }
    // This format does not premultiply, so the colour can be written as it is beside any alpha.
    // The source image stays unchanged, as scanLine() detaches shared pixels.
    QImage tinted = image.convertToFormat(QImage::Format_ARGB32);
    if (tinted.width() > 0 && tinted.height() > 0) {
        const int alpha = m_colour.alpha();
        for (int y = 0; y < tinted.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(tinted.scanLine(y));
            for (int x = 0; x < tinted.width(); ++x) {
                // Scales the pixel's alpha by the colour's: 128 and 200 give 25728 / 255, so 100.
                const int a = alpha == 255 ? qAlpha(line[x]) : (alpha * qAlpha(line[x]) + 128) / 255;
                line[x] = qRgba(m_colour.red(), m_colour.green(), m_colour.blue(), a);
            }
        }
    }
    m_images.append({rect, tinted});
}

bool AnswerOverlay::hasAnswers(const QString &type, const QString &regionText)
{
    return hasAnswerImageMaps(type, regionText);
}

} // namespace zt
