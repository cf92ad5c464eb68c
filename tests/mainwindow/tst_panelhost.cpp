// The panels reach the window through PanelHost: panelHost() answers for the
// window mainWindowInstance() gives (made through the factory when none exists),
// existingPanelHost() only for a window that exists, and a window made after
// another was deleted gets a host of its own, never the old window's.

#include "config/prefs.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "support/testenv.h"

#include <QMainWindow>
#include <QTest>
#include <memory>

using namespace zt;
using zt::test::TestEnv;

class TestPanelHost : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        setElevationOverrideForTest(0);
        resetStartValuesForTest();
        TestEnv::clearSettings();
        prefs().load();
    }

    void answersForTheWindowThatExists()
    {
        setMainWindowFactory(nullptr);
        QVERIFY(!existingMainWindow());
        QVERIFY(!existingPanelHost());
        QVERIFY(!panelHost());
        QVERIFY(!panelHostWindow());

        // As mainWindowInstance(), panelHost() makes the window through the factory.
        std::unique_ptr<MainWindow> made;
        setMainWindowFactory([&made] {
            made = std::make_unique<MainWindow>(QString());
            return made.get();
        });
        PanelHost *host = panelHost();
        QVERIFY(host);
        QVERIFY(made);
        QCOMPARE(host->mainWindow(), static_cast<QMainWindow *>(made.get()));
        QCOMPARE(panelHostWindow(), static_cast<QMainWindow *>(made.get()));
        QCOMPARE(existingPanelHost(), host);
        QCOMPARE(panelHost(), host);
        QCOMPARE(host->pageScene(), made->pageScene());
        QCOMPARE(host->view(), made->view());
        QCOMPARE(host->navigPanel(), made->navigPanel());
        QCOMPARE(host->userLogin(), made->userLogin());
        setMainWindowFactory(nullptr);

        // A window made after the first was deleted gets its own host.
        made.reset();
        QVERIFY(!existingPanelHost());
        auto second = std::make_unique<MainWindow>(QString());
        PanelHost *secondHost = existingPanelHost();
        QVERIFY(secondHost);
        QCOMPARE(secondHost->mainWindow(), static_cast<QMainWindow *>(second.get()));
        QCOMPARE(secondHost->pageScene(), second->pageScene());
        QCOMPARE(panelHost(), secondHost);
    }
};

QTEST_MAIN(TestPanelHost)
#include "tst_panelhost.moc"
