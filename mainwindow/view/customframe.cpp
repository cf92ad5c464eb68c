// Windows the main window places on the screen: a dialog in the program's own
// window frame (tablet mode's detail and utility windows), and the free part of
// the screen beside the visible panels.

#include "mainwindow/view/customframe.h"

#include "common/dialogs/customwindow.h"
#include "common/dialogs/modaldialogs.h"
#include "scene/itemgeometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace zt {

QRect freeRectBesidePanels(const QList<QWidget *> &panels, QWidget *anchor, const QRect &preferred, double aspect,
                           int minWidth, int minHeight)
{
    QList<QRect> obstacles;
    for (QWidget *panel : panels) {
        if (panel && panel->isVisible())
            obstacles.append(QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size()));
    }
    QScreen *screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect();
    return chooseFreeRect(screen->availableGeometry(), obstacles, preferred, aspect, minWidth, minHeight);
}

CustomWindow *showInCustomFrame(QWidget *dialog, bool fit, const QString &title,
                                const std::function<QRect(const QRect &desktop, double aspect)> &freeArea)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    QRect rect(QPoint(0, 0), primary ? primary->virtualSize() : QSize(800, 600));
    if (freeArea) {
        const double aspect = qBound(1.0, double(rect.width()) / qMax(1, rect.height()), 2.0);
        const QRect free = freeArea(rect, aspect);
        if (!free.isNull())
            rect = free;
    }
    auto *frame = new CustomWindow(dialogParentWindow(), false);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // A frame that ends with its dialog is only hidden: its end deletes it too.
    QObject::connect(frame, &QDialog::finished, frame, &QObject::deleteLater);
    frame->setWindowFlags(frame->windowFlags() | Qt::WindowStaysOnTopHint);
    frame->setContent(dialog, title);
    frame->setButtonMode(6);
    QRect geometry = rect;
    if (fit) {
        const QSize size = dialog->sizeHint().scaled(rect.size(), Qt::KeepAspectRatio);
        const QPoint centre = rect.center();
        geometry = QRect(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() + 19) / 2,
                         size.width(), size.height() + 20);
    }
    frame->setGeometry(geometry);
    frame->activateWindow();
    frame->show();
    frame->raise();
    return frame;
}

} // namespace zt
