// test-needs: xvfb
// The staged program's word list "Korpus" over the corpus list the tests' build
// compiles in, driven like a user: the pattern ma* typed into the search field
// and "Hledat" list maso before malý (the menu "Pomůcky" offers no "Korpus":
// the dialog is opened by its command); "Vyřadit" on maso asks for a folder and
// creates vyrazena_slova.txt there holding the word; "Export" writes the rest
// as a CSV table. Started again, the program remembers the eliminated-words
// file, so the same search and export leave maso out.

#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

QByteArray wordslistprogramBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool wordslistprogramClick(XClient &x, const QRect &rect)
{
    return !rect.isEmpty() && x.movePointer(rect.center().x(), rect.center().y()) && x.pressButton(true)
        && x.pressButton(false);
}

} // namespace

class TestWordsListProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;
    Keyboard keys;

    unsigned long start(QProcess &program, const QString &path, const QString &run)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe") + run) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands") + run) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        if (!zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath)
            || waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000).value(QStringLiteral("startDone"))
                   != QLatin1String("1"))
            return 0;
        return x.waitForWindow(QStringLiteral("Quorvane - korpus.zt"), 20000);
    }

    // "Korpus" opened through the command channel; ma* searched; its window.
    unsigned long openAndSearch()
    {
        command("invoke on_actionWordsList_triggered");
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Korpus"));
        if (!dialog)
            return 0;
        if (!wordslistprogramClick(x, locateOnScreen(QStringLiteral("searchText"))))
            return 0;
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, QStringLiteral("ma*"));
        if (!wordslistprogramClick(x, locateOnScreen(QStringLiteral("butApplyFilter"))))
            return 0;
        return dialog;
    }

    // "Export" to the path through the file dialog; whether the file came.
    bool exportTo(const QString &path)
    {
        if (!wordslistprogramClick(x, locateOnScreen(QStringLiteral("butExport"))))
            return false;
        if (!zt::xtest::answerDialog(x, keys, QStringLiteral("Export"), path))
            return false;
        for (int i = 0; i < 100 && !QFileInfo::exists(path); ++i)
            QTest::qWait(100);
        return QFileInfo::exists(path);
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void wordsAreSearchedEliminatedAndExported()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("korpus"));
        const QString path = folder + QStringLiteral("/korpus.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Korpus");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QVERIFY(document.commit());
        }
        const QString words = TestEnv::freshDir(QStringLiteral("slova"));
        const QString firstCsv = words + QStringLiteral("/prvni.csv");
        const QString secondCsv = words + QStringLiteral("/druhy.csv");
        const QByteArray heading = "\"Slovo\";\"Frekvence\";\"Beletrie\";\"Oborová lit.\";\"Publicistika\"\n";
        const QByteArray maly = QStringLiteral("\"malý\";\"40\";\"50.00%\";\"25.00%\";\"25.00%\"\n").toUtf8();

        QProcess program;
        const unsigned long window = start(program, path, QStringLiteral("1"));
        QVERIFY2(window, "no main window");
        // The window offers no word list: "Pomůcky", opened from the menu bar
        // as a user opens it, lists its aids and no "Korpus".
        {
            const QString described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
            const QRect bar = locateOnScreen(QStringLiteral("menuBar"));
            QVERIFY(!bar.isEmpty());
            QVERIFY(zt::xtest::clickOnScreen(x, QPoint(bar.left() + 15, bar.center().y())));
            QStringList menu = waitForDescribedFront(described, QStringLiteral("popup"));
            QCOMPARE(menu.value(0), QStringLiteral("popup"));
            for (int step = 0; step < 9 && !menu.contains(QStringLiteral("Kalkulačka")); ++step) {
                const QStringList before = menu;
                x.tapKey(XK_Right);
                for (int i = 0; i < 50 && menu == before; ++i)
                    menu = waitForDescribedFront(described, QStringLiteral("popup"));
            }
            QVERIFY2(menu.contains(QStringLiteral("Kalkulačka")), qPrintable(menu.join(QLatin1Char('|'))));
            QVERIFY2(!menu.contains(QStringLiteral("Korpus")), qPrintable(menu.join(QLatin1Char('|'))));
            zt::xtest::saveScreenshot(x, QStringLiteral("wordslist-aids-menu.png"));
            x.tapKey(XK_Escape);
            QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")).value(0), QStringLiteral("-"));
        }
        const unsigned long dialog = openAndSearch();
        QVERIFY2(dialog, "no \"Korpus\" with its search field and \"Hledat\"");
        zt::xtest::saveScreenshot(x, QStringLiteral("wordslist-korpus.png"));

        // "Vyřadit" on the first row (maso, the more frequent): no file yet,
        // so a folder is asked for and the new file is made there.
        QVERIFY(wordslistprogramClick(x, locateOnScreen(QStringLiteral("eliminate0"))));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvolte složku"), words),
                 "no folder question");
        const QString eliminated = words + QStringLiteral("/vyrazena_slova.txt");
        for (int i = 0; i < 100 && wordslistprogramBytes(eliminated).isEmpty(); ++i)
            QTest::qWait(100);
        QCOMPARE(wordslistprogramBytes(eliminated), QByteArray("maso"));

        QVERIFY2(exportTo(firstCsv), "no export");
        QCOMPARE(wordslistprogramBytes(firstCsv), heading + maly);

        QVERIFY(x.requestClose(dialog));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Korpus")));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        const QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                             QSettings::IniFormat);
        QCOMPARE(user.value(QStringLiteral("wordsEliminatedFile")).toString(), eliminated);

        // Started again: the remembered file keeps maso out of the list.
        QProcess again;
        QVERIFY2(start(again, path, QStringLiteral("2")), "no main window after the restart");
        const unsigned long reopened = openAndSearch();
        QVERIFY2(reopened, "no \"Korpus\" after the restart");
        QVERIFY2(exportTo(secondCsv), "no export after the restart");
        QCOMPARE(wordslistprogramBytes(secondCsv), heading + maly);
        QVERIFY(x.requestClose(reopened));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Korpus")));
        QVERIFY(x.requestClose(x.waitForWindow(QStringLiteral("Quorvane - korpus.zt"), 5000)));
        QVERIFY(again.waitForFinished(30000));
    }
};

QTEST_MAIN(TestWordsListProgram)
#include "tst_wordslistprogram.moc"
