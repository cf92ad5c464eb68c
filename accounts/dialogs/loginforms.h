#pragma once
// The widget forms of the login dialogs: each creates its widgets and layouts
// with their object names and texts on the given dialog or widget, and then
// connects the dialog's on_<name>_<signal> slots by name.

#include <QtGlobal>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace zt {

// The password fields of the forms: password echo, no prediction.
void makePasswordField(QLineEdit *field);

struct TeacherLoginForm {
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butDel = nullptr;
    QPushButton *butLogin = nullptr;
    void setupUi(QDialog *dialog);
};

struct TeacherLoginOtherForm {
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEditLogin = nullptr;
    QLineEdit *lineEditPasswd = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *labelLostPasswd = nullptr;
    QToolButton *keybButton = nullptr;
    void setupUi(QWidget *widget);
};

struct PasswordDialogForm {
    QLabel *label = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *okButton = nullptr;
    void setupUi(QDialog *dialog);
};

struct UserMenuDialogForm {
    QPushButton *butLogout = nullptr;
    QPushButton *butProfile = nullptr;
    QPushButton *butSettings = nullptr;
    QPushButton *butPasswd = nullptr;
    QPushButton *butChngLogin2 = nullptr;
    QPushButton *butAdmin = nullptr;
    QPushButton *butAdministration = nullptr;
    void setupUi(QDialog *dialog);
};

struct BasicLoginDialogForm {
    QLineEdit *login = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *passwd = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *loginButton = nullptr;
    QCheckBox *serverLoginCheck = nullptr;
    QHBoxLayout *horizontalLayoutForWebView = nullptr;
    void setupUi(QDialog *dialog);
};

struct LDAPLoginForm {
    QLabel *label_4 = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *login = nullptr;
    QLineEdit *password = nullptr;
    QLabel *labelWarning = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;
    void setupUi(QDialog *dialog);
};

} // namespace zt
