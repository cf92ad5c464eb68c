#pragma once
// The audio player on the program's media layer (Qt Multimedia).

#include "scene/items/media/abstractaudioplayer.h"

namespace zt {

class MediaPlayer;

class MultimediaAudioPlayer : public AbstractAudioPlayer {
    Q_OBJECT
public:
    MultimediaAudioPlayer(int x, int y, QWidget *parent = nullptr);
    ~MultimediaAudioPlayer() override;

    void open(bool home, const QString &src, const QString &createdBy) override;
    bool setVolume(double volume) override;
    bool isPlaying() const override;
    void releasePlayer() override;
    bool load(const QString &path) override;
    bool setPosition(qint64 microseconds) override;
    qint64 duration() const override;
    bool play() override;
    bool pause() override;
    bool stop() override;
    bool isOk() const override;
    void positionChanged(qint64 milliseconds) override;

    // Null while no file is loaded.
    MediaPlayer *mediaPlayer() const { return m_player; }
    // How many files were loaded (a restart of the same file loads none).
    int loadCount() const { return m_loads; }

public slots:
    // 7: the end of the media, which closes the window.
    void slot_mediaStatusChanged(int status);
    void slot_speedChanged(int value);

private:
    MediaPlayer *m_player = nullptr;
    int m_loads = 0;
};

} // namespace zt
