/*
 * Handles Escape and the context menu for the media table. A right click turns the cells into item
 * numbers, then into ids kept in m_chosenIds, which the insert action reads when it is triggered.
 */
#include "mainwindow/previews/media/tableview.h"

#include "common/widgets/qskineticscroller.h"
#include "mainwindow/previews/media/previewdata.h"
#include "mainwindow/previews/media/previewmodel.h"
#include "mainwindow/previews/media/preview.h"
#include "mainwindow/previews/insertintopage.h"

#include "mainwindow/previews/menuentries.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>

namespace zt {

MediaPreviewTV::MediaPreviewTV() : QTableView(nullptr), m_scroller(new QsKineticScroller(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("mediaPreviewTable"));
    // With zero sizes a row or column takes no space until it is given some.
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
    }
    m_insertAction = new QAction(tr("Vložit do stránky"), this);
    connect(m_insertAction, &QAction::triggered, this, &MediaPreviewTV::slot_insToPage);
    m_menu.addAction(m_insertAction);
    m_scroller->attachTo(this);
}

MediaPreviewTV::~MediaPreviewTV()
{
    // Deleting the action removes it from the menu and from this widget's children, so the base
    // class does not delete it a second time.
    delete m_insertAction;
}

bool MediaPreviewTV::event(QEvent *event)
{
    // Accepting the override keeps Escape from firing a shortcut; when no caption was being
    // edited, the event takes its usual way.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (auto *mediaModel = qobject_cast<MediaPreviewModel *>(model())) {
            if (mediaModel->cancelEditing()) {
                event->accept();
                return true;
            }
        }
    }
    return QTableView::event(event);
}

QList<int> MediaPreviewTV::menuItemsAt(const QPoint &pos) const
{
    return previewMenuEntries(this, pos);
}

void MediaPreviewTV::contextMenuEvent(QContextMenuEvent *event)
{
    const QList<int> items = menuItemsAt(event->pos());
    event->accept();
    if (items.isEmpty())
        return;
    auto *preview = qobject_cast<MediaPreview *>(parentWidget());
    if (!preview)
        return;
    // Ids are kept instead of positions because exec() runs an event loop, during which the list
    // can change.
    m_chosenIds.clear();
    for (int i : items)
        if (const MediaPreviewData *item = preview->itemAt(i))
            m_chosenIds << item->id;
    m_menu.exec(event->globalPos());
}

// Copies of the chosen items into the page picked in the insert-into-page dialog.
void MediaPreviewTV::slot_insToPage()
{
    const int pageId = askInsertionPage();
    if (pageId != -2)
        insertItemCopies(m_chosenIds, pageId);
}

} // namespace zt
