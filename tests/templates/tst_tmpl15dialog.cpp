// "Konfigurátor číselné osy": a new dialog and the file OK writes, snapping of
// the value boxes to the axis marks (also near the limits of the range), the
// colours and the buttons against the axis, the row commands, the mode
// switch, the column widths, tablet mode, and opening on a file.

#include "support/testenv.h"
#include "templates/configcancel.h"

#include "common/dialogs/helppagehook.h"
#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "templates/numberline/tmpl15dialog.h"

#include <QFile>
#include <QHeaderView>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Reads the whole file as raw bytes. If it cannot be opened the result is empty, so a check for
// expected text then fails.
QByteArray tmpl15dialogRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Each test builds its own dialog on the same exercise folder and drives it through its widgets,
// the solution table and the file it writes.
class TestTmpl15Dialog : public QObject {
    Q_OBJECT

    QString m_folder;

    // Finds a child widget by its object name and type. The object names in the dialog are
    // therefore relied on here: renaming a widget there stops the tests at the assertion.
    template <typename T>
    T *part(zt::Tmpl15Dialog &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

    // Asks for the Active colour group explicitly, so the answer does not depend on whether the
    // test window has the focus.
    QColor textColour(QSpinBox *box) { return box->palette().color(QPalette::Active, QPalette::Text); }

private slots:
    // Qt Test runs this before each test function and each data row, so every run starts with an
    // empty exercise folder.
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        // The dialogs are given the relative folder swf/user_swf/exc0001; it is resolved against
        // this document directory and so means the same place as m_folder.
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
        // The preferences outlive a single test, and tabletKeepsPreviewDisabled turns this flag
        // on, so it has to be put back here.
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // Escape closes the configurator rejected and writes nothing; it has no "Zrušit".
    void escapeWritesNothing()
    {
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        checkEscapeWritesNothing(dialog, dialog.configPath());
    }

    // Follows a new exercise from the default axis through the first row to the written file.
    // Saving and preview are disabled until a row exists.
    void newDialogAndOk()
    {
        QStringList help;
        // The handler collects the requested pages instead of showing them. It holds a reference
        // to the local list, so it must be removed before this function returns.
        zt::setHelpPageHandler([&help](const QString &page) { help << page; });
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor číselné osy"));
        QCOMPARE(part<QSpinBox>(dialog, "spinBoxFrom")->value(), 0);
        QCOMPARE(part<QSpinBox>(dialog, "spinBoxTo")->value(), 100);
        QCOMPARE(part<QSpinBox>(dialog, "spinBoxStep")->value(), 1);
        QVERIFY(part<QRadioButton>(dialog, "cbIntervals")->isChecked());
        QVERIFY(!part<QPushButton>(dialog, "saveButton")->isEnabled());
        QVERIFY(!part<QPushButton>(dialog, "prevButton")->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_F1);
        QCOMPARE(help, QStringList{QStringLiteral("pages/instmpl15cfg.html")});

        // In interval mode a new row covers the whole axis, here 0 to 100, and is valid at once,
        // which enables both buttons.
        part<QPushButton>(dialog, "newButton")->click();
        QCOMPARE(dialog.table()->count(), 1);
        QCOMPARE(dialog.table()->startBox(0)->value(), 0);
        QCOMPARE(dialog.table()->endBox(0)->value(), 100);
        QVERIFY(part<QPushButton>(dialog, "saveButton")->isEnabled());
        QVERIFY(part<QPushButton>(dialog, "prevButton")->isEnabled());
        part<QPushButton>(dialog, "saveButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QByteArray text = tmpl15dialogRead(m_folder + QStringLiteral("/tmpl15_sample.xml"));
        QVERIFY(text.contains("<solution>\n<interval from=\"0\" to=\"100\" />\n</solution>\n"));
        QVERIFY(text.contains("from=\"0\" to=\"100\" step=\"1\" />"));
        zt::setHelpPageHandler(nullptr);
    }

    // In point mode a new row takes the axis start, and the column with the end boxes is hidden.
    void pointModeAddsTheStart()
    {
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        dialog.show();
        part<QSpinBox>(dialog, "spinBoxFrom")->setValue(10);
        part<QRadioButton>(dialog, "cbPoints")->setChecked(true);
        QVERIFY(part<QTableView>(dialog, "tableView")->isColumnHidden(3));
        part<QPushButton>(dialog, "newButton")->click();
        QCOMPARE(dialog.table()->startBox(0)->value(), 10);
        QVERIFY(part<QPushButton>(dialog, "saveButton")->isEnabled());
        // Back to intervals: every end becomes its start.
        dialog.table()->endBox(0)->setValue(60);
        // The end was set to 60 while its column was hidden. Switching back replaces it with the
        // start 10, so no unseen value turns up in an interval.
        part<QRadioButton>(dialog, "cbIntervals")->setChecked(true);
        QVERIFY(!part<QTableView>(dialog, "tableView")->isColumnHidden(3));
        QCOMPARE(dialog.table()->endBox(0)->value(), 10);
    }

    // The step is 5 throughout, and marks are counted from the axis start, not from zero. A value
    // between marks moves to the neighbouring mark in the arrow's direction; a value on a mark
    // moves a whole step.
    void snapping_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("result");
        QTest::newRow("up from 7") << 0 << 7 << true << 10;
        QTest::newRow("up from 10") << 0 << 10 << true << 15;
        QTest::newRow("down from 7") << 0 << 7 << false << 5;
        QTest::newRow("down from 10") << 0 << 10 << false << 5;
        // From -3 the marks are -3, 2, 7 and so on, so the arrow up from 0 stops at 2 and not at
        // 5.
        QTest::newRow("negative origin") << -3 << 0 << true << 2;
        // The result lies far past the axis end 100: the arrows follow the marks and are not held
        // inside the axis. The values are close to the int limits, where careless arithmetic would
        // overflow.
        QTest::newRow("near the top") << 0 << 1999999998 << true << 2000000000;
        QTest::newRow("near the bottom") << 0 << -1999999998 << false << -2000000000;
    }

    void snapping()
    {
        QFETCH(int, from);
        QFETCH(int, value);
        QFETCH(bool, up);
        QFETCH(int, result);
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        dialog.show();
        // Step and start are set before the row is added, so the new box works with the final axis
        // from the beginning.
        part<QSpinBox>(dialog, "spinBoxStep")->setValue(5);
        part<QSpinBox>(dialog, "spinBoxFrom")->setValue(from);
        part<QPushButton>(dialog, "newButton")->click();
        zt::Tmpl15DialogSpinBox *box = dialog.table()->startBox(0);
        // Setting the value from code does not snap it, so the key press starts from exactly this
        // number.
        box->setValue(value);
        QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(box->value(), result);
        // A page step moves to the next mark only.
        box->setValue(7);
        // A page step in a plain QSpinBox is ten single steps; here it must be one mark, from 7 to
        // 10 or 5.
        QTest::keyClick(box, up ? Qt::Key_PageUp : Qt::Key_PageDown);
        // With the start -3 the value 7 is itself a mark and would move to 12 or 2, so these
        // expected numbers hold only for the start 0.
        if (from == 0)
            QCOMPARE(box->value(), up ? 10 : 5);
    }

    // A typed value is never corrected, only coloured: blue inside the axis but off the marks, red
    // outside it. Either colour goes with a disabled OK.
    void typedValueStaysAndTurnsBlue()
    {
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        dialog.show();
        part<QSpinBox>(dialog, "spinBoxStep")->setValue(5);
        part<QRadioButton>(dialog, "cbPoints")->setChecked(true);
        part<QPushButton>(dialog, "newButton")->click();
        zt::Tmpl15DialogSpinBox *box = dialog.table()->startBox(0);
        // Selecting everything first makes the typed digit replace the old number instead of being
        // added to it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(box->value(), 7);
        QCOMPARE(textColour(box), QColor(Qt::blue));
        // From a typed value the arrow goes to the next mark, also where the
        // input method asks the box about every change of its text (as on a
        // real screen): the box's own change is not snapped once more.
        connect(box, &QSpinBox::textChanged, box, [box] {
            // sendEvent delivers the query at once, inside the box's own text change. If that were
            // snapped again, the arrow up from 7 would end at 15 instead of 10.
            QInputMethodQueryEvent query(Qt::ImEnabled);
            QCoreApplication::sendEvent(box, &query);
        });
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->value(), 10);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("21"));
        QCOMPARE(box->value(), 21);
        QTest::keyClick(box, Qt::Key_Up);
        // The next mark above 21 is 25. Typing passes through 2 on the way, and that must not be
        // snapped either.
        QCOMPARE(box->value(), 25);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(box->value(), 7);
        QVERIFY(!part<QPushButton>(dialog, "saveButton")->isEnabled());
        // Backspace leaves the box empty for a moment, after which the typed 5 must be accepted as
        // an ordinary value.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("5"));
        QCOMPARE(box->value(), 5);
        // The ordinary text colour depends on the palette, so it is taken from another box instead
        // of being written as a constant.
        QCOMPARE(textColour(box), textColour(part<QSpinBox>(dialog, "spinBoxStep")));
        QVERIFY(part<QPushButton>(dialog, "saveButton")->isEnabled());
        // "Do:" typed as 99: 95 stays valid, 100 turns red.
        auto *to = part<QSpinBox>(dialog, "spinBoxTo");
        to->selectAll();
        QTest::keyClicks(to, QStringLiteral("99"));
        QCOMPARE(to->value(), 99);
        // With the end 99 and step 5 the last mark is 95. The next multiple, 100, is outside the
        // axis and therefore red, not blue.
        box->setValue(95);
        QVERIFY(part<QPushButton>(dialog, "saveButton")->isEnabled());
        box->setValue(100);
        QCOMPARE(textColour(box), QColor(Qt::red));
        QVERIFY(!part<QPushButton>(dialog, "saveButton")->isEnabled());
    }

    // A reversed pair colours both of its boxes, since either one may be the mistake: first the
    // row 40 to 30, then the axis 200 to 100.
    void badIntervalAndAxis()
    {
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        dialog.show();
        part<QPushButton>(dialog, "newButton")->click();
        dialog.table()->startBox(0)->setValue(40);
        dialog.table()->endBox(0)->setValue(30);
        QCOMPARE(textColour(dialog.table()->startBox(0)), QColor(Qt::red));
        QCOMPARE(textColour(dialog.table()->endBox(0)), QColor(Qt::red));
        QVERIFY(!part<QPushButton>(dialog, "saveButton")->isEnabled());
        // Correcting one end is enough to make the row valid and enable saving again.
        dialog.table()->endBox(0)->setValue(50);
        QVERIFY(part<QPushButton>(dialog, "saveButton")->isEnabled());
        part<QSpinBox>(dialog, "spinBoxFrom")->setValue(200);
        QCOMPARE(textColour(part<QSpinBox>(dialog, "spinBoxFrom")), QColor(Qt::red));
        QCOMPARE(textColour(part<QSpinBox>(dialog, "spinBoxTo")), QColor(Qt::red));
        QVERIFY(!part<QPushButton>(dialog, "saveButton")->isEnabled());
        // The step moves the arrows of "Od:" by whole steps.
        part<QSpinBox>(dialog, "spinBoxStep")->setValue(10);
        QCOMPARE(part<QSpinBox>(dialog, "spinBoxFrom")->singleStep(), 10);
    }

    // Runs delete, move up and move down through the table columns and checks the order after each
    // one. The numbers identify the rows: row n starts as n to n times 10.
    void rowCommands()
    {
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        dialog.show();
        zt::Tmpl15SolutionTable *table = dialog.table();
        for (int n = 1; n <= 4; ++n)
            dialog.addRow(n, n * 10);
        auto *view = part<QTableView>(dialog, "tableView");
        // Emits the view's signal directly, so no cell positions are needed. Column 0 deletes,
        // column 4 moves up and column 5 moves down.
        const auto click = [view](int row, int column) {
            emit view->clicked(view->model()->index(row, column));
        };
        {
            // The answerer must exist before the click that opens the question, and its block ends
            // before the next answer is set up.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            click(1, 0);
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Smazání")});
            QCOMPARE(table->count(), 4);
        }
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            click(1, 0);
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Opravdu smazat?")});
        }
        // Rows 1, 3 and 4 remain. The values move up to close the gap and the last view row is
        // hidden instead of removed.
        QCOMPARE(table->count(), 3);
        QVERIFY(view->isRowHidden(3));
        QCOMPARE(table->startBox(1)->value(), 3);
        QCOMPARE(table->endBox(2)->value(), 40);
        click(0, 4); // no up arrow in the first row
        click(2, 5); // no down arrow in the last visible row
        QCOMPARE(table->startBox(0)->value(), 1);
        QCOMPARE(table->startBox(2)->value(), 4);
        // Moving the last row up turns 1, 3, 4 into 1, 4, 3; start and end travel together, so row
        // 2 now ends at 30.
        click(2, 4);
        QCOMPARE(table->startBox(1)->value(), 4);
        QCOMPARE(table->endBox(2)->value(), 30);
        // Moving the first row down turns 1, 4, 3 into 4, 1, 3.
        click(0, 5);
        QCOMPARE(table->startBox(0)->value(), 4);
        QCOMPARE(table->startBox(1)->value(), 1);
        // A hidden row comes back for the next new one, with its own values.
        QWidget *reused = table->startBox(3);
        dialog.addRow(7, 8);
        QCOMPARE(table->count(), 4);
        QVERIFY(!view->isRowHidden(3));
        QCOMPARE(table->startBox(3), reused);
        QCOMPARE(table->startBox(3)->value(), 7);
        QCOMPARE(view->model()->rowCount(), 4);

        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
        // Each of the four deletions asks its own question, so the answerer has to stay in use.
        answer.setRepeat(true);
        for (int n = 0; n < 4; ++n)
            click(0, 0);
        QCOMPARE(table->count(), 0);
        QVERIFY(!part<QPushButton>(dialog, "saveButton")->isEnabled());
        QVERIFY(!part<QPushButton>(dialog, "prevButton")->isEnabled());
    }

    // Repeats the expected width calculation beside the dialog's own, so a change to the column
    // layout must be made in both places.
    void columnWidths()
    {
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        dialog.show();
        auto *view = part<QTableView>(dialog, "tableView");
        for (int width : {800, 300}) {
            dialog.resize(width, 540);
            // Lets the resize and the layout that follows take effect before any width is read.
            QApplication::processEvents();
            int w = view->contentsRect().width() - 75;
            // Room for the vertical scroll bar is taken off only when there is something to
            // scroll.
            if (view->verticalScrollBar()->maximum() != 0)
                w -= view->verticalScrollBar()->sizeHint().width();
            // Point mode has one value column, so it gets the whole width, at least 80. This is
            // computed before the 16 is taken off for interval mode.
            const int points = qMax(w, 80);
            w -= 16;
            // The halves may differ by a pixel, which goes to the start column: 501 gives an end
            // of 250 and a start of 251. Up to 160 both columns are 80.
            const int end = w > 160 ? w >> 1 : 80;
            const int start = w > 160 ? w - (w >> 1) : 80;
            QCOMPARE(view->columnWidth(1), start);
            QCOMPARE(view->columnWidth(3), end);
            part<QRadioButton>(dialog, "cbPoints")->setChecked(true);
            QCOMPARE(view->columnWidth(1), points);
            // Back to intervals, because the next width is checked in interval mode first.
            part<QRadioButton>(dialog, "cbIntervals")->setChecked(true);
        }
    }

    void tabletKeepsPreviewDisabled()
    {
        // The flag is set before the dialog is built. Saving being enabled shows that the row is
        // valid, so the disabled preview comes from tablet mode alone.
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        dialog.show();
        part<QPushButton>(dialog, "newButton")->click();
        QVERIFY(part<QPushButton>(dialog, "saveButton")->isEnabled());
        QVERIFY(!part<QPushButton>(dialog, "prevButton")->isEnabled());
    }

    void opensOnAFile()
    {
        QFile file(m_folder + QStringLiteral("/tmpl15_sample.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<template><workspace background=\"b.png\" color=\"#123456\">"
                   "<todo font=\"Serif\" size=\"20\" color=\"#00ff00\">Označ</todo>"
                   "<axis from=\"0\" to=\"20\" step=\"2\" />"
                   "<solution><point value=\"4\" /><point value=\"10\" /></solution></workspace></template>");
        // Closing flushes the text to disk before the dialog reads it.
        file.close();
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        dialog.show();
        QVERIFY(part<QRadioButton>(dialog, "cbPoints")->isChecked());
        QCOMPARE(part<QSpinBox>(dialog, "spinBoxTo")->value(), 20);
        QCOMPARE(part<QSpinBox>(dialog, "spinBoxStep")->value(), 2);
        QCOMPARE(dialog.table()->count(), 2);
        QCOMPARE(dialog.table()->startBox(1)->value(), 10);
        QCOMPARE(part<QLineEdit>(dialog, "todoText")->text(), QStringLiteral("Označ"));
        QCOMPARE(part<QLineEdit>(dialog, "bgImg")->text(), QStringLiteral("b.png"));
        QVERIFY(part<QPushButton>(dialog, "saveButton")->isEnabled());
        // No answerer is set up, since saving over a file that was read without a problem is
        // expected to ask nothing.
        part<QPushButton>(dialog, "saveButton")->click();
        const QByteArray text = tmpl15dialogRead(m_folder + QStringLiteral("/tmpl15_sample.xml"));
        QVERIFY(text.contains("<solution>\n<point value=\"4\" />\n<point value=\"10\" />\n</solution>"));
        // Colour, font and size were not touched in the dialog, so they must come out as they were
        // read.
        QVERIFY(text.contains("color=\"#00ff00\" font=\"Serif\" size=\"20\""));
    }

    // The file breaks at its second point. The row read so far is kept, the mode stays at
    // intervals, and saving first asks before replacing a file that was not fully read.
    void badFileKeepsRowsAndIntervals()
    {
        QFile file(m_folder + QStringLiteral("/tmpl15_sample.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<template><workspace><todo/><axis from=\"0\" to=\"20\" step=\"1\" />"
                   "<solution><point value=\"4\" /><point value=\"3.5\" /></solution></workspace></template>");
        file.close();
        zt::Tmpl15Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl15.html"));
        {
            // The answerer is created after the dialog and before show(), because the message
            // about the file appears while the dialog is being shown, not while it is constructed.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            dialog.show();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Hodnota bodu \"3.5\" je neplatná.")});
        }
        QCOMPARE(dialog.table()->count(), 1);
        QVERIFY(part<QRadioButton>(dialog, "cbIntervals")->isChecked());

        // OK writes over the rest of the file only when the teacher says so.
        const QByteArray before = tmpl15dialogRead(m_folder + QStringLiteral("/tmpl15_sample.xml"));
        {
            // Answering No must leave the dialog open and the file byte for byte as it was.
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            part<QPushButton>(dialog, "saveButton")->click();
            QCOMPARE(no.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
        }
        QVERIFY(dialog.isVisible());
        QCOMPARE(tmpl15dialogRead(m_folder + QStringLiteral("/tmpl15_sample.xml")), before);
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            part<QPushButton>(dialog, "saveButton")->click();
            QCOMPARE(yes.answered(), 1);
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The kept point 4 is written as the interval 4 to 4, because the mode never changed to
        // points; the unreadable 3.5 is gone from the file.
        QVERIFY(tmpl15dialogRead(m_folder + QStringLiteral("/tmpl15_sample.xml"))
                    .contains("<solution>\n<interval from=\"4\" to=\"4\" />\n</solution>"));
    }
};

// The tests use widgets, so they need the application object that this macro creates before
// running them.
QTEST_MAIN(TestTmpl15Dialog)
#include "tst_tmpl15dialog.moc"
