// Finger scrolling: a tap still reaches the row under it, a drag moves the
// scroll bar, the release speed makes the content coast, the right button and
// disabled scrollers pass untouched; and the pen-width pop-up.

#include "common/widgets/penwidthslider.h"
#include "common/widgets/qskineticscroller.h"
#include "support/testenv.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

void qskineticscrollerSend(QWidget *target, QEvent::Type type, const QPoint &local, Qt::MouseButton button,
                           Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A list of 300 rows, 20 pixels each, in a 200 x 200 view.
std::unique_ptr<QListWidget> qskineticscrollerList()
{
    auto list = std::make_unique<QListWidget>();
    for (int i = 0; i < 300; ++i) {
        auto *item = new QListWidgetItem(QStringLiteral("Řádek %1").arg(i), list.get());
        item->setSizeHint(QSize(180, 20));
    }
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->resize(200, 200);
    list->show();
    return list;
}

} // namespace

class TestQsKineticScroller : public QObject {
    Q_OBJECT

private slots:
    // Press, up to four small moves, release: the row is selected by the
    // replayed press and release, nothing scrolled.
    void tapSelectsTheRow()
    {
        auto list = qskineticscrollerList();
        QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(list.get());
        QWidget *viewport = list->viewport();
        const QPoint at(50, 50);
        qskineticscrollerSend(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            qskineticscrollerSend(viewport, QEvent::MouseMove, at + QPoint(0, i), Qt::NoButton, Qt::LeftButton);
        qskineticscrollerSend(viewport, QEvent::MouseButtonRelease, at + QPoint(0, 4), Qt::LeftButton,
                              Qt::NoButton);
        QVERIFY(list->selectedItems().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
    }

    // The fifth move starts the drag without scrolling; later moves follow the
    // pointer; a fast release coasts at the clamped speed of 60, each tick one
    // slower, 60 + 59 + ... + 1 pixels in all.
    void dragAndCoast()
    {
        auto list = qskineticscrollerList();
        QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(list.get());
        QWidget *viewport = list->viewport();
        list->verticalScrollBar()->setValue(1000);
        const QPoint at(50, 150);
        qskineticscrollerSend(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 5; ++i)
            qskineticscrollerSend(viewport, QEvent::MouseMove, at - QPoint(0, i), Qt::NoButton, Qt::LeftButton);
        QVERIFY(scroller.isMoving());
        QCOMPARE(list->verticalScrollBar()->value(), 1000);
        qskineticscrollerSend(viewport, QEvent::MouseMove, at - QPoint(0, 100), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(list->verticalScrollBar()->value(), 1100);
        qskineticscrollerSend(viewport, QEvent::MouseButtonRelease, at - QPoint(0, 100), Qt::LeftButton,
                              Qt::NoButton);
        QCOMPARE(scroller.velocity(), -60);
        QTRY_VERIFY_WITH_TIMEOUT(!scroller.isMoving(), 5000);
        QCOMPARE(list->verticalScrollBar()->value(), 1100 + 60 * 61 / 2);
        QVERIFY(list->selectedItems().isEmpty());
    }

    // A press while coasting stops it at once; its release is a tap.
    void pressStopsCoasting()
    {
        auto list = qskineticscrollerList();
        QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(list.get());
        QWidget *viewport = list->viewport();
        const QPoint at(50, 150);
        qskineticscrollerSend(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 6; ++i)
            qskineticscrollerSend(viewport, QEvent::MouseMove, at - QPoint(0, 20 * i), Qt::NoButton,
                                  Qt::LeftButton);
        qskineticscrollerSend(viewport, QEvent::MouseButtonRelease, at - QPoint(0, 120), Qt::LeftButton,
                              Qt::NoButton);
        QVERIFY(scroller.isMoving());
        qskineticscrollerSend(viewport, QEvent::MouseButtonPress, QPoint(50, 10), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!scroller.isMoving());
        const int stopped = list->verticalScrollBar()->value();
        QTest::qWait(100);
        QCOMPARE(list->verticalScrollBar()->value(), stopped);
        qskineticscrollerSend(viewport, QEvent::MouseButtonRelease, QPoint(50, 10), Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        QVERIFY(list->currentRow() >= 0);
    }

    // With holdDrag set, moves after a press never scroll.
    void holdDragKeepsStill()
    {
        auto list = qskineticscrollerList();
        QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(list.get());
        scroller.holdDrag = true;
        QWidget *viewport = list->viewport();
        qskineticscrollerSend(viewport, QEvent::MouseButtonPress, QPoint(50, 150), Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 10; ++i)
            qskineticscrollerSend(viewport, QEvent::MouseMove, QPoint(50, 150 - 10 * i), Qt::NoButton,
                                  Qt::LeftButton);
        QVERIFY(!scroller.isMoving());
        QCOMPARE(list->verticalScrollBar()->value(), 0);
    }

    void passesWhatIsNotItsBusiness()
    {
        auto list = qskineticscrollerList();
        QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(list.get());
        QWidget *viewport = list->viewport();
        // The right button reaches the list itself at once.
        qskineticscrollerSend(viewport, QEvent::MouseButtonPress, QPoint(50, 70), Qt::RightButton, Qt::RightButton);
        QCOMPARE(list->currentRow(), 3);
        // A move without press is swallowed.
        QMouseEvent hover(QEvent::MouseMove, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QVERIFY(static_cast<QObject *>(&scroller)->eventFilter(viewport, &hover));
        scroller.disabled = true;
        QVERIFY(!static_cast<QObject *>(&scroller)->eventFilter(viewport, &hover));
    }

    // A tap into a line edit also asks for the on-screen keyboard.
    // A tap into a line edit reaches it as one press (the keyboard request
    // that goes with it is taken by the application itself).
    void tapIntoLineEditReachesIt()
    {
        struct Edit : QLineEdit {
            using QLineEdit::QLineEdit;
            int presses = 0;
            bool event(QEvent *e) override
            {
                if (e->type() == QEvent::MouseButtonPress)
                    ++presses;
                return QLineEdit::event(e);
            }
        };
        QListWidget list;
        auto *edit = new Edit(list.viewport());
        edit->setGeometry(0, 0, 100, 20);
        list.resize(200, 100);
        list.show();
        QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(&list);
        qskineticscrollerSend(edit, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(edit->presses, 0);
        qskineticscrollerSend(edit, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(edit->presses, 1);
    }

    void penWidthPopupTipAndClosing()
    {
        QPointer<zt::PenWidthSlider> popup = new zt::PenWidthSlider;
        popup->slider()->setRange(1, 22);
        popup->slider()->setValue(9);
        QCOMPARE(popup->toolTip(), QStringLiteral("Síla tahu 9px"));
        QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
        popup->setGeometry(100, 100, 140, 32);
        popup->show();
        // A press the slider sees outside the pop-up closes it.
        const QPoint outside = popup->slider()->mapFromGlobal(QPoint(10, 10));
        QMouseEvent press(QEvent::MouseButtonPress, outside, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(popup->slider(), &press);
        QTRY_VERIFY(popup.isNull());
        QPointer<zt::PenWidthSlider> second = new zt::PenWidthSlider;
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(second, &deactivate);
        QTRY_VERIFY(second.isNull());
    }
};

ZT_TEST_MAIN(TestQsKineticScroller)
#include "tst_qskineticscroller.moc"
