#pragma once
// The base of the group and area detail windows: the one form with a single
// free-hand view over a detail scene, the zoom and hand buttons below it. It
// fits the content into the view (the first fit only arms, the second makes the
// drawing surface at the fitted scale), pans and draws through the detail scene
// and registers with the main window's graphics tools while it lives. The
// derived windows give the content, the fit's scale and the first size.

#include "mainwindow/previews/detail/detaildialog.h"

class QRectF;

namespace zt {

class FreeHandView;
class ShowGroupDetailScene;
class Ui_ShowGroupDetail;

class ViewDetailDialog : public DetailDialog {
    Q_OBJECT
public:
    ~ViewDetailDialog() override;

    Ui_ShowGroupDetail *form() const { return m_form; }
    FreeHandView *view() const { return m_view; }
    ShowGroupDetailScene *scene() const { return m_scene; }
    double baseScale() const { return m_baseScale; }

    // Width and view height of the window before its first show.
    struct InitialSize {
        int width = 1;
        int viewHeight = 1;
    };

    void undoDrawing() override;
    void setDrawingTool(int tool) override;

protected:
    ViewDetailDialog();

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QGraphicsView *detailView() const override;
    void startPanning() override;

    // Scales the view so that the content (scene rectangle) fits its contents
    // rectangle.
    virtual void fitContent(const QRectF &content, const QRect &contents) = 0;
    void fit();
    // A first width of at least 1, narrowed to the room when wider, the view
    // height then following the content's aspect ratio (w x h) inside the
    // margin on both sides.
    static void narrowToRoom(InitialSize &size, int room, double w, double h, int margin);

    Ui_ShowGroupDetail *m_form;
    FreeHandView *m_view;
    ShowGroupDetailScene *m_scene;
    double m_baseScale = 1.0;

private:
    int m_fitState = -1;
};

} // namespace zt
