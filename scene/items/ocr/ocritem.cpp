/*
 * Implements a handwriting pad on a graphics scene: the user draws or erases on it, and its
 * content can be turned into text. Strokes go into two images, the writing at page scale and the
 * display at view scale; painting shows the display, recognition reads the writing. A painter
 * stays open on both images between strokes, so code that replaces an image has to close its
 * painter first. adaptToZoom and rebuildOverlay keep the images in step with zoom, border and item
 * size, while recognize can fade the handwriting and set the recognized text over it.
 */
#include "scene/items/ocr/ocritem.h"
#include "scene/items/itemmenu.h"

#include "common/parsing/texthelpers.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/inktools.h"
#include "scene/items/ocr/textrecognition.h"
#include "scene/scenehost.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace zt {

namespace {

// In page units; the constructor, resizeTo and rebuildOverlay raise width and height to it.
constexpr int ocritemMinimumSide = 9;
// The search in setTypedText never goes below this pixel size, even when the text is then larger
// than the handwriting.
constexpr int ocritemSmallestFont = 7;

bool ocritemIsPen(int tool)
{
    return tool == 3 || tool == 10; // free hand, highlighter
}

// The ground is half transparent white, so the writing under the button still shows through.
QPixmap ocritemButtonPixmap()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(QColor(255, 255, 255, 128));
    QPainter painter(&pixmap);
    painter.drawPixmap(QRect(0, 0, 24, 24), QPixmap(QStringLiteral(":/panel/resources/images/redo.png")));
    return pixmap;
}

// Distance between the outer pixel columns, one less than QRect::width(): ink in columns 3 to 7
// gives 4. The empty box that ocrInkBox returns gives -1.
int ocritemBoxWidth(const QRect &r)
{
    return r.right() - r.left();
}

int ocritemBoxHeight(const QRect &r)
{
    return r.bottom() - r.top();
}

} // namespace

// Finds the smallest rectangle around the pixels that differ from the background, by moving the
// edges inward until they meet ink. The comparison is exact and includes alpha, so the background
// must be given as the image stores it, 0xffffffff for white in an RGB32 image. An image without
// ink gives an empty box with right and bottom at -1.
QRect ocrInkBox(const QImage &image, QRgb background)
{
    // The scan reads the lines as QRgb, so other formats are first converted to 32 bits per pixel.
    const QImage argb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    auto rowHas = [&](int y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (line[x] != background)
                return true;
        return false;
    };
    int top = 0;
    while (top < h && !rowHas(top))
        ++top;
    if (top >= h)
        return QRect(QPoint(0, 0), QPoint(-1, -1));
    // Row top is known to hold ink from here on, so this search ends there at the latest.
    int bottom = h - 1;
    while (bottom > top && !rowHas(bottom))
        --bottom;
    // Rows outside top to bottom hold no ink, so the columns are searched between these two alone.
    auto columnHas = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (reinterpret_cast<const QRgb *>(argb.constScanLine(y))[x] != background)
                return true;
        return false;
    };
    int left = 0;
    while (left < w && !columnHas(left))
        ++left;
    int right = w - 1;
    while (right > left && !columnHas(right))
        --right;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A child of the pad, so the pad's destruction deletes it. Ignoring transformations keeps it at 24
// pixels whatever the zoom. It stays hidden until the pointer enters a pad that has a writing
// image.
OCRItemButton::OCRItemButton(OCRItem *owner) : QGraphicsPixmapItem(owner), m_owner(owner)
{
    setPixmap(ocritemButtonPixmap());
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    hide();
}

// Acts on the press, not on the release. Accepting the event keeps it from the pad below, which
// would take it as the start of a stroke or a drag.
void OCRItemButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    m_owner->buttonPressed();
}

void OCRItemButton::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void OCRItemButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

// Builds the pad from its stored row. adaptToZoom comes after the button and the writing image are
// made, because it places the one and scales the other.
OCRItem::OCRItem(QGraphicsView *view, const FileItem &row) : GraphicsFileItemGI(view, row)
{
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked && !ignoreMove);
    // Without this flag Qt does not report rotation changes to itemChange, and the button would
    // not turn with the pad.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    setPos(left, top);
    setZValue(layer);
    width = qMax(width, ocritemMinimumSide);
    height = qMax(height, ocritemMinimumSide);
    m_brush = textToColor(brushColor);
    if (!m_brush.isValid())
        m_brush = Qt::white;
    m_pen = textToColor(penColor);
    if (!m_pen.isValid())
        m_pen = Qt::gray;
    // The writing covers the area inside the border. With width 100 and border 3 it is 94 wide;
    // with width 9 and border 5 nothing is left, so no image is made and the pad cannot be written
    // on.
    const int ww = width - 2 * penWidth;
    const int wh = height - 2 * penWidth;
    if (ww >= 1 && wh >= 1) {
        m_writing = new QImage(ww, wh, QImage::Format_RGB32);
        m_writing->fill(m_brush);
    }
    m_button = new OCRItemButton(this);
    openPainters();
    adaptToZoom();
    updateToolTip();
}

