// test-needs: xvfb
// The page script object in the real window: page turns after the script,
// the window's page reset and document changes undoing what scripts set, the
// colour tool bar, messages, the deletions of hidden items, movements that run
// once per page show, and the page shield over the window's view.

#include "common/pictures/floodfill.h"
#include "common/widgets/shield.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/aids/marker.h"
#include "scene/scenestate.h"
#include "scene/scrivoscene.h"
#include "scripting/scriptfunc.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/scriptpage.h"
#include "scene/scenefixture.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QImage>
#include <QMessageBox>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest/QtTest>
#include <memory>

using zt::ScriptFunc;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The window's page reset (slot_resetActPage), the page previews renewed or not.
bool scriptfunchostResetPage(QMainWindow *window, bool refreshPages)
{
    return QMetaObject::invokeMethod(window, "slot_resetActPage", Qt::DirectConnection, Q_ARG(bool, refreshPages));
}

} // namespace

class TestScriptFuncHost : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    ScrivoFile *openDocument(const QString &dropScript = QString())
    {
        QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/skript.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Skript");
            ScrivoFile document(path, record);
            for (int i = 1; i < 3; ++i)
                document.insertPageAfter(i);
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, pen_width) "
                                     "values(:page, 'rect', 10, 10, 50, 50, 0, 1)"));
            q.bindValue(QStringLiteral(":page"), document.pageIdByOrd(1));
            q.exec();
            if (!dropScript.isEmpty()) {
                QSqlQuery script;
                script.prepare(QStringLiteral("insert into items(pg_id, type, name, src, left, top, width, height, "
                                              "layer, hidden) values(:page, 'script', 'onDrop', :src, 300, 300, 32, "
                                              "32, 0, 1)"));
                script.bindValue(QStringLiteral(":page"), document.pageIdByOrd(1));
                script.bindValue(QStringLiteral(":src"), dropScript);
                script.exec();
            }
            document.commit();
        }
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        if (!zt::test::openFile(window.get(), path, options))
            return nullptr;
        return zt::currentDocument();
    }

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        TestEnv::clearSettings();
        zt::prefs().load();
        window = zt::test::makeWindow();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    void pagesAndResets()
    {
        ScriptFunc q(0);
        q.setFreeHandScale(3);
        q.set(QStringLiteral("kept"), QStringLiteral("yes"));
        ScrivoFile *document = openDocument();
        QVERIFY(document);
        // Opening a document unsets what scripts set for the last one: the
        // values it kept are gone too.
        QVERIFY(q.get(QStringLiteral("kept")).isNull());
        QCOMPARE(zt::freeHandScaleOverride, -1);
        QCOMPARE(document->actPageOrd(), 1);

        // Only the page shown gives true; another one is turned to afterwards.
        QVERIFY(q.gotoPage(1));
        QVERIFY(!q.gotoPage(99));
        q.showMarker(100, 100);
        zt::ScrivoScene *scene = zt::test::pageScene(window.get());
        QVERIFY(scene->marker && scene->marker->scene() == scene);
        q.fillOnlyColor(QStringLiteral("red"));
        QVERIFY(!q.gotoPage(3));
        QCOMPARE(document->actPageOrd(), 1);
        QTRY_COMPARE(document->actPageOrd(), 3);
        // The page reset hid the marker and dropped the fill filter.
        QVERIFY(!scene->marker || scene->marker->scene() != scene);
        QVERIFY(!zt::test::form(window.get())->actionShowMarker->isChecked());
        QVERIFY(zt::fillOnlyColors().isEmpty());
        q.fillIgnoreColor(QStringLiteral("blue"));
        q.setFgCol(QStringLiteral("#80123456"));
        QCOMPARE(q.getFgCol(), QStringLiteral("#123456"));
    }

    void dropScriptRunsWithTheScriptObject()
    {
        ScrivoFile *document = openDocument(QStringLiteral("q.set('dropped', '' + q.getLastDropId());"));
        QVERIFY(document);
        QSqlQuery found(QStringLiteral("select id from items where type = 'rect'"));
        QVERIFY(found.next());
        const int id = found.value(0).toInt();
        zt::GraphicsFileItem *rect = zt::test::findItem(window.get(), id);
        QVERIFY(rect);
        zt::lastDropId = -1;
        scenefixture::drag(zt::test::pageScene(window.get()), rect->graphicsItem(), QPointF(30, 30), QPointF(90, 90));
        QTRY_COMPARE(ScriptFunc(0).get(QStringLiteral("dropped")), QString::number(id));
    }

    void cursorThroughTheView()
    {
        QVERIFY(openDocument());
        ScriptFunc q(0);
        // A run nobody pressed for leaves the pointer alone.
        const QPoint before = QCursor::pos();
        q.setCursorPos(200, 150);
        QCOMPARE(QCursor::pos(), before);
        zt::ScriptPage::UserPress press;
        q.setCursorPos(200, 150);
        QTRY_COMPARE(q.getCursorX(), 200);
        QCOMPARE(q.getCursorY(), 150);
    }

    // A movement that does not repeat runs once per page show: again after
    // another page, and again when the page is shown anew (a rebuild).
    void movementRunsAgainOnEveryShow()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("movement"));
        QString path = folder + QStringLiteral("/pohyb.zt");
        int image = 0;
        int curve = 0;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Pohyb");
            ScrivoFile document(path, record);
            document.insertPageAfter(1);
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
            QImage picture(20, 20, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(folder + QStringLiteral("/images/a.png")));
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, region, left, top, width, height, layer, "
                                     "pen_width) values(:page, :type, :src, :region, :left, :top, :w, :h, 0, 1)"));
            const auto insert = [&](const QString &type, const QString &src, const QString &region, int w, int h) {
                q.bindValue(QStringLiteral(":page"), document.pageIdByOrd(1));
                q.bindValue(QStringLiteral(":type"), type);
                q.bindValue(QStringLiteral(":src"), src);
                q.bindValue(QStringLiteral(":region"), region);
                q.bindValue(QStringLiteral(":left"), 10);
                q.bindValue(QStringLiteral(":top"), 10);
                q.bindValue(QStringLiteral(":w"), w);
                q.bindValue(QStringLiteral(":h"), h);
                return q.exec() ? q.lastInsertId().toInt() : 0;
            };
            image = insert(QStringLiteral("image"), QStringLiteral("images/a.png"), QString(), 20, 20);
            curve = insert(QStringLiteral("polyline"), QString(), QStringLiteral("0,0;30,40;30,140"), 30, 140);
            document.commit();
        }
        QVERIFY(image > 0 && curve > 0);
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        ScrivoFile *document = zt::currentDocument();
        QVERIFY(document);

        ScriptFunc q(0);
        // Starts the movement; the number of movements of the picture it started.
        const auto move = [&] {
            auto *moved = dynamic_cast<QGraphicsProxyWidget *>(zt::test::pageScene(window.get())->itemById(image));
            if (!moved)
                return -1;
            q.animateItem(image, curve, 1500);
            const QList<QPropertyAnimation *> running = moved->findChildren<QPropertyAnimation *>();
            qDeleteAll(running);
            return running.size();
        };
        QCOMPARE(move(), 1);
        QCOMPARE(move(), 0);
        zt::test::showCurrentPage(window.get());
        QCOMPARE(document->actPageOrd(), 1);
        QCOMPARE(move(), 1);
        QCOMPARE(move(), 0);
        QVERIFY(scriptfunchostResetPage(window.get(), false));
        QTRY_VERIFY(zt::test::findItem(window.get(), image));
        QCOMPARE(move(), 1);
        QVERIFY(zt::test::gotoPageById(window.get(), document->pageIdByOrd(2)));
        QVERIFY(zt::test::gotoPageById(window.get(), document->pageIdByOrd(1)));
        QCOMPARE(move(), 1);
    }

    // The window makes the one page shield over its view: page scripts show
    // it on the page, a page shown hides it, one still moving when the page
    // turns goes on over the next page, and it goes with the window.
    void shieldOverTheView()
    {
        ScrivoFile *document = openDocument();
        QVERIFY(document);
        zt::Shield *shield = zt::Shield::instance();
        QVERIFY(shield);
        QVERIFY(shield->isHidden());
        ScriptFunc q(0);
        QVERIFY(!q.moveShield(0, 10, 0, 100, 0, 0));

        q.showShield(10, 20, 100, 50, QStringLiteral("#FFFF0000"));
        QVERIFY(!shield->isHidden());
        QCOMPARE(shield->scene(), static_cast<QGraphicsScene *>(zt::test::pageScene(window.get())));
        QCOMPARE(shield->pos(), QPointF(10, 20));
        // It covers the page in the view: red where it stands.
        const auto shownAt = [&](const QPointF &scenePoint) {
            auto *view = qobject_cast<QGraphicsView *>(zt::test::panels(window.get()).view());
            const QPoint at = view->mapFromScene(scenePoint);
            return view->viewport()->grab().toImage().pixelColor(at);
        };
        QTRY_COMPARE(shownAt(QPointF(60, 45)), QColor(255, 0, 0));

        // Left in place after its move; the next page shown hides it.
        QSignalSpy stopped(shield, &zt::Shield::movingStopped);
        QSignalSpy hidden(shield, &zt::Shield::wasHidden);
        QVERIFY(q.moveShield(0, 100, 0, 50, 2, 0));
        QTRY_COMPARE(stopped.count(), 1);
        QCOMPARE(shield->pos(), QPointF(10, 120));
        QVERIFY(!shield->isHidden());
        QTRY_COMPARE(shownAt(QPointF(60, 145)), QColor(255, 0, 0));
        QCOMPARE(hidden.count(), 0);
        QVERIFY(zt::test::gotoPageById(window.get(), document->pageIdByOrd(2)));
        QCOMPARE(hidden.count(), 1);
        QVERIFY(shield->isHidden());
        QVERIFY(!shield->scene());
        QVERIFY(!q.moveShield(0, 10, 0, 100, 0, 0));

        // Still moving when the page turns, it is no page item: it goes on
        // over the next page until the page after hides it.
        q.showShield(10, 20, 100, 50, QStringLiteral("#FF0000FF"));
        QVERIFY(q.moveShield(0, 100, 0, 600000, 2, 0));
        QVERIFY(zt::test::gotoPageById(window.get(), document->pageIdByOrd(1)));
        QCOMPARE(document->actPageOrd(), 1);
        QCOMPARE(shield->scene(), static_cast<QGraphicsScene *>(zt::test::pageScene(window.get())));
        QVERIFY(!shield->isHidden());
        QTRY_VERIFY(shownAt(shield->sceneBoundingRect().center()) == QColor(0, 0, 255));
        zt::test::showCurrentPage(window.get());
        QCOMPARE(hidden.count(), 2);
        QVERIFY(shield->isHidden());
        QVERIFY(!shield->scene());

        // Shown when the window goes, it goes with the window's scene.
        q.showShield(0, 0, 10, 10, QStringLiteral("#FF000000"));
        QVERIFY(shield->scene());
        window.reset();
        QVERIFY(!zt::Shield::instance());
    }

    void messagesAndHiding()
    {
        ScrivoFile *document = openDocument();
        QVERIFY(document);
        QSqlQuery found(QStringLiteral("select id from items where type = 'rect'"));
        QVERIFY(found.next());
        const int id = found.value(0).toInt();
        QVERIFY(zt::test::findItem(window.get(), id));
        QStringList texts;
        QList<QImage> shown;
        ModalAnswerer answer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                texts << box->text();
                shown << box->grab().toImage();
                box->accept();
            }
        });
        ScriptFunc q(id);
        q.hide(id);
        q.alert(QStringLiteral("Pozor"));
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Hlášení")});
        QCOMPARE(texts, QStringList{QStringLiteral("Pozor")});
        // A message whose markup names a picture of the home folder shows the
        // text and no pixel of the picture.
        const QString secret = zt::test::TestEnv::freshDir(QStringLiteral("home")) + QStringLiteral("/secret.png");
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 255));
        QVERIFY(picture.save(secret));
        answer.setRepeat(true);
        q.alert(QStringLiteral("<img src=\"%1\"><b>Pozor</b>").arg(secret));
        QCOMPARE(texts.size(), 2);
        QVERIFY2(!texts.last().contains(secret) && texts.last().contains(QLatin1String("Pozor")),
                 qPrintable(texts.last()));
        int secretPixels = 0;
        for (int y = 0; y < shown.last().height(); ++y) {
            for (int x = 0; x < shown.last().width(); ++x)
                secretPixels += shown.last().pixelColor(x, y) == QColor(255, 0, 255) ? 1 : 0;
        }
        QCOMPARE(secretPixels, 0);
        QTRY_VERIFY(!zt::test::findItem(window.get(), id));
        // Nothing was written: the next show of the page brings it back.
        QVERIFY(scriptfunchostResetPage(window.get(), false));
        QTRY_VERIFY(zt::test::findItem(window.get(), id));
    }

    // The floating main menu opens for a press, one at a time: five asks of
    // one run open one menu, and the next opens once it is closed.
    void floatingMainMenuOneAtATime()
    {
        QVERIFY(openDocument());
        int menus = 0;
        // Rows of 0.9 and a font of a sixth of the tablet tool size (64 by default).
        QCOMPARE(zt::prefs().tabletToolsSize, 64);
        QList<QPair<int, int>> rowsAndFonts;
        ModalAnswerer answer([&menus, &rowsAndFonts](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (dialog && dialog->windowTitle() == QStringLiteral("Hlavní menu")) {
                ++menus;
                if (auto *menu = dialog->findChild<QTableView *>())
                    rowsAndFonts << qMakePair(menu->verticalHeader()->defaultSectionSize(), menu->font().pointSize());
                dialog->reject();
            }
        });
        answer.setRepeat(true);
        ScriptFunc q(0);
        q.showFloatMainMenu();
        QTest::qWait(200);
        QCOMPARE(menus, 0);
        zt::ScriptPage::UserPress press;
        for (int i = 0; i < 5; ++i)
            q.showFloatMainMenu();
        QTRY_COMPARE(menus, 1);
        QTest::qWait(300);
        QCOMPARE(menus, 1);
        QCOMPARE(rowsAndFonts, (QList<QPair<int, int>>{qMakePair(57, 10)}));
        q.showFloatMainMenu();
        QTRY_COMPARE(menus, 2);
    }
};

QTEST_MAIN(TestScriptFuncHost)
#include "tst_scriptfunchost.moc"
