// The link that stands for a web item of an animated exercise: the record
// rewritten in memory (the play picture, a square of the row's height centred
// where the row was, locked, a link to the exercise on the document server),
// the item factory choosing it by the marker files of the exercise folder, and
// a click handing the address to the system's handler without a question.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/openfiles.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/content/animatedexercisefolder.h"
#include "document/content/titleserverbaseurls.h"
#include "document/scrivofile.h"
#include "scene/items/action/linkitem.h"
#include "scene/items/action/serverlinkitem.h"
#include "scene/loading/itemfactory.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <memory>

using zt::FileItem;
using zt::test::TestEnv;

namespace {

// Succeeds only when the file opens and every byte is accepted, so callers wrap it in QVERIFY.
// WriteOnly truncates a file that already exists.
bool serverlinkitemWrite(const QString &path, const QByteArray &bytes)
{
    // QFile does not create folders, so without this the open would fail for a path in a new
    // exercise folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each row gets its own document, view
// and scene, and an empty list of handed addresses.
class TestServerLinkItem : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    // The scene is built with a pointer to this view, so the view is created before it and
    // destroyed after it. The declaration order gives the same result if the members are destroyed
    // implicitly.
    std::unique_ptr<zt::ScrivoView> m_view;
    std::unique_ptr<zt::ScrivoScene> m_scene;
    QString m_dir;
    // Filled by the handler that init() installs. A test can therefore check both which address
    // went out and how many times.
    QList<QUrl> m_handed;

    // Can be called again within a test: init() opens "ucebnice", then recordRewrite() replaces it
    // with the folder of its row. Everything old is torn down before the new document is built.
    void openDocumentIn(const QString &folderName)
    {
        m_scene.reset();
        m_view.reset();
        // The current document is a raw pointer into m_doc, so it is cleared before m_doc is
        // destroyed and never dangles.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        // The folder name ends the document's path, and the expected addresses begin with it:
        // "ucebnice" leads to "ucebnice/swf/exc1/swfplay.html".
        m_dir = TestEnv::freshDir(QStringLiteral("serverlink")) + QLatin1Char('/') + folderName;
        QDir().mkpath(m_dir);
        m_doc.reset(new zt::ScrivoFile(m_dir + QStringLiteral("/u.zt"), zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        zt::setCurrentDocumentDir(m_dir, 0);
        m_view.reset(new zt::ScrivoView);
        m_scene.reset(new zt::ScrivoScene(m_view.get(), 800, 600));
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        // Set after load(), so that loading cannot put another value in its place.
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_handed.clear();
        // Records the address instead of starting a browser, and returns true to report it as
        // handled.
        zt::setSystemUrlHandlerForTest([this](const QUrl &url) {
            m_handed << url;
            return true;
        });
        openDocumentIn(QStringLiteral("ucebnice"));
    }

    void cleanup()
    {
        // The handler captures this fixture, so it is removed before anything else is taken down.
        zt::setSystemUrlHandlerForTest({});
        m_scene.reset();
        m_view.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // The square takes the row's height as its side and keeps its top. Its left is left + (width -
    // height) / 2, so the first row gives 10 + (100 - 40) / 2 = 40.
    void recordRewrite_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QRect>("square");
        QTest::addColumn<QString>("address");
        QTest::newRow("wide, 100 x 40 at 10") << "ucebnice" << "swf/exc1/swfplay.html" << QRect(10, 30, 100, 40)
                                             << QRect(40, 30, 40, 40) << "ucebnice/swf/exc1/swfplay.html";
        // Here the height exceeds the width, so the offset is negative: 10 + (40 - 100) / 2 = -20.
        QTest::newRow("tall: moves left") << "ucebnice" << "swf/exc1/swfplay.html" << QRect(10, 0, 40, 100)
                                          << QRect(-20, 0, 100, 100) << "ucebnice/swf/exc1/swfplay.html";
        // (41 - 20) / 2 and (40 - 61) / 2 truncate toward zero.
        QTest::newRow("odd, wider") << "ucebnice" << "swf/exc2/swfplay.html" << QRect(0, 0, 41, 20)
                                    << QRect(10, 0, 20, 20) << "ucebnice/swf/exc2/swfplay.html";
        // -21 / 2 gives -10; rounding down would give -11 and fail this row.
        QTest::newRow("odd, taller") << "ucebnice" << "swf/exc2/swfplay.html" << QRect(0, 0, 40, 61)
                                     << QRect(-10, 0, 61, 61) << "ucebnice/swf/exc2/swfplay.html";
        QTest::newRow("square stays") << "ucebnice" << "swf/exc1/swfplay.html" << QRect(5, 5, 64, 64)
                                      << QRect(5, 5, 64, 64) << "ucebnice/swf/exc1/swfplay.html";
        // A folder name with a blank and a stored Windows path stay one address.
        QTest::newRow("blank and back slashes") << "moje ucebnice" << "swf\\exc 3\\swfplay.html"
                                                << QRect(10, 30, 100, 40) << QRect(40, 30, 40, 40)
                                                << "moje%20ucebnice/swf/exc%203/swfplay.html";
    }
    void recordRewrite()
    {
        QFETCH(QString, folder);
        QFETCH(QString, src);
        QFETCH(QRect, box);
        QFETCH(QRect, square);
        QFETCH(QString, address);
        openDocumentIn(folder);
        FileItem row;
        row.id = 7;
        row.type = QStringLiteral("web");
        row.src = src;
        row.left = box.left();
        row.top = box.top();
        row.width = box.width();
        row.height = box.height();
        row.visible = true;
        // The row is rewritten in place as well as copied into the item, which is why the loop
        // below checks both records.
        QGraphicsItem *built = zt::makeServerLinkItem(m_view.get(), row);
        // The item is never added to a scene, so no scene would delete it; this pointer does, even
        // when a check returns early.
        std::unique_ptr<QGraphicsItem> owner(built);
        auto *link = dynamic_cast<zt::LinkItem *>(built);
        QVERIFY(link);
        const QString expected = zt::TitleServerBaseUrls().value(0) + address;
        for (const FileItem *record : {static_cast<const FileItem *>(&row), static_cast<const FileItem *>(link)}) {
            QCOMPARE(record->type, QStringLiteral("link"));
            QCOMPARE(record->prevImg, QStringLiteral(":/general/resources/images/play_big.png"));
            QCOMPARE(QRect(record->left, record->top, record->width, record->height), square);
            QVERIFY(record->locked);
            QCOMPARE(record->src, expected);
            QCOMPARE(record->id, 7);
        }
        QVERIFY(!link->confirms());
        QVERIFY(!link->isExerciseLink());
        QVERIFY(QUrl(expected).isValid());
    }

    // The factory's web rule: a "swfplay.html" page (in any letter case) whose
    // folder holds one of the three markers as a file becomes the link; a
    // folder without them, or with a marker that is a folder or a link, stays
    // a web item.
    void factoryChoosesTheLink_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("link");
        QTest::newRow("anime.min.js") << "swfplay.html" << "anime.min.js" << "file" << true;
        QTest::newRow("telesa_config.xml") << "swfplay.html" << "telesa_config.xml" << "file" << true;
        QTest::newRow("osa_config.xml") << "swfplay.html" << "osa_config.xml" << "file" << true;
        QTest::newRow("page name in capitals") << "SwfPlay.HTML" << "osa_config.xml" << "file" << true;
        QTest::newRow("no marker") << "swfplay.html" << "" << "" << false;
        QTest::newRow("other file") << "swfplay.html" << "anime.js" << "file" << false;
        QTest::newRow("marker is a folder") << "swfplay.html" << "anime.min.js" << "folder" << false;
        QTest::newRow("marker is a link") << "swfplay.html" << "telesa_config.xml" << "link" << false;
        // The marker is present, so the folder itself qualifies; only the page name keeps this row
        // a web item.
        QTest::newRow("other page") << "index.html" << "anime.min.js" << "file" << false;
    }
    void factoryChoosesTheLink()
    {
        QFETCH(QString, page);
        QFETCH(QString, marker);
        QFETCH(QString, kind);
        QFETCH(bool, link);
        const QString exercise = m_dir + QStringLiteral("/swf/exc1");
        QVERIFY(serverlinkitemWrite(exercise + QLatin1Char('/') + page,
                                    "<html><body><p>animace</p></body></html>"));
        const QString markerPath = exercise + QLatin1Char('/') + marker;
        if (kind == QLatin1String("file")) {
            QVERIFY(serverlinkitemWrite(markerPath, "x"));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(markerPath));
        } else if (kind == QLatin1String("link")) {
            // The target is a real file outside the exercise folder, so the marker is turned down
            // for being a link and not for being broken.
            QVERIFY(serverlinkitemWrite(m_dir + QStringLiteral("/elsewhere.xml"), "x"));
            QVERIFY(QFile::link(m_dir + QStringLiteral("/elsewhere.xml"), markerPath));
        }
        // The folder check looks at markers alone and ignores the page. For index.html it is
        // therefore true although no link item is expected.
        QCOMPARE(zt::isAnimatedExerciseFolder(exercise), link || page == QLatin1String("index.html"));

        FileItem row;
        row.id = 9;
        row.type = QStringLiteral("web");
        row.src = QStringLiteral("swf/exc1/") + page;
        row.left = 10;
        row.top = 20;
        row.width = 100;
        row.height = 40;
        row.visible = true;
        // The factory puts the item into the scene, which then owns it, so the test does not
        // delete it.
        QGraphicsItem *item = zt::createSceneItem(m_scene.get(), row);
        QVERIFY(item);
        QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(m_scene.get()));
        auto *linkItem = dynamic_cast<zt::LinkItem *>(item);
        QCOMPARE(linkItem != nullptr, link);
        // The row handed in is the caller's and stays the web item.
        QCOMPARE(row.type, QStringLiteral("web"));
        // The rewrite would have made this 40, so 100 shows that the factory worked on a copy,
        // unlike makeServerLinkItem() called directly.
        QCOMPARE(row.width, 100);
        if (!link)
            return;
        QCOMPARE(linkItem->src, zt::TitleServerBaseUrls().value(0) + QStringLiteral("ucebnice/swf/exc1/") + page);
        // 10 + (100 - 40) / 2 = 40, with the top left at 20.
        QCOMPARE(QRect(linkItem->left, linkItem->top, linkItem->width, linkItem->height), QRect(40, 20, 40, 40));
        QVERIFY(linkItem->locked);

        // A click opens the address in the system's browser at once.
        linkItem->doAction(true);
        // Comparing with a list of one fails if the address is handed over twice or not at all. No
        // event loop runs in between, so the handover must happen inside doAction().
        QCOMPARE(m_handed, QList<QUrl>{QUrl(linkItem->src)});
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its meta-object code has to come in through the
// .moc include that follows.
ZT_TEST_MAIN(TestServerLinkItem)
#include "tst_serverlinkitem.moc"
