// The classroom utilities: the calculator started from its command line with
// the arguments unchanged and no shell; the on-screen keyboard's program from
// zt.ini (onboard for a Windows one), started once; the clock and map archives unpacked
// into their folder (again after the folder was removed), a broken archive
// reported with the folder's files kept; and the window's commands showing the
// pages in one reused "Webová pomůcka" window, or in "Detail" frames of their
// own in tablet mode.

#include "support/testenv.h"
#include "support/testwindow.h"

#include "common/dialogs/customwindow.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/fontdialog.h"
#include "dialogs/utilities/flashwebutil.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/utilities/onscreenkeyboard.h"
#include "mainwindow/utilities/utilitypages.h"
#include "platform/elevation.h"
#include "scripting/generators/generatorwindowhost.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QMessageBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QWebFrame>
#include <QWebView>
#include <memory>

using zt::FlashWebUtil;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

QList<FlashWebUtil *> classroomUtilityWindows()
{
    QList<FlashWebUtil *> found;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *window = qobject_cast<FlashWebUtil *>(widget))
            found << window;
    return found;
}

// Waits until the window's page has its title.
QString classroomLoadedTitle(FlashWebUtil *window)
{
    QWebView *view = window->form()->webView;
    for (int waited = 0; view->title().isEmpty() && waited < 10000; waited += 50)
        QTest::qWait(50);
    return view->title();
}

} // namespace

