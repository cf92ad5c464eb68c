#include "dialogs/htmledit/commonedit.h"

#include "config/prefs.h"
#include "config/userpreffunctions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QShowEvent>

namespace zt {

CommonEdit::CommonEdit(QWidget *parent)
    : QDialog(parent)
{
}

CommonEdit::~CommonEdit()
{
    rememberGeometryIfShown();
}

// The rectangle is the client area's, position included: a window manager
// of this desktop frames a window only after it is shown, so a frame
// position given while it is shown lands off by the frame (each opening
// crept up by the height of the title bar), while a client position lands
// exactly where it was taken.
void CommonEdit::rememberGeometry()
{
    shown = false;
    setTextEditGeom(geometry());
}

void CommonEdit::rememberGeometryIfShown()
{
    if (shown)
        rememberGeometry();
}

void CommonEdit::showEvent(QShowEvent *)
{
    shown = true;
    const QRect rect = prefs().textEditGeom;
    if (rect.left() > rect.right() || rect.top() > rect.bottom())
        return;
    QDesktopWidget *desktop = QApplication::desktop();
    const QRect available = desktop->availableGeometry(desktop->screenNumber(this));
    if (!available.contains(rect))
        return;
    setGeometry(rect);
}

void CommonEdit::closeEvent(QCloseEvent *event)
{
    rememberGeometryIfShown();
    event->accept();
}

} // namespace zt
