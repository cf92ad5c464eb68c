// Page items from rows: the class each row's type and rules name, the items of
// the classes that exist (shown or hidden, turned about their centre, put into
// their group), no item for unknown types and game files outside the list, the
// free-hand pictures handed to their author's layer or shown passively, and the
// source of videos that are not in the document folder.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "config/debuglog.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "document/content/titleserverbaseurls.h"
#include "scene/loading/itemfactory.h"
#include "scene/items/itemgroup.h"
#include "scene/selection/itemtransformframe.h"
#include "scene/selection/resizehandleset.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "scene/shapes/ellipseitem.h"
#include "scene/shapes/rectitem.h"

#include <QDir>
#include <QFile>
#include <memory>

using zt::FileItem;
using zt::test::TestEnv;

namespace {

// Gives the smallest row the tests share. The id 17 comes back in the expected log text, and the
// 40 by 20 box supplies the centre that finishedItem calculates with. The row is made visible, so
// a test has to ask for a hidden item. Fields not set here, such as left, top, angle and groupId,
// keep what FileItem's construction gives them.
FileItem pageitemfactoryRow(const QString &type, const QString &src = QString(), const QString &prevImg = QString(),
                            const QString &script = QString())
{
    FileItem row;
    row.id = 17;
    row.type = type;
    row.src = src;
    row.prevImg = prevImg;
    row.script = script;
    row.width = 40;
    row.height = 20;
    row.visible = true;
    return row;
}

} // namespace

// The tests run against a document, view and scene that init makes anew and cleanup takes down.
// They reach the factory through free functions that take the scene: pageItemClassName for the
// choice of class, makeItem for the item itself and createSceneItem for an item placed into its
// group. The user, the document and its folder are set as process-wide current values, which is
// why the fixture sets them up before each test.
class TestPageItemFactory : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    // The scene is built with a raw pointer to this view, so the view is made first and has to
    // outlive the scene. The order of the members keeps that rule on destruction too, because C++
    // destroys them in reverse.
    std::unique_ptr<zt::ScrivoView> m_view;
    std::unique_ptr<zt::ScrivoScene> m_scene;
    // The document's folder without a trailing slash; tests append paths that begin with a slash
    // when a game configuration or a video has to exist on disk.
    QString m_dir;

