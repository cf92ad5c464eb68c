#include "platform/mediaplayer.h"

#include "platform/regularfile.h"

#include <QAbstractVideoSurface>
#include <QAudioProbe>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSurfaceFormat>
#include <cmath>
#include <functional>

namespace zt {

// Takes the decoded frames: keeps the last one and counts them.
class MediaFrameSurface : public QAbstractVideoSurface {
public:
    using QAbstractVideoSurface::QAbstractVideoSurface;

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
        QAbstractVideoBuffer::HandleType type) const override
    {
        if (type != QAbstractVideoBuffer::NoHandle)
            return {};
        // The formats QVideoFrame::image converts.
        return {QVideoFrame::Format_RGB32,   QVideoFrame::Format_ARGB32, QVideoFrame::Format_ARGB32_Premultiplied,
                QVideoFrame::Format_RGB24,   QVideoFrame::Format_RGB565, QVideoFrame::Format_BGR32,
                QVideoFrame::Format_BGRA32,  QVideoFrame::Format_YUV420P, QVideoFrame::Format_YV12,
                QVideoFrame::Format_UYVY,    QVideoFrame::Format_YUYV,   QVideoFrame::Format_NV12,
                QVideoFrame::Format_NV21};
    }

    bool present(const QVideoFrame &frame) override
    {
        lastFrame = frame;
        ++frames;
        if (presented)
            presented();
        return true;
    }

    void restart()
    {
        lastFrame = QVideoFrame();
        frames = 0;
    }

    QVideoFrame lastFrame;
    int frames = 0;
    std::function<void()> presented;
};

MediaPlayer::MediaPlayer(QObject *parent)
    : QObject(parent), m_player(new QMediaPlayer(this)), m_surface(new MediaFrameSurface(this)),
      m_probe(new QAudioProbe(this))
{
    m_player->setVideoOutput(m_surface);
    m_player->setNotifyInterval(100);
    m_probe->setSource(m_player);
    connect(m_probe, &QAudioProbe::audioBufferProbed, this, [this] { ++m_audioBuffers; });
    m_surface->presented = [this] { emit frameChanged(); };
    connect(m_player, &QMediaPlayer::stateChanged, this, [this](QMediaPlayer::State state) {
        emit playingChanged(state == QMediaPlayer::PlayingState);
        emit stateChanged(int(this->state()));
        if (state == QMediaPlayer::StoppedState)
            emit stopped();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        // The stop position is the layer's own: Qt Multimedia has none.
        if (m_stopPosition > 0 && ms >= m_stopPosition && m_player->state() == QMediaPlayer::PlayingState) {
            m_player->stop();
            return;
        }
        emit positionChanged(ms);
    });
    connect(m_player, &QMediaPlayer::bufferStatusChanged, this,
            [this](int percent) { emit bufferProgressChanged(percent / 100.0); });
    connect(m_player, &QMediaPlayer::durationChanged, this, &MediaPlayer::durationChanged);
    connect(m_player, &QMediaPlayer::videoAvailableChanged, this, &MediaPlayer::videoAvailableChanged);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            reportError(m_player->errorString().isEmpty() ? tr("The media cannot be played.")
                                                          : m_player->errorString());
        emit mediaStatusChanged(int(mediaStatus()));
        if (mediaStatus() == LoadedMedia && !m_loadedSent) {
            m_loadedSent = true;
            emit loaded();
        }
        if (status == QMediaPlayer::EndOfMedia)
            emit finished();
    });
    connect(m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
            [this](QMediaPlayer::Error) { reportError(m_player->errorString()); });
}

MediaPlayer::~MediaPlayer()
{
    m_player->stop();
}

void MediaPlayer::reportError(const QString &message)
{
    ErrorCode code = OtherError;
    switch (m_player->error()) {
    case QMediaPlayer::ResourceError:
        code = ResourceError;
        break;
    case QMediaPlayer::FormatError:
        code = FormatError;
        break;
    case QMediaPlayer::NetworkError:
        code = NetworkError;
        break;
    case QMediaPlayer::AccessDeniedError:
        code = AccessDenied;
        break;
    case QMediaPlayer::ServiceMissingError:
        code = ServiceMissing;
        break;
    case QMediaPlayer::NoError:
        // Invalid media without an error of its own: the file cannot be read.
        code = ResourceError;
        break;
    default:
        break;
    }
    reportErrorCode(code, message);
}

