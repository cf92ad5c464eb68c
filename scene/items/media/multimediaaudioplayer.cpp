/*
 * Drives one MediaPlayer from the buttons and sliders of a form. load() replaces the player, and
 * the play, pause, stop and position calls pass on to it or return false while there is none. Most
 * signals of the form go to slots of the base class, while the player reports its position and the
 * end of the media. Slider values that the code sets itself go in under a QSignalBlocker, so that
 * they are not taken for the user's input.
 */
#include "scene/items/media/multimediaaudioplayer.h"

#include "common/webviews/mediasources.h"
#include "platform/mediaplayer.h"

#include "ui_audioplayer.h"

#include <QSignalBlocker>
#include <QUrl>
#include <cmath>

namespace zt {

MultimediaAudioPlayer::MultimediaAudioPlayer(int x, int y, QWidget *parent)
{
    // The form of setParent() with flags keeps the window flags; the one with the parent alone
    // would clear them and embed the player in its parent.
    if (parent)
        setParent(parent, windowFlags());
    m_form = new Ui_AudioPlayer;
    m_form->setupUi(this);
    m_playPause = m_form->butPausePlay;
    m_stop = m_form->butStop;
    m_playPause->setIcon(m_playIcon);
    m_stop->setIcon(m_stopIcon);
    connect(m_form->butPausePlay, &QAbstractButton::clicked, this, &AbstractAudioPlayer::slot_pausePlayClicked);
    connect(m_form->butStop, &QAbstractButton::clicked, this, &AbstractAudioPlayer::slot_stopClicked);
    connect(m_form->seekSlider, &QSlider::valueChanged, this, &AbstractAudioPlayer::slot_seekSliderDragged);
    connect(m_form->seekSlider, &QSlider::sliderPressed, this, &AbstractAudioPlayer::slot_seekSliderPressed);
    connect(m_form->seekSlider, &QSlider::sliderReleased, this, &AbstractAudioPlayer::slot_seekSliderReleased);
    connect(m_form->volumeSlider, &QSlider::valueChanged, this, &AbstractAudioPlayer::slot_volumeChanged);
    {
        const QSignalBlocker blocker(m_form->volumeSlider);
        m_form->volumeSlider->setValue(int(std::lround(audioVolume * 100)));
    }
    move(x, y);
    m_form->speedSlider->setEnabled(true);
    connect(m_form->speedSlider, &QSlider::valueChanged, this, &MultimediaAudioPlayer::slot_speedChanged);
}

MultimediaAudioPlayer::~MultimediaAudioPlayer()
{
    // The player is also a child of this widget, but it goes first here, while the form that
    // positionChanged() writes to still exists.
    delete m_player;
    m_player = nullptr;
    delete m_form;
    m_form = nullptr;
}

void MultimediaAudioPlayer::open(bool home, const QString &src, const QString &createdBy)
{
    // The base call comes first: the state of the controls below is read from the m_player and
    // m_pendingRequestId that it leaves behind.
    AbstractAudioPlayer::open(home, src, createdBy);
    {
        const QSignalBlocker blocker(m_form->seekSlider);
        m_form->seekSlider->setValue(0);
    }
    // The controls work only on a loaded file; while a download runs the
    // button keeps its waiting picture.
    const bool ready = m_player != nullptr;
    m_form->seekSlider->setEnabled(ready);
    // Stop stays usable while a request is pending, before there is a player.
    m_form->butStop->setEnabled(ready || m_pendingRequestId != 0);
    if (m_pendingRequestId == 0) {
        m_form->butPausePlay->setEnabled(ready);
        m_form->butPausePlay->setIcon(ready ? m_pauseIcon : m_playIcon);
    }
}

bool MultimediaAudioPlayer::setVolume(double volume)
{
    // The volume is clamped and kept even without a player; false only says that no player took
    // it.
    audioVolume = qBound(0.0, volume, 1.0);
    // Rounding matters: 0.29 * 100 is slightly below 29 in floating point, and a plain cast would
    // give 28.
    const int percent = int(std::lround(audioVolume * 100));
    if (m_form->volumeSlider->value() != percent) {
        const QSignalBlocker blocker(m_form->volumeSlider);
        m_form->volumeSlider->setValue(percent);
    }
    if (!m_player)
        return false;
    m_player->setVolume(percent / 100.0);
    return true;
}

bool MultimediaAudioPlayer::isPlaying() const
{
    return m_player && m_player->state() == MediaPlayer::Playing;
}

void MultimediaAudioPlayer::releasePlayer()
{
    delete m_player;
    m_player = nullptr;
}

// Returns true once the load has been asked for; an error of the player shows only in isOk().
bool MultimediaAudioPlayer::load(const QString &path)
{
    releasePlayer();
    // The media library starts with the first player: its network sources close first.
    closeMediaSources();
    m_player = new MediaPlayer(this);
    ++m_loads;
    connect(m_player, &MediaPlayer::positionChanged, this, &AbstractAudioPlayer::slot_notify);
    // The end of the media is passed on as status 7, the one value slot_mediaStatusChanged() acts
    // on.
    connect(m_player, &MediaPlayer::finished, this, [this] { slot_mediaStatusChanged(7); });
    m_player->load(QUrl::fromLocalFile(path));
    {
        // The slider counts thousandths of the normal speed, so 1000 matches the rate of a new
        // player.
        const QSignalBlocker blocker(m_form->speedSlider);
        m_form->speedSlider->setValue(1000);
    }
    return true;
}

bool MultimediaAudioPlayer::setPosition(qint64 microseconds)
{
    if (!m_player)
        return false;
    // Callers count in microseconds, the player in milliseconds; the division drops the rest, so
    // 1500999 becomes 1500.
    m_player->setPosition(microseconds / 1000);
    return true;
}

qint64 MultimediaAudioPlayer::duration() const
{
    return m_player ? m_player->duration() * 1000 : 0;
}

bool MultimediaAudioPlayer::play()
{
    if (!m_player)
        return false;
    m_player->play();
    m_form->butPausePlay->setIcon(m_pauseIcon);
    return true;
}

bool MultimediaAudioPlayer::pause()
{
    if (!m_player)
        return false;
    m_player->pause(true);
    m_form->butPausePlay->setIcon(m_playIcon);
    return true;
}

bool MultimediaAudioPlayer::stop()
{
    if (!m_player)
        return false;
    m_player->stop();
    m_form->butPausePlay->setIcon(m_playIcon);
    return true;
}

bool MultimediaAudioPlayer::isOk() const
{
    return m_player && !m_player->hasError();
}

void MultimediaAudioPlayer::positionChanged(qint64 milliseconds)
{
    // While the user holds the slider, playback must not pull it away.
    if (m_seekPressed)
        return;
    const qint64 length = duration();
    const QSignalBlocker blocker(m_form->seekSlider);
    // The slider shows percent: 30000 ms of a 120 s file give 30000 * 1000 * 100 / 120000000 = 25.
    // An unknown length of 0 would divide by zero, so it shows 0.
    m_form->seekSlider->setValue(length > 0 ? int(milliseconds * 1000 * 100 / length) : 0);
}

void MultimediaAudioPlayer::slot_mediaStatusChanged(int status)
{
    if (status == 7)
        slot_clickStopQueued();
}

void MultimediaAudioPlayer::slot_speedChanged(int value)
{
    // Values close to the middle snap to normal speed: 1030 plays at 1.0, 1050 at 1.05. The
    // blocker keeps the corrected slider from calling this slot again.
    if (value >= 951 && value <= 1049) {
        value = 1000;
        if (m_form->speedSlider->value() != 1000) {
            const QSignalBlocker blocker(m_form->speedSlider);
            m_form->speedSlider->setValue(1000);
        }
    }
    if (m_player)
        m_player->setPlaybackRate(value * 0.001);
}

} // namespace zt
