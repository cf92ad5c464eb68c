// Playback over Qt Multimedia: what counts is what was delivered (video frames,
// audio buffers), since the player reports "playing" before a missing decoder
// fails.

#include "support/testenv.h"

#include "platform/mediaplayer.h"
#include "platform/mediavideowidget.h"

#include <QFile>
#include <QSignalSpy>

using zt::MediaPlayer;
using zt::test::TestEnv;

namespace {
QUrl fixture(const QString &name)
{
    return QUrl::fromLocalFile(TestEnv::dataDir() + QStringLiteral("/media/") + name);
}
} // namespace

class TestMediaPlayer : public QObject {
    Q_OBJECT
private slots:
    void videoDeliversFrames()
    {
        MediaPlayer player;
        QSignalSpy finished(&player, &MediaPlayer::finished);
        player.setSource(fixture(QStringLiteral("clip.avi")));
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.videoFramesDelivered() >= 5, 10000);
        QVERIFY(player.hasVideo());
        QCOMPARE(player.currentFrame().size(), QSize(64, 48));
        QVERIFY(finished.wait(10000));
        QVERIFY(!player.hasError());
        QCOMPARE(player.duration(), qint64(1000));

        // The widget paints the frame, scaled to its size with black bars.
        zt::MediaVideoWidget widget;
        widget.setPlayer(&player);
        widget.resize(256, 96);
        const QImage shown = widget.grab().toImage();
        QCOMPARE(shown.pixelColor(4, 48), QColor(Qt::black));
        QVERIFY(shown.pixelColor(128, 48) != QColor(Qt::black));
    }

    void soundDeliversAudioOnly()
    {
        MediaPlayer player;
        player.setVolume(0.25);
        QCOMPARE(player.volume(), 0.25);
        player.setSource(fixture(QStringLiteral("tone.wav")));
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.audioBuffersDelivered() > 0, 10000);
        QCOMPARE(player.videoFramesDelivered(), 0);
        QVERIFY(player.currentFrame().isNull());
    }

    void undecodableFileFailsWithoutFrames()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("broken")) + QStringLiteral("/video.avi");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        MediaPlayer player;
        QSignalSpy failed(&player, &MediaPlayer::failed);
        player.setSource(QUrl::fromLocalFile(path));
        player.play();
        QVERIFY(failed.wait(10000));
        QVERIFY(player.hasError());
        QVERIFY(!player.errorString().isEmpty());
        QCOMPARE(player.videoFramesDelivered(), 0);
        QCOMPARE(player.audioBuffersDelivered(), 0);

        // A new source starts afresh.
        player.setSource(fixture(QStringLiteral("clip.avi")));
        QVERIFY(!player.hasError());
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.videoFramesDelivered() > 0, 10000);
    }
};

ZT_TEST_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
