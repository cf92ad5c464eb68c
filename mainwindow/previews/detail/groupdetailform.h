#pragma once
// The form of the group and area detail windows: the view's layout above a row
// of zoom-out, zoom-in and hand buttons. Its frame (the layouts and the three
// buttons) is the start of the item detail window's form too.

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace zt {

// The frame of the detail forms: the dialog named (unless it has a name) and
// sized, a vertical layout without margins holding the view's row above the
// button row, which starts with zoom out, zoom in and the hand (disabled).
class Ui_DetailFormFrame {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butZoomOut = nullptr;
    QPushButton *butZoomIn = nullptr;
    QPushButton *butHand = nullptr;

protected:
    // Returns the view's row; the button row is left to the form to finish and add.
    QHBoxLayout *setupFrame(QDialog *dialog, const char *objectName, int width, const char *viewLayoutName);
};

class Ui_ShowGroupDetail : public Ui_DetailFormFrame {
public:
    QHBoxLayout *gvLayout = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// An icon button of the detail windows' button rows: 30 x 30, a 24 x 24 icon,
// flat, never default, without focus and without context menu.
QPushButton *makeDetailToolButton(QDialog *dialog, const char *objectName, const QString &icon);

} // namespace zt