// The painters go before the images, since a QPainter must end before its paint device is
// destroyed.
OCRItem::~OCRItem()
{
    closePainters();
    delete m_writing;
    delete m_display;
    if (m_menu) {
        lockAction = unlockAction = ignoreMoveAction = nullptr;
        releaseItemMenu(m_menu);
    }
}

// Horizontal scale of the view. Without a view, or with a scale of zero or less, it counts as 1,
// so callers can divide by it.
double OCRItem::zoom() const
{
    const double z = m_view ? m_view->transform().m11() : 1.0;
    return z > 0 ? z : 1.0;
}

// Opens a painter on an image that has none yet, so it may be called repeatedly. A painter that is
// already open keeps its settings, the brush included.
void OCRItem::openPainters()
{
    auto open = [this](QImage *image, QPainter *&painter) {
        if (!image || painter)
            return;
        painter = new QPainter(image);
        // Source mode writes the colour over what is there instead of blending it by its alpha.
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->setBrush(m_brush);
    };
    open(m_writing, m_writingPainter);
    open(m_display, m_displayPainter);
}

// The pointers are set to null because openPainters takes a null pointer as the sign that a
// painter has to be made.
void OCRItem::closePainters()
{
    delete m_writingPainter;
    m_writingPainter = nullptr;
    delete m_displayPainter;
    m_displayPainter = nullptr;
}

// Size of the display image: the pad's outer size in view pixels less the rounded border on both
// sides. A writing 94 wide with border 3 at zoom 2 gives 200 - 12 = 188. It reads m_frame, so that
// must be current. An empty size means there is no room for a display.
QSize OCRItem::displayImageSize() const
{
    if (!m_writing)
        return QSize();
    const double z = zoom();
    const int w = roundToInt((m_writing->width() + 2 * penWidth) * z) - 2 * m_frame;
    const int h = roundToInt((m_writing->height() + 2 * penWidth) * z) - 2 * m_frame;
    if (w < 1 || h < 1)
        return QSize();
    return QSize(w, h);
}

// Makes one local unit equal one view pixel: the item is scaled by 1 / z and its rectangle
// enlarged by z. At zoom 2 a pad 100 wide gets a local rectangle of 200 that still covers 100 on
// the page. The display image can then be drawn pixel for pixel.
void OCRItem::adaptToZoom()
{
    const double z = zoom();
    prepareGeometryChange();
    setTransform(QTransform::fromScale(1 / z, 1 / z));
    m_displaySize = QSize(qMax(1, roundToInt(width * z)), qMax(1, roundToInt(height * z)));
    m_frame = roundToInt(penWidth * z);
    // Inside a group the origin is left alone; applyRow puts it at (0, 0) before adding the pad to
    // its group again.
    if (!group())
        setTransformOriginPoint(m_displaySize.width() / 2.0, m_displaySize.height() / 2.0);
    m_button->setPos(m_displaySize.width() - 24, 0);
    if (!m_writing)
        return;
    const QSize size = displayImageSize();
    if (size.isEmpty()) {
        delete m_displayPainter;
        m_displayPainter = nullptr;
        delete m_display;
        m_display = nullptr;
        return;
    }
    // At an unchanged size the display already holds the strokes, because strokeStep draws them
    // into both images.
    if (m_display && m_display->size() == size)
        return;
    delete m_displayPainter;
    m_displayPainter = nullptr;
    if (!m_display && m_fresh) {
        m_display = new QImage(size, QImage::Format_RGB32);
        m_display->fill(m_brush);
        m_fresh = false;
    } else {
        delete m_display;
        // Scaled from the writing and not from the former display, so repeated zooming does not
        // add blur upon blur.
        m_display = new QImage(m_writing->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_RGB32));
    }
    openPainters();
    update();
}

// Renews the display after the pixels of the writing were changed directly, as setBrushColor and
// recognize do. The size stays the same.
void OCRItem::rescaleDisplay()
{
    if (!m_display || !m_writing)
        return;
    const QSize size = m_display->size();
    // The assignment below replaces the pixel data that an open painter would still be working on,
    // so the painter is closed before it and opened anew after it.
    delete m_displayPainter;
    m_displayPainter = nullptr;
    // The writing painter stays open on its image while it is read.
    *m_display = m_writing->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    openPainters();
}

