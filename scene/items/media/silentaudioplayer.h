#pragma once
// A player that plays nothing: it takes every file and leaves what to do with
// an opened sound to open(). A sound it plays "plays" for the length it is
// given (none by default), so that what waits for the end of a sound can be
// tested without a sound device. Tests and the test command channel record the
// sounds a page item asks for with it.

#include "scene/items/media/abstractaudioplayer.h"

#include <QElapsedTimer>

namespace zt {

class SilentAudioPlayer : public AbstractAudioPlayer {
public:
    // How long each sound plays from play(), in milliseconds: 0 ends it at
    // once, a negative length lets it play until stop() or pause().
    void setPlayLength(qint64 milliseconds) { m_length = milliseconds; }
    qint64 playLength() const { return m_length; }

    void open(bool, const QString &, const QString &) override { play(); }
    bool setVolume(double) override { return true; }
    bool isPlaying() const override
    {
        if (!m_playing || m_length == 0)
            return false;
        return m_length < 0 || !m_clock.hasExpired(m_length);
    }
    bool load(const QString &) override { return true; }
    bool setPosition(qint64) override { return true; }
    qint64 duration() const override { return m_length > 0 ? m_length * 1000 : 0; }
    bool play() override
    {
        m_playing = true;
        m_clock.start();
        return true;
    }
    bool pause() override { return stop(); }
    bool stop() override
    {
        m_playing = false;
        return true;
    }
    bool isOk() const override { return true; }

private:
    qint64 m_length = 0;
    bool m_playing = false;
    QElapsedTimer m_clock;
};

} // namespace zt
