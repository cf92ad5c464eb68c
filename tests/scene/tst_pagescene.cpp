// The page scene prepared for a page: its size, background colour, ruling and
// squared grid, the owner tint of sub-pages and the neighbour pages of tablet
// mode; emptied for the next page; rendered into pictures.

#include "support/testenv.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "scene/loading/itemfactory.h"
#include "scene/items/graphicswebviewopt.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QSignalSpy>
#include <QSqlQuery>
#include <memory>

using zt::ScrivoScene;
using zt::test::TestEnv;

namespace {

// Collects the line items and sorts them by start point, then end point, so a test can list its
// expected lines without knowing the order in which the scene adds them. For squared paper this
// mixes both directions: the vertical from (0, 0) to (0, 20) sorts before the horizontal from (0,
// 0) to (20, 0).
QList<QLineF> pagesceneLines(const QGraphicsScene &scene)
{
    QList<QLineF> lines;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
        if (auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item))
            lines.append(line->line());
    }
    std::sort(lines.begin(), lines.end(), [](const QLineF &a, const QLineF &b) {
        return std::make_tuple(a.x1(), a.y1(), a.x2(), a.y2()) < std::make_tuple(b.x1(), b.y1(), b.x2(), b.y2());
    });
    return lines;
}

// The rectangles without pen: the page and the neighbour pages.
QList<QRectF> pagescenePlainRects(const QGraphicsScene &scene)
{
    QList<QRectF> rects;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
        if (auto *rect = qgraphicsitem_cast<QGraphicsRectItem *>(item))
            rects.append(rect->rect());
    }
    // Sorting by x puts the pages from left to right, whatever order the scene added them in.
    std::sort(rects.begin(), rects.end(), [](const QRectF &a, const QRectF &b) { return a.x() < b.x(); });
    return rects;
}

// The time in milliseconds that pagesceneClock reports. It lives outside the function so that
// webViewsWait can move it forward between checks.
qint64 pagesceneClockNow = 0;

qint64 pagesceneClock()
{
    return pagesceneClockNow;
}

} // namespace