// Local units are view pixels, hence m_displaySize and not width and height.
QRectF OCRItem::boundingRect() const
{
    return QRectF(0, 0, m_displaySize.width(), m_displaySize.height());
}

// Draws the border, the writing and, with the eraser tool, a preview square under the pointer. The
// square is drawn into the display image itself, so the pixels it covers are saved first and put
// back before the method ends; otherwise hovering would erase.
void OCRItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRect all(0, 0, m_displaySize.width(), m_displaySize.height());
    if (!m_display) {
        painter->fillRect(all, m_pen);
        return;
    }
    const int b = m_frame;
    auto frame = [&] {
        if (b <= 0)
            return;
        painter->fillRect(QRect(0, 0, all.width(), b), m_pen);
        painter->fillRect(QRect(0, all.height() - b, all.width(), b), m_pen);
        painter->fillRect(QRect(0, b, b, all.height() - 2 * b), m_pen);
        painter->fillRect(QRect(all.width() - b, b, b, all.height() - 2 * b), m_pen);
    };
    frame();
    const QSize area(all.width() - 2 * b, all.height() - 2 * b);
    // Where the display is smaller than the area inside the border, the brush colour fills the
    // gap.
    if (m_display->width() < area.width() || m_display->height() < area.height())
        painter->fillRect(QRect(QPoint(b, b), area), m_brush);
    QImage saved;
    QRect savedRect;
    if (currentInkTool() == 9 && m_hover.x() >= 0 && m_displayPainter) {
        const double side = eraserSize() * zoom();
        const QPointF centre = m_hover - QPointF(b, b);
        const QRectF square(centre.x() - side / 2, centre.y() - side / 2, side, side);
        // One more pixel on each side takes in what a square at fractional coordinates touches,
        // and the intersection keeps the rectangle inside the image.
        savedRect = square.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(m_display->rect());
        saved = m_display->copy(savedRect);
        m_displayPainter->setPen(Qt::NoPen);
        m_displayPainter->setBrush(m_brush);
        m_displayPainter->drawRect(square);
    }
    const QRect target(QPoint(b, b), m_display->size().boundedTo(area));
    painter->drawImage(target, *m_display, QRect(QPoint(0, 0), target.size()));
    if (!saved.isNull()) {
        m_displayPainter->save();
        m_displayPainter->setCompositionMode(QPainter::CompositionMode_Source);
        m_displayPainter->drawImage(savedRect.topLeft(), saved);
        m_displayPainter->restore();
    }
    frame();
}

double OCRItem::eraserSize() const
{
    // In page units: the eraser's view width at the pad's zoom.
    return eraserViewWidth(scene(), zoom()) / zoom();
}

// Maps a point of the display image to the writing image. With a display 188 wide and a writing 94
// wide, x = 50 becomes 25.
QPointF OCRItem::writingPoint(const QPointF &displayPoint) const
{
    if (!m_display || !m_writing)
        return displayPoint;
    return QPointF(displayPoint.x() * m_writing->width() / m_display->width(),
                   displayPoint.y() * m_writing->height() / m_display->height());
}

