// The main window's side of "Detail položky": which clicks open it, raising
// the window already open for the same items, one window for the regions of an
// image map, the document's item changes reaching every open window, what page
// scripts draw into, the shade and the quit button, tablet frames, and closing
// every window when the page or the document changes.

#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/detail/detailhost.h"
#include "mainwindow/previews/detail/groupdetail.h"
#include "mainwindow/previews/detail/itemdetail.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/view/viewhost.h"
#include "platform/elevation.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scenehost.h"
#include "scene/scrivoscene.h"
#include "scripting/scriptfunc.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QMainWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using zt::ScrivoFile;
using zt::ShowItemDetail;
using zt::test::TestEnv;

namespace {

struct DetailregistryIds {
    int picture = 0;
    int other = 0;
    int map = 0;
    int first = 0;
    int second = 0;
    int sound = 0;
    int groupId = 0;
};

int detailregistryInsert(QSqlQuery &q, int pageId, const QString &type, const QRect &place, const QString &src,
                         const QString &name, int groupId = 0)
{
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name, group_id) "
                             "values(?, ?, ?, ?, ?, ?, 65, ?, ?, ?)"));
    for (const QVariant &value : {QVariant(pageId), QVariant(type), QVariant(place.left()), QVariant(place.top()),
                                  QVariant(place.width()), QVariant(place.height()), QVariant(src), QVariant(name),
                                  groupId > 0 ? QVariant(groupId) : QVariant()})
        q.addBindValue(value);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

// Two pictures, a picture with two numbered regions (the second with a sound)
// and a group of two rectangles on the first of two pages.
QString detailregistryFixture(const QString &name, DetailregistryIds *ids)
{
    const QString folder = TestEnv::freshDir(name);
    const QString path = folder + QStringLiteral("/detail.zt");
    QDir().mkpath(folder + QStringLiteral("/images"));
    for (const auto &[file, colour] : {std::pair<const char *, QRgb>{"a.png", qRgb(0, 200, 200)},
                                       {"b.png", qRgb(255, 255, 0)}}) {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(colour);
        image.save(folder + QStringLiteral("/images/") + QLatin1String(file));
    }
    zt::DocumentRecord record;
    record.name = QStringLiteral("Detail");
    ScrivoFile document(path, record);
    document.insertPageAfter(1);
    const int page = document.pageIdByOrd(1);
    QSqlQuery q(document.connection());
    q.exec(QStringLiteral("insert into item_groups(layer) values(65)"));
    ids->groupId = q.lastInsertId().toInt();
    ids->picture = detailregistryInsert(q, page, QStringLiteral("image"), QRect(20, 20, 120, 90),
                                        QStringLiteral("images/a.png"), QStringLiteral("Obraz"));
    ids->other = detailregistryInsert(q, page, QStringLiteral("image"), QRect(200, 20, 120, 90),
                                      QStringLiteral("images/b.png"), QStringLiteral("Jiny"));
    ids->map = detailregistryInsert(q, page, QStringLiteral("image"), QRect(20, 300, 120, 90),
                                    QStringLiteral("images/a.png"), QStringLiteral("Mapa"));
    ids->first = detailregistryInsert(q, page, QStringLiteral("image"), QRect(400, 300, 60, 45),
                                      QStringLiteral("images/b.png"), QStringLiteral("Prvni"));
    ids->second = detailregistryInsert(q, page, QStringLiteral("image"), QRect(500, 300, 60, 45),
                                       QStringLiteral("images/a.png"), QStringLiteral("Druhy"));
    ids->sound = detailregistryInsert(q, page, QStringLiteral("audio"), QRect(600, 300, 32, 32),
                                      QStringLiteral("audio/z.wav"), QStringLiteral("Zvuk"));
    detailregistryInsert(q, page, QStringLiteral("rect"), QRect(400, 100, 50, 50), QString(), QString(), ids->groupId);
    detailregistryInsert(q, page, QStringLiteral("rect"), QRect(500, 100, 50, 50), QString(), QString(), ids->groupId);
    document.commit();
    return path;
}

} // namespace

