/*
 * Groups the pointers to one dialog's widgets and layouts in a plain struct, so that the code
 * driving the dialog reaches each part by its field name. The types are only declared in advance,
 * which is enough for pointers. Code that calls a method on a field must include that widget's own
 * header.
 */
#pragma once
// The form of "Konfigurátor plánování cesty": the header row, the path bar with
// its lock and slot count, the walking grid, the item palette with its picture
// choice and buttons, the figures, the command bar beside the command palette,
// and "Zrušit" / "Uložit".

class QCheckBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpacerItem;
class QSpinBox;
class QVBoxLayout;
class QWidget;

namespace zt {

class Tmpl22DialogGrid;

// None of the pointers has an initialiser, so in a default-initialised struct they hold no usable
// value until something assigns them. Don't read a field before that.
struct Ui_Tmpl22Dialog {
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout_6;
    QPushButton *btnHeader;
    QCheckBox *cbShowHeader;
    QSpacerItem *horizontalSpacer;
    QLabel *lbBg;
    QPushButton *btnBgColor;
    QHBoxLayout *horizontalLayout_5;
    QVBoxLayout *verticalLayout_4;
    QPushButton *btnPathBarLock;
    QSpinBox *sbPathSlots;
    QSpacerItem *verticalSpacer_2;
    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents;
    QVBoxLayout *verticalLayout_2;
    // One grid class serves pathBar, gameArea, itemList, playerList, commandBar and commandList,
    // so a change to that class reaches all six places.
    Tmpl22DialogGrid *pathBar;
    QHBoxLayout *horizontalLayout;
    QGroupBox *groupBox;
    QHBoxLayout *horizontalLayout_8;
    QVBoxLayout *verticalLayout_5;
    QPushButton *btnGridLock;
    QSpacerItem *verticalSpacer;
    Tmpl22DialogGrid *gameArea;
    QGroupBox *groupBox_2;
    QVBoxLayout *verticalLayout_7;
    QGroupBox *groupBox_3;
    QHBoxLayout *horizontalLayout_9;
    QRadioButton *rbImgDefault;
    QRadioButton *rbImgAlternative;
    QScrollArea *scrollArea_3;
    QWidget *scrollAreaWidgetContents_3;
    QHBoxLayout *horizontalLayout_10;
    Tmpl22DialogGrid *itemList;
    QHBoxLayout *horizontalLayout_2;
    QPushButton *btnAddItems;
    QPushButton *btnChangeItem;
    QPushButton *btnRemoveItem;
    QHBoxLayout *horizontalLayout_11;
    QLabel *lblPath;
    QLineEdit *pathSrc;
    QPushButton *btnPath;
    QPushButton *btnPathDel;
    QVBoxLayout *verticalLayout_6;
    Tmpl22DialogGrid *playerList;
    QPushButton *btnChgPlayer;
    QHBoxLayout *horizontalLayout_3;
    QVBoxLayout *verticalLayout_3;
    QPushButton *btnCommandBarLock;
    QSpinBox *sbCommandSlots;
    QSpacerItem *verticalSpacer_3;
    QHBoxLayout *horizontalLayout_4;
    QScrollArea *scrollArea_2;
    QWidget *scrollAreaWidgetContents_2;
    QVBoxLayout *verticalLayout_8;
    Tmpl22DialogGrid *commandBar;
    Tmpl22DialogGrid *commandList;
    QHBoxLayout *horizontalLayout_7;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    // Both methods get the dialog as an argument. The struct holds no pointer to it, so a caller
    // must still have the dialog at hand when it wants the texts set again.
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

} // namespace zt
