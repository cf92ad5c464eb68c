/*
 * Keeps a progress window attached to the bottom edge of its parent, the dock, while thumbnails
 * are made. Event filters on the dock and its top-level window lead moves, size changes, showing
 * and hiding to the placing code, and the window's own resizing leads there too. The owner
 * supplies the remaining count and the next page.
 */
#include "mainwindow/previews/pages/progressdialog.h"

#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QEvent>

namespace zt {

PagePreviewPD::PagePreviewPD(int count, int firstPageId, QWidget *parent)
    : QProgressDialog(QString(), tr("Zastavit"), 0, count, parent, Qt::Tool), m_dock(parent)
{
    setObjectName(QStringLiteral("pagePreviewProgress"));
    setWindowTitle(tr("Vytváření náhledů"));
    // Shown at once, not after Qt's usual delay.
    setMinimumDuration(0);
    // Reaching the maximum neither resets nor hides the window; ending it is left to the owner.
    setAutoReset(false);
    setAutoClose(false);
    setPageLabel(firstPageId);
    if (m_dock) {
        m_dock->installEventFilter(this);
        // A child widget gets no move event when its top-level window is dragged, so that window
        // is watched as well.
        m_dockWindow = m_dock->window();
        if (m_dockWindow && m_dockWindow != m_dock)
            m_dockWindow->installEventFilter(this);
    }
}

void PagePreviewPD::setPageLabel(int pageId)
{
    ScrivoFile *document = currentDocument();
    const PageCacheRecord *page = document ? document->pageRecord(pageId) : nullptr;
    if (page)
        setLabelText(tr("Aktualizuje se strana ") + document->pageNumberText(page->ord));
    else
        setLabelText(tr("Aktualizuje se strana ktera neexistuje"));
}

void PagePreviewPD::setRemaining(int remaining, int pageId)
{
    // The bar counts finished pages: with a maximum of 10 and 3 remaining it stands at 7.
    setValue(maximum() - remaining);
    setPageLabel(pageId);
}

void PagePreviewPD::showOnDock()
{
    if (m_dock && !m_dock->isVisible())
        return;
    placeOnDock();
    show();
}

void PagePreviewPD::placeOnDock()
{
    if (!m_dock || m_placing)
        return;
    // resize() on a visible window runs resizeEvent(), which calls back here; the flag stops that
    // recursion.
    m_placing = true;
    // QRect::bottom() is one less than top plus height, hence the + 1 below: a dock at 100 with
    // height 500 and a frame 80 high puts the window at 520. A frame taller than the dock starts
    // at the dock's top.
    const QRect area(m_dock->mapToGlobal(QPoint(0, 0)), m_dock->size());
    const int width = qMax(minimumSizeHint().width(), area.width());
    const int height = qMax(sizeHint().height(), minimumSizeHint().height());
    resize(width, height);
    // A placed window is not centred on its parent's window when it shows.
    move(area.left(), qMax(area.top(), area.bottom() + 1 - frameGeometry().height()));
    m_placing = false;
}

bool PagePreviewPD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dock || watched == m_dockWindow) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (isVisible())
                placeOnDock();
            break;
        case QEvent::Show:
            if (watched == m_dock)
                showOnDock();
            break;
        case QEvent::Hide:
            if (watched == m_dock)
                hide();
            break;
        default:
            break;
        }
    }
    // The watched events are only observed; passing them on lets the dock and its window still
    // handle them.
    return QProgressDialog::eventFilter(watched, event);
}

void PagePreviewPD::resizeEvent(QResizeEvent *event)
{
    QProgressDialog::resizeEvent(event);
    // A longer label makes the window grow: it stays on the dock's edge.
    if (isVisible())
        placeOnDock();
}

} // namespace zt
