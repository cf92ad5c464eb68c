#pragma once
// The pen widths the colour tool bar remembers per group of drawing tools, kept
// from one run of the program to the next in the per-user settings: the
// geometric tools (rectangle, ellipse, line, polygon), free hand, the eraser and
// the highlighter. Every other tool shares a fifth width that starts at 8 each
// run and is never stored.

class QSettings;

namespace zt {

struct ToolPenWidths {
    int geomTools = 8;
    int freeHand = 8;
    int eraser = 16;
    int highlighter = 16;
    int other = 8;

    // Reads the four stored widths; a stored integer is clamped into 1..22, a
    // missing or non-integer value gives the default. The fifth becomes 8.
    // Without a store given, the program's per-user settings.
    void load(QSettings *store = nullptr);
    // Writes the four widths under their keys.
    void save(QSettings *store = nullptr) const;

    // The width remembered for the tool's group, and its change.
    int widthForTool(int tool) const;
    void setWidthForTool(int tool, int width);
};

} // namespace zt
