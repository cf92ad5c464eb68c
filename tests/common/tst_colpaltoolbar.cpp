// The plain colour tool bar: its widgets, the pen dot, the palette that turns
// with the tool bar, and the cancelled colour dialog.

#include "common/widgets/colorpalette.h"
#include "common/widgets/colpaltoolbar.h"
#include "common/widgets/fgbgcolchooser.h"
#include "support/testenv.h"

#include <QColorDialog>
#include <QSignalSpy>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

using zt::ColPalToolBar;
using zt::ColPalToolBarSimple;
using zt::test::ModalAnswerer;

// Each test puts a ColPalToolBarSimple on a fresh QToolBar. The second constructor argument
// chooses the first layout: true gives a 540 x 30 palette, false a 30 x 540 one.
class TestColPalToolBar : public QObject {
    Q_OBJECT

private slots:
    void startState()
    {
        QToolBar bar;
        ColPalToolBarSimple colours(&bar, true);
        QCOMPARE(colours.penColor(), QColor(Qt::black));
        QCOMPARE(colours.brushColor(), QColor(Qt::gray));
        QCOMPARE(colours.penWidth(), 8);
        QSlider *slider = colours.penWidthSlider();
        QCOMPARE(slider->minimum(), 1);
        QCOMPARE(slider->maximum(), 22);
        QCOMPARE(slider->pageStep(), 4);
        QCOMPARE(slider->size(), QSize(30, 24));
        QCOMPARE(slider->toolTip(), QStringLiteral("Síla tahu 8px"));
        QCOMPARE(colours.palette()->size(), QSize(540, 30));
        QCOMPARE(colours.palette()->rowCount(), 1);
        QCOMPARE(colours.penDotButton()->size(), QSize(30, 30));
        // Pen dot, slider, spacer, chooser, spacer, palette button, palette.
        QCOMPARE(bar.actions().size(), 7);
        QVERIFY(colours.isPenSideSelected());
    }

    // The dot is drawn in the pen colour and width.
    void penDotFollowsPen()
    {
        QToolBar bar;
        ColPalToolBarSimple colours(&bar, false);
        // The spies start after construction, so they count only the two setter calls, one signal
        // for each.
        QSignalSpy widths(&colours, &ColPalToolBar::penWidthChanged);
        QSignalSpy pens(&colours, &ColPalToolBar::penColorChanged);
        colours.setPenColor(QColor(0, 0, 255));
        colours.setPenWidth(3);
        QCOMPARE(widths.count(), 1);
        QCOMPARE(pens.count(), 1);
        QImage dot = colours.dotPixmap()->toImage();
        // The dot is centred near (11, 11). At width 3 it reaches about 1.5 pixels from there, so
        // (11, 15), four pixels down, is still transparent.
        QCOMPARE(QColor(dot.pixel(11, 11)), QColor(0, 0, 255));
        QCOMPARE(qAlpha(dot.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(dot.pixel(11, 15)), 0);
        colours.setPenWidth(10);
        // Width 10 reaches about 5 pixels, so the same point is now painted. The pixmap is fetched
        // again because the earlier image is a separate copy.
        QCOMPARE(QColor(colours.dotPixmap()->toImage().pixel(11, 15)), QColor(0, 0, 255));
    }

    void paletteTurnsWithTheToolBar()
    {
        QToolBar bar;
        ColPalToolBarSimple colours(&bar, false);
        QCOMPARE(colours.palette()->size(), QSize(30, 540));
        // The signal is emitted by hand, as the bar sits in no main window that could dock it on
        // another side.
        emit bar.orientationChanged(Qt::Horizontal);
        QCOMPARE(colours.palette()->size(), QSize(540, 30));
        QCOMPARE(colours.palette()->columnCount(), 18);
        emit bar.orientationChanged(Qt::Vertical);
        QCOMPARE(colours.palette()->size(), QSize(30, 540));
        QCOMPARE(colours.palette()->rowCount(), 18);
    }

    // Cancelling the palette dialog changes neither the colours nor the cells.
    void cancelledPaletteDialogChangesNothing()
    {
        QToolBar bar;
        ColPalToolBarSimple colours(&bar, true);
        colours.palette()->setColorCell(0, 5, QColor(1, 2, 3));
        // The answerer must exist before the click, because the modal dialog has to be answered
        // while it is open.
        ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        colours.paletteButton()->click();
        // Exactly one answered dialog proves that it really opened; otherwise unchanged colours
        // would prove nothing.
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(answer.titles().value(0), QStringLiteral("Nadefinuj barvy"));
        QCOMPARE(colours.penColor(), QColor(Qt::black));
        QCOMPARE(colours.palette()->item(0, 5)->data(Qt::BackgroundRole).value<QBrush>().color(), QColor(1, 2, 3));
    }

    void acceptedPaletteDialogSetsTheSelectedSide()
    {
        QToolBar bar;
        ColPalToolBarSimple colours(&bar, true);
        // The pen side is selected at the start, so the brush side is chosen first. The accepted
        // colour must then reach the brush and leave the pen black.
        colours.slot_selBrushColor_clicked();
        ModalAnswerer answer([](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            // The cast gives null for any other kind of dialog, so it is checked before use.
            QVERIFY(dialog);
            dialog->setCurrentColor(QColor(9, 99, 199));
            dialog->accept();
        });
        colours.paletteButton()->click();
        QCOMPARE(colours.brushColor(), QColor(9, 99, 199));
        QCOMPARE(colours.penColor(), QColor(Qt::black));
    }
};

ZT_TEST_MAIN(TestColPalToolBar)
#include "tst_colpaltoolbar.moc"
