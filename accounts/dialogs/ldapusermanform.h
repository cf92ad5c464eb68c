#pragma once
// The widget form of the dialog that creates accounts for people of the school
// directory: the summary, the choice of the initial passwords (a random one
// for each account first, then the three forms built from the e-mail address
// or one text), the warning under the guessable forms, Cancel and OK.

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace zt {

struct LDAPUserManForm {
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *msg = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *horizontalLayout_1 = nullptr;
    QRadioButton *rbRandom = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QRadioButton *rbEmail = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QRadioButton *rbSuffix = nullptr;
    QLineEdit *suffix = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QRadioButton *rbAll = nullptr;
    QLineEdit *all = nullptr;
    QLabel *labelGuessable = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;
    void setupUi(QDialog *dialog);
};

} // namespace zt
