/*
 * Holds one plain global pointer to the installed host, which it neither owns nor deletes.
 */
#include "dialogs/exercises/exercisehost.h"

namespace zt {

namespace {
ExerciseHost *exercisehostInstalled = nullptr;
}

ExerciseHost::~ExerciseHost() = default;

void setExerciseHost(ExerciseHost *host)
{
    exercisehostInstalled = host;
}

ExerciseHost *exerciseHost()
{
    return exercisehostInstalled;
}

} // namespace zt
