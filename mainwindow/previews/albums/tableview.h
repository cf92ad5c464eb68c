#pragma once
// The table of an open album: the picture column fills the width and narrows
// by a few pixels where that spares the scroll bar, a resize keeps the relative
// scroll position, Escape ends a caption edit first, and the context menu puts
// copies of members into a page or opens a member's properties.

#include "common/widgets/mytableview.h"

#include <QList>
#include <QMenu>

class QAction;
class QsKineticScroller;

namespace zt {

struct AlbumPreviewData;

class AlbumPreviewTV : public MyTableView {
    Q_OBJECT
public:
    explicit AlbumPreviewTV(QList<AlbumPreviewData *> *entries);
    ~AlbumPreviewTV() override;

    void layoutColumns(int reserved);
    int contentExcess() const;
    int fitColumns();
    // The members a right click at the point offers the menu for (positions,
    // ascending); empty: no menu.
    QList<int> menuMembersAt(const QPoint &pos) const;
    QAction *insertAction() const { return m_insertAction; }
    QAction *propertiesAction() const { return m_propertiesAction; }
    const QList<int> &menuIds() const { return m_menuIds; }
    void setMenuIds(const QList<int> &ids) { m_menuIds = ids; }

public slots:
    void slot_insToPage();
    void slot_editProp();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void slot_verticalScrollBar_rangeChanged(int min, int max);

private:
    QList<AlbumPreviewData *> *m_entries;
    QMenu m_menu;
    QAction *m_insertAction;
    QAction *m_propertiesAction;
    QList<int> m_menuIds;
    int m_pendingExcess = 0;
    QsKineticScroller *m_scroller;
};

} // namespace zt
