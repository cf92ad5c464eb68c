#pragma once
// Writing "tmpl2_sample.xml" for the fill-in configurator and its wizard: the
// file is built whole and written through QSaveFile, so a failed build or
// write leaves the earlier file as it was; either failure is shown.

#include "templates/gaps/tmpl2config.h"

class QWidget;

namespace zt {

// A failed build shows its text under "Sestavení konf. souboru", a failed
// write "Nemohu zapsat soubor …" with the reason under "Zápis konf. souboru".
// True only when the file holds the new text.
bool writeTmpl2File(QWidget *parent, const QString &path, const Tmpl2Config &config,
                    const QList<GapChoiceList *> &gaps);

} // namespace zt