// Draws one piece of a stroke into both images, so they agree without rescaling. The points are in
// display pixels counted from inside the border. The first piece, made at the press, is a dot or a
// square; for a pen it also sets the pens that the later pieces reuse.
void OCRItem::strokeStep(const QPointF &from, const QPointF &to, bool first)
{
    if (!m_display || !m_writing || !m_displayPainter || !m_writingPainter)
        return;
    const double ratioX = double(m_writing->width()) / m_display->width();
    const double ratioY = double(m_writing->height()) / m_display->height();
    QRectF touched;
    if (m_stroke == Drawing) {
        if (first) {
            SceneHost *host = sceneHost();
            const QColor colour = host ? host->penColor() : QColor(Qt::black);
            const int width = host ? host->penWidth() : 8;
            // The same pen at two scales: a width of 8 at zoom 2 is 16 pixels on the display and 8
            // in the writing.
            QPen display(colour, width * zoom(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            display.setCosmetic(true);
            QPen writing(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            writing.setCosmetic(true);
            m_displayPainter->setPen(display);
            m_writingPainter->setPen(writing);
            m_displayPainter->setRenderHint(QPainter::Antialiasing, true);
            m_writingPainter->setRenderHint(QPainter::Antialiasing, true);
            m_strokeWidth = display.widthF();
            m_displayPainter->drawPoint(to);
            m_writingPainter->drawPoint(writingPoint(to));
        } else {
            m_displayPainter->drawLine(from, to);
            m_writingPainter->drawLine(writingPoint(from), writingPoint(to));
        }
        touched = QRectF(from, to).normalized();
    } else if (m_stroke == Erasing) {
        const double side = eraserSize() * zoom();
        const double pageSide = eraserSize();
        m_strokeWidth = side;
        m_displayPainter->setPen(Qt::NoPen);
        m_writingPainter->setPen(Qt::NoPen);
        m_displayPainter->setRenderHint(QPainter::Antialiasing, false);
        m_writingPainter->setRenderHint(QPainter::Antialiasing, false);
        m_displayPainter->setBrush(m_brush);
        m_writingPainter->setBrush(m_brush);
        if (first) {
            m_displayPainter->drawRect(QRectF(to.x() - side / 2, to.y() - side / 2, side, side));
            const QPointF w = writingPoint(to);
            m_writingPainter->drawRect(QRectF(w.x() - pageSide / 2, w.y() - pageSide / 2, pageSide, pageSide));
        } else {
            // Between two points the eraser sweeps a polygon instead of single squares, so a fast
            // move leaves no gaps. Its corners are scaled with a ratio per axis, since rounding
            // can make the two ratios differ.
            QPointF endA, endB;
            const QPolygonF outline = thickSegmentPolygon(from, to, side, endA, endB);
            m_displayPainter->drawConvexPolygon(outline);
            QPolygonF scaled;
            for (const QPointF &p : outline)
                scaled << QPointF(p.x() * ratioX, p.y() * ratioY);
            m_writingPainter->drawConvexPolygon(scaled);
        }
        touched = QRectF(from, to).normalized();
    }
    // Repaints just the surroundings of this piece: half the stroke width plus 4 pixels on each
    // side, moved by the border because the display image begins inside it.
    const double grow = m_strokeWidth / 2 + 4;
    update(touched.adjusted(-grow, -grow, grow, grow).translated(m_frame, m_frame));
}

// With a pen or the eraser the press starts a stroke and does not reach the base class, so writing
// neither selects nor drags the pad. With other tools it selects the pad or prepares a drag.
void OCRItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = currentInkTool();
    const QPointF at = event->pos() - QPointF(m_frame, m_frame);
    if (ocritemIsPen(tool) || tool == 9) {
        m_stroke = tool == 9 ? Erasing : Drawing;
        event->accept();
        m_lastPoint = at;
        strokeStep(at, at, true);
        return;
    }
    m_stroke = NoStroke;
    // Runs before the base handler, which may change the selection.
    rememberSelection();
    QGraphicsItem::mousePressEvent(event);
    pressSelect(event);
}

// What the press stored in m_stroke decides between going on with the stroke and dragging. A piece
// starts where the one before it ended. A locked pad is not moved.
void OCRItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_stroke != NoStroke) {
        const QPointF at = event->pos() - QPointF(m_frame, m_frame);
        strokeStep(m_lastPoint, at, false);
        m_lastPoint = at;
        event->accept();
        return;
    }
    if (passDragThreshold(event) && !locked)
        moveByMouse(event);
}

// m_stroke is not cleared here; the next press sets it anew.
void OCRItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_stroke != NoStroke) {
        event->accept();
        return;
    }
    QGraphicsItem::mouseReleaseEvent(event);
    handleMouseRelease(event);
}

void OCRItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    m_hover = event->pos();
    update();
    QGraphicsItem::hoverEnterEvent(event);
    if (m_writing)
        m_button->show();
}

void OCRItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // The position is kept for any tool, but a repaint is needed just for the eraser, whose
    // preview follows the pointer.
    m_hover = event->pos();
    if (currentInkTool() == 9)
        update();
    QGraphicsItem::hoverMoveEvent(event);
}

void OCRItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    // A negative x tells paint that the pointer is not over the pad, so no preview is drawn.
    m_hover = QPointF(-1, -1);
    update();
    QGraphicsItem::hoverLeaveEvent(event);
    m_button->hide();
}

// The button ignores the pad's transformations, so it has to be given the rotation itself. This is
// skipped while changeSuppression is not 0.
QVariant OCRItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemRotationHasChanged && changeSuppression == 0)
        m_button->setRotation(rotation());
    return GraphicsFileItemGI::itemChange(change, value);
}

// Hands the upright picture to the host before the action is started, so it is already set when
// the action runs. The target is the number in src, or 0 when src is not a number.
void OCRItem::buttonPressed()
{
    if (!m_writing)
        return;
    SceneHost *host = sceneHost();
    if (!host)
        return;
    host->setLastOcrImage(uprightImage());
    bool ok = false;
    const int target = src.toInt(&ok);
    host->scriptAction(ok ? target : 0);
}

