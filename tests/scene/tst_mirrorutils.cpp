// Opening the media files of items from the right media base, asking the download
// manager for missing ones, and moving an item's files between the document's
// folder and its home copy.

#include "support/testenv.h"

#include "document/scrivofile.h"

#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "config/prefs.h"
#include "common/webviews/browser.h"
#include "common/webviews/browsernetworkaccess.h"
#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/paths/homecopy.h"
#include "common/paths/itemmediafiles.h"
#include "scene/mirrorutils.h"
#include "common/webviews/openfiles.h"
#include "document/records/fileitemcache.h"
#include "platform/mediaplayer.h"
#include "platform/mediaplayer.h"
#include "scene/items/media/multimediaaudioplayer.h"
#include "scene/items/media/videoplayerqtav.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QScopeGuard>
#include <QSqlQuery>
#include <memory>

using zt::FileItemCache;
using zt::VideoPlayerQtAV;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Replaces a file that is already there. A failure ends the whole program through qFatal, because
// a test with its input missing could pass for the wrong reason, above all those that expect
// nothing to happen.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A missing file reads as empty bytes, just like an empty one, so the tests write non-empty
// contents and compare those.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden windows are found too, as are closed ones that have not been deleted yet. Tests that
// count windows therefore call closeAllWindows() between their steps.
template <typename T> QList<T *> topLevel()
{
    QList<T *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w))
            found.append(t);
    return found;
}

// Gets rid of the windows for good, so that topLevel() starts from none in the next step or test.
void closeAllWindows()
{
    // A window that deletes itself on closing does so through deleteLater(), so the pointers in
    // this list remain valid while the loop runs.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    // Deleting one object may post further events or deletions, hence several passes.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::processEvents();
        // processEvents() does not carry out deferred deletions when no event loop is running, so
        // they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Keeps the browser windows of these tests off the network: local files load in the usual way, and
// other requests are made to fail.
class ClosedAccess : public zt::BrowserNetworkAccess {
public:
    using BrowserNetworkAccess::BrowserNetworkAccess;

protected:
    QNetworkReply *createAllowedRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        if (request.url().isLocalFile())
            return BrowserNetworkAccess::createAllowedRequest(op, request, data);
        // The caller expects a reply object, so the request is not dropped but made with an empty
        // URL, which ends in an error reply. It goes straight to the Qt base class, past the
        // program's own handling.
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl()), nullptr);
    }
};

// The arguments of one call of the ensureDocFile hook, kept so that openMediaFile() can check what
// the download manager was asked. The list passed as the last argument is not kept.
struct FetchCall {
    QString path;
    QString author;
    unsigned flags;
    int pageId;
};

} // namespace

// The tests work on two folders, the document's media base and its home copy, and compare what
// lies in each before and after a call. Links meant for the desktop are caught in m_handed, so no
// outside program starts.
class TestMirrorUtils : public QObject {
    Q_OBJECT

    QString m_docBase;  // the document's media base, with "/"
    QString m_homeBase; // its home copy, with "/"
    // URLs the program handed to the system's handler, in order, caught by the handler set in
    // initTestCase().
    QList<QUrl> m_handed;
    QList<FetchCall> m_fetches;

