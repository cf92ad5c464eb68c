// The panel of twelve colour circles: which circle a point hits, where the
// close zone lies, the dropper's mark and its blinking, the colour dialog of a
// double click, and what the panel paints.

#include "support/testenv.h"

#include "common/widgets/floatcolorpalettewidget.h"
#include "config/prefs.h"

#include <QColorDialog>
#include <QMouseEvent>

using zt::FloatColorPaletteWidget;

namespace {

// Tests name circles by column and row and leave the numbering to cellOf. The table behind the
// circles runs column by column: circle (3, 0) is entry 2 * 3 + 0 = 6 and circle (2, 1) is entry
// 5.
int floatcolorpalettewidgetCell(int column, int row)
{
    return FloatColorPaletteWidget::cellOf(column, row);
}

// Sends the double click straight to the widget. sendEvent returns only when the handler has
// ended, so a dialog run by the handler is already answered when this returns. It does not take
// ownership either, which is why the event may live on the stack.
void floatcolorpalettewidgetDoubleClick(QWidget *widget, const QPoint &at)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The table as the program starts with it.
const QColor floatcolorpalettewidgetStart[12] = {
    QColor(128, 0, 0),   QColor(128, 0, 128), QColor(255, 128, 0), QColor(255, 192, 192),
    QColor(255, 0, 255), QColor(0, 255, 255), QColor(0, 0, 255),   QColor(255, 255, 0),
    QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 0),     QColor(255, 255, 255)};

} // namespace

