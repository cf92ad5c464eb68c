#pragma once
// Work that page items leave for later so that a page appears before its
// pictures are decoded: items queue themselves here and are refreshed on a later
// pass of the event loop. While the window renders a page off screen (previews,
// printing) it switches on immediate mode: items are refreshed at once and
// scale their pictures synchronously, without placeholders. GUI thread only.

namespace zt {

class GraphicsFileItem;

// In immediate mode refresh() runs at once; otherwise the item joins the
// pending list and the first item of an empty list queues the refresh pass.
void queuePostprocessing(GraphicsFileItem *item);
// Takes the item off the pending list (its destructor calls this).
void cancelPostprocessing(GraphicsFileItem *item);
// Runs every pending refresh now (the queued passes take one item each).
void runPostprocessing();
// How many items wait.
int pendingPostprocessingCount();

// Off-screen rendering of a page by the window.
bool isImmediateMode();
void setImmediateMode(bool on);

// Immediate mode for the lifetime of the object (items built meanwhile run
// their deferred loading at once); the mode before comes back on every path.
class ImmediateModeScope {
public:
    ImmediateModeScope() : m_previous(isImmediateMode()) { setImmediateMode(true); }
    ~ImmediateModeScope() { setImmediateMode(m_previous); }
    ImmediateModeScope(const ImmediateModeScope &) = delete;
    ImmediateModeScope &operator=(const ImmediateModeScope &) = delete;

private:
    bool m_previous;
};

// Set by items when a synchronous scaling gave no picture; the scene's area
// capture clears it before an off-screen render and reads it afterwards.
extern bool pictureScaleFailed;

} // namespace zt