    // Mode 1 makes relocateItemMedia() move files into the home copy, mode 0 back into the
    // document folder. The checks make sure that both bases are the folders the tests write to;
    // otherwise a test could look in the wrong place.
    void openDocument(int mode)
    {
        // The folder is passed without its closing "/", while mediaBaseDir() returns it with one.
        zt::setCurrentDocumentDir(m_docBase.chopped(1), mode);
        QCOMPARE(zt::mediaBaseDir(false), m_docBase);
        QCOMPARE(zt::mediaBaseDir(true), m_homeBase);
    }

private slots:
    void initTestCase()
    {
        // Set once for all tests and taken back in cleanupTestCase(), as the URL handler below
        // refers to this test object.
        zt::Browser::setNetworkAccessFactoryForTest([](QObject *parent) { return new ClosedAccess(parent); });
        zt::setSystemUrlHandlerForTest([this](const QUrl &url) {
            m_handed.append(url);
            return true;
        });
    }
    void cleanupTestCase()
    {
        zt::setSystemUrlHandlerForTest({});
        zt::Browser::setNetworkAccessFactoryForTest({});
    }
    // Settings are cleared before the preferences are loaded, and the home folders are set up
    // before m_homeBase is built from them; in another order values of the previous test could get
    // in.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::resetDocumentPathsForTest();
        zt::setItemMediaHooks({});
        zt::initHomeAndCacheFolders();
        const QString work = TestEnv::freshDir(QStringLiteral("mirror"));
        m_docBase = work + QStringLiteral("/documents/dejepis.files/");
        // The home copy takes the name of the document's media folder: documents/dejepis.files is
        // mirrored as dejepis.files under the home documents folder.
        m_homeBase = zt::homeDocumentsPath() + QStringLiteral("dejepis.files/");
        // The home copy lies outside the fresh work folder, so files left by an earlier test have
        // to be removed here.
        QDir(m_homeBase).removeRecursively();
        QDir().mkpath(m_docBase);
        QDir().mkpath(m_homeBase);
        m_handed.clear();
        m_fetches.clear();
    }
    // Runs after a failed test too, so its windows do not spoil the window counts of the next one.
    void cleanup() { closeAllWindows(); }

    void showMediaPageInBrowser();
    void relocateSingleFile_data();
    void relocateSingleFile();
    void relocateLeavesWhatItCannotMove_data();
    void relocateLeavesWhatItCannotMove();
    void relocatePicturesOfTheItem();
    void relocateExerciseFolder();
    void relocateWithoutAFolderNameCopiesNothing();
    void relocateBackIntoTheDocumentFolder();

    void openMediaFile_data();
    void openMediaFile();
    void openMediaFileWritesItsLog();
    void showItemFileInBrowser();
    void playAudioInSharedPlayer();
};

// In the home copy a folder "user_" plus the name of the first folder is put in behind that first
// folder; the rest of the path follows it.
void TestMirrorUtils::relocateSingleFile_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("stored"); // as the row keeps it
    QTest::addColumn<QString>("onDisk"); // where the file lies in the document folder
    QTest::addColumn<QString>("expected");
    // "sounds/a/b.mp3" splits into "sounds" and "a/b.mp3", which gives
    // "sounds/user_sounds/a/b.mp3".
    QTest::newRow("two folders") << "audio" << "sounds/a/b.mp3" << "sounds/a/b.mp3" << "sounds/user_sounds/a/b.mp3";
    QTest::newRow("one folder") << "image" << "images/photo.jpg" << "images/photo.jpg"
                                << "images/user_images/photo.jpg";
    // A path that already has the user folder does not get a second one.
    QTest::newRow("already in the user folder") << "image" << "images/user_images/x.jpg"
                                                << "images/user_images/x.jpg" << "images/user_images/x.jpg";
    // Without a first folder there is nothing to name a user folder after, so the path stays the
    // same and just the base changes.
    QTest::newRow("no folder") << "image" << "photo.jpg" << "photo.jpg" << "photo.jpg";
    // The stored path finds a file that differs in separator and case. In the result the folder
    // keeps its stored spelling, "Video", while the file name is in lower case.
    QTest::newRow("written on Windows") << "video" << "Video\\Klip.MP4" << "video/klip.mp4"
                                        << "Video/user_Video/klip.mp4";
    // Accents are dropped and the space becomes an underscore in the new name; the file in the
    // document folder keeps its own.
    QTest::newRow("unsafe name") << "audio" << "sounds/píseň 1.mp3" << "sounds/píseň 1.mp3"
                                 << "sounds/user_sounds/pisen_1.mp3";
}

void TestMirrorUtils::relocateSingleFile()
{
    QFETCH(QString, type);
    QFETCH(QString, stored);
    QFETCH(QString, onDisk);
    QFETCH(QString, expected);
    openDocument(1);
    // The contents include the file's own path, so the comparison below also proves that the right
    // file was copied.
    writeFile(m_docBase + onDisk, "media " + onDisk.toUtf8());

    FileItemCache record(type, stored, QString(), QString(), false);
    zt::MirrorUtils::relocateItemMedia(record);
    // The record is changed in place: its path is now relative to the home copy, and the home flag
    // says so. The two must change together, or the item would look in the wrong base.
    QCOMPARE(record.src, expected);
    QVERIFY(record.home);
    QCOMPARE(readFile(m_homeBase + expected), "media " + onDisk.toUtf8());
    // The file is copied, not moved: the document's own one remains.
    QVERIFY(QFileInfo::exists(m_docBase + onDisk));

    // A record whose flag already matches the mode stays as it is.
    FileItemCache again(type, stored, QString(), QString(), true);
    zt::MirrorUtils::relocateItemMedia(again);
    QCOMPARE(again.src, stored);
}

