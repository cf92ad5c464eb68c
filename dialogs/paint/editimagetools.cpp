// The painter's tools: choosing one, what a press, a move and a release do on
// the canvas, the palette's input and the brush cursor.
#include "dialogs/paint/editimage.h"

#include "common/dialogs/modaldialogs.h"
#include "common/pictures/floodfill.h"
#include "common/tables/constanttables.h"
#include "common/widgets/colpaltoolbar.h"
#include "dialogs/paint/editimagegpi.h"
#include "dialogs/paint/editimagegpibg.h"
#include "dialogs/paint/editimagegri.h"
#include "dialogs/paint/editimageundostep.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace zt {

void EditImage::selectTool(char tool, QAction *checked)
{
    for (QAction *a : {m_actPicker, m_actPen, m_actEraser, m_actReplace, m_actFill, m_actSelect})
        a->setChecked(a == checked);
    m_tool = tool;
}

void EditImage::slot_butDoPen_clicked()
{
    hideSelection();
    selectTool('P', m_actPen);
    m_pen.setColor(m_penColor);
    // Sum of the three channels, 0 to 765, which updateBrushCursor compares with the brightness
    // around the cursor. It must follow m_pen's colour.
    m_colorSum = m_penColor.red() + m_penColor.green() + m_penColor.blue();
    m_compositionMode = QPainter::CompositionMode_SourceOver;
    updateBrushCursor();
}

void EditImage::slot_butDoEraser_clicked()
{
    hideSelection();
    selectTool('E', m_actEraser);
    // A fully transparent colour painted with SourceOver would change nothing, so erasing to
    // transparency needs the Clear mode. With any other background the eraser is a pen in that
    // colour.
    if (m_bgColor.alpha() != 0) {
        m_pen.setColor(m_bgColor);
        m_colorSum = m_bgColor.red() + m_bgColor.green() + m_bgColor.blue();
        m_compositionMode = QPainter::CompositionMode_SourceOver;
    } else {
        m_compositionMode = QPainter::CompositionMode_Clear;
    }
    updateBrushCursor();
}

void EditImage::slot_butSetAlpha_clicked()
{
    hideSelection();
    selectTool('A', m_actReplace);
    m_compositionMode = QPainter::CompositionMode_SourceOver;
    // No real diameter is negative, so -1 makes the next updateBrushCursor build its cursor anew
    // instead of taking the brush cursor as still set.
    m_cursorDiameter = -1.0;
    setToolCursor(QCursor(Qt::CrossCursor));
}

void EditImage::slot_butFillCol_clicked()
{
    hideSelection();
    selectTool('F', m_actFill);
    m_compositionMode = QPainter::CompositionMode_SourceOver;
    m_cursorDiameter = -1.0;
    setToolCursor(*m_fillCursor);
}

void EditImage::slot_butGetCol_clicked()
{
    hideSelection();
    selectTool('G', m_actPicker);
    m_cursorDiameter = -1.0;
    setToolCursor(*m_pickerCursor);
}

void EditImage::slot_butSelectRect_clicked()
{
    // Unlike the other tools, this one leaves an existing selection on show.
    selectTool('R', m_actSelect);
    m_cursorDiameter = -1.0;
    setToolCursor(QCursor(Qt::ArrowCursor));
}

void EditImage::slot_penWidthChanged(int width)
{
    m_pen.setWidth(width);
    // How far from the pointer a stroke may touch pixels: half the pen width and a margin of 2, so
    // 5 for width 7. strokeTiles and the brightness checks use it as well.
    m_reach = (width >> 1) + 2;
    if (m_tool == 'P' || m_tool == 'E')
        updateBrushCursor();
}

void EditImage::slot_penColorChanged(QColor colour)
{
    if (!colour.isValid())
        return;
    setPenColor(colour);
}

