// The painter's zoom in steps of the fourth root of two, snapped to the view,
// and the fitting of the dialog and its view to the picture.
#include "dialogs/paint/editimage.h"

#include "dialogs/dialogwindowhost.h"
#include "scene/itemgeometry.h"

#include <QAction>
#include <QGraphicsView>
#include <QLayout>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

const double editImageZoomStep = 1.189207115002721;
const double editImageMaxZoom = 100.0;

} // namespace

void EditImage::slot_butZoomIn_clicked()
{
    // The action's enabled state doubles as the limit flag, so a call that does not come from the
    // action stops here too.
    if (!m_actZoomIn->isEnabled())
        return;
    m_zoom *= editImageZoomStep;
    snapZoom();
    m_actZoomOut->setEnabled(true);
    if (m_zoom >= editImageMaxZoom)
        m_actZoomIn->setEnabled(false);
}

void EditImage::slot_butZoomOut_clicked()
{
    if (!m_actZoomOut->isEnabled())
        return;
    m_zoom /= editImageZoomStep;
    snapZoom();
    m_actZoomIn->setEnabled(true);
    // Zooming out ends once the shorter side is at most one screen pixel, for a 400 by 300 picture
    // at 1/300.
    if (m_zoom * std::min(m_imageWidth, m_imageHeight) <= 1.0)
        m_actZoomOut->setEnabled(false);
}

void EditImage::snapZoom()
{
    const QRect contents = m_view->contentsRect();
    const double cw = contents.width();
    const double ch = contents.height();
    // Chooses the side that limits the fit, here the width. If the scaled picture is within 5
    // percent of the view, the zoom becomes the exact fit: 1000 pixels at about 0.78 in a view 800
    // wide give 0.8. Otherwise snapScaleFactor decides.
    if (ch * m_imageWidth > cw * m_imageHeight) {
        if (0.05 * cw > std::fabs(std::ceil(m_imageWidth * m_zoom) - cw))
            m_zoom = cw / m_imageWidth;
        else
            m_zoom = snapScaleFactor(m_zoom);
    } else {
        if (0.05 * ch > std::fabs(std::ceil(m_imageHeight * m_zoom) - ch))
            m_zoom = ch / m_imageHeight;
        else
            m_zoom = snapScaleFactor(m_zoom);
    }
    applyZoom();
}

void EditImage::applyZoom()
{
    // Keeps scrollRangeChanged from reacting to range changes made by the scaling itself.
    m_adjusting = true;
    // scale multiplies the present transform, so it has to start from none.
    m_view->resetTransform();
    m_view->scale(m_zoom, m_zoom);
    if (m_tool == 'P' || m_tool == 'E')
        updateBrushCursor();
    scaleHandles();
    m_adjusting = false;
    updateViewLimits();
}

void EditImage::updateViewLimits()
{
    m_adjusting = true;
    m_view->setMaximumSize(int(std::round(m_zoom * m_imageWidth)) + std::max(0, m_viewFrameW),
                           int(std::round(m_zoom * m_imageHeight)) + std::max(0, m_viewFrameH));
    m_adjusting = false;
    m_fitPending = true;
    QMetaObject::invokeMethod(this, "scrollRangeChanged1", Qt::QueuedConnection);
}

void EditImage::scrollRangeChanged1()
{
    m_fitPending = false;
    fitView();
}

void EditImage::scrollRangeChanged2()
{
    if (!m_fitPending)
        fitView();
}

void EditImage::scrollRangeChanged()
{
    if (m_adjusting)
        return;
    // Once the dialog is sized or active, range changes just queue a fit. Before that, the first
    // one after resizeEvent has measured the frame starts the first fitting.
    if (m_sized || isActiveWindow()) {
        m_sized = true;
        QMetaObject::invokeMethod(this, "scrollRangeChanged2", Qt::QueuedConnection);
        return;
    }
    if (!m_measured)
        return;
    // Set before the fitting, whose own resizes would otherwise start it again.
    m_sized = true;
    firstShowFitting();
}

void EditImage::slot_firstShow()
{
    if (m_sized || !m_measured || !m_view)
        return;
    m_sized = true;
    firstShowFitting();
}

void EditImage::slot_growToPicture()
{
    // m_fitRounds limits the tries, and a zoom other than 1 ends the growing.
    if (m_fitRounds <= 0 || !m_view || m_zoom != 1.0)
        return;
    --m_fitRounds;
    if (layout())
        layout()->activate();
    const int lackW = m_imageWidth - m_view->contentsRect().width();
    const int lackH = m_imageHeight - m_view->contentsRect().height();
    const QSize target(std::min(m_availWidth, width() + std::max(0, lackW)),
                       std::min(m_availHeight, height() + std::max(0, lackH)));
    // The view lacks nothing more or the available space is used up, so the remaining rounds are
    // dropped.
    if (target == size()) {
        m_fitRounds = 0;
        return;
    }
    // The next round runs once the new size has arrived (resizeEvent).
    resize(target);
}

