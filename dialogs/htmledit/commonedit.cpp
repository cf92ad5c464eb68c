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

void CommonEdit::rememberGeometry()
{
    shown = false;
    setTextEditGeom(QRect(pos(), size()));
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
    resize(rect.size());
    move(rect.topLeft());
}

void CommonEdit::closeEvent(QCloseEvent *event)
{
    rememberGeometryIfShown();
    event->accept();
}

} // namespace zt
