#pragma once
// Page scripts over a shown rich text: its formulas (MathML MATH elements) and
// its wavy underlines. Text items and previews run inheritFormulaFont and then
// underlineWavySpansInU on the page of a stored text they show.

class QWebFrame;

namespace zt {

bool pageHasFormula(QWebFrame *frame);
// Every MATH element without an MTEXT gets the empty placeholder MTEXT.
void ensureFormulaPlaceholders(QWebFrame *frame);
// Formulas without a family of their own take their paragraph's.
void inheritFormulaFont(QWebFrame *frame);
// Wavy spans inside underlined text show as wavy underlines; true when the
// page changed.
bool underlineWavySpansInU(QWebFrame *frame);

} // namespace zt