void EditImage::setPenColor(const QColor &colour)
{
    m_penColor = colour;
    // Eraser and fill stay chosen when the colour changes: fillAt reads m_penColor itself, and the
    // pen takes it up once it is chosen. With another tool active, picking a colour switches to
    // the pen.
    if (m_tool != 'E' && m_tool != 'F')
        slot_butDoPen_clicked();
}

void EditImage::slot_bgColorChanged(QColor colour)
{
    if (!colour.isValid())
        return;
    m_bgColor = colour;
    // Runs the eraser's set-up again, since the new colour may call for the other composition
    // mode.
    if (m_tool == 'E')
        slot_butDoEraser_clicked();
}

// Does no range check, so callers clip x and y to the picture first. With 3 tile rows, (300, 10)
// is pixel (44, 10) of tile 1 * 3 + 0 = 3.
QRgb EditImage::pixelAt(int x, int y) const
{
    const EditImageGPI *t = m_tiles[(x >> 8) * m_tileRows + (y >> 8)];
    return t->image.pixel(x & 255, y & 255);
}

void EditImage::strokeTiles(int minX, int maxX, int minY, int maxY, int &c0, int &c1, int &r0, int &r1) const
{
    // Widens the box by m_reach and turns it into tile columns and rows, both ends included. With
    // a reach of 5, x = 258 spans 253 to 263 and so columns 0 and 1. Beyond the picture the first
    // index ends up above the last, and the callers' loops do nothing.
    c0 = minX - m_reach < 0 ? 0 : (minX - m_reach) >> 8;
    c1 = std::min((maxX + m_reach) >> 8, m_lastTileColumn);
    r0 = minY - m_reach < 0 ? 0 : (minY - m_reach) >> 8;
    r1 = std::min((maxY + m_reach) >> 8, m_lastTileRow);
}

void EditImage::beginStrokeOnTile(int index)
{
    // A tile is prepared once per stroke. A second snapshot would replace the untouched pixels
    // with half-drawn ones, and the painter is already open. Needs m_strokeStep to be set.
    if (m_strokeStep->snapshots.contains(index))
        return;
    EditImageGPI *t = m_tiles[index];
    // The snapshot comes before the painter opens; the painter then stays open until
    // canvasReleased ends it.
    m_strokeStep->storeImage(index, t->image);
    t->painter.begin(&t->image);
    t->painter.setPen(m_pen);
    t->painter.setCompositionMode(QPainter::CompositionMode(m_compositionMode));
    t->painter.setRenderHint(QPainter::Antialiasing, true);
}

void EditImage::canvasPressed(QGraphicsSceneMouseEvent *event)
{
    const int x = int(event->scenePos().x());
    const int y = int(event->scenePos().y());
    // Without a button this is just pointer movement: the brush cursor follows and nothing is
    // painted.
    if (event->buttons() == Qt::NoButton) {
        if (m_tool == 'P' || m_tool == 'E') {
            m_curX = x;
            m_curY = y;
            updateBrushCursor();
        }
        return;
    }
    m_curX = x;
    m_curY = y;
    // The conversion to int cuts towards zero, so -0.5 becomes 0; the scene position itself is
    // tested to keep such points outside.
    const bool inside = x >= 0 && y >= 0 && x < m_imageWidth && y < m_imageHeight
                        && event->scenePos().x() >= 0 && event->scenePos().y() >= 0;
    switch (m_tool) {
    case 'A':
        if (inside)
            replaceColor(pixelAt(x, y));
        break;
    case 'P':
    case 'E': {
        // A further press during a stroke joins the step already open.
        if (!m_strokeStep)
            m_strokeStep = newUndoStep(0);
        int c0, c1, r0, r1;
        strokeTiles(x, x, y, y, c0, c1, r0, r1);
        for (int c = c0; c <= c1; ++c) {
            for (int r = r0; r <= r1; ++r) {
                const int index = c * m_tileRows + r;
                beginStrokeOnTile(index);
                EditImageGPI *t = m_tiles[index];
                // The same dot is drawn on every tile in reach, in that tile's own coordinates,
                // and each keeps the part within its edges. At x = 258 it is drawn at 258 on
                // column 0 and at 2 on column 1.
                t->painter.drawPoint(x - 256 * c, y - 256 * r);
                t->refresh();
            }
        }
        updateBrushCursor();
        break;
    }
    case 'F':
        // Takes its starting point from m_curX and m_curY, set above.
        fillAt();
        break;
    case 'G':
        if (inside) {
            const QColor picked = QColor::fromRgba(pixelAt(x, y));
            m_palette->setPenColor(picked);
            setPenColor(picked);
            slot_butDoPen_clicked();
        }
        break;
    case 'R':
        if (event->buttons() == Qt::LeftButton) {
            hideSelection();
            // The anchor is the fixed corner of the new selection; canvasMoved stretches the
            // rectangle from it until canvasReleased sets it back to noPoint.
            m_anchorX = x;
            m_anchorY = y;
        }
        break;
    default:
        break;
    }
}

