/*
 * Fits a panel to its screen by its frame, not its client area.
 */
#include "dialogs/lists/listpanelwindow.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace zt {

void fitListPanelToScreenHeight(QDialog *panel, QWidget *view)
{
    QScreen *screen = panel->windowHandle() ? panel->windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int available = screen->availableGeometry().height();
    const int frame = panel->frameGeometry().height();
    if (frame == available)
        return;
    // The title bar and borders are taken off the target height: with 1040 free, a frame of 330
    // and a panel of 300, the panel becomes 1040 - 30 = 1010 high.
    panel->resize(panel->width(), available - (frame - panel->height()));
    if (view)
        view->updateGeometry();
}

void keepListPanelTopOnScreen(QDialog *panel, const QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && panel->y() < 0)
        panel->move(panel->x(), 0);
}

} // namespace zt
