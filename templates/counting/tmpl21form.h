#pragma once
// The form of "Konfigurátor hry Počítej": the page "Zadání" with the mode, the
// field count, the level table and the shuffle options, the page "Grafika"
// with the header, the final picture, the "next" button, the layout, the text
// size and font, and the group of card rows, and the buttons below the tabs.

#include <QtGlobal>

class QCheckBox;
class QDialog;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace zt {

struct Ui_Tmpl21Dialog {
    QVBoxLayout *verticalLayout_2 = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *tabGame = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QRadioButton *rbAdd = nullptr;
    QRadioButton *rbSubtract = nullptr;
    QRadioButton *rbWrite = nullptr;
    QHBoxLayout *layoutFieldNum = nullptr;
    QLabel *lbFieldNum = nullptr;
    QSpinBox *sbFieldNum = nullptr;
    QTableWidget *tableWidget = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLineEdit *leQuestion = nullptr;
    QPushButton *btnQuestionAdd = nullptr;
    QPushButton *btnQuestionDel = nullptr;
    QHBoxLayout *horizontalLayout_8 = nullptr;
    QCheckBox *cbShuffleLevels = nullptr;
    QCheckBox *cbShuffleKeepFirst = nullptr;
    QWidget *tabGfx = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout_22 = nullptr;
    QPushButton *btnHeader = nullptr;
    QCheckBox *cbShowHeader = nullptr;
    QFormLayout *formLayout = nullptr;
    QLabel *lbFinalImage = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QLineEdit *leFinalImage = nullptr;
    QPushButton *btnFinalImageAdd = nullptr;
    QPushButton *btnFinalImageClear = nullptr;
    QLabel *lbNextButton = nullptr;
    QHBoxLayout *horizontalLayout_7 = nullptr;
    QLineEdit *leNextButton = nullptr;
    QPushButton *btnNextButtonAdd = nullptr;
    QPushButton *btnNextButtonClear = nullptr;
    QHBoxLayout *horizontalLayout_9 = nullptr;
    QLabel *lbNextButtonWidth = nullptr;
    QSpinBox *sbNextButtonWidth = nullptr;
    QLabel *lbNextButtonHeight = nullptr;
    QSpinBox *sbNextButtonHeight = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QRadioButton *rbLayoutVertical = nullptr;
    QRadioButton *rbLayoutOrig = nullptr;
    QLabel *label_2 = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QSpinBox *sbFontScale = nullptr;
    QPushButton *btnFont = nullptr;
    QLabel *lbFont = nullptr;
    QGroupBox *gb_cards = nullptr;
    QScrollArea *cardsScroll = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QVBoxLayout *layoutGfx = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnOk = nullptr;

    // Builds the form on the dialog, gives it its texts, makes the page
    // "Grafika" current and connects the dialog's on_<name>_<signal> slots.
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

} // namespace zt
