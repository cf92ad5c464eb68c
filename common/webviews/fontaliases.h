#pragma once
// Family names that texts name but this system has under another name. The
// page engine looks a family up by its exact name and, not finding "Arial" on
// a system without it, draws its standard serif face, while the fonts' own
// matching (and so every measurement made with QFont) takes the metric twin
// (Liberation Sans). The rules tell the engine to draw such a name with the
// face the fonts' matching gives it.

#include <QString>

namespace zt {

// "@font-face" rules, one per name that the system's font matching maps to
// another installed family: "Arial", "Times New Roman", "Courier New" (the
// families of texts written on Windows) and "Sans Serif" (the alias that the
// font list offers). Empty when every name is installed as it is. Worked out
// once per run.
QString fontAliasRules();

} // namespace zt
