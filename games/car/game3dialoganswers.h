#pragma once
// "Odpovědi": the answers of one question of the car game, one row per lane,
// each with a box that marks it right and a field for its text.

#include "games/car/game3question.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace zt {

struct Ui_Game3DialogAnswers {
    QVBoxLayout *verticalLayout;
    QFormLayout *answersLayout;
    QSpacerItem *verticalSpacer;
    QHBoxLayout *horizontalLayout;
    QSpacerItem *horizontalSpacer;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game3DialogAnswers : public QDialog {
    Q_OBJECT
public:
    Game3DialogAnswers(int rows, QWidget *parent);
    ~Game3DialogAnswers() override;

    // Fills the rows from the front of the list; the other rows stay empty.
    void setAnswers(const QList<Game3Answer> &answers);
    // Every row, also those with an empty text.
    QList<Game3Answer> answers();

    const QList<QCheckBox *> &checkBoxes() const { return m_checks; }
    const QList<QLineEdit *> &lineEdits() const { return m_edits; }
    Ui_Game3DialogAnswers *form() const { return m_ui; }

private slots:
    void on_btnOk_clicked();

private:
    Ui_Game3DialogAnswers *m_ui;
    QList<QCheckBox *> m_checks;
    QList<QLineEdit *> m_edits;
    QList<Game3Answer> m_answers;
};

} // namespace zt