class TestFloatColorPaletteWidget : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. The colour table is global and several
    // tests write to it, so without this a test would see the colours left by the one before it.
    void init()
    {
        for (int i = 0; i < 12; ++i)
            zt::paletteColors[i] = floatcolorpalettewidgetStart[i];
        // tabletSize leaves the flag on; the other tests count on the narrow panel.
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // Column c, row r has its centre at (44c + 26, 44r + 26) and radius 18.
    void cellAt_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("cell");
        // All twelve centres, so a swap of columns and rows in the hit test would show.
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 2; ++r)
                QTest::addRow("centre %d,%d", c, r) << double(44 * c + 26) << double(44 * r + 26)
                                                     << floatcolorpalettewidgetCell(c, r);
        // The rim belongs to the circle: 44 - 26 = 18 is exactly the radius.
        QTest::newRow("rim of 0,0 on the right") << 44.0 << 26.0 << floatcolorpalettewidgetCell(0, 0);
        QTest::newRow("rim of 0,0 at the top") << 26.0 << 8.0 << floatcolorpalettewidgetCell(0, 0);
        // 44.5 - 26 = 18.5, half a pixel outside.
        QTest::newRow("just beyond the rim") << 44.5 << 26.0 << -1;
        // The nearest centre is (26, 26), 19 away on both axes, about 26.9 in a straight line.
        QTest::newRow("gap between four circles") << 45.0 << 45.0 << -1;
        QTest::newRow("gap between columns") << 48.0 << 26.0 << -1;
        // Inside the square from 8 to 44 around the circle, but 16 away on both axes, about 22.6
        // from the centre. A test of the square alone would wrongly hit here.
        QTest::newRow("corner of a cell square") << 10.0 << 10.0 << -1;
        QTest::newRow("left margin") << 2.0 << 26.0 << -1;
        // A negative coordinate must not be rounded into column 0.
        QTest::newRow("left of the panel") << -20.0 << 26.0 << -1;
        QTest::newRow("below the rows") << 26.0 << 95.0 << -1;
        QTest::newRow("right of the last column") << 270.0 << 26.0 << -1;
        // The centre of circle (5, 0) is (246, 26), so the cross lies 19 and 21 away and belongs
        // to no circle.
        QTest::newRow("close cross") << 265.0 << 5.0 << -1;
        // The last row's centre is at y = 70, and 70 + 18 = 88.
        QTest::newRow("last circle's rim") << 246.0 << 88.0 << floatcolorpalettewidgetCell(5, 1);
    }
    void cellAt()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, cell);
        QCOMPARE(FloatColorPaletteWidget::cellAt(x, y), cell);
    }

    void cellColours()
    {
        // The result of the hit test goes straight into the colour lookup, as both use the same
        // cell numbers.
        QCOMPARE(FloatColorPaletteWidget::cellColor(FloatColorPaletteWidget::cellAt(26, 26)), QColor(128, 0, 0));
        QCOMPARE(FloatColorPaletteWidget::cellColor(floatcolorpalettewidgetCell(5, 1)), QColor(Qt::white));
        QCOMPARE(FloatColorPaletteWidget::cellColor(floatcolorpalettewidgetCell(2, 1)), QColor(0, 255, 255));
        // The -1 of a miss may be passed on: it gives an invalid colour, not some entry of the
        // table.
        QVERIFY(!FloatColorPaletteWidget::cellColor(-1).isValid());
        // The setter is static and writes the shared table, so the change can be read from
        // paletteColors without a panel.
        FloatColorPaletteWidget::setCellColor(floatcolorpalettewidgetCell(3, 0), QColor(1, 2, 3));
        QCOMPARE(zt::paletteColors[6], QColor(1, 2, 3));
    }

    void closeZone_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("closes");
        // The cross closes from x = 259 on in the top rows; y = 5 still belongs to it and y = 14
        // no longer does. Apart from the cross, a point closes when it lies outside the panel.
        QTest::newRow("cross") << 265 << 5 << true;
        QTest::newRow("left of the cross") << 258 << 5 << false;
        QTest::newRow("just on the cross") << 259 << 5 << true;
        QTest::newRow("above the panel") << 100 << -1 << true;
        QTest::newRow("top edge") << 100 << 0 << false;
        QTest::newRow("below the cross row, right part") << 265 << 14 << false;
        // The panel is 273 by 97, so its last pixels are x = 272 and y = 96, and both edges still
        // count as inside.
        QTest::newRow("right of the panel") << 273 << 50 << true;
        QTest::newRow("right edge") << 272 << 50 << false;
        QTest::newRow("below the panel") << 100 << 97 << true;
        QTest::newRow("bottom edge") << 100 << 96 << false;
        QTest::newRow("left of the panel") << -1 << 50 << true;
        QTest::newRow("far left, top row") << -300 << 5 << true;
        QTest::newRow("circle") << 26 << 26 << false;
    }
    void closeZone()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, closes);
        QCOMPARE(FloatColorPaletteWidget::isCloseZone(x, y), closes);
    }

    // In tablet mode the panel is wider, but the zone keeps its numbers: the
    // whole strip right of x = 272 closes.
    void tabletSize()
    {
        {
            FloatColorPaletteWidget plain;
            QCOMPARE(plain.minimumSize(), QSize(273, 97));
            QCOMPARE(plain.maximumSize(), QSize(273, 97));
        }
        // The flag has to be set before the panel is made; the plain one above was built and
        // destroyed without it.
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        FloatColorPaletteWidget tablet;
        QCOMPARE(tablet.minimumSize(), QSize(318, 97));
        QCOMPARE(tablet.maximumSize(), QSize(318, 97));
        // The size hint stays at the narrow width. The equal minimum and maximum are what fix the
        // panel at 318.
        QCOMPARE(tablet.sizeHint(), QSize(273, 97));
        // Both points lie within the 318 pixels of the tablet panel, yet beyond 272.
        QVERIFY(FloatColorPaletteWidget::isCloseZone(300, 50));
        QVERIFY(FloatColorPaletteWidget::isCloseZone(290, 5));
    }

    // No mark; a first cell marked and blinking; a second cell's colour
    // copied into it; a picked colour taken into it; -1 clears it.
    void markAndBlink()
    {
        FloatColorPaletteWidget panel;
        QCOMPARE(panel.markedCellIndex(), -1);
        QVERIFY(!panel.isBlinkOn());
        // Without a mark the colour is refused, and false tells the caller so.
        QVERIFY(!panel.takeColorIntoMark(QColor(9, 9, 9)));

        const int first = floatcolorpalettewidgetCell(1, 0);
        // The first marked cell is the one to be changed. The ring is lit at once, without waiting
        // for the first timer phase.
        panel.markCell(first);
        QCOMPARE(panel.markedCellIndex(), first);
        QVERIFY(panel.isBlinkOn());
        // The ring blinks in 100 ms phases.
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isBlinkOn(), 1000);
        // Waiting for the ring to come back shows that it keeps blinking and did not merely go out
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(panel.isBlinkOn(), 1000);

        // With a mark set, a second cell is the source: its green (entry 9) goes into the first
        // cell, and the mark ends.
        panel.markCell(floatcolorpalettewidgetCell(4, 1));
        QCOMPARE(panel.markedCellIndex(), -1);
        QVERIFY(!panel.isBlinkOn());
        QCOMPARE(FloatColorPaletteWidget::cellColor(first), QColor(0, 255, 0));
        QCOMPARE(FloatColorPaletteWidget::cellColor(floatcolorpalettewidgetCell(4, 1)), QColor(0, 255, 0));
        // With no mark the timer is gone: the state stays still.
        QTest::qWait(250);
        QVERIFY(!panel.isBlinkOn());

        panel.markCell(first);
        // The mark serves for one colour: taking it ends the mark, so the next attempt below
        // returns false.
        QVERIFY(panel.takeColorIntoMark(QColor(10, 20, 30)));
        QCOMPARE(FloatColorPaletteWidget::cellColor(first), QColor(10, 20, 30));
        QCOMPARE(panel.markedCellIndex(), -1);
        QVERIFY(!panel.takeColorIntoMark(QColor(40, 50, 60)));

        panel.markCell(first);
        // Clearing with -1 copies nothing; the first cell keeps the colour it took above.
        panel.markCell(-1);
        QCOMPARE(panel.markedCellIndex(), -1);
        QVERIFY(!panel.isBlinkOn());
        QCOMPARE(FloatColorPaletteWidget::cellColor(first), QColor(10, 20, 30));
    }

    // The panel, its circles, the cross and the blinking ring.
    void painting()
    {
        FloatColorPaletteWidget panel;
        panel.resize(panel.minimumSize());
        QImage shot = panel.grab().toImage();
        QCOMPARE(shot.pixelColor(26, 26), QColor(128, 0, 0));
        QCOMPARE(shot.pixelColor(44 * 5 + 26, 44 + 26), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(44 * 3 + 26, 26), QColor(0, 0, 255));
        // The frame is drawn on the outermost columns, x = 0 and x = 272.
        QCOMPARE(shot.pixelColor(0, 50), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(272, 50), QColor(Qt::black));
        // rgb() drops the alpha, so only the colour of the cross is compared.
        QCOMPARE(shot.pixelColor(263, 9).rgb(), QColor(Qt::black).rgb());
        // Between the circles the grey panel shows through.
        const QColor gap = shot.pixelColor(45, 45);
        // The panel is half transparent. The grey may be off by 2 because a colour stored
        // multiplied by its alpha loses precision: 148 * 128 / 255 is kept as 74, which reads back
        // as about 147.
        QCOMPARE(gap.alpha(), 128);
        QVERIFY(qAbs(gap.red() - 148) <= 2 && gap.red() == gap.green());

        // No event loop runs between marking and grabbing, so the blink timer cannot switch the
        // ring off in between.
        panel.markCell(floatcolorpalettewidgetCell(0, 0));
        shot = panel.grab().toImage();
        // The top of the rim, 26 - 18 = 8. The ring is yellow; the loose limits leave room for
        // smoothed edges.
        const QColor ring = shot.pixelColor(26, 8);
        QVERIFY2(ring.red() > 200 && ring.green() > 200 && ring.blue() < 80, qPrintable(ring.name()));
        QCOMPARE(shot.pixelColor(26, 26), QColor(128, 0, 0));
    }

    // A double click opens "Změň barvu" for the circle: accepted, the circle
    // takes the colour; cancelled, it keeps its own; between circles, nothing.
    void colourDialog()
    {
        FloatColorPaletteWidget panel;
        panel.show();
        QString title;
        QColor offered;
        {
            // The answerer must be ready before the click, because the click does not return until
            // the dialog is closed.
            zt::test::ModalAnswerer answer([&](QWidget *modal) {
                auto *dialog = qobject_cast<QColorDialog *>(modal);
                QVERIFY(dialog);
                title = dialog->windowTitle();
                // Read before the new colour is set, or the test would only see its own choice.
                offered = dialog->currentColor();
                dialog->setCurrentColor(QColor(12, 34, 56));
                dialog->accept();
            });
            floatcolorpalettewidgetDoubleClick(&panel, QPoint(44 * 2 + 26, 44 + 26));
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(title, QStringLiteral("Změň barvu"));
        QCOMPARE(offered, QColor(0, 255, 255));
        QCOMPARE(FloatColorPaletteWidget::cellColor(floatcolorpalettewidgetCell(2, 1)), QColor(12, 34, 56));
        QCOMPARE(panel.grab().toImage().pixelColor(44 * 2 + 26, 44 + 26), QColor(12, 34, 56));

        {
            // The first answerer went out of scope above, so this dialog is met by the cancelling
            // one alone.
            zt::test::ModalAnswerer cancel([](QWidget *modal) {
                auto *dialog = qobject_cast<QColorDialog *>(modal);
                QVERIFY(dialog);
                // A colour is chosen before the cancel, to show that it does not reach the table.
                dialog->setCurrentColor(QColor(200, 200, 1));
                dialog->reject();
            });
            floatcolorpalettewidgetDoubleClick(&panel, QPoint(26, 26));
            QCOMPARE(cancel.answered(), 1);
        }
        QCOMPARE(FloatColorPaletteWidget::cellColor(floatcolorpalettewidgetCell(0, 0)), QColor(128, 0, 0));

        zt::test::ModalAnswerer none([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); }, 300);
        floatcolorpalettewidgetDoubleClick(&panel, QPoint(45, 45));
        // The wait runs the event loop, so a dialog opened late would be answered and counted too.
        QTest::qWait(400);
        QCOMPARE(none.answered(), 0);

        // Every panel shows the one table.
        FloatColorPaletteWidget other;
        // This panel was made after the change and was never clicked; it gets the colour from the
        // table.
        other.resize(other.minimumSize());
        QCOMPARE(other.grab().toImage().pixelColor(44 * 2 + 26, 44 + 26), QColor(12, 34, 56));
    }
};

ZT_TEST_MAIN(TestFloatColorPaletteWidget)
#include "tst_floatcolorpalettewidget.moc"
