/*
 * Holds the installed exercise editor in a plain pointer, null when there is none.
 */
#include "scene/exerciseeditor.h"

namespace zt {

namespace {
ExerciseEditor *exerciseeditorInstalled = nullptr;
}

ExerciseEditor::~ExerciseEditor() = default;

void ExerciseEditor::editGameProperties(const FileItem &, GraphicsFileItem *)
{
}

// Takes no ownership: a replaced editor is not deleted.
void setExerciseEditor(ExerciseEditor *editor)
{
    exerciseeditorInstalled = editor;
}

ExerciseEditor *exerciseEditor()
{
    return exerciseeditorInstalled;
}

} // namespace zt