// Each data row gets a new document and view, because QtTest runs init and cleanup around it. The
// scenes are local to the tests, so they are gone before cleanup deletes the view they were given.
class TestPageScene : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    std::unique_ptr<zt::ScrivoView> m_view;

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        // Set after load, so that the loaded value cannot replace it.
        zt::prefs().autoSavePeriod = 0;
        // The login name matters to subPageTint, where a page created by "teacher" counts as the
        // user's own.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new zt::ScrivoFile(TestEnv::freshDir(QStringLiteral("scene")) + QStringLiteral("/s.zt"),
                                       zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        m_view.reset(new zt::ScrivoView);
    }

    void cleanup()
    {
        // Reverse order of init: the view goes while its document still exists, and the current
        // document is unset before the object is deleted, so no dangling pointer stays behind.
        m_view.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void ruling_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QLineF>>("lines");
        // The low byte of the type chooses the ruling and the high byte the step: 0x0201 is ruled
        // with step 2. A height of 10 gives lines at 0, 2, 4, 6, 8 and 10, so a line falling
        // exactly on the bottom edge is drawn.
        QTest::newRow("ruled, step 2") << 0x0201 << QSize(100, 10)
                                       << QList<QLineF>{{0, 0, 100, 0}, {0, 2, 100, 2}, {0, 4, 100, 4},
                                                        {0, 6, 100, 6}, {0, 8, 100, 8}, {0, 10, 100, 10}};
        // With a zero high byte the ruled step is 40: height 90 takes lines at 0, 40 and 80, and
        // the next, at 120, would lie beyond the page.
        QTest::newRow("ruled, default step") << 1 << QSize(10, 90)
                                             << QList<QLineF>{{0, 0, 10, 0}, {0, 40, 10, 40}, {0, 80, 10, 80}};
        QTest::newRow("squared, default step")
            << 2 << QSize(20, 20)
            << QList<QLineF>{{0, 0, 0, 20}, {0, 0, 20, 0}, {0, 10, 20, 10}, {0, 20, 20, 20}, {10, 0, 10, 20},
                             {20, 0, 20, 20}};
        QTest::newRow("plain") << 7 << QSize(20, 20) << QList<QLineF>();
        // With a negative height not even the line at y = 0 is drawn, yet ruling still expects the
        // scene rectangle to carry the -5 unchanged.
        QTest::newRow("negative size") << 1 << QSize(20, -5) << QList<QLineF>();
    }

    void ruling()
    {
        QFETCH(int, type);
        QFETCH(QSize, size);
        QFETCH(QList<QLineF>, lines);
        // The scene starts out at 800 x 600 and is then set up again, so the size check also shows
        // that a later setupPage replaces the earlier page.
        ScrivoScene scene(m_view.get(), 800, 600);
        scene.setupPage(size.width(), size.height(), type, QString());
        QCOMPARE(pagesceneLines(scene), lines);
        QCOMPARE(scene.sceneRect(), QRectF(0, 0, size.width(), size.height()));
        for (QGraphicsItem *item : scene.items()) {
            if (auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item))
                QCOMPARE(line->pen().color(), QColor(127, 127, 255));
        }
    }

    void colours_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("colours");
        QTest::addColumn<QColor>("expected");
        // Four colours of nine characters each, alpha first. Types 3 to 6 pick the first to the
        // fourth.
        const QString four = QStringLiteral("#ff112233#ff445566#80778899#ffaabbcc");
        QTest::newRow("first") << 3 << four << QColor(0x11, 0x22, 0x33);
        QTest::newRow("third, with alpha") << 5 << four << QColor(0x77, 0x88, 0x99, 0x80);
        QTest::newRow("fourth") << 6 << four << QColor(0xaa, 0xbb, 0xcc);
        // The first 18 characters hold two colours, so type 5 finds no third one and falls back to
        // white.
        QTest::newRow("third missing") << 5 << four.left(18) << QColor(Qt::white);
        // Type 4 picks the second colour, which is cut short here, so white is used although the
        // first one is readable.
        QTest::newRow("unreadable") << 4 << QStringLiteral("#ff112233#ff11") << QColor(Qt::white);
        QTest::newRow("ruled pages stay white") << 1 << four << QColor(Qt::white);
    }

    void colours()
    {
        QFETCH(int, type);
        QFETCH(QString, colours);
        QFETCH(QColor, expected);
        ScrivoScene scene(m_view.get(), 300, 200, nullptr, nullptr, type, colours);
        QCOMPARE(scene.backgroundBrush().color(), expected);
        // Checked first, because a failing QVERIFY leaves the test before the null pointer could
        // be dereferenced below.
        QVERIFY(scene.pageRectItem());
        QCOMPARE(scene.pageRectItem()->brush().color(), expected);
        QCOMPARE(scene.pageRectItem()->rect(), QRectF(0, 0, 300, 200));
        QCOMPARE(scene.pageRectItem()->pen().style(), Qt::NoPen);
    }

    // Sub-pages are tinted after their owner; the background keeps the page's colour.
    void subPageTint_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("nobody's") << "Anonymous" << QColor(212, 212, 255);
        QTest::newRow("own") << "teacher" << QColor(212, 255, 212);
        QTest::newRow("another's") << "pupil" << QColor(255, 212, 212);
    }

    void subPageTint()
    {
        QFETCH(QString, owner);
        QFETCH(QColor, tint);
        const int sub = m_doc->insertSubPage(m_doc->actPageId());
        QVERIFY(sub > 0);
        QSqlQuery q;
        // The owner is written straight into the table, past m_doc, so the page cache has to be
        // reloaded before the document can know of it. The sub-page must also be the current page
        // before the scene is built, since the tint is chosen while the page is prepared.
        q.prepare(QStringLiteral("update pages set created_by = :owner where id = :id"));
        q.bindValue(QStringLiteral(":owner"), owner);
        q.bindValue(QStringLiteral(":id"), sub);
        QVERIFY(q.exec());
        m_doc->reloadPageCache();
        m_doc->setActPage(sub);
        ScrivoScene scene(m_view.get(), 300, 200, nullptr, nullptr, 3, QStringLiteral("#ff102030"));
        QCOMPARE(scene.pageRectItem()->brush().color(), tint);
        QCOMPARE(scene.backgroundBrush().color(), QColor(0x10, 0x20, 0x30));
    }

    // In tablet mode the neighbour pages lie a sixth of the width beside the page.
    void tabletNeighbours()
    {
        zt::prefs().setFlag(16, true);
        m_doc->insertPageAfter(1);
        m_doc->insertPageAfter(2);
        m_doc->setActPageByOrd(1);
        ScrivoScene first(m_view.get(), 1200, 900);
        // A sixth of 1200 is 200, so the next page starts at 1200 + 200 = 1400. The first page has
        // no neighbour on its left.
        QCOMPARE(pagescenePlainRects(first), (QList<QRectF>{{0, 0, 1200, 900}, {1400, 0, 1200, 900}}));
        m_doc->setActPageByOrd(2);
        // Changing the current page is followed by a new setupPage, which must replace the old
        // rectangles rather than add to them. The previous page ends 200 before x = 0 and so
        // starts at -1400.
        first.setupPage(1200, 900, 0, QString());
        QCOMPARE(pagescenePlainRects(first),
                 (QList<QRectF>{{-1400, 0, 1200, 900}, {0, 0, 1200, 900}, {1400, 0, 1200, 900}}));
        zt::prefs().setFlag(16, false);
        first.setupPage(1200, 900, 0, QString());
        QCOMPARE(pagescenePlainRects(first), (QList<QRectF>{{0, 0, 1200, 900}}));
    }

    // clear takes every item with it and forgets the page shown.
    void clearing()
    {
        ScrivoScene scene(m_view.get(), 400, 300, nullptr, nullptr, 2, QString());
        zt::FileItem row;
        row.type = QStringLiteral("rect");
        row.width = 30;
        row.height = 20;
        row.visible = true;
        // One item carries group id 4 and the other -1, so clear is tried with both.
        row.groupId = 4;
        QVERIFY(zt::createSceneItem(&scene, row));
        row.groupId = -1;
        QVERIFY(zt::createSceneItem(&scene, row));
        scene.setPageId(9);
        scene.freeHandChanged = true;
        // Setting the same page id again still resets freeHandChanged.
        scene.setPageId(9);
        QCOMPARE(scene.freeHandChanged, false);
        QCOMPARE(scene.shownPage(), 9);
        scene.clear();
        QVERIFY(scene.items().isEmpty());
        // The page rectangle is deleted along with the other items, so the scene must not keep its
        // old pointer.
        QCOMPARE(scene.pageRectItem(), nullptr);
        QCOMPARE(scene.shownPage(), 0);
    }

    void rendering()
    {
        ScrivoScene scene(m_view.get(), 40, 30, nullptr, nullptr, 3, QStringLiteral("#ff0000ff"));
        const QImage page = zt::renderSceneToPixmap(&scene).toImage();
        QCOMPARE(page.size(), QSize(40, 30));
        QCOMPARE(QColor(page.pixel(20, 15)), QColor(Qt::blue));
        // The region reaches past the 40 x 30 page, but the picture keeps the full scaled size: 20
        // * 0.55 = 11 pixels each way. Pixel (1, 1) falls near (32.7, 22.7) in the scene, still on
        // the blue page.
        const QImage part = zt::renderSceneRegion(&scene, 30, 20, 20, 20, 0.55).toImage();
        QCOMPARE(part.size(), QSize(11, 11));
        QCOMPARE(QColor(part.pixel(1, 1)), QColor(Qt::blue));
    }

    // The wait for web views before an off-screen render, stepped by a clock of
    // the test's own: the checks the scene's timers would make are made by hand
    // at the listed moments (milliseconds after the start). The signal comes
    // once, after a second of quiet or a minute after the start.
    void webViewsWait_data()
    {
        QTest::addColumn<QString>("views");   // "", "idle", "loading", "idle+loading"
        QTest::addColumn<int>("finishedAt");  // a view that loads stops then; -1 never
        QTest::addColumn<int>("cancelAt");    // -1 never
        QTest::addColumn<int>("doneAt");      // -1: no signal
        QTest::newRow("no web views") << QString() << -1 << -1 << -1;
        QTest::newRow("idle views") << QStringLiteral("idle+idle") << -1 << -1 << 1000;
        QTest::newRow("never stops loading") << QStringLiteral("idle+loading") << -1 << -1 << 60000;
        // The second of quiet counts from the end of loading: 5000 + 1000 = 6000.
        QTest::newRow("stops loading after 5 s") << QStringLiteral("loading") << 5000 << -1 << 6000;
        QTest::newRow("cancelled") << QStringLiteral("idle") << -1 << 500 << -1;
        QTest::newRow("cancelled while loading") << QStringLiteral("loading") << -1 << 30000 << -1;
    }

    void webViewsWait()
    {
        QFETCH(QString, views);
        QFETCH(int, finishedAt);
        QFETCH(int, cancelAt);
        QFETCH(int, doneAt);
        const qint64 start = 1700000000000LL;
        pagesceneClockNow = start;
        zt::setWebViewsWaitClock(&pagesceneClock);
        {
            ScrivoScene scene(m_view.get(), 400, 300);
            QList<zt::GraphicsWebViewOpt *> loading;
            for (const QString &kind : views.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
                auto *web = new zt::GraphicsWebViewOpt(m_view.get(), false);
                scene.addItem(web);
                if (kind == QLatin1String("loading")) {
                    // The slot is called by hand, so the view counts as loading without fetching a
                    // page.
                    web->slot_loadStarted();
                    loading << web;
                }
            }
            // The spy is in place before the wait starts, so a signal sent too early would be
            // counted as well.
            QSignalSpy done(&scene, &ScrivoScene::webViewsDone);
            QCOMPARE(scene.startWebViewsWait(), !views.isEmpty());
            int firstDone = -1;
            // The moments lie on both sides of the limits, such as 999 and 1000 or 59999 and
            // 60000. Times are matched by equality, so a finishedAt, cancelAt or doneAt in a new
            // data row must also appear in this list. The moments after doneAt would reveal a
            // second signal.
            for (int t : {500, 999, 1000, 1500, 4999, 5000, 5500, 5999, 6000, 6500, 30000, 59999, 60000, 61000}) {
                pagesceneClockNow = start + t;
                // Cancelling comes before the check of the same moment, so that check and the
                // later ones must stay silent.
                if (t == cancelAt)
                    scene.cancelWebViewsWait();
                if (t == finishedAt) {
                    // Its end of loading makes a check of its own.
                    for (zt::GraphicsWebViewOpt *web : loading)
                        web->slot_loadFinished();
                } else {
                    scene.checkWebViewsLoading();
                }
                if (firstDone < 0 && !done.isEmpty())
                    firstDone = t;
            }
            QCOMPARE(firstDone, doneAt);
            QCOMPARE(done.count(), doneAt < 0 ? 0 : 1);
        }
        // The scene has already gone out of scope here, so the test's clock stays in force for its
        // whole life.
        zt::setWebViewsWaitClock(nullptr);
    }
};

ZT_TEST_MAIN(TestPageScene)
#include "tst_pagescene.moc"