void TestMirrorUtils::relocateLeavesWhatItCannotMove_data()
{
    QTest::addColumn<QString>("stored");
    // From the media folder "sounds/.." leads back to it and the next ".." to its parent, where
    // the test puts secret/b.mp3. The file is there to be copied, so only the refusal of the path
    // prevents it.
    QTest::newRow("climbs out of the media folder") << "sounds/../../secret/b.mp3";
    QTest::newRow("climbs out, Windows separators") << "..\\..\\secret\\b.mp3";
    QTest::newRow("absolute") << "/secret/b.mp3"; // also: begins with "/"
    QTest::newRow("drive letter") << "C:\\secret\\b.mp3";
    // The folder sounds/a exists and holds a file, so it is the form of the path that is refused,
    // not a missing target.
    QTest::newRow("ends with a slash") << "sounds/a/";
    QTest::newRow("missing file") << "sounds/a/chybi.mp3";
}

void TestMirrorUtils::relocateLeavesWhatItCannotMove()
{
    QFETCH(QString, stored);
    openDocument(1);
    // What a climbing path would reach, beside the document's folder.
    const QString secret = QDir::cleanPath(m_docBase + QStringLiteral("../secret/b.mp3"));
    writeFile(secret, "not the document's");
    writeFile(m_docBase + QStringLiteral("sounds/a/b.mp3"), "ok");

    FileItemCache record(QStringLiteral("audio"), stored, QString(), QString(), false);
    zt::MirrorUtils::relocateItemMedia(record);
    // A path that cannot be moved leaves the record as it was, flag included, so the item goes on
    // using the document's folder.
    QCOMPARE(record.src, stored);
    QVERIFY(!record.home);
    QStringList written;
    // Looks through the whole home copy, as a file written under an unexpected name would be a
    // failure too. Empty folders are not counted.
    zt::collectFilesRecursive(written, m_homeBase, QString(), QDir::Files);
    QCOMPARE(written, QStringList());
}

// The constructor takes the type, the source, the high-resolution picture, the preview and the
// home flag. Which of the pictures move depends on the type.
void TestMirrorUtils::relocatePicturesOfTheItem()
{
    openDocument(1);
    writeFile(m_docBase + QStringLiteral("images/big.png"), "big");
    writeFile(m_docBase + QStringLiteral("images/prev.png"), "prev");
    writeFile(m_docBase + QStringLiteral("video/v.mp4"), "video");

    // A source that is not moved: its pictures still are.
    FileItemCache video(QStringLiteral("video"), QStringLiteral("/video/v.mp4"), QString(),
                        QStringLiteral("images/prev.png"), false);
    zt::MirrorUtils::relocateItemMedia(video);
    // The leading "/" keeps the source from being moved, yet the flag is set below because the
    // preview was moved.
    QCOMPARE(video.src, QStringLiteral("/video/v.mp4"));
    QCOMPARE(video.prevImg, QStringLiteral("images/user_images/prev.png"));
    QVERIFY(video.home);

    // An image keeps its preview where it was; its high-resolution picture moves.
    FileItemCache image(QStringLiteral("image"), QString(), QStringLiteral("images/big.png"),
                        QStringLiteral("images/prev.png"), false);
    // The source is empty here; moving the high-resolution picture alone is enough to set the
    // flag.
    zt::MirrorUtils::relocateItemMedia(image);
    QCOMPARE(image.highresImg, QStringLiteral("images/user_images/big.png"));
    QCOMPARE(image.prevImg, QStringLiteral("images/prev.png"));
    QCOMPARE(readFile(m_homeBase + image.highresImg), QByteArray("big"));
    QVERIFY(image.home);

    // Nothing moves while no document is open.
    zt::resetDocumentPathsForTest();
    // With the paths reset there is no base to copy from or to, and the record must come back
    // unchanged.
    FileItemCache closed(QStringLiteral("audio"), QStringLiteral("sounds/a.mp3"), QString(), QString(), false);
    zt::MirrorUtils::relocateItemMedia(closed);
    QCOMPARE(closed.src, QStringLiteral("sounds/a.mp3"));
    QVERIFY(!closed.home);
}

