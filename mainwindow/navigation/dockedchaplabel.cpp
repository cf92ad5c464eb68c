/*
 * Keeps a chapter label attached to a tool bar. Event filters on the bar and its parent, the bar's
 * docking signal and the label's own show event all lead to updatePos, which computes the place
 * afresh from the bar's screen position. A press is passed to the navigation panel, if there is
 * one.
 */
#include "mainwindow/navigation/dockedchaplabel.h"

#include "mainwindow/panelhost.h"
#include "mainwindow/navigation/navigpanel.h"

#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QToolBar>

namespace zt {

DockedChapLabel::DockedChapLabel(QToolBar *bar, const QColor &background, const QColor &textColour,
                                 const QFont &font, int width, int height)
    : QLabelDotDotDot(panelHostWindow()), m_background(background), m_bar(bar)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Shown, it must not take the activation from the window it follows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setTextFormat(Qt::RichText);
    // Chapter names are the document's text.
    setDocumentText(true);
    QPalette colours = palette();
    colours.setColor(QPalette::All, QPalette::WindowText, textColour);
    setPalette(colours);
    setFont(font);
    setMinimumSize(width, height);
    setMaximumSize(width, height);
    if (m_bar) {
        m_bar->installEventFilter(this);
        // Moving the parent shifts the bar on the screen without a move event for the bar itself,
        // so the parent is watched too.
        if (QObject *owner = m_bar->parent())
            owner->installEventFilter(this);
        connect(m_bar, &QToolBar::topLevelChanged, this, &DockedChapLabel::updatePos);
    }
}

DockedChapLabel::~DockedChapLabel() = default;

void DockedChapLabel::updatePos()
{
    if (!m_bar)
        return;
    QPoint place = m_bar->mapToGlobal(QPoint(0, 0));
    // Minimum and maximum height are equal, so this is the label's real height: a bar at y 800 and
    // a height of 30 put the label at y 770.
    place.ry() -= minimumHeight();
    if (!m_bar->isFloating()) {
        PanelHost *window = existingPanelHost();
        if (QWidget *view = window ? window->view() : nullptr) {
            const int viewLeft = view->mapToGlobal(QPoint(0, 0)).x();
            // A docked bar at x 100 with the view starting at x 180 gives 180; a bar further right
            // keeps its own x.
            if (place.x() < viewLeft)
                place.setX(viewLeft);
        }
    }
    move(place);
}

bool DockedChapLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move && (watched == m_bar || (m_bar && watched == m_bar->parent())))
        updatePos();
    return QLabelDotDotDot::eventFilter(watched, event);
}

void DockedChapLabel::mousePressEvent(QMouseEvent *event)
{
    PanelHost *window = existingPanelHost();
    if (NavigPanel *panel = window ? window->navigPanel() : nullptr)
        panel->on_chapListBtn_clicked();
    QLabelDotDotDot::mousePressEvent(event);
}

void DockedChapLabel::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class paints the text, as a widget can
        // have only one active painter. The translucent window has no background of its own, hence
        // the fill.
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRect(0, 0, width(), height()), m_background);
    }
    QLabelDotDotDot::paintEvent(event);
}

void DockedChapLabel::showEvent(QShowEvent *event)
{
    QLabelDotDotDot::showEvent(event);
    updatePos();
}

} // namespace zt
