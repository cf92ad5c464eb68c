#pragma once
// Styling the selected text of an editable web page (the rich-text editor) with
// one CSS property: a script of our own wraps exactly the selected text in SPAN
// elements carrying the property, merges with and cleans up the spans already
// there, and never cuts into a rendered formula (MathML, MathJax output).

#include <QString>

class QWebFrame;

namespace zt {

// Runs the styling script on the frame's current selection. The property is a
// CSS property as the script's style object names it ("fontSize", "color",
// "text-decoration", ...); the value is script source that gives the value
// ("'12pt'", a quoted colour). Mode false (font size, colour, underline) wraps
// text runs and merges with spans of the same property; mode true (vertical
// alignment) first takes the selection out of spans that already carry the
// property, so that offsets do not add up, and takes in neighbouring spans of the
// same value. Needs JavaScript enabled in the frame's page.
void applyStyleToSelection(QWebFrame *frame, const QString &property, const QString &value, bool mode);

// The selection's font size in points.
void setSelectionFontSize(QWebFrame *frame, int points);

// The selection's colour, given as a CSS colour text.
void setSelectionColor(QWebFrame *frame, const QString &colour);

} // namespace zt