// A web item is a page together with the files around it, so its whole folder is copied and gets a
// new exercise name in the user folder.
void TestMirrorUtils::relocateExerciseFolder()
{
    // The exercise numbers come from the open document's rows.
    std::unique_ptr<zt::ScrivoFile> doc(
        new zt::ScrivoFile(TestEnv::freshDir(QStringLiteral("mirrordoc")) + QStringLiteral("/title.zt"),
                           zt::DocumentRecord()));
    openDocument(1);
    writeFile(m_docBase + QStringLiteral("swf/exc0001/index.html"), "<p>cvičení</p>");
    // A file in a subfolder, which the record does not name, shows that the copy goes down into
    // the folder.
    writeFile(m_docBase + QStringLiteral("swf/exc0001/img/a.png"), "png");
    // Lies exactly where the copy will go. Were the target not cleared first, this page would
    // remain among the files of the new exercise.
    writeFile(m_homeBase + QStringLiteral("swf/user_swf/exc0001/stale.html"), "leftover");

    // Stored with backslashes; the new path comes out with "/".
    FileItemCache web(QStringLiteral("web"), QStringLiteral("swf\\exc0001\\index.html"), QString(), QString(), false);
    zt::MirrorUtils::relocateItemMedia(web);
    // No item rows yet: the first exercise number, whatever lay there cleared.
    QCOMPARE(web.src, QStringLiteral("swf/user_swf/exc0001/index.html"));
    QVERIFY(web.home);
    QCOMPARE(readFile(m_homeBase + web.src), QByteArray("<p>cvičení</p>"));
    QCOMPARE(readFile(m_homeBase + QStringLiteral("swf/user_swf/exc0001/img/a.png")), QByteArray("png"));
    QVERIFY(!QFileInfo::exists(m_homeBase + QStringLiteral("swf/user_swf/exc0001/stale.html")));

    // A page in the media folder itself has no exercise folder to take along.
    writeFile(m_docBase + QStringLiteral("index.html"), "top");
    FileItemCache top(QStringLiteral("web"), QStringLiteral("index.html"), QString(), QString(), false);
    zt::MirrorUtils::relocateItemMedia(top);
    QCOMPARE(top.src, QStringLiteral("index.html"));
    QVERIFY(!top.home);
}

// The numbers in use cannot be read (the statement fails): no folder name comes,
// and nothing is copied, least of all into "swf" itself over what lies there.
void TestMirrorUtils::relocateWithoutAFolderNameCopiesNothing()
{
    std::unique_ptr<zt::ScrivoFile> doc(
        new zt::ScrivoFile(TestEnv::freshDir(QStringLiteral("mirrordoc")) + QStringLiteral("/title.zt"),
                           zt::DocumentRecord()));
    openDocument(1);
    // Uses the default connection. The statement has no "if exists", so its success proves that
    // the table was there and that reading the exercise numbers will now fail. The query is
    // declared after the document and is therefore destroyed before it.
    QSqlQuery drop(QSqlDatabase::database());
    QVERIFY(drop.exec(QStringLiteral("drop table items")));
    writeFile(m_docBase + QStringLiteral("swf/exc0001/index.html"), "<p>cvičení</p>");
    // With an empty folder name the target would shrink to "swf/index.html", which is this file.
    // Its different contents show whether it was overwritten.
    writeFile(m_homeBase + QStringLiteral("swf/index.html"), "<p>jiné</p>");

    FileItemCache web(QStringLiteral("web"), QStringLiteral("swf/exc0001/index.html"), QString(), QString(), false);
    zt::MirrorUtils::relocateItemMedia(web);
    QCOMPARE(web.src, QStringLiteral("swf/exc0001/index.html"));
    QVERIFY(!web.home);
    QCOMPARE(readFile(m_homeBase + QStringLiteral("swf/index.html")), QByteArray("<p>jiné</p>"));
    // Not even an empty user folder may be left behind, so folders are listed as well as files.
    QCOMPARE(QDir(m_homeBase + QStringLiteral("swf")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList(QStringLiteral("index.html")));
}

// The opposite direction: mode 0 with the home flag set. The path already has its user folder and
// stays the same, so only the flag tells which base it belongs to.
void TestMirrorUtils::relocateBackIntoTheDocumentFolder()
{
    openDocument(0);
    writeFile(m_homeBase + QStringLiteral("sounds/user_sounds/a/b.mp3"), "home");
    FileItemCache record(QStringLiteral("audio"), QStringLiteral("sounds/user_sounds/a/b.mp3"), QString(), QString(),
                         true);
    zt::MirrorUtils::relocateItemMedia(record);
    QCOMPARE(record.src, QStringLiteral("sounds/user_sounds/a/b.mp3"));
    QVERIFY(!record.home);
    QCOMPARE(readFile(m_docBase + record.src), QByteArray("home"));
}

// The outcomes depend on where the file lies, on the tablet setting and on the download manager's
// answer. A file that had to be fetched first goes to the desktop, one that was readable at once
// to the program's player.
void TestMirrorUtils::openMediaFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("home");
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<QString>("lies");   // "doc", "home" or "" (missing)
    QTest::addColumn<int>("fetched");    // the download manager's answer; 100: none installed
    QTest::addColumn<bool>("arrives");   // the download manager puts the file in place
    QTest::addColumn<QString>("outcome"); // "player", "desktop", "nothing", or a message title
    QTest::newRow("readable: the program's player") << "video/klip.avi" << false << false << "doc" << 100 << false
                                                    << "player";
    QTest::newRow("readable in tablet mode: the desktop")
        << "video/klip.avi" << false << true << "doc" << 100 << false << "desktop";
    QTest::newRow("home copy") << "video/klip.avi" << true << false << "home" << 100 << false << "player";
    // A download manager is installed and would answer, but a file of the home copy is not asked
    // for; the test checks that no call came.
    QTest::newRow("home copy missing: nothing") << "video/klip.avi" << true << false << "" << 0 << false
                                                << "nothing";
    QTest::newRow("missing, no download manager: nothing")
        << "video/klip.avi" << false << false << "" << 100 << false << "nothing";
    QTest::newRow("missing, cannot be had: nothing")
        << "video/klip.avi" << false << false << "" << -2 << false << "nothing";
    // The only row in which the user is told to wait: the download runs, and the file is not there
    // yet.
    QTest::newRow("missing, download started") << "video/klip.avi" << false << false << "" << -1 << false
                                               << "Nyní ještě nelze";
    QTest::newRow("fetched: the desktop") << "video/klip.avi" << false << false << "" << 0 << true << "desktop";
    QTest::newRow("fetched into the home copy") << "video/klip.avi" << false << false << "" << 1 << true
                                                << "desktop";
    // The answer 1 promises a file in the home copy, but none is put there. The promise is
    // checked, and an error is shown instead of a missing file being opened.
    QTest::newRow("reported present, still missing")
        << "video/klip.avi" << false << false << "" << 1 << false << "Chyba";
    // The hook would answer -1 and so bring up a message; the outcome "nothing" shows that the
    // path is refused before the hook is asked.
    QTest::newRow("climbs out of the media folder")
        << "../../outside/klip.avi" << false << false << "" << -1 << false << "nothing";
}