void EditImage::canvasMoved(QGraphicsSceneMouseEvent *event)
{
    const int x = int(event->scenePos().x());
    const int y = int(event->scenePos().y());
    if (m_tool == 'P' || m_tool == 'E') {
        m_curX = x;
        m_curY = y;
        if (event->buttons() != Qt::NoButton) {
            // An undo in mid-stroke closes the step through canvasReleased; the next move with a
            // button held then opens a new one here.
            if (!m_strokeStep)
                m_strokeStep = newUndoStep(0);
            const int lx = int(event->lastScenePos().x());
            const int ly = int(event->lastScenePos().y());
            int c0, c1, r0, r1;
            // Tiles are picked by the box around the segment, so a diagonal may also snapshot
            // tiles it does not cross.
            strokeTiles(std::min(lx, x), std::max(lx, x), std::min(ly, y), std::max(ly, y), c0, c1, r0, r1);
            for (int c = c0; c <= c1; ++c) {
                for (int r = r0; r <= r1; ++r) {
                    const int index = c * m_tileRows + r;
                    beginStrokeOnTile(index);
                    EditImageGPI *t = m_tiles[index];
                    t->painter.drawLine(lx - 256 * c, ly - 256 * r, x - 256 * c, y - 256 * r);
                    t->refresh();
                }
            }
        }
        updateBrushCursor();
    } else if (m_tool == 'R' && m_anchorX != noPoint) {
        if (x == m_anchorX && y == m_anchorY) {
            hideSelection();
        } else {
            for (EditImageGRI *item : m_selection)
                item->show();
            // Sorting the corners lets the drag run in any direction from the anchor.
            placeSelection(std::min(x, m_anchorX), std::min(y, m_anchorY), std::max(x, m_anchorX),
                           std::max(y, m_anchorY));
            scaleHandles();
        }
    }
}

// Closes the stroke: ends the painters opened by beginStrokeOnTile and hands the step to the
// history. undoRedo calls it too, so it must cope with having no stroke.
void EditImage::canvasReleased()
{
    m_anchorX = m_anchorY = noPoint;
    if (!m_strokeStep)
        return;
    for (auto it = m_strokeStep->snapshots.cbegin(); it != m_strokeStep->snapshots.cend(); ++it) {
        if (it.key() < 0 || it.key() > m_lastTileIndex)
            continue;
        EditImageGPI *t = m_tiles[it.key()];
        if (t->painter.isActive())
            t->painter.end();
        t->refresh();
    }
    // Pushed at the end of the stroke, because push counts the step's bytes once and later
    // snapshots would go uncounted.
    m_undo.push(m_strokeStep);
    m_strokeStep = nullptr;
}

