#pragma once
// "Vytváření náhledů": how many page thumbnails are still to be made and which
// page comes next; "Zastavit" stops the run. The window belongs to the preview
// dock: it stands at the dock's bottom edge, follows the dock as it moves or
// changes size, and shows only while the dock does, so that it never covers
// the page view beside the dock.

#include <QPointer>
#include <QProgressDialog>

namespace zt {

class PagePreviewPD : public QProgressDialog {
    Q_OBJECT
public:
    PagePreviewPD(int count, int firstPageId, QWidget *parent);

    void setPageLabel(int pageId);
    void setRemaining(int remaining, int pageId);
    // Shows the window in its place on the dock (nothing while the dock is
    // hidden: it shows when the dock does).
    void showOnDock();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Moves the window to the dock's bottom edge, as wide as the dock where
    // the window fits into it, else starting at the dock's left edge.
    void placeOnDock();

    QPointer<QWidget> m_dock;
    QPointer<QWidget> m_dockWindow;
    bool m_placing = false;
};

} // namespace zt
