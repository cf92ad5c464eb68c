// test-needs: xvfb
// An exercise placed over its page ("Cvičení" in "Nové cvičení") takes its
// page out of "Stránky" and the page strip: the exercise list "Cvičení" is
// the way back to it. For each template, inserted from the page's menu
// through its configurator while the list is open: the list names the
// exercise at once, after "Hledat" and after the save; closed and opened
// again on another page, the list opened from the navigation panel names
// it, and "Spustit" shows its page with the exercise on it.
// Over the first page of a teacher's document with a sub-page under it, the
// exercise leaves every other page of the teacher's within reach: the
// exercise list leads to the exercise's page, the sub-page strip from there
// to its sub-page, and the page keys, the page strip and "Stránky" do what
// they did before; the same after saving and opening again.
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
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

    // The captions of "Stránky" in order.
    static QString thumbnailCaptions(const QMap<QString, QString> &state)
    {
        QStringList captions;
        for (const QString &cell : state.value(QStringLiteral("pageThumbnails")).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            captions << cell.section(QLatin1Char(' '), 4);
        return captions.join(QLatin1Char('|'));
    }

    // The state once the main strip, the sub-page strip and "Stránky" show
    // those labels and captions on that page (its ord).
    QMap<QString, QString> showsWhen(const QString &ord, const QString &main, const QString &sub,
                                     const QString &thumbnails)
    {
        const QMap<QString, QString> state = stateWhen([&](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("pageOrd")) == ord
                   && zt::xtest::stripLabels(s, QStringLiteral("pageScroll")) == main
                   && zt::xtest::stripLabels(s, QStringLiteral("subPageScroll")) == sub
                   && thumbnailCaptions(s) == thumbnails;
        });
        const QString seen = QStringLiteral("page %1, strip \"%2\", sub-pages \"%3\", \"Stránky\" \"%4\"")
                                 .arg(state.value(QStringLiteral("pageOrd")),
                                      zt::xtest::stripLabels(state, QStringLiteral("pageScroll")),
                                      zt::xtest::stripLabels(state, QStringLiteral("subPageScroll")),
                                      thumbnailCaptions(state));
        const QString wanted = QStringLiteral("page %1, strip \"%2\", sub-pages \"%3\", \"Stránky\" \"%4\"")
                                   .arg(ord, main, sub, thumbnails);
        if (seen != wanted) {
            zt::xtest::saveScreenshot(x, QStringLiteral("subpage-failed.png"));
            QTest::qFail(qPrintable(QStringLiteral("wanted ") + wanted + QStringLiteral(", seen ") + seen), __FILE__,
                         __LINE__);
        }
        return state;
    }

    // The page keys and the strips from the exercise's page on, as the
    // teacher goes round the document; the exercise's page has just been
    // shown, the main strip showing mainThere on it (page 2 highlighted grey
    // when the teacher came from there).
    void goRoundTheTeachersPages(unsigned long window, const QString &mainThere, const QString &shot)
    {
        const QString thumbnails = QStringLiteral("Strana 2");
        QMap<QString, QString> state = showsWhen(QStringLiteral("1"), mainThere, QStringLiteral("a"), thumbnails);
        if (QTest::currentTestFailed())
            return;
        zt::xtest::saveScreenshot(x, shot + QStringLiteral("-exercise.png"));
        // The sub-page strip leads to the sub-page (ord 3 in the file).
        QVERIFY(zt::xtest::clickCentre(x, zt::xtest::stripCell(state, QStringLiteral("subPageScroll"), QStringLiteral("a"))));
        showsWhen(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("*a"), thumbnails);
        if (QTest::currentTestFailed())
            return;
        zt::xtest::saveScreenshot(x, shot + QStringLiteral("-subpage.png"));
        // Page Up from the sub-page: its master, the exercise.
        keys.press(window, XK_Prior);
        showsWhen(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("a"), thumbnails);
        if (QTest::currentTestFailed())
            return;
        // Page Down from the exercise's page, the keyboard in the exercise
        // after a click there: the next master page.
        const QRect view = locateOnScreen(QStringLiteral("view"));
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(view.center().x(), view.bottom() - 40)));
        keys.press(window, XK_Next);
        state = showsWhen(QStringLiteral("2"), QStringLiteral("*2"), QString(), thumbnails);
        if (QTest::currentTestFailed())
            return;
        // On the last page Page Down leads nowhere.
        keys.press(window, XK_Next);
        showsWhen(QStringLiteral("2"), QStringLiteral("*2"), QString(), thumbnails);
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

    void teachersPagesStayReachable()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("podstranka"));
        const QString path = folder + QStringLiteral("/podstranka.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Podstránka");
            record.width = 1024;
            record.height = 768;
            zt::ScrivoFile document(path, record);
            QVERIFY(document.insertPageAfter(1) >= 0);
            QVERIFY(document.insertSubPage(document.pageIdByOrd(1)) >= 0);
            QVERIFY(document.commit());
        }
        const QString title = QStringLiteral("Quorvane - podstranka.zt");
        zt::xtest::startWithPreviewDock = true;
        struct DockBack {
            ~DockBack() { zt::xtest::startWithPreviewDock = false; }
        } dockBack;
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("podstranka"), true);
        QVERIFY2(window, "no window with the document's title");

        // Before the exercise: page 1 with its sub-page, and page 2.
        const QString both = QStringLiteral("Strana 1 - a|Strana 2");
        showsWhen(QStringLiteral("1"), QStringLiteral("*1 2"), QStringLiteral("a"), both);
        if (QTest::currentTestFailed())
            return;

        // The quiz over page 1.
        const unsigned long dialog = insertFromPageMenu(x, describedPath, QStringLiteral("Cvičení"),
                                                        QStringLiteral("Kvíz..."), QStringLiteral("Konfigurátor kvízu"));
        if (!dialog)
            return;
        click(QStringLiteral("saveButton"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor kvízu")), "the configurator stayed");
        newExercise(QStringLiteral("Nad stranou"));
        if (QTest::currentTestFailed())
            return;
        const QString row = QStringLiteral("Nad stranou/Kvízy/1/1");
        goRoundTheTeachersPages(window, QStringLiteral("2"), QStringLiteral("subpage-inserted"));
        if (QTest::currentTestFailed())
            return;

        // The exercise list leads back to the exercise's page ("Spustit").
        const auto throughTheList = [&](const QString &shot) {
            // Coming from page 2, the main strip keeps it highlighted in grey.
            const bool fromPage2 = stateNow().value(QStringLiteral("pageOrd")) == QLatin1String("2");
            QVERIFY(zt::xtest::clickOnScreen(x, listButton().center()));
            QCOMPARE(listRowsWhen(row), row);
            click(QStringLiteral("line0col8"));
            goRoundTheTeachersPages(window, fromPage2 ? QStringLiteral("*2") : QStringLiteral("2"), shot);
        };
        throughTheList(QStringLiteral("subpage-listed"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // Opened again: the same ways.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("podstranka-again"), true);
        QVERIFY2(window, "no window after reopening");
        throughTheList(QStringLiteral("subpage-reopened"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }
};

ZT_TEST_MAIN(TestExerciseOverPageProgram)
#include "tst_exerciseoverpageprogram.moc"
