#pragma once
// The form of the group and area detail windows: the view's layout above a row
// of zoom-out, zoom-in and hand buttons.

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace zt {

class Ui_ShowGroupDetail {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *gvLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butZoomOut = nullptr;
    QPushButton *butZoomIn = nullptr;
    QPushButton *butHand = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// An icon button of the detail windows' button rows: 30 x 30, a 24 x 24 icon,
// flat, never default, without focus and without context menu.
QPushButton *makeDetailToolButton(QDialog *dialog, const char *objectName, const QString &icon);

} // namespace zt
