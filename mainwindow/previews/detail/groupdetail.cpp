#include "mainwindow/previews/detail/groupdetail.h"

#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/previews/detail/groupdetailform.h"
#include "mainwindow/previews/detail/groupdetailscene.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "scene/freehand/freehandview.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/itemgroup.h"
#include "scene/loading/previewitemfactory.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace zt {

namespace {

// x to the nearest integer, halves away from zero.
int groupdetailRound(double x)
{
    return int(std::lround(x));
}

// The free area beside the panels; the whole screen when none is free.
QRect groupdetailPlacement(MainWindow *window, const QRect &source, double aspect, int wantedWidth,
                           int wantedHeight, const QRect &screen)
{
    const QRect free = window ? window->freeScreenRect(source, aspect, wantedWidth, wantedHeight) : QRect();
    return free.isNull() ? screen : free;
}

} // namespace

ShowGroupDetail::ShowGroupDetail(ItemGroup *group)
    : DetailDialog(nullptr, detailWindowFlags()), m_form(new Ui_ShowGroupDetail), m_groupId(group ? group->id : 0),
      m_view(nullptr), m_scene(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_form->setupUi(this);
    if (prefs().flag(PrefTabletOpt)) {
        enlargeToolButton(m_form->butZoomOut);
        enlargeToolButton(m_form->butZoomIn);
        enlargeToolButton(m_form->butHand);
    }

    m_view = new FreeHandView(static_cast<QWidget *>(nullptr));
    m_view->setObjectName(QStringLiteral("detailView"));
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setCacheMode(QGraphicsView::CacheBackground);
    m_view->setAttribute(Qt::WA_MouseTracking);
    m_form->gvLayout->addWidget(m_view);

    m_scene = new ShowGroupDetailScene(this, m_view);
    m_view->setScene(m_scene);
    registerPinchArea(m_view);
    connect(m_view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ShowGroupDetail::slot_scrollRangeChanged);
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowGroupDetail::slot_scrollRangeChanged);

    QList<int> ids;
    QList<QPair<QImage, bool>> pictures;
    if (group) {
        // The group's place on the screen, which the placement moves onto.
        const QRectF box = group->sceneBoundingRect();
        QGraphicsView *pageView = group->scene() && !group->scene()->views().isEmpty()
                                      ? group->scene()->views().first()
                                      : nullptr;
        if (pageView) {
            const QPoint topLeft = pageView->viewport()->mapToGlobal(pageView->mapFromScene(box.topLeft()));
            const QPoint bottomRight = pageView->viewport()->mapToGlobal(
                pageView->mapFromScene(QPointF(box.left() + box.width(), box.top() + box.height())));
            setSourceRect(QRect(topLeft, bottomRight));
        }
        for (QGraphicsItem *child : group->childItems()) {
            auto *fileItem = dynamic_cast<GraphicsFileItem *>(child);
            if (!fileItem)
                continue;
            ids << fileItem->id;
            // Pictures already in memory are not loaded again.
            auto *image = dynamic_cast<GraphicsFileProxyImageItem *>(child);
            if (image && fileItem->type == QLatin1String("image"))
                pictures << qMakePair(image->picture(), image->pictureLevel() == 1);
            else
                pictures << qMakePair(QImage(), false);
        }
    }

    MainWindow *window = existingMainWindow();
    if (window && window->graphicsTools())
        window->graphicsTools()->registerDetailWindow(this);

    ScrivoFile *document = currentDocument();
    buildPreviewItems(ids, document && document->isTxt2Img(), m_view, m_scene, &pictures, false);
    const QRectF content = m_scene->itemsBoundingRect();
    setNaturalSize(QSize(groupdetailRound(content.width()), groupdetailRound(content.height())));

    connect(m_form->butZoomOut, &QPushButton::clicked, this, &DetailDialog::zoomOut);
    connect(m_form->butZoomIn, &QPushButton::clicked, this, &DetailDialog::zoomIn);
    connect(m_form->butHand, &QPushButton::clicked, this, &ShowGroupDetail::on_butHand_clicked);
}

