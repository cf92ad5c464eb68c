#pragma once
// "Detail skupiny": the items of one item group of the page rebuilt as inert
// items at their stored places, sizes and rotations, fitted into the window with
// a small margin, to be zoomed, panned and drawn on without touching the
// document. The window comes back where it was for the same group while the
// document stays open.

#include "mainwindow/previews/detail/detaildialog.h"

#include <QSet>

class QGraphicsView;

namespace zt {

class FreeHandView;
class ItemGroup;
class ShowGroupDetailScene;
class Ui_ShowGroupDetail;

class ShowGroupDetail : public DetailDialog {
    Q_OBJECT
public:
    explicit ShowGroupDetail(ItemGroup *group);
    ~ShowGroupDetail() override;

    int groupId() const { return m_groupId; }
    Ui_ShowGroupDetail *form() const { return m_form; }
    FreeHandView *view() const { return m_view; }
    ShowGroupDetailScene *scene() const { return m_scene; }
    double baseScale() const { return m_baseScale; }

    // The downloaded files of the item arrived: its items on the scene refresh.
    void refreshItem(int itemId);
    // Adds the id of every stored item on the scene.
    void collectShownItemIds(QSet<int> &ids) const;

    // The size of the window before its first show: view height from the screen
    // (or a restored frame), width from the content's aspect ratio with the
    // margin on both sides, capped by the free width.
    struct InitialSize {
        int width = 1;
        int viewHeight = 1;
    };
    static InitialSize initialSize(double contentWidth, double contentHeight, int placementWidth,
                                   int placementHeight, int heightCap, int frameExtraWidth,
                                   int frameExtraHeight, int buttonRowHeight, int fallbackWidth);

    void undoDrawing() override;
    void setDrawingTool(int tool) override;
    void prepareZoom() override;
    bool finishZoom() override;

signals:
    void cancelled();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private slots:
    void on_butHand_clicked();
    void slot_scrollRangeChanged();

private:
    void takeInitialSize();
    void fit();
    // Everything the window owes the main window and the document when it
    // goes: the geometry stored, the lists left, the tool given back. Runs once,
    // at the close (not at the deferred deletion that follows it).
    void leaveMainWindow();

    Ui_ShowGroupDetail *m_form;
    int m_groupId;
    FreeHandView *m_view;
    ShowGroupDetailScene *m_scene;
    int m_fitState = -1;
    double m_baseScale = 1.0;
    bool m_polished = false;
    int m_savedTool = -1;
    bool m_left = false;
};

} // namespace zt
