// The font dialog: the size list made from the initial size, the size field
// that keeps only digits and refuses sizes beyond drawing, jumping through the
// lists by letter and by pasting, and what the dialog returns.

#include "common/dialogs/fonthelpers.h"
#include "dialogs/fontdialog.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QtTest>

using namespace zt;

namespace {

QStringList rows(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Both ends are included, so range(6, 72) gives 67 texts, "6" to "72".
QStringList range(int first, int last)
{
    QStringList texts;
    for (int n = first; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

// A list without a current row gives an empty string, which is what the "pixels" row expects.
QString currentText(QListWidget *list)
{
    return list->currentItem() ? list->currentItem()->text() : QString();
}

} // namespace

class TestFontDialog : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the initial size, the rows the list must then hold and the text that must be
    // current. The list normally runs from 6 to 72. A smaller size moves its start down, 3 giving
    // 3 to 72. A moderately larger one extends it without gaps to a full ten, so 105 ends at 110,
    // while 300 is only added as a single entry after 72.
    void sizeListFollowsTheInitialSize_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<QString>("current");
        QTest::newRow("12") << 12 << range(6, 72) << QStringLiteral("12");
        QTest::newRow("100") << 100 << range(6, 100) << QStringLiteral("100");
        QTest::newRow("105") << 105 << range(6, 110) << QStringLiteral("105");
        // The parentheses join "300" to the size list. Without them it would be taken as the value
        // of the "current" column, and the last string would be one value too many.
        QTest::newRow("300") << 300 << (range(6, 72) << QStringLiteral("300")) << QStringLiteral("300");
        QTest::newRow("3") << 3 << range(3, 72) << QStringLiteral("3");
        // Here -1 is only a flag for the test below to set a size in pixels. Such a QFont has no
        // point size, so no row is current and the size field is empty.
        QTest::newRow("pixels") << -1 << range(6, 72) << QString();
    }
    void sizeListFollowsTheInitialSize()
    {
        QFETCH(int, points);
        QFETCH(QStringList, sizes);
        QFETCH(QString, current);
        QFont font(QStringLiteral("DejaVu Sans"));
        if (points > 0)
            font.setPointSize(points);
        else
            font.setPixelSize(20);
        FontDialog dialog(font, nullptr, true, true, true, true);
        QCOMPARE(rows(dialog.form()->sizes), sizes);
        QCOMPARE(currentText(dialog.form()->sizes), current);
        QCOMPARE(dialog.form()->size->text(), current);
    }

    void familiesInCaseInsensitiveOrderWithTheInitialCurrent()
    {
        QFont font(QStringLiteral("DejaVu Sans"), 12);
        FontDialog dialog(font, nullptr, true, true, true, true);
        const QStringList families = rows(dialog.form()->families);
        // The test needs DejaVu Sans to be installed. The order check below sorts a copy of the
        // dialog's own rows, so it doesn't depend on which other families exist.
        QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
        QStringList sorted = families;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
        QCOMPARE(families, sorted);
        QCOMPARE(currentText(dialog.form()->families), QStringLiteral("DejaVu Sans"));
        QCOMPARE(dialog.form()->family->text(), QStringLiteral("DejaVu Sans"));
    }

    void sizeFieldKeepsOnlyDigits()
    {
        FontDialog dialog(QFont(QStringLiteral("DejaVu Sans"), 12), nullptr, true, true, true, true);
        Ui_FontDialog *ui = dialog.form();
        // As a paste puts it: the whole text at once, the cursor after it.
        ui->size->setText(QStringLiteral("0012a3"));
        // The letter and the leading zeros both go: "0012a3" becomes "00123" and then "123", with
        // the cursor still at the end.
        QCOMPARE(ui->size->text(), QStringLiteral("123"));
        QCOMPARE(ui->size->cursorPosition(), 3);
        QVERIFY(ui->butOK->isEnabled());
        QCOMPARE(dialog.currentFont().pointSize(), 123);
        // 123 is outside the list of 6 to 72, so no row stays current, yet the size is valid and
        // the dialog's font takes it.
        QCOMPARE(ui->sizes->currentRow(), -1);

        ui->size->setText(QStringLiteral("24"));
        QCOMPARE(currentText(ui->sizes), QStringLiteral("24"));
        QCOMPARE(ui->size->text(), QStringLiteral("24"));

        // A lone zero counts as a leading zero, so the field ends up empty and OK is disabled
        // until there is a size again.
        ui->size->setText(QStringLiteral("0"));
        QCOMPARE(ui->size->text(), QString());
        QVERIFY(!ui->butOK->isEnabled());
        QCOMPARE(ui->sizes->currentRow(), -1);
    }

    void longSizesAreCutToNineDigits()
    {
        FontDialog dialog(QFont(QStringLiteral("DejaVu Sans"), 12), nullptr, true, true, true, true);
        Ui_FontDialog *ui = dialog.form();
        // Ten digits go in and the first nine remain. Nine digits are at most 999999999, which
        // always fits a 32-bit int.
        ui->size->setText(QStringLiteral("1234567890"));
        QCOMPARE(ui->size->text(), QStringLiteral("123456789"));
        QVERIFY(ui->butOK->isEnabled());
        QCOMPARE(dialog.currentFont().pointSize(), 123456789);
        QCOMPARE(ui->preview->font().pointSize(), 123456789);
        QCOMPARE(ui->sizes->currentRow(), -1);
    }

    void lettersJumpThroughTheList()
    {
        FontDialog dialog(QFont(QStringLiteral("DejaVu Sans"), 12), nullptr, true, true, true, true);
        QListWidget *list = dialog.form()->families;
        // Known rows replace the installed families, so the row numbers below are fixed: Arial 0,
        // Bitstream 1, arimo 2, Courier 3.
        list->clear();
        list->addItems({QStringLiteral("Arial"), QStringLiteral("Bitstream"), QStringLiteral("arimo"),
                        QStringLiteral("Courier")});
        list->setCurrentRow(-1);
        // A letter that begins no row leaves the list as it was, here without a current row.
        QTest::keyClick(list, Qt::Key_Z);
        QCOMPARE(list->currentRow(), -1);
        QTest::keyClick(list, Qt::Key_A);
        QCOMPARE(list->currentRow(), 0);
        // The same letter again moves on to the next match in any case, from Arial to arimo, and
        // the press after that wraps round to row 0.
        QTest::keyClick(list, Qt::Key_A);
        QCOMPARE(list->currentRow(), 2);
        QTest::keyClick(list, Qt::Key_A);
        QCOMPARE(list->currentRow(), 0);
        QTest::keyClick(list, Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(list->currentRow(), 2);
        // The read-only family field leads to the family list.
        QTest::keyClick(dialog.form()->family, Qt::Key_C);
        QCOMPARE(list->currentRow(), 3);
    }

    void pastingSelectsTheFirstFamilyItBegins()
    {
        FontDialog dialog(QFont(QStringLiteral("DejaVu Sans"), 12), nullptr, true, true, true, true);
        QListWidget *list = dialog.form()->families;
        list->clear();
        // Rows 2 and 3 both begin with "times" when case is ignored, and the upper one must win.
        // Tahoma shares only the first letter, so a jump by "t" alone would stop at row 1.
        list->addItems({QStringLiteral("Arial"), QStringLiteral("Tahoma"), QStringLiteral("Times New Roman"),
                        QStringLiteral("TIMES X")});
        list->setCurrentRow(0);
        QApplication::clipboard()->setText(QStringLiteral("times"));
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(dialog.currentFont().family(), QStringLiteral("Times New Roman"));
    }

    void acceptedReturnsTheChoiceCancelledTheInitial()
    {
        QFont initial(QStringLiteral("DejaVu Sans"), 12);
        initial.setBold(true);
        initial.setUnderline(true);
        {
            // getFont returns only once its dialog is closed, so the answerer has to exist before
            // the call.
            test::ModalAnswerer answer([](QWidget *w) {
                auto *dialog = qobject_cast<FontDialog *>(w);
                QVERIFY(dialog);
                QVERIFY(dialog->form()->bold->isHidden() && dialog->form()->underline->isHidden());
                dialog->form()->size->setText(QStringLiteral("20"));
                dialog->form()->butOK->click();
            });
            bool ok = false;
            const QFont chosen = FontDialog::getFont(&ok, initial, nullptr, QStringLiteral("Zvol font"), false,
                                                     false, false, false);
            QVERIFY(ok);
            QCOMPARE(chosen.pointSize(), 20);
            // Hidden boxes keep the initial styles.
            QVERIFY(chosen.bold());
            QVERIFY(chosen.underline());
            QVERIFY(!chosen.italic());
        }
        {
            test::ModalAnswerer answer([](QWidget *w) {
                auto *dialog = qobject_cast<FontDialog *>(w);
                dialog->form()->size->setText(QStringLiteral("40"));
                dialog->form()->butCancel->click();
            });
            // The flag starts as the opposite of the expected result, which proves that getFont
            // writes it on cancel too.
            bool ok = true;
            const QFont chosen =
                FontDialog::getFont(&ok, initial, nullptr, QStringLiteral("Zvol font"), true, true, true, true);
            QVERIFY(!ok);
            // The 40 entered before Cancel must not leak out: the result is still the 12 point
            // bold, underlined font.
            QCOMPARE(chosen, initial);
        }
    }

    void chooseFontRunsThisDialogOnceInstalled()
    {
        // The installed runner is global state that outlives this test, so it's taken out again at
        // the end.
        installFontDialog();
        test::ModalAnswerer answer([](QWidget *w) {
            auto *dialog = qobject_cast<FontDialog *>(w);
            QVERIFY(dialog);
            // The strike-out box is offered, the underline box is not.
            QVERIFY(!dialog->form()->strikeout->isHidden());
            QVERIFY(dialog->form()->underline->isHidden());
            dialog->form()->strikeout->setChecked(true);
            dialog->form()->butOK->click();
        });
        QFont font(QStringLiteral("DejaVu Sans"), 12);
        QVERIFY(chooseFont(font, nullptr, false, false, true, false));
        // The checks inside the callback run only if a dialog really opened, which this count
        // confirms.
        QCOMPARE(answer.answered(), 1);
        QVERIFY(font.strikeOut());
        setFontDialogRunner(nullptr);
    }
};

// The generated main creates the QApplication that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