ShowGroupDetail::~ShowGroupDetail()
{
    leaveMainWindow();
    delete m_scene;
    m_scene = nullptr;
    delete m_view;
    delete m_form;
}

void ShowGroupDetail::leaveMainWindow()
{
    if (m_left)
        return;
    m_left = true;
    MainWindow *window = existingMainWindow();
    if (!window)
        return;
    window->clearLastActiveDetail(this);
    if (ScrivoFile *document = currentDocument())
        document->groupDetailGeometries.insert(m_groupId, saveGeometry());
    if (GraphicsToolBar *tools = window->graphicsTools()) {
        tools->unregisterDetailWindow(this);
        window->groupDetailClosed(m_groupId);
        if (m_savedTool != -1)
            tools->selectTool(m_savedTool);
    } else {
        window->groupDetailClosed(m_groupId);
    }
}

void ShowGroupDetail::refreshItem(int itemId)
{
    for (QGraphicsItem *item : m_scene->items()) {
        if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item); fileItem && fileItem->id == itemId)
            fileItem->refresh();
    }
}

void ShowGroupDetail::collectShownItemIds(QSet<int> &ids) const
{
    for (QGraphicsItem *item : m_scene->items()) {
        if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item))
            ids.insert(fileItem->id);
    }
}

ShowGroupDetail::InitialSize ShowGroupDetail::initialSize(double contentWidth, double contentHeight,
                                                          int placementWidth, int placementHeight, int heightCap,
                                                          int frameExtraWidth, int frameExtraHeight,
                                                          int buttonRowHeight, int fallbackWidth)
{
    InitialSize size;
    size.viewHeight = std::max(1, std::min(placementHeight, heightCap) - frameExtraHeight - buttonRowHeight);
    const double w = contentWidth;
    const double h = contentHeight;
    if (w >= 1 && h >= 1) {
        const int hc = size.viewHeight;
        const int q = w >= h ? hc : groupdetailRound(hc * w / h);
        const int m = std::min(10, q >> 4);
        int width = groupdetailRound((hc - 2 * m) * w / h) + 2 * m;
        if (width <= 1) {
            width = 1;
        } else {
            const int room = placementWidth - frameExtraWidth;
            if (width > room) {
                if (room <= 1) {
                    width = 1;
                } else {
                    width = room;
                    size.viewHeight = std::max(1, int(std::ceil((room - 2 * m) * h / w)) + 2 * m);
                }
            }
        }
        size.width = width;
    } else {
        size.width = std::max(1, std::min(placementWidth, fallbackWidth) - frameExtraWidth);
    }
    return size;
}

void ShowGroupDetail::takeInitialSize()
{
    MainWindow *window = existingMainWindow();
    const QRectF content = m_scene->itemsBoundingRect();
    const double w = content.width();
    const double h = content.height();
    const double aspect = h >= 1 ? w / h : 1.0;
    ScrivoFile *document = currentDocument();
    bool restored = false;
    if (document && document->groupDetailGeometries.contains(m_groupId))
        restored = restoreGeometry(document->groupDetailGeometries.value(m_groupId));
    const QRect frame = frameGeometry();
    const int fw = frame.width();
    const int fh = frame.height();
    const int extraWidth = fw - width();
    const int extraHeight = fh - height();
    const int buttonRow = m_form->horizontalLayout->sizeHint().height();
    const QRect screen = window ? window->detailScreenRect() : QRect(0, 0, 1024, 768);
    int heightCap;
    if (restored) {
        setSourceRect(frame);
        setPlacementRect(groupdetailPlacement(window, frame, aspect, fw, fh, screen));
        if (placementRect().width() >= fw && placementRect().height() >= fh)
            return;
        heightCap = fh;
    } else {
        setPlacementRect(groupdetailPlacement(window, sourceRect(), aspect, 2000000000, 2000000000, screen));
        heightCap = 2 * screen.height() / 3;
    }
    const InitialSize size = initialSize(w, h, placementRect().width(), placementRect().height(), heightCap,
                                         extraWidth, extraHeight, buttonRow,
                                         restored ? fw : 2 * screen.width() / 3);
    resize(size.width, size.viewHeight + buttonRow);
}

