/*
 * Checks the helpers that keep modal dialogs above windows with the stay-on-top hint. A suspension
 * takes the hint from visible windows and marks them under an id, and resuming that id gives it
 * back, while OpenWindowStack holds the dialogs or frames now running. A modal call blocks in its
 * own event loop, so the code that inspects and closes the dialog must be set up beforehand, as a
 * ModalAnswerer or a timer. The tablet preference, the stack and the top-level windows are shared
 * by all tests, and init() and cleanup() reset them.
 */
#include "support/servertextprobe.h"
#include "support/testenv.h"

#include "common/dialogs/customwindow.h"
#include "config/prefs.h"
#include "common/dialogs/modaldialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QWindow>

using zt::test::ModalAnswerer;

namespace {

// Name of the dynamic property that marks a suspended window, for example
// "StaysOnTopHintCanceled5" for id 5. With the id in the name, each suspension finds its own
// windows again.
QByteArray markName(quint64 id)
{
    return "StaysOnTopHintCanceled" + QByteArray::number(id);
}

// A visible top-level window; with onTop it carries the stay-on-top hint.
QWidget *newTopLevel(bool onTop)
{
    // The flags are set before show(), because changing them on a visible widget hides it. Showing
    // also creates the window handle that hasHint() and the property checks need. The caller does
    // not delete the widget, cleanup() does.
    auto *w = new QWidget;
    w->setWindowFlags(Qt::Window | (onTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
    w->resize(50, 50);
    w->show();
    return w;
}

bool hasHint(QWidget *w)
{
    // Reads the flag from the window handle, the object that also carries the marks. The handle is
    // null until the widget has been shown.
    return w->windowHandle()->flags() & Qt::WindowStaysOnTopHint;
}

// Tablet mode changes how dialogs run: nested ones get the top of the stack as parent and
// execModalDialog() puts them in a frame, while on the desktop the dialog itself is pushed.
void setTablet(bool on)
{
    zt::prefs().flagValues.set(zt::PrefTabletOpt, on);
}

} // namespace

class TestModalDialogs : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so a test starts in desktop mode with an empty
    // stack.
    void init()
    {
        setTablet(false);
        zt::OpenWindowStack.clear();
    }
    void cleanup()
    {
        // Deleting one window can delete others that are its children. The QPointers turn null in
        // that case, and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        setTablet(false);
        // Some tests push local widgets, which are gone once the test returns, so their entries
        // must not outlive it.
        zt::OpenWindowStack.clear();
    }

    void suspendWithoutStayOnTopWindowChangesNothing()
    {
        QWidget *plain = newTopLevel(false);
        // A hidden window does not count although it has the hint, so nothing is changed and the
        // id is 0.
        QWidget *hiddenOnTop = newTopLevel(true);
        hiddenOnTop->hide();

        QCOMPARE(zt::suspendStayOnTop(), quint64(0));
        QVERIFY(plain->windowHandle()->dynamicPropertyNames().isEmpty());
        QVERIFY(hiddenOnTop->windowHandle()->dynamicPropertyNames().isEmpty());
        QVERIFY(hasHint(hiddenOnTop));

        const Qt::WindowFlags flags = plain->windowHandle()->flags();
        // Id 0 stands for "nothing suspended", so callers can pass it on without a check and no
        // window changes.
        zt::resumeStayOnTop(0);
        QCOMPARE(plain->windowHandle()->flags(), flags);
    }

    void suspendMarksAndResumeRestores()
    {
        QWidget *onTop = newTopLevel(true);
        QWidget *plain = newTopLevel(false);
        // The times taken before and after bracket the call, since the exact millisecond inside
        // the id cannot be known.
        const qint64 msBefore = QDateTime::currentMSecsSinceEpoch();
        const quint64 id = zt::suspendStayOnTop();
        const qint64 msAfter = QDateTime::currentMSecsSinceEpoch();

        QVERIFY(id != 0);
        QVERIFY((id & 0xFFFFFFu) != 0);
        // The bits above the counter are the time in milliseconds (its low 40 bits).
        const quint64 mask40 = (quint64(1) << 40) - 1;
        // An id is 64 bits: 24 for the counter below 40 for the time, so counter 5 at time t gives
        // (t << 24) | 5. Current times exceed 2^40, 1099511627776, so the measured values need the
        // same mask before they are compared.
        QVERIFY((id >> 24) >= (quint64(msBefore) & mask40));
        QVERIFY((id >> 24) <= (quint64(msAfter) & mask40));

        QVERIFY(!hasHint(onTop));
        // The mark sits on the window handle with value 1. The window without the hint gets no
        // property at all, which is how resuming knows to leave it alone.
        QCOMPARE(onTop->windowHandle()->property(markName(id)).toInt(), 1);
        QVERIFY(plain->windowHandle()->dynamicPropertyNames().isEmpty());

        zt::resumeStayOnTop(id);
        QVERIFY(hasHint(onTop));
        QVERIFY(!onTop->windowHandle()->property(markName(id)).isValid());
        QVERIFY(!hasHint(plain));
    }

    void callCounterAdvancesOnlyWhenAWindowChanged()
    {
        QWidget *onTop = newTopLevel(true);
        const quint64 first = zt::suspendStayOnTop();
        zt::resumeStayOnTop(first);
        onTop->hide();
        // A call that finds no visible window with the hint uses up no number: if the first id
        // ended in 7, this one is 0 and the next ends in 8.
        QCOMPARE(zt::suspendStayOnTop(), quint64(0));
        onTop->show();
        const quint64 second = zt::suspendStayOnTop();
        zt::resumeStayOnTop(second);
        QCOMPARE(second & 0xFFFFFFu, (first & 0xFFFFFFu) + 1);
    }

    void nestedSuspensionsRestoreTheirOwnWindows()
    {
        // This window loses its hint to the outer suspension, so the inner one no longer sees it
        // as on top and must not mark it a second time.
        QWidget *outerWindow = newTopLevel(true);
        const quint64 outer = zt::suspendStayOnTop();
        // A frame that gains the hint while the outer dialog runs.
        QWidget *innerWindow = newTopLevel(true);
        const quint64 inner = zt::suspendStayOnTop();
        QVERIFY(inner != 0 && inner != outer);
        QVERIFY(!hasHint(outerWindow));
        QVERIFY(!hasHint(innerWindow));
        QVERIFY(!outerWindow->windowHandle()->property(markName(inner)).isValid());

        // Resuming the outer id first leaves the inner mark in place.
        zt::resumeStayOnTop(outer);
        QVERIFY(hasHint(outerWindow));
        QVERIFY(!hasHint(innerWindow));
        QCOMPARE(innerWindow->windowHandle()->property(markName(inner)).toInt(), 1);

        zt::resumeStayOnTop(inner);
        QVERIFY(hasHint(innerWindow));
        QVERIFY(!innerWindow->windowHandle()->property(markName(inner)).isValid());
    }

    void resumeOfHiddenOrRehintedWindowOnlyDropsTheMark()
    {
        QWidget *hiddenLater = newTopLevel(true);
        QWidget *rehinted = newTopLevel(true);
        const quint64 id = zt::suspendStayOnTop();
        // Both windows change during the suspension: one is hidden, the other gets the hint back
        // from elsewhere. Resuming removes both marks, but must neither show the first nor give it
        // the hint, and leaves the second as it is.
        hiddenLater->hide();
        QWindow *again = rehinted->windowHandle();
        again->setFlags(again->flags() | Qt::WindowStaysOnTopHint);

        zt::resumeStayOnTop(id);
        QVERIFY(!hiddenLater->windowHandle()->property(markName(id)).isValid());
        QVERIFY(!hasHint(hiddenLater));
        QVERIFY(!hiddenLater->isVisible());
        QVERIFY(!again->property(markName(id)).isValid());
        QVERIFY(hasHint(rehinted));
    }

    void dialogParentWindowFollowsTabletMode_data()
    {
        // Only tablet mode together with a filled stack gives a parent. The other three
        // combinations expect null.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("stackFilled");
        QTest::addColumn<bool>("expectTop");
        QTest::newRow("desktop, empty stack") << false << false << false;
        QTest::newRow("desktop, stack in use") << false << true << false;
        QTest::newRow("tablet, empty stack") << true << false << false;
        QTest::newRow("tablet, stack in use") << true << true << true;
    }
    void dialogParentWindowFollowsTabletMode()
    {
        QFETCH(bool, tablet);
        QFETCH(bool, stackFilled);
        QFETCH(bool, expectTop);
        QWidget below;
        QWidget top;
        setTablet(tablet);
        // The last entry pushed is the top, so "below" must not be returned.
        if (stackFilled)
            zt::OpenWindowStack << &below << &top;
        QCOMPARE(zt::dialogParentWindow(), expectTop ? &top : nullptr);
    }

    void topWindowAbove_data()
    {
        QTest::addColumn<int>("stackSize");
        // The answer is the last entry of the stack, not the next one up: asking for index 0 of
        // three expects index 2. For the top itself, a window outside the stack or an empty stack
        // it is null.
        QTest::addColumn<int>("asked"); // index into the stack, -1 for a window not in it
        QTest::addColumn<bool>("expectTop");
        QTest::newRow("first of three") << 3 << 0 << true;
        QTest::newRow("middle of three") << 3 << 1 << true;
        QTest::newRow("the top itself") << 3 << 2 << false;
        QTest::newRow("not in the stack") << 3 << -1 << false;
        QTest::newRow("only entry") << 1 << 0 << false;
        QTest::newRow("empty stack") << 0 << -1 << false;
    }
    void topWindowAbove()
    {
        QFETCH(int, stackSize);
        QFETCH(int, asked);
        QFETCH(bool, expectTop);
        QWidget windows[3];
        QWidget outsider;
        for (int i = 0; i < stackSize; ++i)
            zt::OpenWindowStack << &windows[i];
        QWidget *window = asked < 0 ? &outsider : &windows[asked];
        // The index is evaluated only in rows that expect a window, so the empty stack never reads
        // windows[-1].
        QCOMPARE(zt::topWindowAbove(window), expectTop ? &windows[stackSize - 1] : nullptr);
    }

    void execInCustomWindowRunsDialogInFrame_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("result");
        QTest::newRow("accepted") << true << 1;
        QTest::newRow("rejected") << false << 0;
    }
    void execInCustomWindowRunsDialogInFrame()
    {
        QFETCH(bool, accept);
        QFETCH(int, result);
        QWidget *onTop = newTopLevel(true);
        // The dialog has no parent and stays the test's own: execInCustomWindow() only borrows it
        // and the test deletes it at the end.
        auto *dialog = new QDialog;
        dialog->setWindowTitle(QStringLiteral("Vložit obrázek"));
        QPointer<QWidget> frameSeen;
        bool frameOnTop = false;
        bool onTopSuspended = false;
        QString titleShown;
        int stackDuring = -1;
        // Findings go into variables and are compared after the run. A failed QCOMPARE in here
        // would leave only the callback, with the dialog still open and exec waiting.
        ModalAnswerer answerer([&](QWidget *modal) {
            stackDuring = zt::OpenWindowStack.size();
            frameSeen = modal;
            auto *frame = qobject_cast<CustomWindow *>(modal);
            // If the modal window is not the expected frame, the values keep their defaults and
            // the checks after the run fail.
            if (frame && frame->content() == dialog && zt::OpenWindowStack.last() == frame) {
                frameOnTop = frame->windowFlags() & Qt::WindowStaysOnTopHint;
                auto *title = frame->findChild<QLabel *>(QStringLiteral("LTitle"));
                titleShown = title ? title->text() : QString();
            }
            onTopSuspended = !hasHint(onTop);
            // One of the two must be called on each path, since the modal loop ends only when the
            // dialog closes.
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        QCOMPARE(zt::execInCustomWindow(dialog), result);

        // One entry means that the frame alone is pushed, not the frame and the dialog both.
        QCOMPARE(stackDuring, 1);
        QVERIFY(frameOnTop);
        QCOMPARE(titleShown, QStringLiteral("Vložit obrázek"));
        QVERIFY(onTopSuspended);
        QVERIFY(hasHint(onTop));
        QVERIFY(zt::OpenWindowStack.isEmpty());
        // The frame is gone once the call returns. The dialog must have been taken out of it
        // first, or it would have been destroyed along with it as a child.
        QVERIFY(frameSeen.isNull());
        QCOMPARE(dialog->parentWidget(), nullptr);
        delete dialog;
    }

    void nestedTabletDialogGetsTheOuterFrameAsParent()
    {
        setTablet(true);
        auto *outer = new QDialog;
        auto *inner = new QDialog;
        QWidget *parentFrameContent = nullptr;
        bool innerFrameIsWindow = false;
        int stackInside = -1;
        int innerResult = -1;
        // Each timer fires in the event loop of the dialog it waits for. The outer loop starts the
        // first, which opens the inner dialog; the inner loop starts the second, which looks
        // around and accepts. Control then unwinds: the inner call returns 1, the outer dialog is
        // rejected and returns 0.
        QTimer::singleShot(0, outer, [&] {
            QTimer::singleShot(0, inner, [&] {
                stackInside = zt::OpenWindowStack.size();
                QWidget *w = inner->parentWidget();
                // The dialog may sit several levels deep in its frame, so the walk goes up until
                // it meets the frame or runs out of parents.
                while (w && !qobject_cast<CustomWindow *>(w))
                    w = w->parentWidget();
                // A window of its own over the outer frame: as a child of it
                // the modal frame would block its own input.
                innerFrameIsWindow = w && w->isWindow();
                // The inner frame's parent has to be the outer frame, recognised by its content
                // being the outer dialog.
                auto *parentFrame = w ? qobject_cast<CustomWindow *>(w->parentWidget()) : nullptr;
                parentFrameContent = parentFrame ? parentFrame->content() : nullptr;
                inner->accept();
            });
            innerResult = zt::execModalDialog(inner);
            outer->reject();
        });
        QCOMPARE(zt::execModalDialog(outer), 0);
        QCOMPARE(innerResult, 1);
        QCOMPARE(stackInside, 2);
        QCOMPARE(parentFrameContent, outer);
        QVERIFY(innerFrameIsWindow);
        QVERIFY(zt::OpenWindowStack.isEmpty());
        delete inner;
        delete outer;
    }

    void desktopModalRunPushesTheDialogItself()
    {
        // The same promises as for the frame, in desktop mode: the dialog itself is the stack's
        // entry, and other windows lose their hint only while it runs.
        QWidget *onTop = newTopLevel(true);
        auto *dialog = new QDialog;
        QWidget *topDuring = nullptr;
        bool suspended = false;
        ModalAnswerer answerer([&](QWidget *modal) {
            topDuring = zt::OpenWindowStack.isEmpty() ? nullptr : zt::OpenWindowStack.last();
            suspended = !hasHint(onTop);
            static_cast<QDialog *>(modal)->accept();
        });
        QCOMPARE(zt::execModalDialog(dialog), 1);
        QCOMPARE(topDuring, dialog);
        QVERIFY(suspended);
        QVERIFY(hasHint(onTop));
        QVERIFY(zt::OpenWindowStack.isEmpty());
        delete dialog;
    }

    void wrappersSuspendAndReturnQtResult()
    {
        QWidget *onTop = newTopLevel(true);
        bool suspendedEveryTime = true;
        // Wraps an answer so that it first notes whether the hint was suspended. The act is
        // captured by value because it must outlive this call, while the result is shared by
        // reference, so one missed suspension shows in the final check.
        auto answer = [&](std::function<void(QWidget *)> act) {
            return new ModalAnswerer([&suspendedEveryTime, onTop, act](QWidget *modal) {
                suspendedEveryTime = suspendedEveryTime && !hasHint(onTop);
                act(modal);
            });
        };
        auto input = [](QWidget *m) { return qobject_cast<QInputDialog *>(m); };

        // The answerer must exist before the modal call blocks. Each reset() below swaps in the
        // answer for the next dialog.
        std::unique_ptr<ModalAnswerer> a(answer(zt::test::clickButton(QMessageBox::No)));
        QCOMPARE(zt::modalQuestion(nullptr, QStringLiteral("Otázka"), QStringLiteral("Smazat?")), QMessageBox::No);
        QCOMPARE(a->titles(), QStringList{QStringLiteral("Otázka")});
        QVERIFY(hasHint(onTop));

        a.reset(answer(zt::test::clickButton(QMessageBox::Ok)));
        QCOMPARE(zt::modalCritical(nullptr, QStringLiteral("Chyba"), QStringLiteral("x")), QMessageBox::Ok);
        a.reset(answer(zt::test::clickButton(QMessageBox::Ok)));
        QCOMPARE(zt::modalInformation(nullptr, QStringLiteral("Info"), QStringLiteral("x")), QMessageBox::Ok);
        a.reset(answer(zt::test::clickButton(QMessageBox::Cancel)));
        QCOMPARE(zt::modalWarning(nullptr, QStringLiteral("Pozor"), QStringLiteral("x"),
                                  QMessageBox::Ok | QMessageBox::Cancel),
                 QMessageBox::Cancel);

        bool ok = false;
        a.reset(answer([&](QWidget *m) { input(m)->setIntValue(42); input(m)->accept(); }));
        QCOMPARE(zt::modalGetInt(nullptr, QStringLiteral("Počet"), QStringLiteral("n"), 1, 0, 100, 1, &ok), 42);
        QVERIFY(ok);
        // ok is still true from the accepted dialog, so false here shows that a rejected one
        // writes it.
        a.reset(answer([&](QWidget *m) { input(m)->reject(); }));
        zt::modalGetInt(nullptr, QStringLiteral("Počet"), QStringLiteral("n"), 1, 0, 100, 1, &ok);
        QVERIFY(!ok);

        a.reset(answer([&](QWidget *m) { input(m)->setDoubleValue(1.5); input(m)->accept(); }));
        QCOMPARE(zt::modalGetDouble(nullptr, QStringLiteral("Rychlost"), QStringLiteral("v"), 1.0, 0.1, 10.0, 1, &ok), 1.5);
        QVERIFY(ok);

        a.reset(answer([&](QWidget *m) { input(m)->setTextValue(QStringLiteral("b")); input(m)->accept(); }));
        // The list starts at index 0, "a", so the returned "b" can only come from the answer.
        QCOMPARE(zt::modalGetItem(nullptr, QStringLiteral("Výběr"), QStringLiteral("i"),
                                  {QStringLiteral("a"), QStringLiteral("b")}, 0, false, &ok),
                 QStringLiteral("b"));
        QVERIFY(ok);

        a.reset(answer([&](QWidget *m) { input(m)->setTextValue(QStringLiteral("Název")); input(m)->accept(); }));
        QCOMPARE(zt::modalGetText(nullptr, QStringLiteral("Text"), QStringLiteral("t"), QLineEdit::Normal,
                                  QString(), &ok),
                 QStringLiteral("Název"));
        QVERIFY(ok);

        a.reset(answer([](QWidget *m) {
            auto *d = qobject_cast<QColorDialog *>(m);
            d->setCurrentColor(QColor(10, 20, 30));
            d->accept();
        }));
        QCOMPARE(zt::modalGetColor(Qt::white, nullptr, QStringLiteral("Barva")), QColor(10, 20, 30));
        a.reset(answer([](QWidget *m) { static_cast<QDialog *>(m)->reject(); }));
        // A rejected colour dialog is reported as an invalid colour, not as the initial white.
        QVERIFY(!zt::modalGetColor(Qt::white, nullptr, QStringLiteral("Barva")).isValid());
        a.reset();

        QVERIFY(suspendedEveryTime);
        QVERIFY(hasHint(onTop));
    }

    void closeOtherListPanelsClosesOuterWindows()
    {
        QWidget *loose = newTopLevel(false);
        QWidget *container = newTopLevel(false);
        // This panel is a child, so closing it alone would leave its container on screen. Its
        // whole top-level window has to go.
        auto *held = new QWidget(container);
        QWidget *shown = newTopLevel(false);
        zt::OpenListPanels = {loose, held, shown};

        zt::closeOtherListPanels(shown);
        QVERIFY(!loose->isVisible());
        QVERIFY(!container->isVisible());
        QVERIFY(shown->isVisible());
        // cleanup() deletes the widgets but does not touch this list, so the test empties it
        // itself.
        zt::OpenListPanels.clear();
    }

    // A server's text in a message box or a tool tip shows as typed and reads
    // no picture; the same text as a program's own message would (the probe's
    // proof that it counts).
    void serverTextShowsAsTyped()
    {
        zt::test::ServerTextProbe probe;
        QVERIFY(probe.isValid());
        {
            // The control run: an ordinary message treats the text as rich and opens the picture.
            // Without it, an unchanged count further down would prove nothing.
            zt::test::ModalAnswerer answerer(probe.answer());
            zt::modalCritical(nullptr, QStringLiteral("Chyba"), probe.text());
            QCOMPARE(answerer.answered(), 1);
        }
        QVERIFY(probe.pictureOpens() > 0);
        const int before = probe.pictureOpens();
        {
            zt::test::ModalAnswerer answerer(probe.answer());
            // One answerer serves both boxes, hence the count of 2 below.
            answerer.setRepeat(true);
            QCOMPARE(zt::modalServerText(nullptr, QStringLiteral("Chyba"), probe.text()), QMessageBox::Ok);
            QCOMPARE(zt::modalServerText(nullptr, QStringLiteral("Chyba"), probe.text(), QMessageBox::Warning,
                                         QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel),
                     QMessageBox::Yes);
            QCOMPARE(answerer.answered(), 2);
        }
        // The first recorded entry belongs to the control run and is skipped. The two that follow
        // must hold the text unaltered and in plain format.
        QCOMPARE(probe.texts.mid(1), (QStringList{probe.text(), probe.text()}));
        QCOMPARE(probe.formats.mid(1), (QList<int>{int(Qt::PlainText), int(Qt::PlainText)}));

        QTextDocument tip;
        tip.setHtml(zt::plainTextToolTip(probe.text()));
        QCOMPARE(tip.toPlainText(), probe.text());
        // Asking for the size forces the layout of the document, the point at which a picture
        // would be loaded. The count is compared only after that.
        QVERIFY(tip.size().height() > 0);
        QCOMPARE(probe.pictureOpens(), before);
        // An empty text stays empty instead of becoming bare markup, so that Qt shows no tool tip
        // for it.
        QVERIFY(zt::plainTextToolTip(QString()).isEmpty());
    }
};

ZT_TEST_MAIN(TestModalDialogs)
#include "tst_modaldialogs.moc"
