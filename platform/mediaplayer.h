#pragma once
// The program's audio and video playback over Qt Multimedia (GStreamer here): one
// player for one media file, which keeps the last video frame for a widget to
// paint (MediaVideoWidget) and counts what it really delivered. A player reports
// "playing" before a missing decoder fails, so the counts tell whether a file
// plays at all.

#include <QImage>
#include <QObject>
#include <QUrl>

class QMediaPlayer;
class QAudioProbe;

namespace zt {

class MediaFrameSurface;

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    // Stops and loads the media; the counts and the error start afresh.
    void setSource(const QUrl &url);
    QUrl source() const { return m_source; }

    void play();
    void pause();
    void stop();
    bool isPlaying() const;

    // 0.0 to 1.0.
    void setVolume(double volume);
    double volume() const;

    // Milliseconds.
    qint64 position() const;
    qint64 duration() const;
    void setPosition(qint64 ms);

    bool hasVideo() const;
    // The media could not be played; errorString says why.
    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    int videoFramesDelivered() const;
    int audioBuffersDelivered() const { return m_audioBuffers; }
    // The last video frame as an image; null before the first.
    QImage currentFrame() const;

signals:
    void frameChanged();
    void playingChanged(bool playing);
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void videoAvailableChanged(bool available);
    // The end of the media was reached.
    void finished();
    void failed(const QString &message);

private:
    void reportError(const QString &message);

    QMediaPlayer *m_player = nullptr;
    MediaFrameSurface *m_surface = nullptr;
    QAudioProbe *m_probe = nullptr;
    QUrl m_source;
    QString m_error;
    int m_audioBuffers = 0;
};

} // namespace zt
