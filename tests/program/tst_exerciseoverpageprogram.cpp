// test-needs: xvfb
// An exercise placed over its page ("Cvičení" in "Nové cvičení") takes its
// page out of "Stránky" and the page strip: the exercise list "Cvičení" is
// the way back to it. For each template, inserted from the page's menu
// through its configurator while the list is open: the list names the
// exercise at once, after "Hledat" and after the save; closed and opened
// again on another page, the list opened from the navigation panel names
// it, and "Spustit" shows its page with the exercise on it.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>
#include <QThread>
#include <X11/X.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

using zt::test::TestEnv;

class TestExerciseOverPageProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    // The configurator's steps, one a line: "click NAME", "box NAME" (a check
    // box's indicator), "type NAME TEXT" (into the field of the window in
    // front), "key KEY" with "C-" and "S-" for Control and Shift, "dialog
    // TITLE" (a window that opens; the keys go there), "gone TITLE".
    void runSteps(unsigned long dialog, const QStringList &steps)
    {
        unsigned long front = dialog;
        for (const QString &step : steps) {
            const QString verb = step.section(QLatin1Char(' '), 0, 0);
            const QString rest = step.section(QLatin1Char(' '), 1);
            if (verb == QLatin1String("click")) {
                click(rest);
            } else if (verb == QLatin1String("box")) {
                clickBox(rest);
            } else if (verb == QLatin1String("type")) {
                typeInto(front, rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1));
            } else if (verb == QLatin1String("key")) {
                unsigned int mods = 0;
                QString key = rest;
                for (;;) {
                    if (key.startsWith(QLatin1String("C-")))
                        mods |= ControlMask;
                    else if (key.startsWith(QLatin1String("S-")))
                        mods |= ShiftMask;
                    else
                        break;
                    key = key.mid(2);
                }
                const KeySym sym = XStringToKeysym(key.toLatin1().constData());
                QVERIFY2(sym != NoSymbol, qPrintable(step));
                keys.press(front, sym, mods);
            } else if (verb == QLatin1String("dialog")) {
                front = zt::xtest::waitForDialog(x, rest);
                QVERIFY2(front, qPrintable(step));
                expectDescribed(rest);
            } else if (verb == QLatin1String("gone")) {
                QVERIFY2(zt::xtest::waitUntilGone(x, rest), qPrintable(step));
                front = dialog;
            } else {
                QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
            }
            if (QTest::currentTestFailed())
                return;
        }
    }

    QRect listButton()
    {
        return zt::xtest::navigButtonRect(stateWhen([](const QMap<QString, QString> &state) {
                                              return !zt::xtest::navigButtonRect(state, QStringLiteral("excListBtn"))
                                                          .isEmpty();
                                          }),
                                          QStringLiteral("excListBtn"));
    }

    // The rows the exercise list shows, once they are the expected ones.
    QString listRowsWhen(const QString &expected)
    {
        return stateWhen([&expected](const QMap<QString, QString> &state) {
                   return state.value(QStringLiteral("excListRows")) == expected;
               }).value(QStringLiteral("excListRows"));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::preferForNewExercises(QStringLiteral("configurator"));
    }

    void listedAndReached_data()
    {
        QTest::addColumn<QString>("submenu");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("dialogTitle");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("player"); // the object its script makes
        QTest::newRow("containers") << "Cvičení" << "Cvičení s kontejnery..." << "Konfigurátor cvičení s kontejnery"
                                    << QStringList{"click addCont", "click saveButton"} << "Kontejnery" << "ZtContainers";
        QTest::newRow("gaps") << "Cvičení" << "Doplňovací cvičení..." << "Konfigurátor doplňovacího cvičení"
                              << QStringList{"type textEdit byl bil", "key Home", "key C-S-Right",
                                             "click zadatButton", "dialog Volby", "box cb1", "type e2 bilo",
                                             "click okButton", "gone Volby", "click saveButton"}
                              << "Doplňování" << "ZtFillIn";
        QTest::newRow("pairs") << "Cvičení" << "Pexeso..." << "Konfigurátor pexesa" << QStringList{"click saveButton"}
                               << "Pexeso" << "ZtPairs";
        QTest::newRow("quiz") << "Cvičení" << "Kvíz..." << "Konfigurátor kvízu" << QStringList{"click saveButton"}
                              << "Kvízy" << "ZtQuiz";
        QTest::newRow("secret-word quiz") << "Cvičení" << "Kvíz s tajenkou..." << "Konfigurátor kvízu s tajenkou"
                                          << QStringList{"click saveButton"} << "Kvízy s tajenkou"
                                          << "ZtSecretQuiz";
        QTest::newRow("counting") << "Hru" << "Počítání..." << "Konfigurátor hry Počítej"
                                  << QStringList{"click btnOk"} << "Počítání"
                                  << "ZtCounting";
        QTest::newRow("path planning") << "Hru" << "Plánování cesty..." << "Konfigurátor plánování cesty"
                                       << QStringList{"click btnOk"} << "Plánování cesty"
                                       << "ZtPathPlan";
    }

    void listedAndReached()
    {
        QFETCH(QString, submenu);
        QFETCH(QString, entry);
        QFETCH(QString, dialogTitle);
        QFETCH(QStringList, steps);
        QFETCH(QString, type);
        QFETCH(QString, player);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString folder = TestEnv::freshDir(QStringLiteral("nastranu-") + tag);
        const QString path = folder + QStringLiteral("/nastranu.zt");
        // The exercise goes over the first of two pages.
        zt::test::writeEmptyDocument(path, QStringLiteral("Na stranu"), QSize(1024, 768), 2);
        const QString title = QStringLiteral("Quorvane - nastranu.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, tag, true);
        QVERIFY2(window, "no window with the document's title");

        // The list, opened before and left open: no exercise yet.
        const QRect button = listButton();
        QVERIFY2(!button.isEmpty(), "no \"Cvičení\" on the navigation panel");
        QVERIFY(zt::xtest::clickOnScreen(x, button.center()));
        QCOMPARE(stateWhen([](const QMap<QString, QString> &state) {
                     return state.value(QStringLiteral("excList")) == QLatin1String("1");
                 }).value(QStringLiteral("excListRows")),
                 QString());
        if (const unsigned long list = x.waitForWindow(QStringLiteral("Cvičení"), 5000))
            x.requestClose(list);
        QVERIFY(stateWhen([](const QMap<QString, QString> &state) {
                    return state.value(QStringLiteral("excList")) == QLatin1String("0");
                }).value(QStringLiteral("excList"))
                == QLatin1String("0"));

        const unsigned long dialog = insertFromPageMenu(x, describedPath, submenu, entry, dialogTitle);
        if (!dialog)
            return;
        expectDescribed(dialogTitle);
        runSteps(dialog, steps);
        if (QTest::currentTestFailed()) {
            zt::xtest::saveScreenshot(x, QStringLiteral("overpage-") + tag + QStringLiteral("-failed.png"));
            return;
        }
        QVERIFY2(zt::xtest::waitUntilGone(x, dialogTitle), "the configurator stayed");
        newExercise(QStringLiteral("Nad stranou"));
        if (QTest::currentTestFailed())
            return;
        const QString row = QStringLiteral("Nad stranou/") + type + QStringLiteral("/1/1");

        // Right after the insertion, after "Hledat" and after the save.
        QVERIFY(zt::xtest::clickOnScreen(x, button.center()));
        QCOMPARE(listRowsWhen(row), row);
        zt::xtest::saveScreenshot(x, QStringLiteral("overpage-") + tag + QStringLiteral("-inserted.png"));
        click(QStringLiteral("searchButton"));
        QCOMPARE(listRowsWhen(row), row);
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QCOMPARE(listRowsWhen(row), row);
        if (const unsigned long list = x.waitForWindow(QStringLiteral("Cvičení"), 5000))
            x.requestClose(list);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // Opened again, on the page that shows: the list leads to the exercise.
        window = startOnDocument(x, program, path, title, describedPath, tag + QStringLiteral("-again"), true);
        QVERIFY2(window, "no window after reopening");
        QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        if (state.value(QStringLiteral("pageOrd")) != QLatin1String("2")) {
            command("invoke on_actionNextPage_triggered");
            ++commandsSent;
            state = stateWhen([](const QMap<QString, QString> &s) {
                return s.value(QStringLiteral("pageOrd")) == QLatin1String("2");
            });
        }
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        QVERIFY(zt::xtest::clickOnScreen(x, listButton().center()));
        QCOMPARE(listRowsWhen(row), row);
        zt::xtest::saveScreenshot(x, QStringLiteral("overpage-") + tag + QStringLiteral("-reopened.png"));
        click(QStringLiteral("line0col8"));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("pageOrd")) == QLatin1String("1")
                   && s.value(QStringLiteral("excList")) == QLatin1String("0");
        });
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        QCOMPARE(state.value(QStringLiteral("excList")), QStringLiteral("0"));
        // The page shows the template's player (the object its script makes)
        // with its stage, from the view's top left.
        const QRect view = locateOnScreen(QStringLiteral("view"));
        const QString played = player + QStringLiteral(" stage");
        const QByteArray script = "(window." + player.toLatin1() + " ? '" + player.toLatin1()
                                  + "' : '-') + (document.getElementById('zt-stage') ? ' stage' : '')";
        QStringList shown;
        for (int waited = 0; waited < 20000; waited += 250) {
            shown = evaluatedOnPages(script);
            if (shown.value(3) == played)
                break;
            QThread::msleep(250);
        }
        QVERIFY2(shown.value(3) == played, qPrintable(shown.join(QLatin1Char(' '))));
        QVERIFY2(view.contains(QPoint(qRound(shown.value(0).toDouble()), qRound(shown.value(1).toDouble()))),
                 qPrintable(shown.join(QLatin1Char(' '))));
        zt::xtest::saveScreenshot(x, QStringLiteral("overpage-") + tag + QStringLiteral("-reached.png"));
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }
};

ZT_TEST_MAIN(TestExerciseOverPageProgram)
#include "tst_exerciseoverpageprogram.moc"