private slots:
    // The order matters: stored settings are cleared before they are loaded, and the user, the
    // document and its folder are in place before the view and the scene are made.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        // The free-hand tests measure a row's author against this name: "teacher" counts as the
        // user's own, "pupil" as another's.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_dir = TestEnv::freshDir(QStringLiteral("factory")) + QStringLiteral("/ucebnice");
        QDir().mkpath(m_dir);
        m_doc.reset(new zt::ScrivoFile(m_dir + QStringLiteral("/u.zt"), zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        zt::setCurrentDocumentDir(m_dir, 0);
        m_view.reset(new zt::ScrivoView);
        m_scene.reset(new zt::ScrivoScene(m_view.get(), 800, 600));
    }

    // Undoes init from the far end: the scene goes before the view it points to, and the current
    // document is set to null before the document object is deleted, so the global pointer does
    // not dangle between tests.
    void cleanup()
    {
        m_scene.reset();
        m_view.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // An empty expected name means that the row gets no item class. Many rows differ from a
    // neighbour in one field, so a failure points at a single rule: "images/a.gif" gives
    // AnimGifItem, while "images/a.GIF" gives ImageItem because the suffix is compared with its
    // letter case.
    void classOfRow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("prevImg");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rect") << "rect" << "" << "" << "" << "" << "RectItem";
        QTest::newRow("ellipse") << "ellipse" << "" << "" << "" << "" << "EllipseItem";
        QTest::newRow("line") << "line" << "" << "" << "" << "" << "LineItem";
        QTest::newRow("polygon") << "poly" << "" << "" << "" << "" << "PolyItem";
        QTest::newRow("polyline") << "polyline" << "" << "" << "" << "" << "PolyLineItem";
        // The mark has to open the script text. One leading space is enough to leave the row a
        // plain PolyLineItem.
        QTest::newRow("path mark not at the start") << "polyline" << "" << "" << " ##PATH##1,1#" << ""
                                                    << "PolyLineItem";
        QTest::newRow("point") << "point" << "" << "" << "" << "" << "PointItem";
        QTest::newRow("arc") << "arc" << "" << "" << "" << "" << "ArcItem";
        QTest::newRow("image") << "image" << "images/a.png" << "" << "" << "" << "ImageItem";
        QTest::newRow("animated gif") << "image" << "images/a.gif" << "" << "" << "" << "AnimGifItem";
        QTest::newRow("GIF in capitals") << "image" << "images/a.GIF" << "" << "" << "" << "ImageItem";
        // A stored picture alone does not turn a text into an image. The document's flag decides
        // that, and textAsPicture switches it on.
        QTest::newRow("text without picture flag") << "text" << "" << "images/t.png" << "" << "" << "TextItem";
        QTest::newRow("path polyline") << "polyline" << "" << "" << "##PATH##M 0 0" << "" << "PathItem";
        QTest::newRow("lower-case path mark") << "polyline" << "" << "" << "##path##" << "" << "PolyLineItem";
        QTest::newRow("single choice pictures") << "singlechoice" << "" << "" << "##IMAGES##a" << ""
                                                << "SingleChoiceImageItem";
        // For a note, prevImg acts as a flag and not as a picture path: capital "N" selects
        // EditableTextItem, small "n" leaves a NoteItem.
        QTest::newRow("note as editable text") << "note" << "" << "N" << "" << "" << "EditableTextItem";
        QTest::newRow("note") << "note" << "" << "n" << "" << "" << "NoteItem";
        QTest::newRow("text field") << "textfield" << "" << "" << "" << "" << "TextFieldItem";
        QTest::newRow("script") << "script" << "q.next()" << "" << "" << "" << "ScriptItem";
        QTest::newRow("jump") << "jump" << "3" << "" << "" << "" << "JumpItem";
        QTest::newRow("link") << "link" << "https://example.test/" << "" << "" << "" << "LinkItem";
        QTest::newRow("linked document") << "zt" << "documents/a/b.zt" << "" << "" << "" << "ZTItem";
        QTest::newRow("external file") << "extapp" << "ext/a.ods" << "" << "" << "" << "ExtAppItem";
        QTest::newRow("video2") << "video2" << "video/a.mp4" << "" << "" << "" << "VideoItem2QtAV";
        // The type says "web", but the file name in src takes the decision, so this row and the
        // next one differ in class although their type and folder are the same.
        QTest::newRow("old player page") << "web" << "swf/exc1/JarisFLVPlayer.html" << "" << "" << ""
                                         << "VideoItem2QtAV";
        QTest::newRow("web page") << "web" << "swf/exc1/index.html" << "" << "" << "" << "WebItem";
        // The name is empty here because a picture by the current user, or by nobody, belongs to a
        // drawing layer and gets no item of its own.
        QTest::newRow("own free-hand picture") << "freehand" << "" << "" << "" << "teacher" << "";
        QTest::newRow("free-hand picture without author") << "freehand" << "" << "" << "" << "" << "";
        QTest::newRow("another's free-hand picture") << "freehand" << "" << "" << "" << "pupil"
                                                     << "FreeHandPassiveItem";
        QTest::newRow("game") << "game" << "swf/exc1/game3_config.xml" << "" << "" << "" << "Game3Item";
        // prevImg is a flag here as well: "Y" asks for the symbol, which game 3 honours and game 2
        // ignores.
        QTest::newRow("game as symbol") << "game" << "swf/exc1/game3_config.xml" << "Y" << "" << ""
                                        << "GameIconItem";
        QTest::newRow("game 2 never a symbol") << "game" << "swf/exc1/game2_config.xml" << "Y" << "" << ""
                                               << "Game2Item";
        // The number in the configuration's file name picks the class: 2, 3 and 11 have classes of
        // their own, 9 falls to the general WebGameItem, and 12 is not accepted.
        QTest::newRow("web game") << "game" << "swf/exc1/game9_config.xml" << "" << "" << "" << "WebGameItem";
        QTest::newRow("game 11") << "game" << "swf/exc1/game11_config.xml" << "" << "" << "" << "Game11Item";
        QTest::newRow("game outside the list") << "game" << "swf/exc1/game12_config.xml" << "" << "" << "" << "";
        // Types are matched with their letter case, so "Rect" is unknown although "rect" gives a
        // RectItem.
        QTest::newRow("unknown type") << "Rect" << "" << "" << "" << "" << "";
    }

    // Checks a row in two stages, first the class name and then what makeItem builds from the same
    // row, so a wrong choice of class can be told from a class that was chosen but not built.
    void classOfRow()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, prevImg);
        QFETCH(QString, script);
        QFETCH(QString, author);
        QFETCH(QString, expected);
        FileItem row = pageitemfactoryRow(type, src, prevImg, script);
        row.createdBy = author;
        QCOMPARE(zt::pageItemClassName(m_scene.get(), row), expected);

        // Only the classes that exist make items; nothing else reaches the scene.
        const int before = m_scene->items().size();
        // A finished item is already on the scene, which owns it. The test therefore keeps a bare
        // pointer and leaves the deletion to the scene in cleanup.
        QGraphicsItem *item = zt::makeItem(m_scene.get(), row);
        // For example, "rect" expects RectItem, which is in this list, so built is true and the
        // scene must grow by one. "Rect" expects an empty name, so built is false and the count
        // must stay as it was. A class added to the factory has to be added here too.
        static const QStringList builtClasses{"RectItem",     "EllipseItem", "ImageItem", "LineItem", "PathItem",
                                              "PolyLineItem", "PolyItem",    "PointItem", "ArcItem",  "AnimGifItem",
                                              "FreeHandPassiveItem", "TextItem", "EditableTextItem",
                                              "TextFieldItem", "NoteItem", "JumpItem",
                                              "ScriptItem", "LinkItem", "ZTItem", "ExtAppItem",
                                              "TimeLineItem", "OCRItem", "SingleChoiceItem",
                                              "SingleChoiceImageItem"};
        // Web and game rows whose files are not here (none of these has any)
        // stand as the placeholder of their box; the in-page video is built for
        // "video2" rows, old player pages come to it with the web items.
        const bool built = builtClasses.contains(expected) || type == QLatin1String("web")
            || (type == QLatin1String("game") && !expected.isEmpty())
            || (expected == QLatin1String("VideoItem2QtAV") && type == QLatin1String("video2"));
        // The pointer and the item count are checked separately, because a call could return null
        // and still leave something on the scene, or return an item that was not added to it.
        QCOMPARE(item != nullptr, built);
        QCOMPARE(m_scene->items().size(), before + (built ? 1 : 0));
    }

    // A text shown as its stored picture when the document says so.
    void textAsPicture()
    {
        // The flag sits in the document and not in the row, so it is set before the class is asked
        // for. The second row has no stored picture and stays a TextItem even with the flag on.
        m_doc->setDocumentTxt2Img(true);
        QCOMPARE(zt::pageItemClassName(m_scene.get(), pageitemfactoryRow("text", "", "images/t.png")),
                 QStringLiteral("ImageItem"));
        QCOMPARE(zt::pageItemClassName(m_scene.get(), pageitemfactoryRow("text")), QStringLiteral("TextItem"));
    }

    // A row whose class comes later writes one line to the debug log.
    void laterClassLogged()
    {
        // The ini file is written before the log is reset, so that logging starts over with
        // debug=1 in force. The end of the test removes the file and resets again in the same
        // order.
        TestEnv::writeIni("[ztcfg]\r\ndebug=1\r\n");
        zt::resetDebugLogForTest();
        // The game's configuration is there, so no placeholder stands in for it.
        QVERIFY(QDir().mkpath(m_dir + QStringLiteral("/swf/exc1")));
        // An empty file is enough, since the configuration has to exist here but its content plays
        // no part.
        QFile config(m_dir + QStringLiteral("/swf/exc1/game11_config.xml"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.close();
        // Despite its name, this variable holds a game row. Game 11 has a class name but yields no
        // item once its configuration is present, while the second row has a type the factory does
        // not know.
        FileItem jump = pageitemfactoryRow("game", "swf/exc1/game11_config.xml");
        FileItem unknown = pageitemfactoryRow("nothing");
        QVERIFY(!zt::makeItem(m_scene.get(), jump));
        QVERIFY(!zt::makeItem(m_scene.get(), unknown));
        zt::resetDebugLogForTest();
        QFile log(TestEnv::programDir() + QStringLiteral("/debug.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // Two rows fail but one line is expected: the unknown type returns null without a log
        // entry, and the next check shows that the entry belongs to the game row.
        QCOMPARE(text.count(QStringLiteral("no page item class")), 1);
        QVERIFY2(text.contains(QStringLiteral("no page item class Game11Item yet for item 17 of type game")),
                 qPrintable(text));
        TestEnv::removeIni();
        zt::resetDebugLogForTest();
    }

    // Shown or hidden as the row says, turned about the centre.
    void finishedItem()
    {
        FileItem row = pageitemfactoryRow("rect");
        row.left = 100;
        row.top = 50;
        row.angle = 90;
        // A hidden row given straight to makeItem still yields an item on the scene; it is merely
        // not visible.
        row.visible = false;
        QGraphicsItem *item = zt::makeItem(m_scene.get(), row);
        QVERIFY(dynamic_cast<zt::RectItem *>(item));
        QCOMPARE(item->scene(), m_scene.get());
        QCOMPARE(item->isVisible(), false);
        // The row's angle and Qt's rotation run in opposite directions: Qt turns clockwise for
        // positive values, so 90 in the row becomes -90 on the item.
        QCOMPARE(item->rotation(), -90.0);
        QCOMPARE(item->transformOriginPoint(), item->boundingRect().center());
        // Turned about its centre, the item's centre stays where the row puts it.
        const QPointF centre = item->mapToScene(item->boundingRect().center());
        // The 40 by 20 box at (100, 50) has its centre at (100 + 20, 50 + 10) = (120, 60). The
        // tolerance of 1.5 allows for a bounding rectangle that does not match the box exactly.
        QVERIFY(qAbs(centre.x() - 120) < 1.5 && qAbs(centre.y() - 60) < 1.5);
    }

    // An item of a group goes into the scene's group of that id, which is made
    // when the scene has none.
    void grouped()
    {
        FileItem row = pageitemfactoryRow("ellipse");
        row.groupId = 7;
        // The first call finds no group 7 and makes it. The second call has to find that same
        // group again, which the equal parent pointers prove.
        QGraphicsItem *first = zt::createSceneItem(m_scene.get(), row);
        QVERIFY(first);
        zt::ItemGroup *group = m_scene->groupById(7);
        QVERIFY(group);
        QCOMPARE(first->parentItem(), static_cast<QGraphicsItem *>(group));
        row.left = 200;
        QGraphicsItem *second = zt::createSceneItem(m_scene.get(), row);
        QCOMPARE(second->parentItem(), static_cast<QGraphicsItem *>(group));
        // Compares scenePos and not pos, because a member's pos is relative to its group. The
        // row's left of 200 is a page coordinate and must survive the move into the group.
        QCOMPARE(second->scenePos(), QPointF(200, 0));
        QCOMPARE(row.left, 200); // the caller's row is not changed

        // A selected group's frame takes in a member that comes later.
        m_view->setScene(m_scene.get());
        // The frame is made on demand, so it is created and brought up to date before its handles
        // are read.
        group->ensureTransformFrame();
        group->updateTransformFrame();
        QVERIFY(group->transformFrame() && group->transformFrame()->resizeHandles());
        // Starts far below the page coordinates used here, so the first handle replaces the start
        // value. Scene rectangles are compared because the handles' own coordinates are relative
        // to their parents.
        const auto rightmostHandle = [group]() {
            double right = -1e9;
            for (const zt::Rack *handle : group->transformFrame()->resizeHandles()->handles())
                right = qMax(right, handle->sceneBoundingRect().right());
            return right;
        };
        // The second ellipse spans 200 to 240, so a handle has to reach past 235. After the one at
        // 400 the right edge is 440 and the bound 435.
        QVERIFY2(rightmostHandle() > 235, qPrintable(QString::number(rightmostHandle())));
        row.left = 400;
        // No update call follows this time: createSceneItem itself has to make the existing frame
        // grow.
        zt::createSceneItem(m_scene.get(), row);
        QVERIFY2(rightmostHandle() > 435, qPrintable(QString::number(rightmostHandle())));
    }

    // Free-hand pictures: the factory hands the rows its author's layer shows to
    // that layer (whoever calls it), and shows the others as passive pictures.
    void freeHandRowsGoToTheirLayer_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<int>("layerState"); // 0 none, 1 unsaved strokes, 2 this row, 3 another row
        QTest::addColumn<bool>("passive");
        // A row by another user becomes a passive picture when the layer has nothing to add, which
        // means no page at all or a page that already stands for this row. Unsaved strokes, or a
        // page holding a different row, send it to the layer instead. Own rows and rows without an
        // author go there even when the layer is empty.
        QTest::newRow("writer's own") << "teacher" << 0 << false;
        QTest::newRow("without author") << "" << 0 << false;
        QTest::newRow("another's, no layer page") << "pupil" << 0 << true;
        QTest::newRow("another's, unsaved strokes") << "pupil" << 1 << false;
        QTest::newRow("another's, layer holds this row") << "pupil" << 2 << true;
        QTest::newRow("another's, layer holds another row") << "pupil" << 3 << false;
    }

    // Prepares the author's layer, runs the factory and then asks the layer what it holds. The row
    // must end up in one place: as an item on the scene or in the layer, not both and not neither.
    void freeHandRowsGoToTheirLayer()
    {
        QFETCH(QString, author);
        QFETCH(int, layerState);
        QFETCH(bool, passive);
        FileItem row = pageitemfactoryRow("freehand", "images/user_images/fh3.png");
        row.createdBy = author;
        row.pgId = 3;
        // One finished stroke on page 3 gives the layer content that no stored row stands for yet.
        if (layerState == 1) {
            QPen pen(Qt::black, 4);
            m_scene->penPressAt(author, 3, QPointF(10, 10), pen, 0);
            m_scene->penSegment(author, 3, QPointF(10, 10), QPointF(40, 30), pen, 0);
            m_scene->finishStroke(3);
        } else if (layerState >= 2) {
            FileItem held = row;
            // State 2 keeps the id 17 and state 3 takes 18, so the two cases differ in the row's
            // id while the picture's path stays the same.
            held.id = layerState == 2 ? row.id : row.id + 1;
            m_scene->adoptFreeHandRow(held);
        }

        const int before = m_scene->items().size();
        FileItem copy = row;
        QGraphicsItem *item = zt::makeItem(m_scene.get(), copy);
        QCOMPARE(item != nullptr, passive);
        QCOMPARE(m_scene->items().size(), before + (passive ? 1 : 0));
        // Starts at -1, so an id that layerPageInfo did not fill in cannot pass for the row's 17.
        int rowId = -1;
        bool shown = false;
        bool changed = false;
        const bool held = m_scene->layerPageInfo(author, 3, rowId, shown, changed);
        // A layer that took the row holds it; one whose page matched the stored
        // picture let its copy go.
        QCOMPARE(held, !passive);
        if (held)
            QCOMPARE(rowId, row.id);
    }

    // Rows built outside page loading, into a group, reach the layer as well.
    void freeHandRowOfGroupGoesToTheLayer()
    {
        FileItem row = pageitemfactoryRow("freehand", "images/user_images/fh4.png");
        row.createdBy = QStringLiteral("teacher");
        row.pgId = 4;
        row.groupId = 7;
        // The null result alone could also mean that the row was dropped. Page 4 of the layer
        // holding its id shows that it was handed over.
        QVERIFY(!zt::createSceneItem(m_scene.get(), row));
        int rowId = -1;
        bool shown = false;
        bool changed = false;
        QVERIFY(m_scene->layerPageInfo(QStringLiteral("teacher"), 4, rowId, shown, changed));
        QCOMPARE(rowId, row.id);
    }

    void videoSource_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("expected");
        const QString server = zt::TitleServerBaseUrls().value(0) + QStringLiteral("ucebnice/");
        QTest::newRow("web address") << "http://example.test/v.mp4" << "http://example.test/v.mp4";
        QTest::newRow("here in another letter case") << "VIDEO/Film.MP4" << "VIDEO/Film.MP4";
        // The path is percent-encoded as UTF-8: "ů" becomes %C5%AF, the space %20 and "#" %23,
        // which would otherwise begin a fragment of the address. The slash after the folder stays
        // as it is.
        QTest::newRow("not here") << "video/kůň a#1.mp4" << server + QStringLiteral("video/k%C5%AF%C5%88%20a%231.mp4");
        // This path and the two below must give an empty source, neither a local path nor a server
        // address.
        QTest::newRow("climbing") << "video/../../x.mp4" << "";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("drive letter") << "C:/film.mp4" << "";
    }

    // The file on disk is "video/film.mp4" in small letters, yet "VIDEO/Film.MP4" has to count as
    // present and come back as the row spells it: the lookup ignores letter case and the answer
    // keeps it.
    void videoSource()
    {
        QFETCH(QString, src);
        QFETCH(QString, expected);
        QDir().mkpath(m_dir + QStringLiteral("/video"));
        QFile f(m_dir + QStringLiteral("/video/film.mp4"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // On an empty list value(0) gives an empty string, and the "not here" row would then
        // compare against an address without a server.
        QVERIFY(zt::TitleServerBaseUrls().value(0).startsWith(QLatin1String("https://")));
        QCOMPARE(zt::video2Source(src), expected);
    }
};

ZT_TEST_MAIN(TestPageItemFactory)
#include "tst_pageitemfactory.moc"
