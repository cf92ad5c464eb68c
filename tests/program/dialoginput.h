#pragma once
// A program test that works the program's dialogs as a user does: its own X
// client and keyboard, the file the window describes its front into, and the
// steps such a test takes with them: a click on a named widget, a click on a
// check box, text typed into a named field. A step that fails fails the
// running test; the caller that must stop there asks
// QTest::currentTestFailed(), as after any other helper of a test.

#include "programprobe.h"
#include "xwindows.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTest>

#include <X11/keysym.h>

namespace zt::xtest {

// Which of the two a new exercise opens with ("configurator" or "wizard", the
// user setting newIC); set before the program starts.
inline void preferForNewExercises(const QString &configuratorOrWizard)
{
    QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                   QSettings::IniFormat);
    user.setValue(QStringLiteral("newIC"), configuratorOrWizard);
    user.sync();
}

// Base: ProgramTest or one of its kinds (PlayerProgramTest, ...).
template <class Base>
class DialogInput : public Base {
protected:
    XClient x;
    Keyboard keys;
    // Where the window describes what is in front (startOnDocument sets it).
    QString describedPath;

    // A click on the centre of the named widget or menu entry in front.
    void click(const QString &name, unsigned int button = 1)
    {
        QVERIFY2(this->clickNamed(x, name, button), qPrintable(name));
    }
    // A click on the named combo box, once its list is open: the list takes the
    // keys its window gets from then on, while keys sent earlier would step the
    // closed box and press the dialog's default button.
    void openList(const QString &name)
    {
        click(name);
        if (QTest::currentTestFailed())
            return;
        const QString open = QStringLiteral("list-open");
        QVERIFY2(this->waitForDescribedFront(describedPath, open).contains(open), qPrintable(name));
    }
    // Check boxes and radio buttons take clicks only on their indicator and text.
    void clickBox(const QString &name) { QVERIFY2(this->clickIndicator(x, name), qPrintable(name)); }
    // The text typed into the named field of the dialog, once a click gave
    // that field the keyboard.
    void typeInto(unsigned long dialog, const QString &name, const QString &text)
    {
        QVERIFY2(this->typeIntoNamed(x, keys, describedPath, dialog, name, text), qPrintable(name));
    }
    // The same with the field's text replaced (selected first).
    void retypeInto(unsigned long dialog, const QString &name, const QString &text)
    {
        QVERIFY2(this->retypeIntoNamed(x, keys, describedPath, dialog, name, text), qPrintable(name));
    }
    // typeInto, then the line edit shows the text ("edit:name=text").
    void typeIntoShown(unsigned long dialog, const QString &name, const QString &text)
    {
        typeInto(dialog, name, text);
        if (!QTest::currentTestFailed())
            expectDescribed(QStringLiteral("edit:") + name + QLatin1Char('=') + text);
    }
    // retypeInto a spin box, then it shows the value ("spin:name=value").
    void retypeSpin(unsigned long dialog, const QString &name, const QString &value)
    {
        retypeInto(dialog, name, value);
        if (!QTest::currentTestFailed())
            expectDescribed(QStringLiteral("spin:") + name + QLatin1Char('=') + value);
    }
    // "Nové cvičení", which follows a new exercise's configurator or wizard:
    // the name typed (none when empty), "showAsExc" checked when asExercise
    // (the exercise then covers its page), confirmed with Return; done once
    // the dialog has gone.
    void newExercise(const QString &name, bool asExercise = true)
    {
        const QString title = QStringLiteral("Nové cvičení");
        const unsigned long dialog = waitForDialog(x, title);
        QVERIFY2(dialog, "no \"Nové cvičení\"");
        expectDescribed(title);
        if (!name.isEmpty() && !QTest::currentTestFailed())
            typeIntoShown(dialog, QStringLiteral("name"), name);
        // The click, made through the X server, may come after a key sent
        // to the window: Return waits until the box shows it.
        if (asExercise && !QTest::currentTestFailed()) {
            clickBox(QStringLiteral("showAsExc"));
            expectDescribed(QStringLiteral("checked:showAsExc"));
        }
        if (QTest::currentTestFailed())
            return;
        keys.press(dialog, XK_Return);
        QVERIFY(waitUntilGone(x, title));
    }
    // The description of the front holds the line within 20 s.
    void expectDescribed(const QString &line)
    {
        const QStringList front = this->waitForDescribedFront(describedPath, line);
        QVERIFY2(front.contains(line), qPrintable(line + QStringLiteral(" not in: ") + front.join(QLatin1Char('|'))));
    }
};

} // namespace zt::xtest
