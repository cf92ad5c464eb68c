// test-needs: xvfb
// Qt's own dialogs speak Czech in the running program, and the warning for the
// system administrator's account is worded for this system: a document opened
// as root shows the warning, a page to be deleted asks with "Ano" and "Ne", the
// open dialog offers "Otevřít" and "Zrušit"; the answers given like a user
// leave the saved document as they said.

#include "support/emptydocument.h"
#include "document/files/preimportcopy.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <X11/keysym.h>
#include <unistd.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestCzechDialogsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;

    // What the dialog in front shows once it shows the text, as the window
    // describes it; the last description when it never did.
    QStringList waitForModal(const QString &text, int timeoutMs = 20000)
    {
        return waitForDescribedFront(m_described, text, timeoutMs);
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        if (::geteuid() != 0)
            QSKIP("the administrator's warning shows only to a process running as root");
        // The warning is the subject here.
        QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                       QSettings::IniFormat);
        user.setValue(QStringLiteral("suppressWarningWinAdmin"), 0);
        user.sync();
    }

    void dialogsSpeakCzech()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("ucebnice")) + QStringLiteral("/ucebnice.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Učebnice"), QSize(), 2);
        m_described = TestEnv::freshDir(QStringLiteral("modal")) + QStringLiteral("/modal.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        XClient x;
        Keyboard keys;

        // The warning after the open, in this system's words, with its check box.
        QStringList modal = waitForModal(QStringLiteral("Varování"));
        QVERIFY2(modal.contains(QStringLiteral("Program běží pod účtem správce systému (root). Tvorba obsahu titulu "
                                               "pod tímto účtem (vkládání objektů do titulu) není doporučena.")),
                 qPrintable(modal.join(QLatin1Char('|'))));
        QVERIFY2(modal.contains(QStringLiteral("Toto hlášení příště nezobrazovat")), qPrintable(modal.join('|')));
        QVERIFY(!modal.join(QLatin1Char(' ')).contains(QStringLiteral("Windows")));
        unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Varování"));
        QVERIFY2(dialog, "no warning window");
        keys.press(dialog, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Varování")));
        QCOMPARE(waitForModal(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // Deleting a page asks with Qt's buttons in Czech; "Ne" keeps the page.
        command("invoke on_actionDeletePage_triggered");
        modal = waitForModal(QStringLiteral("Odstranění stránky"));
        QVERIFY2(modal.contains(QStringLiteral("Ano")) && modal.contains(QStringLiteral("Ne")),
                 qPrintable(modal.join(QLatin1Char('|'))));
        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Odstranění stránky"));
        QVERIFY2(dialog, "no question window");
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Odstranění stránky")));

        // The open dialog's own labels and buttons.
        command("invoke on_actionOpenFile_triggered");
        modal = waitForModal(QStringLiteral("Otevření souboru Quorvanu"));
        for (const char *text : {"Název souboru:", "Soubory typu:", "Otevřít", "Zrušit"})
            QVERIFY2(modal.contains(QString::fromUtf8(text)), qPrintable(modal.join(QLatin1Char('|'))));
        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Otevření souboru Quorvanu"));
        QVERIFY2(dialog, "no open dialog");
        keys.press(dialog, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Otevření souboru Quorvanu")));

        command("invoke on_actionSave_triggered");
        command("invoke on_actionQuit_triggered");
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(zt::documentFilePageCount(path), 2);
    }
};

ZT_TEST_MAIN(TestCzechDialogsProgram)
#include "tst_czechdialogsprogram.moc"