QSize EditImage::windowFrameSize() const
{
    const QSize own = frameGeometry().size() - size();
    // Inside a frame of the program's own (tablet mode) there is no window frame.
    if (own.width() > 0 || own.height() > 0 || !isWindow())
        return own.expandedTo(QSize(0, 0));
    // A window whose own frame is still unknown borrows the visible main window's frame as an
    // estimate.
    const QWidget *main = dialogMainWindow();
    if (!main || !main->isVisible())
        return QSize(0, 0);
    return (main->frameGeometry().size() - main->size()).expandedTo(QSize(0, 0));
}

void EditImage::takeKnownWindowFrame()
{
    if (m_ownFrameTaken || !m_polished || !isWindow())
        return;
    const QSize own = frameGeometry().size() - size();
    // No frame is reported yet; a later move event tries again.
    if (own.width() <= 0 && own.height() <= 0)
        return;
    m_ownFrameTaken = true;
    // Corrects the available size by the difference between the real frame and the one allowed
    // for: with 10 allowed and 16 real, the width drops by 6.
    m_availWidth -= own.width() - m_frameTaken.width();
    m_availHeight -= own.height() - m_frameTaken.height();
    m_frameTaken = own;
    if (!m_sized || !m_view || (width() <= m_availWidth && height() <= m_availHeight))
        return;
    resize(std::max(minimumWidth(), std::min(width(), m_availWidth)),
           std::max(minimumHeight(), std::min(height(), m_availHeight)));
    if (layout())
        layout()->activate();
    const double z = std::min(double(m_view->contentsRect().width()) / m_imageWidth,
                              double(m_view->contentsRect().height()) / m_imageHeight);
    // The zoom may just shrink here, so a picture that still fits keeps its scale.
    if (z < m_zoom) {
        m_zoom = z;
        applyZoom();
    }
}

void EditImage::firstShowFitting()
{
    takeKnownWindowFrame();
    const int dw = width();
    const int dh = height();
    int cw = m_view->contentsRect().width();
    int ch = m_view->contentsRect().height();
    const int chromeW = dw - cw;
    const int chromeH = dh - ch;
    // The dialog size at which the whole picture shows at zoom 1: the present size plus what the
    // view lacks.
    const int needW = dw + std::max(0, m_imageWidth - cw);
    const int needH = dh + std::max(0, m_imageHeight - ch);
    const double iw = m_imageWidth;
    const double ih = m_imageHeight;
    if (m_availWidth >= needW && m_availHeight >= needH) {
        if (dw != needW || dh != needH)
            resize(needW, needH);
        // The tool rows may take part of the growth, and a window of the X
        // server takes its new size only later: once it has it, the dialog
        // grows on by what the view still lacks (slot_growToPicture).
        m_fitRounds = 3;
        QMetaObject::invokeMethod(this, "slot_growToPicture", Qt::QueuedConnection);
        // The whole picture shows at zoom 1.
        m_view->setMaximumSize(m_imageWidth + std::max(0, m_viewFrameW), m_imageHeight + std::max(0, m_viewFrameH));
        return;
    } else if (m_availWidth >= needW) {
        // The width suffices but the height does not: take all the height, then match the width to
        // the picture's proportions.
        if (dh != m_availHeight) {
            resize(std::min(m_availWidth,
                            std::max(dw, int(std::ceil(iw * std::max<double>(ch, ih) / ih)) + chromeW)),
                   m_availHeight);
            cw = m_view->contentsRect().width();
            ch = m_view->contentsRect().height();
        }
        // With a 400 by 2000 picture in a view 400 wide and 900 high, the width needed is 180, so
        // the dialog narrows by 220.
        const int extra = int(std::ceil(iw * ch / ih) - cw);
        if (extra != 0) {
            const int w = std::min(width() + extra, m_availWidth);
            if (w != width())
                resize(w, m_availHeight);
        }
    } else {
        // The width does not suffice: take all of it and let the height follow, at most up to the
        // available height. This also covers a picture too large both ways.
        if (dw != m_availWidth) {
            resize(m_availWidth,
                   std::min(m_availHeight,
                            std::max(dh, int(std::ceil(ih * std::max<double>(cw, iw) / iw)) + chromeH)));
            cw = m_view->contentsRect().width();
            ch = m_view->contentsRect().height();
        }
        const int extra = int(std::ceil(ih * cw / iw) - ch);
        if (extra != 0) {
            const int h = std::min(height() + extra, m_availHeight);
            if (h != height())
                resize(m_availWidth, h);
        }
    }
    // The layout gives the view its new size only when it runs; run it now.
    if (layout())
        layout()->activate();
    cw = m_view->contentsRect().width();
    ch = m_view->contentsRect().height();
    // The smaller ratio fits both sides: 600 / 1000 and 450 / 600 give 0.6. A ratio of 1 or more
    // leaves the zoom as it is.
    const double z = std::min(cw / iw, ch / ih);
    if (z < 1.0) {
        m_zoom = z;
        applyZoom();
    } else {
        m_view->setMaximumSize(m_imageWidth + std::max(0, m_viewFrameW), m_imageHeight + std::max(0, m_viewFrameH));
    }
}

