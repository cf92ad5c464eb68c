#pragma once
// Writing an exercise configuration file, shared by every configurator dialog
// and wizard: the text is built whole first and only then written through
// QSaveFile, so a failed build or write leaves the earlier file as it was.

#include <QString>
#include <functional>

class QWidget;

namespace zt {

// The box a failed write shows under "Zápis konf. souboru": the template's
// text ("%1" the path, "%2" the reason; empty for "Nelze zapsat soubor
// %1:\n%2.") and whether it is a critical box rather than a warning.
struct ConfigWriteFailure {
    QString text;
    bool critical = false;
};

// Builds the text (the builder answers false when building failed) and writes
// it to path. A failed build shows "Chyba při sestavování template." under
// "Chyba"; a failed write shows the failure box over parent. The wait cursor
// covers both. True only when the file holds the new text.
bool writeConfigText(QWidget *parent, const QString &path, const std::function<bool(QString &)> &build,
                     const ConfigWriteFailure &failure = ConfigWriteFailure());

// The exercise folder of a configurator: the media base of the home-folder
// mode followed by the relative folder ("\" read as "/").
QString configExerciseFolder(bool home, const QString &relativeFolder);

} // namespace zt
