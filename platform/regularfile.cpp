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

bool isRegularFileNotLink(const QString &path, qint64 *size)
{
    if (path.isEmpty())
        return false;
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (size)
        *size = qint64(info.st_size);
    return true;
}

} // namespace zt
