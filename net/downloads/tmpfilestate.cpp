#include "tmpfilestate.h"

#include "common/files/folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Opens the file by its name for reading and writing and closes fd, which is
// open on the private file made under that name: true only when the name
// still leads to that very file (nothing put another in its place meanwhile).
bool privatefileReopen(QFile &file, int fd)
{
    struct stat made {};
    const bool known = ::fstat(fd, &made) == 0;
    ::close(fd);
    if (!known || !file.open(QIODevice::ReadWrite))
        return false;
    struct stat opened {};
    if (::fstat(file.handle(), &opened) == 0 && opened.st_dev == made.st_dev && opened.st_ino == made.st_ino)
        return true;
    file.close();
    return false;
}

} // namespace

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
        // Made private from the start (a file opened by QFile would exist
        // with the umask's mode for a moment), then opened by its name.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            auto *file = new QFile(path);
            if (privatefileReopen(*file, fd))
                return file;
            delete file;
            ::unlink(QFile::encodeName(path).constData());
            return nullptr;
        }
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return nullptr; // the folder is missing or cannot be written
        if (++collisions >= 100)
            return nullptr;
    }
    return nullptr;
}

bool openPrivatePartialFile(QFile &file)
{
    if (file.isOpen())
        file.close();
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // An existing file of another mode becomes private before anything is written.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        ::close(fd);
        return false;
    }
    return privatefileReopen(file, fd);
}

} // namespace zt
