/*
 * Creates the form in code, from top to bottom: two list groups of the same shape, the grid of
 * four id rows and the bottom buttons, and finally the signal connections. The widget pointers
 * have no value until setupUi() has run, so a dialog must call it before using any of them. The
 * object names are part of the behaviour, because the dialog's slots are found through them.
 */
#include "dialogs/exercises/exerciseform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The context string is the key under which translations are looked up, so changing it loses them;
// without a translation the source text itself is shown.
QString exerciseformTr(const char *text)
{
    return QCoreApplication::translate("ExerciseForm", text);
}

QPushButton *exerciseformButton(QWidget *parent, const char *name, const char *text)
{
    auto *button = new QPushButton(exerciseformTr(text), parent);
    button->setObjectName(QLatin1String(name));
    // Buttons inside a QDialog are auto-default unless told otherwise, and Enter in one of the id
    // edits would then press one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

void Ui_ExerciseForm::setupUi(QDialog *dialog, const QString &objectName, const QString &title)
{
    dialog->setObjectName(objectName);
    dialog->resize(461, 533);
    dialog->setWindowTitle(title);
    auto *main = new QVBoxLayout(dialog);

    // The pointers are taken by reference, so the call fills the form's own members. The layouts
    // and widgets get Qt parents, which delete them together with the dialog.
    const auto listGroup = [dialog, main](QGroupBox *&group, const char *groupName, const char *groupTitle,
                                          QListWidget *&list, const char *listName, QPushButton *&add,
                                          const char *addName, QPushButton *&remove, const char *removeName) {
        group = new QGroupBox(exerciseformTr(groupTitle), dialog);
        group->setObjectName(QLatin1String(groupName));
        auto *layout = new QHBoxLayout(group);
        list = new QListWidget(group);
        list->setObjectName(QLatin1String(listName));
        layout->addWidget(list, 1);
        auto *buttons = new QVBoxLayout;
        add = exerciseformButton(group, addName, "Přidat");
        remove = exerciseformButton(group, removeName, "Odstranit");
        // A new form has no row to remove; the dialog has to enable the button itself.
        remove->setEnabled(false);
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch();
        layout->addLayout(buttons);
        // Both groups are added with the same stretch, so they share the spare height while the
        // evaluation group keeps its own.
        main->addWidget(group, 1);
    };
    listGroup(grFields, "grFields", "Pole", lwFieldList, "lwFieldList", btnFieldAdd, "btnFieldAdd", btnFieldRemove,
              "btnFieldRemove");
    listGroup(grItems, "grItems", "Položky", lwItemList, "lwItemList", btnItemAdd, "btnItemAdd", btnItemRemove,
              "btnItemRemove");

    grEval = new QGroupBox(exerciseformTr("Vyhodnocení:"), dialog);
    grEval->setObjectName(QStringLiteral("grEval"));
    auto *grid = new QGridLayout(grEval);
    int row = 0;
    // The row counter is captured by reference and grows with each call, so the order of the calls
    // below is the order on screen, rows 0 to 3.
    const auto idRow = [this, &grid, &row](QLabel *&label, const char *labelName, const char *text, QLineEdit *&edit,
                                           const char *editName, QPushButton *&select, const char *selectName) {
        label = new QLabel(exerciseformTr(text), grEval);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(grEval);
        edit->setObjectName(QLatin1String(editName));
        select = exerciseformButton(grEval, selectName, "Vybrat");
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(select, row, 2);
        ++row;
    };
    idRow(lbEval, "lbEval", "Řešení:", evalId, "evalId", btnEvalSel, "btnEvalSel");
    idRow(lbBack, "lbBack", "Skrýt:", backId, "backId", btnBackSel, "btnBackSel");
    idRow(lbCorrect, "lbCorrect", "Správně:", correct, "correct", btnCorrectSel, "btnCorrectSel");
    idRow(lbWrong, "lbWrong", "Špatně:", wrong, "wrong", btnWrongSel, "btnWrongSel");
    main->addWidget(grEval);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    btnCancel = exerciseformButton(dialog, "btnCancel", "Zrušit");
    btnOk = exerciseformButton(dialog, "btnOk", "Ok");
    bottom->addWidget(btnCancel);
    bottom->addWidget(btnOk);
    main->addLayout(bottom);

    // This has to stay last, because it looks only at children that already exist. The object name
    // and the signal name make up the slot name: btnOk and clicked() lead to on_btnOk_clicked().
    // Renaming a widget without its slot breaks the connection while the code still compiles.
    QMetaObject::connectSlotsByName(dialog);
}

} // namespace zt
