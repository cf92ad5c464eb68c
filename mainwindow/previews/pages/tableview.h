#pragma once
// The table of the page thumbnails: no headers, no grid, no selection, scrolled
// per pixel and by dragging. Its column widths follow its width (thumbnails at
// most 214 wide, centred), and a resize keeps the view on the same page.

#include <QTableView>
#include <functional>

class QsKineticScroller;

namespace zt {

class PagePreview;

class PagePreviewTV : public QTableView {
    Q_OBJECT
public:
    explicit PagePreviewTV(PagePreview *owner);

    // Height of the rows shown beyond the viewport (negative: room left).
    int overflow() const;
    // Column widths and thumbnail row heights for the width, with reserve
    // pixels kept for the scroll bar.
    void layoutColumns(int reserve);
    // Runs setHeights, which sets row heights, with the row header's own
    // updates off.
    void setRowHeightsQuietly(const std::function<void()> &setHeights);
    // Lays the columns out so that a scroll bar fits when one is needed; the
    // overflow left.
    int updateLayout();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slot_verticalScrollBar_rangeChanged(int min, int max);

private:
    PagePreview *m_owner;
    int m_pendingOverflow = 0;
    QsKineticScroller *m_scroller;
};

} // namespace zt
