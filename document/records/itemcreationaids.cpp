#include "document/records/itemcreationaids.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

bool hasExercisePlayerConfig(const QString &folder)
{
    static const char *const names[] = {"anime.min.js", "telesa_config.xml", "osa_config.xml"};
    for (const char *name : names)
        if (QFileInfo(folder + QDir::separator() + QLatin1String(name)).isFile())
            return true;
    return false;
}

} // namespace zt
