// Animated pictures on a page: the play settings text read and written, and a
// three-frame GIF that starts when shown, at a click or from a script, counts
// its passes, stops on its last frame, and is paused and resumed by clicks.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/animgifitem.h"
#include "scene/loading/pageitemfactory.h"
#include "support/tinygif.h"

#include <QMovie>

using namespace zt;
using scenefixture::Page;

namespace {

// Builds a page with its own media folder, writes a generated GIF there, and makes the item under
// test from a stored row through the factory, followed by postprocessing. The tests then drive the
// item with synthetic clicks or its slots and judge it mainly by its QMovie: state, current frame
// and the passes EndCounter has seen. The GIF must be written before the item is made, and the
// counter connected before the passes it is to count. Frames advance only while the event loop
// runs, hence the waits between steps.
struct GifPage : Page {
    QString media;
    explicit GifPage(const QString &name) : Page(name)
    {
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media + QStringLiteral("/images"));
        // Lets a relative source such as images/a.gif be found in this page's folder. The setting
        // lives outside the object, so the destructor clears it and the next page starts without
        // it.
        setCurrentDocumentDir(media, 0);
    }
    ~GifPage() { setCurrentDocumentDir(QString(), 0); }

    void gif(const QString &relative, bool loopForever)
    {
        // The file is closed when f goes out of scope, so its bytes are on disk before item()
        // makes a picture from it.
        QFile f(media + QLatin1Char('/') + relative);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(test::tinyGif({Qt::red, Qt::green, Qt::blue}, 8, 8, 3, loopForever));
    }
    AnimGifItem *item(const QString &settings, const QString &src = QStringLiteral("images/a.gif"))
    {
        const int id = scenefixture::insertRow(pageId, {{QStringLiteral("type"), QStringLiteral("image")},
                                                        {QStringLiteral("src"), src},
                                                        {QStringLiteral("zoom"), settings},
                                                        {QStringLiteral("left"), 10},
                                                        {QStringLiteral("top"), 10},
                                                        {QStringLiteral("width"), 80},
                                                        {QStringLiteral("height"), 60},
                                                        {QStringLiteral("layer"), 65}});
        // The row is read back by its new id, so the item is built from what the document stored.
        // The cast gives null when the factory made nothing or another kind of item, which callers
        // check.
        auto *made = dynamic_cast<AnimGifItem *>(createSceneItem(scene.get(), ScrivoFile::selectItemsById(id)));
        runPostprocessing();
        return made;
    }
    void click(AnimGifItem *item)
    {
        // The point (20, 20) lies inside the 80 by 60 picture. Press and release share one scene
        // position, so the pair is a click and not a drag.
        const QPointF at = item->mapToScene(QPointF(20, 20));
        scenefixture::send(scene.get(), item, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(scene.get(), item, QEvent::GraphicsSceneMouseRelease, at, at);
    }
};

// Counts the arrivals at the movie's last frame.
struct EndCounter {
    int ends = 0;
    QMetaObject::Connection connection;
    explicit EndCounter(QMovie *movie)
    {
        // QMovie numbers frames from 0, so of three frames the last is 2, and 2 + 1 == 3 counts a
        // pass. The lambda holds this object's address, so a counter must not be copied or moved.
        connection = QObject::connect(movie, &QMovie::frameChanged, [this, movie](int frame) {
            if (frame + 1 == movie->frameCount())
                ++ends;
        });
    }
    // The tests declare the counter after the page, so it goes first while the movie may still
    // run. Without the disconnect a later frame would call into a destroyed counter.
    ~EndCounter() { QObject::disconnect(connection); }
};

bool stoppedOnLastFrame(QMovie *movie)
{
    // A finished picture is Paused, not NotRunning. The frame is checked as well because a picture
    // waiting for its start, or paused by a click, is Paused too.
    return movie->state() == QMovie::Paused && movie->currentFrameNumber() == movie->frameCount() - 1;
}

} // namespace

