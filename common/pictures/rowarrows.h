#pragma once
// The two small arrows on the buttons that move a table row one place up or
// down (template editors, the picture list of single-choice items).

class QImage;
class QPixmap;

namespace zt {

// Two new 11 x 14 images (the caller deletes them): a filled black arrow head
// pointing up, its sides antialiased with grey edge pixels, and the same arrow
// mirrored top to bottom.
void makeRowArrowImages(QImage **up, QImage **down);

// The same two arrows as pixmaps for button icons.
void makeRowArrowPixmaps(QPixmap *up, QPixmap *down);

} // namespace zt
