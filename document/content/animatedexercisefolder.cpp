#include "document/content/animatedexercisefolder.h"

#include <QFileInfo>

namespace zt {

bool isAnimatedExerciseFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    for (const char *name : {"anime.min.js", "telesa_config.xml", "osa_config.xml"}) {
        const QFileInfo marker(folder + QLatin1Char('/') + QLatin1String(name));
        if (!marker.isSymLink() && marker.isFile())
            return true;
    }
    return false;
}

} // namespace zt
