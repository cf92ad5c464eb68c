#pragma once
// The measuring scale of the ruler and set square of a page: a page script that
// shows the aid with a scale of its own (q.showRuler(x, y, angle, scale, ...))
// sets the scale the aid has when it is shown from the tool bar on that page.

#include <QString>

namespace zt {

// The fourth argument of the first call "q.name(" in the script whose first four
// arguments are separated by commas at the call's own bracket level and whose
// fourth argument is a number; comments and the contents of string literals do
// not count. False when there is none.
bool scriptRulerScale(const QString &script, const QString &name, double &scale);

// scriptRulerScale over the scripts of the current page's rows in row order;
// the current page's scale when none gives one (1 without a page).
double rulerScaleFromScript(const QString &name);

} // namespace zt
