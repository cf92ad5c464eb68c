#pragma once
// The widget form of the login requirement dialog: the warning icon and the
// explanation side by side, and below them "Odhlásit", "Přihlásit" (the
// default button) and "Storno", which rejects the dialog. The dialog's
// on_<name>_<signal> slots are connected by name.

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt {

struct LoginMsgForm {
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *iconLabel = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butLogout = nullptr;
    QPushButton *butLogin = nullptr;
    QPushButton *butCancel = nullptr;
    void setupUi(QDialog *dialog);
};

} // namespace zt
