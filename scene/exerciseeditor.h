#pragma once
// The configurators of exercise templates and games, which live in a layer
// above the scene: "Upravit cvičení..." of a template page, "Upravit cvičení"
// of an exercise link and the lists' "Upravit" and "Vlastnosti" of a game row
// reach them through this interface. The main window installs the
// implementation; without one the entries stay disabled.

#include "document/records/fileitem.h"

namespace zt {

class GraphicsFileItem;

class ExerciseEditor {
public:
    virtual ~ExerciseEditor();
    // Whether the exercise of that source (a player page, or "swfplay.html") has
    // a configurator in this program.
    virtual bool canEditExercise(const FileItem &row) = 0;
    // Runs the exercise's configurator on the row's exercise folder; item is the
    // web item showing it, or null.
    virtual void editWebExercise(const FileItem &row, GraphicsFileItem *item) = 0;
    // The property dialog (position, size, layer) of a game row whose game has
    // one in the lists; item is the game's item on the shown page, or null.
    // The default does nothing.
    virtual void editGameProperties(const FileItem &row, GraphicsFileItem *item);
};

void setExerciseEditor(ExerciseEditor *editor);
ExerciseEditor *exerciseEditor();

} // namespace zt
