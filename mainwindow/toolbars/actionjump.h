#pragma once
// A quick-launch button for a page: its icon is the page's preview, it has no
// text, and triggering it shows the page.

#include <QAction>
#include <QPixmap>

namespace zt {

class ActionJump : public QAction {
    Q_OBJECT
public:
    ActionJump(int pageId, const QPixmap &preview);
    int pageId() const { return m_pageId; }

private slots:
    void slot_triggered();

private:
    int m_pageId;
};

} // namespace zt
