// The audio player "Přehrávač zvuku": the same file again restarts without
// loading, each new file names itself in the title, one player plays at a time,
// the volume is program-wide, speeds next to normal snap to it, the seek slider
// seeks on release only, the end of the sound closes the window, and files that
// are missing or cannot be read are reported.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "platform/mediaplayer.h"
#include "scene/items/media/multimediaaudioplayer.h"

#include <QPushButton>
#include <QSlider>
#include <QMessageBox>
#include <memory>

using namespace zt;
using scenefixture::Page;
using zt::test::TestEnv;

namespace {

struct SoundPage : Page {
    QString media;
    explicit SoundPage(const QString &name) : Page(name)
    {
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media + QStringLiteral("/audio"));
        setCurrentDocumentDir(media, 0);
        for (const char *file : {"a.wav", "b.wav"})
            QFile::copy(TestEnv::dataDir() + QStringLiteral("/media/tone.wav"),
                        media + QStringLiteral("/audio/") + QLatin1String(file));
    }
    ~SoundPage() { setCurrentDocumentDir(QString(), 0); }
};

std::unique_ptr<MultimediaAudioPlayer> newPlayer()
{
    auto *player = qobject_cast<MultimediaAudioPlayer *>(AbstractAudioPlayer::create());
    player->show();
    return std::unique_ptr<MultimediaAudioPlayer>(player);
}

// The form's widgets by their names.
QSlider *slider(QWidget *player, const char *name)
{
    return player->findChild<QSlider *>(QLatin1String(name));
}
QPushButton *playPause(QWidget *player)
{
    return player->findChild<QPushButton *>(QStringLiteral("butPausePlay"));
}

bool playing(MultimediaAudioPlayer *player)
{
    return QTest::qWaitFor(
        [player] { return player->mediaPlayer() && player->mediaPlayer()->audioBuffersDelivered() > 0; }, 10000);
}

} // namespace

class TestAudioPlayer : public QObject {
    Q_OBJECT
private slots:
    void init() { AbstractAudioPlayer::audioVolume = 0.5; }

    void formAndTitle()
    {
        SoundPage page(QStringLiteral("form"));
        auto player = newPlayer();
        QCOMPARE(player->pos(), QPoint(100, 100));
        QVERIFY(player->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!playPause(player.get())->isEnabled());
        QCOMPARE(slider(player.get(), "seekSlider")->maximum(), 99);
        QVERIFY(!slider(player.get(), "seekSlider")->hasTracking());
        QCOMPARE(slider(player.get(), "speedSlider")->value(), 1000);

        player->open(false, QStringLiteral("audio/a.wav"), QString());
        QVERIFY(playing(player.get()));
        QVERIFY(playPause(player.get())->isEnabled());
        QCOMPARE(player->loadCount(), 1);
        QCOMPARE(player->windowTitle(), QStringLiteral("Přehrávač zvuku - a.wav"));

        // The same file again: from 0, without loading it again.
        player->mediaPlayer()->setPosition(300);
        player->open(false, QStringLiteral("audio/a.wav"), QString());
        QCOMPARE(player->loadCount(), 1);
        QVERIFY(player->mediaPlayer()->position() < 300);

        // Another file names itself too; after stop the same file loads
        // again, without a second suffix.
        player->open(false, QStringLiteral("audio/b.wav"), QString());
        QCOMPARE(player->windowTitle(), QStringLiteral("Přehrávač zvuku - a.wav - b.wav"));
        QCOMPARE(player->loadCount(), 2);
        player->slot_stopClicked();
        QVERIFY(!player->isVisible());
        QVERIFY(!player->mediaPlayer());
        player->show();
        player->open(false, QStringLiteral("audio/b.wav"), QString());
        QCOMPARE(player->loadCount(), 3);
        QCOMPARE(player->windowTitle(), QStringLiteral("Přehrávač zvuku - a.wav - b.wav"));
    }

    void onePlayerPlaysAndVolumeIsShared()
    {
        SoundPage page(QStringLiteral("one"));
        auto first = newPlayer();
        first->open(false, QStringLiteral("audio/a.wav"), QString());
        QVERIFY(playing(first.get()));
        slider(first.get(), "volumeSlider")->setValue(20);
        QCOMPARE(AbstractAudioPlayer::audioVolume, 0.2);
        QCOMPARE(first->mediaPlayer()->volume(), 0.2);

        auto second = newPlayer();
        QCOMPARE(slider(second.get(), "volumeSlider")->value(), 20);
        second->open(false, QStringLiteral("audio/b.wav"), QString());
        QVERIFY(!first->isVisible());
        QVERIFY(!first->mediaPlayer());
        QCOMPARE(AbstractAudioPlayer::current(), second.get());
        QVERIFY(playing(second.get()));
        QCOMPARE(second->mediaPlayer()->volume(), 0.2);
        second.reset();
        QCOMPARE(AbstractAudioPlayer::current(), nullptr);
    }

