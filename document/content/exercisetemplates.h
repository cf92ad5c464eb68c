#pragma once
// The exercise templates the program knows: each plays a configuration file of
// an exercise folder with its player page from the resources.

#include <QList>
#include <QString>

namespace zt {

struct ExerciseTemplate {
    // The player page's base name ("tmpl8"); the page is that name + ".html".
    QString name;
    // The configuration file inside an exercise folder.
    const char *configFile = nullptr;
    // The template's name as the user reads it.
    QString displayName;
    // The file taken when configFile is not in the folder (exercises written
    // under the name another template shares); null for none.
    const char *fallbackConfigFile = nullptr;
};

// Every template, in the order in which callers search them.
const QList<ExerciseTemplate> &exerciseTemplates();

} // namespace zt
