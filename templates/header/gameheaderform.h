#pragma once
// The form of the header editor "Nastavení záhlaví": the heading and the task
// group, each with its sound, the sound button's picture and size, its font and
// colour buttons and its text, then the bottom margin and "Zavřít".

#include <QtGlobal>

class QDialog;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QVBoxLayout;

namespace zt {

struct Ui_GameHeaderDialog {
    QVBoxLayout *verticalLayout_3;
    QGroupBox *grpHeader;
    QFormLayout *formLayout_2;
    QLabel *lbSndHeader;
    QHBoxLayout *horizontalLayout_2;
    QLineEdit *sndHeader;
    QPushButton *sndHeaderAdd;
    QPushButton *sndHeaderReset;
    QLabel *lbSndHeaderIcon;
    QHBoxLayout *horizontalLayout_3;
    QLineEdit *sndHeaderIcon;
    QPushButton *sndHeaderIconAdd;
    QPushButton *sndHeaderIconReset;
    QLabel *lbSndHeaderSize;
    QHBoxLayout *horizontalLayout_5;
    QSpinBox *sndHeaderWidth;
    QLabel *lbSndHeaderX;
    QSpinBox *sndHeaderHeight;
    QLabel *lbSndHeaderInfo;
    QVBoxLayout *verticalLayout_2;
    QLabel *lbHeader;
    QHBoxLayout *horizontalLayout_8;
    QPushButton *headerFontSel;
    QPushButton *headerColorSel;
    QPlainTextEdit *header;
    QGroupBox *grpTodo;
    QFormLayout *formLayout;
    QLabel *lbSndTodo;
    QHBoxLayout *horizontalLayout;
    QLineEdit *sndTodo;
    QPushButton *sndTodoAdd;
    QPushButton *sndTodoReset;
    QLabel *lbSndTodoIcon;
    QHBoxLayout *horizontalLayout_4;
    QLineEdit *sndTodoIcon;
    QPushButton *sndTodoIconAdd;
    QPushButton *sndTodoIconReset;
    QLabel *lbSndTodoSize;
    QHBoxLayout *horizontalLayout_6;
    QSpinBox *sndTodoWidth;
    QLabel *lbSndTodoX;
    QSpinBox *sndTodoHeight;
    QLabel *lbSndTodoInfo;
    QVBoxLayout *verticalLayout;
    QLabel *lbTodo;
    QHBoxLayout *horizontalLayout_9;
    QPushButton *todoFontSel;
    QPushButton *todoColorSel;
    QPlainTextEdit *todo;
    QHBoxLayout *horizontalLayout_11;
    QLabel *lbMarginBottom;
    QSpinBox *sbMarginBottom;
    QHBoxLayout *horizontalLayout_7;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

} // namespace zt
