// The preview dock: its static operations before a dock exists, the refresh or
// drop of a tab's content, the tab history and album mode (with two stand-in
// widgets in the album places), the category batch, closing it during a slide
// show, and pinning from the window.

#include "config/prefs.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/mediafixture.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/media/preview.h"
#include "mainwindow/previews/pages/preview.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/previews/slideshow/instance.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "support/testenv.h"
#include "common/dialogs/helpassistant.h"
#include "support/testwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

using zt::PreviewDock;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

class TestPreviewDock : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    int filterRuns = 0;

    void openFixture()
    {
        QString path = mediafixture::build(QStringLiteral("dock"));
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));
    }

    PreviewDock *dock() const { return PreviewDock::instance(); }

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
        window = zt::test::makeWindow();
        window->resize(1000, 700);
        filterRuns = 0;
        PreviewDock::setCategoryFilterHook([this] { ++filterRuns; });
    }

    void cleanup()
    {
        zt::closeSlideShow();
        delete PreviewDock::instance();
        window.reset();
        PreviewDock::setCategoryFilterHook({});
    }

    // Before any dock exists every update changes nothing, creates nothing,
    // and the questions answer their "nothing" values.
    void staticOperationsWithoutADock()
    {
        openFixture();
        PreviewDock::refreshPages();
        PreviewDock::actPageChanged();
        PreviewDock::pageThumbnailChanged(1, QString());
        PreviewDock::pageSizeChanged();
        PreviewDock::pagesImported({1, 2});
        PreviewDock::refreshMedia(true);
        PreviewDock::mediaChanged(QStringLiteral("image"));
        PreviewDock::actPageShown();
        PreviewDock::pagesChanged();
        PreviewDock::refreshAll();
        PreviewDock::documentChanged();
        PreviewDock::itemNameChanged(1, QStringLiteral("x"));
        PreviewDock::itemDownloaded(1);
        PreviewDock::selectMediaItem(1);
        PreviewDock::selectAlbumItem(1);
        PreviewDock::keepAlbumTab();
        PreviewDock::closeAlbum();
        PreviewDock::setShown(false);
        PreviewDock::setDockMinimumWidth(50);
        PreviewDock::deleteInstance();
        QSet<int> ids;
        PreviewDock::addAwaitedItemIds(ids);
        QVERIFY(!PreviewDock::exists());
        QVERIFY(ids.isEmpty());
        QCOMPARE(PreviewDock::dockWidth(), -1);
        QCOMPARE(PreviewDock::dockMinimumWidth(), -1);
        QVERIFY(PreviewDock::dockGeometry().isNull());
        QVERIFY(!PreviewDock::mediaShowsType(QStringLiteral("image")));
        QVERIFY(!PreviewDock::deleteInAlbums());
        QVERIFY(!PreviewDock::nextMediaItem(1));
        QVERIFY(!PreviewDock::prevMediaItem(1));
        QVERIFY(!window->findChild<PreviewDock *>());
    }

    // The show commands make the dock on the right with the chosen tab.
    void showCommandsMakeTheDockOnTheirTab()
    {
        openFixture();
        window->show();
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowMediaPreviews_triggered"));
        QVERIFY(dock());
        QCOMPARE(window->dockWidgetArea(dock()), Qt::RightDockWidgetArea);
        QTabWidget *tabs = dock()->tabWidget();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Stránky"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Média"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Alba"));
        QVERIFY(tabs->isTabEnabled(2));
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(dock()->mediaPreview());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionShowPagePreviews_triggered"));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(dock()->pagePreview());
        QVERIFY(zt::test::form(window.get())->actionShowAlbums->isEnabled());
        zt::test::form(window.get())->actionShowAlbums->trigger();
        QCOMPARE(tabs->currentIndex(), 2);
        QVERIFY(dock()->albumList());
    }

    // An update for a content whose tab is hidden drops it; showing the tab
    // builds a fresh one. The current tab's content is updated in place.
    void hiddenContentIsDroppedAndRebuilt()
    {
        openFixture();
        window->show();
        PreviewDock::showMedia(window.get());
        QPointer<zt::MediaPreview> media = dock()->mediaPreview();
        PreviewDock::refreshMedia(true);
        QCOMPARE(dock()->mediaPreview(), media.data());
        PreviewDock::showPages(window.get());
        QPointer<zt::PagePreview> pages = dock()->pagePreview();
        PreviewDock::mediaChanged(QStringLiteral("image"));
        QVERIFY(media.isNull());
        QVERIFY(!dock()->mediaPreview());
        PreviewDock::actPageChanged();
        QCOMPARE(dock()->pagePreview(), pages.data());
        dock()->tabWidget()->setCurrentIndex(1);
        QVERIFY(dock()->mediaPreview());
        PreviewDock::refreshPages();
        QVERIFY(pages.isNull());
        dock()->tabWidget()->setCurrentIndex(0);
        QVERIFY(dock()->pagePreview());
    }

    // Album mode and the tab history, with two widgets in the album places.
    void albumModeReturnsToTheRightTab_data()
    {
        QTest::addColumn<QList<int>>("tabs");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("history");
        QTest::addColumn<int>("currentAfter");
        // Opened from the media tab: history 0x12, the end of the show returns there.
        QTest::newRow("from media") << QList<int>{1} << false << 0x12 << 1;
        // Opened from the pages tab only: history 0x2 has no other entry, pages.
        QTest::newRow("from pages") << QList<int>{} << false << 0x2 << 0;
        // Back in the album preview keeps the album tab with the list.
        QTest::newRow("back keeps albums") << QList<int>{1} << true << 0x12 << 2;
    }

    void albumModeReturnsToTheRightTab()
    {
        QFETCH(QList<int>, tabs);
        QFETCH(bool, keep);
        QFETCH(int, history);
        QFETCH(int, currentAfter);
        openFixture();
        window->show();
        PreviewDock::showPages(window.get());
        auto *list = new QWidget;
        QPointer<QWidget> albumPreview = new QWidget;
        dock()->setAlbumWidgets(list, albumPreview);
        QCOMPARE(dock()->shownAlbumWidget(), list);
        for (int tab : tabs)
            dock()->tabWidget()->setCurrentIndex(tab);
        dock()->openAlbumPreview();
        QCOMPARE(dock()->albumMode(), 2);
        QCOMPARE(dock()->tabWidget()->currentIndex(), 2);
        QCOMPARE(dock()->tabHistory(), history);
        QCOMPARE(dock()->shownAlbumWidget(), albumPreview.data());
        if (keep) {
            PreviewDock::keepAlbumTab();
            QCOMPARE(dock()->albumMode(), 1);
        }
        PreviewDock::closeAlbum();
        QCOMPARE(dock()->albumMode(), 0);
        QCOMPARE(dock()->tabWidget()->currentIndex(), currentAfter);
        QCOMPARE(dock()->shownAlbumWidget(), list);
        // Both stay alive: the other one is only hidden.
        QVERIFY(!albumPreview.isNull());
        QVERIFY(!albumPreview->isVisible());
    }

    // From the album tab itself the preview opens in mode 1; leaving the tab
    // and opening again makes it mode 2. A selection asked for while the tab
    // is hidden waits.
    void albumModeFromTheAlbumTab()
    {
        openFixture();
        window->show();
        PreviewDock::showPages(window.get());
        dock()->setAlbumWidgets(new QWidget, new QWidget);
        dock()->tabWidget()->setCurrentIndex(2);
        dock()->openAlbumPreview();
        QCOMPARE(dock()->albumMode(), 1);
        dock()->tabWidget()->setCurrentIndex(0);
        PreviewDock::selectAlbumItem(7);
        QCOMPARE(dock()->pendingAlbumItem(), 7);
        dock()->openAlbumPreview();
        QCOMPARE(dock()->albumMode(), 2);
        QCOMPARE(dock()->pendingAlbumItem(), -1);
        PreviewDock::closeAlbum();
        QCOMPARE(dock()->tabWidget()->currentIndex(), 0);
    }

    // The category batch re-applies the filters once per batch that marked a
    // change, and at once without a batch; it needs no dock.
    void categoryBatch_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("runs");
        QTest::newRow("no batch") << "cc" << 2;
        QTest::newRow("batch with changes") << "bcce" << 1;
        QTest::newRow("batch without change") << "be" << 0;
        QTest::newRow("second begin clears the mark") << "bcbe" << 0;
        QTest::newRow("two batches") << "bcebce" << 2;
    }

    void categoryBatch()
    {
        QFETCH(QString, steps);
        QFETCH(int, runs);
        for (QChar step : steps) {
            if (step == QLatin1Char('b'))
                PreviewDock::beginCategoryBatch();
            else if (step == QLatin1Char('c'))
                PreviewDock::categoriesChanged();
            else
                PreviewDock::endCategoryBatch();
        }
        QCOMPARE(filterRuns, runs);
        QVERIFY(!PreviewDock::exists());
    }

    // Closing the dock during a slide show asks first; only Yes closes both,
    // unchecks the pin and clears flag 15.
    void closingDuringASlideShowAsks_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("closed");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
    }

    void closingDuringASlideShowAsks()
    {
        QFETCH(int, button);
        QFETCH(bool, closed);
        openFixture();
        window->show();
        zt::test::panels(window.get()).setPreviewDockShown(true);
        QVERIFY(zt::prefs().flag(zt::PrefShowPreviewDock));
        PreviewDock::showMedia(window.get());
        QVERIFY(dock()->mediaPreview()->itemAt(0));
        zt::SlideShowInstance::ensure()->open(dock()->mediaPreview()->itemAt(0));
        QPointer<PreviewDock> before = dock();
        {
            ModalAnswerer answer(zt::test::clickButton(button));
            QVERIFY(before->close() == closed);
            QCOMPARE(answer.answered(), 1);
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zavření prohlížení")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Zavřeno bude i prohlížení médií.\nPokračovat?")});
        }
        QCOMPARE(zt::SlideShowInstance::exists(), !closed);
        QCOMPARE(zt::test::form(window.get())->actionShowPreviewDock->isChecked(), !closed);
        QCOMPARE(zt::prefs().flag(zt::PrefShowPreviewDock), !closed);
        if (closed)
            QTRY_VERIFY(before.isNull());
        else
            QVERIFY(before->isVisible());
    }

    // Pinning checks the action and keeps flag 15; unpinned, the pointer at
    // the right edge beside the view shows the dock and leaving it hides it.
    void pinningAndTheRightEdge()
    {
        openFixture();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        PreviewDock::showPages(window.get());
        if (zt::test::isPreviewDockPinned(window.get()))
            zt::test::panels(window.get()).togglePreviewDockPinned();
        QVERIFY(!zt::test::isPreviewDockPinned(window.get()));
        QWidget *view = zt::test::panels(window.get()).view();
        const int middle = view->mapTo(window.get(), view->rect().center()).y();
        zt::test::followPointerAtRightEdge(window.get(), QPoint(10, middle));
        QVERIFY(!dock()->isVisible());
        // The view's last row still counts, the row below it no longer.
        const int viewBottom = view->mapTo(window.get(), QPoint(0, view->height() - 1)).y();
        zt::test::followPointerAtRightEdge(window.get(), QPoint(window->width() - 1, viewBottom + 1));
        QVERIFY(!dock()->isVisible());
        zt::test::followPointerAtRightEdge(window.get(), QPoint(window->width() - 1, viewBottom));
        QVERIFY(dock()->isVisible());
        zt::test::followPointerAtRightEdge(window.get(), QPoint(10, middle));
        QVERIFY(!dock()->isVisible());
        zt::test::followPointerAtRightEdge(window.get(), QPoint(window->width() - 1, middle));
        QVERIFY(dock()->isVisible());
        zt::test::followPointerAtRightEdge(window.get(), dock()->geometry().center());
        QVERIFY(dock()->isVisible());
        QVERIFY(zt::test::panels(window.get()).togglePreviewDockPinned());
        QVERIFY(zt::prefs().flag(zt::PrefShowPreviewDock));
        zt::test::followPointerAtRightEdge(window.get(), QPoint(10, middle));
        QVERIFY(dock()->isVisible());
        QVERIFY(!zt::test::panels(window.get()).togglePreviewDockPinned());
        QVERIFY(!zt::prefs().flag(zt::PrefShowPreviewDock));
        zt::test::panels(window.get()).setPanelsShown(false);
        QVERIFY(!dock()->isVisible());
    }

    // In tablet mode the panel's button pins and shows the dock, and unpins and
    // hides it again.
    void tabletButtonTogglesTheDock()
    {
        window.reset();
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        zt::prefs().setFlag(zt::PrefShowPreviewDock, false);
        window = zt::test::makeWindow();
        window->resize(1000, 700);
        openFixture();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *button = window->findChild<QPushButton *>(QStringLiteral("showPreviews"));
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        button->click();
        QVERIFY(dock() && dock()->isVisible());
        QVERIFY(zt::test::isPreviewDockPinned(window.get()));
        QVERIFY(zt::prefs().flag(zt::PrefShowPreviewDock));
        button->click();
        QVERIFY(!dock() || !dock()->isVisible());
        QVERIFY(!zt::test::isPreviewDockPinned(window.get()));
        QVERIFY(!zt::prefs().flag(zt::PrefShowPreviewDock));
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // F1 in the dock opens the help page of the current tab.
    void f1OpensTheTabsHelpPage()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("help"));
        const QString script = dir + QStringLiteral("/viewer.sh");
        {
            QFile f(script);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\ncd \"$(dirname \"$0\")\"\nexec cat >> stdin\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        zt::setHelpViewerProgramForTest(script);
        openFixture();
        window->show();
        PreviewDock::showPages(window.get());
        auto pressF1 = [this] {
            QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_F1, Qt::NoModifier);
            QCoreApplication::sendEvent(dock(), &override);
            return override.isAccepted();
        };
        QVERIFY(pressF1());
        dock()->tabWidget()->setCurrentIndex(1);
        QVERIFY(pressF1());
        auto stdinText = [&dir] {
            QFile f(dir + QStringLiteral("/stdin"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QTRY_COMPARE(stdinText(), QByteArray("SetSource qthelp://cz.quorvane/help/pages/pageprev.html\n"
                                             "SetSource qthelp://cz.quorvane/help/pages/mediaprev.html\n"));
        window.reset();
        zt::setHelpViewerProgramForTest(QString());
    }

    // A slide show asked to take the dock along deletes it later, never under
    // the caller's feet.
    void slideShowEndTakesTheDockLater()
    {
        openFixture();
        window->show();
        PreviewDock::showMedia(window.get());
        QPointer<PreviewDock> before = dock();
        zt::SlideShowInstance::ensure()->open(dock()->mediaPreview()->itemAt(0));
        zt::slideShowCloseDockOnEnd(true);
        zt::closeSlideShow();
        QVERIFY(!PreviewDock::exists());
        QVERIFY(!before.isNull());
        QTRY_VERIFY(before.isNull());
    }
};

QTEST_MAIN(TestPreviewDock)
#include "tst_previewdock.moc"
