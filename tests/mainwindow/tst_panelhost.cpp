// The panels reach the window through PanelHost: panelHost() answers for the
// window mainWindowInstance() gives (made through the factory when none exists),
// existingPanelHost() only for a window that exists, and a window made after
// another was deleted gets a host of its own, never the old window's.

#include "config/prefs.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "support/testenv.h"
#include "support/testwindow.h"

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
        std::unique_ptr<QMainWindow> made;
        zt::test::setWindowFactory(made);
        PanelHost *host = panelHost();
        QVERIFY(host);
        QVERIFY(made);
        QCOMPARE(host->mainWindow(), made.get());
        QCOMPARE(panelHostWindow(), made.get());
        QCOMPARE(existingPanelHost(), host);
        QCOMPARE(panelHost(), host);
        QCOMPARE(host->pageScene(), zt::test::pageScene(made.get()));
        QCOMPARE(host->view(), zt::test::windowView(made.get()));
        QCOMPARE(host->navigPanel(), zt::test::windowNavigPanel(made.get()));
        QCOMPARE(host->userLogin(), zt::test::windowUserLogin(made.get()));
        setMainWindowFactory(nullptr);

        // A window made after the first was deleted gets its own host.
        made.reset();
        QVERIFY(!existingPanelHost());
        std::unique_ptr<QMainWindow> second = zt::test::makeWindow();
        PanelHost *secondHost = existingPanelHost();
        QVERIFY(secondHost);
        QCOMPARE(secondHost->mainWindow(), second.get());
        QCOMPARE(secondHost->pageScene(), zt::test::pageScene(second.get()));
        QCOMPARE(panelHost(), secondHost);
    }
};

QTEST_MAIN(TestPanelHost)
#include "tst_panelhost.moc"
