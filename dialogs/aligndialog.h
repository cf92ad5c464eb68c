#pragma once
// "Zarovnat": aligns, distributes and resizes the items selected in a graphics
// scene. Each selected page item, plain rectangle, plain picture and item group
// is one unit; the dialog optionally gives every unit one common size, then
// moves the units to a common edge, a common centre line or evenly spaced
// centres, and writes the new positions and sizes of page items into the open
// document at once. A unit whose size is 0 in a direction is not scaled in that
// direction, so nothing that is not a number reaches the items or the file.

#include "common/dialogs/helppagefilter.h"
#include "document/records/fileitem.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGraphicsItem;
class QGraphicsScene;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace zt {

class Ui_AlignDialog {
public:
    QGroupBox *groupBoxHor;
    QRadioButton *rbhN;
    QRadioButton *rbhE;
    QRadioButton *rbhL;
    QRadioButton *rbhC;
    QRadioButton *rbhR;
    QGroupBox *groupBoxVert;
    QRadioButton *rbvN;
    QRadioButton *rbvE;
    QRadioButton *rbvT;
    QRadioButton *rbvC;
    QRadioButton *rbvB;
    QCheckBox *cbChngSize;
    QCheckBox *cbKeepAspectRatio;
    QLabel *label;
    QLabel *label_2;
    QSpinBox *sbWidth;
    QSpinBox *sbHeight;
    QToolButton *keybButton;
    QPushButton *butOK;
    QPushButton *butCancel;

    void setupUi(QDialog *dialog);
};

class AlignDialog : public QDialog {
    Q_OBJECT
public:
    AlignDialog(QGraphicsScene *scene, QWidget *parent = nullptr);
    ~AlignDialog() override;

    Ui_AlignDialog *form() const { return ui; }
    // 0 when built; 2 when shown without anything to align.
    int state() const { return m_state; }
    int averageWidth() const { return m_averageWidth; }
    int averageHeight() const { return m_averageHeight; }

    // One unit's integer rectangle with inclusive edges.
    struct WorkRect {
        int left = 0;
        int top = 0;
        int right = -1;
        int bottom = -1;
        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };
    // Resizes one item to w x h (h follows w's ratio with keep); the working
    // rectangle's right and bottom follow. True when something was resized.
    static bool resizeItem(QGraphicsItem *item, int id, WorkRect &rect, int w, int h, bool keep);

public slots:
    void on_butOK_clicked();
    void on_butCancel_clicked();
    void on_cbChngSize_stateChanged(int state);
    void on_cbKeepAspectRatio_stateChanged(int state);
    void on_sbWidth_valueChanged(int value);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Unit;
    void followAspect();

    Ui_AlignDialog *ui;
    HelpPageFilter m_help;
    QGraphicsScene *m_scene;
    int m_state = 0;
    int m_averageWidth = -1;
    int m_averageHeight = -1;
};

} // namespace zt
