#pragma once
// "Detail skupiny": the items of one item group of the page rebuilt as inert
// items at their stored places, sizes and rotations, fitted into the window with
// a small margin, to be zoomed, panned and drawn on without touching the
// document. The window comes back where it was for the same group while the
// document stays open.

#include "mainwindow/previews/detail/viewdetaildialog.h"

#include <QSet>

namespace zt {

class ItemGroup;

class ShowGroupDetail : public ViewDetailDialog {
    Q_OBJECT
public:
    explicit ShowGroupDetail(ItemGroup *group);
    ~ShowGroupDetail() override;

    int groupId() const { return m_groupId; }

    // The downloaded files of the item arrived: its items on the scene refresh.
    void refreshItem(int itemId);
    // Adds the id of every stored item on the scene.
    void collectShownItemIds(QSet<int> &ids) const;

    // The size of the window before its first show: view height from the screen
    // (or a restored frame), width from the content's aspect ratio with the
    // margin on both sides, capped by the free width.
    static InitialSize initialSize(double contentWidth, double contentHeight, int placementWidth,
                                   int placementHeight, int heightCap, int frameExtraWidth,
                                   int frameExtraHeight, int buttonRowHeight, int fallbackWidth);

    void prepareZoom() override;
    bool finishZoom() override;

protected:
    void showEvent(QShowEvent *event) override;
    void takeInitialSize() override;
    void fitContent(const QRectF &content, const QRect &contents) override;
    // The geometry stored, the lists left, the tool given back. Runs once, at
    // the close (not at the deferred deletion that follows it).
    void leftMainWindow() override;

private:
    int m_groupId;
};

} // namespace zt
