#pragma once
// How the program's windows reach the screen.

namespace zt {

// Makes every top-level widget window a plain raster window. No widget of the
// program composes OpenGL content into its window's backing store (the
// tablet's GL page view is a native window with a context of its own, and web
// content reaches OpenGL through off-screen surfaces), while a window that may
// compose it makes the X server's GL stack load and list its visuals: about a
// fifth of the start on a virtual X server. Call it before the application
// object is made.
void useRasterWindows();

} // namespace zt
