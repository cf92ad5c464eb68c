#include "platform/systemvolume.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <sys/stat.h>

namespace zt {

namespace {

std::atomic<int> systemvolumeOverride{-1};

bool systemvolumeDevice(const QString &path, dev_t &device)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    device = st.st_dev;
    return true;
}

} // namespace

bool isOnSystemVolume(const QString &path)
{
    const int forced = systemvolumeOverride.load();
    if (forced >= 0)
        return forced != 0;

    dev_t root = 0;
    if (!systemvolumeDevice(QStringLiteral("/"), root))
        return true;
    QString probe = QFileInfo(path).absoluteFilePath();
    dev_t device = 0;
    while (!systemvolumeDevice(probe, device)) {
        const QString up = QFileInfo(probe).absolutePath();
        if (up == probe)
            return true;
        probe = up;
    }
    return device == root;
}

void setSystemVolumeOverrideForTest(int onSystemVolume)
{
    systemvolumeOverride.store(onSystemVolume < 0 ? -1 : (onSystemVolume ? 1 : 0));
}

} // namespace zt
