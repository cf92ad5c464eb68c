#pragma once
// The form shared by the drag-and-drop and the symbol-switching configurators:
// the field list and the item list with their add and remove buttons, the four
// ids of the evaluation, back, correct and wrong items with their "Vybrat"
// buttons, and Zrušit / Ok.

#include <QString>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zt {

class Ui_ExerciseForm {
public:
    QGroupBox *grFields;
    QListWidget *lwFieldList;
    QPushButton *btnFieldAdd;
    QPushButton *btnFieldRemove;
    QGroupBox *grItems;
    QListWidget *lwItemList;
    QPushButton *btnItemAdd;
    QPushButton *btnItemRemove;
    QGroupBox *grEval;
    QLabel *lbEval;
    QLineEdit *evalId;
    QPushButton *btnEvalSel;
    QLabel *lbBack;
    QLineEdit *backId;
    QPushButton *btnBackSel;
    QLabel *lbCorrect;
    QLineEdit *correct;
    QPushButton *btnCorrectSel;
    QLabel *lbWrong;
    QLineEdit *wrong;
    QPushButton *btnWrongSel;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    // Builds the widgets into the dialog under the title and connects the
    // dialog's slots by object name.
    void setupUi(QDialog *dialog, const QString &objectName, const QString &title);
};

} // namespace zt
