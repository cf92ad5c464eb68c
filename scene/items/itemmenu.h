#pragma once

class QMenu;

namespace zt {

// Lets go of the context menu a page item made for itself, when the item goes.
// An entry of that menu may be what removes the item (an editor or a
// properties dialog that shows the page anew clears the scene while the menu
// is still handing out its triggered signal), so the menu is hidden at once and
// deleted only when the event loop comes back, never under its own feet.
void releaseItemMenu(QMenu *menu);

} // namespace zt
