/*
 * Checks a frameless window that hosts a dialog: its title bar and button modes, how it is
 * dragged, maximised and closed, and how the dialog's result comes out of its exec. Inner widgets
 * are found by object name, and icons are compared as rendered images. The tablet preferences and
 * the stack of open windows are global, so they are reset before and after each test. Tests that
 * run exec queue their action with a zero timer first, because exec blocks until the frame ends.
 */
#include "support/testenv.h"

#include "common/dialogs/customwindow.h"
#include "config/prefs.h"
#include "common/dialogs/modaldialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// Writes to the global preferences, so it affects frames that already exist as well as later ones,
// as far as they read the values again. The default size 64 lies below the 128 at which the tablet
// title bar grows.
void setTablet(bool on, int toolsSize = 64)
{
    zt::prefs().flagValues.set(zt::PrefTabletOpt, on);
    zt::prefs().tabletToolsSize = toolsSize;
}

void sendMouse(QWidget *w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The local point is passed as the window position too, which is right only if the widget is
    // itself a top-level window, as the frame is. The event goes straight to that widget, not to
    // the child under the point.
    QMouseEvent e(type, QPointF(local), QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press at the frame point, then drag the mouse 100 px right and 50 px down.
void pressAndDrag(CustomWindow &frame, QPoint press, Qt::MouseButton button)
{
    sendMouse(&frame, QEvent::MouseButtonPress, press, button, button);
    // Worked out before the move is sent, since mapToGlobal gives other values once the frame has
    // moved.
    const QPoint globalTarget = frame.mapToGlobal(press) + QPoint(100, 50);
    // The local point stays that of the press and just the global one differs, so the frame has to
    // take its shift from global positions. A move has no button of its own; the held one is
    // passed in the set of buttons.
    QMouseEvent move(QEvent::MouseMove, QPointF(press), QPointF(press), QPointF(globalTarget), Qt::NoButton,
                     button, Qt::NoModifier);
    QApplication::sendEvent(&frame, &move);
    sendMouse(&frame, QEvent::MouseButtonRelease, press, button, Qt::NoButton);
}

QImage iconImage(const QIcon &icon)
{
    // One fixed size for both sides of a comparison, so that equal pictures give equal images.
    return icon.pixmap(40, 40).toImage();
}

QImage resourceIcon(const char *name)
{
    return iconImage(QIcon(QString::fromLatin1(":/ui/images/") + QLatin1String(name)));
}

// A dialog that, like one with unsaved changes, may refuse to close.
class CustomwindowRefusingDialog : public QDialog {
public:
    bool refuse = true;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        // Counted before the decision, so refused requests count as well.
        ++asked;
        // An ignored close event leaves the dialog open, while QDialog's own handler rejects and
        // hides it.
        if (refuse)
            e->ignore();
        else
            QDialog::closeEvent(e);
    }
};

// Both the type and the object name must match a child of the frame, because callers use the
// result without a null test.
template <typename T>
T *part(CustomWindow &frame, const char *name)
{
    return frame.findChild<T *>(QLatin1String(name));
}

} // namespace

class TestCustomWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before every data row too, so a row that switches tablet mode on does not leak into
        // the next one.
        setTablet(false);
        zt::OpenWindowStack.clear();
    }
    void cleanup()
    {
        setTablet(false);
        zt::OpenWindowStack.clear();
    }

    void frameLooksAsDesigned()
    {
        CustomWindow frame(nullptr, true);
        QVERIFY(frame.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(frame.styleSheet().contains(QStringLiteral("#titleBar")));
        QCOMPARE(frame.windowTitle(), QStringLiteral("MainWindow"));
        // A new frame carries the restore picture before any mode is set; setButtonMode(6) is what
        // brings the maximise picture.
        QCOMPARE(iconImage(part<QPushButton>(frame, "pbMax")->icon()), resourceIcon("app_rest.png"));
        QCOMPARE(iconImage(part<QPushButton>(frame, "pbMin")->icon()), resourceIcon("app_min.png"));
        QCOMPARE(part<QWidget>(frame, "titleBar")->maximumHeight(), 40);
        // An icon whose file cannot be found renders to a null image, so this shows that the
        // picture is among the resources.
        QVERIFY(!resourceIcon("app_icon.png").isNull());
    }

    void tabletTitleBar_data()
    {
        QTest::addColumn<int>("toolsSize");
        QTest::addColumn<int>("titleHeight");
        QTest::addColumn<int>("closeSize");
        // The two rows sit on either side of the limit: 127 keeps the 40 px bar and close button,
        // 128 gives a bar of 100 and a button of 70.
        QTest::newRow("ordinary tools") << 127 << 40 << 40;
        QTest::newRow("large tools") << 128 << 100 << 70;
    }
    void tabletTitleBar()
    {
        QFETCH(int, toolsSize);
        QFETCH(int, titleHeight);
        QFETCH(int, closeSize);
        // Must come before the frame is built, so that the title bar is set up with these values.
        setTablet(true, toolsSize);
        CustomWindow frame(nullptr, true);
        // The frame is not shown in this test, so isVisible would be false for any child; isHidden
        // tells whether the button itself was hidden.
        QVERIFY(part<QPushButton>(frame, "pbMax")->isHidden());
        QCOMPARE(part<QWidget>(frame, "titleBar")->maximumHeight(), titleHeight);
        QCOMPARE(part<QPushButton>(frame, "pbClose")->maximumSize(), QSize(closeSize, closeSize));
    }

    void dragStartsOnlyBeyondTheBorderZone_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("moves");
        // The frame is 523 wide; the title bar spans its width and is 40 high.
        QTest::newRow("x = 4") << QPoint(4, 10) << int(Qt::LeftButton) << false << false;
        QTest::newRow("y = 4") << QPoint(10, 4) << int(Qt::LeftButton) << false << false;
        // Both coordinates have to reach 5. In the rows above, a 4 in either one is enough to stop
        // the drag.
        QTest::newRow("x = 5, y = 5") << QPoint(5, 5) << int(Qt::LeftButton) << false << true;
        // With a width of 523 and a height of 40, the last pixel is 522, 39; the next row starts
        // one pixel lower, at y = 40, and must not drag.
        QTest::newRow("last title-bar pixel") << QPoint(522, 39) << int(Qt::LeftButton) << false << true;
        QTest::newRow("below the title bar") << QPoint(10, 40) << int(Qt::LeftButton) << false << false;
        QTest::newRow("right button") << QPoint(10, 10) << int(Qt::RightButton) << false << false;
        QTest::newRow("tablet mode") << QPoint(10, 10) << int(Qt::LeftButton) << true << false;
    }
    void dragStartsOnlyBeyondTheBorderZone()
    {
        QFETCH(QPoint, press);
        QFETCH(int, button);
        QFETCH(bool, tablet);
        QFETCH(bool, moves);
        CustomWindow frame(nullptr, true);
        frame.setGeometry(100, 100, 523, 221);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Guards the data rows: if the bar were narrower, the press at x = 522 would miss it and
        // test something else.
        QCOMPARE(part<QWidget>(frame, "titleBar")->width(), 523);
        // Tablet mode is switched on after the frame is built and shown, so the frame must look at
        // the preference during the drag itself, not just at construction.
        setTablet(tablet);
        // Read after the window is exposed, since the window system may have placed it elsewhere
        // than asked.
        const QPoint before = frame.pos();
        pressAndDrag(frame, press, Qt::MouseButton(button));
        QCOMPARE(frame.pos(), moves ? before + QPoint(100, 50) : before);
    }

    void buttonModes_data()
    {
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<QString>("hidden"); // m menu, n minimise, x maximise, c close
        QTest::newRow("0") << QList<int>{0} << "mnxc";
        QTest::newRow("1") << QList<int>{1} << "mnx";
        QTest::newRow("2") << QList<int>{2} << "m";
        QTest::newRow("3") << QList<int>{3} << "nx";
        QTest::newRow("5") << QList<int>{5} << "x";
        QTest::newRow("6") << QList<int>{6} << "n";
        // Mode 2 on its own hides the menu icon and shows nothing, so the three buttons hidden by
        // mode 0 stay hidden.
        QTest::newRow("2 after 0 hides only") << QList<int>{0, 2} << "mnxc";
        // Mode 7 brings back all four widgets after mode 0. The next two rows expect the same of
        // -1 and 99, numbers outside the range of the other modes.
        QTest::newRow("7 after 0") << QList<int>{0, 7} << "";
        QTest::newRow("-1 after 0") << QList<int>{0, -1} << "";
        QTest::newRow("99 after 0") << QList<int>{0, 99} << "";
    }
    void buttonModes()
    {
        QFETCH(QList<int>, modes);
        QFETCH(QString, hidden);
        CustomWindow frame(nullptr, true);
        // The modes are applied in turn to one frame, because the result may depend on what an
        // earlier mode left hidden.
        for (int mode : modes)
            frame.setButtonMode(mode);
        // Letters are added in the fixed order m, n, x, c, so the expected strings must be written
        // in that order, as in "mnx".
        QString shownHidden;
        if (part<QToolButton>(frame, "tbMenu")->isHidden())
            shownHidden += QLatin1Char('m');
        if (part<QPushButton>(frame, "pbMin")->isHidden())
            shownHidden += QLatin1Char('n');
        if (part<QPushButton>(frame, "pbMax")->isHidden())
            shownHidden += QLatin1Char('x');
        if (part<QPushButton>(frame, "pbClose")->isHidden())
            shownHidden += QLatin1Char('c');
        QCOMPARE(shownHidden, hidden);
        // The title label stays, whichever mode is set.
        QVERIFY(!part<QLabel>(frame, "LTitle")->isHidden());
    }

    void modeSixShowsTheMaximiseIcon()
    {
        CustomWindow frame(nullptr, true);
        frame.setButtonMode(6);
        QCOMPARE(iconImage(part<QPushButton>(frame, "pbMax")->icon()), resourceIcon("app_max.png"));
    }

    void maximiseTogglesStateAndIcon()
    {
        CustomWindow frame(nullptr, true);
        // Starts from the maximise picture, so that both changes of the icon can be seen.
        frame.setButtonMode(6);
        frame.show();
        auto *max = part<QPushButton>(frame, "pbMax");
        max->click();
        QVERIFY(frame.isMaximized());
        QCOMPARE(iconImage(max->icon()), resourceIcon("app_rest.png"));
        max->click();
        QVERIFY(!frame.isMaximized());
        QCOMPARE(iconImage(max->icon()), resourceIcon("app_max.png"));
    }

    void doubleClick_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("effect");
        QTest::newRow("menu icon") << "menu" << 7 << "closes";
        QTest::newRow("menu icon's column before its right edge") << "menuInner" << 7 << "closes";
        // QRect::right() is the last column inside the rectangle, not the one after it. For an
        // icon at 0 with width 40 it is 39: column 38 still closes the frame, column 39 already
        // counts as title bar. The bottom edge works the same way.
        QTest::newRow("menu icon's right edge") << "menuRight" << 7 << "maximises";
        QTest::newRow("menu icon's bottom edge") << "menuBottom" << 7 << "maximises";
        QTest::newRow("title bar") << "title" << 7 << "maximises";
        QTest::newRow("title bar, full-screen mode") << "title" << 4 << "nothing";
        QTest::newRow("below the title bar") << "below" << 7 << "nothing";
    }
    void doubleClick()
    {
        QFETCH(QString, where);
        QFETCH(int, mode);
        QFETCH(QString, effect);
        CustomWindow frame(nullptr, true);
        frame.resize(523, 221);
        frame.setButtonMode(mode);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Compared again at the end, so that a double-click may neither enter nor leave full
        // screen.
        const bool fullScreen = frame.isFullScreen();
        // The menu icon's geometry as it reports it, compared with frame points.
        const QRect menu = part<QToolButton>(frame, "tbMenu")->geometry();
        QPoint p;
        if (where == QLatin1String("menu"))
            p = menu.center();
        else if (where == QLatin1String("menuInner"))
            p = QPoint(menu.right() - 1, menu.bottom() - 1);
        else if (where == QLatin1String("menuRight"))
            p = QPoint(menu.right(), menu.center().y());
        else if (where == QLatin1String("menuBottom"))
            p = QPoint(menu.center().x(), menu.bottom());
        else if (where == QLatin1String("title"))
            p = QPoint(250, 20);
        else
            p = QPoint(250, 100);
        // Through the window, as a user's double-click comes: to the widget under
        // the pointer first (the menu icon is one).
        QTest::mouseDClick(frame.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);

        QString seen = QStringLiteral("nothing");
        // Visibility comes first, because the maximised state does not tell whether the frame is
        // still open.
        if (!frame.isVisible())
            seen = QStringLiteral("closes");
        else if (frame.isMaximized())
            seen = QStringLiteral("maximises");
        QCOMPARE(seen, effect);
        QCOMPARE(frame.isFullScreen(), fullScreen);
    }

    void contentResultEndsExec_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("result");
        QTest::newRow("accepts") << true << 1;
        QTest::newRow("rejects") << false << 0;
    }
    void contentResultEndsExec()
    {
        QFETCH(bool, accept);
        QFETCH(int, result);
        CustomWindow frame(nullptr, true);
        QDialog content;
        frame.setContent(&content, QStringLiteral("Obsah"));
        // Fires once exec runs its event loop. Capturing by reference is fine, as exec returns
        // before the locals go away.
        QTimer::singleShot(0, &content, [&] {
            if (accept)
                content.accept();
            else
                content.reject();
        });
        // The frame passes on the dialog's own result, 1 for accept and 0 for reject.
        QCOMPARE(frame.exec(), result);
        QCOMPARE(part<QLabel>(frame, "LTitle")->text(), QStringLiteral("Obsah"));
        // The dialog is placed inside the frame's central widget and no longer stands as a window
        // of its own.
        QCOMPARE(content.parentWidget(), part<QWidget>(frame, "centralWidget"));
        content.setParent(nullptr);
    }

    // The content is asked before the frame ends: a content that refuses to
    // close (unsaved changes kept) keeps the frame open; one that closes has
    // closed by the time the frame's run returns its rejection.
    void closeRequestAsksTheContentFirst()
    {
        CustomWindow frame(nullptr, true);
        CustomwindowRefusingDialog content;
        frame.setContent(&content, QString());
        QTimer::singleShot(0, &frame, [&] {
            // The first request is refused, and the state is checked while exec is still running.
            // After refuse is cleared, the second request closes the content and ends exec with 0.
            frame.close();
            QVERIFY(frame.isVisible());
            QVERIFY(!content.isHidden());
            content.refuse = false;
            frame.close();
        });
        const int result = frame.exec();
        QCOMPARE(result, 0);
        // Two requests to the frame give exactly two questions to the content, the refused one
        // included.
        QCOMPARE(content.asked, 2);
        QVERIFY(content.isHidden());
        content.setParent(nullptr);
    }

    void closeRequestGoesToTheWindowAbove()
    {
        CustomWindow frame(nullptr, true);
        QDialog content;
        frame.setContent(&content, QString());
        frame.show();
        QWidget above;
        above.show();
        // The later entry counts as the upper window, so a request to close the frame goes to the
        // widget listed after it.
        zt::OpenWindowStack << &frame << &above;
        frame.close();
        // Lets a close that was posted to the event queue arrive before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!above.isVisible());
        QVERIFY(!content.isHidden());
        content.setParent(nullptr);
    }

    void ctrlQClosesTheFrame()
    {
        CustomWindow frame(nullptr, true);
        QDialog content;
        frame.setContent(&content, QString());
        QTimer::singleShot(0, &frame, [&] {
            // The action is found by its shortcut and triggered directly, so the test does not
            // depend on keyboard focus.
            for (QAction *a : frame.actions()) {
                if (a->shortcut() == QKeySequence(QStringLiteral("Ctrl+Q")))
                    a->trigger();
            }
        });
        QCOMPARE(frame.exec(), 0);
        content.setParent(nullptr);
    }

    void stayOnTopFollowsTheContent_data()
    {
        QTest::addColumn<bool>("contentOnTop");
        QTest::newRow("content stays on top") << true;
        QTest::newRow("plain content") << false;
    }
    void stayOnTopFollowsTheContent()
    {
        QFETCH(bool, contentOnTop);
        CustomWindow frame(nullptr, true);
        const Qt::WindowFlags before = frame.windowFlags();
        QDialog content(nullptr, contentOnTop ? Qt::Dialog | Qt::WindowStaysOnTopHint : Qt::Dialog);
        frame.setContent(&content, QString());
        // The whole set of flags is compared, so setting the content may add the stay-on-top hint
        // but change nothing else.
        QCOMPARE(frame.windowFlags(), contentOnTop ? before | Qt::WindowStaysOnTopHint : before);
        content.setParent(nullptr);
    }

    void setAllVisibleTouchesOnlyListedFrames()
    {
        // The second constructor argument decides: frames built with false are reached by
        // setAllVisible, the one built with true is not.
        auto *listed = new CustomWindow(nullptr, false);
        CustomWindow modal(nullptr, true);
        auto *gone = new CustomWindow(nullptr, false);
        listed->show();
        modal.show();
        delete gone;

        // One listed frame has already been deleted, so its destructor must have taken it off the
        // list, or this call would use a dangling pointer. The deletion before the last call
        // checks the same for a frame that had been shown.
        CustomWindow::setAllVisible(false);
        QVERIFY(!listed->isVisible());
        QVERIFY(modal.isVisible());
        CustomWindow::setAllVisible(true);
        QVERIFY(listed->isVisible());
        delete listed;
        CustomWindow::setAllVisible(false);
        QVERIFY(modal.isVisible());
    }
};

ZT_TEST_MAIN(TestCustomWindow)
#include "tst_customwindow.moc"
