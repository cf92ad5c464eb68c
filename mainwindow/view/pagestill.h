#pragma once
// Work that must not hold up the page a user waits for (what asks a server,
// reads its lists or checks a title's version): it runs once the window's page
// view has been painted and then stayed unpainted for a moment - the page is
// on screen and still - or, when the view keeps being painted or is never
// shown, after a few seconds. Input that repaints the page (a page turn) puts
// it off again. GUI thread only.

#include <functional>

class QObject;
class QWidget;

namespace zt {

// work runs at most once, and not at all once context is gone.
void runWhenPageStill(QWidget *window, QObject *context, std::function<void()> work);
// Whether work of the context still waits for the page to be still.
bool pageStillWorkPending(const QObject *context);

// The moment without a paint that counts as still, and the longest wait (ms).
extern int pageStillQuietMs;
extern int pageStillLongestMs;

} // namespace zt
