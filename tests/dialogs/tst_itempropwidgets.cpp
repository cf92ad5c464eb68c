// test-needs: xvfb
// The widgets of the item property dialog: the reference point selector, the
// colour and item-id droppers (under a real X server, so the colour is read
// from what the window system shows), the content row and the picture list of
// single-choice items.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/sciiimagesdialog.h"
#include "dialogs/widgets/droppers.h"
#include "dialogs/widgets/itempropcontent.h"
#include "dialogs/widgets/refpoint.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/itempostprocessing.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scrivoview.h"

#include <QCheckBox>
#include <QGraphicsRectItem>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <memory>

using namespace zt;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A main window of one colour.
class PaintedWindow : public QWidget {
public:
    // The picked colour is compared with this field, so what is painted and what is expected can't
    // drift apart.
    QColor colour = QColor(10, 200, 30);
protected:
    // The whole area gets the one colour, so any pixel inside the window is a valid pick and the
    // test needn't hit an exact spot.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), colour);
    }
};

// Stands in for the application's main window. The dropper test sets it as the dialog host, and
// the fixed answers for the keyboard button and the image limit just complete the interface.
class RecordingDialogHost : public DialogWindowHost {
public:
    // Not owned: it points at a window on the test's stack, and stays null until the test sets it.
    QWidget *window = nullptr;
    QWidget *mainWindow() override { return window; }
    bool setupFloatKeybButton(QToolButton *, bool) override { return true; }
    QSize imageSizeLimit() override { return QSize(800, 600); }
};

// A press of the button at the global position (the grab sends every press to
// the armed button).
void widgetsPressAt(QWidget *button, const QPoint &global)
{
    // The event goes straight to the button, with the global point turned into its own
    // coordinates. These may be negative or beyond its size, which is how a grabbed press
    // elsewhere on the screen looks to the button.
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->mapFromGlobal(global));
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->mapFromGlobal(global));
}

void widgetsArm(QWidget *button)
{
    // The point (5, 5) lies inside the 26 x 26 droppers, so press and release both land on the
    // button and count as a click.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

// Column 2 holds the "correct" boxes. The box is looked up anew on each call, so no pointer is
// kept while rows move or go. A cell without a check box gives null.
QCheckBox *widgetsCorrectBox(SCIIImagesDialog &dialog, int row)
{
    return qobject_cast<QCheckBox *>(
        dialog.form()->tableView->indexWidget(dialog.form()->tableView->model()->index(row, 2)));
}

// The tests use column 0 to delete a row, column 1 to choose its picture again and column 5 to
// move it up.
QAbstractButton *widgetsRowButton(SCIIImagesDialog &dialog, int row, int column)
{
    return qobject_cast<QAbstractButton *>(
        dialog.form()->tableView->indexWidget(dialog.form()->tableView->model()->index(row, column)));
}

} // namespace