void EditImage::fitView()
{
    if (!m_view)
        return;
    // An earlier fit has switched the bars off. They are allowed again first, and the queued call
    // then judges the ranges with them in place.
    if (m_view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QMetaObject::invokeMethod(this, "scrollRangeChanged2", Qt::QueuedConnection);
        return;
    }
    const int hMax = m_view->horizontalScrollBar()->maximum();
    const int vMax = m_view->verticalScrollBar()->maximum();
    const QSize maxSize = m_view->maximumSize();
    // Room in the dialog beyond the view's present maximum size.
    const int spareW = width() - m_chromeW - maxSize.width();
    const int spareH = height() - m_chromeH - maxSize.height();
    int growW, growH;
    if (hMax > 0 && vMax > 0) {
        const int vsbW = m_view->verticalScrollBar()->sizeHint().width();
        const int hsbH = m_view->horizontalScrollBar()->sizeHint().height();
        // With bars 16 thick and ranges of 10 and 12, removing both uncovers enough to show
        // everything.
        if (hMax <= vsbW && vMax <= hsbH) {
            // Each bar shows only because the other takes its room.
            m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            return;
        }
        // The horizontal bar cannot be got rid of, so the width takes what is spare and the height
        // may need its full range.
        if (spareW < hMax - vsbW) {
            growW = spareW;
            growH = std::min(spareH, vMax);
        } else if (spareH >= vMax - hsbH) {
            // Both bars can go, and each gives its thickness back: a range of 100 beside a bar of
            // 16 needs 84 more.
            growW = hMax - vsbW;
            growH = vMax - hsbH;
        } else {
            // The vertical bar stays, so its thickness is not regained and the width may need its
            // full range.
            growW = std::min(spareW, hMax);
            growH = spareH;
        }
    } else {
        growW = std::min(spareW, hMax);
        growH = std::min(spareH, vMax);
    }
    growW = std::max(0, growW);
    growH = std::max(0, growH);
    if (m_chromeW >= 0 && (growW != 0 || growH != 0)) {
        // The maximum is raised first, since it would cap the resize.
        m_view->setMaximumSize(maxSize.width() + growW, maxSize.height() + growH);
        m_view->resize(m_view->width() + growW, m_view->height() + growH);
    }
    QMetaObject::invokeMethod(this, "scrollRangeChanged3", Qt::QueuedConnection);
}

void EditImage::scrollRangeChanged3()
{
    if (!m_view)
        return;
    m_adjusting = true;
    QScrollBar *h = m_view->horizontalScrollBar();
    QScrollBar *v = m_view->verticalScrollBar();
    const QRect contents = m_view->contentsRect();
    // With a single bar showing, its range is cut to what is really hidden: 500 scaled pixels in a
    // view of 400 leave 100. A range already smaller is kept.
    if (h->isVisible() != v->isVisible()) {
        if (h->isVisible()) {
            const int value = int(std::round(m_zoom * m_imageWidth)) - contents.width();
            if (value < h->maximum())
                h->setMaximum(value);
        } else {
            const int value = int(std::round(m_zoom * m_imageHeight)) - contents.height();
            if (value < v->maximum())
                v->setMaximum(value);
        }
    }
    m_adjusting = false;
}

void EditImage::moveEvent(QMoveEvent *e)
{
    QDialog::moveEvent(e);
    // The window system places the dialog once it has framed it.
    takeKnownWindowFrame();
}

void EditImage::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Frame and surroundings are measured at the first resize alone; scrollRangeChanged and
    // slot_firstShow hold back the first fitting until then.
    if (!m_measured) {
        m_viewFrameW = m_view->width() - m_view->contentsRect().width();
        m_viewFrameH = m_view->height() - m_view->contentsRect().height();
        m_chromeW = width() - m_view->width();
        m_chromeH = height() - m_view->height();
        m_measured = true;
    }
    updateViewLimits();
    if (m_fitRounds > 0)
        QMetaObject::invokeMethod(this, "slot_growToPicture", Qt::QueuedConnection);
}

} // namespace zt
