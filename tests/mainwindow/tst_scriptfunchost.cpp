// test-needs: xvfb
// The page script object in the real window: page turns after the script,
// the window's page reset and document changes undoing what scripts set, the
// colour tool bar, messages, and the deletions of hidden items.

#include "common/pictures/floodfill.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowform.h"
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

#include <QAction>
#include <QMessageBox>
#include <QSqlQuery>
#include <QtTest/QtTest>
#include <memory>

using zt::MainWindow;
using zt::ScriptFunc;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

class TestScriptFuncHost : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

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
        if (!window->openFile(path, nullptr, 1, 1))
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
        window = std::make_unique<MainWindow>(QString());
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
        zt::ScrivoScene *scene = window->pageScene();
        QVERIFY(scene->marker && scene->marker->scene() == scene);
        q.fillOnlyColor(QStringLiteral("red"));
        QVERIFY(!q.gotoPage(3));
        QCOMPARE(document->actPageOrd(), 1);
        QTRY_COMPARE(document->actPageOrd(), 3);
        // The page reset hid the marker and dropped the fill filter.
        QVERIFY(!scene->marker || scene->marker->scene() != scene);
        QVERIFY(!window->form()->actionShowMarker->isChecked());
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
        zt::GraphicsFileItem *rect = window->findItem(id);
        QVERIFY(rect);
        zt::lastDropId = -1;
        scenefixture::drag(window->pageScene(), rect->graphicsItem(), QPointF(30, 30), QPointF(90, 90));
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

    void messagesAndHiding()
    {
        ScrivoFile *document = openDocument();
        QVERIFY(document);
        QSqlQuery found(QStringLiteral("select id from items where type = 'rect'"));
        QVERIFY(found.next());
        const int id = found.value(0).toInt();
        QVERIFY(window->findItem(id));
        ModalAnswerer answer([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->accept();
        });
        ScriptFunc q(id);
        q.hide(id);
        q.alert(QStringLiteral("Pozor"));
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Hlášení")});
        QTRY_VERIFY(!window->findItem(id));
        // Nothing was written: the next show of the page brings it back.
        window->slot_resetActPage(false);
        QTRY_VERIFY(window->findItem(id));
    }
};

QTEST_MAIN(TestScriptFuncHost)
#include "tst_scriptfunchost.moc"