void TestMirrorUtils::openMediaFile()
{
    QFETCH(QString, path);
    QFETCH(bool, home);
    QFETCH(bool, tablet);
    QFETCH(QString, lies);
    QFETCH(int, fetched);
    QFETCH(bool, arrives);
    QFETCH(QString, outcome);
    openDocument(0);
    zt::prefs().setFlag(zt::PrefTabletOpt, tablet);
    // A real clip, because the rows with the player wait until frames have been decoded.
    const QString clip = TestEnv::dataDir() + QStringLiteral("/media/clip.avi");
    if (!lies.isEmpty())
        QDir().mkpath(QFileInfo((lies == QLatin1String("home") ? m_homeBase : m_docBase) + path).absolutePath());
    if (lies == QLatin1String("doc"))
        QVERIFY(QFile::copy(clip, m_docBase + path));
    if (lies == QLatin1String("home"))
        QVERIFY(QFile::copy(clip, m_homeBase + path));
    // For 100 no hook is set at all, which is a different case from a hook that answers "not
    // available".
    if (fetched != 100) {
        zt::ItemMediaHooks hooks;
        // The hook captures locals of this function by reference, so it may be called only while
        // the function runs; init() removes it before the next row.
        hooks.ensureDocFile = [&](const QString &p, const QString &a, unsigned flags, int pageId, const QList<int> &) {
            m_fetches.append({p, a, flags, pageId});
            if (arrives) {
                // Only the answer 1 puts the file into the home copy; with 0 it arrives in the
                // document folder.
                const QString target = (fetched == 1 ? m_homeBase : m_docBase) + p;
                QDir().mkpath(QFileInfo(target).absolutePath());
                QFile::copy(clip, target);
            }
            return fetched;
        };
        zt::setItemMediaHooks(hooks);
    }

    // A message box would stop the test, so its Ok button is clicked. The object must exist before
    // the call that may open the box.
    ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok), 3000);
    zt::MirrorUtils::decodeMirrorOpenUrl(home, path, QStringLiteral("autor"), 0x12345, 7);
    const QList<VideoPlayerQtAV *> players = topLevel<VideoPlayerQtAV>();
    // Taken back before the outcome is checked, as a failing check leaves the function at once.
    zt::prefs().setFlag(zt::PrefTabletOpt, false);
    // A wait cursor set during the call must be gone whichever way the call ended.
    QVERIFY(!QApplication::overrideCursor());

    // The base follows the place where the file was found: the home copy if the item points there
    // or if the hook answered 1, otherwise the document folder.
    const QString expectedFile = (home || fetched == 1 ? m_homeBase : m_docBase) + path;
    if (outcome == QLatin1String("player")) {
        QCOMPARE(players.size(), 1);
        QVERIFY(players.first()->isVisible());
        QVERIFY(players.first()->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(players.first()->player()->source(), QUrl::fromLocalFile(expectedFile));
        // A visible window alone would not show that the clip plays; at least one frame has to
        // arrive within ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(players.first()->player()->videoFramesDelivered() > 0, 10000);
        QVERIFY(m_handed.isEmpty());
    } else if (outcome == QLatin1String("desktop")) {
        QVERIFY(players.isEmpty());
        QCOMPARE(m_handed, QList<QUrl>{QUrl::fromLocalFile(expectedFile)});
    } else {
        QVERIFY(players.isEmpty());
        QVERIFY(m_handed.isEmpty());
    }
    if (outcome == QLatin1String("nothing") || outcome == QLatin1String("player")
        || outcome == QLatin1String("desktop")) {
        // Leaves a message box that comes late some time to appear; without the wait the count
        // would be 0 too early.
        QTest::qWait(100);
        QCOMPARE(answerer.answered(), 0);
    } else {
        // Waits for the count, as the box may open only after the call has returned.
        QTRY_COMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.titles().first(), outcome);
        if (fetched == -1)
            QCOMPARE(answerer.texts().first(),
                     QStringLiteral("Soubor video/klip.avi ještě není stažen. Zkuste to později."));
    }
    // The download manager is asked only for a file missing from the document's
    // own folder, with the player's request flags and the low bits of the caller's.
    const bool asked = !home && lies.isEmpty() && fetched != 100 && !path.startsWith(QLatin1String(".."));
    QCOMPARE(m_fetches.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_fetches.first().path, path);
        QCOMPARE(m_fetches.first().author, QStringLiteral("autor"));
        // The caller passed 0x12345. Its bit 0x10000 is cut off, and the remaining 0x2345 is
        // joined with the 0x4000000 of the player's request.
        QCOMPARE(m_fetches.first().flags, 0x4002345u);
        QCOMPARE(m_fetches.first().pageId, 7);
    }
}

