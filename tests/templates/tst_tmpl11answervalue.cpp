// The point-value combo box of the quiz and hangman tables: the numbers it
// lists, the value it snaps to at once, and the value it stores on a change.

#include "support/testenv.h"

#include "templates/frame/tmpl11answervaluecombobox.h"

#include <QtTest/QtTest>

// Builds the combo box around a local int handed to its constructor and checks that int, not a
// getter, after construction and after an index change. The box writes through to the int, so the
// int is declared first and outlives the box. The first test is table driven; the second drives
// index changes by hand.
class TestTmpl11AnswerValue : public QObject
{
    Q_OBJECT

private slots:
    void snapsToTheNearestStep_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("stored");

        const QStringList hundreds{"100", "200", "300", "400", "500"};
        QTest::newRow("a tie goes to the smaller") << 100 << 500 << 100 << 250 << hundreds << 200;
        QTest::newRow("below the range") << 100 << 500 << 100 << 0 << hundreds << 100;
        // An empty item list makes the body check the count instead: (20 - 0) / 1 + 1 = 21
        // entries.
        QTest::newRow("above the range") << 0 << 20 << 1 << 35 << QStringList() << 20;
        // This row has to list its items, as the count formula would give (3 - 7) / 1 + 1 = -3.
        QTest::newRow("first past last") << 7 << 3 << 1 << 0 << QStringList{"7"} << 7;
        QTest::newRow("hangman limit") << 0 << 10 << 1 << 4 << QStringList() << 4;
    }

    void snapsToTheNearestStep()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, step);
        QFETCH(int, value);
        QFETCH(QStringList, items);
        QFETCH(int, stored);

        int bound = value;
        zt::Tmpl11AnswerValueComboBox box(bound, first, last, step);
        QCOMPARE(bound, stored);
        QCOMPARE(box.currentText(), QString::number(stored));
        if (!items.isEmpty()) {
            QStringList listed;
            for (int i = 0; i < box.count(); ++i)
                listed << box.itemText(i);
            QCOMPARE(listed, items);
        } else {
            QCOMPARE(box.count(), (last - first) / step + 1);
        }
        QVERIFY(box.parent() == nullptr);
    }

    void storesEveryChange()
    {
        int bound = 3;
        zt::Tmpl11AnswerValueComboBox box(bound, 0, 20, 1);
        // Index and value coincide because the range starts at 0 with step 1.
        box.setCurrentIndex(12);
        QCOMPARE(bound, 12);
        box.setCurrentIndex(0);
        QCOMPARE(bound, 0);
    }
};

ZT_TEST_MAIN(TestTmpl11AnswerValue)
#include "tst_tmpl11answervalue.moc"
