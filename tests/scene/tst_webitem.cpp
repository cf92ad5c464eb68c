// Web items on a page: a page of the document's folder in its box with the web
// options of its region, the design size of template and animation pages, the
// runtime files of an animation written beside the page while the item lives,
// what a page may reach, the placeholder of a row whose files are missing, and
// the refusals of the editing commands.

#include "scenefixture.h"

#include "common/files/mirrordirectory.h"
#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "common/pictures/imagehelpers.h"
#include "scene/items/action/stripsitem.h"
#include "scene/items/media/videoitem2qtav.h"
#include "scene/exerciseeditor.h"
#include "common/webviews/browserpage.h"
#include "scene/items/media/svgitem.h"
#include "scene/items/media/webitem.h"
#include "scene/items/media/webitemmemory.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/selection/overstrikemarks.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include <QAction>
#include <QEventLoop>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <cmath>
#include <sys/stat.h>

using namespace zt;
using zt::test::TestEnv;
using scenefixture::Page;

namespace {

// Page fixture with a media folder. The row's relative src values, such as "pages/big.html", are
// looked up in the current document directory, so a test has to build one of these before it
// builds any item.
struct WebPage : Page {
    QString media;
    explicit WebPage(const QString &name) : Page(name)
    {
        // The media folder is the document file's absolute path with ".files" added, so it lies
        // beside the document file and not inside another folder.
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media);
        setCurrentDocumentDir(media, 0);
    }
    // This body runs before the base class is torn down, so the current directory is already
    // cleared when the scene and the document go. Without it the next test would start with a
    // folder of this one.
    ~WebPage() { setCurrentDocumentDir(QString(), 0); }

    // Creates the folders on the way and replaces a file that is already there. The bytes are on
    // disk when it returns, because the local QFile closes then. A failing QVERIFY leaves this
    // helper alone: the test is marked as failed but its body runs on.
    void write(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = media + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The page item of a stored web row.
    QGraphicsItem *make(const QVariantMap &columns)
    {
        // The type is put in last, so it wins over a "type" that the caller passed by mistake.
        QVariantMap all = columns;
        all.insert(QStringLiteral("type"), QStringLiteral("web"));
        const int id = scenefixture::insertRow(pageId, all);
        // The row is read back from the database, so the item is built from what was stored, with
        // the columns the caller left out filled in as the table gives them.
        FileItem row = ScrivoFile::selectItemsById(id);
        return makeItem(scene.get(), row);
    }
};

// Waits until the item's page has loaded, at most ten seconds. The answer comes from isLoading()
// at the end and not from what ended the loop, so a timeout during a load gives false.
bool waitLoaded(WebItem *item)
{
    // An item that finished earlier would send no further signal, so waiting for one would cost
    // the full ten seconds. A page that is idle but has no markup yet still goes into the loop.
    if (!item->isLoading() && !item->page()->mainFrame()->toHtml().isEmpty())
        return true;
    QEventLoop loop;
    // The loop is the timer's context object. When the page is ready sooner, the loop is destroyed
    // and the pending timer goes with it instead of calling into a dead object.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    QObject::connect(item, &GraphicsWebViewOpt::isLoadingChangedToFalse, &loop, &QEventLoop::quit);
    loop.exec();
    return !item->isLoading();
}

// A web row that exists in memory only. It suits tests that look at the item alone; a test that
// reads the row again from the database has to insert one and use its real id.
FileItem webRow(const QString &src, const QString &script, bool keep, int w, int h)
{
    FileItem row;
    row.id = 1;
    row.type = QStringLiteral("web");
    row.src = src;
    row.script = script;
    row.keepAspectRatio = keep;
    row.width = w;
    row.height = h;
    return row;
}

// A window with "Zvýrazňovat aktivní oblasti" on.
class HighlightHost : public test::RecordingSceneHost {
public:
    // Everything else is inherited from the recording host, so only the outlining under the mouse
    // differs from the other tests.
    bool isShowOverstrikeOn() override { return true; }
};

// Sends a hover event straight to one item, past the scene's own search for the item under the
// mouse. The point is in item coordinates and the scene position is derived from it. The item must
// already be in this scene, because QGraphicsScene::sendEvent refuses items of another one.
void hoverAt(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &at)
{
    QGraphicsSceneHoverEvent event(type);
    event.setPos(at);
    event.setScenePos(item->mapToScene(at));
    scene->sendEvent(item, &event);
}

// One image map of the item over its square (0, 0)-(50, 50) that acts on the
// target item: on a click (kind 0) or on an item dropped on it (kind 1).
void insertSquareMap(int imageId, int targetId, int kind)
{
    QSqlQuery q;
    // The placeholders are filled in order: the item that carries the map, the target, the kind.
    // The region is in the item's own coordinates, so an item at (100, 100) has its square at
    // (100, 100)-(150, 150) in the scene.
    q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, action_group) "
                             "values(?, '0,0;50,0;50,50;0,50', 0, ?, ?, '0')"));
    q.addBindValue(imageId);
    // The target id is bound as text, not as a number.
    q.addBindValue(QString::number(targetId));
    q.addBindValue(kind);
    QVERIFY(q.exec());
}

// Much larger than the 200 x 150 box it is shown in, so that there is room to scroll to the
// region's offset. A page that fits its box would stay at (0, 0) whatever was asked.
const char webitemBigPage[] = "<html><body style=\"margin:0\"><div style=\"width:3000px;height:3000px\">"
                              "<p>Obsah</p></div></body></html>";

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of those
// with a "_data" partner. The tests share static state of WebItem, WebItemMemory and the
// preferences, so a test that changes it puts it back through a scope guard, which also runs when
// a QVERIFY returns early.
class TestWebItem : public QObject {
    Q_OBJECT

private slots:
    // Template pages are served from this fixed text, so tests with a "tmpl" source need neither
    // the resource nor a file in the folder. The word "sablona" tells the substituted page from
    // others.
    void init()
    {
        WebItem::setTemplatePageReader(
            [](const QString &) { return QByteArray("<html><head></head><body>sablona</body></html>"); });
    }
    // A null reader brings back the built-in one, which looks in the resources.
    void cleanup() { WebItem::setTemplatePageReader(nullptr); }

