#pragma once
// The tool bar of the geometry mode: the shape tools and drawing aids the
// window hands it, a line-style chooser and a close button. The chosen style
// is the style of new shapes in geometry mode and is given at once to the
// selected lines and shapes. While the pointer is over the tool bar,
// geomToolBarHovered is set, so that the rectangle, ellipse and polygon tools
// chosen there draw unfilled.

#include <QList>
#include <QToolBar>

class QAction;
class QComboBox;
class QGraphicsScene;
class QPushButton;

namespace zt {

// True while the pointer is over a geometry tool bar.
extern bool geomToolBarHovered;

class GeomToolBar : public QToolBar {
    Q_OBJECT
public:
    // actions: the entries in order, a null entry for a separator; closeAction
    // is triggered (queued) by the close button.
    GeomToolBar(const QList<QAction *> &actions, QAction *closeAction, QWidget *parent);

    // The chosen pen style, 1 (solid) to 5 (dash dot dot).
    int penStyle() const;

    QComboBox *penStyleCombo() const { return penStyleBox; }
    QPushButton *closeButton() const { return m_closeButton; }

    // The scene whose selection takes a new style; by default the main
    // window's page scene.
    void setScene(QGraphicsScene *scene) { m_scene = scene; }
    // Gives the style to the selected lines and shapes whose rows have another
    // one, and writes it.
    static void applyPenStyleTo(QGraphicsScene *scene, int style);

    // The tool size: tablet mode's tabletToolsSize, otherwise 0.
    static int toolSize();

public slots:
    void slot_cbPenStyle_currentIndexChanged(int index);

protected:
    bool event(QEvent *e) override;

private:
    QComboBox *penStyleBox = nullptr;
    QPushButton *m_closeButton = nullptr;
    QGraphicsScene *m_scene = nullptr;
};

} // namespace zt
