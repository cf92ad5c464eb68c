// Touch strips of tool buttons: taps and long presses, the highlight of the
// current tool, moving a button and leaving a floating copy, the collapsed
// rows of a vertical box, and the pop-up colour palette.

#include "common/widgets/scrollbox.h"
#include "support/testenv.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QToolBar>

using zt::ScrollBox;
using zt::ScrollBoxBut;
using zt::ScrollBoxColPal;

namespace {

void scrollboxSend(QWidget *target, QEvent::Type type, const QPoint &local, Qt::MouseButton button,
                   Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestScrollBox : public QObject {
    Q_OBJECT

    std::unique_ptr<QToolBar> bar;
    QList<QAction *> actions;
    ScrollBox *box = nullptr;

    // Five actions: tools 0, 3 and 1 (checkable), a plain one and one marked "h".
    void build(Qt::Orientation orientation)
    {
        bar = std::make_unique<QToolBar>();
        bar->setOrientation(orientation);
        actions.clear();
        const int tools[] = {0, 3, 1};
        for (int tool : tools) {
            auto *action = new QAction(QStringLiteral("tool %1").arg(tool), bar.get());
            action->setCheckable(true);
            action->setProperty("t", tool);
            actions << action;
        }
        actions << new QAction(QStringLiteral("plain"), bar.get());
        auto *extra = new QAction(QStringLiteral("extra"), bar.get());
        extra->setProperty("h", true);
        actions << extra;
        box = new ScrollBox(bar.get(), QSize(24, 24), QSize(32, 32), false);
        for (QAction *action : actions)
            box->addAction(action);
        box->init();
        bar->resize(orientation == Qt::Horizontal ? QSize(400, 40) : QSize(40, 400));
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    }

private slots:
    void cleanup() { bar.reset(); }

    // A tap triggers on release, once; holding 500 ms triggers once at the
    // timeout; a wobble under 10 pixels neither scrolls nor drags.
    void tapAndLongPress()
    {
        build(Qt::Horizontal);
        QSignalSpy plain(actions.at(3), &QAction::triggered);
        ScrollBoxBut *button = box->buttonAt(3);
        QVERIFY(button);
        scrollboxSend(button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        scrollboxSend(button, QEvent::MouseMove, QPoint(14, 15), Qt::NoButton, Qt::LeftButton);
        QVERIFY(!button->dragLabelWidget());
        QCOMPARE(plain.count(), 0);
        scrollboxSend(button, QEvent::MouseButtonRelease, QPoint(14, 15), Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(plain.count(), 1);
        QTest::qWait(600);
        QCOMPARE(plain.count(), 1);

        scrollboxSend(button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(plain.count(), 2, 2000);
        scrollboxSend(button, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        QTest::qWait(100);
        QCOMPARE(plain.count(), 2);
    }

    // Tool buttons trigger the box's own action but show no checked state.
    void toolButtonsAndHighlight()
    {
        build(Qt::Horizontal);
        ScrollBoxBut *select = box->toolButton(0);
        QVERIFY(select && select->isHighlighted());
        QVERIFY(!select->defaultAction()->isCheckable());
        QCOMPARE(box->actionAt(0), actions.at(0));
        QSignalSpy freeHand(actions.at(1), &QAction::triggered);
        box->toolButton(3)->click();
        QCOMPARE(freeHand.count(), 1);
        box->highlightTool(3);
        QVERIFY(!select->isHighlighted());
        QVERIFY(box->toolButton(3)->isHighlighted());
        QCOMPARE(box->highlightedTool(), 3);
        box->highlightTool(13); // no button: the highlight stays
        QCOMPARE(box->highlightedTool(), 3);
        box->highlightTool(99);
        QCOMPARE(box->highlightedTool(), 3);
        QCOMPARE(box->buttonCenterGlobal(actions.at(3)),
                 box->buttonAt(3)->mapToGlobal(QPoint(32, 16)));
        QCOMPARE(box->buttonCenterGlobal(nullptr), QPoint(0, 0));
    }

    // Dragged across the strip, the button takes a half-transparent copy of
    // its icon along; dropped in the strip it moves, outside it floats.
    void moveAndFloat()
    {
        build(Qt::Horizontal);
        ScrollBoxBut *button = box->buttonAt(0);
        scrollboxSend(button, QEvent::MouseButtonPress, QPoint(16, 16), Qt::LeftButton, Qt::LeftButton);
        scrollboxSend(button, QEvent::MouseMove, QPoint(16, 60), Qt::NoButton, Qt::LeftButton);
        QVERIFY(button->dragLabelWidget() && button->dragLabelWidget()->isVisible());
        QVERIFY(!button->isClickPending());

        // The drop onto cell 2: the order becomes 3, 1, 0, plain, extra.
        box->buttonRelease(0, box->viewport()->mapToGlobal(QPoint(2 * 32 + 10, 10)));
        QCOMPARE(box->actionAt(0), actions.at(1));
        QCOMPARE(box->actionAt(1), actions.at(2));
        QCOMPARE(box->actionAt(2), actions.at(0));
        QCOMPARE(box->actionAt(3), actions.at(3));
        QCOMPARE(box->toolButton(0), box->buttonAt(2));

        // Dropped far outside: a floating copy, one per action.
        const QPoint outside = box->mapToGlobal(QPoint(100, 300));
        box->buttonRelease(3, outside);
        box->buttonRelease(3, outside + QPoint(5, 5));
        QCOMPARE(box->floatCount(), 1);
        zt::ScrollBoxFloat *copy = box->floatFor(actions.at(3));
        QVERIFY(copy && copy->isVisible());
        QSignalSpy plain(actions.at(3), &QAction::triggered);
        scrollboxSend(copy, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        scrollboxSend(copy, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(plain.count(), 1);
        // Taken back into the strip at cell 0: the copy goes.
        copy->move(box->viewport()->mapToGlobal(QPoint(0, 0)));
        box->dropFloatBack(copy);
        QCOMPARE(box->floatCount(), 0);
        QCOMPARE(box->actionAt(0), actions.at(3));

        // init restores the order of the box's actions.
        box->init();
        for (int i = 0; i < actions.size(); ++i)
            QCOMPARE(box->actionAt(i), actions.at(i));
    }

    void collapsedVerticalBox()
    {
        build(Qt::Vertical);
        QCOMPARE(box->rowCount(), 6);
        QVERIFY(box->isRowHidden(5)); // no arrow row yet
        box->setExpanded(0);
        QVERIFY(box->isRowHidden(4));
        QVERIFY(!box->isRowHidden(3));
        QVERIFY(!box->isRowHidden(5));
        QVERIFY(box->arrowButton());
        box->arrowButton()->click();
        QCOMPARE(box->expandState(), 1);
        QVERIFY(!box->isRowHidden(4));
        box->arrowButton()->click();
        QCOMPARE(box->expandState(), 0);
        QVERIFY(box->isRowHidden(4));
        // Turned horizontal: one row of five.
        bar->setOrientation(Qt::Horizontal);
        QCOMPARE(box->rowCount(), 1);
        QCOMPARE(box->columnCount(), 5);
        QCOMPARE(box->expandState(), 0);
    }

    // The pop-up shows the palette's circles: a single click picks the
    // circle's colour after the double-click interval and closes the pop-up;
    // a double click picks nothing and opens the colour dialog; a press
    // outside the panel closes it.
    void popupPalette()
    {
        const int cell = zt::FloatColorPaletteWidget::cellOf(4, 0);
        const QColor kept = zt::FloatColorPaletteWidget::cellColor(cell);
        zt::FloatColorPaletteWidget::setCellColor(cell, QColor(10, 200, 30));
        QPointer<ScrollBoxColPal> popup = new ScrollBoxColPal;
        popup->show();
        QSignalSpy picked(popup.data(), qOverload<QColor>(&ScrollBoxColPal::colorSelected));
        const QPoint centre(4 * 44 + 26, 26);
        scrollboxSend(popup, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        scrollboxSend(popup, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(picked.count(), 0);
        QTRY_COMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0).at(0).value<QColor>(), QColor(10, 200, 30));
        QTRY_VERIFY(popup.isNull());

        QPointer<ScrollBoxColPal> second = new ScrollBoxColPal;
        second->show();
        QSignalSpy none(second.data(), qOverload<QColor>(&ScrollBoxColPal::colorSelected));
        QString title;
        zt::test::ModalAnswerer answer([&](QWidget *modal) {
            title = modal->windowTitle();
            static_cast<QDialog *>(modal)->reject();
        });
        scrollboxSend(second, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        scrollboxSend(second, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        scrollboxSend(second, QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton);
        scrollboxSend(second, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        QCOMPARE(none.count(), 0);
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(title, QStringLiteral("Změň barvu"));
        QVERIFY(!second.isNull());

        // Between the circles nothing is picked; outside the panel it closes.
        scrollboxSend(second, QEvent::MouseButtonPress, QPoint(45, 45), Qt::LeftButton, Qt::LeftButton);
        scrollboxSend(second, QEvent::MouseButtonRelease, QPoint(45, 45), Qt::LeftButton, Qt::NoButton);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(none.count(), 0);
        QVERIFY(!second.isNull());
        scrollboxSend(second, QEvent::MouseButtonPress, QPoint(300, 50), Qt::LeftButton, Qt::LeftButton);
        QTRY_VERIFY(second.isNull());
        zt::FloatColorPaletteWidget::setCellColor(cell, kept);
    }
};

ZT_TEST_MAIN(TestScrollBox)
#include "tst_scrollbox.moc"