class TestDetailRegistry : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    DetailregistryIds ids;

    void openFixture(const QString &name)
    {
        QString path = detailregistryFixture(name, &ids);
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        QVERIFY(zt::test::findItem(window.get(), ids.picture));
    }

    // The regions of the map: the first shows one picture, the second another
    // one and has a sound.
    QList<QList<QPair<int, int>>> regions() const
    {
        return {{qMakePair(ids.first, 0)}, {qMakePair(ids.second, 0), qMakePair(ids.sound, 2)}};
    }

    ShowItemDetail *lastWindow() const
    {
        const QList<ShowItemDetail *> open = zt::test::itemDetailWindows(window.get());
        return open.isEmpty() ? nullptr : open.last();
    }

    void makeWindow()
    {
        window = zt::test::makeWindow();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
        makeWindow();
    }

    void cleanup()
    {
        window.reset();
        zt::prefs().setFlag(zt::PrefCloseWinBut, false);
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // A click opens the window for the item whose action it is; a second one
    // raises it; a deactivated item opens only when forced, and nothing opens
    // while item actions are off.
    void clicksOpenOneWindowPerItem()
    {
        openFixture(QStringLiteral("clicks"));
        zt::test::form(window.get())->actionUseShade->setChecked(true);
        zt::GraphicsFileItem *picture = zt::test::findItem(window.get(), ids.picture);
        picture->doAction(false);
        ShowItemDetail *detail = lastWindow();
        QVERIFY(detail);
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        QCOMPARE(detail->keyText(), QStringLiteral("%1:0").arg(ids.picture));
        QVERIFY(detail->windowTitle().startsWith(QStringLiteral("Detail položky")));
        QVERIFY(zt::test::pageScene(window.get())->shadeItem()
                && zt::test::pageScene(window.get())->shadeItem()->isVisible());

        picture->doAction(false);
        QCOMPARE(zt::test::itemDetailWindows(window.get()).size(), 1);

        zt::GraphicsFileItem *other = zt::test::findItem(window.get(), ids.other);
        other->deactivated = true;
        other->doAction(false);
        QCOMPARE(zt::test::itemDetailWindows(window.get()).size(), 1);
        other->doAction(true);
        QCOMPARE(zt::test::itemDetailWindows(window.get()).size(), 2);

        zt::test::views(window.get()).closeDetailWindows();
        QVERIFY(zt::test::itemDetailWindows(window.get()).isEmpty());
        QVERIFY(!zt::test::pageScene(window.get())->shadeItem()->isVisible());
        zt::test::details(window.get()).graphicsTools()->showNoActionButton();
        zt::test::details(window.get()).graphicsTools()->setNoActionChecked(true);
        picture->doAction(false);
        QVERIFY(zt::test::itemDetailWindows(window.get()).isEmpty());
        zt::test::details(window.get()).graphicsTools()->setNoActionChecked(false);
    }

    // The regions of an image map make one window with an entry per region;
    // the same request again raises it.
    void imageMapRegionsShareOneWindow()
    {
        openFixture(QStringLiteral("regions"));
        zt::sceneHost()->showItemDetails(regions(), 1);
        ShowItemDetail *detail = lastWindow();
        QVERIFY(detail);
        QCOMPARE(detail->keyText(),
                 QStringLiteral("%1:0#%2:0,%3:2").arg(ids.first).arg(ids.second).arg(ids.sound));
        QCOMPARE(detail->currentEntryKey(), QStringLiteral("%1:0,%2:2").arg(ids.second).arg(ids.sound));
        zt::test::showItemDetailEntries(window.get(), regions(), 1);
        QCOMPARE(zt::test::itemDetailWindows(window.get()).size(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        auto *prev = detail->findChild<QPushButton *>(QStringLiteral("butPrev"));
        QVERIFY(prev);
        QTRY_VERIFY(prev->isVisible() && prev->isEnabled());
        // The size grip leaves the buttons' corners alone.
        auto *next = detail->findChild<QPushButton *>(QStringLiteral("butNext"));
        QVERIFY(detail->isSizeGripEnabled());
        const QPoint corner = next->mapTo(detail, QPoint(next->width() - 2, next->height() - 2));
        QCOMPARE(detail->childAt(corner), static_cast<QWidget *>(next));
        QTest::mouseClick(prev, Qt::LeftButton);
        QTRY_VERIFY(detail->windowTitle().endsWith(QStringLiteral("Prvni")));
        // A region with only its sound shows nothing and leaves the start at
        // the first entry.
        zt::test::views(window.get()).closeDetailWindows();
        zt::test::showItemDetailEntries(window.get(), {{qMakePair(ids.sound, 2)}, {qMakePair(ids.first, 0)}}, 0);
        QVERIFY(lastWindow());
        QCOMPARE(lastWindow()->keyText(), QStringLiteral("%1:0").arg(ids.first));
    }

    // The document's changes reach every open window: a rename shows in the
    // title of the window that shows the item, and a deleted item's window is
    // not raised again but a new one opens.
    void itemChangesReachTheOpenWindows()
    {
        openFixture(QStringLiteral("changes"));
        zt::test::showItemDetail(window.get(), zt::test::findItem(window.get(), ids.picture));
        ShowItemDetail *detail = lastWindow();
        QVERIFY(detail);
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        zt::currentDocument()->setItemName(ids.picture, QStringLiteral("Nove jmeno"));
        QTRY_VERIFY(detail->windowTitle().endsWith(QStringLiteral("Nove jmeno")));

        zt::test::itemDeleted(window.get(), ids.picture);
        QVERIFY(!detail->hasNoExcludedContent());
        zt::test::showItemDetailForValues(
            window.get(), zt::ItemDetailValues{QStringLiteral("image"), ids.picture, QStringLiteral("images/a.png")});
        QCOMPARE(zt::test::itemDetailWindows(window.get()).size(), 2);
        zt::test::itemUndeleted(window.get(), ids.picture);
        QVERIFY(detail->hasNoExcludedContent());
    }

    // Page scripts drawing into the detail window draw into the item window
    // opened last, and into nothing while only a group window is open.
    void scriptsDrawIntoTheItemWindowOpenedLast()
    {
        openFixture(QStringLiteral("script"));
        zt::sceneHost()->showGroupDetail(ids.groupId);
        QVERIFY(zt::test::groupDetailWindow(window.get(), ids.groupId));
        const int unsavedBefore = zt::currentDocument()->unsavedChangeState();
        zt::ScriptFunc q(0);
        QVERIFY(!zt::test::detailScene(window.get()));
        QVERIFY(!q.drawRect(0, 0, 10, 10, QStringLiteral("#FF000000"), QStringLiteral("#FF00FF00"), 0, 1, true));

        zt::test::showItemDetail(window.get(), zt::test::findItem(window.get(), ids.picture));
        zt::test::showItemDetail(window.get(), zt::test::findItem(window.get(), ids.other));
        ShowItemDetail *last = lastWindow();
        QVERIFY(last && last->currentScene());
        zt::test::itemDetailWindows(window.get()).first()->activateWindow();
        QCOMPARE(zt::test::detailScene(window.get()), last->currentScene());
        QGraphicsPixmapItem *drawn =
            q.drawRect(0, 0, 10, 10, QStringLiteral("#FF000000"), QStringLiteral("#FF00FF00"), 0, 1, true);
        QVERIFY(drawn);
        QCOMPARE(drawn->scene(), static_cast<QGraphicsScene *>(last->currentScene()));
        QCOMPARE(zt::currentDocument()->unsavedChangeState(), unsavedBefore);
    }

    // Turning the page, the page reset and opening another document close
    // every item window; the lists are empty afterwards.
    void pageAndDocumentChangesCloseTheWindows()
    {
        openFixture(QStringLiteral("close"));
        zt::test::showItemDetail(window.get(), zt::test::findItem(window.get(), ids.picture));
        zt::sceneHost()->showItemDetails(regions(), 0);
        QCOMPARE(zt::test::itemDetailWindows(window.get()).size(), 2);
        QPointer<ShowItemDetail> guard(lastWindow());
        // No page before the first: nothing turns, and the windows stay.
        QCOMPARE(zt::currentDocument()->actPageOrd(), 1);
        QMetaObject::invokeMethod(window.get(), "on_actionPrevPage_triggered");
        QCOMPARE(zt::test::itemDetailWindows(window.get()).size(), 2);
        QMetaObject::invokeMethod(window.get(), "on_actionNextPage_triggered");
        QVERIFY(zt::test::itemDetailWindows(window.get()).isEmpty());
        QVERIFY(zt::test::details(window.get()).graphicsTools()->detailWindows().isEmpty());
        QTRY_VERIFY(!guard);

        QMetaObject::invokeMethod(window.get(), "on_actionPrevPage_triggered");
        zt::test::showItemDetail(window.get(), zt::test::findItem(window.get(), ids.picture));
        guard = lastWindow();
        QVERIFY(guard);
        openFixture(QStringLiteral("close2"));
        QVERIFY(zt::test::itemDetailWindows(window.get()).isEmpty());
        QTRY_VERIFY(!guard);
        // A tool chosen after the document change reaches no gone window.
        zt::test::details(window.get()).graphicsTools()->selectTool(3);
        zt::test::details(window.get()).graphicsTools()->selectTool(0);
    }

    // With the close button on the panel, its tool tip follows the item
    // window and a press closes the window first.
    void quitButtonClosesTheItemWindowFirst()
    {
        window.reset();
        zt::prefs().setFlag(zt::PrefCloseWinBut, true);
        makeWindow();
        openFixture(QStringLiteral("quit"));
        auto *quit = window->findChild<QPushButton *>(QStringLiteral("quitApp"));
        QVERIFY(quit);
        zt::test::showItemDetail(window.get(), zt::test::findItem(window.get(), ids.picture));
        QVERIFY(lastWindow());
        QCOMPARE(quit->toolTip(), QStringLiteral("Zavřít okno detailu"));
        QPointer<ShowItemDetail> guard(lastWindow());
        QMetaObject::invokeMethod(zt::test::panels(window.get()).navigPanel(), "on_quitApp_clicked");
        QTRY_VERIFY(!guard);
        QVERIFY(zt::test::itemDetailWindows(window.get()).isEmpty());
        QCOMPARE(quit->toolTip(), QStringLiteral("Ukončit aplikaci"));
    }

    // One window per press: the one activated last, then a group window
    // before the item windows, then the item window opened last.
    void quitButtonClosesTheActivatedThenTheGroupThenTheItemWindows()
    {
        window.reset();
        zt::prefs().setFlag(zt::PrefCloseWinBut, true);
        makeWindow();
        openFixture(QStringLiteral("quitorder"));
        auto *quit = window->findChild<QPushButton *>(QStringLiteral("quitApp"));
        QVERIFY(quit);
        zt::test::showItemDetail(window.get(), zt::test::findItem(window.get(), ids.picture));
        QPointer<ShowItemDetail> first(lastWindow());
        zt::sceneHost()->showGroupDetail(ids.groupId);
        QPointer<zt::ShowGroupDetail> group(zt::test::groupDetailWindow(window.get(), ids.groupId));
        zt::test::showItemDetail(window.get(), zt::test::findItem(window.get(), ids.other));
        QPointer<ShowItemDetail> second(lastWindow());
        QVERIFY(first && group && second && first != second);
        zt::DetailHost &host = zt::test::details(window.get());
        const auto press = [&](zt::DetailDialog *activated) {
            // What the window system activated last is set here, so that the
            // order does not hang on where focus went after a close.
            for (zt::DetailDialog *open : {static_cast<zt::DetailDialog *>(first.data()),
                                           static_cast<zt::DetailDialog *>(group.data()),
                                           static_cast<zt::DetailDialog *>(second.data())})
                if (open)
                    host.clearLastActiveDetail(open);
            if (activated)
                host.setLastActiveDetail(activated);
            QMetaObject::invokeMethod(zt::test::panels(window.get()).navigPanel(), "on_quitApp_clicked");
        };
        press(first);
        QTRY_VERIFY(!first);
        QVERIFY(group && second);
        press(nullptr);
        QTRY_VERIFY(!group);
        QVERIFY(second);
        QCOMPARE(quit->toolTip(), QStringLiteral("Zavřít okno detailu"));
        press(nullptr);
        QTRY_VERIFY(!second);
        QCOMPARE(quit->toolTip(), QStringLiteral("Ukončit aplikaci"));
    }

    // In tablet mode the window opens in a "Detail" frame and the hand is the
    // tool while it is open.
    void tabletModeOpensAFrameWithTheHand()
    {
        window.reset();
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        makeWindow();
        openFixture(QStringLiteral("tablet"));
        zt::test::details(window.get()).graphicsTools()->selectTool(3);
        zt::test::showItemDetail(window.get(), zt::test::findItem(window.get(), ids.picture));
        ShowItemDetail *detail = lastWindow();
        QVERIFY(detail);
        QWidget *frame = detail->window();
        QVERIFY(frame != detail);
        QVERIFY(frame->windowTitle().contains(QStringLiteral("Detail")) || frame->findChild<QWidget *>());
        QTRY_COMPARE(zt::test::details(window.get()).graphicsTools()->currentTool(), 6);
        QPointer<ShowItemDetail> guard(detail);
        detail->close();
        QTRY_VERIFY(!guard);
        QCOMPARE(zt::test::details(window.get()).graphicsTools()->currentTool(), 3);
    }
};

QTEST_MAIN(TestDetailRegistry)
#include "tst_detailregistry.moc"
