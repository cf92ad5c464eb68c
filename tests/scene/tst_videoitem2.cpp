// The in-page video item: where its sources come from (in place, the "low_"
// candidate of the document server, refused schemes), the panel's press zones,
// playback on the page with frames delivered to the item, chapters as seek
// targets and tool tips, full screen and back, chapter playback for scripts,
// the shared volume, the error overlay, the property dialog's source change and
// what happens to the player when the item goes.

#include "scenefixture.h"
#include "videofixture.h"

#include "common/paths/documentpaths.h"
#include "config/iniconfig.h"
#include "platform/mediaplayer.h"
#include "platform/mediavideowidget.h"
#include "scene/items/media/videocontrolpanelqtav.h"
#include "scene/items/media/videofullscreenqtav.h"
#include "scene/items/media/videoitem2qtav.h"
#include "scene/items/media/videoplayerqtav.h"
#include "scene/loading/pageitemfactory.h"

#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <sys/stat.h>

using namespace zt;
using scenefixture::Page;
using zt::test::TestEnv;

namespace {

constexpr int itemWidth = 1000;
constexpr int itemHeight = 300;

struct VideoPage : Page {
    QString media;
    explicit VideoPage(const QString &name) : Page(name)
    {
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media + QStringLiteral("/video"));
        setCurrentDocumentDir(media, 0);
    }
    ~VideoPage() { setCurrentDocumentDir(QString(), 0); }

