#pragma once
// The form of "Konfigurátor šibenice": the background row with the picture of
// the attempts and the time and score switches, the heading and task rows,
// the question table and the button row ("Nová otázka", the keyboard button,
// "Náhled", "OK"). The configurator fills in everything behind the widgets.

class QCheckBox;
class QComboBox;
class QDialog;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace zt {

struct Ui_Tmpl19Dialog {
    QVBoxLayout *verticalLayout;
    QFormLayout *formLayout;
    QLabel *label_5;
    QHBoxLayout *horizontalLayout;
    QLineEdit *bgImg;
    QPushButton *selBgImg;
    QPushButton *clearBgImg;
    QPushButton *selBgCol;
    QComboBox *cbPic;
    QCheckBox *cbTime;
    QCheckBox *cbScore;
    QLabel *label_4;
    QHBoxLayout *horizontalLayout_2;
    QLineEdit *hdrText;
    QPushButton *selHdrFont;
    QPushButton *selHdrCol;
    QLabel *label_19;
    QHBoxLayout *horizontalLayout_4;
    QLineEdit *todoText;
    QPushButton *selTodoFont;
    QPushButton *selTodoCol;
    QTableView *tableView;
    QHBoxLayout *horizontalLayout_3;
    QPushButton *newQuestButton;
    QSpacerItem *horizontalSpacer;
    QToolButton *keybButton;
    QPushButton *prevButton;
    QPushButton *saveButton;

    // Builds the widgets on the dialog, gives them their texts and last
    // connects the dialog's slots named after them.
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

} // namespace zt
