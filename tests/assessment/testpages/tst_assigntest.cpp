// The test assignment dialog: its group list (also as the service's reply
// fills it), the two-hour limit of the duration, the start handed back only
// when moved, and that only "Zadat" accepts.

#include "support/testenv.h"

#include "assessment/testpages/assigntest.h"
#include "net/service/usergroups.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QtTest>

using namespace zt;

namespace {

// Drives an AssignTest dialog through its widgets and checks the texts, ids and result code it
// hands back. Each test run builds its own dialog without a parent, so no state passes from one
// data row to the next. The methods ending in _data supply rows, and the method of the same name
// runs once for each of them. The helper here flattens the group box into a list, so contents and
// order are compared in one step.
QStringList assigntestItems(const AssignTest &dialog)
{
    QStringList items;
    for (int i = 0; i < dialog.comboBoxGroup->count(); ++i)
        items << dialog.comboBoxGroup->itemText(i);
    return items;
}

} // namespace

class TestAssignTest : public QObject {
    Q_OBJECT
private slots:
    void groupsFromTheReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        // Split at "#", the pieces "x:y" (id not a number), ":z" (no id) and the empty one drop
        // out, leaving ids 12 and 15.
        QTest::newRow("pieces skipped") << QByteArray("12:6.A#x:y#:z##15:Skupina: B")
                                        << QStringList{"12 - 6.A", "15 - Skupina: B"} << 12;
        QTest::newRow("further colons belong to the name") << QByteArray("7:A:B") << QStringList{"7 - A:B"} << 7;
        // The explicit length carries the bytes behind the zero along; without it QByteArray would
        // stop at the zero itself and the row would prove nothing.
        QTest::newRow("UTF-8 up to the first zero byte")
            << QByteArray("3:Třída\0" "4:ignored", 17) << QStringList{"3 - Třída"} << 3;
        QTest::newRow("only separators") << QByteArray("###") << QStringList{} << 0;
        QTest::newRow("empty") << QByteArray() << QStringList{} << 0;
    }

    void groupsFromTheReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        AssignTest dialog(nullptr);
        for (const UserGroup &group : parseUserGroups(reply))
            dialog.addGroup(group.id, group.name);
        QCOMPARE(assigntestItems(dialog), items);
        // Nothing was selected by hand: the first group added becomes current, and an empty list
        // gives 0.
        QCOMPARE(dialog.selectedGroupId(), selected);
    }

    void addGroupKeepsOrderAndData()
    {
        AssignTest dialog(nullptr);
        dialog.addGroup(12, QStringLiteral("6.A"));
        dialog.addGroup(-3, QStringLiteral("B"));
        QCOMPARE(assigntestItems(dialog), (QStringList{"12 - 6.A", "-3 - B"}));
        dialog.comboBoxGroup->setCurrentIndex(1);
        // The id comes from the chosen entry, not its position: index 1 gives -3.
        QCOMPARE(dialog.selectedGroupId(), -3);
    }

    void durationAtMostTwoHours()
    {
        AssignTest dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Zadání testu"));
        QCOMPARE(dialog.durationText(), QStringLiteral("02:00:00"));
        // With the hours at 2, neither 30 minutes nor a step of the seconds may push the text past
        // the limit.
        dialog.durationMinutes->setValue(30);
        dialog.durationSeconds->stepUp();
        QCOMPARE(dialog.durationText(), QStringLiteral("02:00:00"));

        // The hours go down first, since at 2 the minutes and seconds would not count.
        dialog.durationHours->setValue(1);
        dialog.durationMinutes->setValue(59);
        dialog.durationSeconds->setValue(59);
        QCOMPARE(dialog.durationText(), QStringLiteral("01:59:59"));
        dialog.durationHours->setValue(2);
        QCOMPARE(dialog.durationText(), QStringLiteral("02:00:00"));
        dialog.durationHours->setValue(0);
        dialog.durationMinutes->setValue(5);
        // Only the minutes were set again, so the 00 seconds show that reaching two hours really
        // cleared the earlier 59.
        QCOMPARE(dialog.durationText(), QStringLiteral("00:05:00"));
        dialog.durationMinutes->setValue(0);
        QCOMPARE(dialog.durationText(), QStringLiteral("00:00:00"));
    }

    void startOnlyWhenMoved()
    {
        AssignTest dialog(nullptr);
        QVERIFY(dialog.startText().isNull());
        // An edit of the shown fields keeps the start's seconds: no change.
        dialog.validFrom->setDateTime(dialog.validFrom->dateTime());
        QVERIFY(dialog.startText().isEmpty());
        dialog.validFrom->setDateTime(QDateTime(QDate(2016, 9, 1), QTime(8, 0)));
        QCOMPARE(dialog.startText(), QStringLiteral("2016-09-01 08:00:00"));
    }

    void onlyAssignAccepts_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("Zadat") << "butAssign" << int(QDialog::Accepted);
        QTest::newRow("Zrušit") << "butCancel" << int(QDialog::Rejected);
        QTest::newRow("close button") << "close" << int(QDialog::Rejected);
    }

    void onlyAssignAccepts()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        AssignTest dialog(nullptr);
        dialog.addGroup(1, QStringLiteral("A"));
        // exec() blocks, so the closing action is queued beforehand and runs once the dialog's
        // event loop turns.
        QTimer::singleShot(0, &dialog, [&dialog, how] {
            if (how == QLatin1String("close"))
                dialog.close();
            else
                dialog.findChild<QPushButton *>(how)->click();
        });
        QCOMPARE(dialog.exec(), result);
    }
};

ZT_TEST_MAIN(TestAssignTest)
#include "tst_assigntest.moc"
