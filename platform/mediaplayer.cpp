#include "platform/mediaplayer.h"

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
    connect(m_player, &QMediaPlayer::stateChanged, this,
            [this](QMediaPlayer::State state) { emit playingChanged(state == QMediaPlayer::PlayingState); });
    connect(m_player, &QMediaPlayer::positionChanged, this, &MediaPlayer::positionChanged);
    connect(m_player, &QMediaPlayer::durationChanged, this, &MediaPlayer::durationChanged);
    connect(m_player, &QMediaPlayer::videoAvailableChanged, this, &MediaPlayer::videoAvailableChanged);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            emit finished();
        else if (status == QMediaPlayer::InvalidMedia)
            reportError(m_player->errorString().isEmpty() ? tr("The media cannot be played.")
                                                          : m_player->errorString());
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
    if (!m_error.isEmpty())
        return;
    m_error = message.isEmpty() ? tr("The media cannot be played.") : message;
    emit failed(m_error);
}

void MediaPlayer::setSource(const QUrl &url)
{
    m_player->stop();
    m_surface->restart();
    m_audioBuffers = 0;
    m_error.clear();
    m_source = url;
    m_player->setMedia(url);
}

void MediaPlayer::play()
{
    m_player->play();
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