// A missing file of the home copy is passed over without a message, so the log is the one place
// that tells what happened.
void TestMirrorUtils::openMediaFileWritesItsLog()
{
    const QString log = TestEnv::freshDir(QStringLiteral("log")) + QStringLiteral("/debug.log");
    TestEnv::writeIni("[ztcfg]\ndebug=1\ndebugFile=" + log.toUtf8() + "\n");
    // The settings file and the log state are cached, so both are reset for the new file to take
    // effect, and reset again after the call so that later tests do not write a log.
    zt::resetIniCachesForTest();
    zt::resetDebugLogForTest();
    openDocument(0);
    // The first log line repeats the path as given, with its backslash, and "1" for the home flag;
    // the second holds the full path with "/".
    zt::MirrorUtils::decodeMirrorOpenUrl(true, QStringLiteral("video\\chybi.avi"), QString(), 0, 0);
    TestEnv::removeIni();
    zt::resetIniCachesForTest();
    zt::resetDebugLogForTest();

    const QString text = QString::fromUtf8(readFile(log));
    const QStringList expected = {
        QStringLiteral("MirrorUtils::decodeMirrorOpenUrl(1, video\\chybi.avi)"),
        QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() decodeRes=3 fullPath=") + m_homeBase
            + QStringLiteral("video/chybi.avi"),
        QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() Z")};
    // Each search starts behind the previous hit, so the lines must come in this order, while
    // other text may stand between them.
    int at = 0;
    for (const QString &line : expected) {
        const int found = text.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(line));
        at = found + line.size();
    }
    QVERIFY(!text.contains(QStringLiteral(" I\n")));
    QVERIFY(topLevel<VideoPlayerQtAV>().isEmpty());
}

