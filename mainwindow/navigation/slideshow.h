#pragma once
// The slide show the navigation panel's controls drive. It belongs to the
// preview dock, which installs its controller here; until one is installed no
// slide show exists and the calls do nothing.

namespace zt {

class SlideShowControl {
public:
    virtual ~SlideShowControl();
    // A slide show exists (started, playing or paused).
    virtual bool exists() = 0;
    virtual bool isPlaying() = 0;
    // Starts the automatic advance, creating the slide show at its first slide
    // when none exists.
    virtual void play(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual void previous() = 0;
    virtual void next() = 0;
};

// The installed controller (not owned); null uninstalls.
void setSlideShowControl(SlideShowControl *control);
SlideShowControl *slideShowControl();

bool slideShowExists();
bool slideShowIsPlaying();
void slideShowPlay(int intervalMs);
void slideShowStop();
void slideShowClose();
void slideShowPrevious();
void slideShowNext();

} // namespace zt
