#pragma once
// "Odpovědi": the answers of one gap of the fill-in and corrections game. In a
// fill-in game a list of answers, each with a box that marks it right; in a
// corrections game one field with the correction. Neither "|" nor ";" can
// stand in an answer: the game's file separates the answers by them.

#include "games/fillin/game6dialog.h"

#include <QDialog>
#include <QList>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

struct Ui_Game6DialogAnswers {
    QVBoxLayout *verticalLayout;
    QListWidget *listWidget;
    QHBoxLayout *horizontalLayout;
    QLabel *lbCorrect;
    QLineEdit *lineEdit;
    QPushButton *btnAdd;
    QPushButton *btnDelete;
    QHBoxLayout *horizontalLayout_2;
    QSpacerItem *horizontalSpacer;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game6DialogAnswers : public QDialog {
    Q_OBJECT
public:
    Game6DialogAnswers(const QList<zt::Game6Answer> &answers, QWidget *parent);
    ~Game6DialogAnswers() override;

    // "select" (the list) or "fix" (one correction); the height follows.
    void setMode(const QString &mode);
    const QString &mode() const { return m_mode; }
    // The list's rows in "select", else the field as the one right answer.
    QList<zt::Game6Answer> answers() const;

    // Whether an answer can be stored; says why not when it cannot.
    bool answerAllowed(const QString &text);

    Ui_Game6DialogAnswers *form() const { return m_ui; }

private slots:
    void on_btnOk_clicked();
    void on_btnAdd_clicked();
    void on_btnDelete_clicked();
    void rowChanged(QListWidgetItem *row);

private:
    void addRow(const QString &text, bool correct);

    Ui_Game6DialogAnswers *m_ui;
    QString m_mode;
};
