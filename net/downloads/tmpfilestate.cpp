#include "tmpfilestate.h"

#include "common/files/folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <sys/stat.h>

namespace zt {

void TmpFileState::setFromFile(const QFile &file)
{
    fileName = QFileInfo(file).absoluteFilePath();
    const QFileInfo info(fileName);
    size = info.size();
    lastModified = info.lastModified();
}

bool TmpFileState::isUnchanged() const
{
    const QFileInfo info(fileName);
    return info.exists() && info.isFile() && !info.isSymLink() && info.size() == size
           && info.lastModified() == lastModified;
}

void giveFinishedFileMode(const QString &path)
{
    // The umask is read without changing it (umask() would set it for a moment
    // for every thread of the process).
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = status.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
            }
        }
    }
    ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
    grantUsersAccessIfElevated(path);
}

QFile *createUniqueTempFile(const QString &suffix, const QDir &folder)
{
    const QString base = QStringLiteral("ZT%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch() % 100000000);
    int collisions = 0;
    for (qint64 n = 0; n < std::numeric_limits<qint64>::max(); ++n) {
        const QString name = base + (n > 0 ? QStringLiteral("_") + QString::number(n) : QString()) + suffix;
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            continue;
        auto *file = new QFile(path);
        if (file->open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            ::fchmod(file->handle(), S_IRUSR | S_IWUSR);
            return file;
        }
        delete file;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return nullptr; // the folder is missing or cannot be written
        if (++collisions >= 100)
            return nullptr;
    }
    return nullptr;
}

} // namespace zt
