#pragma once
// The image map editor's scene: it hands its mouse events to the editor window
// (except in correct-answers mode, where the answer fields get them), turns
// Ctrl + wheel into zooming and offers the region menu ("Náhled", "Rozměry",
// "Audio", "Duplikovat").

#include <QGraphicsScene>
#include <QPointF>

class QMenu;

namespace zt {

class ImageMapDialog;

class ImageMapDialogScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit ImageMapDialogScene(ImageMapDialog *dialog);
    ~ImageMapDialogScene() override;

    QMenu *lastMenu() const { return m_menu; }
    QPointF contextPoint() const { return m_contextPoint; }
    // Builds the region menu for a point; null when no region lies there.
    QMenu *buildContextMenu(const QPointF &scenePoint);

public slots:
    void slot_description();
    void slot_view();
    void slot_size();
    void slot_secondItem();
    void slot_duplicate();
    void slot_addCutOut() {}
    void slot_explicitCutAgain() {}

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void helpEvent(QGraphicsSceneHelpEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    ImageMapDialog *m_dialog;
    QMenu *m_menu = nullptr;
    QPointF m_contextPoint;
};

} // namespace zt
