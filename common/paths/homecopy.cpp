#include "common/paths/homecopy.h"

#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "config/prefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace zt {

namespace {

bool homecopyDevice(QString path, dev_t &out)
{
    while (!path.isEmpty()) {
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            out = st.st_dev;
            return true;
        }
        const QString up = QFileInfo(path).absolutePath();
        if (up == path)
            break;
        path = up;
    }
    return false;
}

} // namespace

bool onSameFileSystem(const QString &a, const QString &b)
{
    dev_t da = 0;
    dev_t db = 0;
    if (!homecopyDevice(a, da) || !homecopyDevice(b, db))
        return true;
    return da == db;
}

bool needsHomeCopy(const QString &path)
{
    if (!prefs().flag(PrefVideo2Home))
        return false;
    // Nothing under the cache base folder is copied again; elsewhere a file
    // on the file system of the cache documents folder is played in place.
    const QString base = cacheBaseFolder();
    const QString documents = cacheDocumentsPath();
    if (base.isEmpty() || documents.isEmpty() || isInsideDir(path, QDir(base)))
        return false;
    return !onSameFileSystem(path, documents);
}

} // namespace zt