    void speedSnapsToNormal_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("rate");
        QTest::newRow("950 stays") << 950 << 950 << 0.95;
        QTest::newRow("951 snaps") << 951 << 1000 << 1.0;
        QTest::newRow("1049 snaps") << 1049 << 1000 << 1.0;
        QTest::newRow("1050 stays") << 1050 << 1050 << 1.05;
        QTest::newRow("slowest") << 700 << 700 << 0.7;
    }
    void speedSnapsToNormal()
    {
        QFETCH(int, value);
        QFETCH(int, shown);
        QFETCH(double, rate);
        SoundPage page(QStringLiteral("speed"));
        auto player = newPlayer();
        player->open(false, QStringLiteral("audio/a.wav"), QString());
        QVERIFY(slider(player.get(), "speedSlider")->isEnabled());
        slider(player.get(), "speedSlider")->setValue(value);
        QCOMPARE(slider(player.get(), "speedSlider")->value(), shown);
        QCOMPARE(player->mediaPlayer()->playbackRate(), rate);
    }

    // While the slider is held, position reports leave it and a value change
    // does not seek; on release it seeks.
    void seekSliderWhileHeld()
    {
        SoundPage page(QStringLiteral("seek"));
        auto player = newPlayer();
        player->open(false, QStringLiteral("audio/a.wav"), QString());
        QVERIFY(playing(player.get()));
        QTRY_VERIFY(player->duration() > 0);
        player->pause();
        QSlider *seek = slider(player.get(), "seekSlider");
        player->positionChanged(player->duration() / 2000);
        QCOMPARE(seek->value(), 50);

        player->slot_seekSliderPressed();
        player->positionChanged(0);
        QCOMPARE(seek->value(), 50);
        const qint64 before = player->mediaPlayer()->position();
        player->slot_seekSliderDragged(90);
        QCOMPARE(player->mediaPlayer()->position(), before);
        player->slot_seekSliderReleased();
        player->slot_seekSliderDragged(80);
        QTRY_COMPARE(player->mediaPlayer()->position(), player->duration() * 80 / 100 / 1000);
    }

    void endOfTheSoundClosesTheWindow()
    {
        SoundPage page(QStringLiteral("end"));
        auto player = newPlayer();
        player->open(false, QStringLiteral("audio/a.wav"), QString());
        QVERIFY(playing(player.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!player->isVisible(), 10000);
        QVERIFY(!player->mediaPlayer());
    }

    void failuresAreReported()
    {
        SoundPage page(QStringLiteral("fail"));
        auto player = newPlayer();
        {
            test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
            player->open(true, QStringLiteral("audio/chybi.wav"), QString());
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Soubor %1 neexistuje.")
                                                     .arg(QDir::toNativeSeparators(itemMediaFilePath(
                                                         true, QStringLiteral("audio/chybi.wav"))))});
        }
        QVERIFY(!player->isVisible());

        // A file that is there but cannot be read loads nothing and asks for
        // no download: no message, nothing to play.
        const QString locked = page.media + QStringLiteral("/audio/zamceno.wav");
        QFile::copy(page.media + QStringLiteral("/audio/a.wav"), locked);
        QFile::setPermissions(locked, QFileDevice::Permissions());
        if (QFile(locked).open(QIODevice::ReadOnly))
            QSKIP("running with rights that read every file");
        player->show();
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        player->open(false, QStringLiteral("audio/zamceno.wav"), QString());
        QCOMPARE(answer.titles(), QStringList());
        QVERIFY(!player->isOk());
        QVERIFY(!player->isPlaying());
    }

    // Without a download manager a missing file is not available: the window
    // closes without a message; with one that starts a download the player waits
    // and plays once it has arrived.
    void waitsForADownload()
    {
        SoundPage page(QStringLiteral("download"));
        auto player = newPlayer();
        ItemMediaHooks hooks;
        QList<int> requesters;
        hooks.ensureDocFile = [&requesters](const QString &, const QString &, unsigned flags, int,
                                            const QList<int> &ids) {
            requesters = ids;
            return flags == 0x4000000u ? int(ItemFileDownloadStarted) : int(ItemFileNotAvailable);
        };
        setItemMediaHooks(hooks);
        player->open(false, QStringLiteral("audio/pozdeji.wav"), QString());
        QVERIFY(player->isVisible());
        // The player is no item: it waits under a negative id of its own, which
        // the download is told.
        QVERIFY(player->pendingRequestId() < 0);
        QCOMPARE(requesters, QList<int>{player->pendingRequestId()});
        QVERIFY(!playPause(player.get())->isEnabled());
        QSet<int> ids;
        AbstractAudioPlayer::addPendingRequest(ids);
        QCOMPARE(ids, QSet<int>{player->pendingRequestId()});

        QFile::copy(page.media + QStringLiteral("/audio/a.wav"), page.media + QStringLiteral("/audio/pozdeji.wav"));
        AbstractAudioPlayer::reopenPending(player->pendingRequestId());
        QVERIFY(playing(player.get()));
        QCOMPARE(player->pendingRequestId(), 0);
        setItemMediaHooks(ItemMediaHooks());

        player->open(false, QStringLiteral("audio/nikde.wav"), QString());
        QVERIFY(!player->isVisible());
    }
};

ZT_TEST_MAIN(TestAudioPlayer)
#include "tst_audioplayer.moc"
