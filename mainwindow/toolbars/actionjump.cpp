/*
 * Turns a click on a page preview into a jump: the action keeps the page id and hands it to the
 * panel host.
 */
#include "mainwindow/toolbars/actionjump.h"

#include "mainwindow/panelhost.h"

#include <QIcon>

namespace zt {

ActionJump::ActionJump(int pageId, const QPixmap &preview) : QAction(QIcon(preview), QString(), nullptr), m_pageId(pageId)
{
    connect(this, &QAction::triggered, this, &ActionJump::slot_triggered);
}

void ActionJump::slot_triggered()
{
    if (PanelHost *window = panelHost())
        window->gotoPageById(m_pageId);
}

} // namespace zt