void MediaPlayer::reportErrorCode(ErrorCode code, const QString &message)
{
    if (!m_error.isEmpty())
        return;
    m_error = message.isEmpty() ? tr("The media cannot be played.") : message;
    m_errorCode = code;
    emit errorOccurred(int(code), m_error);
    emit mediaStatusChanged(int(InvalidMedia));
    emit failed(m_error);
}

MediaPlayer::State MediaPlayer::state() const
{
    switch (m_player->state()) {
    case QMediaPlayer::PlayingState:
        return Playing;
    case QMediaPlayer::PausedState:
        return Paused;
    default:
        return Stopped;
    }
}

MediaPlayer::MediaStatus MediaPlayer::mediaStatus() const
{
    // Qt Multimedia may report an error while it still says "loading" (a
    // network address that does not answer): the media is invalid then.
    if (!m_error.isEmpty())
        return InvalidMedia;
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadingMedia:
        return LoadingMedia;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
        return LoadedMedia;
    case QMediaPlayer::InvalidMedia:
        return InvalidMedia;
    default:
        return NoMedia;
    }
}

void MediaPlayer::pause(bool on)
{
    if (on)
        m_player->pause();
    else
        play();
}

void MediaPlayer::setRenderer(QObject *renderer)
{
    if (m_renderer == renderer)
        return;
    m_renderer = renderer;
    emit rendererChanged();
}

void MediaPlayer::setSource(const QUrl &url)
{
    m_player->stop();
    m_surface->restart();
    m_audioBuffers = 0;
    const bool hadError = !m_error.isEmpty();
    m_error.clear();
    m_errorCode = NoError;
    m_loadedSent = false;
    if (hadError)
        emit errorOccurred(int(NoError), QString());
    m_source = url;
    // Only regular files reach the player: opening a FIFO or a device blocks
    // the thread inside the media library.
    if (url.isLocalFile() && !isRegularFile(url.toLocalFile())) {
        m_player->setMedia(QMediaContent());
        QMetaObject::invokeMethod(
            this, [this] { reportErrorCode(ResourceError, tr("The file cannot be read.")); }, Qt::QueuedConnection);
        return;
    }
    m_player->setMedia(url);
}

void MediaPlayer::play()
{
    const bool fromStop = m_player->state() == QMediaPlayer::StoppedState;
    m_player->play();
    if (fromStop && m_startPosition > 0)
        m_player->setPosition(m_startPosition);
}

void MediaPlayer::pause()
{
    m_player->pause();
}

void MediaPlayer::stop()
{
    m_player->stop();
}

bool MediaPlayer::isPlaying() const
{
    return m_player->state() == QMediaPlayer::PlayingState;
}

void MediaPlayer::setVolume(double volume)
{
    m_player->setVolume(int(std::lround(qBound(0.0, volume, 1.0) * 100.0)));
}

double MediaPlayer::volume() const
{
    return m_player->volume() / 100.0;
}

void MediaPlayer::setPlaybackRate(double rate)
{
    m_player->setPlaybackRate(rate);
}

double MediaPlayer::playbackRate() const
{
    return m_player->playbackRate();
}

qint64 MediaPlayer::position() const
{
    return m_player->position();
}

qint64 MediaPlayer::duration() const
{
    return m_player->duration();
}

void MediaPlayer::setPosition(qint64 ms)
{
    m_player->setPosition(ms);
}

bool MediaPlayer::hasVideo() const
{
    return m_player->isVideoAvailable();
}

int MediaPlayer::videoFramesDelivered() const
{
    return m_surface->frames;
}

QImage MediaPlayer::currentFrame() const
{
    if (!m_surface->lastFrame.isValid())
        return QImage();
    return m_surface->lastFrame.image();
}

} // namespace zt
