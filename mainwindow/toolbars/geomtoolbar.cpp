/*
 * Builds the geometry tool bar from a list of actions, a box of pen styles and a close button,
 * sized for touch when the tablet option is on. A newly picked style goes to the selected lines
 * and shapes, first on screen and then into their rows and the open document. The bar also tracks
 * whether the pointer is over it in a global flag, which the colour tool bar reads to decide
 * whether shapes are drawn unfilled.
 */
#include "mainwindow/toolbars/geomtoolbar.h"

#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scrivoscene.h"

#include <QAbstractGraphicsShapeItem>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsLineItem>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace zt {

// One flag for the whole program, written only by GeomToolBar::event() and read by
// ColPalToolBarMainWindow::restoreToolSettings().
bool geomToolBarHovered = false;

namespace {

// The picture of an entry: a white strip with one horizontal line of the style.
QPixmap geomtoolbarStylePicture(int style, int w, int h)
{
    const int width = w > 100 ? 108 : (w > 50 ? 74 : 57);
    const int height = h - 7;
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QPen pen = painter.pen();
    pen.setWidth(w > 100 ? 6 : (w > 50 ? 4 : 3));
    pen.setStyle(Qt::PenStyle(style));
    painter.setPen(pen);
    const int y = height / 2;
    const int x1 = w > 100 ? 6 : (w > 50 ? 5 : 4);
    const int x2 = width - (w > 100 ? 6 : 5);
    painter.drawLine(x1, y, x2, y);
    return picture;
}

} // namespace

int GeomToolBar::toolSize()
{
    // A size of 0 means the plain layout; the constructor switches to fixed square buttons only
    // above 9.
    return prefs().flag(PrefTabletOpt) ? prefs().tabletToolsSize : 0;
}

GeomToolBar::GeomToolBar(const QList<QAction *> &actions, QAction *closeAction, QWidget *parent) : QToolBar(parent)
{
    const int s = toolSize();
    // Above 9 the icon size stays positive: a tool size of 40 gives 32 pixel icons in 40 pixel
    // buttons.
    if (s > 9)
        setIconSize(QSize(s - 8, s - 8));
    for (QAction *action : actions) {
        // A null entry in the list stands for a separator.
        if (!action) {
            addSeparator();
        } else if (s > 9) {
            auto *button = new QToolButton;
            button->setMinimumSize(s, s);
            button->setMaximumSize(s, s);
            button->setDefaultAction(action);
            addWidget(button);
        } else {
            addAction(action);
        }
    }

    penStyleBox = new QComboBox(this);
    penStyleBox->setMinimumWidth(s);
    penStyleBox->setMinimumHeight(s > 9 ? s - 2 : 28);
    penStyleBox->setFrame(false);
    const int w = penStyleBox->minimumWidth();
    const int h = penStyleBox->minimumHeight();
    // The values 1 to 5 are Qt's pen styles from solid to dash-dot-dot; 0, no pen, is not offered.
    // The entry index is therefore always the style minus 1.
    for (int style = 1; style <= 5; ++style) {
        const QPixmap picture = geomtoolbarStylePicture(style, w, h);
        penStyleBox->setIconSize(picture.size());
        penStyleBox->addItem(QIcon(picture), QString());
    }
    addWidget(penStyleBox);
    // Connected only after the box is filled: the first addItem() moves the index from -1 to 0,
    // which would otherwise set the selection to the solid style while the bar is being built.
    connect(penStyleBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GeomToolBar::slot_cbPenStyle_currentIndexChanged);

    m_closeButton = new QPushButton(QStringLiteral(" ") + tr("Zavřít") + QStringLiteral(" "), this);
    m_closeButton->setMinimumWidth(s);
    QSizePolicy policy = m_closeButton->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    m_closeButton->setSizePolicy(policy);
    if (prefs().flag(PrefTabletOpt))
        m_closeButton->setStyleSheet(QStringLiteral("font-size:") + QString::number(s * 0.7, 'g', 6)
                                     + QStringLiteral("px"));
    // Queued, so the action runs after the button has finished handling its click, whatever it
    // then does to this bar. Without a close action the button does nothing.
    if (closeAction)
        connect(m_closeButton, &QPushButton::clicked, closeAction, &QAction::trigger, Qt::QueuedConnection);
    addWidget(m_closeButton);
    resize(sizeHint());
}

int GeomToolBar::penStyle() const
{
    return penStyleBox->currentIndex() + 1;
}

bool GeomToolBar::event(QEvent *e)
{
    if (e->type() == QEvent::Enter)
        geomToolBarHovered = true;
    else if (e->type() == QEvent::Leave)
        geomToolBarHovered = false;
    return QToolBar::event(e);
}

// Runs only when the index changes, so picking the entry already shown does not restyle a new
// selection.
void GeomToolBar::slot_cbPenStyle_currentIndexChanged(int index)
{
    QGraphicsScene *scene = m_scene;
    if (!scene) {
        PanelHost *window = existingPanelHost();
        scene = window ? window->pageScene() : nullptr;
    }
    applyPenStyleTo(scene, index + 1);
}

void GeomToolBar::applyPenStyleTo(QGraphicsScene *scene, int style)
{
    ScrivoFile *document = currentDocument();
    if (!scene || !document)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *item : selected) {
        auto *row = dynamic_cast<GraphicsFileItem *>(item);
        // Rows that already have the style are skipped, which saves a needless document write.
        if (!row || row->penStyle == style)
            continue;
        auto *line = dynamic_cast<QGraphicsLineItem *>(item);
        auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(item);
        if (!line && !shape)
            continue;
        // Another user's item shows the style too; the document refuses its
        // row and says why. A shape without outline stays without one: its
        // stored width of 0 gives none when the page is shown again.
        QPen pen = line ? line->pen() : shape->pen();
        if (pen.style() != Qt::NoPen) {
            pen.setStyle(Qt::PenStyle(style));
            if (line)
                line->setPen(pen);
            else
                shape->setPen(pen);
        }
        // Recorded even for a shape without outline, so that applyPenWidthTo() draws it in this
        // style once it gets a width.
        row->penStyle = style;
        document->setItemPenStyle(row->id, style);
    }
}

} // namespace zt
