#pragma once
// The glyph texts of a page as a whole: their text for the clipboard, and the
// glyph-text label laid over a picture, which follows the picture.

#include <QString>

class QGraphicsItem;
class QGraphicsScene;

namespace zt {

class SvgTextItem;

// The texts of the scene's glyph-text items ordered by position (top, then
// left, then id), a blank line between two; empty when there are none.
QString collectSvgTextByPosition(QGraphicsScene *scene);

// The glyph-text label of a picture item: among the scene's glyph-text items
// at the picture's rounded position, with its stored width, author and group
// and a higher layer, the one with the lowest layer (then the lowest id);
// null for other items or when there is none.
SvgTextItem *findSvgTextOverlay(QGraphicsItem *item);

} // namespace zt
