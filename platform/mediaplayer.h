#pragma once
// The program's audio and video playback over Qt Multimedia (GStreamer here): one
// player for one media file, which keeps the last video frame for a widget to
// paint (MediaVideoWidget) and counts what it really delivered. A player reports
// "playing" before a missing decoder fails, so the counts tell whether a file
// plays at all.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QMediaPlayer;
class QAudioProbe;

namespace zt {

class MediaFrameSurface;

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    // The player states and media states the video items work with.
    enum State { Stopped = 0, Playing = 1, Paused = 2 };
    enum MediaStatus { NoMedia = 1, LoadingMedia = 2, LoadedMedia = 3, InvalidMedia = 8 };
    // Error codes: 0 none; the others name why a medium cannot be played.
    enum ErrorCode {
        NoError = 0,
        NetworkError = 1,
        ResourceError = 10,
        ServiceMissing = 13,
        FormatError = 17,
        AccessDenied = 18,
        OtherError = 99
    };

    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    // Loads the media without playing it (as setSource).
    void load(const QUrl &url) { setSource(url); }
    State state() const;
    MediaStatus mediaStatus() const;
    // The media has loaded (also while it plays, buffers or has ended).
    bool isLoaded() const { return mediaStatus() == LoadedMedia; }
    // Pauses (true) or resumes (false) playback.
    void pause(bool on);
    // Where play() starts a stopped player, and where the player stops by
    // itself (milliseconds; 0 for none).
    void setStartPosition(qint64 ms) { m_startPosition = ms; }
    qint64 startPosition() const { return m_startPosition; }
    void setStopPosition(qint64 ms) { m_stopPosition = ms; }
    qint64 stopPosition() const { return m_stopPosition; }
    // The code of the error being reported (NoError while none).
    ErrorCode errorCode() const { return m_errorCode; }
    // Qt Multimedia offers no measure of a network stream's buffering speed: 0.
    double bufferSpeed() const { return 0; }
    // The size of the audio buffer in samples; Qt Multimedia does not let a
    // player choose it, so the value is kept and has no effect.
    void setBufferSamples(int samples) { m_bufferSamples = samples; }
    int bufferSamples() const { return m_bufferSamples; }

    // The one object that shows the picture (a page item or a dialog's widget);
    // the others keep their last frame. Null for none.
    void setRenderer(QObject *renderer);
    QObject *renderer() const { return m_renderer; }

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

    // 1.0 is normal speed.
    void setPlaybackRate(double rate);
    double playbackRate() const;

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
    void stateChanged(int state);
    void mediaStatusChanged(int status);
    // The media has loaded (sent once per load).
    void loaded();
    // Playback stopped (by stop(), at the stop position or at the end).
    void stopped();
    // An error with its code and text; a code of NoError clears it.
    void errorOccurred(int code, const QString &text);
    // 0.0 to 1.0 while a network stream buffers.
    void bufferProgressChanged(double progress);
    void rendererChanged();

private:
    void reportError(const QString &message);
    void reportErrorCode(ErrorCode code, const QString &message);

    QMediaPlayer *m_player = nullptr;
    MediaFrameSurface *m_surface = nullptr;
    QAudioProbe *m_probe = nullptr;
    QUrl m_source;
    QString m_error;
    int m_audioBuffers = 0;
    ErrorCode m_errorCode = NoError;
    qint64 m_startPosition = 0;
    qint64 m_stopPosition = 0;
    int m_bufferSamples = 128;
    bool m_loadedSent = false;
    QPointer<QObject> m_renderer;
};

} // namespace zt
