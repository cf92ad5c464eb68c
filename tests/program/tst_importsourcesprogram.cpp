// test-needs: xvfb
// The sources the import of a user's items refuses, in the running program:
// "Synchronizace..." -> "Importovat", then a file of another name than the
// open title ("Soubor se musí jmenovat …") and an archive holding two copies
// of the title side by side ("V archivu … je víc souborů …", both named); after
// each message the file dialog asks again, and nothing is left beside the title.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/ziparchives.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <X11/keysym.h>
#include <algorithm>

using zt::test::TestEnv;
using zt::xtest::answerDialog;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestImportSourcesProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void refusedSourcesAskAgain()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("titul"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 2);
        const QString out = TestEnv::freshDir(QStringLiteral("zdroje"));
        const QString other = out + QStringLiteral("/jiny.zt");
        QVERIFY(QFile::copy(title, other));
        const QString twice = out + QStringLiteral("/dvakrat.zip");
        QVERIFY(zt::test::writeZipArchive(twice, {{QStringLiteral("a/titul.zt"), QByteArray("first")},
                                                  {QStringLiteral("b/titul.zt"), QByteArray("second")}}));
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QString described;
        const unsigned long window =
            startOnDocument(x, program, title, QStringLiteral("Quorvane - titul.zt"), described, QStringLiteral("-zdroje"), false);
        QVERIFY(window);
        Keyboard keys;
        command("invoke on_actionSync_triggered");
        const unsigned long choice = zt::xtest::waitForDialog(x, QStringLiteral("Synchronizace"));
        QVERIFY2(choice, "no choice of the direction");
        // The second direction: one step down the list.
        keys.press(choice, XK_Down);
        keys.press(choice, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Synchronizace")));
        const QString chooserTitle = QStringLiteral("Zvolte vstupní soubor ZT");

        QVERIFY2(answerDialog(x, keys, chooserTitle, other), "no file dialog");
        QStringList front = waitForDescribedFront(described, QStringLiteral("Chyba"));
        QVERIFY2(front.contains(QStringLiteral("Soubor se musí jmenovat \"titul.zt\" nebo musí mít příponu \".zip\".")),
                 qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Chyba"), QString()), "the warning did not close");

        QVERIFY2(answerDialog(x, keys, chooserTitle, twice), "the file dialog did not ask again");
        front = waitForDescribedFront(described, QStringLiteral("Chyba"));
        const QString several = QStringLiteral("V archivu \"%1\" je víc souborů \"titul.zt\":").arg(twice);
        // The message's lines come as one: both entries are named after it.
        QVERIFY2(std::any_of(front.cbegin(), front.cend(),
                             [&](const QString &line) {
                                 return line.startsWith(several) && line.contains(QStringLiteral(" a/titul.zt "))
                                        && line.contains(QStringLiteral(" b/titul.zt"));
                             }),
                 qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("importtwice.png"));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Chyba"), QString()), "the message did not close");

        const unsigned long chooser = zt::xtest::waitForDialog(x, chooserTitle);
        QVERIFY2(chooser, "the file dialog did not ask again");
        keys.press(chooser, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, chooserTitle));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        // Nothing was extracted beside the title.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("titul.zt")});
    }
};

ZT_TEST_MAIN(TestImportSourcesProgram)
#include "tst_importsourcesprogram.moc"
