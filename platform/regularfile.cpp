#include "platform/regularfile.h"

#include <QFile>

#include <sys/stat.h>

namespace zt {

bool isRegularFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace zt
