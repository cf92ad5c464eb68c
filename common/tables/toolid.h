#pragma once
// The numbers of the drawing tools, shared by the tool bars, the page scene, the
// main window and page scripts. They index the tool icon table (toolIconPaths).

namespace zt {

enum ToolId : int {
    ToolSelect = 0,
    ToolRect = 1,
    ToolText = 2,
    ToolFreeHand = 3,
    ToolEllipse = 4,
    ToolLine = 5,
    ToolHand = 6,
    ToolFill = 7,
    ToolDropper = 8,
    ToolEraser = 9,
    ToolHighlighter = 10,
    ToolNone = 11,          // no tool; no button and no icon
    ToolOcrRegion = 12,     // text-recognition region; no button of its own
    ToolPolygon = 13,
    ToolPoint = 14,
    ToolTextField = 15,     // text field; no button of its own
    ToolCaptureImage = 16,  // capture an area of the page into an image
    ToolCurve = 17,
    ToolIdCount = 18
};

} // namespace zt
