// "Nastavení Gifu": the choices in the order their positions are stored, the
// count field that only "Zadat počet" opens (and "Bez opakování" clears), and
// the settings text the four answers make, as the animated picture reads it.

#include "dialogs/animgifcreatedialog.h"
#include "scene/items/media/animgifitem.h"
#include "support/testenv.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>

using zt::AnimGifCreateDialog;

namespace {

// Reads the entries in index order. The dialog stores positions, so the lists compared below pin
// both the wording and the number that each choice stands for. Swapping two entries in the form
// would fail here.
QStringList animgifcreatedialogTestItems(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class TestAnimGifCreateDialog : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheFirstChoices()
    {
        AnimGifCreateDialog dialog;
        auto *form = dialog.form();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení Gifu"));
        QCOMPARE(animgifcreatedialogTestItems(form->cbRepeat),
                 (QStringList{"Bez opakování", "Donekonečna", "Zadat počet"}));
        QCOMPARE(animgifcreatedialogTestItems(form->cbPlay),
                 (QStringList{"Automaticky", "Po kliknutí", "V reakci na skript"}));
        QCOMPARE(animgifcreatedialogTestItems(form->cbClick), (QStringList{"Žádná akce", "Play/Pause"}));
        // The four answers are compared as one list in the order gifSettingsText() takes them:
        // repeat, count, start, click. Position 0 is the default of each combo box.
        QCOMPARE((QList<int>{dialog.repeatMode(), dialog.repeatCount(), dialog.startMode(), dialog.clickAction()}),
                 (QList<int>{0, 0, 0, 0}));
        // Repeat position 0 is chosen at the start, so the count must already be closed before
        // anyone touches the combo box.
        QVERIFY(!form->spinBoxRepeat->isEnabled());
        QCOMPARE(form->spinBoxRepeat->maximum(), 99);
    }

    // "Donekonečna" closes the count but keeps it; "Bez opakování" clears it.
    void countFollowsTheRepeatChoice()
    {
        AnimGifCreateDialog dialog;
        auto *form = dialog.form();
        // Position 2 comes first because it is the choice that opens the count. The 5 entered next
        // is then followed through the other two choices.
        form->cbRepeat->setCurrentIndex(2);
        QVERIFY(form->spinBoxRepeat->isEnabled());
        form->spinBoxRepeat->setValue(5);
        form->cbRepeat->setCurrentIndex(1);
        QVERIFY(!form->spinBoxRepeat->isEnabled());
        QCOMPARE(dialog.repeatMode(), 1);
        // repeatCount() still answers 5 although the field is closed. A caller therefore has to
        // look at repeatMode() before it uses the count.
        QCOMPARE(dialog.repeatCount(), 5);
        form->cbRepeat->setCurrentIndex(2);
        QCOMPARE(dialog.repeatCount(), 5);
        form->cbRepeat->setCurrentIndex(0);
        QVERIFY(!form->spinBoxRepeat->isEnabled());
        // Going to position 0 sets the value itself to 0, so the 5 would not come back on a later
        // return to position 2.
        QCOMPARE(dialog.repeatCount(), 0);
    }

    void answersMakeTheSettingsText_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("play");
        QTest::addColumn<int>("click");
        QTest::addColumn<QString>("text");
        QTest::newRow("three passes from a click, play/pause") << 2 << 3 << 1 << 1 << "3:click:1";
        // The count 4 is entered but must not reach the text: with repeat 1 the first part is "X",
        // whatever the closed field still holds.
        QTest::newRow("endless from a click") << 1 << 4 << 1 << 1 << "X:click:1";
        QTest::newRow("once when shown") << 0 << 0 << 0 << 0 << "0:auto:0";
        // Repeat 2 with count 0 gives the same leading "0" as repeat 0 in the row above, so the
        // text alone cannot tell the two choices apart.
        QTest::newRow("a count of nought is no repeat") << 2 << 0 << 2 << 0 << "0:script:0";
    }
    void answersMakeTheSettingsText()
    {
        QFETCH(int, repeat);
        QFETCH(int, count);
        QFETCH(int, play);
        QFETCH(int, click);
        QFETCH(QString, text);
        AnimGifCreateDialog dialog;
        auto *form = dialog.form();
        // The count is entered while position 2 holds the field open, as a user would do it. Only
        // then does the row's own repeat choice follow, which may keep the count (1) or clear it
        // (0). Setting the count last would put a value back after the clearing.
        form->cbRepeat->setCurrentIndex(2);
        form->spinBoxRepeat->setValue(count);
        form->cbRepeat->setCurrentIndex(repeat);
        form->cbPlay->setCurrentIndex(play);
        form->cbClick->setCurrentIndex(click);
        const QString written =
            zt::gifSettingsText(dialog.repeatMode(), dialog.repeatCount(), dialog.startMode(), dialog.clickAction());
        QCOMPARE(written, text);
        // The animated picture reads back what was chosen.
        int end = -1, passes = -1, start = -1, toggles = -1;
        // The four results start at -1, a value that no row expects, so a start or click part that
        // the parser leaves unwritten cannot pass by chance.
        zt::parseGifSettings(written, &end, &passes, &start, &toggles);
        // Only "is it endless" is compared here, because "0:script:0" was made from repeat 2 and
        // cannot give that 2 back.
        QCOMPARE(end == 1, repeat == 1);
        QCOMPARE(start, play);
        QCOMPARE(toggles, click);
    }

    void okAcceptsAndCancelRejects()
    {
        AnimGifCreateDialog dialog;
        dialog.show();
        dialog.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
        // result() returns an int and QCOMPARE wants the same type on both sides, hence the cast
        // of the enum value.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting has hidden the dialog, so it is shown again for the second answer. Cancel
        // comes second on purpose: a fresh dialog already has the result 0, which equals Rejected,
        // so only a change from Accepted proves that the button did something.
        dialog.show();
        dialog.form()->buttonBox->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

ZT_TEST_MAIN(TestAnimGifCreateDialog)
#include "tst_animgifcreatedialog.moc"
