// test-needs: xvfb
// The jump and link dialogs of the Insert menu take what the user gives them,
// driven like a user in the running program: "Skok na stránku..." in a
// document whose pages are all hidden offers an empty page list under
// "číslo", and OK (Return) still takes the choice, which stores -1; a link
// typed into "Odkaz na soubor ZT" to a document that is not there (yet) is
// taken as typed. After a save the reopened file holds both icons.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestJumpAndLinkProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void emptyPageListAndMissingDocument()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("skryte"));
        const QString path = folder + QStringLiteral("/skryte.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Skryté"), QSize(800, 600), 2);
        QVERIFY(zt::xtest::execStatements(path, {QStringLiteral("update pages set hidden = 1")}));

        XClient x;
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - skryte.zt"),
                                                     described, QStringLiteral("skryte"), false);
        QVERIFY(window);

        // The jump: "číslo" is chosen and its list is empty; Return is OK.
        const QString jumpTitle = QStringLiteral("Quorvane - Skok");
        command("invoke on_actionInsJump_triggered");
        ++commandsSent;
        QStringList front = waitForDescribedFront(described, jumpTitle);
        QVERIFY2(front.contains(jumpTitle), qPrintable(front.join(QLatin1Char('\n'))));
        QVERIFY2(front.contains(QStringLiteral("checked:rbJmpPgOrd")), qPrintable(front.join(QLatin1Char('\n'))));
        QVERIFY2(front.contains(QStringLiteral("combo:comboBoxPgOrd=")), qPrintable(front.join(QLatin1Char('\n'))));
        const unsigned long jump = describedWindow(x, described, jumpTitle);
        QVERIFY(jump);
        zt::xtest::saveScreenshot(x, QStringLiteral("jump-no-pages.png"));
        keys.press(jump, XK_Return);
        QVERIFY2(zt::xtest::waitUntilGone(x, jumpTitle), "OK did not take the empty page list");

        // The link: a document the data store does not hold.
        const QString missing = QStringLiteral("documents/jinde/chybi.zt");
        command("invoke on_actionInsZTLink_triggered");
        ++commandsSent;
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Vložit odkaz na ZT soubor"), QString()),
                 "no choice of link kind");
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Odkaz na soubor ZT"), missing,
                                         QStringLiteral("link-missing.png")),
                 "the link to a missing document was not taken");

        saveNow();
        QVERIFY(closeUnchanged(x, program, window));

        const QMap<QString, QVariantMap> items = zt::xtest::readItemsByType(path);
        QCOMPARE(items.keys(), (QStringList{QStringLiteral("jump"), QStringLiteral("zt")}));
        QCOMPARE(items.value(QStringLiteral("jump")).value(QStringLiteral("src")).toString(), QStringLiteral("-1"));
        QCOMPARE(items.value(QStringLiteral("zt")).value(QStringLiteral("src")).toString(), missing);
        QCOMPARE(items.value(QStringLiteral("zt")).value(QStringLiteral("region")).toString(),
                 QStringLiteral("OpenReplace:1"));
    }
};

ZT_TEST_MAIN(TestJumpAndLinkProgram)
#include "tst_jumpandlinkprogram.moc"
