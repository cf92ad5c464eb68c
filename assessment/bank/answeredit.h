/*
 * Declares a reusable dialog bound to one question for its whole life, while the answer it edits
 * changes with the id set in the base class before detailExec or deleteAnswer is called.
 */
#pragma once
// The answer dialog "Editace odpovědi": text, order number, whether the answer
// is right and its specifying item.

#include "common/widgets/tabledetaildialog.h"

class QCheckBox;
class QIntValidator;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace zt {

class ScrivoFile;

class AnswerEdit : public TableDetailDialog {
    Q_OBJECT
public:
    AnswerEdit(int questionId, ScrivoFile *document, QWidget *parent = nullptr);
    ~AnswerEdit() override;

    bool deleteAnswer();

    QTextEdit *textField() const { return textEdit; }
    QLineEdit *ordField() const { return lineEditOrd; }
    QCheckBox *rightBox() const { return checkBox; }
    QLineEdit *itemField() const { return lineEditID2; }

signals:
    // Emitted from accept() after a successful insert and after each update. deleteAnswer() does
    // not emit it, so whoever deletes must refresh the list.
    void dataChanged();

public slots:
    void detailExec();

private slots:
    void accept() override;
    void reject() override;
    void chooseButtonClicked();

private:
    ScrivoFile *m_document;
    QIntValidator *m_validator;
    int m_questionId;
    QLineEdit *lineEditID;
    QTextEdit *textEdit;
    QLineEdit *lineEditOrd;
    QCheckBox *checkBox;
    QLineEdit *lineEdit;
    QLineEdit *lineEditID2;
    QPushButton *chooseButton;
    QPushButton *okButton;
    QPushButton *stornoButton;
};

} // namespace zt
