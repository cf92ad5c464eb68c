// test-needs: xvfb
// The bottom tool-bar area of the window at 1280 px on a screen of that
// width: the navigation panel's page strip shows all eight pages of a title,
// and keeps them when the quick-launch panel shows its wide "Aktualizace"
// button for an offered title update; once the update is no longer offered
// the tool bars share one line again.

#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/navigation/strips/pagescroll.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "platform/elevation.h"
#include "support/testenv.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

using zt::MainWindow;
using zt::test::TestEnv;

namespace {

// A document of eight pages in its own folder; the path of its .zt file.
QString quicklaunchlineDocument()
{
    const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/line.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Line");
    zt::ScrivoFile document(path, record);
    for (int i = 1; i < 8; ++i)
        document.insertPageAfter(1);
    document.commit();
    return path;
}

// The right edge of a widget in window coordinates.
int quicklaunchlineRight(const QWidget *widget, const QWidget *window)
{
    return widget->mapTo(window, QPoint(widget->width(), 0)).x();
}

} // namespace

class TestQuickLaunchLine : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
    }

    void cleanup() { window.reset(); }

    void updateButtonLeavesTheStripItsPages()
    {
        window = std::make_unique<MainWindow>(QString());
        window->resize(1280, 760);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QString path = quicklaunchlineDocument();
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(window->openFile(path, options));
        auto *strip = window->findChild<zt::PageScroll *>(QStringLiteral("pageScroll"));
        QVERIFY(strip);
        QToolBar *navig = window->form()->navigPanel;
        QToolBar *quick = window->form()->quickLaunchPanel;
        QTRY_COMPARE(strip->pageList().size(), 8);
        QTRY_COMPARE(strip->pageCellCount(), 8);
        const int lineY = navig->y();
        QCOMPARE(quick->y(), lineY);

        zt::currentDocument()->titleUpdateState = 1;
        window->quickLaunch()->updateDocumentActions();
        QToolButton *update = window->quickLaunch()->updateButton();
        QVERIFY(update);
        // Wait until the bottom area has laid the shown button out in full.
        QTRY_VERIFY(update->isVisible() && update->width() >= 158
                    && quicklaunchlineRight(update, window.get()) <= window->width());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(update->iconSize(), QSize(158, 48));
        QCOMPARE(strip->pageCellCount(), 8);
        QVERIFY(strip->isVisible());
        QVERIFY(quicklaunchlineRight(strip, window.get()) <= window->width());
        // The navigation panel gets the width it asks for: nothing of it in
        // the tool bar's overflow.
        QVERIFY(navig->width() >= navig->sizeHint().width());
        QVERIFY(navig->widgetForAction(window->form()->actionShowDocIndex)->isVisible());
        // The quick-launch panel went onto a line of its own for it.
        QVERIFY(quick->y() != navig->y());

        // No update offered: one line again, the strip still full.
        zt::currentDocument()->titleUpdateState = 0;
        window->quickLaunch()->updateDocumentActions();
        QTRY_COMPARE(quick->y(), navig->y());
        QTRY_COMPARE(navig->y(), lineY);
        QVERIFY(update->isHidden());
        QCOMPARE(strip->pageCellCount(), 8);
    }
};

QTEST_MAIN(TestQuickLaunchLine)
#include "tst_quicklaunchline.moc"