void EditImage::replaceColor(QRgb old)
{
    const QColor initial = QColor::fromRgba(old);
    const QColor chosen = modalGetColor(initial, this, tr("Zvol novou barvu"), QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid() || chosen.rgba() == initial.rgba())
        return;
    const QRgb replacement = chosen.rgba();
    EditImageUndoStep *step = nullptr;
    for (int i = 0; i <= m_lastTileIndex; ++i) {
        EditImageGPI *t = m_tiles[i];
        bool changed = false;
        for (int y = 0; y < t->image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(t->image.scanLine(y));
            for (int x = 0; x < t->image.width(); ++x) {
                // Compares alpha along with the colour, so a pixel of the same colour but another
                // opacity stays.
                if (line[x] == old) {
                    line[x] = replacement;
                    changed = true;
                }
            }
        }
        if (changed) {
            // The step is made at the first changed tile, so a replacement that finds nothing
            // leaves the undo list alone.
            if (!step)
                step = newUndoStep(0);
            // The pixmap still shows the pixels before the change.
            step->storePixmap(i, t->pixmap());
            t->refresh();
        }
    }
    if (step)
        m_undo.push(step);
}

void EditImage::fillAt()
{
    // A fill may cross tile borders, so it runs on one composed picture, which is then cut up and
    // compared with the tiles.
    QImage *img = composeImage();
    floodFill(*img, m_penColor, m_curX, m_curY);
    EditImageUndoStep *step = nullptr;
    int index = 0;
    for (int c = 0; c <= m_lastTileColumn; ++c) {
        // index advances in the loop header, so skipping an unchanged tile keeps it in step with
        // the column-by-column order of m_tiles.
        for (int r = 0; r <= m_lastTileRow; ++r, ++index) {
            EditImageGPI *t = m_tiles[index];
            const QImage part = img->copy(256 * c, 256 * r, t->image.width(), t->image.height());
            if (part == t->image)
                continue;
            if (!step)
                step = newUndoStep(0);
            // Must precede refresh, while the pixmap still has the pixels from before the fill.
            step->storePixmap(index, t->pixmap());
            t->image = part;
            t->refresh();
        }
    }
    delete img;
    if (step)
        m_undo.push(step);
}

bool EditImage::hasTranslucentNear() const
{
    const int x0 = std::max(0, m_curX - m_reach), x1 = std::min(m_imageWidth - 1, m_curX + m_reach);
    const int y0 = std::max(0, m_curY - m_reach), y1 = std::min(m_imageHeight - 1, m_curY + m_reach);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (qAlpha(pixelAt(x, y)) < 255)
                return true;
    return false;
}

int EditImage::averageBrightness(int base) const
{
    const int x0 = std::max(0, m_curX - m_reach), x1 = std::min(m_imageWidth - 1, m_curX + m_reach);
    const int y0 = std::max(0, m_curY - m_reach), y1 = std::min(m_imageHeight - 1, m_curY + m_reach);
    long long sum = 0;
    long long count = 0;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const QRgb p = pixelAt(x, y);
            // Mixes the pixel's channel sum with the base by its alpha. With base 600, sum 300 and
            // alpha 128 this gives 600 - 150 = 450.
            sum += base + ((qRed(p) + qGreen(p) + qBlue(p) - base) * qAlpha(p)) / 255;
            ++count;
        }
    }
    // With no picture pixel in reach the result is 765, the sum of white.
    return count ? int(sum / count) : 765;
}

int EditImage::uniformBrightness(int base, QRgb baseColour) const
{
    const int half = m_reach + 6;
    const int x0 = std::max(0, m_curX - half), x1 = std::min(m_imageWidth - 1, m_curX + half);
    const int y0 = std::max(0, m_curY - half), y1 = std::min(m_imageHeight - 1, m_curY + half);
    // -10000 means there are no pixels here or they are not uniform. It lies so far from any
    // channel sum that the caller's nearness test fails.
    if (x0 > x1 || y0 > y1)
        return -10000;
    const QRgb first = pixelAt(x0, y0);
    const QRgb rgb = first & 0xffffff;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const QRgb p = pixelAt(x, y);
            if ((p & 0xffffff) != rgb)
                return -10000;
            // Differing alpha is accepted where the colour is the base colour, since mixing a
            // colour with itself gives the same result at any opacity.
            if (rgb != (baseColour & 0xffffff) && qAlpha(p) != qAlpha(first))
                return -10000;
        }
    }
    return base + ((qRed(first) + qGreen(first) + qBlue(first) - base) * qAlpha(first)) / 255;
}

