#pragma once
// State the page view, the page scenes and the page items share for the whole
// program, and the input settings they assume. GUI thread only.

#include <QtGlobal>

namespace zt {

// When the view last ended a pinch (milliseconds since the epoch, 0 = none). A
// mouse release or a swipe less than gestureReleaseWindowMs after it is swallowed.
extern qint64 gestureEndTime;
constexpr qint64 gestureReleaseWindowMs = 500;
// Whether a release at the time (ms since the epoch) falls inside that window.
bool isWithinGestureWindow(qint64 nowMs);

// A pinch is running on the page view (the hand tool ignores presses meanwhile).
extern bool gestureRunning;
// The current press has dragged an item or a drawing aid; cleared at every
// press on the page, read by the view to ignore swipes.
extern bool itemDraggedSincePress;
// A web view or time line took the last wheel event.
extern bool wheelTaken;
// The stored items last dragged and last dropped, read by the page script.
extern int lastDragId;
extern int lastDropId;

// How far (screen pixels) a press must move before it drags an item: the
// distance the item and view code is tuned for, set at start-up.
constexpr int pageStartDragDistance = 4;
// How far apart press and release may lie (each direction) for a click.
constexpr int pageClickTolerance = 9;
// Sets QApplication::startDragDistance to pageStartDragDistance; called once
// right after the application object exists.
void applyPageInputSettings();

} // namespace zt

namespace zt {

// The free-hand scale a page script set (q.setFreeHandScale, 1 to 4); -1 none.
extern int freeHandScaleOverride;
// The scale the view zooms in to before free-hand drawing on a touch screen:
// the page script's when set, else the preference freeHandScale.
int freeHandZoomScale();

} // namespace zt
