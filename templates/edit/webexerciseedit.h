#pragma once
// Editing an exercise of a template page or an exercise link: the template's
// configurator dialog on the row's exercise folder, chosen by the player page's
// file name (or, for an older "swfplay.html" page, by the player it embeds).
// Templates whose configurator this program has not yet stay uneditable.

#include "scene/exerciseeditor.h"

class QDialog;
class QWidget;

namespace zt {

class TemplateExerciseEditor : public ExerciseEditor {
public:
    bool canEditExercise(const FileItem &row) override;
    void editWebExercise(const FileItem &row, GraphicsFileItem *item) override;

    // The configurator of the template page, on folder (relative to the media
    // base), for the player page given (empty: the template page itself; an
    // older Flash exercise names its player's page); null for a page without
    // one here.
    static QDialog *configuratorFor(const QString &pageName, bool home, const QString &folder, QWidget *parent,
                                    const QString &playerPage = QString());
    // Whether configuratorFor has a configurator for the page (asked without
    // building one, which would read a configuration file).
    static bool hasConfigurator(const QString &pageName);
};

// Installs the editor (once for the program).
void installExerciseEditor();

} // namespace zt