// Returns the writing turned by the item's rotation around its centre, on a brush coloured ground
// large enough for the corners. Without a writing image it returns a null image.
QImage OCRItem::uprightImage() const
{
    if (!m_writing)
        return QImage();
    const double turn = rotation();
    QSize size = m_writing->size();
    // The size is that of the box around the turned image. The angle is brought below 90 by a
    // modulus of 180 and, from 90 on, by swapping the sides. For 100 x 40 turned by -30, the angle
    // becomes 150, then 60 with sides 40 and 100, and the box is 107 x 85.
    if (turn != 0) {
        double a = std::fmod(turn, 180.0);
        if (a < 0)
            a += 180;
        int w = m_writing->width();
        int h = m_writing->height();
        if (a >= 90) {
            std::swap(w, h);
            a -= 90;
        }
        const double r = qDegreesToRadians(a);
        // The small subtraction keeps floating point noise just above a whole number from being
        // rounded up to an extra pixel.
        size = QSize(int(std::ceil(w * std::cos(r) + h * std::sin(r) - 1e-9)),
                     int(std::ceil(w * std::sin(r) + h * std::cos(r) - 1e-9)));
    }
    QImage upright(size, QImage::Format_RGB32);
    upright.fill(m_brush);
    QPainter painter(&upright);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.rotate(turn);
    painter.drawImage(QPointF(-m_writing->width() / 2.0, -m_writing->height() / 2.0), *m_writing);
    return upright;
}

// Recolours the ground under the existing writing. Pixels exactly equal to the old brush change;
// the blended edges of antialiased strokes keep their colour.
void OCRItem::setBrushColor(const QColor &colour)
{
    const QRgb old = m_brush.rgba();
    m_brush = colour;
    if (m_writing) {
        const QRgb now = colour.rgba();
        for (int y = 0; y < m_writing->height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_writing->scanLine(y));
            for (int x = 0; x < m_writing->width(); ++x)
                if (line[x] == old)
                    line[x] = now;
        }
        // The open painter holds its own copy of the brush, so it has to be told as well.
        if (m_writingPainter)
            m_writingPainter->setBrush(colour);
        rescaleDisplay();
    }
    update();
}

// The border is not part of either image, so a repaint is enough.
void OCRItem::setPenColor(const QColor &colour)
{
    m_pen = colour;
    update();
}

// Reads the writing as text; a missing writing image or a failed recognition gives an empty
// string. With trans the handwriting is then faded and the text typed over it; without trans the
// pad stays unchanged.
QString OCRItem::recognize(const QString &language, const QString &whitelist, bool trans, bool onechar)
{
    if (!m_writing)
        return QString();
    // Taken before the fading below, because setTypedText measures the unfaded handwriting in it.
    const QImage upright = uprightImage();
    QString text;
    if (!recognizeText(text, upright, language.toLocal8Bit(),
                       whitelist.isEmpty() ? QByteArray() : whitelist.toLocal8Bit(), onechar))
        return QString();
    text = text.trimmed();
    if (!trans)
        return text;
    const QRgb bg = m_brush.rgba();
    const QRgb opaqueBg = bg | 0xff000000u;
    // Counts the ink colours as they were before fading; setTypedText uses the most frequent one
    // for the text.
    QMap<QRgb, int> histogram;
    for (int y = 0; y < m_writing->height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_writing->scanLine(y));
        for (int x = 0; x < m_writing->width(); ++x) {
            const QRgb p = line[x] | 0xff000000u;
            if (p == opaqueBg)
                continue;
            ++histogram[p];
            // Black on white becomes a fixed light grey of 217, where the mix would give 191.
            // Other colours are mixed from one quarter ink and three quarters background: 200 on
            // 255 becomes (200 + 765) / 4 = 241.
            if (qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0 && opaqueBg == 0xffffffffu)
                line[x] = 0xffd9d9d9u;
            else
                line[x] = qRgb((qRed(p) + 3 * qRed(bg)) / 4, (qGreen(p) + 3 * qGreen(bg)) / 4,
                               (qBlue(p) + 3 * qBlue(bg)) / 4);
        }
    }
    // When the recognized text is blank, the handwriting is still faded but nothing is typed.
    if (!text.isEmpty())
        setTypedText(text, histogram, upright);
    rescaleDisplay();
    update();
    return text;
}

// Measures the ink a text leaves, not its layout rectangle, which can include empty margins. The
// text is drawn black on white into a scratch image and searched there. The box is relative to the
// layout origin, which is what drawTypedText needs to shift it.
QRect OCRItem::textInkBox(const QString &text, const QFont &font) const
{
    const QFontMetrics metrics(font, m_writing);
    const QRect layout =
        metrics.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    if (layout.width() < 1 || layout.height() < 1)
        return QRect(QPoint(0, 0), QPoint(-1, -1));
    QImage sample(layout.size(), QImage::Format_RGB32);
    sample.fill(Qt::white);
    QPainter painter(&sample);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    painter.end();
    return ocrInkBox(sample, 0xffffffffu);
}