class TestClassroomUtilities : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_window;

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
    }

    void cleanup()
    {
        m_window.reset();
        qDeleteAll(classroomUtilityWindows());
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // Each argument arrives as written, quoted blanks kept, shell characters
    // plain; a missing program fails without a word.
    void calculatorCommandLine()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("calc"));
        const QString script = folder + QStringLiteral("/kalk.sh");
        const QString out = folder + QStringLiteral("/args.txt");
        {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\n"
                                      "mv '%1.part' '%1'\n")
                           .arg(out)
                           .toUtf8());
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QVERIFY(zt::startCalculator(script + QStringLiteral(" \"dvě slova\" ;echo $HOME")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
        QFile result(out);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(result.readAll()), QStringLiteral("dvě slova\n;echo\n$HOME\n"));
        QVERIFY(!zt::startCalculator(folder + QStringLiteral("/chybi --x")));
        QVERIFY(!zt::startCalculator(QString()));
    }

    // The on-screen keyboard's program: the zt.ini key "vkeyb", or onboard
    // where the key is empty or names a program of Windows.
    void keyboardCommandLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("no key") << QByteArray() << QStringLiteral("onboard");
        QTest::newRow("the default Windows batch") << QByteArray("vkeyb=utils/osk/osk.bat\r\n")
                                                   << QStringLiteral("onboard");
        QTest::newRow("a Windows program") << QByteArray("vkeyb=C:\\Windows\\osk.EXE\r\n")
                                           << QStringLiteral("onboard");
        QTest::newRow("a program of this system") << QByteArray("vkeyb=florence --focus\r\n")
                                                  << QStringLiteral("florence --focus");
    }

    void keyboardCommandLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, commandLine);
        TestEnv::writeIni("[ztcfg]\r\n" + line);
        QCOMPARE(zt::onScreenKeyboardCommandLine(), commandLine);
    }

    // Every launch starts the program anew, on its own: it still runs after
    // the launch has returned, and a second launch starts a second one; a
    // program that is not there fails.
    void keyboardStartsAtEachUse()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("keyboard"));
        const QString script = folder + QStringLiteral("/klavesnice.sh");
        const QString starts = folder + QStringLiteral("/starts.txt");
        {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("#!/bin/sh\necho $$ >> '%1'\nexec sleep 30\n").arg(starts).toUtf8());
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const auto started = [&starts]() {
            QFile recorded(starts);
            if (!recorded.open(QIODevice::ReadOnly))
                return QStringList();
            return QString::fromLatin1(recorded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        QVERIFY(zt::launchOnScreenKeyboard(script));
        QTRY_COMPARE(started().size(), 1);
        QVERIFY(zt::launchOnScreenKeyboard(script));
        QTRY_COMPARE(started().size(), 2);
        for (const QString &pid : started()) {
            QVERIFY(QFileInfo::exists(QStringLiteral("/proc/") + pid));
            QProcess::execute(QStringLiteral("kill"), {pid});
        }
        QVERIFY(!zt::launchOnScreenKeyboard(folder + QStringLiteral("/chybi")));
        QVERIFY(!zt::launchOnScreenKeyboard(QString()));
    }

    // The archives unpack into their folder, again after it was removed; a
    // file the archive holds is replaced, another one stays.
    void archivesUnpack_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("clock") << QStringLiteral("clock")
                               << QStringList{QStringLiteral("clock.html"), QStringLiteral("clock.js"),
                                              QStringLiteral("LICENSE.txt")};
        QTest::newRow("map") << QStringLiteral("map")
                             << QStringList{QStringLiteral("map.html"), QStringLiteral("map.js"),
                                            QStringLiteral("LICENSE.txt")};
    }

    void archivesUnpack()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, files);
        const zt::UtilityPage &page = which == QLatin1String("clock") ? zt::clockUtilityPage() : zt::mapUtilityPage();
        const QString base = TestEnv::freshDir(QStringLiteral("utils"));
        const QString folder = base + page.folder;
        for (int round = 0; round < 2; ++round) {
            QVERIFY(zt::unpackUtilityPage(page, base));
            for (const QString &name : files)
                QVERIFY2(QFileInfo(folder + name).isFile(), qPrintable(name));
            QVERIFY(QFileInfo::exists(base + page.page));
            QVERIFY(!QFileInfo::exists(base + page.copy));
            QVERIFY(QDir(folder).removeRecursively());
        }
        QVERIFY(zt::unpackUtilityPage(page, base));
        QFile changed(base + page.page);
        QVERIFY(changed.open(QIODevice::WriteOnly));
        changed.write("old");
        changed.close();
        QFile own(folder + QStringLiteral("vlastni.txt"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.close();
        QVERIFY(zt::unpackUtilityPage(page, base));
        QVERIFY(QFileInfo(base + page.page).size() > 3);
        QVERIFY(own.exists());
    }

    // An archive that cannot be opened: the message names the copy, the folder
    // keeps what it holds.
    void brokenArchive()
    {
        const QString base = TestEnv::freshDir(QStringLiteral("utils"));
        const QString notZip = base + QStringLiteral("/nezip.bin");
        {
            QFile file(notZip);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("this is no archive");
        }
        zt::UtilityPage page = zt::clockUtilityPage();
        page.archive = notZip;
        QVERIFY(QDir().mkpath(base + page.folder));
        QFile kept(base + page.page);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("earlier");
        kept.close();
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        QVERIFY(!zt::unpackUtilityPage(page, base));
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Archiv \"%1\" se nepodařilo otevřít.")
                                                 .arg(QDir::toNativeSeparators(base + page.copy))});
        QCOMPARE(QFileInfo(base + page.page).size(), qint64(7));
    }

    // One window for the clock and one for the map, brought back by the next
    // launch; each shows its page from the program folder's copy.
    // The keyboard buttons of dialogs: in tablet mode, or where the dialog
    // forces it, the button carries "Plovoucí klávesnice" with a 40 x 40 icon;
    // otherwise it is hidden. The font dialog asks the window through its own
    // setup, the generator dialogs through theirs.
    void dialogKeyboardButtons_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("shown");
        QTest::newRow("desktop") << false << false << false;
        QTest::newRow("desktop, forced") << false << true << true;
        QTest::newRow("tablet") << true << false << true;
        QTest::newRow("tablet, forced") << true << true << true;
    }

    void dialogKeyboardButtons()
    {
        QFETCH(bool, tablet);
        QFETCH(bool, forced);
        QFETCH(bool, shown);
        zt::prefs().setFlag(zt::PrefTabletOpt, tablet);
        m_window = zt::test::makeWindow();
        QAction *keyboard = zt::test::form(m_window.get())->actionLaunchFloatKeyb;
        const auto check = [&](QToolButton *button, bool expected) {
            QWidget holder;
            button->setParent(&holder);
            holder.show();
            const bool visible = button->isVisible();
            const bool carries = button->defaultAction() == keyboard && button->iconSize() == QSize(40, 40);
            button->setParent(nullptr);
            return visible == expected && carries == expected;
        };
        {
            QToolButton button;
            zt::setupDialogKeybButton(&button, forced);
            QVERIFY(check(&button, shown));
        }
        if (!forced) {
            zt::FontDialog font(QFont(), nullptr, true, true, true, true);
            QToolButton *button = font.form()->keybButton;
            font.show();
            QCOMPARE(button->isVisible(), shown);
            QCOMPARE(button->defaultAction() == keyboard, shown);
            QToolButton generator;
            zt::setupGeneratorKeybButton(&generator);
            QVERIFY(check(&generator, shown));
        }
    }

    void desktopWindowsAreReused()
    {
        m_window = zt::test::makeWindow();
        m_window->show();
        QAction *clock = zt::test::form(m_window.get())->actionLaunchClock;
        QAction *map = zt::test::form(m_window.get())->actionShowMapCR;
        QVERIFY(clock->isEnabled() && map->isEnabled());
        // No timeline pages in this program tree.
        QVERIFY(!zt::test::form(m_window.get())->actionShowTimeLine4->isEnabled());
        QVERIFY(!zt::test::form(m_window.get())->actionShowTimeLine5->isEnabled());
        clock->trigger();
        QCOMPARE(classroomUtilityWindows().size(), 1);
        FlashWebUtil *clockWindow = classroomUtilityWindows().first();
        QCOMPARE(clockWindow->windowTitle(), QStringLiteral("Webová pomůcka"));
        QVERIFY(clockWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(clockWindow->pageFile(), QDir::cleanPath(zt::programFolder() + QStringLiteral("/utils/clock/clock.html")));
        QCOMPARE(classroomLoadedTitle(clockWindow), QStringLiteral("Hodiny"));
        clockWindow->hide();
        clock->trigger();
        QCOMPARE(classroomUtilityWindows().size(), 1);
        QVERIFY(clockWindow->isVisible());
        map->trigger();
        QCOMPARE(classroomUtilityWindows().size(), 2);
        FlashWebUtil *mapWindow = classroomUtilityWindows().first() == clockWindow ? classroomUtilityWindows().last()
                                                                                   : classroomUtilityWindows().first();
        QCOMPARE(classroomLoadedTitle(mapWindow), QStringLiteral("Mapa ČR"));
        // The page's own script ran: the towns are on the map.
        const auto towns = [mapWindow] {
            return mapWindow->form()->webView->page()->mainFrame()->evaluateJavaScript(
                QStringLiteral("document.querySelectorAll('circle').length")).toInt();
        };
        QTRY_VERIFY_WITH_TIMEOUT(towns() > 10, 10000);
    }

    void tabletFramesAreNew()
    {
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        m_window = zt::test::makeWindow();
        m_window->show();
        zt::test::form(m_window.get())->actionLaunchClock->trigger();
        zt::test::form(m_window.get())->actionLaunchClock->trigger();
        const QList<FlashWebUtil *> windows = classroomUtilityWindows();
        QCOMPARE(windows.size(), 2);
        for (FlashWebUtil *window : windows) {
            auto *frame = qobject_cast<CustomWindow *>(window->window());
            QVERIFY(frame);
            QCOMPARE(frame->content(), static_cast<QWidget *>(window));
            auto *title = frame->findChild<QLabel *>(QStringLiteral("LTitle"));
            QVERIFY(title);
            QCOMPARE(title->text(), QStringLiteral("Detail"));
        }
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<CustomWindow *>(widget))
                widget->close();
    }
};

ZT_TEST_MAIN(TestClassroomUtilities)
#include "tst_classroomutilities.moc"
