#include "mainwindow/previews/detail/pixmapdetail.h"

#include "mainwindow/mainwindow.h"
#include "mainwindow/previews/detail/groupdetailform.h"
#include "mainwindow/previews/detail/groupdetailscene.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "scene/freehand/freehandview.h"

#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace zt {

ShowPixmapDetail::ShowPixmapDetail(const QPixmap &pixmap, const QList<PixmapDetailTextRegion> &texts,
                                   const QTransform &textTransform)
    : DetailDialog(nullptr, detailWindowFlags()), m_form(new Ui_ShowGroupDetail), m_view(nullptr), m_scene(nullptr)
{
    m_form->setupUi(this);
    setObjectName(QStringLiteral("ShowPixmapDetail"));
    setWindowTitle(QCoreApplication::translate("ShowPixmapDetail", "Detail oblasti"));
    setSourceRect(farAwayRect());
    setNaturalSize(pixmap.size());

    m_view = new FreeHandView(static_cast<QWidget *>(nullptr));
    m_view->setObjectName(QStringLiteral("detailView"));
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setCacheMode(QGraphicsView::CacheBackground);
    m_form->gvLayout->addWidget(m_view);

    m_scene = new ShowGroupDetailScene(this, m_view);
    m_view->setScene(m_scene);
    m_view->setRenderHints(QPainter::SmoothPixmapTransform);
    m_view->setAttribute(Qt::WA_MouseTracking);
    connect(m_view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ShowPixmapDetail::slot_scrollRangeChanged);
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowPixmapDetail::slot_scrollRangeChanged);

    MainWindow *window = existingMainWindow();
    if (window && window->graphicsTools())
        window->graphicsTools()->registerDetailWindow(this);

    m_pixmapItem = m_scene->addPixmap(pixmap);
    // The glyph texts over the picture are built by the glyph text item, which
    // this program does not have yet; until then the regions are not shown.
    Q_UNUSED(texts);
    Q_UNUSED(textTransform);

    connect(m_form->butZoomOut, &QPushButton::clicked, this, &DetailDialog::zoomOut);
    connect(m_form->butZoomIn, &QPushButton::clicked, this, &DetailDialog::zoomIn);
    connect(m_form->butHand, &QPushButton::clicked, this, &ShowPixmapDetail::on_butHand_clicked);
}

ShowPixmapDetail::~ShowPixmapDetail()
{
    leaveMainWindow();
    delete m_scene;
    m_scene = nullptr;
    delete m_view;
    delete m_form;
}

void ShowPixmapDetail::leaveMainWindow()
{
    if (m_left)
        return;
    m_left = true;
    MainWindow *window = existingMainWindow();
    if (!window)
        return;
    window->clearLastActiveDetail(this);
    if (GraphicsToolBar *tools = window->graphicsTools())
        tools->unregisterDetailWindow(this);
}

ShowPixmapDetail::InitialSize ShowPixmapDetail::initialSize(double contentWidth, double contentHeight,
                                                            int placementWidth, int placementHeight, int screenWidth,
                                                            int screenHeight, int frameExtraWidth,
                                                            int frameExtraHeight, int buttonRowHeight)
{
    InitialSize size;
    const int cap = std::min(placementHeight, 2 * screenHeight / 3);
    size.viewHeight = std::max(1, cap - frameExtraHeight - buttonRowHeight);
    const double w = contentWidth;
    const double h = contentHeight;
    if (w >= 1 && h >= 1) {
        int width = int(std::lround(size.viewHeight * w / h));
        if (width <= 1) {
            width = 1;
        } else {
            const int room = placementWidth - frameExtraWidth;
            if (width > room) {
                if (room <= 1) {
                    width = 1;
                } else {
                    width = room;
                    size.viewHeight = std::max(1, int(std::ceil(room * h / w)));
                }
            }
        }
        size.width = width;
    } else {
        size.width = std::max(1, std::min(placementWidth, 2 * screenWidth / 3) - frameExtraWidth);
    }
    return size;
}

void ShowPixmapDetail::takeInitialSize()
{
    MainWindow *window = existingMainWindow();
    const QRectF content = m_scene->itemsBoundingRect();
    const double aspect = content.height() >= 1 ? content.width() / content.height() : 1.0;
    const QRect screen = window ? window->detailScreenRect() : QRect(0, 0, 1024, 768);
    const QRect free = window ? window->freeScreenRect(sourceRect(), aspect, 2000000000, 2000000000) : QRect();
    setPlacementRect(free.isNull() ? screen : free);
    const QRect frame = frameGeometry();
    const int buttonRow = m_form->horizontalLayout->sizeHint().height();
    const InitialSize size =
        initialSize(content.width(), content.height(), placementRect().width(), placementRect().height(),
                    screen.width(), screen.height(), frame.width() - width(), frame.height() - height(), buttonRow);
    resize(size.width, size.viewHeight + buttonRow);
}

bool ShowPixmapDetail::event(QEvent *event)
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

void ShowPixmapDetail::fit()
{
    if (m_fitState == -1) {
        m_fitState = 0;
        return;
    }
    if (m_view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return;
    const QRectF r = m_scene->itemsBoundingRect();
    const QRect c = m_view->contentsRect();
    m_view->resetTransform();
    if (c.width() < 1 || c.height() < 1 || r.width() < 1 || r.height() < 1) {
        m_view->fitInView(r, Qt::KeepAspectRatio);
    } else {
        const double s = std::min(c.width() / r.width(), c.height() / r.height());
        m_view->scale(s, s);
    }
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

void ShowPixmapDetail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fit();
    placeWindowOnce();
}

void ShowPixmapDetail::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fit();
}

void ShowPixmapDetail::done(int result)
{
    DetailDialog::done(result);
    leaveMainWindow();
}

void ShowPixmapDetail::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space)
        on_butHand_clicked();
    else if (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier)
        undoDrawing();
    QDialog::keyPressEvent(event);
}

void ShowPixmapDetail::on_butHand_clicked()
{
    if (m_view->horizontalScrollBar()->maximum() > 0 || m_view->verticalScrollBar()->maximum() > 0)
        m_scene->startPanning();
}

void ShowPixmapDetail::slot_scrollRangeChanged()
{
    m_form->butHand->setEnabled(m_view->horizontalScrollBar()->maximum() > 0
                                || m_view->verticalScrollBar()->maximum() > 0);
}

void ShowPixmapDetail::undoDrawing()
{
    m_scene->undoFreeHand();
}

void ShowPixmapDetail::setDrawingTool(int tool)
{
    m_scene->toolChanged(tool, existingMainWindow() ? existingMainWindow()->userLogin() : QString(),
                         ShowGroupDetailScene::drawingLayer);
}

void ShowPixmapDetail::prepareZoom()
{
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->resetTransform();
    m_view->scale(m_baseScale * zoom(), m_baseScale * zoom());
    m_scene->refreshItemFrames();
}

} // namespace zt