// Draws the text so that the centre of its ink falls on the centre of the handwriting's box h.
// That box belongs to the upright image, so the painter first moves to the centre of the writing
// and turns back by the rotation. With h from 20 to 60, text ink k from 2 to 32 and an upright
// width of 100, the sideways shift is (40 - 30 - 100) / 2 + 20 - 2 = -27.
void OCRItem::drawTypedText(const QString &text, const QRect &h, const QSize &upright, int pixelSize)
{
    QFont font = m_writingPainter->font();
    font.setPixelSize(pixelSize);
    m_writingPainter->setFont(font);
    const QRect k = textInkBox(text, font);
    const QTransform saved = m_writingPainter->transform();
    m_writingPainter->translate(m_writing->width() / 2.0, m_writing->height() / 2.0);
    m_writingPainter->rotate(-rotation());
    m_writingPainter->translate(
        (ocritemBoxWidth(h) - ocritemBoxWidth(k) - upright.width()) / 2.0 + h.left() - k.left(),
        (ocritemBoxHeight(h) - ocritemBoxHeight(k) - upright.height()) / 2.0 + h.top() - k.top());
    m_writingPainter->drawText(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    // Later strokes draw in plain image coordinates, so the transform has to be put back.
    m_writingPainter->setTransform(saved);
}

// Looks for a pixel size at which the typed ink fills the box of the handwriting, then types the
// text over the faded writing. Rough steps by layout size come first, then trial drawings in the
// writing image itself.
void OCRItem::setTypedText(const QString &text, const QMap<QRgb, int> &histogram, const QImage &firstUpright)
{
    if (!m_writingPainter)
        return;
    const QRgb bg = m_brush.rgba();
    const QRect hand = ocrInkBox(firstUpright, bg);
    const int hw = ocritemBoxWidth(hand);
    const int hh = ocritemBoxHeight(hand);
    QRgb ink = 0;
    int best = -1;
    // The map is ordered by colour and a later entry needs a higher count to win, so on a tie the
    // lower colour value stays. An empty histogram leaves best at -1, and the text gets the
    // inverse of the background.
    for (auto it = histogram.constBegin(); it != histogram.constEnd(); ++it) {
        if (it.value() > best) {
            best = it.value();
            ink = it.key();
        }
    }
    if (best < 0) {
        const QRgb b = bg | 0xff000000u;
        ink = qRgb(255 - qRed(b), 255 - qGreen(b), 255 - qBlue(b));
    }
    m_writingPainter->setPen(QColor::fromRgba(ink));
    QFont font = m_writingPainter->font();
    auto layoutSize = [&](int size) {
        font.setPixelSize(size);
        return QFontMetrics(font, m_writing)
            .boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text)
            .size();
    };
    const QSize uprightSize = firstUpright.size();
    // Starts from the height of the handwriting in pixel rows: ink in rows 10 to 49 gives hh = 39
    // and s = 40.
    int s = qMax(ocritemSmallestFont, hh + 1);

    // Coarse step with the layout rectangles.
    bool fine = true;
    QSize previous = layoutSize(s);
    if (previous.width() > hw && previous.height() > hh) {
        // Shrinks by a quarter, 40 to 30 to 23, while the layout still covers the box in both
        // directions. s stays at the last size that does.
        while (s != ocritemSmallestFont) {
            const int t = qMax(ocritemSmallestFont, s - s / 4);
            const QSize next = layoutSize(t);
            // A layout that stays the same, or grows while the size shrinks, shows that the font
            // does not follow the pixel size, so the trial drawings are skipped.
            if (next == previous || next.width() > previous.width() || next.height() > previous.height()) {
                fine = false;
                break;
            }
            if (next.width() >= hw && next.height() >= hh) {
                s = t;
                previous = next;
                continue;
            }
            break;
        }
    } else if (previous.width() < hw && previous.height() < hh) {
        // Grows by half, 40 to 60 to 90. Unlike the shrinking above, it also keeps the size at
        // which a side first reaches the box.
        for (int guard = 0; guard < 64; ++guard) {
            const int t = s + s / 2;
            const QSize next = layoutSize(t);
            if (next == previous || next.width() < previous.width() || next.height() < previous.height()) {
                fine = false;
                break;
            }
            s = t;
            if (next.width() < hw && next.height() < hh) {
                previous = next;
                continue;
            }
            break;
        }
    }

    if (fine) {
        // Fine step with the ink the text really leaves.
        const QImage kept = m_writing->copy();
        // Draws the text alone at size t and returns the box of its ink in the upright view. This
        // wipes the writing, hence the copy in kept.
        auto trial = [&](int t) {
            m_writingPainter->save();
            m_writingPainter->setCompositionMode(QPainter::CompositionMode_Source);
            m_writingPainter->fillRect(m_writing->rect(), QColor::fromRgba(bg));
            m_writingPainter->restore();
            drawTypedText(text, hand, uprightSize, t);
            return ocrInkBox(uprightImage(), bg);
        };
        // A size fits when its ink is no larger than the box in either direction. A fit is exact
        // once one side equals the box, and the bisection can stop there.
        auto fits = [&](const QRect &t) { return ocritemBoxWidth(t) <= hw && ocritemBoxHeight(t) <= hh; };
        auto exact = [&](const QRect &t) { return ocritemBoxWidth(t) == hw || ocritemBoxHeight(t) == hh; };
        // Needs lo to fit and hi not to fit, and keeps it that way while closing in. If 33 is the
        // largest fitting size and none is exact, bisect(30, 40) tries 35, 32, 33 and 34 and
        // returns 33.
        auto bisect = [&](int lo, int hi) {
            while (lo + 1 < hi) {
                const int m = (lo + hi) / 2;
                const QRect t = trial(m);
                if (fits(t)) {
                    if (exact(t))
                        return m;
                    lo = m;
                } else {
                    hi = m;
                }
            }
            return lo;
        };
        int size = s;
        const QRect first = trial(s);
        if (!fits(first)) {
            if (s != ocritemSmallestFont) {
                int current = s;
                // Shrinks by a quarter until a size fits. The size before it did not, so the two
                // enclose the answer. If not even the smallest font fits, it is used all the same.
                for (;;) {
                    const int t = qMax(ocritemSmallestFont, current - current / 4);
                    const QRect r = trial(t);
                    if (fits(r)) {
                        size = exact(r) ? t : bisect(t, current);
                        break;
                    }
                    if (current - current / 4 <= ocritemSmallestFont) {
                        size = ocritemSmallestFont;
                        break;
                    }
                    current = t;
                }
            }
        } else if (!exact(first)) {
            int last = s;
            // Grows by half until the ink goes beyond the box. last is the newest size that fitted
            // and so the lower end for the bisection.
            for (int guard = 0; guard < 64; ++guard) {
                const int t = last + last / 2;
                const QRect r = trial(t);
                const int tw = ocritemBoxWidth(r);
                const int th = ocritemBoxHeight(r);
                if (th == hh || (tw == hw && th <= hh)) {
                    size = t;
                    break;
                }
                if (tw < hw && th < hh) {
                    last = size = t;
                    continue;
                }
                size = bisect(last, t);
                break;
            }
        }
        // Back to the faded writing, through the open painter: assigning the
        // image would pull the data from under it.
        m_writingPainter->save();
        m_writingPainter->resetTransform();
        m_writingPainter->setCompositionMode(QPainter::CompositionMode_Source);
        m_writingPainter->drawImage(0, 0, kept);
        m_writingPainter->restore();
        s = size;
    }
    drawTypedText(text, hand, uprightSize, s);
}