void TestMirrorUtils::showItemFileInBrowser()
{
    openDocument(1); // an author other than the document's: state -1
    writeFile(m_docBase + QStringLiteral("ext/navod.html"), "<p>návod</p>");
    // The file is readable in the document folder, and no hook is installed, so none is needed to
    // show it.
    QVERIFY(zt::MirrorUtils::showItemFile(false, QStringLiteral("ext/navod.html"), QStringLiteral("autor"), 3));
    QList<zt::Browser *> browsers = topLevel<zt::Browser>();
    QCOMPARE(browsers.size(), 1);
    // The first line edit of the browser window holds the address, which tells from which base the
    // page was opened.
    QCOMPARE(browsers.first()->findChild<QLineEdit *>()->text(),
             QUrl::fromLocalFile(m_docBase + QStringLiteral("ext/navod.html")).toString());
    QVERIFY(browsers.first()->windowState() & Qt::WindowMaximized);
    // Without this the first browser would be counted again in the checks below.
    closeAllWindows();

    QVERIFY(!zt::MirrorUtils::showItemFile(false, QStringLiteral("ext/chybi.html"), QStringLiteral("autor"), 3));
    // The page exists in the document folder only; a request for the home copy does not fall back
    // on it.
    QVERIFY(!zt::MirrorUtils::showItemFile(true, QStringLiteral("ext/navod.html"), QStringLiteral("autor"), 3));
    QVERIFY(!zt::MirrorUtils::showItemFile(false, QStringLiteral("../../x.html"), QStringLiteral("autor"), 3));
    QVERIFY(topLevel<zt::Browser>().isEmpty());

    // A file of an exercise folder: the download manager's answer on its folder.
    writeFile(m_homeBase + QStringLiteral("swf/exc0002/index.html"), "<p>doma</p>");
    // The same page lies in both bases with different text, so the address shows which one was
    // chosen.
    writeFile(m_docBase + QStringLiteral("swf/exc0002/index.html"), "<p>v titulu</p>");
    QList<int> askedPages;
    zt::ItemMediaHooks hooks;
    // The answer true means that the exercise's files are present, and the home copy is then shown
    // although the document folder has the page too.
    hooks.webItemFilesPresent = [&](const QString &, const QString &, int pageId) {
        askedPages.append(pageId);
        return true;
    };
    zt::setItemMediaHooks(hooks);
    QVERIFY(zt::MirrorUtils::showItemFile(false, QStringLiteral("swf/exc0002/index.html"), QStringLiteral("autor"), 3));
    // The hook is asked once, with the page number that was given to showItemFile().
    QCOMPARE(askedPages, QList<int>{3});
    browsers = topLevel<zt::Browser>();
    QCOMPARE(browsers.size(), 1);
    QCOMPARE(browsers.first()->findChild<QLineEdit *>()->text(),
             QUrl::fromLocalFile(m_homeBase + QStringLiteral("swf/exc0002/index.html")).toString());
}

// The page of a video, Flash or web row: shown in place; with "Kopírovat
// přehrávaná videa" a page on another file system than the cache folder is
// shown from a copy of its folder there, made without a question.
void TestMirrorUtils::showMediaPageInBrowser()
{
    openDocument(0);
    writeFile(m_docBase + QStringLiteral("video/prehravac.html"), "<p>video</p>");
    QVERIFY(zt::showMediaInBrowser(false, QStringLiteral("video/prehravac.html"), QString(), 7));
    QList<zt::Browser *> browsers = topLevel<zt::Browser>();
    QCOMPARE(browsers.size(), 1);
    QCOMPARE(browsers.first()->findChild<QLineEdit *>()->text(),
             QUrl::fromLocalFile(m_docBase + QStringLiteral("video/prehravac.html")).toString());
    closeAllWindows();
    // A missing page is reported by the return value alone; no empty browser window may open.
    QVERIFY(!zt::showMediaInBrowser(false, QStringLiteral("video/chybi.html"), QString(), 7));
    QVERIFY(topLevel<zt::Browser>().isEmpty());

    // The folder has to exist before the file systems can be compared.
    QVERIFY(QDir().mkpath(zt::cacheDocumentsPath()));
    // /dev/shm is usually a file system in memory, apart from the disk with the cache folder. The
    // process number keeps test programs that run at the same time from sharing the folder.
    const QString shm = QStringLiteral("/dev/shm/zt-mirror-%1").arg(QCoreApplication::applicationPid());
    QDir(shm).removeRecursively();
    // The skip below and a failing check both leave the function early; the guard removes the
    // folder in those cases as well.
    const auto removeShm = qScopeGuard([&] { QDir(shm).removeRecursively(); });
    writeFile(shm + QStringLiteral("/titul/video/prehravac.html"), "<p>video</p>");
    // The page's neighbour, not named in the call. Finding it in the cache folder proves that the
    // folder was copied and not just the page.
    writeFile(shm + QStringLiteral("/titul/video/film.flv"), "FLV");
    if (QFileInfo(shm).canonicalFilePath().isEmpty()
        || zt::onSameFileSystem(shm, zt::cacheDocumentsPath()))
        QSKIP("no second file system here");
    zt::setCurrentDocumentDir(shm + QStringLiteral("/titul"), 0);
    zt::prefs().setFlag(zt::PrefVideo2Home, true);
    // Declared right after the setting is switched on, so it is switched off again however the
    // test ends.
    const auto restore = qScopeGuard([] { zt::prefs().setFlag(zt::PrefVideo2Home, false); });
    // A question would be closed and named here; the copy's progress is left to end.
    ModalAnswerer watch([](QWidget *modal) {
        // Only message boxes are closed. Closing the progress window could break off the copy this
        // test is waiting for.
        if (qobject_cast<QMessageBox *>(modal))
            modal->close();
    });
    watch.setRepeat(true);
    QVERIFY(zt::showMediaInBrowser(false, QStringLiteral("video/prehravac.html"), QString(), 7));
    // Only the copy's progress showed.
    QCOMPARE(watch.titles(), QStringList{QStringLiteral("Kopírování souborů")});
    // The copy keeps the name of the media folder and the path below it:
    // titul/video/prehravac.html lies under the cache folder just as it did in the original place.
    const QString copy = zt::cacheDocumentsPath() + QStringLiteral("titul/video/");
    QVERIFY(QFileInfo::exists(copy + QStringLiteral("film.flv")));
    browsers = topLevel<zt::Browser>();
    QCOMPARE(browsers.size(), 1);
    QCOMPARE(browsers.first()->findChild<QLineEdit *>()->text(),
             QUrl::fromLocalFile(copy + QStringLiteral("prehravac.html")).toString());
}

