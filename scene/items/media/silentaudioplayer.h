#pragma once
// A player that plays nothing: it takes every file, never plays, and leaves
// what to do with an opened sound to open(). Tests and the test command
// channel record the sounds a page item asks for with it.

#include "scene/items/media/abstractaudioplayer.h"

namespace zt {

class SilentAudioPlayer : public AbstractAudioPlayer {
public:
    void open(bool, const QString &, const QString &) override {}
    bool setVolume(double) override { return true; }
    bool isPlaying() const override { return false; }
    bool load(const QString &) override { return true; }
    bool setPosition(qint64) override { return true; }
    qint64 duration() const override { return 0; }
    bool play() override { return true; }
    bool pause() override { return true; }
    bool stop() override { return true; }
    bool isOk() const override { return true; }
};

} // namespace zt