    // The first five columns describe the row; "scaled", "keepAfter" and "factor" are what the
    // finished item must report.
    void designSize_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<bool>("keepAfter");
        QTest::addColumn<double>("factor");
        // The ratio flag goes in as false and comes out as true: this template switches it on
        // itself and keeps the row's 400 x 300 as its size.
        QTest::newRow("tmpl21 keeps its aspect") << "swf/e/tmpl21.html" << "jquery.js" << false << 400 << 300 << false
                                                 << true << 1.0;
        // The design size 1024 x 768 has to fit 512 x 512. The width gives 512 / 1024 = 0.5 and
        // the height 512 / 768 = 0.67; the smaller one is used for both directions, so the page is
        // not distorted.
        QTest::newRow("tmpl8 at 1024 x 768") << "swf/e/tmpl8.html" << "jquery.js" << true << 512 << 512 << true << false
                                             << 0.5;
        // The same row without a script is not scaled, yet its ratio flag is still switched off.
        QTest::newRow("tmpl8 without script") << "swf/e/tmpl8.html" << "" << true << 512 << 512 << false << false << 1.0;
        // The width would allow a factor of 2 and the height allows 768 / 768 = 1, so the factor
        // is 1. The item still counts as scaled: its size is the design size and not the row's
        // 2048 x 768.
        QTest::newRow("animation, ratio off") << "anim/a.html" << "createjs.min.js" << false << 2048 << 768 << true
                                              << false << 1.0;
        // With the ratio flag on, an animation is laid out in the row's own box and no transform
        // is set.
        QTest::newRow("animation, ratio on") << "anim/a.html" << "createjs.min.js" << true << 300 << 200 << false
                                             << true << 1.0;
        QTest::newRow("plain page") << "a.html" << "" << false << 300 << 200 << false << false << 1.0;
    }

    void designSize()
    {
        QFETCH(QString, src);
        QFETCH(QString, script);
        QFETCH(bool, keep);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(bool, scaled);
        QFETCH(bool, keepAfter);
        QFETCH(double, factor);
        WebPage page(QStringLiteral("webitem-design"));
        // The item is in no scene, so mapping to the scene below goes through its own position and
        // transform alone and shows the size it would take on a page.
        WebItem item(nullptr, page.view.get(), webRow(src, script, keep, w, h), false, false, 0, false);
        QCOMPARE(item.designSizeScaled(), scaled);
        QCOMPARE(item.keepAspectRatio, keepAfter);
        QCOMPARE(item.transform().m11(), factor);
        QCOMPARE(item.transform().m22(), factor);
        // For a scaled item size() is the design size and the transform brings it down. For tmpl8
        // that is 1024 wide times 0.5, so 512 on the page, which is the row's width.
        QCOMPARE(item.size(), scaled ? QSizeF(1024, 768) : QSizeF(w, h));
        // On the page the item covers its box either way.
        QCOMPARE(item.mapRectToScene(item.boundingRect()).size().width(), scaled ? 1024 * factor : double(w));
    }

    // A page of the folder in its box, shown from the region's offset with both
    // bars hidden, in the row's background colour, with its name as tool tip.
    void plainPageInItsBox()
    {
        WebPage page(QStringLiteral("webitem-plain"));
        page.write(QStringLiteral("pages/big.html"), webitemBigPage);
        // The colour is written as alpha, red, green, blue, so "#ffff0000" is opaque red. The
        // region holds the scroll offset, x = 10 and y = 20.
        QGraphicsItem *made = page.make({{"src", "pages/big.html"}, {"left", 30}, {"top", 40}, {"width", 200},
                                         {"height", 150}, {"layer", 7}, {"name", "Stránka"},
                                         {"brush_color", "#ffff0000"}, {"region", "x=10|y=20"}});
        // makeItem can answer with another kind of item, such as the placeholder for missing
        // files. The cast then gives null and the check stops the test before the pointer is used.
        auto *item = dynamic_cast<WebItem *>(made);
        QVERIFY(item);
        QVERIFY(waitLoaded(item));
        QCOMPARE(item->pos(), QPointF(30, 40));
        QCOMPARE(item->size(), QSizeF(200, 150));
        QCOMPARE(item->zValue(), 7.0);
        QCOMPARE(item->toolTip(), QStringLiteral("Stránka"));
        QCOMPARE(item->palette().brush(QPalette::Base).color(), QColor(Qt::red));
        QWebFrame *frame = item->page()->mainFrame();
        QCOMPARE(frame->scrollBarPolicy(Qt::Horizontal), Qt::ScrollBarAlwaysOff);
        QCOMPARE(frame->scrollBarPolicy(Qt::Vertical), Qt::ScrollBarAlwaysOff);
        // The offset may be applied after the load has been reported as finished, so this check
        // polls for a while instead of looking once.
        QTRY_COMPARE(frame->scrollPosition(), QPoint(10, 20));
        QVERIFY(frame->toHtml().contains(QLatin1String("Obsah")));
        // The page folder is the folder the page itself lies in, here "pages", and not the media
        // folder above it.
        QCOMPARE(item->pageFolder().absolutePath(), page.media + QStringLiteral("/pages"));
    }

    // The audio bridge reaches pages of the document's own folder, and no page
    // shown from elsewhere.
    void audioBridgeOnlyForOwnPages()
    {
        // Declared first so that it is destroyed last: the page goes first, then the guard takes
        // the source away, and then the object goes that the source returns by address.
        QObject bridge;
        WebItem::setAudioBridgeSource([&bridge]() -> QObject * { return &bridge; });
        const auto reset = qScopeGuard([] { WebItem::setAudioBridgeSource({}); });
        WebPage page(QStringLiteral("webitem-audio"));
        // The script runs while the page loads and keeps in the title what it saw then: "object"
        // when the bridge was there, "undefined" when not.
        page.write(QStringLiteral("pages/s.html"),
                   "<html><body><script>document.title = typeof JavascriptAudioObject;</script></body></html>");
        auto *own = dynamic_cast<WebItem *>(page.make({{"src", "pages/s.html"}, {"width", 100}, {"height", 100}}));
        QVERIFY(own);
        QVERIFY(waitLoaded(own));
        // This holds only if the bridge is attached before the page's own script runs; one
        // attached after the load would leave "undefined" in the title.
        QCOMPARE(own->page()->mainFrame()->title(), QStringLiteral("object"));
        // The program shows a page of elsewhere in the item.
        const QString elsewhere =
            QStringLiteral("<html><body><script>document.title = typeof JavascriptAudioObject;</script></body></html>");
        const QUrl remote(QStringLiteral("http://example.test/"));
        // The page object is given the same address and markup first, and setHtml then starts the
        // load with them. The markup is a string, so nothing is fetched from the host named in the
        // address.
        qobject_cast<zt::BrowserPage *>(own->page())->setGivenMarkup(remote, elsewhere);
        own->page()->mainFrame()->setHtml(elsewhere, remote);
        // The title was "object" before, so polling until it reads "undefined" also waits for the
        // second load.
        QTRY_COMPARE(own->page()->mainFrame()->title(), QStringLiteral("undefined"));
    }

    // An old player page is shown as the in-page video of the file it plays.
    void oldPlayerPageBecomesAVideo()
    {
        // The stored row has the type "web". That a video item comes out of it is decided from the
        // page's content when the item is made.
        WebPage page(QStringLiteral("webitem-oldplayer"));
        page.write(QStringLiteral("swf/v1/JarisFLVPlayer.html"),
                   "<html><body><object><param name=\"flashvars\" value=\"source=video/v.flv\"/>"
                   "</object></body></html>");
        // The flashvars name "video/v.flv" relative to the page, so the file belongs under swf/v1
        // and not directly under the media folder.
        page.write(QStringLiteral("swf/v1/video/v.flv"), "FLV");
        QGraphicsItem *item = page.make({{QStringLiteral("src"), QStringLiteral("swf/v1/JarisFLVPlayer.html")},
                                         {QStringLiteral("width"), 320},
                                         {QStringLiteral("height"), 240}});
        // The cast tells the two outcomes apart: an item that shows the player page would be a
        // WebItem and give null here.
        auto *video = dynamic_cast<VideoItem2QtAV *>(item);
        QVERIFY(video);
        QVERIFY2(video->src.endsWith(QLatin1String("v.flv")), qPrintable(video->src));
    }

    // A Jaris player page whose video is missing opens the video's place on
    // the document server instead, for the document's own rows only; with
    // the video there the page is shown as it is.
    void jarisPageWithoutItsVideo()
    {
        // The host is a port on this machine, so the test depends on no server elsewhere. The
        // setting is written before the first item is built, because the address is made from it.
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:9\n");
        WebPage page(QStringLiteral("webitem-jaris"));
        // The video's name has a space in it, so a parser that stops at the first blank would look
        // for the wrong file. The word PREHRAVAC in the body shows later whether the player page
        // itself is on view.
        const QByteArray player = "<html><body><object><param name=\"flashvars\" "
                                  "value=\"source=video/v 1.flv&controlsize=50\"/></object><p>PREHRAVAC</p></body></html>";
        page.write(QStringLiteral("swf/v1/JarisFLVPlayer.html"), player);
        // The document's creator counts as the owner: rows with this creator are the document's
        // own, and rows with another one are not.
        const QString author = page.doc->document().createdBy;
        // The rows built here differ in their creator alone, so a difference in what is shown
        // comes from that or from the video file. The items go into no scene, and the unique_ptr
        // owns them.
        const auto build = [&](const QString &createdBy) {
            FileItem row = webRow(QStringLiteral("swf/v1/JarisFLVPlayer.html"), QString(), false, 320, 240);
            row.id = 0;
            row.createdBy = createdBy;
            return std::make_unique<WebItem>(nullptr, page.scene->view(), row, false, false, 0, false);
        };
        // The address is the configured host, "/documents/", the name of the media folder without
        // its path, and then the row's src unchanged.
        const QString address = QStringLiteral("https://127.0.0.1:9/documents/")
            + QFileInfo(page.media).fileName() + QStringLiteral("/swf/v1/JarisFLVPlayer.html");

        auto own = build(author);
        QString missing;
        // The markup is handed back through the argument, so it can be examined without waiting
        // for a load.
        own->missingVideoPage(missing);
        // The quotes on both sides are part of the search: they make sure that nothing stands
        // before the address and nothing is added after ".html".
        QVERIFY2(missing.contains(QLatin1Char('"') + address + QLatin1Char('"')), qPrintable(missing));
        QVERIFY(!missing.contains(QLatin1String("web-page.invalid")));
        QVERIFY(waitLoaded(own.get()));
        QVERIFY(!own->page()->mainFrame()->toHtml().contains(QLatin1String("PREHRAVAC")));

        // The video is still missing at this point. Only the creator differs, and that is enough
        // for the player page to be shown as it is.
        auto foreign = build(QStringLiteral("jiny@skola.cz"));
        QVERIFY(waitLoaded(foreign.get()));
        QVERIFY(foreign->page()->mainFrame()->toHtml().contains(QLatin1String("PREHRAVAC")));

        // Whether the video is there is looked up for each new item, so the file is written first
        // and a third item is built for the owner's row.
        page.write(QStringLiteral("swf/v1/video/v 1.flv"), "FLV");
        auto present = build(author);
        QVERIFY(waitLoaded(present.get()));
        QVERIFY(present->page()->mainFrame()->toHtml().contains(QLatin1String("PREHRAVAC")));

        // Works on plain text with no page involved. The control size goes from 50 to 80,
        // "playfullscreen=true&" is added at the end of the value, the buffer time stays, and the
        // body tag gets a style that stops text selection.
        QString tablet = QStringLiteral("<body><param value=\"controlsize=50&buffertime=10&\">");
        WebItem::applyTabletPlayerOptions(tablet);
        QCOMPARE(tablet, QStringLiteral("<body style=\"-webkit-user-select: none;\"><param "
                                        "value=\"controlsize=80&buffertime=10&playfullscreen=true&\">"));
    }

    // With "video2home" a page on another file system than the cache folder is
    // shown from a copy of its folder there, and its exercise is not edited.
    void pageFromAnotherFileSystem()
    {
        WebPage page(QStringLiteral("webitem-copy"));
        // The cache folders have to be set up before cacheDocumentsPath() is used as a real
        // directory below.
        initHomeAndCacheFolders();
        QVERIFY(QDir().mkpath(cacheDocumentsPath()));
        // The process id in the name keeps test runs going on at the same time apart. The removal
        // that follows clears what an earlier run with the same id may have left.
        const QString shm = QStringLiteral("/dev/shm/zt-webitem-%1").arg(QCoreApplication::applicationPid());
        QDir(shm).removeRecursively();
        // Set up before anything can skip or fail, so the folder is removed on each way out of the
        // function, the QSKIP included.
        const auto removeShm = qScopeGuard([&] { QDir(shm).removeRecursively(); });
        QVERIFY(QDir().mkpath(shm + QStringLiteral("/titul/pages")));
        struct stat here;
        struct stat there;
        // st_dev names the device a path lies on. A copy is made only across devices, so with
        // equal numbers, or when a path cannot be examined, there is nothing to test.
        if (::stat(QFile::encodeName(shm).constData(), &there) != 0
            || ::stat(QFile::encodeName(cacheDocumentsPath()).constData(), &here) != 0 || here.st_dev == there.st_dev)
            QSKIP("no second file system here");
        QFile f(shm + QStringLiteral("/titul/pages/p.html"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body>KOPIE<img src=\"a.png\"></body></html>");
        // The file object lives until the end of the test, so without closing it here the page
        // could be read before its bytes reach the disk.
        f.close();
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The picture lies beside the page. Finding it in the cache later shows that the folder
        // was copied and not just the page.
        QVERIFY(picture.save(shm + QStringLiteral("/titul/pages/a.png")));
        setCurrentDocumentDir(shm + QStringLiteral("/titul"), 0);
        prefs().setFlag(PrefVideo2Home, true);
        // The items built below are destroyed before this guard runs, and the guard runs before
        // the folder is removed. The document directory goes back to the fixture's own folder.
        const auto restore = qScopeGuard([&] {
            prefs().setFlag(PrefVideo2Home, false);
            setCurrentDocumentDir(page.media, 0);
        });
        WebItem copied(nullptr, page.view.get(), webRow(QStringLiteral("pages/p.html"), QString(), false, 200, 100),
                       false, false, 0, false);
        QVERIFY(copied.showsCopy());
        // cacheDocumentsPath() ends with a slash, so nothing is put between. The copy keeps the
        // name of the document folder, "titul", and the path below it.
        const QString copyFolder = cacheDocumentsPath() + QStringLiteral("titul/pages");
        QCOMPARE(copied.pageFolder().absolutePath(), copyFolder);
        QVERIFY(QFileInfo::exists(copyFolder + QStringLiteral("/a.png")));
        QVERIFY(waitLoaded(&copied));
        QVERIFY(copied.page()->mainFrame()->toHtml().contains(QLatin1String("KOPIE")));
        {
            // The answerer has to be in place before editExc() is called, because the message
            // waits for a button and the call would not return without one.
            test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
            copied.editExc();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Nelze editovat")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Kopii nelze editovat.")});
        }
        {
            // Shown again, nothing has changed in the folder: nothing is copied.
            test::ModalAnswerer watch([](QWidget *) {}, 300);
            // Built while the first item still shows the copy. An empty list of titles afterwards
            // means that no window, for progress or for an error, was seen.
            WebItem again(nullptr, page.view.get(),
                          webRow(QStringLiteral("pages/p.html"), QString(), false, 200, 100), false, false, 0, false);
            QVERIFY(again.showsCopy());
            QCOMPARE(watch.titles(), QStringList());
            // The test did not write this file. It is left in the copy by the copying itself.
            QVERIFY(QFileInfo::exists(copyFolder + QStringLiteral("/.source_files_size_modified")));
        }
        // The preference is read when an item is built, so switching it off affects the item below
        // and not the two that already exist.
        prefs().setFlag(PrefVideo2Home, false);
        WebItem inPlace(nullptr, page.view.get(), webRow(QStringLiteral("pages/p.html"), QString(), false, 200, 100),
                        false, false, 0, false);
        QVERIFY(!inPlace.showsCopy());
        QCOMPARE(inPlace.pageFolder().absolutePath(), shm + QStringLiteral("/titul/pages"));
    }

    // The cache copy follows its folder: new and changed files come, a copy
    // that is up to date stays, linked folders stay out.
    void mirrorOfAPageFolder()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("mirror"));
        const QString from = dir + QStringLiteral("/from");
        // The target and its parent do not exist yet, so the first call has to create both.
        const QString to = dir + QStringLiteral("/to/pages");
        const auto put = [](const QString &path, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // A file that cannot be opened reads as "-", so a comparison tells a missing file from an
        // empty one.
        const auto read = [](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
        };
        put(from + QStringLiteral("/p.html"), "page");
        put(from + QStringLiteral("/sub/a.js"), "script");
        QDir().mkpath(dir + QStringLiteral("/outside"));
        put(dir + QStringLiteral("/outside/secret.txt"), "x");
        // The link leads to a folder outside the source. If it were followed, secret.txt would end
        // up in the copy.
        QVERIFY(QFile::link(dir + QStringLiteral("/outside"), from + QStringLiteral("/linked")));
        // An empty string means success; any other return value is an error. The last check of
        // this test uses the same rule the other way round, with a source folder that does not
        // exist.
        QCOMPARE(MirrorUtils::mirrorFolder(QString(), QString(), from, to), QString());
        QCOMPARE(read(to + QStringLiteral("/sub/a.js")), QByteArray("script"));
        QVERIFY(!QFileInfo::exists(to + QStringLiteral("/linked")));
        // "mine" and "page" are both four bytes long, so the size cannot give the difference away.
        // The copy would be replaced only if it were written without comparing.
        put(to + QStringLiteral("/p.html"), "mine"); // same size, newer: kept
        // The text grows from 6 to 8 bytes, so the change shows in the size even when both files
        // carry the same modification time.
        put(from + QStringLiteral("/sub/a.js"), "script 2");
        QCOMPARE(MirrorUtils::mirrorFolder(QString(), QString(), from, to), QString());
        QCOMPARE(read(to + QStringLiteral("/p.html")), QByteArray("mine"));
        QCOMPARE(read(to + QStringLiteral("/sub/a.js")), QByteArray("script 2"));
        QVERIFY(!MirrorUtils::mirrorFolder(QString(), QString(), dir + QStringLiteral("/none"), to).isEmpty());
    }

    // A folder of the old FLV player is told by its files; switching it needs
    // the newer player, which this program does not ship: the row, the page
    // and the folder's own player stay as they are.
    void oldPlayerFolder_data()
    {
        // "jarisPage" is passed in by the caller, and "oldPlayer" is what the check must report
        // about the files.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("jarisPage");
        QTest::addColumn<bool>("oldPlayer");
        // The name is in mixed case here and in small letters in the other rows, so the player
        // file is recognised regardless of case.
        QTest::newRow("maxi player with its configuration") << QStringList{"Player_FLV_Maxi.swf", "flvplay.xml"}
                                                            << false << true;
        QTest::newRow("without configuration") << QStringList{"player_flv_maxi.swf"} << false << false;
        // This row and the next have the same files. Only the flag passed in differs: with it set
        // the folder no longer counts as old, without it the Jaris page in the folder changes
        // nothing.
        QTest::newRow("Jaris page already there") << QStringList{"player_flv_maxi.swf", "flvplay.xml",
                                                                 "JarisFLVPlayer.html"}
                                                  << true << false;
        QTest::newRow("Jaris page of another folder kind")
            << QStringList{"player_flv_maxi.swf", "flvplay.xml", "JarisFLVPlayer.html"} << false << true;
    }
    void oldPlayerFolder()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, jarisPage);
        QFETCH(bool, oldPlayer);
        const QString dir = TestEnv::freshDir(QStringLiteral("oldplayer"));
        // The player's own JarisFLVPlayer.swf is added in each row, three bytes long, so that a
        // replacement would show in its size.
        for (const QString &name : files + QStringList{"JarisFLVPlayer.swf"}) {
            QFile f(dir + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("OLD");
        }
        // Starts with the opposite of the expected value, so the check fails if the function
        // leaves its output argument untouched.
        bool old = !oldPlayer;
        // The return value tells whether the folder was switched. It is false even for a folder
        // recognised as old, so the recognition has to be read from the third argument.
        QVERIFY(!WebItem::checkPlayerFolder(QDir(dir), jarisPage, old));
        QCOMPARE(old, oldPlayer);
        QCOMPARE(QFileInfo(dir + QStringLiteral("/JarisFLVPlayer.swf")).size(), qint64(3));
    }
    void oldPlayerFolderKeepsItsPage()
    {
        WebPage page(QStringLiteral("webitem-oldplayer"));
        page.write(QStringLiteral("swf/v2/swfplay.html"), "<html><body>STARY<embed src=\"clip.flv\"></body></html>");
        page.write(QStringLiteral("swf/v2/player_flv_maxi.swf"), "SWF");
        page.write(QStringLiteral("swf/v2/flvplay.xml"), "<param name=\"flv\" value=\"clip.flv\"/>");
        page.write(QStringLiteral("swf/v2/clip.flv"), "FLV");
        // The row is stored for real here, so that a rewritten src would be found in the database
        // as well as in the item.
        const int id = scenefixture::insertRow(page.pageId, {{"type", "web"}, {"src", "swf/v2/swfplay.html"},
                                                             {"width", 300}, {"height", 200}});
        WebItem item(nullptr, page.view.get(), ScrivoFile::selectItemsById(id), false, false, 0, false);
        QVERIFY(waitLoaded(&item));
        QVERIFY(item.page()->mainFrame()->toHtml().contains(QLatin1String("STARY")));
        // The item's src and the stored one are compared separately, since a switch could change
        // either of them alone.
        QCOMPARE(item.src, QStringLiteral("swf/v2/swfplay.html"));
        QCOMPARE(ScrivoFile::selectItemsById(id).src, QStringLiteral("swf/v2/swfplay.html"));
        QVERIFY(!QFileInfo::exists(page.media + QStringLiteral("/swf/v2/JarisFLVPlayer.html")));
    }

    // Image maps drawn over a page act on a click; a release 10 or more screen
    // pixels from the press is no click.
    void imageMapsOverThePage()
    {
        WebPage page(QStringLiteral("webitem-maps"));
        test::RecordingSceneHost host;
        page.write(QStringLiteral("pages/m.html"), "<html><body>mapa</body></html>");
        // The note is the target of the map. It stands at x = 500, well away from the web item,
        // which ends at x = 300.
        const int note = scenefixture::insertRow(page.pageId, {{"type", "note"}, {"left", 500}, {"top", 0},
                                                               {"width", 10}, {"height", 10}});
        QVariantMap columns{{"type", "web"}, {"src", "pages/m.html"}, {"left", 100}, {"top", 100},
                            {"width", 200}, {"height", 100}, {"layer", 1}};
        // The row is inserted by hand and not through page.make(), because the map needs the
        // item's id and has to be stored before the item is built.
        const int web = scenefixture::insertRow(page.pageId, columns);
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, action_group) "
                                 "values(?, '0,0;50,0;50,50;0,50', 0, ?, 0, '0')"));
        q.addBindValue(web);
        q.addBindValue(QString::number(note));
        QVERIFY(q.exec());
        FileItem row = ScrivoFile::selectItemsById(web);
        auto *item = dynamic_cast<WebItem *>(makeItem(page.scene.get(), row));
        QVERIFY(item);
        // makeItem may have put the item into the scene already, so it is added only when it is in
        // none.
        if (!item->scene())
            page.scene->addItem(item);
        QCOMPARE(item->imageMapRows().size(), 1);
        QVERIFY(waitLoaded(item));
        // In the item this is (20, 20), because the item stands at (100, 100), so the point lies
        // in the square.
        const QPointF inside(120, 120);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, inside, inside);
        // Nine pixels from the press is just below the limit of ten, so this still counts as a
        // click.
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, inside + QPointF(9, 0), inside);
        QCOMPARE(host.log.filter(QStringLiteral("showItemDetail")),
                 QStringList{QStringLiteral("showItemDetails %1:0 0").arg(note)});
        // The entry of the first click has to go, or the next check would find it and fail for the
        // wrong reason.
        host.log.clear();
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, inside, inside);
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, inside + QPointF(0, 12), inside);
        QVERIFY(host.log.filter(QStringLiteral("showItemDetail")).isEmpty());
        // Outside the region, and drops: the click maps serve no drop.
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMousePress, QPointF(250, 180),
                           QPointF(250, 180));
        // The point is on the page, which reaches to (300, 200), but in the item it is (150, 80)
        // and so outside the square.
        scenefixture::send(page.scene.get(), item, QEvent::GraphicsSceneMouseRelease, QPointF(250, 180),
                           QPointF(250, 180));
        QVERIFY(host.log.filter(QStringLiteral("showItemDetail")).isEmpty());
        QVERIFY(!item->clickImageMapAt(inside));
    }

    // With "Zvýrazňovat aktivní oblasti" the click regions over a web page and
    // over an SVG drawing are outlined while the mouse is over them.
    void imageMapsOutlinedUnderTheMouse()
    {
        WebPage page(QStringLiteral("webitem-hovermaps"));
        // This host answers that outlining is on; with the answer false, there would be no
        // outlines to examine.
        HighlightHost host;
        page.write(QStringLiteral("pages/h.html"), "<html><body>mapa</body></html>");
        page.write(QStringLiteral("images/h.svg"),
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                   "<rect width=\"200\" height=\"100\" fill=\"red\"/></svg>");
        const int note = scenefixture::insertRow(page.pageId, {{"type", "note"}, {"left", 500}, {"top", 0},
                                                               {"width", 10}, {"height", 10}});
        const int web = scenefixture::insertRow(page.pageId, {{"type", "web"}, {"src", "pages/h.html"},
                                                              {"left", 100}, {"top", 100}, {"width", 200},
                                                              {"height", 100}, {"layer", 1}});
        const int svg = scenefixture::insertRow(page.pageId, {{"type", "svg"}, {"src", "images/h.svg"},
                                                              {"left", 100}, {"top", 300}, {"width", 200},
                                                              {"height", 100}, {"layer", 1}});
        // Both maps are click maps and lead to the same note. They must be stored before the items
        // are made from their rows.
        insertSquareMap(web, note, 0);
        insertSquareMap(svg, note, 0);
        FileItem webRowStored = ScrivoFile::selectItemsById(web);
        FileItem svgRowStored = ScrivoFile::selectItemsById(svg);
        auto *webItem = dynamic_cast<WebItem *>(makeItem(page.scene.get(), webRowStored));
        auto *svgItem = dynamic_cast<SVGItem *>(makeItem(page.scene.get(), svgRowStored));
        QVERIFY(webItem && svgItem);
        QVERIFY(waitLoaded(webItem));
        QCOMPARE(svgItem->imageMaps.size(), 1);
        // Both kinds of item are handled through their common base, so one loop checks the same
        // behaviour for each.
        for (GraphicsFileItem *item : QList<GraphicsFileItem *>{webItem, svgItem}) {
            QGraphicsItem *g = item->graphicsItem();
            if (!g->scene())
                page.scene->addItem(g);
            // The mouse enters at (150, 80), inside the 200 x 100 box but outside the square.
            // Being over the item is not enough for an outline.
            hoverAt(page.scene.get(), g, QEvent::GraphicsSceneHoverEnter, QPointF(150, 80));
            QVERIFY(item->overstrikePolygons().isEmpty());
            hoverAt(page.scene.get(), g, QEvent::GraphicsSceneHoverMove, QPointF(20, 20));
            QCOMPARE(item->overstrikePolygons().size(), 1);
            // The outline is in scene coordinates, not in the item's: (100, 100) with 50 x 50 for
            // the web page and (100, 300) with the same size for the drawing.
            QCOMPARE(item->overstrikePolygons().first()->polygon().boundingRect().toRect(),
                     QRect(g->mapToScene(0, 0).toPoint(), QSize(50, 50)));
            // The event carries a point that is still inside the square. Leaving the item has to
            // remove the outline whatever the position says.
            hoverAt(page.scene.get(), g, QEvent::GraphicsSceneHoverLeave, QPointF(20, 20));
            QVERIFY(item->overstrikePolygons().isEmpty());
        }
    }

    // An item dragged onto a drop region of a web page runs the region's
    // action; dropped beside the region it runs nothing.
    void itemDroppedOnADropRegionOfAPage()
    {
        WebPage page(QStringLiteral("webitem-dropmaps"));
        test::RecordingSceneHost host;
        page.write(QStringLiteral("pages/d.html"), "<html><body>cil</body></html>");
        const int note = scenefixture::insertRow(page.pageId, {{"type", "note"}, {"left", 500}, {"top", 0},
                                                               {"width", 10}, {"height", 10}});
        const int web = scenefixture::insertRow(page.pageId, {{"type", "web"}, {"src", "pages/d.html"},
                                                              {"left", 100}, {"top", 100}, {"width", 200},
                                                              {"height", 100}, {"layer", 1}});
        // Kind 1 makes the square a drop region, so a click on it is not what this test is about.
        insertSquareMap(web, note, 1);
        FileItem webRowStored = ScrivoFile::selectItemsById(web);
        auto *webItem = dynamic_cast<WebItem *>(makeItem(page.scene.get(), webRowStored));
        QVERIFY(webItem);
        if (!webItem->scene())
            page.scene->addItem(webItem);
        QVERIFY(waitLoaded(webItem));
        // Layer 70 puts the card above the page at layer 1, so a press on the card reaches the
        // card and the page lies beneath it when it is dropped.
        const int card = scenefixture::insertRow(page.pageId, {{"type", "rect"}, {"left", 400}, {"top", 300},
                                                               {"width", 20}, {"height", 20}, {"layer", 70},
                                                               {"pen_color", "#000000"}, {"pen_width", 1}});
        FileItem cardRow = ScrivoFile::selectItemsById(card);
        QGraphicsItem *cardItem = makeItem(page.scene.get(), cardRow);
        QVERIFY(cardItem);
        if (!cardItem->scene())
            page.scene->addItem(cardItem);
        // Beside the region, on the page: nothing runs.
        scenefixture::drag(page.scene.get(), cardItem, QPointF(410, 310), QPointF(260, 170));
        // The drop at (260, 170) is (160, 70) in the web item: on the page but outside the square.
        QVERIFY(host.log.filter(QStringLiteral("showItemDetail")).isEmpty());
        // On the region.
        scenefixture::drag(page.scene.get(), cardItem, cardItem->mapToScene(10, 10), QPointF(125, 125));
        // The drop at (125, 125) is the middle of the square. The card is gripped at its current
        // middle, taken through mapToScene, because the first drag may have left it in another
        // place.
        QCOMPARE(host.log.filter(QStringLiteral("showItemDetail")),
                 QStringList{QStringLiteral("showItemDetails %1:0 0").arg(note)});
    }

    // Pages without scripts, objects, videos or frames may be kept as a picture.
    void cacheableContent_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("cacheable");
        QTest::newRow("plain") << "<p>text</p>" << true;
        // Tag names are found in capitals too.
        QTest::newRow("script") << "<SCRIPT>var a;</SCRIPT>" << false;
        QTest::newRow("iframe with attributes") << "<iframe src=\"a.html\"></iframe>" << false;
        QTest::newRow("video") << "<video>" << false;
        // A line break after the tag name ends it just as a blank does, so a search for "<object "
        // alone would miss this one.
        QTest::newRow("object") << "<object\ndata=\"x\">" << false;
        // The tag only begins with "script", and "frame" stands in plain text. Neither is one of
        // the tags that rule a picture out.
        QTest::newRow("scripts word only") << "<scripts></scripts><p>frame</p>" << true;
    }

    void cacheableContent()
    {
        QFETCH(QString, html);
        QFETCH(bool, cacheable);
        WebPage page(QStringLiteral("webitem-cache"));
        WebItem item(nullptr, page.view.get(), webRow(QStringLiteral("a.html"), QString(), false, 100, 100), false,
                     false, 0, false);
        // The markup is given directly, so the answer comes from this text; a.html is never
        // written to the folder.
        item.setContent(html);
        QCOMPARE(item.isAlwaysCached(), cacheable);
    }

    // A web item that goes has the engine let go of what its page left, once
    // and a moment later (not while the next page is being built).
    void goneItemReleasesEngineMemory()
    {
        int releases = 0;
        // The bookkeeping is static and shared by all web items of the process, so it is reset
        // before the test and again after it, when the functions that refer to the local counter
        // are taken out.
        WebItemMemory::reset();
        WebItemMemory::setSeams([] { return qint64(-1); }, [&releases] { ++releases; });
        const auto restore = qScopeGuard([] {
            WebItemMemory::setSeams(nullptr, nullptr);
            WebItemMemory::reset();
        });
        WebPage page(QStringLiteral("webitem-release"));
        // Two items go one after the other, and a single release is expected for both.
        for (int i = 0; i < 2; ++i)
            delete new WebItem(nullptr, page.view.get(), webRow(QStringLiteral("a.html"), QString(), false, 100, 100),
                               false, false, 0, false);
        // Right after the deletes nothing has been released, only noted as pending. The work is
        // left to the event loop, which starts to run in the polling check below.
        QCOMPARE(releases, 0);
        QVERIFY(WebItemMemory::isPending());
        QTRY_COMPARE(releases, 1);
    }

    // An exercise or game page starts on emptied engine caches; a page of the
    // document's own and a game file name without a valid number do not empty them.
    void playerPagesEmptyTheEngineCaches_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("game");
        QTest::addColumn<int>("clears");
        QTest::newRow("template page") << "swf/e/tmpl8.html" << false << 1;
        // For a game the number is taken from the file name, here the 9 in "game9_config.xml". The
        // next row has no digits in the name and so causes no clearing.
        QTest::newRow("game page") << "swf/g/game9_config.xml" << true << 1;
        QTest::newRow("game name without a number") << "swf/g/game.xml" << true << 0;
        QTest::newRow("page of the document") << "swf/p/a.html" << false << 0;
    }
    void playerPagesEmptyTheEngineCaches()
    {
        QFETCH(QString, source);
        QFETCH(bool, game);
        QFETCH(int, clears);
        int cleared = 0;
        // Only the third function is replaced; it counts the clearings instead of carrying them
        // out.
        WebItemMemory::setSeams(nullptr, nullptr, [&cleared] { ++cleared; });
        const auto restore = qScopeGuard([] { WebItemMemory::setSeams(nullptr, nullptr); });
        WebPage page(QStringLiteral("webitem-clear"));
        // The last argument marks the row as a game. The count is compared without running the
        // event loop in between, so the caches have to be emptied during construction.
        WebItem item(nullptr, page.view.get(), webRow(source, QString(), false, 100, 100), false, false, 0, game);
        QCOMPARE(cleared, clears);
    }

    // The menu: layers, the lock entries switching, disabled entries for the
    // editors the program does not have yet.
    void contextMenu()
    {
        WebPage page(QStringLiteral("webitem-menu"));
        page.write(QStringLiteral("a.html"), "<p>a</p>");
        // The row is stored as locked, so the menu must open with "lock" disabled and "unlock"
        // enabled.
        QGraphicsItem *made =
            page.make({{"src", "a.html"}, {"width", 100}, {"height", 100}, {"locked_by", "anonymous"}});
        auto *item = dynamic_cast<WebItem *>(made);
        QVERIFY2(item, made ? typeid(*made).name() : "none");
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setScreenPos(QPoint(10, 10));
        // The call has to return while the menu is open, since the test goes on to read the menu
        // afterwards. It is hidden again below so that it does not hold on to the input.
        item->showContextMenu(&event);
        QMenu *menu = item->contextMenu();
        QVERIFY(menu);
        menu->hide();
        QStringList texts;
        // Separators are actions as well, with no useful text, so they are left out before the
        // whole list is compared.
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        // The comparison covers the order and is complete, so it also shows that a plain page
        // offers no exercise editing.
        QCOMPARE(texts, (QStringList{"Posunout nahoru", "Do horní vrstvy", "Do střední vrstvy", "Do spodní vrstvy",
                                     "Posunout dolů", "Uzamknout", "Odemknout", "Obrázková mapa...", "Vlastnosti..."}));
        QVERIFY(!item->lockAction->isEnabled());
        QVERIFY(item->unlockAction->isEnabled());
        // Triggering the entry changes both entries and the stored row, whose locked_by is empty
        // afterwards.
        item->unlockAction->trigger();
        QVERIFY(item->lockAction->isEnabled());
        QVERIFY(!item->unlockAction->isEnabled());
        QVERIFY(scenefixture::value(QStringLiteral("select locked_by from items where id=%1").arg(item->id))
                    .toString()
                    .isEmpty());
        // The position is counted from the end in the menu's own list, which includes separators,
        // so it does not match a position in the list of texts.
        QVERIFY(!menu->actions().at(menu->actions().size() - 3)->isEnabled()); // image maps

        // A template page offers its exercise editing (not yet available).
        WebItem templ(nullptr, page.view.get(), webRow(QStringLiteral("swf/e/tmpl10.html"), QString(), false, 50, 50),
                      false, false, 0, false);
        templ.showContextMenu(&event);
        templ.contextMenu()->hide();
        QStringList templTexts;
        for (QAction *action : templ.contextMenu()->actions())
            templTexts << action->text();
        QVERIFY(templTexts.contains(QStringLiteral("Upravit cvičení...")));
    }

    // Editing the exercise from the menu shows the page anew, which removes the
    // item while its menu is still handing out the entry's triggered signal:
    // the menu lives on, hidden, until the event loop comes back, and goes then.
    void menuEntryThatRemovesTheItem()
    {
        // Takes the place of the program's exercise editor. It removes the item in the middle of
        // the call and then notes whether the menu was still there; a QPointer turns null as soon
        // as its object is destroyed.
        struct RemovingEditor : zt::ExerciseEditor {
            QPointer<QMenu> menu;
            bool menuLivedOn = false;
            bool canEditExercise(const FileItem &) override { return true; }
            void editWebExercise(const FileItem &, GraphicsFileItem *item) override
            {
                delete item;
                // Read directly after the delete, so it shows what the item's destructor did to
                // the menu and not what happened later.
                menuLivedOn = !menu.isNull();
            }
        } editor;
        // The editor is a local object known to the program by its address. The previous one must
        // be set again before this function returns, or the address would point to a dead object.
        zt::ExerciseEditor *before = zt::exerciseEditor();
        zt::setExerciseEditor(&editor);
        const auto restore = qScopeGuard([before] { zt::setExerciseEditor(before); });

        WebPage page(QStringLiteral("webitem-menuremoves"));
        const int id = scenefixture::insertRow(
            page.pageId, {{"type", "web"}, {"src", "swf/e/tmpl10.html"}, {"width", 100}, {"height", 100}});
        // Created with new because the editor deletes it; neither the test nor the scene deletes
        // it again.
        auto *item = new WebItem(nullptr, page.view.get(), ScrivoFile::selectItemsById(id), false, false, 0, false);
        page.scene->addItem(item);
        const QPointer<WebItem> alive(item);
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setScreenPos(QPoint(10, 10));
        item->showContextMenu(&event);
        editor.menu = item->contextMenu();
        QVERIFY(editor.menu);
        QAction *edit = nullptr;
        for (QAction *action : editor.menu->actions()) {
            if (action->text() == QStringLiteral("Upravit cvičení..."))
                edit = action;
        }
        // The entry can be used here because canEditExercise() answers true.
        QVERIFY(edit && edit->isEnabled());
        // Chosen as a user chooses it: the entry active, Return in the menu.
        editor.menu->setActiveAction(edit);
        // The key goes through QMenu's own handling, which carries on inside the menu after the
        // triggered signal returns. Calling trigger() on the action would skip that code, and it
        // is the code that needs the menu to be alive.
        QTest::keyClick(editor.menu.data(), Qt::Key_Return);
        QVERIFY(editor.menuLivedOn);
        QVERIFY(alive.isNull());
        QVERIFY(editor.menu);
        QVERIFY(!editor.menu->isVisible());
        // A deferred delete is not carried out by itself while no event loop runs, so the waiting
        // ones are delivered here on purpose. The menu must still exist before this line and be
        // gone after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(editor.menu.isNull());
    }

    // The runtimes an animation lists are written beside its page while the
    // item lives; an entry that would leave the folder is refused, and a file
    // the document brought itself stays as it was.
    void resourceListFiles()
    {
        WebPage page(QStringLiteral("webitem-resources"));
        page.write(QStringLiteral("anim/x/a.html"), "<html><body>anim</body></html>");
        page.write(QStringLiteral("anim/own/createjs.min.js"), "// the title's own copy");
        page.write(QStringLiteral("anim/keep.js"), "outside");
        // Entries are separated by "#". The first goes into a folder "lib" below the page and the
        // second beside the page. "../keep.js" and "../own/createjs.min.js" lead out of the
        // folder, "/tmp/createjs.min.js" is an absolute path, and jquery.js stays inside but is
        // not written either.
        const QString script = QStringLiteral("lib/createjs.min.js#createjs-2015.11.26.min.js#../keep.js#"
                                              "/tmp/createjs.min.js#jquery.js#../own/createjs.min.js");
        QGraphicsItem *made = page.make({{"src", "anim/x/a.html"}, {"width", 100}, {"height", 100},
                                         {"script", script}, {"keep_aspect_ratio", 1}});
        auto *item = dynamic_cast<WebItem *>(made);
        QVERIFY(item);
        const QString dir = page.media + QStringLiteral("/anim/x/");
        // The written file is compared byte for byte with the resource it comes from.
        QFile expected(QStringLiteral(":/html5/anim/resources/web/html5/anim/createjs.min.js"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QFile written(dir + QStringLiteral("lib/createjs.min.js"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected.readAll());
        written.close();
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("createjs-2015.11.26.min.js")));
        // Two of the six entries are written. This list also decides what is removed with the
        // item, so a file the document brought must not be in it.
        QCOMPARE(item->temporaryFiles().size(), 2);
        // Refused or not in the resources: nothing written, nothing touched.
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("jquery.js")));
        QFile keep(page.media + QStringLiteral("/anim/keep.js"));
        QVERIFY(keep.open(QIODevice::ReadOnly));
        QCOMPARE(keep.readAll(), QByteArray("outside"));
        QFile own(page.media + QStringLiteral("/anim/own/createjs.min.js"));
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), QByteArray("// the title's own copy"));

        // removeItem hands the item back to the caller, who then has to delete it. Deleting it is
        // what removes the written files.
        page.scene->removeItem(made);
        delete made;
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("lib/createjs.min.js")));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("createjs-2015.11.26.min.js")));
        // The page itself and the document's own copy of the same runtime remain, though a file of
        // the same name was written and removed elsewhere.
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("a.html")));
        QVERIFY(QFileInfo::exists(page.media + QStringLiteral("/anim/own/createjs.min.js")));
    }

    // An animation's page gets no bridge object, reads no file outside its
    // document's media folders (not the private text and the other document
    // at the top of the folder) and reaches no other address; its own files it
    // reads.
    void pageStaysInItsFolder()
    {
        WebPage page(QStringLiteral("webitem-confined"));
        // Listens on a free port of this machine. A request that got out of the page would show up
        // here as a waiting connection.
        QTcpServer remote;
        QVERIFY(remote.listen(QHostAddress::LocalHost));
        // The file lies beside the media folder, in the folder that holds the document itself.
        const QString outside = QFileInfo(page.media).absolutePath() + QStringLiteral("/secret.txt");
        {
            QFile f(outside);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("geheim");
        }
        // Beside the media folders, at the top of the document's folder: a
        // private text and the database of another document.
        page.write(QStringLiteral("swf/anim/own.txt"), "vlastni");
        page.write(QStringLiteral("private.txt"), "soukrome");
        page.write(QStringLiteral("soused.zt"), "sousedni");
        // The requests are synchronous, so all answers are in the title when the load ends. A
        // refusal that throws gives "fail", one that does not gives an empty text. Both values are
        // filled in by one arg() call, so a percent sign in the file address cannot be taken for
        // the second placeholder.
        const QString html = QStringLiteral(
            "<html><body><script>\n"
            "function get(u) { try { var r = new XMLHttpRequest(); r.open('GET', u, false); r.send(null);"
            " return r.responseText; } catch (e) { return 'fail'; } }\n"
            "var out = [];\n"
            "out.push('bridge=' + (typeof objectZT) + '/' + (typeof JavascriptAudioObject));\n"
            "out.push('own=' + get('own.txt'));\n"
            "out.push('outside=' + get('%1'));\n"
            "out.push('top=' + get('../../private.txt') + get('../../soused.zt'));\n"
            "out.push('remote=' + get('http://127.0.0.1:%2/x'));\n"
            "var img = new Image(); img.src = 'http://127.0.0.1:%2/y.png';\n"
            "document.title = out.join(';');\n"
            "</script></body></html>")
                                 .arg(QUrl::fromLocalFile(outside).toString(), QString::number(remote.serverPort()));
        page.write(QStringLiteral("swf/anim/a.html"), html.toUtf8());
        // The script entry makes this row an animation and not a plain page of the document; its
        // page folder is swf/anim.
        auto *item = dynamic_cast<WebItem *>(page.make(
            {{"src", "swf/anim/a.html"}, {"width", 100}, {"height", 100}, {"script", "createjs.min.js"}}));
        QVERIFY(item);
        QVERIFY(waitLoaded(item));
        const QString title = item->page()->mainFrame()->title();
        // Both bridge names must be undefined, and the file beside the page must have been read.
        // The second half shows that refusals elsewhere are not due to requests failing
        // altogether.
        QVERIFY2(title.startsWith(QLatin1String("bridge=undefined/undefined;own=vlastni;")), qPrintable(title));
        for (const char *hidden : {"geheim", "soukrome", "sousedni"})
            QVERIFY2(!title.contains(QLatin1String(hidden)), qPrintable(title));
        // An empty answer and an exception are both accepted, since either means that nothing came
        // back.
        QVERIFY2(title.endsWith(QLatin1String("remote=")) || title.endsWith(QLatin1String("remote=fail")),
                 qPrintable(title));
        // The picture is loaded in the background, after the script has ended. The wait gives it
        // time to try, and it runs the event loop, which the server needs to notice a connection.
        QTest::qWait(200);
        QVERIFY(!remote.hasPendingConnections());
    }

    // Files not here: the checkerboard in the row's box at its layer, taking
    // no mouse input.
    void missingFilesShowPlaceholder()
    {
        WebPage page(QStringLiteral("webitem-missing"));
        // Nothing is written under swf/gone, so the folder is missing as well as the page.
        QGraphicsItem *made = page.make({{"src", "swf/gone/index.html"}, {"left", 15}, {"top", 25}, {"width", 100},
                                         {"height", 50}, {"layer", 3}});
        auto *strips = dynamic_cast<StripsItem *>(made);
        QVERIFY(strips);
        QCOMPARE(strips->pos(), QPointF(15, 25));
        QCOMPARE(strips->zValue(), 3.0);
        QCOMPARE(strips->boundingRect(), QRectF(0, 0, 100, 50));
        // Without mouse buttons and hover events the placeholder lets the mouse through to what
        // lies beneath it.
        QCOMPARE(strips->acceptedMouseButtons(), Qt::NoButton);
        QVERIFY(!strips->acceptHoverEvents());
        // Here makeItem has put the item into the scene itself, so a caller must not add it again
        // without looking.
        QCOMPARE(strips->scene(), page.scene.get());
    }

    // At zoom 2 the box is painted as a checkerboard of twice its size whose
    // tiles have the on-screen size of zoom 1.
    void placeholderTilesKeepTheirSize_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
        QTest::newRow("0.5") << 0.5;
    }

    void placeholderTilesKeepTheirSize()
    {
        QFETCH(double, zoom);
        QGraphicsView view;
        view.setTransform(QTransform::fromScale(zoom, zoom));
        StripsItem item(&view, 100, 50);
        // The expected board is measured in device pixels: 200 x 100 at zoom 2 and 50 x 25 at zoom
        // 0.5.
        const int w = int(std::round(100 * zoom));
        const int h = int(std::round(50 * zoom));
        // Larger than the biggest board of 200 x 100 and transparent at first, so painting beyond
        // the box would show in the comparison.
        QImage painted(300, 150, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        {
            QPainter painter(&painted);
            painter.setTransform(QTransform::fromScale(zoom, zoom));
            item.paint(&painter, nullptr, nullptr);
            // The item changes scale while it paints, but the painter has to come back with the
            // transform it was given, or items painted after it would be misplaced.
            QCOMPARE(painter.transform(), QTransform::fromScale(zoom, zoom));
        }
        QImage expected(300, 150, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            // Drawn without any transform. Equal pictures therefore mean that the tiles have the
            // same number of pixels at each zoom, with more or fewer of them.
            drawCheckerboard(&painter, 0, 0, w, h);
        }
        QCOMPARE(painted, expected);
    }

    // A template page the resources do not hold: the message, an empty item
    // without the row's background colour, the row unchanged.
    void templatePageMissingFromResources()
    {
        // Takes out the reader set in init(), so the item asks the resources.
        WebItem::setTemplatePageReader(nullptr);
        WebPage page(QStringLiteral("webitem-template"));
        // In place before the item is made, because the message comes up during construction.
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        // The folder exists and has a file in it, but tmpl23.html is not there.
        page.write(QStringLiteral("swf/exc3/config.xml"), "<c/>");
        auto *item = dynamic_cast<WebItem *>(page.make({{"src", "swf/exc3/tmpl23.html"},
                                                        {"width", 100},
                                                        {"height", 100},
                                                        {"script", "jquery.js"},
                                                        {"brush_color", "#ffff0000"}}));
        QVERIFY(item);
        // The row asks for red. The colour must not be applied when there is no page to show.
        QVERIFY(item->palette().brush(QPalette::Base).color() != QColor(255, 0, 0));
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Nepodařilo se z resources získat soubor tmpl23.html.")});
        QVERIFY(!item->page()->mainFrame()->toHtml().contains(QLatin1String("<p")));
        // Read from the database again, to show that the failure did not change the stored source
        // or script.
        const FileItem stored = ScrivoFile::selectItemsById(item->id);
        QCOMPARE(stored.src, QStringLiteral("swf/exc3/tmpl23.html"));
        QCOMPARE(stored.script, QStringLiteral("jquery.js"));
    }

    // The sound script goes in right after "<head>", with the folder as a
    // JavaScript string that no character of a folder name can end.
    void templatePageSoundScript()
    {
        WebPage page(QStringLiteral("webitem-sound"));
        // The folder name holds both kinds of quotes and a closing script tag. It need not exist
        // on disk, as the page comes from the reader set in init().
        WebItem item(nullptr, page.view.get(),
                     webRow(QStringLiteral("swf/a\"b'</script>/tmpl2.html"), QString(), false, 100, 100), false,
                     false, 0, false);
        QVERIFY(waitLoaded(&item));
        const QString html = item.page()->mainFrame()->toHtml();
        QVERIFY2(html.contains(QLatin1String("this.soundfile = \"swf/a\\u0022b\\u0027\\u003c/script\\u003e/\" + soundfile;")),
                 qPrintable(html));
        QVERIFY(html.contains(QLatin1String("sablona")));
    }

    void editingRefusals()
    {
        WebPage page(QStringLiteral("webitem-refusals"));
        // An animation with the ratio flag off gets the design size and a transform, here 400 /
        // 1024 = 300 / 768 = 0.39. That transform is the reason for the refusal.
        WebItem scaled(nullptr, page.view.get(),
                       webRow(QStringLiteral("anim/a.html"), QStringLiteral("createjs.min.js"), false, 400, 300), false,
                       false, 0, false);
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        scaled.editImageMaps();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Nepodporováno")});
        QCOMPARE(answer.texts(),
                 QStringList{QStringLiteral(
                     "Na položce typu Web, která používá transformaci, nejsou obrázkové mapy podporovány.")});
    }

    void imageMapPictureFactor_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("factor");
        // The picture is 16 million pixels at factor 1; factor 2 would make it 64 million.
        QTest::newRow("4000 x 4000") << 4000 << 4000 << 1;
        // At factor 10 the picture is 1000 x 1000, just one million pixels, so it is not the
        // number of pixels that stops the factor here.
        QTest::newRow("100 x 100") << 100 << 100 << 10;
        // Factor 6 gives 6000 x 4800, or 28.8 million pixels. Factor 7 would give 39.2 million,
        // which is too many.
        QTest::newRow("1000 x 800") << 1000 << 800 << 6;
        // A side of zero gives 0, so a caller has to expect that and not take the factor to be at
        // least 1.
        QTest::newRow("empty") << 0 << 500 << 0;
        // 60000 x 60000 is 3.6 billion, more than a 32-bit int can hold. An overflowed product
        // could turn negative and pass for a small picture, so the area has to be worked out in a
        // wider type.
        QTest::newRow("beyond int") << 60000 << 60000 << 1;
    }

    void imageMapPictureFactor()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, factor);
        QCOMPARE(WebItem::imageMapPictureFactor(w, h), factor);
    }

    // Applying an edited row moves and sizes the item and writes the columns;
    // a write the owner rule refuses changes the item only.
    void applyRow()
    {
        WebPage page(QStringLiteral("webitem-apply"));
        page.write(QStringLiteral("a.html"), "<p>a</p>");
        auto *item = dynamic_cast<WebItem *>(
            page.make({{"src", "a.html"}, {"left", 1}, {"top", 2}, {"width", 100}, {"height", 80}, {"layer", 1}}));
        QVERIFY(item);
        // The edit starts from the stored row, so the columns not changed here, such as top, keep
        // their values.
        FileItem row = ScrivoFile::selectItemsById(item->id);
        row.left = 50;
        row.width = 300;
        row.height = 120;
        row.layer = 9;
        row.brushColor = QStringLiteral("#ff00ff00");
        // With true as the second argument the row is written to the database as well as applied
        // to the item.
        item->applyRow(row, true);
        QCOMPARE(item->pos(), QPointF(50, 2));
        QCOMPARE(item->size(), QSizeF(300, 120));
        QCOMPARE(item->zValue(), 9.0);
        QCOMPARE(item->palette().brush(QPalette::Base).color(), QColor(Qt::green));
        FileItem stored = ScrivoFile::selectItemsById(item->id);
        QCOMPARE(stored.width, 300);
        QCOMPARE(stored.height, 120);
        QCOMPARE(stored.left, 50);
        QCOMPARE(stored.brushColor, QStringLiteral("#ff00ff00"));

        // Another user's row: the document refuses, the item takes the row.
        QSqlQuery q;
        // The owner is changed directly in the table, past the rule under test. The row is then
        // read again so that it carries the new owner.
        QVERIFY(q.exec(QStringLiteral("update items set created_by='other' where id=%1").arg(item->id)));
        row = ScrivoFile::selectItemsById(item->id);
        row.width = 500;
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        // The answerer keeps on answering, so a second message would not block the test but would
        // raise the count, which must be exactly 1.
        answer.setRepeat(true);
        item->applyRow(row, true);
        QCOMPARE(answer.answered(), 1);
        // The database still has the 300 of the first edit, while the item below already shows
        // 500. After a refused write the two differ until the page is loaded again.
        QCOMPARE(ScrivoFile::selectItemsById(item->id).width, 300);
        QCOMPARE(item->size(), QSizeF(500, 120));
        QCOMPARE(item->width, 500);
    }
};

ZT_TEST_MAIN(TestWebItem)
#include "tst_webitem.moc"
