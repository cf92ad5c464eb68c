#pragma once
// "Napozicování": the containers and items of the containers exercise placed
// on the player's stage (1124 x 768) over the exercise's background. Boxes
// without a picture are outlined rectangles that snap to whole units; boxes
// with one show it, scaled into the box with its proportions kept. The mouse
// moves and resizes them, the arrow keys move the selection (Shift 5, Control
// 10, both 20), "Zarovnat" (or E) aligns it. The grey marks are the header,
// the task and the player's column of buttons.

#include "common/dialogs/helppagefilter.h"

#include <QColor>
#include <QDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QRect>

class QDialogButtonBox;
class QLabel;
class QPushButton;

namespace zt {

class EditBoxes;
class ItemTransformFrame;

// One box as the caller gives it: right and bottom inclusive.
struct EditBoxesRecord {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    // Absolute path of the box's picture, empty for none.
    QString imagePath;
    QColor colour;
    QColor handleColour;
};

// A container's or an item's box with the frame colour of its kind (red for
// containers, pink for items).
EditBoxesRecord editBoxesRecord(const QRect &rect, const QString &imagePath, const QColor &colour, bool item);

class EditBoxesGV : public QGraphicsView {
    Q_OBJECT
public:
    explicit EditBoxesGV(EditBoxes *owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    EditBoxes *owner;
};

class EditBoxesGRI : public QGraphicsRectItem {
public:
    EditBoxesGRI(const QRectF &rect, QLabel *positionLabel);
    ItemTransformFrame *frame = nullptr;
    QLabel *positionLabel;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};

class EditBoxesGPI : public QGraphicsPixmapItem {
public:
    explicit EditBoxesGPI(const QPixmap &pixmap);
    ItemTransformFrame *frame = nullptr;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};

class EditBoxes : public QDialog {
    Q_OBJECT
public:
    // The stage the player shows.
    static constexpr int areaWidth = 1124;
    static constexpr int areaHeight = 768;

    EditBoxes(const QList<EditBoxesRecord> *boxes, const QString &backgroundPath, QWidget *parent = nullptr);
    ~EditBoxes() override;

    // One rectangle per box, in the order given (after acceptance).
    QList<QRect> boxRects() const;
    // Moves the selected boxes by the step of the arrow key; false when the
    // key is no arrow or nothing is selected.
    bool moveSelection(int key, Qt::KeyboardModifiers modifiers);
    QGraphicsScene *graphicsScene() { return &scene; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slot_scene_selectionChanged();
    void on_butAlign_clicked();

private:
    void fitScene();
    QList<QGraphicsItem *> selectedBoxes() const;

    HelpPageFilter help;
    EditBoxesGV *view = nullptr;
    QGraphicsScene scene;
    QList<ItemTransformFrame *> frames;
    QLabel *label = nullptr;
    QPushButton *butAlign = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

} // namespace zt
