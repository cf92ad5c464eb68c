#pragma once
// The content row of the item property dialog: how far an item's content is
// shifted to the left and upwards, and whether it shows its scroll bars. A
// shifted content shows none: while either shift is not 0 both scroll-bar boxes
// are unticked and locked, and the user's last choice comes back when both are
// 0 again. GUI thread only.

#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLabel;
class QSpinBox;

namespace zt {

class Ui_ItemPropContent {
public:
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QSpinBox *sbShiftLeft = nullptr;
    QCheckBox *cbHorizontalScrollBar = nullptr;
    QLabel *label_2 = nullptr;
    QSpinBox *sbShiftTop = nullptr;
    QCheckBox *cbVerticalScrollBar = nullptr;

    void setupUi(QWidget *widget);
};

class ItemPropContent : public QWidget {
    Q_OBJECT
public:
    // scrollOptions false hides the scroll-bar boxes (they still count).
    explicit ItemPropContent(bool scrollOptions);
    ~ItemPropContent() override;

    void setValues(int shiftLeft, int shiftTop, bool hsbOff, bool vsbOff);
    void values(int *shiftLeft, int *shiftTop, bool *hsbOff, bool *vsbOff) const;
    Ui_ItemPropContent *form() const { return ui; }

private slots:
    void slot_sb_valueChanged();
    void slot_cb_clicked();

private:
    Ui_ItemPropContent *ui;
    bool hsbOffRemembered = false;
    bool vsbOffRemembered = false;
};

} // namespace zt
