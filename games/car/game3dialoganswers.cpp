/*
 * Builds a form with a fixed number of answer rows, set at construction, and moves answers between
 * those rows and lists of Game3Answer. setupUi lays out the empty frame, then the constructor adds
 * a caption row and the answer rows, keeping their check boxes and fields in two parallel lists
 * where one index means one row. setAnswers writes into the widgets and answers() reads them back,
 * so what the user types exists only in the widgets until then.
 */
#include "games/car/game3dialoganswers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

void Ui_Game3DialogAnswers::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game3DialogAnswers"));
    dialog->resize(400, 300);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    answersLayout = new QFormLayout();
    answersLayout->setObjectName(QStringLiteral("answersLayout"));
    verticalLayout->addLayout(answersLayout);
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    btnOk = new QPushButton(dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    horizontalLayout->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(dialog);
    // Slots are matched by object name, so btnOk must already be a named child of the dialog here,
    // or on_btnOk_clicked would never run.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game3DialogAnswers::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("zt::Game3DialogAnswers", "Odpovědi"));
    btnOk->setText(QCoreApplication::translate("zt::Game3DialogAnswers", "Ok"));
}

Game3DialogAnswers::Game3DialogAnswers(int rows, QWidget *parent)
    : QDialog(parent), m_ui(new Ui_Game3DialogAnswers)
{
    m_ui->setupUi(this);
    m_ui->answersLayout->addRow(new QLabel(tr("Ok"), this), new QLabel(tr("Odpověď"), this));
    for (int row = 0; row < rows; ++row) {
        auto *check = new QCheckBox(this);
        check->setObjectName(QStringLiteral("cbCorrect%1").arg(row));
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("leAnswer%1").arg(row));
        m_ui->answersLayout->addRow(check, edit);
        m_checks << check;
        m_edits << edit;
    }
}

Game3DialogAnswers::~Game3DialogAnswers()
{
    delete m_ui;
}

void Game3DialogAnswers::setAnswers(const QList<Game3Answer> &answers)
{
    // Stops at the shorter list: with 3 rows, 5 answers lose their last two, while 2 answers leave
    // the third row as it was.
    for (int i = 0; i < m_edits.size() && i < answers.size(); ++i) {
        m_edits.at(i)->setText(answers.at(i).text);
        m_checks.at(i)->setChecked(answers.at(i).correct);
    }
}

QList<Game3Answer> Game3DialogAnswers::answers()
{
    // The list is rebuilt on each call; without clearing, a second call would return the rows
    // twice.
    m_answers.clear();
    for (int i = 0; i < m_edits.size(); ++i) {
        Game3Answer answer;
        answer.text = m_edits.at(i)->text();
        answer.correct = m_checks.at(i)->isChecked();
        m_answers << answer;
    }
    return m_answers;
}

void Game3DialogAnswers::on_btnOk_clicked()
{
    accept();
}

} // namespace zt