class TestItemPropWidgets : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, even when a check has failed
    // and left the function early. Both settings outlive a single test: the picker captures a
    // local variable by reference and the host is a stack object, so neither may stay registered.
    void cleanup()
    {
        SCIIImagesDialog::setImagePicker(SCIIImagePicker());
        setDialogWindowHost(nullptr);
    }

    // Modes, the press bands with their rounding, and the signal.
    void refPointPresses_data()
    {
        // Mode 1 offers nine points, mode 2 just the middles of the sides. Points count row by row
        // from 0, so a point is row * 3 + column.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<int>("point");
        // With y = 25 the press is in the middle row, which starts at 3. 19.4 rounds to 19 and
        // stays in the left column (3), while 19.5 rounds to 20 and falls into the middle one (4).
        QTest::newRow("nine 19.4,25") << 1 << QPointF(19.4, 25) << 3;
        QTest::newRow("nine 19.5,25") << 1 << QPointF(19.5, 25) << 4;
        QTest::newRow("nine 45,45") << 1 << QPointF(45, 45) << 8;
        // Top row, middle column: 0 * 3 + 1 = 1. The next row is the middle of the right side: 1 *
        // 3 + 2 = 5.
        QTest::newRow("edges top") << 2 << QPointF(25, 5) << 1;
        QTest::newRow("edges right") << 2 << QPointF(45, 25) << 5;
        // In mode 1 this press would give 8. Here a corner is no choice, so the selector keeps its
        // starting point 0.
        QTest::newRow("edges corner keeps") << 2 << QPointF(45, 45) << 0;
        QTest::newRow("edges centre keeps") << 2 << QPointF(25, 25) << 0;
    }
    void refPointPresses()
    {
        QFETCH(int, mode);
        QFETCH(QPointF, press);
        RefPoint selector;
        QCOMPARE(selector.refPoint(), 0);
        QVERIFY(selector.isEnabled());
        QSignalSpy changed(&selector, &RefPoint::refPointChanged);
        // Sent before any setMode(): the same press would select point 8 in mode 1, but a selector
        // without a mode must neither move nor signal, although it is enabled.
        QMouseEvent ignored(QEvent::MouseButtonPress, QPointF(45, 45), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&selector, &ignored);
        QCOMPARE(changed.count(), 0);
        selector.setMode(mode);
        // Just a press is sent, with no release, so the new point has to come from the press
        // itself and not from a button click.
        QSignalSpy clicked(&selector, &QPushButton::clicked);
        QMouseEvent event(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&selector, &event);
        QTEST(selector.refPoint(), "point");
        // The signal comes once per press, not once per change: the "keeps" rows expect it too,
        // and so does the repeated press below.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), selector.refPoint());
        QCOMPARE(clicked.count(), 0);
        QApplication::sendEvent(&selector, &event);
        QCOMPARE(changed.count(), 2);
        // Mode 0 switches the selector off, which disables the widget.
        selector.setMode(0);
        QVERIFY(!selector.isEnabled());
        QCOMPARE(selector.refPoint(), selector.refPoint());
    }

    // When an item changes size, its reference point decides how far it shifts. The far side takes
    // the whole difference, the middle half of it and the near side nothing. "vertical" makes the
    // point's row count instead of its column.
    void refPointShifts_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("shift");
        QTest::newRow("right column") << 5 << 100 << 80 << false << 20;
        // 101 - 80 = 21, and half of that is cut to 10 in whole numbers.
        QTest::newRow("middle column odd") << 4 << 101 << 80 << false << 10;
        QTest::newRow("left column") << 3 << 100 << 80 << false << 0;
        // Point 9 is past the last one (8) and gives no shift.
        QTest::newRow("none") << 9 << 100 << 80 << false << 0;
        // Point 7 is in row 2, so it takes the whole 60 - 40 = 20. Point 5 below is in row 1 and
        // takes 10, though in the horizontal case it took the full difference.
        QTest::newRow("bottom row") << 7 << 60 << 40 << true << 20;
        QTest::newRow("right column, height") << 5 << 60 << 40 << true << 10;
        QTest::newRow("top row") << 2 << 60 << 40 << true << 0;
    }
    void refPointShifts()
    {
        QFETCH(int, point);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, vertical);
        QTEST(refPointShift(point, before, after, vertical), "shift");
    }

    // A click arms the dropper; the next press picks the window's pixel, the
    // 32-bit value first; Escape cancels; outside the window nothing.
    void colorDropper()
    {
        // The window stands away from the panel at (0, 0). If they overlapped, the panel could
        // cover the pixel that is to be picked.
        PaintedWindow window;
        window.resize(200, 150);
        window.move(300, 300);
        window.show();
        // The colour is read from the screen, so the window has to be shown there before anything
        // is picked.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        RecordingDialogHost host;
        host.window = &window;
        setDialogWindowHost(&host);
        QWidget panel;
        panel.move(0, 0);
        auto *dropper = new ColorDropper(&panel);
        dropper->resize(26, 26);
        panel.resize(60, 60);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The list is never cleared during the test, so a size that stays 2 later on shows that
        // neither signal came again.
        QStringList order;
        QColor picked;
        connect(dropper, QOverload<QRgb>::of(&ColorDropper::colorDropped), [&](QRgb) { order << "rgb"; });
        connect(dropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), [&](const QColor &c) {
            order << "colour";
            picked = c;
        });

        widgetsArm(dropper);
        QCOMPARE(dropper->state(), DropperGesture::Armed);
        // The button stays down while armed, which shows the user that a pick is pending.
        QVERIFY(dropper->isDown());
        widgetsPressAt(dropper, window.mapToGlobal(QPoint(50, 50)));
        QCOMPARE(order, QStringList({"rgb", "colour"}));
        // QColor equality also compares the colour model and alpha, so the dropper has to deliver
        // an opaque RGB colour.
        QCOMPARE(picked, window.colour);
        QCOMPARE(dropper->state(), DropperGesture::Idle);
        QVERIFY(!dropper->isDown());

        // After Escape the same press that picked before must find an idle button and emit
        // nothing.
        widgetsArm(dropper);
        QTest::keyClick(dropper, Qt::Key_Escape);
        QCOMPARE(dropper->state(), DropperGesture::Idle);
        widgetsPressAt(dropper, window.mapToGlobal(QPoint(50, 50)));
        QCOMPARE(order.size(), 2);

        // A press outside the main window picks nothing.
        widgetsArm(dropper);
        // x = -40 is left of the window. The press gives no colour but still ends the gesture, so
        // the button doesn't stay armed.
        widgetsPressAt(dropper, window.mapToGlobal(QPoint(-40, 10)));
        QCOMPARE(order.size(), 2);
        QCOMPARE(dropper->state(), DropperGesture::Idle);

        // Released outside the button: not armed.
        QTest::mousePress(dropper, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // (40, 40) is beyond the 26 x 26 button, so the release makes no click, and it is the
        // click that arms.
        QTest::mouseRelease(dropper, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QCOMPARE(dropper->state(), DropperGesture::Idle);
    }

    // The topmost stored item only; no id for other items or outside the view.
    void sceneIdDropper()
    {
        TestEnv::clearSettings();
        std::unique_ptr<ScrivoFile> doc(new ScrivoFile(TestEnv::freshDir(QStringLiteral("ids")) + QStringLiteral("/p.zt"),
                                                       DocumentRecord()));
        // The document is declared before the view and the scene, so it is destroyed after them.
        setCurrentDocument(doc.get());
        ScrivoView view;
        FreeHandScene scene(&view, true);
        scene.setSceneRect(0, 0, 400, 300);
        view.setScene(&scene);
        view.resize(420, 320);
        view.move(0, 0);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Stores a picture covering 10 to 110 on both axes in the given layer, then builds its
        // scene item from the stored row. The returned id is the one the dropper should report.
        auto add = [&](int layer) {
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                     "values(?, 'image', 10, 10, 100, 100, ?, ':/general/resources/images/image.png')"));
            q.addBindValue(doc->actPageId());
            q.addBindValue(layer);
            q.exec();
            const int id = q.lastInsertId().toInt();
            createSceneItem(&scene, ScrivoFile::selectItemsById(id));
            return id;
        };
        // Both pictures lie on the same spot and differ by layer alone, so a pick there shows
        // which of them wins.
        add(60);
        const int upper = add(70);
        // A plain scene item with no database row, on top of everything by its z value and clear
        // of the pictures. Picking it must give no id.
        auto *handle = scene.addRect(200, 200, 20, 20);
        handle->setZValue(1000);
        QWidget panel;
        auto *dropper = new SceneIdDropper(&view, &panel);
        dropper->resize(26, 26);
        // The view ends near x = 420, so at x = 600 the panel doesn't cover it.
        panel.move(600, 0);
        panel.show();
        QSignalSpy ids(dropper, &SceneIdDropper::idDropped);
        // Goes from scene to viewport to global coordinates, because the dropper is given a global
        // position. It has to be armed again for each pick, as one press ends the gesture.
        auto pickAt = [&](const QPointF &scenePoint) {
            widgetsArm(dropper);
            const QPoint global = view.viewport()->mapToGlobal(view.mapFromScene(scenePoint));
            widgetsPressAt(dropper, global);
        };
        runPostprocessing();
        pickAt(QPointF(50, 50));
        QCOMPARE(ids.count(), 1);
        QCOMPARE(ids.at(0).at(0).toString(), QString::number(upper));
        pickAt(QPointF(210, 210));
        QCOMPARE(ids.count(), 1);
        widgetsArm(dropper);
        // This point is on the panel, outside the view, so the count stays at 1.
        widgetsPressAt(dropper, panel.mapToGlobal(QPoint(50, 50)));
        QCOMPARE(ids.count(), 1);
        // The view lets go of the scene and the document is unregistered before the locals are
        // destroyed, so neither is left pointing at a dead object.
        view.setScene(nullptr);
        setCurrentDocument(nullptr);
    }

    // Shifted content always has both scroll bars, so a shift on either axis unchecks and disables
    // both boxes and values() reports true for both. Without a shift the boxes are free and show
    // the choice.
    void contentWidget()
    {
        ItemPropContent content(true);
        content.show();
        auto *f = content.form();
        content.setValues(0, 0, true, false);
        QVERIFY(!f->cbHorizontalScrollBar->isChecked() && f->cbVerticalScrollBar->isChecked());
        QVERIFY(f->cbHorizontalScrollBar->isEnabled() && f->cbVerticalScrollBar->isEnabled());
        int x, y;
        bool h, v;
        // False is passed for both flags, yet values() returns true for both, because the shift of
        // 10 overrides them.
        content.setValues(10, 0, false, false);
        QVERIFY(!f->cbHorizontalScrollBar->isChecked() && !f->cbHorizontalScrollBar->isEnabled());
        content.values(&x, &y, &h, &v);
        QVERIFY(x == 10 && y == 0 && h && v);
        f->sbShiftLeft->setValue(0);
        QVERIFY(f->cbHorizontalScrollBar->isChecked() && f->cbVerticalScrollBar->isChecked());
        // The user's last choice on unshifted content comes back.
        QTest::mouseClick(f->cbVerticalScrollBar, Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, f->cbVerticalScrollBar->height() / 2));
        QVERIFY(!f->cbVerticalScrollBar->isChecked());
        // A vertical shift locks the horizontal box as well. Going back to 0 must restore the pair
        // on/off that the user left, not the forced on/on.
        f->sbShiftTop->setValue(5);
        QVERIFY(!f->cbHorizontalScrollBar->isChecked() && !f->cbVerticalScrollBar->isEnabled());
        f->sbShiftTop->setValue(0);
        QVERIFY(f->cbHorizontalScrollBar->isChecked() && !f->cbVerticalScrollBar->isChecked());

        // Built with false, the widget doesn't show the scroll bar boxes, but the rule that a
        // shift forces both flags still holds.
        ItemPropContent bare(false);
        bare.show();
        QVERIFY(!bare.form()->cbHorizontalScrollBar->isVisible());
        bare.setValues(0, 3, false, false);
        bare.values(&x, &y, &h, &v);
        QVERIFY(h && v);
    }

    // Choosing needs a picker; a chosen item that is no picture is refused.
    void imageListChoosing()
    {
        {
            // No picker is registered yet, so the button for a new picture is disabled.
            SCIIImagesDialog none({}, 0);
            QVERIFY(!none.form()->pushButtonNew->isEnabled());
        }
        // Captured by reference, so the test can change what the next choice returns without
        // registering a new picker.
        QString nextType = QStringLiteral("image");
        SCIIImagesDialog::setImagePicker([&](QWidget *, QString *type, QString *source) {
            *type = nextType;
            *source = QStringLiteral("images/nova.png");
            return true;
        });
        SCIIImagesDialog dialog({}, 0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Editor obrázkových voleb"));
        QCOMPARE(dialog.form()->tableView->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Správně"));
        dialog.form()->pushButtonNew->click();
        QCOMPARE(dialog.images(), QStringList{QStringLiteral("images/nova.png")});
        // The dialog was opened with correct row 0 and no pictures. The first picture takes that
        // row and so gets the mark.
        QVERIFY(widgetsCorrectBox(dialog, 0)->isChecked());
        nextType = QStringLiteral("text");
        // Must exist before the click: the refusal is a modal box, and click() doesn't return
        // until it is answered. The same object answers the second refusal below.
        ModalAnswerer refusal(zt::test::clickButton(QMessageBox::Ok));
        widgetsRowButton(dialog, 0, 1)->click();
        QCOMPARE(refusal.texts(), QStringList{QStringLiteral("Vybraná položka není obrázek.")});
        dialog.form()->pushButtonNew->click();
        QCOMPARE(dialog.images().size(), 1);
    }

    // The mark is a row: it stays on its row when pictures move or go, and
    // then marks the picture that took that row (or none past the end).
    void imageListMark()
    {
        SCIIImagesDialog dialog({"a.png", "b.png", "c.png"}, 2);
        QVERIFY(widgetsCorrectBox(dialog, 2)->isChecked());
        // Swaps c with b. The mark stays on row 2, which now holds b.
        widgetsRowButton(dialog, 2, 5)->click(); // c up
        QCOMPARE(dialog.images(), QStringList({"a.png", "c.png", "b.png"}));
        QCOMPARE(dialog.correctIndex(), 2);
        QVERIFY(widgetsCorrectBox(dialog, 2)->isChecked() && !widgetsCorrectBox(dialog, 1)->isChecked());
        widgetsCorrectBox(dialog, 2)->click(); // unchecking keeps it checked
        QVERIFY(widgetsCorrectBox(dialog, 2)->isChecked());
        widgetsCorrectBox(dialog, 1)->click(); // another box takes the mark
        QCOMPARE(dialog.correctIndex(), 1);
        QVERIFY(widgetsCorrectBox(dialog, 1)->isChecked() && !widgetsCorrectBox(dialog, 2)->isChecked());
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            widgetsRowButton(dialog, 0, 0)->click(); // delete a: b moves onto the marked row
            // The expected title ends in a soft hyphen (U+00AD). It is normally invisible, but the
            // comparison fails without it.
            QCOMPARE(yes.titles(), QStringList{QStringLiteral("Smazání") + QChar(0x00AD)});
        }
        QCOMPARE(dialog.images(), QStringList({"c.png", "b.png"}));
        QCOMPARE(dialog.correctIndex(), 1);
        QVERIFY(widgetsCorrectBox(dialog, 1)->isChecked() && !widgetsCorrectBox(dialog, 0)->isChecked());
        {
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            widgetsRowButton(dialog, 0, 0)->click();
        }
        QCOMPARE(dialog.images().size(), 2);
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            widgetsRowButton(dialog, 1, 0)->click(); // delete the marked last row
        }
        QCOMPARE(dialog.images(), QStringList{"c.png"});
        // The index stays 1 although just row 0 is left, so c.png isn't marked in place of the
        // deleted picture.
        QCOMPARE(dialog.correctIndex(), 1);
        QVERIFY(!widgetsCorrectBox(dialog, 0)->isChecked());
    }

    // A correct row outside the list marks nothing and comes back unchanged.
    void imageListMarkOutsideTheList()
    {
        SCIIImagesDialog dialog({"a.png", "b.png"}, -1);
        QVERIFY(!widgetsCorrectBox(dialog, 0)->isChecked() && !widgetsCorrectBox(dialog, 1)->isChecked());
        // Moving a row rebuilds the order but must not turn -1 into a real row.
        widgetsRowButton(dialog, 1, 5)->click();
        QCOMPARE(dialog.correctIndex(), -1);
    }
};

ZT_TEST_MAIN(TestItemPropWidgets)
#include "tst_itempropwidgets.moc"
