#pragma once
// "Detail oblasti": a picture (an area of the page, a region's picture, a found
// photo) shown enlarged in a detail window that its opener runs modally and
// deletes. Glyph texts may lie over the picture at given rectangles under a
// given transform. It remembers no geometry and leaves the main window's tool
// alone.

#include "mainwindow/previews/detail/detaildialog.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QTransform>

class QGraphicsPixmapItem;

namespace zt {

class FreeHandView;
class ShowGroupDetailScene;
class Ui_ShowGroupDetail;

// A text laid over the picture: its rectangle in picture coordinates and the
// glyph data of its text.
struct PixmapDetailTextRegion {
    QRect rect;
    QByteArray glyphs;
};

class ShowPixmapDetail : public DetailDialog {
    Q_OBJECT
public:
    ShowPixmapDetail(const QPixmap &pixmap, const QList<PixmapDetailTextRegion> &texts = {},
                     const QTransform &textTransform = QTransform());
    ~ShowPixmapDetail() override;

    Ui_ShowGroupDetail *form() const { return m_form; }
    FreeHandView *view() const { return m_view; }
    ShowGroupDetailScene *scene() const { return m_scene; }
    QGraphicsPixmapItem *pixmapItem() const { return m_pixmapItem; }
    double baseScale() const { return m_baseScale; }

    // Width and view height of the window before its first show: as high as
    // the cap allows, as wide as the picture's aspect ratio gives, narrowed to
    // the free width.
    struct InitialSize {
        int width = 1;
        int viewHeight = 1;
    };
    static InitialSize initialSize(double contentWidth, double contentHeight, int placementWidth,
                                   int placementHeight, int screenWidth, int screenHeight, int frameExtraWidth,
                                   int frameExtraHeight, int buttonRowHeight);

    void undoDrawing() override;
    void setDrawingTool(int tool) override;
    void prepareZoom() override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private slots:
    void on_butHand_clicked();
    void slot_scrollRangeChanged();

private:
    void takeInitialSize();
    void fit();
    void leaveMainWindow();

    Ui_ShowGroupDetail *m_form;
    FreeHandView *m_view;
    ShowGroupDetailScene *m_scene;
    QGraphicsPixmapItem *m_pixmapItem = nullptr;
    int m_fitState = -1;
    bool m_polished = false;
    double m_baseScale = 1.0;
    bool m_left = false;
};

} // namespace zt