    VideoItem2QtAV *item(const QString &src, const QVariantMap &more = QVariantMap())
    {
        QVariantMap c = more;
        c.insert(QStringLiteral("type"), QStringLiteral("video2"));
        c.insert(QStringLiteral("src"), src);
        c.insert(QStringLiteral("left"), 0);
        c.insert(QStringLiteral("top"), 0);
        c.insert(QStringLiteral("width"), itemWidth);
        c.insert(QStringLiteral("height"), itemHeight);
        c.insert(QStringLiteral("layer"), 65);
        const int id = scenefixture::insertRow(pageId, c);
        return dynamic_cast<VideoItem2QtAV *>(createSceneItem(scene.get(), ScrivoFile::selectItemsById(id)));
    }
    // Paints the scene once (the item places its panel while it paints).
    void paint()
    {
        QImage image(itemWidth, itemHeight, QImage::Format_ARGB32);
        QPainter painter(&image);
        scene->render(&painter, QRectF(0, 0, itemWidth, itemHeight), QRectF(0, 0, itemWidth, itemHeight));
    }
    void press(VideoItem2QtAV *item, const QPointF &at)
    {
        scenefixture::send(scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
    }
    void doubleClick(VideoItem2QtAV *item, const QPointF &at)
    {
        press(item, at);
        scenefixture::send(scene.get(), item, QEvent::GraphicsSceneMouseDoubleClick, at, at);
        scenefixture::send(scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
    }
    // Loaded, with the panel up and placed.
    bool waitReady(VideoItem2QtAV *item)
    {
        if (!QTest::qWaitFor([&] { return item->isVideoLoaded() && item->uiHeight() >= 64; }, 15000))
            return false;
        paint();
        return item->panelRect() == QRect(0, itemHeight - 64, itemWidth, 64);
    }
    // A 3 s video with chapters at 0, 1 and 2 s.
    QString makeVideo(const QString &name)
    {
        const QString path = media + QStringLiteral("/video/") + name + QStringLiteral(".webm");
        if (!videofixture::makeWebm(path, 3))
            return QString();
        videofixture::writeChapters(media + QStringLiteral("/video/") + name + QStringLiteral(".vtt"),
                                    "WEBVTT\n\n00:00.000 --> 00:01.000\nZačátek\n\n00:01.000 --> 00:02.000\n"
                                    "Střed\n\n00:02.000 --> 00:03.000\nKonec\n");
        return QStringLiteral("video/") + name + QStringLiteral(".webm");
    }
};

// The x of a chapter's marker on the item's seek bar.
int markerX(VideoItem2QtAV *item, int chapterTime)
{
    return VideoItem2QtAV::seekStart
        + int(double(chapterTime) * item->seekBarLength() / double(item->player()->duration()));
}

} // namespace

class TestVideoItem2 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The document server of these tests answers nothing on a closed port.
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:9\n");
        zt::resetIniCachesForTest();
    }
    void init()
    {
        VideoItem2QtAV::sharedVolume = 0.5;
        VideoItem2QtAV::lastBufferSpeed = 128000;
    }

    // Presses on the seek bar: the start and end zones, chapter snapping
    // within 31 pixels, proportional positions elsewhere.
    void seekTargets_data()
    {
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("l");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("x 280 is the start") << -8 << 616 << qint64(600000) << qint64(0);
        QTest::newRow("x 271 is ignored") << -17 << 616 << qint64(600000) << qint64(-1);
        QTest::newRow("b 0 is the start") << 0 << 616 << qint64(600000) << qint64(0);
        QTest::newRow("L+10 is the end") << 626 << 616 << qint64(600000) << qint64(600000);
        QTest::newRow("L+16 is the end") << 632 << 616 << qint64(600000) << qint64(600000);
        QTest::newRow("L+17 is ignored") << 633 << 616 << qint64(600000) << qint64(-1);
        QTest::newRow("chapter from 29") << 29 << 600 << qint64(600000) << qint64(60000);
        QTest::newRow("chapter to 91") << 91 << 600 << qint64(600000) << qint64(60000);
        QTest::newRow("below the chapter") << 28 << 600 << qint64(600000) << qint64(28000);
        QTest::newRow("above the chapter") << 92 << 600 << qint64(600000) << qint64(92000);
        QTest::newRow("rounded") << 1 << 3 << qint64(1000) << qint64(333);
    }
    void seekTargets()
    {
        QFETCH(int, b);
        QFETCH(int, l);
        QFETCH(qint64, duration);
        QFETCH(qint64, expected);
        const QList<ChapterEntry> chapters{{60000, QStringLiteral("Kapitola")}};
        QCOMPARE(videoSeekTarget(chapters, b, l, duration), expected);
    }

    void volumeAndChapterAddresses()
    {
        QCOMPARE(videoVolumeAt(73), 0.0);
        QCOMPARE(videoVolumeAt(10), 0.0);
        QCOMPARE(videoVolumeAt(164), 0.5);
        QCOMPARE(videoVolumeAt(255), 1.0);
        QCOMPARE(chapterFileUrl(QUrl(QStringLiteral("https://h/documents/a.b/v.webm"))),
                 QUrl(QStringLiteral("https://h/documents/a.b/v.vtt")));
        QCOMPARE(chapterFileUrl(QUrl::fromLocalFile(QStringLiteral("/t/clip.webm"))),
                 QUrl::fromLocalFile(QStringLiteral("/t/clip.vtt")));
    }

    void sourcesOfRows()
    {
        VideoPage page(QStringLiteral("sources"));
        const QString local = page.makeVideo(QStringLiteral("clip"));
        QVERIFY(!local.isEmpty());

        // A file of the document folder plays in place with its chapter file.
        VideoItem2QtAV *inPlace = page.item(local);
        QVERIFY(inPlace);
        const QUrl file = QUrl::fromLocalFile(page.media + QStringLiteral("/video/clip.webm"));
        QCOMPARE(inPlace->sources(), QList<QUrl>{file});
        QCOMPARE(inPlace->chapterFiles(), QList<QUrl>{chapterFileUrl(file)});
        QCOMPARE(inPlace->sourceTrace(), QString());
        QCOMPARE(inPlace->chapterList().size(), 3);
        QCOMPARE(inPlace->chapterList().at(1).title, QStringLiteral("Střed"));

        // After a slow buffering a video of the document server starts with its
        // "low_" file; the chapter file is the normal video's.
        const QString served = QStringLiteral("https://127.0.0.1:9/documents/t.files/video/v.webm");
        VideoItem2QtAV::lastBufferSpeed = 100000;
        VideoItem2QtAV *network = page.item(served);
        QCOMPARE(network->sourceTrace(), QStringLiteral("U"));
        QVERIFY(!network->useHomeFolder());
        QCOMPARE(network->chapterFiles(),
                 QList<QUrl>{QUrl(QStringLiteral("https://127.0.0.1:9/documents/t.files/video/v.vtt"))});
        QCOMPARE(network->sources().size(), 2);
        QCOMPARE(network->sources().at(0),
                 QUrl(QStringLiteral("https://127.0.0.1:9/documents/t.files/video/low_v.webm")));
        QCOMPARE(network->sources().at(1), QUrl(served));
        // Nothing answers: the "low_" file fails, the normal one is tried next.
        QTRY_COMPARE_WITH_TIMEOUT(network->sources(), QList<QUrl>{QUrl(served)}, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(network->player()->source(), QUrl(served), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(network->lastErrorCode() != 0, 15000);
        QVERIFY(network->errorOverlayText().endsWith(QStringLiteral("\nDecode: U")));

        // At normal speed only the normal file; other addresses as they are.
        VideoItem2QtAV::lastBufferSpeed = 128000;
        QCOMPARE(page.item(served)->sources(), QList<QUrl>{QUrl(served)});
        const QString other = QStringLiteral("http://127.0.0.1:9/elsewhere/x.webm");
        QCOMPARE(page.item(other)->sources(), QList<QUrl>{QUrl(other)});

        // Other schemes and playlists never reach the player.
        for (const QString &refused : {QStringLiteral("ftp://127.0.0.1/v.webm"), QStringLiteral("file:///etc/passwd"),
                                       QStringLiteral("https://127.0.0.1:9/list.m3u8")}) {
            VideoItem2QtAV *item = page.item(refused);
            QVERIFY2(item->sources().isEmpty(), qPrintable(refused));
            QCOMPARE(item->lastErrorCode(), int(MediaPlayer::ResourceError));
        }
    }

    // With "video2home" a video on another file system than the cache folder
    // plays from its copy there; the trace says so.
    void homeCopyOnAnotherFileSystem()
    {
        VideoPage page(QStringLiteral("homecopy"));
        const QString src = page.makeVideo(QStringLiteral("clip"));
        QVERIFY(!src.isEmpty());
        initHomeAndCacheFolders();
        QVERIFY(!cacheDocumentsPath().isEmpty());
        QVERIFY(QDir().mkpath(cacheDocumentsPath()));
        const QString shm = QStringLiteral("/dev/shm/zt-videoitem2-%1").arg(QCoreApplication::applicationPid());
        QDir(shm).removeRecursively();
        QVERIFY(QDir().mkpath(shm + QStringLiteral("/titul/video")));
        QVERIFY(QFile::copy(page.media + QLatin1Char('/') + src, shm + QStringLiteral("/titul/") + src));
        struct stat here;
        struct stat there;
        if (::stat(QFile::encodeName(shm).constData(), &there) != 0
            || ::stat(QFile::encodeName(cacheDocumentsPath()).constData(), &here) != 0 || here.st_dev == there.st_dev) {
            QDir(shm).removeRecursively();
            QSKIP("no second file system here");
        }
        setCurrentDocumentDir(shm + QStringLiteral("/titul"), 0);
        prefs().setFlag(PrefVideo2Home, true);
        VideoItem2QtAV *copied = page.item(src);
        prefs().setFlag(PrefVideo2Home, false);
        VideoItem2QtAV *inPlace = page.item(src);
        setCurrentDocumentDir(page.media, 0);
        QCOMPARE(copied->sourceTrace(), QStringLiteral("HO"));
        QVERIFY2(copied->sources().value(0).toLocalFile().startsWith(cacheDocumentsPath() + QStringLiteral("titul/")),
                 qPrintable(copied->sources().value(0).toLocalFile()));
        QVERIFY(QFileInfo(copied->sources().value(0).toLocalFile()).size() > 0);
        QCOMPARE(copied->chapterList().size(), 0);
        QCOMPARE(inPlace->sourceTrace(), QString());
        QCOMPARE(inPlace->sources().value(0).toLocalFile(), shm + QStringLiteral("/titul/") + src);
        QDir(shm).removeRecursively();
    }

    void playsOnThePageAndFullScreen()
    {
        VideoPage page(QStringLiteral("play"));
        const QString src = page.makeVideo(QStringLiteral("clip"));
        QVERIFY(!src.isEmpty());
        VideoItem2QtAV *item = page.item(src);
        QVERIFY(item);
        QVERIFY(VideoItem2QtAV::hasFullScreenIcon());
        QVERIFY(page.waitReady(item));
        QCOMPARE(item->player()->renderer(), item);
        QCOMPARE(item->player()->state(), MediaPlayer::Stopped);

        // A click outside the panel plays; the frames reach the item.
        page.press(item, QPointF(500, 100));
        QTRY_VERIFY_WITH_TIMEOUT(item->framesShown() >= 3, 10000);
        QCOMPARE(item->player()->state(), MediaPlayer::Playing);
        QCOMPARE(item->lastFrame().size(), QSize(160, 120));

        // Chapter titles over their markers; a press on a marker seeks there.
        const int middle = markerX(item, 1000);
        QCOMPARE(item->chapterTitleAt(middle + 20), QStringLiteral("Střed"));
        QCOMPARE(item->chapterTitleAt(100), QString());
        page.press(item, QPointF(middle + 25, itemHeight - 10));
        QTRY_VERIFY_WITH_TIMEOUT(item->player()->position() >= 1000, 5000);
        QVERIFY(item->player()->position() < 2000);

        // The pause zone pauses; a press on the volume sets the shared volume.
        page.press(item, QPointF(30, itemHeight - 10));
        QTRY_COMPARE(item->player()->state(), MediaPlayer::Paused);
        page.press(item, QPointF(164, itemHeight - 10));
        QCOMPARE(VideoItem2QtAV::sharedVolume, 0.5);
        page.press(item, QPointF(200, itemHeight - 10));
        QVERIFY(qAbs(VideoItem2QtAV::sharedVolume - 127.0 / 182) < 0.01);

        // A double click resumes in full screen; Escape gives the picture back.
        page.doubleClick(item, QPointF(500, 100));
        VideoFullscreenQtAV *full = item->fullScreenDialog();
        QVERIFY(full);
        QTRY_VERIFY(full->isVisible());
        QCOMPARE(item->player()->renderer(), full->renderer());
        QTRY_COMPARE(item->player()->state(), MediaPlayer::Playing);
        const int before = item->framesShown();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(full, &escape);
        QVERIFY(!full->isVisible());
        QCOMPARE(item->player()->renderer(), item);
        QTRY_VERIFY_WITH_TIMEOUT(item->framesShown() > before, 5000);

        // The pause button of the full-screen panel pauses and returns. While
        // it is active, the dialog holds the mouse and the keyboard.
        item->openFullScreen();
        QVERIFY(full->isVisible());
        full->activateWindow();
        QTRY_COMPARE(QWidget::mouseGrabber(), static_cast<QWidget *>(full));
        QCOMPARE(QWidget::keyboardGrabber(), static_cast<QWidget *>(full));
        QTRY_VERIFY(full->panel()->isVisible());
        const QPoint pause = full->zoneRect(VideoFullscreenQtAV::PlayZone).center();
        QTest::mouseClick(full->panel(), Qt::LeftButton, Qt::NoModifier, full->panel()->mapFromGlobal(pause));
        QVERIFY(!full->isVisible());
        QCOMPARE(item->player()->state(), MediaPlayer::Paused);
        QCOMPARE(item->player()->renderer(), item);
        QVERIFY(!QWidget::mouseGrabber());
        QVERIFY(!QWidget::keyboardGrabber());

        // The end of the video in full screen gives it back too.
        item->player()->setPosition(2500);
        item->openFullScreen();
        item->player()->pause(false);
        QVERIFY(full->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(item->player()->state(), MediaPlayer::Stopped, 10000);
        QTRY_VERIFY(!full->isVisible());
        QCOMPARE(item->player()->renderer(), item);
        // The item keeps the last picture.
        QCOMPARE(item->lastFrame().size(), QSize(160, 120));
    }

    // In tablet mode there is no full-screen button: a click that starts the
    // video opens full screen as soon as it plays.
    void tabletClickOpensFullScreen()
    {
        VideoPage page(QStringLiteral("tablet"));
        const QString src = page.makeVideo(QStringLiteral("clip"));
        QVERIFY(!src.isEmpty());
        prefs().setFlag(PrefTabletOpt, true);
        VideoItem2QtAV::resetSharedIconsForTest();
        VideoControlPanelQtAV::resetIconsForTest();
        VideoItem2QtAV *item = page.item(src);
        const bool ready = page.waitReady(item);
        QVERIFY(!VideoItem2QtAV::hasFullScreenIcon());
        QCOMPARE(item->seekBarLength(), itemWidth - 320);
        if (ready) {
            page.press(item, QPointF(500, 100));
            QTRY_VERIFY(item->fullScreenDialog() && item->fullScreenDialog()->isVisible());
            QVERIFY(!item->opensWhenPlaying());
            QCOMPARE(item->player()->renderer(), item->fullScreenDialog()->renderer());
            // Escape pauses first when there are no screen buttons.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(item->fullScreenDialog(), &escape);
            QCOMPARE(item->player()->state(), MediaPlayer::Paused);
            QVERIFY(!item->fullScreenDialog()->isVisible());
            // A double click does nothing here.
            item->player()->pause(false);
            item->openFullScreen();
            QTest::mouseDClick(item->fullScreenDialog(), Qt::LeftButton);
            QVERIFY(item->fullScreenDialog()->isVisible());
            item->player()->stop();
        }
        prefs().setFlag(PrefTabletOpt, false);
        VideoItem2QtAV::resetSharedIconsForTest();
        VideoControlPanelQtAV::resetIconsForTest();
        QVERIFY(ready);
    }

    // Page scripts play from one chapter to another.
    void chapterPlayback()
    {
        VideoPage page(QStringLiteral("chapters"));
        const QString src = page.makeVideo(QStringLiteral("clip"));
        QVERIFY(!src.isEmpty());
        VideoItem2QtAV *item = page.item(src);
        QVERIFY(page.waitReady(item));
        MediaPlayer *player = item->player();

        // An earlier stop chapter sets no stop position.
        item->slot_play(2, 1);
        QCOMPARE(player->startPosition(), qint64(2000));
        QCOMPARE(player->stopPosition(), qint64(0));
        QTRY_COMPARE(player->state(), MediaPlayer::Playing);

        // While playing: the player stops and starts again from the chapter,
        // and stops by itself at the next one.
        QSignalSpy stopped(player, &MediaPlayer::stopped);
        item->slot_play(1, 2);
        QCOMPARE(player->state(), MediaPlayer::Stopped);
        QTRY_COMPARE(player->state(), MediaPlayer::Playing);
        QCOMPARE(player->startPosition(), qint64(1000));
        QCOMPARE(player->stopPosition(), qint64(2000));
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 1000, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(player->state(), MediaPlayer::Stopped, 10000);
        QCOMPARE(stopped.count(), 2);

        // Out of range: the previous positions stay.
        item->slot_play(7, -1);
        QCOMPARE(player->startPosition(), qint64(1000));
        QCOMPARE(player->stopPosition(), qint64(2000));
        player->stop();
    }

    // The volume set on one video reaches another at its next paint.
    void sharedVolumeReachesOtherItems()
    {
        VideoPage page(QStringLiteral("volume"));
        const QString src = page.makeVideo(QStringLiteral("clip"));
        QVERIFY(!src.isEmpty());
        VideoItem2QtAV *first = page.item(src);
        VideoItem2QtAV *second = page.item(src);
        QVERIFY(page.waitReady(first));
        QVERIFY(page.waitReady(second));
        QCOMPARE(second->player()->volume(), 0.5);
        first->setVolumeAt(255);
        QCOMPARE(VideoItem2QtAV::sharedVolume, 1.0);
        QCOMPARE(second->player()->volume(), 0.5);
        page.paint();
        QCOMPARE(second->player()->volume(), 1.0);
        first->setVolumeAt(73);
        page.paint();
        QCOMPARE(second->player()->volume(), 0.0);
    }

    // A file that cannot be played shows the overlay with its message and the
    // trace; full screen is refused; the row stays.
    void missingFileShowsTheOverlay()
    {
        VideoPage page(QStringLiteral("missing"));
        VideoItem2QtAV *item = page.item(QStringLiteral("video/chybi.webm"));
        QVERIFY(item);
        // The factory looks for a missing file on the document server.
        QVERIFY(item->src.startsWith(QStringLiteral("https://127.0.0.1:9/documents/")));
        QTRY_VERIFY_WITH_TIMEOUT(item->lastErrorCode() != 0, 15000);
        const QString file = item->player()->source().toString();
        QVERIFY(item->errorOverlayText().startsWith(
            QStringLiteral("\"%1\" se nepodařilo načíst").arg(file)) ||
                item->errorOverlayText().startsWith(QStringLiteral("Chyba síťového spojení")));
        QVERIFY(item->errorOverlayText().endsWith(QStringLiteral("\nDecode: U")));
        page.doubleClick(item, QPointF(500, 100));
        QVERIFY(!item->fullScreenDialog());
        item->openFullScreen();
        QVERIFY(!item->fullScreenDialog());
        QCOMPARE(ScrivoFile::selectItemsById(item->id).src, QStringLiteral("video/chybi.webm"));

        // A local file that is not a video: the overlay names it.
        QFile bad(page.media + QStringLiteral("/video/bad.webm"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("this is no video at all");
        bad.close();
        VideoItem2QtAV *broken = page.item(QStringLiteral("video/bad.webm"));
        QTRY_VERIFY_WITH_TIMEOUT(broken->lastErrorCode() != 0, 15000);
        QVERIFY(broken->errorOverlayText().contains(QStringLiteral("\nDecode: ")));
        QVERIFY2(broken->errorOverlayText().contains(page.media + QStringLiteral("/video/bad.webm")),
                 qPrintable(broken->errorOverlayText()));
        page.paint();
    }

    // The dialog's source change: only ".webm", copied into the user folder.
    void sourceChange()
    {
        VideoPage page(QStringLiteral("change"));
        const QString src = page.makeVideo(QStringLiteral("clip"));
        QVERIFY(!src.isEmpty());
        VideoItem2QtAV *item = page.item(src);
        FileItem row = ScrivoFile::selectItemsById(item->id);

        {
            test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
            QVERIFY(!VideoItem2QtAV::applyVideoSource(row, item, QStringLiteral("/tmp/film.mp4")));
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zdroj nezměněn")});
            QCOMPARE(answer.texts(),
                     QStringList{QStringLiteral("Zdroj zůstane nezměněn, protože nový zdroj nemá příponu WEBM.")});
        }
        QCOMPARE(ScrivoFile::selectItemsById(item->id).src, src);

        const QString elsewhere = TestEnv::freshDir(QStringLiteral("elsewhere")) + QStringLiteral("/Nový.WEBM");
        QVERIFY(QFile::copy(page.media + QStringLiteral("/video/clip.webm"), elsewhere));
        QVERIFY(VideoItem2QtAV::applyVideoSource(row, item, elsewhere));
        const FileItem stored = ScrivoFile::selectItemsById(item->id);
        QVERIFY2(stored.src.startsWith(QStringLiteral("video/user_video/")), qPrintable(stored.src));
        QVERIFY(QFileInfo::exists(page.media + QLatin1Char('/') + stored.src));
        QCOMPARE(item->src, stored.src);
        QCOMPARE(item->sources(), QList<QUrl>{QUrl::fromLocalFile(page.media + QLatin1Char('/') + stored.src)});
        QVERIFY(item->chapterList().isEmpty());

        // An address is taken as it is.
        const QString address = QStringLiteral("https://127.0.0.1:9/documents/x/v.webm");
        QVERIFY(VideoItem2QtAV::applyVideoSource(row, item, address));
        QCOMPARE(ScrivoFile::selectItemsById(item->id).src, address);
        QCOMPARE(item->sourceTrace(), QStringLiteral("U"));
    }

    void geometryIsWritten()
    {
        VideoPage page(QStringLiteral("geometry"));
        VideoItem2QtAV *item = page.item(QStringLiteral("https://127.0.0.1:9/v.webm"), {{"name", "Film"}});
        FileItem row = ScrivoFile::selectItemsById(item->id);
        row.left = 40;
        row.top = 50;
        row.width = 320;
        row.height = 200;
        row.layer = 75;
        VideoItem2QtAV::applyVideoGeometry(row, item, true);
        const FileItem stored = ScrivoFile::selectItemsById(item->id);
        QCOMPARE(QList<int>({stored.left, stored.top, stored.width, stored.height, stored.layer}),
                 QList<int>({40, 50, 320, 200, 75}));
        QCOMPARE(item->pos(), QPointF(40, 50));
        QCOMPARE(item->boundingRect(), QRectF(0, 0, 320, 200));
        QCOMPARE(item->zValue(), 75.0);
        QCOMPARE(item->toolTip(), QStringLiteral("Film"));
    }

    // The windowed player plays at once, hides its panel when moved, switches
    // to full screen and back, and goes when closed.
    void windowedPlayer()
    {
        VideoPage page(QStringLiteral("windowed"));
        const QString src = page.makeVideo(QStringLiteral("clip"));
        QVERIFY(!src.isEmpty());
        QPointer<VideoPlayerQtAV> dialog(new VideoPlayerQtAV(
            QUrl::fromLocalFile(page.media + QLatin1Char('/') + src).toString(), nullptr));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        QCOMPARE(dialog->size(), QSize(640, 480));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->player()->videoFramesDelivered() > 0, 10000);
        QCOMPARE(dialog->player()->renderer(), dialog->renderer());
        QTRY_VERIFY(dialog->panel()->isVisible());
        QTRY_COMPARE(dialog->panel()->height(), 32);

        dialog->move(dialog->pos() + QPoint(30, 20));
        QTRY_VERIFY(!dialog->panel()->isVisible());
        QTest::mouseMove(dialog->renderer(), QPoint(100, 100));
        QTRY_VERIFY(dialog->panel()->isVisible());

        QTest::mouseDClick(dialog->renderer(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QPointer<VideoFullscreenQtAV> full = dialog->fullScreenDialog();
        QVERIFY(full);
        QVERIFY(full->isVisible());
        QCOMPARE(dialog->player()->renderer(), full->renderer());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(full, &escape);
        QCOMPARE(dialog->player()->renderer(), dialog->renderer());
        QTRY_VERIFY(full.isNull());
        QVERIFY(dialog->isVisible());

        dialog->close();
        QTRY_VERIFY(dialog.isNull());
    }

    // A going item takes its picture from the player first; a stopped player
    // goes at once, a playing one once it has stopped.
    void playerOutlivesTheItemUntilStopped()
    {
        VideoPage page(QStringLiteral("destroy"));
        const QString src = page.makeVideo(QStringLiteral("clip"));
        QVERIFY(!src.isEmpty());
        VideoItem2QtAV *stopped = page.item(src);
        QVERIFY(page.waitReady(stopped));
        QPointer<MediaPlayer> stoppedPlayer(stopped->player());
        delete stopped;
        QVERIFY(stoppedPlayer.isNull());

        VideoItem2QtAV *playing = page.item(src);
        QVERIFY(page.waitReady(playing));
        playing->player()->play();
        QTRY_COMPARE(playing->player()->state(), MediaPlayer::Playing);
        QPointer<MediaPlayer> player(playing->player());
        delete playing;
        QVERIFY(!player.isNull());
        QCOMPARE(player->renderer(), nullptr);
        QTRY_VERIFY(player.isNull());
    }
};

ZT_TEST_MAIN(TestVideoItem2)
#include "tst_videoitem2.moc"