// Changes the outer size but not that of the writing image; applyRow later calls rebuildOverlay
// for that.
void OCRItem::resizeTo(int w, int h)
{
    w = qMax(w, ocritemMinimumSide);
    h = qMax(h, ocritemMinimumSide);
    if (w == width && h == height)
        return;
    width = w;
    height = h;
    prepareGeometryChange();
    adaptToZoom();
}

// Fits both images to the present width, height and border and keeps what was written, anchored at
// the top left: a larger image gets brush colour at the right and bottom, a smaller one is cut
// there. When the border leaves no room, both images are deleted and the pad has no writing.
void OCRItem::rebuildOverlay()
{
    closePainters();
    width = qMax(width, ocritemMinimumSide);
    height = qMax(height, ocritemMinimumSide);
    if (!group())
        setTransformOriginPoint(m_displaySize.width() / 2.0, m_displaySize.height() / 2.0);
    const QSize area(width - 2 * penWidth, height - 2 * penWidth);
    if (area.width() < 1 || area.height() < 1) {
        delete m_writing;
        m_writing = nullptr;
        delete m_display;
        m_display = nullptr;
        update();
        return;
    }
    auto remake = [this](QImage *&image, const QSize &size) {
        if (size.isEmpty()) {
            delete image;
            image = nullptr;
            return;
        }
        auto *made = new QImage(size, QImage::Format_RGB32);
        if (!image || image->size() != size)
            made->fill(m_brush);
        if (image) {
            QPainter painter(made);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, *image);
        }
        delete image;
        image = made;
    };
    remake(m_writing, area);
    // Comes after the writing, because displayImageSize works from the size of that image.
    remake(m_display, displayImageSize());
    openPainters();
    update();
}

void OCRItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    ItemMenuParts parts = itemMenuParts();
    parts.refreshEveryShow = true;
    showItemMenu(m_menu, this, this, parts,
                 [this](QMenu *menu) { addItemPropertiesEntry(menu, this, hasItemDialogs()); }, event);
}

void OCRItem::editProp()
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editOcrItemProp(this);
}

// Applies an edited row to the pad and, with write, to the document. The document comes first
// because its checks compare the row with the pad's present border and colours, which the later
// steps overwrite. At the end rebuildOverlay fits the images to the new values.
void OCRItem::applyRow(const FileItem &edited, bool write)
{
    const FileItem row = write ? storedRowAsShown(edited) : edited;
    const FileItem stored = ScrivoFile::selectItemsById(id);
    ScrivoFile *document = currentDocument();
    QGraphicsItemGroup *inGroup = group();
    // A grouped pad leaves its group during the change, so position and rotation are not taken
    // relative to the group. It is added again at the end.
    if (inGroup) {
        inGroup->removeFromGroup(this);
        setTransformOriginKeepingPos(this, boundingRect().center());
    }
    // Each write passes the owner rule on its own; a refused one leaves the
    // pad changed on the page but not in the document.
    if (write && document && stored.id == id) {
        // A pad with ignoreMove set, in the document or here, keeps its stored position.
        if (!stored.ignoreMove && !ignoreMove && (row.left != stored.left || row.top != stored.top))
            document->setItemPos(id, row.left, row.top);
        if (row.width != stored.width || row.height != stored.height)
            document->setItemSize(id, row.width, row.height);
        if (row.penWidth != penWidth)
            document->setItemPenWidth(id, row.penWidth);
        if (row.angle != stored.angle)
            document->setItemAngle(id, row.angle);
        if (row.layer != stored.layer)
            document->setItemLayer(id, row.layer);
        if (textToColor(row.brushColor) != m_brush)
            document->setItemBrushColor(id, row.brushColor);
        if (textToColor(row.penColor) != m_pen)
            document->setItemPenColor(id, row.penColor);
    }
    if (!ignoreMove && (row.left != left || row.top != top)) {
        left = row.left;
        top = row.top;
        setPos(left, top);
    }
    resizeTo(row.width, row.height);
    angle = row.angle;
    refPoint = row.refPoint;
    rotateItemAround(this, this, -row.angle, row.refPoint);
    if (row.layer != layer) {
        layer = row.layer;
        setZValue(layer);
    }
    const QColor newBrush = textToColor(row.brushColor);
    // A colour that cannot be read leaves the former one in place. The brush comes before the
    // border step, which fills new margin with it.
    if (newBrush.isValid() && newBrush != m_brush) {
        brushColor = row.brushColor;
        setBrushColor(newBrush);
    }
    const QColor newPen = textToColor(row.penColor);
    if (newPen.isValid()) {
        penColor = row.penColor;
        setPenColor(newPen);
    }
    // d is the growth of the border. From 3 to 5 on a pad 100 wide, the writing goes from 94 to 92
    // by losing two columns at the left and two rows at the top; rebuildOverlay then cuts the
    // right side to reach 90.
    const int d = row.penWidth - penWidth;
    if (d != 0) {
        penWidth = row.penWidth;
        closePainters();
        if (m_writing && m_writing->width() > d && m_writing->height() > d) {
            // The writing stays where it was on the page.
            auto *moved = new QImage(m_writing->width() - d, m_writing->height() - d, QImage::Format_RGB32);
            if (d < 0) {
                moved->fill(m_brush);
                QPainter painter(moved);
                painter.drawImage(-d, -d, *m_writing);
            } else {
                QPainter painter(moved);
                painter.drawImage(QPoint(0, 0), *m_writing, QRect(d, d, moved->width(), moved->height()));
            }
            delete m_writing;
            m_writing = moved;
        }
        // The old display was made for the former border, so it is dropped and adaptToZoom makes a
        // new one along with the new m_frame.
        delete m_display;
        m_display = nullptr;
        openPainters();
        adaptToZoom();
    }
    rebuildOverlay();
    updateToolTip();
    if (inGroup) {
        setTransformOriginKeepingPos(this, QPointF(0, 0));
        inGroup->addToGroup(this);
    }
    updateTransformFrame();
    update();
}

void OCRItem::updateToolTip()
{
    setToolTip(name);
}

} // namespace zt
