#pragma once
// Font helpers shared by the whole program: the font question of the
// configurators, the CSS text of a font, the sans-serif fallback family, drawing
// a widget into a rectangle and a caption that fills its rectangle.
// GUI thread only.

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QPainter;
class QWidget;

namespace zt {

// Runs a font dialog modally: (ok out, initial font, parent, window title, and
// which style boxes to offer: bold, italic, strikeout, underline) -> the chosen
// font with ok true, or the initial font with ok false when cancelled.
using FontDialogRunner = std::function<QFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title,
                                             bool bold, bool italic, bool strikeout, bool underline)>;

// The dialog that chooseFont runs. The program's own font dialog registers
// itself here; until it does (or after an empty runner is set) Qt's font dialog
// runs instead, through the program's modal sequence, and the styles the caller
// does not offer keep the initial font's values.
void setFontDialogRunner(FontDialogRunner runner);

// Asks for a font with the dialog titled "Zvol font", starting at `font` and
// offering the given style boxes. Accepted: `font` becomes the chosen font and
// the result is true. Cancelled: `font` is left alone and the result is false.
bool chooseFont(QFont &font, QWidget *parent, bool bold = false, bool italic = false, bool strikeout = false,
                bool underline = false);

// "font-family: <family>; font-size: <size>pt", or "<pixels>px" for a font
// given in pixels. The family is not quoted.
QString fontToCss(const QFont &font);

// Gives the font the program's sans-serif fallback family: searched once in the
// installed families and remembered for the life of the process (also when
// nothing was found; then the font is left unchanged).
void applySansSerifFallback(QFont &font);

// The family applySansSerifFallback would pick from this list: for the
// patterns "arial", "microsoft sans serif", "sans serif"/"sans-serif" (whole
// words, in lower case) in turn, the shortest family matching it (the first on
// equal length). Empty when none matches.
QString sansSerifFallbackFamily(const QStringList &families);

// Fixes the widget's size to the rectangle, renders it (window background and
// children) into a transparent pixmap of that size and draws the pixmap into the
// rectangle. The widget need not be shown.
void renderWidgetInto(QPainter *painter, const QRect &rect, QWidget *widget);

// Draws the text word-wrapped into the rectangle in the largest point size,
// from 5 up to maxPointSize and searched by halving, at which a label with the
// text still fits the rectangle scaled by `fill`. Smaller than 5 points only when
// maxPointSize itself is. The text is a document's (showDocumentText). Items
// that paint the same caption again and again keep it in a FittedLabelText.
void drawFittedLabelText(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
                         double fill, int maxPointSize);
// What drawFittedLabelText draws into a rectangle of that size: the text on
// a transparent picture of the size.
QPixmap fittedLabelPicture(const QSize &size, const QString &text, Qt::Alignment alignment, double fill,
                           int maxPointSize);

} // namespace zt
