#pragma once
// The question dialog "Editace otázky" of the question bank: text, chapter and
// specifying item of one question; "Upravit odpovědi" opens its answers (a new
// question is stored first so that its answers have a question to belong to).

#include "common/widgets/tabledetaildialog.h"

class QComboBox;
class QIntValidator;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace zt {

class AnswerMan;
class ScrivoFile;

class QuestEdit : public TableDetailDialog {
    Q_OBJECT
public:
    QuestEdit(ScrivoFile *document, QWidget *parent = nullptr);
    ~QuestEdit() override;

    // Stores the form as a new question; its id, or -1 (said in a message).
    int insertQuestion();
    void setId(int id);
    // Its answers, then the question itself.
    bool deleteQuestion();

    QLineEdit *idField() const { return lineEdit; }
    QTextEdit *textField() const { return textEdit; }
    QComboBox *chapterBox() const { return chapter; }
    QLineEdit *itemField() const { return lineEditID2; }

signals:
    void dataChanged();

public slots:
    void detailExec();

private slots:
    void editAnsButtonClicked();
    void accept() override;
    void reject() override;
    void chooseButtonClicked();

private:
    ScrivoFile *m_document;
    QIntValidator *m_validator;
    AnswerMan *m_answerManager = nullptr;
    QLineEdit *lineEdit;
    QTextEdit *textEdit;
    QComboBox *chapter;
    QLineEdit *lineEditID2;
    QPushButton *chooseButton;
    QPushButton *editAnsButton;
    QPushButton *okButton;
    QPushButton *stornoButton;
};

} // namespace zt