// Every test that plays a picture builds its own GifPage under a different name, so no test
// depends on what another left behind.
class TestAnimGifItem : public QObject {
    Q_OBJECT

private slots:
    void settingsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("values"); // end mode, repeat count, start mode, click toggles
        QTest::addColumn<QString>("written");
        // The rows show the codes: end mode 1 for X, 0 for a plain 0 and 2 for a number of passes;
        // start mode 0 for auto, 1 for click and 2 for script.
        QTest::newRow("three passes from a click") << "3:click:1" << QList<int>{2, 3, 1, 1} << "3:click:1";
        QTest::newRow("endless from the start") << "X:auto:0" << QList<int>{1, 0, 0, 0} << "X:auto:0";
        QTest::newRow("once from a script") << "0:script:0" << QList<int>{0, 0, 2, 0} << "0:script:0";
        QTest::newRow("empty: one pass when shown") << "" << QList<int>{2, 0, 0, 0} << "0:auto:0";
        // Unreadable parts fall back instead of failing: the count becomes 0 in end mode 2, the
        // start auto, the click flag 0. Writing gives the normal form, not the text that was read.
        QTest::newRow("no numbers, unknown start") << "many:later:yes" << QList<int>{2, 0, 0, 0} << "0:auto:0";
        QTest::newRow("after a third colon ignored") << "5:script:1:extra" << QList<int>{2, 5, 2, 1}
                                                     << "5:script:1";
        QTest::newRow("missing parts") << "X" << QList<int>{1, 0, 0, 0} << "X:auto:0";
    }
    void settingsText()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, values);
        QFETCH(QString, written);
        // No expected list contains -1, so a value the parser leaves unset fails the comparison.
        int end = -1, count = -1, start = -1, click = -1;
        parseGifSettings(text, &end, &count, &start, &click);
        QCOMPARE((QList<int>{end, count, start, click}), values);
        // Formats the values just parsed, so each row checks both directions: "X" is read as 1, 0,
        // 0, 0 and written as "X:auto:0".
        QCOMPARE(gifSettingsText(end, count, start, click), written);
    }

    void factoryMakesAnimatedPicturesOfGifSources()
    {
        GifPage page(QStringLiteral("factory"));
        page.gif(QStringLiteral("images/a.gif"), true);
        AnimGifItem *item = page.item(QStringLiteral("X:auto:0"));
        QVERIFY(item);
        QVERIFY(item->movie()->isValid());
        QCOMPARE(item->movie()->frameCount(), 3);
        // The movie is shown at the row's size and not turned by the menu.
        QCOMPARE(item->label()->size(), QSize(80, 60));
        QCOMPARE(item->pos(), QPointF(10, 10));
        // Upper-case suffixes are still pictures, not animations.
        QVERIFY(!page.item(QStringLiteral("X:auto:0"), QStringLiteral("images/a.GIF")));
    }

    // "3:click:1": waits for a click, plays three passes and stops on the last
    // frame; a click on the stopped picture plays again, a click while it plays
    // pauses it.
    void threePassesAfterAClick()
    {
        GifPage page(QStringLiteral("click"));
        page.gif(QStringLiteral("images/a.gif"), true);
        AnimGifItem *item = page.item(QStringLiteral("3:click:1"));
        QVERIFY(item);
        QMovie *movie = item->movie();
        EndCounter counter(movie);
        // Gives a picture that wrongly starts by itself time to leave frame 0 or finish a pass
        // before the checks below.
        QTest::qWait(300);
        QCOMPARE(movie->state(), QMovie::Paused);
        QCOMPARE(movie->currentFrameNumber(), 0);
        QCOMPARE(counter.ends, 0);

        page.click(item);
        QCOMPARE(movie->state(), QMovie::Running);
        // The file itself loops forever, so the stop after three passes can only come from the
        // item's settings.
        QTRY_VERIFY_WITH_TIMEOUT(stoppedOnLastFrame(movie), 5000);
        QCOMPARE(counter.ends, 3);
        // A second wait shows that the stop is final and no fourth pass follows.
        QTest::qWait(300);
        QCOMPARE(counter.ends, 3);
        QVERIFY(stoppedOnLastFrame(movie));

        // Playing again, and paused by a click on its middle frame.
        QMetaObject::Connection pauser = connect(movie, &QMovie::frameChanged, this, [&page, item](int frame) {
            // Clicking from inside the frame signal hits exactly frame 1, which a timed click
            // could miss.
            if (frame == 1)
                page.click(item);
        });
        page.click(item);
        QCOMPARE(movie->state(), QMovie::Running);
        QTRY_COMPARE_WITH_TIMEOUT(movie->state(), QMovie::Paused, 5000);
        // Removed before the next click, so that from here on only the test itself clicks.
        disconnect(pauser);
        QCOMPARE(movie->currentFrameNumber(), 1);
        QTest::qWait(200);
        QCOMPARE(movie->currentFrameNumber(), 1);
        // A deactivated picture ignores clicks.
        item->deactivated = true;
        // This click would resume the paused movie if the flag were not respected.
        page.click(item);
        QCOMPARE(movie->state(), QMovie::Paused);
    }

    void endlessFromTheStartIgnoresClicks()
    {
        GifPage page(QStringLiteral("endless"));
        page.gif(QStringLiteral("images/a.gif"), true);
        AnimGifItem *item = page.item(QStringLiteral("X:auto:0"));
        QVERIFY(item);
        EndCounter counter(item->movie());
        // A lower bound, because the picture plays on while the condition is polled and may pass 3
        // between two looks.
        QTRY_VERIFY_WITH_TIMEOUT(counter.ends >= 3, 5000);
        page.click(item);
        QCOMPARE(item->movie()->state(), QMovie::Running);
    }

    // A file that plays only once by itself still repeats without end when the
    // settings say so.
    void endlessOverridesTheFilesOwnLoopCount()
    {
        GifPage page(QStringLiteral("once"));
        page.gif(QStringLiteral("images/once.gif"), false);
        AnimGifItem *item = page.item(QStringLiteral("X:auto:0"), QStringLiteral("images/once.gif"));
        QVERIFY(item);
        // QMovie reports 0 for a file that does not repeat. Reaching the last frame three times
        // below therefore needs the item to start the movie again.
        QCOMPARE(item->movie()->loopCount(), 0);
        EndCounter counter(item->movie());
        QTRY_VERIFY_WITH_TIMEOUT(counter.ends >= 3, 5000);
        QCOMPARE(item->movie()->state(), QMovie::Running);
    }

    void scriptStartsItAndOnePassEnds()
    {
        GifPage page(QStringLiteral("script"));
        page.gif(QStringLiteral("images/a.gif"), true);
        AnimGifItem *item = page.item(QStringLiteral("0:script:0"));
        QVERIFY(item);
        QMovie *movie = item->movie();
        EndCounter counter(movie);
        QTest::qWait(200);
        // With a script start and click toggling off, a click must neither start the picture nor
        // change its state.
        page.click(item);
        QCOMPARE(movie->state(), QMovie::Paused);
        QCOMPARE(counter.ends, 0);
        item->slot_startPlaying();
        QTRY_VERIFY_WITH_TIMEOUT(stoppedOnLastFrame(movie), 5000);
        QCOMPARE(counter.ends, 1);
        // Stopping by the slot rewinds to frame 0, whereas the natural end stays on frame 2. Both
        // leave the movie Paused.
        item->slot_stop();
        QCOMPARE(movie->currentFrameNumber(), 0);
        QCOMPARE(movie->state(), QMovie::Paused);
    }

    // Refreshing twice connects nothing twice: the passes still number three.
    void refreshTwiceKeepsTheCount()
    {
        GifPage page(QStringLiteral("refresh"));
        page.gif(QStringLiteral("images/a.gif"), true);
        AnimGifItem *item = page.item(QStringLiteral("3:auto:0"));
        QVERIFY(item);
        item->refresh();
        item->refresh();
        // Starts the passes afresh, so the counter connected next sees all three. A handler
        // connected more than once would count each pass repeatedly and stop the movie too early.
        item->restart();
        EndCounter counter(item->movie());
        QTRY_VERIFY_WITH_TIMEOUT(stoppedOnLastFrame(item->movie()), 5000);
        QCOMPARE(counter.ends, 3);
    }

    // An edited row with other settings takes effect at once and is stored.
    void editedSettingsRestart()
    {
        GifPage page(QStringLiteral("apply"));
        page.gif(QStringLiteral("images/a.gif"), true);
        AnimGifItem *item = page.item(QStringLiteral("X:auto:0"));
        QVERIFY(item);
        FileItem row = ScrivoFile::selectItemsById(item->id);
        row.zoom = QStringLiteral("2:auto:0");
        // Connected before the row is applied, with no event loop run in between, so the endless
        // play that went before adds nothing to the count of 2.
        EndCounter counter(item->movie());
        item->applyRow(row, true);
        QCOMPARE(item->endMode(), 2);
        QCOMPARE(item->repeatCount(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(stoppedOnLastFrame(item->movie()), 5000);
        QCOMPARE(counter.ends, 2);
        // Reads the document again rather than the item, which proves that the change was stored.
        QCOMPARE(ScrivoFile::selectItemsById(item->id).zoom, QStringLiteral("2:auto:0"));
    }
};

ZT_TEST_MAIN(TestAnimGifItem)
#include "tst_animgifitem.moc"