// Draws the cursor as a dot of the pen's size on screen. m_pen, m_colorSum and m_compositionMode
// must be set before the call.
void EditImage::updateBrushCursor()
{
    const double d = m_pen.width() * m_zoom;
    const int size = int(d) + 2;
    if (m_compositionMode == QPainter::CompositionMode_Clear) {
        // This cursor shows the part of the board under the pointer, so it changes with position
        // and is built anew on each call.
        m_cursorDiameter = -1.0;
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QPen white(QColor(255, 255, 255));
        white.setWidthF(d);
        white.setCapStyle(Qt::RoundCap);
        painter.setPen(white);
        painter.drawPoint(QPointF(d * 0.5, d * 0.5));
        // SourceIn keeps the dot's shape and replaces its white with the board. The source
        // rectangle is in picture pixels, hence the division by m_zoom.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        const double w = m_pen.width();
        if (m_bg)
            painter.drawPixmap(QRectF(0, 0, size, size), m_bg->board,
                               QRectF(m_curX - w * 0.5, m_curY - w * 0.5, size / m_zoom, size / m_zoom));
        painter.end();
        // A hot spot of -1, -1 puts it at the pixmap's centre.
        setToolCursor(QCursor(pixmap, -1, -1));
        return;
    }
    QColor colour;
    bool outline = false;
    QColor outlineColour;
    if (m_pen.color().alpha() == 0) {
        // A fully transparent pen has no colour to show, so the dot is white on dark surroundings
        // and black on bright ones.
        colour = averageBrightness(m_checkerBrightness) <= imageCheckerHalfSum ? QColor(255, 255, 255) : QColor(0, 0, 0);
    } else {
        colour = m_pen.color();
        if (size <= 4 || hasTranslucentNear()) {
            // Small cursors and translucent surroundings get no outline.
        } else if (m_colorSum == 765) {
            outline = true;
            outlineColour = QColor(0, 0, 0);
        } else if (m_curX != noPoint) {
            const int s = uniformBrightness(m_checkerBrightness, QRgb(m_checkerColor));
            // An outline is needed when the pen nearly vanishes into an even area: a sum of 384 on
            // 330 differs by 54 and gets one.
            if (std::abs(m_colorSum - s) <= 63) {
                outline = true;
                outlineColour = m_colorSum <= imageCheckerHalfSum ? QColor(255, 255, 255) : QColor(0, 0, 0);
            }
        }
    }
    // Runs on mouse moves, so an unchanged look ends here without building a pixmap.
    if (m_cursorDiameter == d && m_cursorColor == colour && m_cursorOutline == outline
        && (!outline || m_cursorOutlineColor == outlineColour))
        return;
    m_cursorDiameter = d;
    m_cursorColor = colour;
    m_cursorOutline = outline;
    m_cursorOutlineColor = outlineColour;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen dot(colour);
    dot.setWidthF(d);
    dot.setCapStyle(Qt::RoundCap);
    painter.setPen(dot);
    painter.drawPoint(QPointF(d * 0.5, d * 0.5));
    if (outline) {
        painter.setPen(QPen(outlineColour, 1));
        // Qt counts arcs in sixteenths of a degree, so 5760 is the full circle.
        painter.drawArc(QRectF(0, 0, d, d), 0, 5760);
    }
    painter.end();
    setToolCursor(QCursor(pixmap, -1, -1));
}

} // namespace zt
