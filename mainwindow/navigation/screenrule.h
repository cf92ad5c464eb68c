#pragma once
// What the navigation panel does when the screen of a tablet turns: in
// portrait the preview dock makes room and a navigation tool bar that is cut
// on the line it shares with the quick-launch tool bar gets a line of its own
// above it; back in landscape both return, the tool bar only when it fits and
// still lies directly above the quick-launch tool bar. A pure decision over
// the geometry, so that it can be tried without a turning screen.

#include <QRect>

namespace zt {

struct NavigScreenState {
    // The screen's available geometry.
    QRect available;
    // Both tool bars as the window lays them out, and the width the navigation
    // tool bar would need.
    QRect navigBar;
    int navigHintWidth = 0;
    QRect quickBar;
    bool navigFloating = false;
    bool quickFloating = false;
    bool previewDockShown = false;
    // What the previous turns did (kept by the panel).
    bool dockHiddenForPortrait = false;
    bool movedForPortrait = false;
};

struct NavigScreenDecision {
    enum Dock { KeepDock, HideDock, ShowDock };
    enum Move { NoMove, ToOwnLine, BackToQuickLine };
    Dock dock = KeepDock;
    Move move = NoMove;
    // The flags the panel keeps afterwards.
    bool dockHiddenForPortrait = false;
    bool movedForPortrait = false;
};

// Portrait when the available width is smaller than its height.
bool isPortraitGeometry(const QRect &available);

NavigScreenDecision decideNavigScreen(const NavigScreenState &state);

} // namespace zt
