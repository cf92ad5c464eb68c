// test-needs: xvfb
// The bottom tool-bar area of the window at 1280 px on a screen of that
// width: the navigation panel's page strip shows all eight pages of a title,
// and keeps them when the quick-launch panel shows its wide "Aktualizace"
// button for an offered title update or the download arrow of a pending
// download; once neither is shown the tool bars share one line again.

#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/navigation/strips/pagescroll.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "platform/elevation.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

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

    std::unique_ptr<QMainWindow> window;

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
        window.reset();
        zt::setDownloadPendingOverrideForTest(-1);
    }

    // The wide buttons shown in turn: the "Aktualizace" button of an offered
    // title update, the download arrow of a pending download, or both.
    void wideButtonLeavesTheStripItsPages_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("download");
        QTest::newRow("update button") << true << false;
        QTest::newRow("download arrow") << false << true;
        QTest::newRow("both") << true << true;
    }

    void wideButtonLeavesTheStripItsPages()
    {
        QFETCH(bool, update);
        QFETCH(bool, download);
        window = zt::test::makeWindow();
        window->resize(1280, 760);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QString path = quicklaunchlineDocument();
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        auto *strip = window->findChild<zt::PageScroll *>(QStringLiteral("pageScroll"));
        QVERIFY(strip);
        QToolBar *navig = zt::test::form(window.get())->navigPanel;
        QToolBar *quick = zt::test::form(window.get())->quickLaunchPanel;
        QTRY_COMPARE(strip->pageList().size(), 8);
        QTRY_COMPARE(strip->pageCellCount(), 8);
        const int lineY = navig->y();
        QCOMPARE(quick->y(), lineY);
        zt::QuickLaunchPanel *panel = zt::test::quickLaunch(window.get());
        QVERIFY(panel->updateButton()->isHidden());
        QVERIFY(panel->downloadButton()->isHidden());

        if (update) {
            zt::currentDocument()->titleUpdateState = 1;
            panel->updateDocumentActions();
        }
        if (download) {
            zt::setDownloadPendingOverrideForTest(1);
            panel->updateDownloadAction();
        }
        QList<QToolButton *> shown;
        if (update)
            shown << panel->updateButton();
        if (download)
            shown << panel->downloadButton();
        // Wait until the bottom area has laid the shown buttons out in full.
        QTRY_VERIFY(std::all_of(shown.cbegin(), shown.cend(), [this](QToolButton *button) {
            return button->isVisible() && button->width() >= button->iconSize().width()
                && quicklaunchlineRight(button, window.get()) <= window->width();
        }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(panel->updateButton()->iconSize(), QSize(158, 48));
        QCOMPARE(panel->updateButton()->isHidden(), !update);
        QCOMPARE(panel->downloadButton()->isHidden(), !download);
        if (download)
            QCOMPARE(panel->downloadButton()->size(), QSize(60, 60));
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            window->grab().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/quicklaunchline-")
                                + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                                + QStringLiteral(".png"));
        QCOMPARE(strip->pageCellCount(), 8);
        QVERIFY(strip->isVisible());
        QVERIFY(quicklaunchlineRight(strip, window.get()) <= window->width());
        // The navigation panel gets the width it asks for: nothing of it in
        // the tool bar's overflow.
        QVERIFY(navig->width() >= navig->sizeHint().width());
        QVERIFY(navig->widgetForAction(zt::test::form(window.get())->actionShowDocIndex)->isVisible());
        // The quick-launch panel went onto a line of its own for them.
        QVERIFY(quick->y() != navig->y());

        // The update no longer offered: with the arrow still shown the panel
        // keeps its own line.
        if (update && download) {
            zt::currentDocument()->titleUpdateState = 0;
            panel->updateDocumentActions();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY(panel->updateButton()->isHidden());
            QVERIFY(!panel->downloadButton()->isHidden());
            QVERIFY(quick->y() != navig->y());
            QCOMPARE(strip->pageCellCount(), 8);
        }

        // Neither shown: one line again, the strip still full.
        zt::currentDocument()->titleUpdateState = 0;
        zt::setDownloadPendingOverrideForTest(0);
        panel->updateDocumentActions();
        panel->updateDownloadAction();
        QTRY_COMPARE(quick->y(), navig->y());
        QTRY_COMPARE(navig->y(), lineY);
        QVERIFY(panel->updateButton()->isHidden());
        QVERIFY(panel->downloadButton()->isHidden());
        QCOMPARE(strip->pageCellCount(), 8);
    }
};

QTEST_MAIN(TestQuickLaunchLine)
#include "tst_quicklaunchline.moc"
