// test-needs: xvfb
// The staged program plays a video inside the page and a sound in the audio
// player: a click plays the page's video (its frames reach the page), a click
// on a chapter marker seeks there, a double click moves the picture full
// screen and Escape brings it back; the sound icon opens "Přehrávač zvuku",
// which plays. "Přehrávač WEBM..." inserts another video, which after saving
// and reopening shows and plays, with its row as inserted. A video made smaller
// through its selection handles is repainted whole (nothing of it stays beside
// the new size), its row keeps the size shown, and its control panel with the
// seek bar is there before and after reopening.

#include "../scene/videofixture.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor videoprogramMarker(0, 200, 255);
const QColor videoprogramSoundPreview(250, 0, 250);
// The page's video: 6 s, chapters at 0, 2 and 4 s.
const QRect videoprogramVideo(40, 80, 640, 360);

// One video's state: loaded, player state, position, frames, panel height,
// full screen.
struct VideoState {
    bool loaded = false;
    int state = -1;
    qint64 position = -1;
    int frames = 0;
    int panel = 0;
    bool fullScreen = false;
};

QList<VideoState> videoprogramStates(const QString &text)
{
    QList<VideoState> out;
    for (const QString &one : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList f = one.split(QLatin1Char('/'));
        if (f.size() != 6)
            continue;
        out.append(VideoState{f[0] == QLatin1String("1"), f[1].toInt(), f[2].toLongLong(), f[3].toInt(), f[4].toInt(),
                              f[5] == QLatin1String("1")});
    }
    return out;
}

// One video's place on the page: its scene rectangle, its row's size, its
// panel's width and height and the seek bar's length.
struct VideoRect {
    QRect shown;
    QSize row;
    QSize panel;
    int seekBar = 0;
};

QList<VideoRect> videoprogramRects(const QString &text)
{
    QList<VideoRect> out;
    for (const QString &one : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList f = one.split(QLatin1Char('/'));
        if (f.size() != 9)
            continue;
        out.append(VideoRect{QRect(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt()),
                             QSize(f[4].toInt(), f[5].toInt()), QSize(f[6].toInt(), f[7].toInt()), f[8].toInt()});
    }
    return out;
}

// A document with the marker square and one video of `seconds` at `place`.
bool videoprogramWriteDocument(const QString &folder, const QString &path, const QRect &place, int seconds)
{
    QDir().mkpath(folder + QStringLiteral("/video"));
    if (!videofixture::makeWebm(folder + QStringLiteral("/video/klip.webm"), seconds))
        return false;
    zt::test::writeEmptyDocument(path, QStringLiteral("Video"));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select id from pages order by ord")) && q.next()) {
                const int page = q.value(0).toInt();
                ok = zt::xtest::addRectRow(db, page, QRect(720, 20, 40, 40), QStringLiteral("#ff00c8ff"),
                                           QStringLiteral("#ff00c8ff"))
                         > 0
                     && q.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, "
                                                 "height, layer) values(?, 'video2', 'video/klip.webm', '', ?, ?, ?, "
                                                 "?, 65)"));
                for (const QVariant &v : {QVariant(page), QVariant(place.x()), QVariant(place.y()),
                                          QVariant(place.width()), QVariant(place.height())})
                    q.addBindValue(v);
                ok = ok && q.exec();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// The pixels of `area` in the screen that lie outside `keep` and differ from
// the page's background colour.
QList<QPoint> videoprogramForeignPixels(const QImage &screen, const QRect &area, const QRect &keep, QRgb background)
{
    QList<QPoint> out;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (keep.contains(x, y))
                continue;
            const QRgb p = screen.pixel(x, y);
            if (qAbs(qRed(p) - qRed(background)) + qAbs(qGreen(p) - qGreen(background))
                    + qAbs(qBlue(p) - qBlue(background))
                > 60)
                out << QPoint(x, y);
        }
    }
    return out;
}

} // namespace

class TestVideoProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    int m_commands = 0;

    // The window writes its state anew for every command it runs.
    QMap<QString, QString> refresh()
    {
        command("invoke probePictureCounts");
        return waitForProbe(QStringLiteral("commandsRun"), QString::number(++m_commands), 10000);
    }
    // Refreshes until the first video (or the one of that index) satisfies test.
    template <typename Test>
    bool waitForVideo(int index, Test test, int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            const QList<VideoState> states = videoprogramStates(refresh().value(QStringLiteral("videos")));
            if (states.size() > index && test(states.at(index)))
                return true;
        }
        return false;
    }

    // Starts the program again on the saved document with fresh state and
    // command files; its window, or 0 when none came.
    unsigned long reopen(XClient &x, QProcess &again, const QString &path)
    {
        m_commands = 0;
        QFile::remove(commandsPath);
        QFile::remove(probePath);
        if (!zt::xtest::startStaged(again, {QStringLiteral("-d"), path}, probePath, commandsPath)
            || zt::xtest::waitForShownPage(probePath).isEmpty())
            return 0;
        return x.waitForWindow(QStringLiteral("Quorvane - video.zt"), 20000);
    }

private slots:
    void videoAndSound()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;

        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/video.zt");
        for (const char *sub : {"images", "audio", "video"})
            QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub));
        QVERIFY(videofixture::makeWebm(folder + QStringLiteral("/video/klip.webm"), 6));
        videofixture::writeChapters(folder + QStringLiteral("/video/klip.vtt"),
                                    "WEBVTT\n\n00:00.000 --> 00:02.000\nÚvod\n\n00:02.000 --> 00:04.000\nStřed\n\n"
                                    "00:04.000 --> 00:06.000\nZávěr\n");
        QVERIFY(QFile::copy(TestEnv::dataDir() + QStringLiteral("/media/tone.wav"),
                            folder + QStringLiteral("/audio/ton.wav")));
        QImage preview(48, 48, QImage::Format_RGB32);
        preview.fill(videoprogramSoundPreview);
        QVERIFY(preview.save(folder + QStringLiteral("/images/zvuk.png")));
        const QString other = TestEnv::freshDir(QStringLiteral("jinde")) + QStringLiteral("/druhe.webm");
        QVERIFY(videofixture::makeWebm(other, 4));
        zt::test::writeEmptyDocument(path, QStringLiteral("Video"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QVERIFY(q.next());
            const int page = q.value(0).toInt();
            QVERIFY(zt::xtest::addRectRow(db, page, QRect(720, 20, 40, 40), QStringLiteral("#ff00c8ff"),
                                          QStringLiteral("#ff00c8ff")) > 0);
            QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, height, "
                                             "layer) values(?, ?, ?, ?, ?, ?, ?, ?, 65)")));
            for (const QVariantList &row :
                 {QVariantList{page, "video2", "video/klip.webm", "", videoprogramVideo.x(), videoprogramVideo.y(),
                               videoprogramVideo.width(), videoprogramVideo.height()},
                  QVariantList{page, "audio", "audio/ton.wav", "images/zvuk.png", 720, 460, 64, 64}}) {
                for (const QVariant &v : row)
                    q.addBindValue(v);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QVERIFY(!zt::xtest::waitForShownPage(probePath).isEmpty());
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - video.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, videoprogramMarker, QRect(720, 20, 40, 40));
        QVERIFY2(page.isValid(), "the page's marker is not on the screen");
        const auto onVideo = [&](double vx, double vy) {
            return page.at(videoprogramVideo.x() + vx, videoprogramVideo.y() + vy);
        };

        // Loaded, the panel up: a click on the picture plays it on the page.
        QVERIFY2(waitForVideo(0, [](const VideoState &v) { return v.loaded && v.panel == 64; }), "not loaded");
        const QPoint centre = onVideo(320, 120);
        QVERIFY(x.drag(centre, {centre}));
        QVERIFY2(waitForVideo(0, [](const VideoState &v) { return v.state == 1 && v.frames >= 10; }),
                 "no frames reached the page");
        zt::xtest::saveScreenshot(x, QStringLiteral("video-playing.png"));

        // The chapter at 4 s: its marker lies at 288 + 4000 × 256 / 6000.
        const QPoint marker = onVideo(288 + 4000.0 * 256 / 6000 + 10, 360 - 32);
        x.movePointer(marker.x() - 20, marker.y());
        QVERIFY(x.movePointer(marker.x(), marker.y()));
        QVERIFY(waitForVideo(0, [](const VideoState &v) { return v.panel == 64; }));
        QVERIFY(x.drag(marker, {marker}));
        QVERIFY2(waitForVideo(0, [](const VideoState &v) { return v.position >= 4000 && v.state == 1; }),
                 "the chapter marker did not seek");

        // A double click: full screen, then Escape gives the picture back.
        QVERIFY(x.movePointer(centre.x(), centre.y()));
        QVERIFY(x.pressButton(true) && x.pressButton(false) && x.pressButton(true) && x.pressButton(false));
        QVERIFY2(waitForVideo(0, [](const VideoState &v) { return v.fullScreen; }), "no full screen");
        const unsigned long full = x.waitForWindow(QStringLiteral("Video na celou obrazovku"), 10000);
        QVERIFY2(full, "no full-screen window");
        zt::xtest::saveScreenshot(x, QStringLiteral("video-fullscreen.png"));
        keys.press(full, XK_Escape);
        QVERIFY2(waitForVideo(0, [](const VideoState &v) { return !v.fullScreen; }), "Escape did not return");

        // The sound icon opens the audio player, which plays.
        const QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        const QRect sound = zt::xtest::findColour(screen, videoprogramSoundPreview);
        QVERIFY2(sound.width() > 20, "the sound's icon is not on the screen");
        QVERIFY(x.drag(sound.center(), {sound.center()}));
        const unsigned long player = x.waitForWindow(QStringLiteral("Přehrávač zvuku"), 15000);
        QVERIFY2(player, "no sound player after the click");
        QElapsedTimer timer;
        timer.start();
        int buffers = 0;
        while (buffers == 0 && timer.elapsed() < 15000)
            buffers = refresh().value(QStringLiteral("audioBuffers")).toInt();
        QVERIFY2(buffers > 0, "the sound did not play");
        zt::xtest::saveScreenshot(x, QStringLiteral("video-sound.png"));

        // "Přehrávač WEBM..." inserts another video; it is saved.
        command("invoke on_actionInsWebmPlayer_triggered");
        ++m_commands;
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol video soubor"), other), "no file dialog");
        QVERIFY(waitForVideo(1, [](const VideoState &) { return true; }));
        command("invoke on_actionSave_triggered");
        ++m_commands;
        QVERIFY(!refresh().isEmpty());
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        QStringList videos;
        for (const QVariantMap &row : rows) {
            if (row.value(QStringLiteral("type")).toString() == QLatin1String("video2"))
                videos << QStringLiteral("%1 %2,%3 %4x%5")
                              .arg(row.value(QStringLiteral("src")).toString())
                              .arg(row.value(QStringLiteral("left")).toInt())
                              .arg(row.value(QStringLiteral("top")).toInt())
                              .arg(row.value(QStringLiteral("width")).toInt())
                              .arg(row.value(QStringLiteral("height")).toInt());
        }
        QCOMPARE(videos, (QStringList{QStringLiteral("video/klip.webm 40,80 640x360"),
                                      QStringLiteral("video/user_video/druhe.webm 0,0 640x480")}));
        QVERIFY(QFile::exists(folder + QStringLiteral("/video/user_video/druhe.webm")));

        // Reopened, the inserted video shows and plays.
        QProcess again;
        const unsigned long reopened = reopen(x, again, path);
        QVERIFY(reopened);
        QVERIFY2(waitForVideo(1, [](const VideoState &v) { return v.loaded; }), "the inserted video did not load");
        // It lies over the first one at the page's corner.
        const QPoint inserted = page.at(100, 40);
        QVERIFY(x.drag(inserted, {inserted}));
        QVERIFY2(waitForVideo(1, [](const VideoState &v) { return v.state == 1 && v.frames >= 5; }),
                 "the inserted video does not play");
        QVERIFY(x.requestClose(reopened));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(zt::xtest::readItemRows(path).size(), rows.size());
    }

    // A video made smaller through its bottom-right selection handle: the old
    // area is repainted (only the page's background stays outside the new
    // rectangle), the item shows the size its row keeps, and the control panel
    // spans the new width with its seek bar, the same after reopening.
    void resizeThroughHandles()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QRect place(40, 80, 640, 360);
        const QString folder = TestEnv::freshDir(QStringLiteral("resized"));
        const QString path = folder + QStringLiteral("/video.zt");
        QVERIFY(videoprogramWriteDocument(folder, path, place, 4));

        probePath = TestEnv::freshDir(QStringLiteral("probe-resize")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands-resize")) + QStringLiteral("/commands.txt");
        m_commands = 0;
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QVERIFY(!zt::xtest::waitForShownPage(probePath).isEmpty());
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - video.zt"), 20000);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, videoprogramMarker, QRect(720, 20, 40, 40));
        QVERIFY(page.isValid());
        QVERIFY2(waitForVideo(0, [](const VideoState &v) { return v.loaded && v.panel == 64; }), "not loaded");
        // The picture (black until it plays) as it stands on the screen.
        const QImage before = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        // (The screen beyond the window is black too: only the page is looked at.)
        const QRect near = QRect(page.at(place.x(), place.y()), page.at(place.right(), place.bottom()))
                               .adjusted(-30, -30, 30, 30);
        const QRect oldOnScreen = zt::xtest::findColour(before.copy(near), Qt::black).translated(near.topLeft());
        QVERIFY(oldOnScreen.width() > 100);
        const double screenScale = double(oldOnScreen.width()) / place.width();
        const QRgb background = before.pixel(oldOnScreen.bottomLeft() + QPoint(0, 20));

        // A rubber band over its top-left corner selects it without playing it.
        const QPoint bandFrom = page.at(15, 55);
        QVERIFY(x.drag(bandFrom, zt::xtest::handPath(bandFrom, page.at(70, 110))));
        QVERIFY2(!waitForProbe(QStringLiteral("selectedItems"), QStringLiteral("1"), 10000).isEmpty(),
                 "the band did not select the video");
        // The bottom-right handle stands just outside the corner: its dark edge
        // farthest from the picture is taken.
        const QImage selected = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        QPoint handle = oldOnScreen.bottomRight();
        for (int y = handle.y() - 4; y <= oldOnScreen.bottom() + 14; ++y) {
            for (int hx = handle.x() - 4; hx <= oldOnScreen.right() + 14; ++hx) {
                if (qGray(selected.pixel(hx, y)) < 80 && hx + y > handle.x() + handle.y())
                    handle = QPoint(hx, y);
            }
        }
        handle -= QPoint(1, 1);
        QVERIFY(x.drag(handle, zt::xtest::handPath(handle, handle - QPoint(100, 50))));

        // The item shows the size its row has, smaller than before (read once
        // it no longer changes, when the window has had all of the drag).
        VideoRect resized;
        int same = 0;
        QElapsedTimer timer;
        timer.start();
        while (same < 3 && timer.elapsed() < 20000) {
            const QList<VideoRect> rects = videoprogramRects(refresh().value(QStringLiteral("videoRects")));
            if (rects.isEmpty() || rects.first().row == place.size())
                continue;
            same = rects.first().shown == resized.shown && rects.first().row == resized.row ? same + 1 : 0;
            resized = rects.first();
        }
        QVERIFY2(resized.row.isValid(), "the video kept its size");
        QCOMPARE(resized.shown.size(), resized.row);
        QCOMPARE(resized.shown.topLeft(), place.topLeft());
        QVERIFY2(resized.row.width() < place.width() && resized.row.height() < place.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(resized.row.width()).arg(resized.row.height())));

        // Nothing of the old picture stays beside the new one (the selection
        // handles lie within a few pixels of it).
        QVERIFY(x.movePointer(page.at(place.right() + 60, place.bottom() + 60).x(),
                              page.at(place.right() + 60, place.bottom() + 60).y()));
        const QImage after = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("video-resized.png"));
        const QRect newOnScreen(oldOnScreen.topLeft(), (QSizeF(resized.shown.size()) * screenScale).toSize());
        const QList<QPoint> left = videoprogramForeignPixels(after, oldOnScreen.adjusted(-2, -2, 2, 2),
                                                             newOnScreen.adjusted(-12, -12, 12, 12), background);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("%1 pixels beside the picture, the first at %2,%3; shown %4,%5 %6x%7")
                                                 .arg(left.size())
                                                 .arg(left.value(0).x())
                                                 .arg(left.value(0).y())
                                                 .arg(newOnScreen.x())
                                                 .arg(newOnScreen.y())
                                                 .arg(newOnScreen.width())
                                                 .arg(newOnScreen.height())));

        // The pointer over the picture brings the panel up across the new width,
        // with its seek bar.
        const QPoint inside = page.at(resized.shown.x() + 150, resized.shown.y() + 40);
        QVERIFY(x.movePointer(inside.x() - 5, inside.y()));
        QVERIFY(x.movePointer(inside.x(), inside.y()));
        QVERIFY2(waitForVideo(0, [](const VideoState &v) { return v.panel == 64; }), "no panel after the resize");
        QList<VideoRect> rects = videoprogramRects(refresh().value(QStringLiteral("videoRects")));
        QVERIFY(!rects.isEmpty());
        QCOMPARE(rects.first().panel, QSize(resized.row.width(), 64));
        const int seekBar = rects.first().seekBar;
        QVERIFY(seekBar > 0);

        command("invoke on_actionSave_triggered");
        ++m_commands;
        QVERIFY(!refresh().isEmpty());
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        const QMap<QString, QVariantMap> rows = zt::xtest::readItemsByType(path);
        const QVariantMap row = rows.value(QStringLiteral("video2"));
        QCOMPARE(QRect(row.value(QStringLiteral("left")).toInt(), row.value(QStringLiteral("top")).toInt(),
                       row.value(QStringLiteral("width")).toInt(), row.value(QStringLiteral("height")).toInt()),
                 resized.shown);

        // Reopened: the same size on the page, the same panel and seek bar.
        QProcess again;
        const unsigned long reopened = reopen(x, again, path);
        QVERIFY(reopened);
        QVERIFY2(waitForVideo(0, [](const VideoState &v) { return v.loaded && v.panel == 64; }),
                 "no panel after reopening");
        rects = videoprogramRects(refresh().value(QStringLiteral("videoRects")));
        QVERIFY(!rects.isEmpty());
        QCOMPARE(rects.first().shown, resized.shown);
        QCOMPARE(rects.first().panel, QSize(resized.row.width(), 64));
        QCOMPARE(rects.first().seekBar, seekBar);
        zt::xtest::saveScreenshot(x, QStringLiteral("video-resized-reopened.png"));
        QVERIFY(x.requestClose(reopened));
        QVERIFY2(again.waitForFinished(30000), "the program did not end after its window was closed");
    }
};

ZT_TEST_MAIN(TestVideoProgram)
#include "tst_videoprogram.moc"
