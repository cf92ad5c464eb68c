#pragma once
// Answers "Odpovědi" in the tests of the secret-word quiz's configurator and
// wizard: each letter a new answer with a text of its own, the one at `right`
// marked right, then "OK".

#include "support/testenv.h"
#include "common/widgets/centerwidget.h"
#include "templates/secretquiz/tmpl14question.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QtTest>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableView>

inline zt::test::ModalAnswerer::Answer tmpl14EnterAnswers(const QStringList &letters, int right)
{
    return [letters, right](QWidget *modal) {
        auto *editor = qobject_cast<zt::Tmpl14Question *>(modal);
        if (!editor) {
            modal->close();
            return;
        }
        QTableView *table = editor->answerTable();
        for (int i = 0; i < letters.size(); ++i) {
            editor->findChild<QPushButton *>(QStringLiteral("newAnswerButton"))->click();
            const int row = table->model()->rowCount() - 1;
            auto *letter = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, 2)));
            letter->setText(letters.at(i));
            auto *text = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, 3)));
            text->setText(QStringLiteral("odpověď ") + letters.at(i));
            if (i == right) {
                auto *holder = qobject_cast<zt::CenterWidget *>(table->indexWidget(table->model()->index(row, 1)));
                qobject_cast<QRadioButton *>(holder->widget())->click();
            }
        }
        editor->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    };
}

// A new question at the end of the owner's table (the configurator or the
// wizard's questions page), its text set and, with letters, its answers
// entered in "Odpovědi".
inline void tmpl14AddQuestion(QWidget &owner, const QString &newButton, int row, const QString &text,
                              const QStringList &letters, int right)
{
    owner.findChild<QPushButton *>(newButton)->click();
    owner.findChild<QLineEdit *>(QStringLiteral("question_%1").arg(row))->setText(text);
    if (letters.isEmpty())
        return;
    zt::test::ModalAnswerer answer(tmpl14EnterAnswers(letters, right));
    owner.findChild<QToolButton *>(QStringLiteral("answers_%1").arg(row))->click();
    QCOMPARE(answer.answered(), 1);
}
