#pragma once

// What MainWindow::renderPagePart draws of a page besides the page itself:
// the whole page or one half of a double page, and whether the renderer is
// told to fit it even when printing in high resolution is off.

namespace zt {

// The part of a page printed on one sheet.
enum PrintedPagePart : int {
    WholePage = 0,
    LeftHalfOfPage = 1,
    RightHalfOfPage = 2,
};

struct PagePartOptions {
    // A PrintedPagePart.
    int part = WholePage;
    // The renderer fits the page as printing in high resolution does.
    bool forceFit = false;
};

} // namespace zt
