/*
 * Builds the window around one view and one scene, then lets show and resize events drive the
 * fitting. Both events end in fit(), whose m_fitState decides whether a call is swallowed, also
 * sets up drawing, or merely rescales. The scaling itself comes from the derived class through
 * fitContent(). Panning, undo and tool changes are handed straight to the scene.
 */
#include "mainwindow/previews/detail/viewdetaildialog.h"

#include "mainwindow/previews/detail/groupdetailform.h"
#include "mainwindow/previews/detail/groupdetailscene.h"
#include "scene/freehand/freehandview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace zt {

ViewDetailDialog::ViewDetailDialog()
    : DetailDialog(nullptr, detailWindowFlags()), m_form(new Ui_ShowGroupDetail), m_view(nullptr), m_scene(nullptr)
{
    m_form->setupUi(this);
    setHandButton(m_form->butHand);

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
    connect(m_view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &DetailDialog::slot_scrollRangeChanged);
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &DetailDialog::slot_scrollRangeChanged);
    registerWithTools();

    connect(m_form->butZoomOut, &QPushButton::clicked, this, &DetailDialog::zoomOut);
    connect(m_form->butZoomIn, &QPushButton::clicked, this, &DetailDialog::zoomIn);
    connect(m_form->butHand, &QPushButton::clicked, this, &DetailDialog::on_butHand_clicked);
}

ViewDetailDialog::~ViewDetailDialog()
{
    // The scene was built with a pointer to the view, so it goes first, while the view still
    // exists.
    delete m_scene;
    m_scene = nullptr;
    delete m_view;
    delete m_form;
}

void ViewDetailDialog::fit()
{
    if (m_fitState == -1) {
        m_fitState = 0;
        return;
    }
    // While this policy differs from the constructor's, the view keeps its scale. m_fitState does
    // not move either, so a drawing surface still due is made by the first call that passes this
    // test.
    if (m_view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return;
    fitContent(m_scene->itemsBoundingRect(), m_view->contentsRect());
    m_baseScale = m_view->transform().m11();
    // Writing the current rectangle back pins it: a view without one of its own would follow the
    // scene's as that grows.
    m_view->setSceneRect(m_view->sceneRect());
    if (m_fitState == 0) {
        m_fitState = 1;
        m_scene->setStrokeScale(m_baseScale);
        const QRectF area = m_view->sceneRect();
        // One full area is added on every side: 400 x 300 at the origin becomes 1200 x 900 from
        // (-400, -300).
        m_scene->createDrawingSurface(area.adjusted(-area.width(), -area.height(), area.width(), area.height()));
    }
    m_scene->refreshItemFrames();
}

void ViewDetailDialog::narrowToRoom(InitialSize &size, int room, double w, double h, int margin)
{
    if (size.width <= 1) {
        size.width = 1;
    } else if (size.width > room) {
        if (room <= 1) {
            size.width = 1;
        } else {
            size.width = room;
            // A room of 420, margin 10 and content of 800 x 600 give 400 * 600 / 800 = 300, plus
            // 20, so 320. The inner height is at least 1 even when the margins use up the room.
            size.viewHeight = std::max(1, int(std::ceil((room - 2 * margin) * h / w)) + 2 * margin);
        }
    }
}

void ViewDetailDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fit();
    placeWindowOnce();
}

void ViewDetailDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fit();
}

QGraphicsView *ViewDetailDialog::detailView() const
{
    return m_view;
}

void ViewDetailDialog::startPanning()
{
    m_scene->startPanning();
}

void ViewDetailDialog::undoDrawing()
{
    m_scene->undoFreeHand();
}

void ViewDetailDialog::setDrawingTool(int tool)
{
    m_scene->toolChanged(tool, hostUserLogin(), ShowGroupDetailScene::drawingLayer);
}

} // namespace zt
