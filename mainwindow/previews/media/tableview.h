#pragma once
// The table of the media tab: kinetic scrolling, Escape ends a caption edit
// before any shortcut sees it, and the context menu of the chosen items.

#include <QList>
#include <QMenu>
#include <QTableView>

class QAction;
class QsKineticScroller;

namespace zt {

class MediaPreviewTV : public QTableView {
    Q_OBJECT
public:
    MediaPreviewTV();
    ~MediaPreviewTV() override;

    QMenu *contextMenu() { return &m_menu; }
    QAction *insertAction() const { return m_insertAction; }
    // The ids the last context menu was offered for, in item order.
    const QList<int> &chosenIds() const { return m_chosenIds; }
    // Which items a right click at the point offers the menu for (item numbers
    // in ascending order); empty: no menu.
    QList<int> menuItemsAt(const QPoint &pos) const;

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void slot_insToPage();

private:
    QMenu m_menu;
    QAction *m_insertAction;
    QList<int> m_chosenIds;
    QsKineticScroller *m_scroller;
};

} // namespace zt
