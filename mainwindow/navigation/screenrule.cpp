/*
 * The decision starts from the flags of earlier turns and settles the dock first, then the tool
 * bar, so a floating tool bar cuts short only the second half. Nothing is kept here: the caller
 * has to store both returned flags and hand them in at the next call.
 */
#include "mainwindow/navigation/screenrule.h"

#include <QtGlobal>

namespace zt {

bool isPortraitGeometry(const QRect &available)
{
    return available.width() < available.height();
}

NavigScreenDecision decideNavigScreen(const NavigScreenState &state)
{
    NavigScreenDecision decision;
    decision.dockHiddenForPortrait = state.dockHiddenForPortrait;
    decision.movedForPortrait = state.movedForPortrait;
    const bool portrait = isPortraitGeometry(state.available);

    if (portrait) {
        if (state.previewDockShown) {
            decision.dockHiddenForPortrait = true;
            decision.dock = NavigScreenDecision::HideDock;
        }
    } else if (state.dockHiddenForPortrait) {
        decision.dockHiddenForPortrait = false;
        decision.dock = NavigScreenDecision::ShowDock;
    }

    if (state.navigFloating || state.quickFloating)
        return decision;

    const bool cut = state.navigHintWidth > state.navigBar.width();
    if (portrait) {
        if (cut && state.navigBar.y() == state.quickBar.y()) {
            decision.movedForPortrait = true;
            decision.move = NavigScreenDecision::ToOwnLine;
        }
        return decision;
    }
    if (!state.movedForPortrait)
        return decision;
    // The flag goes even when the tool bar stays where it is, so one move gets one try at
    // returning.
    decision.movedForPortrait = false;
    if (cut)
        return decision;
    // Directly above: its bottom less than half its height from the top of
    // the quick-launch tool bar.
    const int height = state.navigBar.height();
    // Halving rounds down for a negative height too: 31 gives 15, -3 gives -2.
    const int half = height >= 0 ? height / 2 : -((-height + 1) / 2);
    const int bottom = state.navigBar.y() + height;
    if (qAbs(state.quickBar.y() - bottom) >= half)
        return decision;
    decision.move = NavigScreenDecision::BackToQuickLine;
    return decision;
}

} // namespace zt
