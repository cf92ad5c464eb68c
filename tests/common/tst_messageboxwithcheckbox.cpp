/*
 * Tests two message boxes, one with a check box and one whose text scrolls, both built from a mask
 * of standard buttons. Some tests construct a box and inspect its children without running it;
 * others call the static runners, which block until a ModalAnswerer callback closes the window.
 * They cover the order and focus of buttons, the returned button, the check box state written back
 * to the caller, custom buttons and the size on screen. Preferences are shared by the tests, so
 * the one that changes a flag sets it back.
 */
#include "support/testenv.h"

#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using zt::MessageBoxWithCheckBox;
using zt::MessageBoxWithSB;
using zt::test::ModalAnswerer;

namespace {

// Left unsorted on purpose: findChildren follows the order of the object tree, and the tests
// compare that order.
QStringList captions(QDialog *box)
{
    QStringList out;
    for (QPushButton *b : box->findChildren<QPushButton *>())
        out << b->text();
    return out;
}

// Gives null when no caption matches. The callers here click the result directly, so they must ask
// for a caption that the box has.
QPushButton *buttonWithText(QDialog *box, const QString &text)
{
    for (QPushButton *b : box->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// How the program's callers silence a warning: shown only while the flag is off,
// a ticked box switches the flag on.
bool warnUnlessSuppressed(int flag)
{
    if (zt::prefs().flag(flag))
        return false;
    // Passed in as the starting state and written back by the box. An unticked box leaves the
    // preference untouched, so the warning comes again next time.
    bool checked = false;
    MessageBoxWithCheckBox::warning(&checked, QStringLiteral("Toto upozornění už příště nezobrazovat"), nullptr,
                                    QStringLiteral("Upozornění"),
                                    QStringLiteral("Pozor! Vybarvení objektů cizích uživatelů nebude uloženo."),
                                    QMessageBox::Ok);
    if (checked)
        zt::prefs().setFlag(flag, true);
    // True means that the warning was shown, whatever was done with the check box.
    return true;
}

// A receiver for a custom button. It needs Q_OBJECT and a declared slot, because the button is
// connected by the name that SLOT() produces.
class SlotRecorder : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void showDetails() { calls << QStringLiteral("details"); }
};

} // namespace

class TestMessageBoxWithCheckBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Cleared before loading, so that the preferences in memory hold nothing left over from an
        // earlier run.
        zt::test::TestEnv::clearSettings();
        zt::prefs().load();
    }

    void buttonsInFixedOrder_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("expected");
        // The mask is a set of bits and carries no order. The boxes impose their own: Yes, OK, No,
        // Cancel.
        QTest::newRow("all four") << int(QMessageBox::Cancel | QMessageBox::No | QMessageBox::Ok | QMessageBox::Yes)
                                  << QStringList{"Ano", "OK", "Ne", "Storno"};
        QTest::newRow("cancel and yes") << int(QMessageBox::Cancel | QMessageBox::Yes) << QStringList{"Ano", "Storno"};
        // Save and Abort are valid standard buttons of Qt, yet these boxes make none for them and
        // raise no error.
        QTest::newRow("other bits make nothing") << int(QMessageBox::Save | QMessageBox::Ok | QMessageBox::Abort)
                                                 << QStringList{"OK"};
        QTest::newRow("none") << 0 << QStringList{};
    }
    void buttonsInFixedOrder()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, expected);
        // Both classes get the same mask and must agree. Neither box is run, as the buttons exist
        // once the constructor returns.
        MessageBoxWithCheckBox box(nullptr, QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"), buttons,
                                   false, QStringLiteral("c"), 0);
        QCOMPARE(captions(&box), expected);
        MessageBoxWithSB scroll(nullptr, QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"), buttons, 0);
        QCOMPARE(captions(&scroll), expected);
        QCOMPARE(box.windowTitle(), QStringLiteral("t"));
    }

    void warningReportsResultAndCheckBox_data()
    {
        QTest::addColumn<bool>("initial");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<QString>("closeWith"); // a caption, or "Esc"
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("checked");
        // Esc returns 0, as no button was pressed, but the tick is still reported: the check box
        // counts whichever way the box is closed.
        QTest::newRow("ticked, then Esc") << false << true << "Esc" << 0 << true;
        QTest::newRow("left ticked, Esc") << true << false << "Esc" << 0 << true;
        QTest::newRow("unchanged, No") << false << false << "Ne" << int(QMessageBox::No) << false;
        // Clicking a box that starts ticked clears it, so true goes in and false comes out.
        QTest::newRow("unticked, Yes") << true << true << "Ano" << int(QMessageBox::Yes) << false;
    }
    void warningReportsResultAndCheckBox()
    {
        QFETCH(bool, initial);
        QFETCH(bool, toggle);
        QFETCH(QString, closeWith);
        QFETCH(int, result);
        QFETCH(bool, checked);
        bool onStack = false;
        QString checkBoxText;
        ModalAnswerer answerer([&](QWidget *modal) {
            // Read inside the callback, since the window is on the stack just while it runs. The
            // check after the call makes sure it was taken off again.
            onStack = !zt::OpenWindowStack.isEmpty() && zt::OpenWindowStack.last() == modal;
            auto *box = modal->findChild<QCheckBox *>();
            checkBoxText = box->text();
            if (toggle)
                box->click();
            if (closeWith == QLatin1String("Esc"))
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                buttonWithText(static_cast<QDialog *>(modal), closeWith)->click();
        });
        // The variable works in both directions: its value sets the check box at the start and
        // receives the state at the end.
        bool state = initial;
        const int got = MessageBoxWithCheckBox::warning(&state, QStringLiteral("Toto varování už nezobrazovat."),
                                                        nullptr, QStringLiteral("Varování"), QStringLiteral("Text"),
                                                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(got, result);
        QCOMPARE(state, checked);
        QVERIFY(onStack);
        QCOMPARE(checkBoxText, QStringLiteral("Toto varování už nezobrazovat."));
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Varování")});
        QVERIFY(zt::OpenWindowStack.isEmpty());
    }

    void tickedBoxSilencesTheWarning()
    {
        // The flag must be off at the start, or the first call would show nothing and the check
        // below would fail.
        zt::prefs().setFlag(zt::PrefSuppressWarningToolFill, false);
        ModalAnswerer answerer([](QWidget *modal) {
            modal->findChild<QCheckBox *>()->click();
            buttonWithText(static_cast<QDialog *>(modal), QStringLiteral("OK"))->click();
        });
        // Keeps the answerer ready for a second window, so one shown by mistake would be closed
        // and counted instead of blocking the test.
        answerer.setRepeat(true);
        QVERIFY(warnUnlessSuppressed(zt::PrefSuppressWarningToolFill));
        QVERIFY(zt::prefs().flag(zt::PrefSuppressWarningToolFill));
        QVERIFY(!warnUnlessSuppressed(zt::PrefSuppressWarningToolFill));
        QCOMPARE(answerer.answered(), 1);
        // Set back because the preferences object outlives this test.
        zt::prefs().setFlag(zt::PrefSuppressWarningToolFill, false);
    }

    void defaultButtonTakesFocus_data()
    {
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QString>("focused");
        QTest::newRow("No") << int(QMessageBox::No) << "Ne";
        QTest::newRow("Yes") << int(QMessageBox::Yes) << "Ano";
        // A default that is not in the mask is ignored: no other button takes the focus in its
        // place.
        QTest::newRow("not among the buttons") << int(QMessageBox::Cancel) << "";
        QTest::newRow("none") << 0 << "";
    }
    void defaultButtonTakesFocus()
    {
        QFETCH(int, defaultButton);
        QFETCH(QString, focused);
        const int buttons = QMessageBox::Yes | QMessageBox::No;
        MessageBoxWithCheckBox box(nullptr, QMessageBox::Question, QString(), QString(), buttons, false, QString(),
                                   defaultButton);
        MessageBoxWithSB scroll(nullptr, QMessageBox::Question, QString(), QString(), buttons, defaultButton);
        for (QDialog *d : {static_cast<QDialog *>(&box), static_cast<QDialog *>(&scroll)}) {
            // focusWidget also works on a dialog that was never shown: it gives the child that
            // would get the focus. Null means that none was chosen and compares as an empty
            // caption.
            auto *button = qobject_cast<QPushButton *>(d->focusWidget());
            QCOMPARE(button ? button->text() : QString(), focused);
        }
    }

    void iconOnlyWhenAsked_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("hasIcon");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("information") << int(QMessageBox::Information) << true;
        QTest::newRow("critical") << int(QMessageBox::Critical) << true;
    }
    void iconOnlyWhenAsked()
    {
        QFETCH(int, icon);
        QFETCH(bool, hasIcon);
        MessageBoxWithCheckBox box(nullptr, icon, QString(), QStringLiteral("Text"), QMessageBox::Ok, false,
                                   QString(), 0);
        bool pictured = false;
        // The label holding the text has a null pixmap, so one label with a real pixmap is enough
        // to prove the icon.
        for (QLabel *label : box.findChildren<QLabel *>())
            pictured = pictured || !label->pixmap(Qt::ReturnByValue).isNull();
        QCOMPARE(pictured, hasIcon);
    }

    void customButtons()
    {
        SlotRecorder recorder;
        QList<zt::CustomButtonSpec> specs;
        // The flag places the button: false puts it before the standard buttons, true after them,
        // in list order. A receiver with a slot makes the button call that slot.
        specs.append({QStringLiteral("Před"), false, nullptr, QByteArray()});
        specs.append({QStringLiteral("Podrobnosti"), true, &recorder, QByteArray(SLOT(showDetails()))});
        specs.append({QStringLiteral("Za"), true, nullptr, QByteArray()});

        MessageBoxWithSB box(nullptr, QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"),
                             QMessageBox::Ok | QMessageBox::Cancel, 0, &specs);
        // A button added after construction goes behind those already there, here after "Za".
        box.addCustomButton(QStringLiteral("Poslední"));
        QCOMPARE(captions(&box), (QStringList{"Před", "OK", "Storno", "Podrobnosti", "Za", "Poslední"}));

        // Shown without a modal loop, so the clicks below act at once and the box can be examined
        // between them.
        box.show();
        buttonWithText(&box, QStringLiteral("Podrobnosti"))->click();
        QCOMPARE(recorder.calls, QStringList{QStringLiteral("details")});
        // A button with a receiver calls its slot and leaves the box open, so that details can be
        // viewed before deciding.
        QVERIFY(box.isVisible());

        // Without a receiver the click closes the box. No standard button was pressed, so the
        // result is 0 and the caption tells which custom one it was.
        buttonWithText(&box, QStringLiteral("Za"))->click();
        QVERIFY(!box.isVisible());
        QCOMPARE(box.pressedButton(), 0);
        QCOMPARE(box.clickedCustomText, QStringLiteral("Za"));
    }

    void scrollRunnerReturnsStandardButton()
    {
        ModalAnswerer answerer([](QWidget *modal) {
            buttonWithText(static_cast<QDialog *>(modal), QStringLiteral("Storno"))->click();
        });
        QCOMPARE(MessageBoxWithSB::critical(nullptr, QStringLiteral("Chyba"), QStringLiteral("Seznam chyb"),
                                            QMessageBox::Ok | QMessageBox::Cancel),
                 int(QMessageBox::Cancel));
        // With an empty mask there is no button to click, so Esc is the way out and the result is
        // 0.
        ModalAnswerer escape([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QCOMPARE(MessageBoxWithSB::information(nullptr, QStringLiteral("Info"), QStringLiteral("x"), 0), 0);
    }

    void longTextFillsTheScreen()
    {
        QString text;
        // The sentence is repeated three times before the line break is added, which gives 300
        // long lines: too wide and too tall for the screen.
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("Řádek %1 se seznamem chyb, který je delší než obrazovka, ").arg(i).repeated(3)
                    + QLatin1Char('\n');
        MessageBoxWithSB box(nullptr, QMessageBox::Warning, QStringLiteral("t"), text, QMessageBox::Ok, 0);
        box.show();
        // The frame is added by the window system, so frameGeometry is dependable once the window
        // has been exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(box.frameGeometry().size(), available.size());

        // A second show keeps the size it was given.
        box.hide();
        // The box fits itself to the screen on its first show alone. Were that done again, the 50
        // pixels taken off here would come back.
        box.resize(box.width() - 50, box.height() - 50);
        const QSize shrunk = box.size();
        box.show();
        QCOMPARE(box.size(), shrunk);
    }

    void tallTextAddsTheScrollBarWidth()
    {
        // Short lines, many of them: the height is capped at the screen while the width still
        // follows the text.
        QString text;
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("Chyba %1\n").arg(i);
        MessageBoxWithSB box(nullptr, QMessageBox::Warning, QStringLiteral("t"), text, QMessageBox::Ok, 0);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        auto *area = box.findChild<QScrollArea *>();
        QCOMPARE(box.frameGeometry().height(), available.height());
        const int labelWidth = area->widget()->sizeHint().width();
        // The vertical scroll bar takes its width from the viewport. Without the addition the
        // label would be cut and a horizontal bar needed too.
        QCOMPARE(area->width(), labelWidth + area->verticalScrollBar()->sizeHint().width());
    }

    void shortTextShrinksTheScrollAreaToTheLabel()
    {
        MessageBoxWithSB box(nullptr, QMessageBox::Information, QStringLiteral("t"), QStringLiteral("Hotovo."),
                             QMessageBox::Ok, 0);
        box.show();
        auto *area = box.findChild<QScrollArea *>();
        // Text that fits needs no room for scroll bars, so the area is exactly as large as the
        // label asks for.
        QCOMPARE(area->size(), area->widget()->sizeHint());
    }
};

ZT_TEST_MAIN(TestMessageBoxWithCheckBox)
#include "tst_messageboxwithcheckbox.moc"
