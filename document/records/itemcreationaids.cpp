#include "document/records/itemcreationaids.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

bool hasExercisePlayerConfig(const QString &folder)
{
    static const char *const names[] = {"anime.min.js", "telesa_config.xml", "osa_config.xml"};
    // A symbolic link of that name does not count: it may lead out of the
    // folder, and a link that leaves is a missing file.
    for (const char *name : names) {
        const QFileInfo marker(folder + QDir::separator() + QLatin1String(name));
        if (!marker.isSymLink() && marker.isFile())
            return true;
    }
    return false;
}

} // namespace zt
