// The window's answers of text fields: kept per item id while one document
// stays open, forgotten when another one is asked about.

#include "mainwindow/editing/textfieldanswers.h"

#include <QtTest/QtTest>

class TestTextFieldAnswers : public QObject {
    Q_OBJECT
private slots:
    void answersBelongToTheirDocument()
    {
        zt::TextFieldAnswers answers;
        answers.insert(QStringLiteral("/a.zt"), 7, QStringLiteral("Praha"));
        answers.insert(QStringLiteral("/a.zt"), 8, QStringLiteral("Brno"));
        answers.insert(QStringLiteral("/a.zt"), 7, QStringLiteral("Plzeň"));
        QCOMPARE(answers.value(QStringLiteral("/a.zt"), 7), QStringLiteral("Plzeň"));
        QCOMPARE(answers.value(QStringLiteral("/a.zt"), 9), QString());
        QCOMPARE(answers.count(), 2);
        // Another document: its fields start empty, and the first one's answers are gone.
        QCOMPARE(answers.value(QStringLiteral("/b.zt"), 7), QString());
        QCOMPARE(answers.value(QStringLiteral("/a.zt"), 8), QString());
    }
};

QTEST_GUILESS_MAIN(TestTextFieldAnswers)
#include "tst_textfieldanswers.moc"
