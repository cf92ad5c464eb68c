#pragma once
// The widget forms of the account dialogs: the read-only account details, the
// password change, the account data and the sharing settings. Each creates
// its widgets and layouts with their object names and texts on the given
// dialog, makes its own few connections and then connects the dialog's
// on_<name>_<signal> slots by name.

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zt {

// The details of one account, every field read only; "Zavřít" closes.
struct AdminToolUsForm {
    QVBoxLayout *verticalLayout = nullptr;
    QFormLayout *formLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *label_7 = nullptr;
    QLabel *label_8 = nullptr;
    QLabel *label_9 = nullptr;
    QLabel *label_10 = nullptr;
    QLabel *label_11 = nullptr;
    QLabel *label_12 = nullptr;
    QLabel *label_13 = nullptr;
    QLabel *label_14 = nullptr;
    QLineEdit *id = nullptr;
    QLineEdit *login = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *surname = nullptr;
    QLineEdit *ic = nullptr;
    QLineEdit *dic = nullptr;
    QLineEdit *streetName = nullptr;
    QLineEdit *streetNum = nullptr;
    QLineEdit *city = nullptr;
    QLineEdit *postCode = nullptr;
    QLineEdit *phone = nullptr;
    QLineEdit *role = nullptr;
    QLineEdit *created = nullptr;
    QLineEdit *online = nullptr;
    QPushButton *butClose = nullptr;
    void setupUi(QDialog *dialog);
};

struct ChangePasswdForm {
    QVBoxLayout *verticalLayout = nullptr;
    QFormLayout *formLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labelTop = nullptr;
    QLabel *label = nullptr;
    QLineEdit *oldPasswd = nullptr;
    QLabel *labelNewPasswd = nullptr;
    QLineEdit *newPasswd = nullptr;
    QLabel *labelNewPasswd2 = nullptr;
    QLineEdit *newPasswd2 = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;
    void setupUi(QDialog *dialog);
};

struct UpdateAccountForm {
    QVBoxLayout *verticalLayout = nullptr;
    QFormLayout *formLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *labelFirstName = nullptr;
    QLineEdit *leFirstName = nullptr;
    QLabel *labelSurname = nullptr;
    QLineEdit *leSurname = nullptr;
    QLabel *labelAddrStreetName = nullptr;
    QLineEdit *leAddrStreetName = nullptr;
    QLabel *labelAddrStreetNum = nullptr;
    QLineEdit *leAddrStreetNum = nullptr;
    QLabel *labelAddrCity = nullptr;
    QLineEdit *leAddrCity = nullptr;
    QLabel *labelAddrPostCode = nullptr;
    QLineEdit *leAddrPostCode = nullptr;
    QLabel *labelPhone = nullptr;
    QLineEdit *lePhone = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;
    void setupUi(QDialog *dialog);
};

struct ShareSettingsForm {
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    QCheckBox *shareLayer = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    void setupUi(QDialog *dialog);
};

} // namespace zt