bool ShowGroupDetail::event(QEvent *event)
{
    const bool result = DetailDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        if (MainWindow *window = existingMainWindow())
            window->setLastActiveDetail(this);
    } else if (event->type() == QEvent::Polish && !m_polished) {
        m_polished = true;
        takeInitialSize();
    }
    return result;
}

void ShowGroupDetail::fit()
{
    if (m_fitState == -1) {
        m_fitState = 0;
        return;
    }
    if (m_view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return;
    const QRectF r = m_scene->itemsBoundingRect();
    const QRect c = m_view->contentsRect();
    const int e = std::min(10, std::min(c.width(), c.height()) >> 4);
    double s = std::min((c.width() - 2 * e) / r.width(), (c.height() - 2 * e) / r.height());
    if (c.width() - 2 * e < 1 || c.height() - 2 * e < 1 || r.width() < 1 || r.height() < 1)
        s = 1;
    const double grow = e / s;
    m_view->fitInView(r.adjusted(-grow, -grow, grow, grow), Qt::KeepAspectRatio);
    m_baseScale = m_view->transform().m11();
    m_view->setSceneRect(m_view->sceneRect());
    if (m_fitState == 0) {
        m_fitState = 1;
        m_scene->setStrokeScale(m_baseScale);
        const QRectF area = m_view->sceneRect();
        m_scene->createDrawingSurface(area.adjusted(-area.width(), -area.height(), area.width(), area.height()));
    }
    m_scene->refreshItemFrames();
}

void ShowGroupDetail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fit();
    placeWindowOnce();
    if (prefs().flag(PrefTabletOpt)) {
        MainWindow *window = existingMainWindow();
        if (window && window->graphicsTools() && m_savedTool == -1) {
            m_savedTool = window->graphicsTools()->currentTool();
            window->graphicsTools()->selectTool(6);
        }
    }
}

void ShowGroupDetail::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fit();
}

void ShowGroupDetail::closeEvent(QCloseEvent *event)
{
    emit cancelled();
    QDialog::closeEvent(event);
    if (event->isAccepted())
        leaveMainWindow();
}

void ShowGroupDetail::done(int result)
{
    DetailDialog::done(result);
    leaveMainWindow();
}

void ShowGroupDetail::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space)
        on_butHand_clicked();
    else if (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier)
        undoDrawing();
    QDialog::keyPressEvent(event);
}

void ShowGroupDetail::on_butHand_clicked()
{
    if (m_view->horizontalScrollBar()->maximum() > 0 || m_view->verticalScrollBar()->maximum() > 0)
        m_scene->startPanning();
}

void ShowGroupDetail::slot_scrollRangeChanged()
{
    m_form->butHand->setEnabled(m_view->horizontalScrollBar()->maximum() > 0
                                || m_view->verticalScrollBar()->maximum() > 0);
}

void ShowGroupDetail::undoDrawing()
{
    m_scene->undoFreeHand();
}

void ShowGroupDetail::setDrawingTool(int tool)
{
    m_scene->toolChanged(tool, existingMainWindow() ? existingMainWindow()->userLogin() : QString(),
                         ShowGroupDetailScene::drawingLayer);
}

void ShowGroupDetail::prepareZoom()
{
    m_scene->suspendWebViewRenderHints();
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setTransform(QTransform::fromScale(m_baseScale * zoom(), m_baseScale * zoom()));
    m_scene->refreshItemFrames();
}

bool ShowGroupDetail::finishZoom()
{
    return m_scene->restoreWebViewRenderHints();
}

} // namespace zt