void TestMirrorUtils::playAudioInSharedPlayer()
{
    openDocument(0);
    QVERIFY(QFile::copy(TestEnv::dataDir() + QStringLiteral("/media/tone.wav"), m_docBase + QStringLiteral("zvuk.wav")));
    zt::AbstractAudioPlayer *player = nullptr;
    // The pointer is passed by reference and starts as null, so the call makes the player and
    // stores it there; later calls use the same one.
    zt::playAudio(player, false, QStringLiteral("zvuk.wav"), QString(), true, 30);
    QVERIFY(player);
    // Takes ownership before the first check on the window, so a failing check does not leave the
    // player behind.
    std::unique_ptr<zt::AbstractAudioPlayer> owner(player);
    auto *audio = qobject_cast<zt::MultimediaAudioPlayer *>(player);
    QVERIFY(audio);
    QVERIFY(player->isVisible());
    QCOMPARE(player->pos(), QPoint(100, 100));
    QVERIFY(audio->mediaPlayer());
    // The volume is given in percent and kept as a fraction: 30 becomes 0.3.
    QCOMPARE(audio->mediaPlayer()->volume(), 0.3);
    QTRY_VERIFY_WITH_TIMEOUT(audio->mediaPlayer()->audioBuffersDelivered() > 0, 10000);

    // Not shown: a visible window hides and still plays the sound; -1 keeps the volume.
    zt::AbstractAudioPlayer *same = player;
    zt::playAudio(player, false, QStringLiteral("zvuk.wav"), QString(), false, -1);
    // A second call reuses the window instead of making another; the owner above relies on the
    // pointer staying the same.
    QCOMPARE(player, same);
    QVERIFY(!player->isVisible());
    QVERIFY(audio->mediaPlayer());
    QCOMPARE(audio->mediaPlayer()->volume(), 0.3);
    // The sound needs a moment to start again, so the state is waited for and not read once.
    QTRY_VERIFY_WITH_TIMEOUT(audio->mediaPlayer()->isPlaying(), 10000);

    // A missing file of the home copy is reported and the window closes.
    player->show();
    // The call waits for the message box to be closed, so by the time it returns the answer is
    // recorded and can be compared without waiting.
    ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
    zt::playAudio(player, true, QStringLiteral("chybi.wav"), QString(), true, -1);
    QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba")});
    QCOMPARE(answerer.texts(),
             QStringList{QStringLiteral("Soubor %1 neexistuje.").arg(m_homeBase + QStringLiteral("chybi.wav"))});
    QVERIFY(!player->isVisible());
    // The player window itself lives on for the next sound, but the media player for the old sound
    // is gone.
    QVERIFY(!audio->mediaPlayer());
}

ZT_TEST_MAIN(TestMirrorUtils)
#include "tst_mirrorutils.moc"
