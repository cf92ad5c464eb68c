#include "mainwindow/navigation/slideshow.h"

namespace zt {

namespace {
SlideShowControl *slideshowControl = nullptr;
}

SlideShowControl::~SlideShowControl()
{
    if (slideshowControl == this)
        slideshowControl = nullptr;
}

void setSlideShowControl(SlideShowControl *control)
{
    slideshowControl = control;
}

SlideShowControl *slideShowControl()
{
    return slideshowControl;
}

bool slideShowExists()
{
    return slideshowControl && slideshowControl->exists();
}

bool slideShowIsPlaying()
{
    return slideshowControl && slideshowControl->isPlaying();
}

void slideShowPlay(int intervalMs)
{
    if (slideshowControl)
        slideshowControl->play(intervalMs);
}

void slideShowStop()
{
    if (slideshowControl)
        slideshowControl->stop();
}

void slideShowClose()
{
    if (slideshowControl)
        slideshowControl->close();
}

void slideShowPrevious()
{
    if (slideshowControl)
        slideshowControl->previous();
}

void slideShowNext()
{
    if (slideshowControl)
        slideshowControl->next();
}

} // namespace zt
